#pragma once
// The print system's queues and raw jobs on them: bytes go to the printer as
// they are, with no driver in between. A queue whose device is a file path
// is a file port: its jobs are written there by us, never spooled, which is
// also how tests read the exact bytes. The print system itself (CUPS) can be
// replaced, so nothing here needs a running print server to be tested.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QSaveFile;

struct TPrintQueueInfo {
    QString Name;
    QString DeviceUri; // "file:///path", "ipp://host/...", ...
    QString Info;
    QString Location;
    QString MakeAndModel;
    bool IsDefault = false;
};

// The port a device URI names: a file URI's path, "ZEDUDEZARE" for the
// e-delivery scheme, else the URI without any user name or password in it.
QString PortNameOfDeviceUri(const QString& uri);
// True when the port is a file path (raw jobs are written there directly).
bool IsFilePort(const QString& portName);

// One raw job on the print system.
class TPrintSystemJob {
public:
    virtual ~TPrintSystemJob() = default;
    // Bytes the print system took; -1 on an error.
    virtual qint64 Write(const QByteArray& bytes) = 0;
    virtual bool Finish() = 0;
    virtual void Cancel() = 0;
};

class TPrintSystem {
public:
    virtual ~TPrintSystem() = default;
    virtual QList<TPrintQueueInfo> Queues() = 0;
    virtual bool HasQueue(const QString& name) = 0;
    // A raw job of that title; nullptr on an error (LastErrorText says which).
    virtual std::unique_ptr<TPrintSystemJob> StartRawJob(const QString& queue, const QString& title) = 0;
    // "(Error n) text" of the last failed call.
    virtual QString LastErrorText() const = 0;
};

// The print system in use: CUPS unless another was installed.
TPrintSystem& PrintSystem();
// Installs one (nullptr: CUPS again) and returns the previous one (nullptr
// when it was CUPS). The caller keeps ownership.
TPrintSystem* SetPrintSystem(TPrintSystem* system);

// A raw printer: a queue of the print system, or a file port. Jobs run one
// after another on it.
class TRawPort {
public:
    // False (ErrorText says why) when the queue does not exist.
    bool Open(const QString& queueName, const QString& portName);
    TRawPort();
    ~TRawPort();
    // Starts a job: spooled, or, on a file port whose path is a folder,
    // written beside as a hidden part file that EndJob names
    // "<number>-<job name>.prn" (numbers go up, so the order is kept); on a
    // file port that is a plain file, the job replaces it at its end.
    bool StartJob(const QString& jobName);
    // Bytes written; 0 when nothing was (and every later write of the job
    // fails too, so EndJob reports it).
    qint64 Write(const QByteArray& bytes);
    // False when the job could not be completed: nothing of it is kept.
    bool EndJob();
    // Drops the job: nothing of it is kept.
    void AbortJob();
    bool InJob() const { return FInJob; }
    const QString& ErrorText() const { return FError; }
    const QString& PortName() const { return FPortName; }

private:
    bool StartFileJob(const QString& jobName);
    bool EndFileJob();
    void SetFileError(int error);

    QString FQueue;
    QString FPortName;
    QString FError;
    bool FInJob = false;
    bool FFailed = false;
    std::unique_ptr<TPrintSystemJob> FSpooled;
    std::unique_ptr<QSaveFile> FFile; // a job on a file port
};
