/*
 * Finds the form-image file and reads single images from it by form id. The first LoadFormImage
 * opens the connection and then the table; later loads reuse both and only look up the id. A file
 * that cannot be opened is fatal and leads to EndProgram, while an id without an image leaves the
 * decision to the user.
 */
#include "foundation/FormImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdlib>

#include "foundation/PelmMessages.h"
#include "platform/Database.h"
#include "platform/Table.h"

namespace {

const QString kFormImageFileName = QStringLiteral("GDIFORMS.ABS");

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

void endProgramNow()
{
    // QCoreApplication::exit only asks the event loop to finish and then returns; std::exit is
    // what keeps the caller from going on.
    QCoreApplication::exit(1);
    std::exit(1);
}

} // namespace

QString FormsFolder(const QString& programDir, const QString& executableDir)
{
    const QString below = QStringLiteral("FORMS/2012");
    const QDir program(QDir(programDir).filePath(below));
    if (program.exists(kFormImageFileName))
        return program.path();
    // A program folder set apart from the installation (FW2012_HOME) reads
    // the forms installed with the executable.
    const QDir installed(QDir(executableDir).filePath(below));
    if (installed.exists(kFormImageFileName))
        return installed.path();
    // With the file in neither place the program folder is the answer, so a later open error can
    // name that path.
    return program.path();
}

QString FormsFolder(const QString& programDir)
{
    return FormsFolder(programDir, QCoreApplication::applicationDirPath());
}

QString FormImageFilePath(const QString& programDir)
{
    return QDir(FormsFolder(programDir)).filePath(kFormImageFileName);
}

std::unique_ptr<QSvgRenderer> TFormImage::Renderer() const
{
    // Each call parses the document anew into a renderer the caller owns.
    return std::make_unique<QSvgRenderer>(FSvg);
}

TFormImageFile::TFormImageFile()
    : EndProgram(endProgramNow),
      ABSCYearFormsConnection(std::make_unique<TDatabase>()),
      GDIFORMS(std::make_unique<TTable>(ABSCYearFormsConnection.get()))
{
    ABSCYearFormsConnection->setReadOnly(true);
    GDIFORMS->SetTableName(QStringLiteral("Forms"));
    // LoadFormImage passes FindKey a form id alone, so the table has to be searched through this
    // index.
    GDIFORMS->SetIndexName(QStringLiteral("IX_FORMID"));
    GDIFORMS->SetReadOnly(true);
}

// The table goes before its connection.
TFormImageFile::~TFormImageFile()
{
    GDIFORMS.reset();
    ABSCYearFormsConnection.reset();
}

void TFormImageFile::SetFileName(const QString& fileName)
{
    FFileName = fileName;
}

bool TFormImageFile::IsOpen() const
{
    return GDIFORMS->Active();
}

bool TFormImageFile::OpenFormsTable()
{
    try {
        ABSCYearFormsConnection->setFileName(FFileName);
        // The connection can be open already while the table is not; only the missing step is then
        // done.
        if (!ABSCYearFormsConnection->connected())
            ABSCYearFormsConnection->open();
        GDIFORMS->Open();
        return true;
    } catch (const EDatabaseError& error) {
        // Leave nothing half open, so that a later load starts afresh.
        ABSCYearFormsConnection->close();
        const QString title = applicationTitle();
        ShowMessageBox(QStringLiteral("The following error occured while attempting to open "
                                      "\r\n\r\n")
                           + FFileName + QStringLiteral("\r\n\r\n") + error.Message()
                           + QStringLiteral("\r\n\r\nContact PELM technical support at ")
                           + SupportTelephone + QStringLiteral(" for further assistance.")
                           + QStringLiteral("\r\n\r\n") + title
                           + QStringLiteral(" will now terminate."),
                       title, mbOK, mbDefFirst, mbIconStop);
        // std::exit does not unwind the stack, so this year's data is closed here, before
        // EndProgram. The pointer is optional and may be null.
        if (FThisYear && FThisYear->connected())
            FThisYear->close();
        EndProgram();
        return false;
    }
}

void TFormImageFile::LoadFormImage(const QString& formId, TFormImage& image)
{
    if (!IsOpen() && !OpenFormsTable())
        return;
    if (GDIFORMS->FindKey({formId})) {
        // The column is called EMF, yet its bytes are the SVG document that Renderer later parses.
        image.LoadFromBytes(GDIFORMS->FieldByName(QStringLiteral("EMF")).AsBlob());
        return;
    }
    // ConfirmQuestion beeps and ends the question with "?".
    const bool cancel = ConfirmQuestion(
        QStringLiteral("An error has occurred while attempting to load Enhanced Metafile ")
        + formId + QStringLiteral(". It is suggested you cancel this ")
        + QStringLiteral("application immediately and contact PELM technical support at ")
        + SupportTelephone + QStringLiteral(" for assistance.") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Do you want to cancel this application"));
    // After a refusal the image keeps its earlier content, so a caller that reuses one must clear
    // it first to notice the gap through IsEmpty.
    if (cancel)
        EndProgram();
}
