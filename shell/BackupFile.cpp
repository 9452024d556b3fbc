#include "shell/BackupFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <zip.h>

#include "platform/DbStorage.h"

namespace {

struct TBackupFileZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TBackupFileZip = std::unique_ptr<zip_t, TBackupFileZipCloser>;

QByteArray BackupFilePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString BackupFileZipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// A relative path of plain names: no absolute path, no "..", no "." and no
// backslash, so it cannot leave the folder it is restored into.
bool BackupFileSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.endsWith(u'/'))
        return false;
    for (const QString& part : name.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

// True when the file or a folder between base and it is a symbolic link.
bool BackupFileThroughLink(const QString& base, const QString& relative)
{
    QString path = base;
    for (const QString& part : relative.split(u'/')) {
        path += u'/' + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

int BackupFileProgressCancel(zip_t*, void* state)
{
    QCoreApplication::processEvents();
    return static_cast<TBackupFile*>(state)->Cancelled() ? 1 : 0;
}

} // namespace

bool IsDataSideFile(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral("-lock"), Qt::CaseInsensitive)
        || fileName.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive);
}

void TBackupFile::Error(const QString& text)
{
    if (OnError)
        OnError(text);
}

bool TBackupFile::Backup(const QStringList& files, const QString& sourceFolder, const QString& archivePath,
                         const QString& title)
{
    FBusy = true;
    FCancelled = false;
    FHandled = 0;
    const auto done = [this](bool result) {
        FBusy = false;
        return result;
    };
    const QDir source(sourceFolder);
    bool refused = false;
    for (const QString& file : files) {
        const QString relative = source.relativeFilePath(file);
        if (!BackupFileSafeName(relative)) {
            Error(file + QStringLiteral(" is not in the source folder"));
            refused = true;
        } else if (TDbStorage::FileInUse(file)) {
            Error(file + QStringLiteral(" is in use and was not backed up"));
            refused = true;
        }
    }
    if (refused)
        return done(false);

    int error = 0;
    TBackupFileZip archive(zip_open(BackupFilePath(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        Error(archivePath + QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(&zipError)));
        zip_error_fini(&zipError);
        return done(false);
    }
    const QByteArray folderText = QDir::cleanPath(source.absolutePath()).toUtf8();
    for (const QString& file : files) {
        zip_source_t* data = zip_source_file(archive.get(), BackupFilePath(file).constData(), 0, -1);
        const QByteArray name = source.relativeFilePath(file).toUtf8();
        const zip_int64_t index = data ? zip_file_add(archive.get(), name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data)
                zip_source_free(data);
            Error(file + QStringLiteral(": ") + BackupFileZipError(archive.get()));
            return done(false);
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        zip_file_set_comment(archive.get(), zip_uint64_t(index), folderText.constData(), zip_uint16_t(folderText.size()),
                             ZIP_FL_ENC_UTF_8);
    }
    const QByteArray titleText = title.toUtf8();
    zip_set_archive_comment(archive.get(), titleText.constData(), zip_uint16_t(titleText.size()));
    zip_register_progress_callback_with_state(
        archive.get(), 0.01,
        [](zip_t*, double progress, void* state) {
            auto* self = static_cast<TBackupFile*>(state);
            if (self->OnProgress)
                self->OnProgress(int(progress * 100));
        },
        nullptr, this);
    zip_register_cancel_callback_with_state(archive.get(), BackupFileProgressCancel, nullptr, this);
    // The archive is written to a temporary file and renamed at the end: a
    // failure or a cancel leaves no archive behind.
    if (zip_close(archive.get()) != 0) {
        Error(FCancelled ? QStringLiteral("Backup cancelled") : archivePath + QStringLiteral(": ") + BackupFileZipError(archive.get()));
        return done(false);
    }
    archive.release();
    FHandled = int(files.size());
    return done(true);
}

bool TBackupFile::Verify(const QString& archive)
{
    FBusy = true;
    FCancelled = false;
    const bool result = CheckEntries(archive, false);
    FBusy = false;
    return result;
}

bool TBackupFile::Restore(const QString& archive)
{
    FBusy = true;
    FCancelled = false;
    // A damaged archive is refused before anything is written.
    const bool result = CheckEntries(archive, false) && CheckEntries(archive, true);
    FBusy = false;
    return result;
}

bool TBackupFile::CheckEntries(const QString& archivePath, bool write)
{
    FHandled = 0;
    int error = 0;
    TBackupFileZip archive(zip_open(BackupFilePath(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        Error(archivePath + QStringLiteral(" is not a readable backup archive"));
        return false;
    }
    bool sound = true;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        QCoreApplication::processEvents();
        if (FCancelled) {
            Error(QStringLiteral("Cancelled"));
            return false;
        }
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS));
        zip_uint32_t commentLength = 0;
        const char* comment = zip_file_get_comment(archive.get(), zip_uint64_t(index), &commentLength, ZIP_FL_ENC_GUESS);
        const QString folder = comment ? QString::fromUtf8(comment, commentLength) : QString();
        const QString stored = folder + u'/' + name;
        if (!BackupFileSafeName(name) || !folder.startsWith(u'/')) {
            Error(stored + QStringLiteral(" has an unsafe path and was not restored"));
            sound = false;
            continue;
        }
        if (write && IsDataSideFile(name))
            continue;

        QString target = stored;
        if (write && OnRestoreFile && !OnRestoreFile(target))
            continue;
        if (write) {
            const QString base = target.left(target.size() - name.size() - 1);
            if (!target.endsWith(u'/' + name) || BackupFileThroughLink(base, name)) {
                Error(target + QStringLiteral(" would be written through a link and was not restored"));
                sound = false;
                continue;
            }
            if (TDbStorage::FileInUse(target)) {
                Error(target + QStringLiteral(" not restored.  Access denied."));
                continue;
            }
        }

        zip_file_t* entry = zip_fopen_index(archive.get(), zip_uint64_t(index), 0);
        if (!entry) {
            Error(stored + QStringLiteral(": ") + BackupFileZipError(archive.get()));
            sound = false;
            continue;
        }
        std::unique_ptr<QSaveFile> output;
        if (write) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            output = std::make_unique<QSaveFile>(target);
            if (!output->open(QIODevice::WriteOnly)) {
                Error(target + QStringLiteral(" not restored.  ") + output->errorString());
                zip_fclose(entry);
                sound = false;
                continue;
            }
        }
        char buffer[65536];
        zip_int64_t read = 0;
        bool ok = true;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            if (output && output->write(buffer, read) != read) {
                ok = false;
                break;
            }
        if (read < 0) {
            Error(stored + QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(entry))));
            ok = false;
        }
        zip_fclose(entry);
        if (output && ok && !output->commit()) {
            Error(target + QStringLiteral(" not restored.  ") + output->errorString());
            ok = false;
        } else if (output && !ok) {
            output->cancelWriting();
        }
        if (!ok) {
            sound = false;
            continue;
        }
        if (write) {
            // A stale journal beside the restored file would be rolled into it.
            QFile::remove(target + QStringLiteral("-journal"));
        }
        ++FHandled;
        if (!write && OnVerifyFile)
            OnVerifyFile();
        if (OnProgress)
            OnProgress(count ? int((index + 1) * 100 / count) : 100);
    }
    return sound;
}

TBackupArchiveInfo TBackupFile::ReadInfo(const QString& archivePath)
{
    TBackupArchiveInfo info;
    int error = 0;
    TBackupFileZip archive(zip_open(BackupFilePath(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return info;
    int length = 0;
    const char* comment = zip_get_archive_comment(archive.get(), &length, ZIP_FL_ENC_GUESS);
    info.Title = comment ? QString::fromUtf8(comment, length) : QString();
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0)
            continue;
        const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
        info.Entries.append({QString::fromUtf8(stat.name), size});
        info.TotalSize += size;
        if (index == 0) {
            zip_uint32_t commentLength = 0;
            const char* folder = zip_file_get_comment(archive.get(), 0, &commentLength, ZIP_FL_ENC_GUESS);
            info.SourceFolder = folder ? QString::fromUtf8(folder, commentLength) : QString();
        }
    }
    info.FileCount = int(info.Entries.size());
    return info;
}
