/*
 * Packs one file into an AES-256 zip archive with libzip. The archive is built under a temporary
 * name and takes its final name only once it is complete; each failure on the way removes the
 * temporary file and raises EFwError.
 */
#include "shell/ServiceArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include <zip.h>

#include "foundation/Errors.h"
#include "platform/GroupFiles.h"

// Only the last extension goes, so A.B.TXT with ".ZIP" gives A.B.ZIP. The extension must bring its
// own dot.
QString ServiceArchiveName(const QString& fileName, const QString& extension)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + extension);
}

namespace {

// Discarding frees the handle without writing, so a throw before the close drops the pending
// archive.
struct TServiceArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

QString ServiceArchiveError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

} // namespace

void WriteServiceArchive(const QString& archiveName, const QString& fileName, const QString& password)
{
    if (password.isEmpty())
        throw EFwError(QStringLiteral("No archive password is set up for this installation, so the file cannot be "
                                      "protected.\r\nAsk the administrator to set the archive password."));
    // Compared as absolute paths, so a relative and a full spelling of one file are recognised as
    // the same.
    if (QFileInfo(archiveName).absoluteFilePath() == QFileInfo(fileName).absoluteFilePath())
        throw EFwError(QStringLiteral("The archive ") + archiveName + QStringLiteral(" would replace the file itself"));
    // Written under another name first, so a failure leaves no half archive.
    const QString partName = archiveName + QStringLiteral(".part");
    QFile::remove(partName);
    CreateGroupFile(partName); // the archive keeps the mode of the file it replaces
    int code = 0;
    std::unique_ptr<zip_t, TServiceArchiveClose> archive(
        zip_open(QFile::encodeName(partName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw EFwError(QStringLiteral("Unable to create ") + archiveName);
    const QByteArray entry = QFileInfo(fileName).fileName().toUtf8();
    // Offset 0 and length -1 take the whole file. Its contents are read during zip_close, so the
    // file must stay in place until then.
    zip_source_t* source = zip_source_file(archive.get(), QFile::encodeName(fileName).constData(), 0, -1);
    zip_int64_t index = source ? zip_file_add(archive.get(), entry.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        const QString why = ServiceArchiveError(archive.get());
        // A successful zip_file_add hands the source to the archive; only after a failure must it
        // be freed here.
        if (source)
            zip_source_free(source);
        QFile::remove(partName);
        throw EFwError(QStringLiteral("Unable to add ") + fileName + QStringLiteral(" to ") + archiveName
                       + QStringLiteral("\r\n") + why);
    }
    const QByteArray secret = password.toUtf8();
    if (zip_file_set_encryption(archive.get(), zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0) {
        QFile::remove(partName);
        throw EFwError(QStringLiteral("Unable to protect ") + archiveName);
    }
    // The compressing, encrypting and writing happen here. After a failure the handle is still
    // valid, which lets its error text be read and the deleter discard it.
    if (zip_close(archive.get()) != 0) {
        const QString why = ServiceArchiveError(archive.get());
        QFile::remove(partName);
        throw EFwError(QStringLiteral("Unable to write ") + archiveName + QStringLiteral("\r\n") + why);
    }
    // A successful zip_close has freed the handle; without the release the deleter would free it
    // again.
    archive.release(); // closed
    SetGroupFileMode(partName);
    // QFile::rename does not overwrite, so the old archive has to go first.
    QFile::remove(archiveName);
    if (!QFile::rename(partName, archiveName)) {
        QFile::remove(partName);
        throw EFwError(QStringLiteral("Unable to write ") + archiveName);
    }
}
