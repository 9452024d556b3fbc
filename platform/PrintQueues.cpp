#include "platform/PrintQueues.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <cups/cups.h>

namespace {

QString PrintQueuesErrorText(int code, const QString& text)
{
    return QStringLiteral("(Error %1) %2").arg(code).arg(text);
}

// ---- CUPS ------------------------------------------------------------------------

class TCupsJob : public TPrintSystemJob {
public:
    TCupsJob(QByteArray queue, int id, http_t* http) : FQueue(std::move(queue)), FId(id), FHttp(http) {}
    ~TCupsJob() override { Close(); }

    qint64 Write(const QByteArray& bytes) override
    {
        if (!FHttp)
            return -1;
        if (bytes.isEmpty())
            return 0;
        return cupsWriteRequestData(FHttp, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE
                   ? bytes.size()
                   : -1;
    }
    bool Finish() override
    {
        if (!FHttp)
            return false;
        const bool ok = cupsFinishDocument(FHttp, FQueue.constData()) == IPP_STATUS_OK;
        Close();
        return ok;
    }
    void Cancel() override
    {
        // The document's own connection is in the middle of a request.
        Close();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, FQueue.constData(), FId, 0);
    }

private:
    void Close()
    {
        if (FHttp)
            httpClose(FHttp);
        FHttp = nullptr;
    }

    QByteArray FQueue;
    int FId;
    http_t* FHttp;
};

class TCupsPrintSystem : public TPrintSystem {
public:
    QList<TPrintQueueInfo> Queues() override
    {
        QList<TPrintQueueInfo> queues;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& dest = dests[i];
            if (dest.instance)
                continue; // instances share their queue's device
            auto option = [&](const char* name) {
                return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
            };
            TPrintQueueInfo info;
            info.Name = QString::fromUtf8(dest.name);
            info.DeviceUri = option("device-uri");
            info.Info = option("printer-info");
            info.Location = option("printer-location");
            info.MakeAndModel = option("printer-make-and-model");
            info.IsDefault = dest.is_default != 0;
            queues << info;
        }
        cupsFreeDests(count, dests);
        return queues;
    }

    bool HasQueue(const QString& name) override
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
        if (!dest)
            return false;
        cupsFreeDests(1, dest);
        return true;
    }

    std::unique_ptr<TPrintSystemJob> StartRawJob(const QString& queue, const QString& title) override
    {
        const QByteArray name = queue.toUtf8();
        const QByteArray jobTitle = title.toUtf8();
        const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
        if (id <= 0)
            return nullptr;
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                    30000, nullptr);
        if (!http || cupsStartDocument(http, name.constData(), id, jobTitle.constData(), CUPS_FORMAT_RAW,
                                       1) != HTTP_STATUS_CONTINUE) {
            if (http)
                httpClose(http);
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 0);
            return nullptr;
        }
        return std::make_unique<TCupsJob>(name, id, http);
    }

    QString LastErrorText() const override
    {
        return PrintQueuesErrorText(int(cupsLastError()), QString::fromUtf8(cupsLastErrorString()));
    }
};

TPrintSystem* installedPrintSystem = nullptr;

// A job name as a file name: no folder part, no control character.
QString PrintQueuesFileName(const QString& jobName)
{
    QString name = jobName;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            c = u'_';
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name.left(120);
}

int PrintQueuesNextJobNumber(const QDir& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
    int last = 0;
    for (const QString& entry : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(entry);
        if (match.hasMatch())
            last = std::max(last, match.captured(1).toInt());
    }
    return last + 1;
}

} // namespace

QString PortNameOfDeviceUri(const QString& uri)
{
    const QUrl url(uri);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file")
        return url.toLocalFile().isEmpty() ? url.path() : url.toLocalFile();
    if (scheme == u"zedudezare")
        return QStringLiteral("ZEDUDEZARE");
    if (!url.isValid())
        return uri;
    // Device URIs may carry a password (smb://user:secret@host/queue).
    return url.toString(QUrl::RemoveUserInfo);
}

bool IsFilePort(const QString& portName)
{
    return portName.startsWith(u'/');
}

TPrintSystem& PrintSystem()
{
    static TCupsPrintSystem cups;
    return installedPrintSystem ? *installedPrintSystem : cups;
}

TPrintSystem* SetPrintSystem(TPrintSystem* system)
{
    TPrintSystem* previous = installedPrintSystem;
    installedPrintSystem = system;
    return previous;
}

// ---- Raw port -------------------------------------------------------------------

TRawPort::TRawPort() = default;

TRawPort::~TRawPort()
{
    if (FInJob)
        AbortJob();
}

bool TRawPort::Open(const QString& queueName, const QString& portName)
{
    FQueue = queueName;
    FPortName = portName;
    FError.clear();
    if (IsFilePort(portName))
        return true;
    if (PrintSystem().HasQueue(queueName))
        return true;
    FError = PrintSystem().LastErrorText();
    return false;
}

bool TRawPort::StartJob(const QString& jobName)
{
    if (FInJob)
        AbortJob();
    FError.clear();
    FFailed = false;
    if (IsFilePort(FPortName))
        FInJob = StartFileJob(jobName);
    else {
        FSpooled = PrintSystem().StartRawJob(FQueue, jobName);
        if (!FSpooled)
            FError = PrintSystem().LastErrorText();
        FInJob = FSpooled != nullptr;
    }
    return FInJob;
}

bool TRawPort::StartFileJob(const QString& jobName)
{
    QString target = FPortName;
    const QFileInfo port(FPortName);
    if (port.isDir()) {
        const QDir folder(FPortName);
        target = folder.filePath(QStringLiteral("%1-%2.prn")
                                     .arg(PrintQueuesNextJobNumber(folder), 4, 10, QLatin1Char('0'))
                                     .arg(PrintQueuesFileName(jobName)));
    }
    FFile = std::make_unique<QSaveFile>(target);
    FFile->setDirectWriteFallback(false);
    errno = 0;
    if (!FFile->open(QIODevice::WriteOnly)) {
        SetFileError(errno ? errno : EACCES);
        FFile.reset();
        return false;
    }
    return true;
}

qint64 TRawPort::Write(const QByteArray& bytes)
{
    if (!FInJob || FFailed)
        return 0;
    qint64 written = -1;
    if (FFile) {
        errno = 0;
        written = FFile->write(bytes);
        if (written < 0)
            SetFileError(errno ? errno : EIO);
    } else {
        written = FSpooled->Write(bytes);
        if (written < 0)
            FError = PrintSystem().LastErrorText();
    }
    if (written < 0) {
        FFailed = true;
        return 0;
    }
    return written;
}

bool TRawPort::EndJob()
{
    if (!FInJob)
        return false;
    FInJob = false;
    if (FFailed) {
        // The job is short of bytes: keep none of it.
        if (FFile)
            FFile->cancelWriting();
        else
            FSpooled->Cancel();
        FFile.reset();
        FSpooled.reset();
        return false;
    }
    bool ok = true;
    if (FFile)
        ok = EndFileJob();
    else {
        ok = FSpooled->Finish();
        if (!ok)
            FError = PrintSystem().LastErrorText();
    }
    FFile.reset();
    FSpooled.reset();
    return ok;
}

bool TRawPort::EndFileJob()
{
    errno = 0;
    if (FFile->commit())
        return true;
    SetFileError(errno ? errno : EIO);
    return false;
}

void TRawPort::AbortJob()
{
    if (!FInJob)
        return;
    FInJob = false;
    if (FFile)
        FFile->cancelWriting();
    else if (FSpooled)
        FSpooled->Cancel();
    FFile.reset();
    FSpooled.reset();
}

void TRawPort::SetFileError(int error)
{
    FError = PrintQueuesErrorText(error, QString::fromLocal8Bit(std::strerror(error)));
}
