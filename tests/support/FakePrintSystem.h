#pragma once
// A print system for tests: the queues a test lists, and every spooled raw
// job recorded (queue, title, bytes, how it ended), so no test needs a
// print server. A queue whose device is a file URI is a file port.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PrintQueues.h"

struct TSpooledJob {
    QString Queue;
    QString Title;
    QByteArray Bytes;
    bool Finished = false;
    bool Cancelled = false;
};

class TFakePrintSystem : public TPrintSystem {
public:
    TFakePrintSystem() { previous_ = SetPrintSystem(this); }
    ~TFakePrintSystem() override { SetPrintSystem(previous_); }

    QList<TPrintQueueInfo> QueueList;
    std::vector<TSpooledJob> Jobs;
    bool RefuseOpen = false;   // no queue can be opened
    bool RefuseStart = false;  // StartRawJob fails
    bool RefuseFinish = false; // the job is refused at its end
    // Sees a job's bytes after each write; a test throws from it to fail a
    // run at the place the bytes show.
    std::function<void(const QByteArray& bytes)> AfterWrite;

    TFakePrintSystem& AddQueue(const QString& name, const QString& deviceUri, bool isDefault = false)
    {
        TPrintQueueInfo info;
        info.Name = name;
        info.DeviceUri = deviceUri;
        info.Location = QStringLiteral("Test room");
        info.IsDefault = isDefault;
        QueueList << info;
        return *this;
    }

    QList<TPrintQueueInfo> Queues() override { return QueueList; }
    bool HasQueue(const QString& name) override
    {
        for (const TPrintQueueInfo& queue : QueueList)
            if (queue.Name == name && !RefuseOpen)
                return true;
        error_ = QStringLiteral("(Error 1030) The printer or class does not exist.");
        return false;
    }
    std::unique_ptr<TPrintSystemJob> StartRawJob(const QString& queue, const QString& title) override
    {
        if (RefuseStart) {
            error_ = QStringLiteral("(Error 1282) Printer not accepting jobs.");
            return nullptr;
        }
        Jobs.push_back({queue, title, {}, false, false});
        return std::make_unique<Job>(*this, Jobs.size() - 1);
    }
    QString LastErrorText() const override { return error_; }

private:
    class Job : public TPrintSystemJob {
    public:
        Job(TFakePrintSystem& system, size_t index) : system_(system), index_(index) {}
        qint64 Write(const QByteArray& bytes) override
        {
            system_.Jobs[index_].Bytes += bytes;
            if (system_.AfterWrite)
                system_.AfterWrite(system_.Jobs[index_].Bytes);
            return bytes.size();
        }
        bool Finish() override
        {
            if (system_.RefuseFinish) {
                system_.error_ = QStringLiteral("(Error 1281) Job refused.");
                return false;
            }
            system_.Jobs[index_].Finished = true;
            return true;
        }
        void Cancel() override { system_.Jobs[index_].Cancelled = true; }

    private:
        TFakePrintSystem& system_;
        size_t index_;
    };

    TPrintSystem* previous_ = nullptr;
    QString error_;
};
