/*
 * Gives the file commands' tests their input files, scripted dialog answers and read-back of
 * results. Answers are queued on the shared prompter before a menu command is triggered, and each
 * command helper clears the queue first, so leftovers from an earlier step cannot answer the wrong
 * question. Most helpers queue and trigger in one call; AnswerTwoPassImport just queues, and its
 * caller starts the import. Files are written and read as Latin-1 under fixed names in the given
 * folder, so a second import or IRSTAX file replaces the first.
 */
#include "FormFilesTestSupport.h"

#include <QFile>
#include <QRadioButton>

#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/uExportOptions.h"
#include "frame/FormFiles.h"
#include "frame/RollFwd.h"
#include "frame/TextImport.h"
#include "frame/uTwoPass.h"

// A client's table is named by the form type's prefix followed by the client id.
QStringList ReturnsColumn(int row, const QString& clientId, const char* field)
{
    return TableColumn(FWDM->ZOZEVidiRuroBase, FormTypeRow(row).TablePrefix + clientId, field);
}

// Fields are joined without quoting, so a comma inside a value starts a new field. The file is
// flushed and closed when it goes out of scope, before the caller uses the path.
QString WriteImportLines(const QTemporaryDir& folder, const QList<QStringList>& lines)
{
    const QString path = folder.filePath(QStringLiteral("import.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QStringList& line : lines)
        file.write((line.join(u',') + QStringLiteral("\r\n")).toLatin1());
    return path;
}

QList<QStringList> ReadCsvFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return SplitQuotedCsvText(QString::fromLatin1(file.readAll()));
}

// Bytes decide whether the test passes; parsing happens afterwards and serves to locate the first
// difference.
void ExpectCsvGolden(const char* golden, const QString& written)
{
    QFile expectedFile(QStringLiteral(FW_FRAME_GOLDEN "/") + QLatin1String(golden));
    QFile writtenFile(written);
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << golden;
    ASSERT_TRUE(writtenFile.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray expectedBytes = expectedFile.readAll();
    const QByteArray writtenBytes = writtenFile.readAll();
    if (expectedBytes == writtenBytes)
        return;
    const QList<QStringList> want = SplitQuotedCsvText(QString::fromLatin1(expectedBytes));
    const QList<QStringList> got = SplitQuotedCsvText(QString::fromLatin1(writtenBytes));
    // The loops run to the longer side. value() returns an empty entry past the end, so an extra
    // line or column is compared with nothing instead of reading out of range.
    for (qsizetype line = 0; line < std::max(want.size(), got.size()); ++line) {
        const QStringList a = want.value(line), b = got.value(line);
        for (qsizetype column = 0; column < std::max(a.size(), b.size()); ++column)
            if (a.value(column) != b.value(column)) {
                ADD_FAILURE() << golden << " line " << line + 1 << " column " << column + 1 << ": want \""
                              << a.value(column).toStdString() << "\", got \"" << b.value(column).toStdString()
                              << "\"";
                // Stops at the first difference, because one shifted column would make all later
                // ones differ too.
                return;
            }
    }
    ADD_FAILURE() << golden << ": the line ends or quotes differ";
}

// 748 blanks plus CR LF make the 750 positions. Position 1 is 'B' and 2 to 5 the year.
QByteArray IrstaxPayeeRecord(const QString& year, std::initializer_list<std::pair<int, QString>> stretches)
{
    QByteArray record(748, ' ');
    record.replace(0, 1, "B");
    record.replace(1, 4, year.toLatin1());
    // Position 544 writes at offset 543. Each text replaces as many bytes as it has, which keeps
    // the length, so a stretch must end by position 748.
    for (const auto& [position, text] : stretches)
        record.replace(position - 1, text.size(), text.toLatin1());
    return record + "\r\n";
}

// The payer's record has "A2012" at position 1, nine digits from position 12 and the type code at
// position 26. The payee records already end in CR LF and are appended as they are.
QString WriteIrstaxFile(const QTemporaryDir& folder, char typeCode, const QList<QByteArray>& payees)
{
    QByteArray bytes(748, ' ');
    bytes.replace(0, 5, "A2012");
    bytes.replace(11, 9, "999888777");
    bytes[25] = typeCode;
    bytes += "\r\n";
    for (const QByteArray& payee : payees)
        bytes += payee;
    const QString path = folder.filePath(QStringLiteral("IRSTAX"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

void FormFileCommandsTest::AnswerTwoPassImport(const QString& path, bool rollup)
{
    prompter.Clear();
    prompter.AnswerFile(path);
    prompter.Answer(idYes);
    // rollup is captured by value because the dialog opens after this function has returned.
    prompter.OnDialog([rollup](QDialog& dialog) {
        auto& pass = static_cast<TfmTwoPass&>(dialog);
        pass.show();
        (rollup ? pass.rbRollup : pass.rbAppend)->setChecked(true);
        pass.hide();
        return int(QDialog::Accepted);
    });
}

// Returns the mark as found before any change; an empty optional leaves it alone. Capturing by
// reference works here because the command runs before the function ends.
bool FormFileCommandsTest::RollForward(TFormTemplate* window, std::optional<bool> initialize)
{
    bool offered = true;
    prompter.Clear();
    prompter.OnDialog([&](QDialog& dialog) {
        auto& options = static_cast<TfwRollForwardDlg&>(dialog);
        options.show();
        // Read after show(), so it reflects anything the dialog sets while being shown.
        offered = options.chZeroNumerics->isChecked();
        if (initialize)
            options.chZeroNumerics->setChecked(*initialize);
        options.hide();
        return int(QDialog::Accepted);
    });
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    return offered;
}

void FormFileCommandsTest::Backup(TFormTemplate* window, const QString& folder)
{
    prompter.Clear();
    prompter.AnswerFile(folder).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileBackup"));
}

void FormFileCommandsTest::Restore(TFormTemplate* window, const QString& file)
{
    prompter.Clear();
    prompter.AnswerFile(file).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileRestore"));
}

// The client must exist and be active, and its table must be there, before the window opens. The
// new client stays active afterwards.
TFormTemplate* FormFileCommandsTest::OpenForNewClient(int row, const QString& clientId)
{
    AddClient(clientId);
    SessionState().ActiveClientId = clientId;
    AddReturns(row, clientId, {});
    return OpenForm(row);
}

QStringList FormFileCommandsTest::ExportFields(TFormTemplate* window, const QString& formName)
{
    QStringList available;
    prompter.Clear();
    prompter.OnDialog([&](QDialog& dialog) {
        available = static_cast<TfmExportOptions&>(dialog).AvailableFields();
        return int(QDialog::Rejected);
    });
    // Both saved lists are emptied first, so fields chosen by an earlier export do not shorten the
    // offered list.
    WriteExportLists(formName, {{}, {}});
    Trigger(window, QStringLiteral("muMainFileExport"));
    return available;
}

QList<QStringList> FormFileCommandsTest::PrintAndMail(TFormTemplate* window, const QTemporaryDir& folder,
                                                     const QString& name)
{
    // A program-wide setting; it keeps pointing at this folder after the call.
    ProgramFolders().PmailDir = folder.path();
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainFilePrintandMail"));
    return ReadCsvFile(folder.filePath(name));
}

void ExpectImportLineChecks(const TFormDescription& form, std::span<const TImportLineCase> cases)
{
    for (const TImportLineCase& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            CheckImportLine(form, test.Line, test.LineNumber);
            // Reached only when the line passes, so a case that expects a refusal fails here.
            // Exceptions other than EFwError are not caught.
            EXPECT_EQ(test.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), test.Refusal);
        }
    }
}
