#pragma once
// The steps the file commands' tests of a form window share: the import and
// IRSTAX files they write, the dialogs they answer and the rows and CSV files
// they read back.
#include <QTemporaryDir>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "FormsTestSupport.h"

// A column of a client's returns of a form-type row, in the table's order.
QStringList ReturnsColumn(int row, const QString& clientId, const char* field);
// A text import file in the folder of the lines, comma-separated.
QString WriteImportLines(const QTemporaryDir& folder, const QList<QStringList>& lines);
// The lines of a CSV file the program wrote.
QList<QStringList> ReadCsvFile(const QString& path);
// A CSV file the program wrote against the one of tests/frame/golden laid
// out by hand; a difference names its line, column and both values.
void ExpectCsvGolden(const char* golden, const QString& written);
// A payee record of 750 positions, blank but for the stretches (1-based).
QByteArray IrstaxPayeeRecord(const QString& year, std::initializer_list<std::pair<int, QString>> stretches);
// An IRSTAX file of a 2012 payer of the form's type code, with the payee records.
QString WriteIrstaxFile(const QTemporaryDir& folder, char typeCode, const QList<QByteArray>& payees);

// A line of a form's text import, where it stands in the file and the
// first pass's refusal (empty: the line passes).
struct TImportLineCase {
    const char* Name;
    QStringList Line;
    int LineNumber;
    QString Refusal;
};
void ExpectImportLineChecks(const TFormDescription& form, std::span<const TImportLineCase> cases);

class FormFileCommandsTest : public FormWindowTest {
protected:
    // The file, then yes to the count and the two-pass dialog's choice.
    void AnswerTwoPassImport(const QString& path, bool rollup);
    // Roll forward with the dialog's initializing mark as given, else as it
    // offers it; returns the mark it offered.
    bool RollForward(TFormTemplate* window, std::optional<bool> initialize);
    void Backup(TFormTemplate* window, const QString& folder);
    void Restore(TFormTemplate* window, const QString& file);
    // The form's window of a new active client with an empty table.
    TFormTemplate* OpenForNewClient(int row, const QString& clientId);
    // The fields the export dialog offers, the dialog cancelled.
    QStringList ExportFields(TFormTemplate* window, const QString& formName);
    // The print-and-mail file written into the folder under the name.
    QList<QStringList> PrintAndMail(TFormTemplate* window, const QTemporaryDir& folder, const QString& name);
};

// The file commands' tests of the window of one form-type row.
template <int Row>
class OneFormFilesTest : public FormFileCommandsTest {
protected:
    static QStringList Column(const QString& clientId, const char* field)
    {
        return ReturnsColumn(Row, clientId, field);
    }
    // A field's values in the client's rows, in the table's order.
    struct TColumnValues {
        const char* Field;
        QStringList Values;
    };
    static void ExpectColumns(const QString& clientId, std::initializer_list<TColumnValues> columns)
    {
        for (const TColumnValues& column : columns)
            EXPECT_EQ(Column(clientId, column.Field), column.Values) << column.Field;
    }
    // Each backup file restored into a new client's empty table gives back
    // ACME's rows, field by field.
    struct TRestoredFile {
        const char* ClientId;
        QString File;
    };
    void ExpectRestoresAlike(std::initializer_list<TRestoredFile> files, const QStringList& compared)
    {
        for (const TRestoredFile& restored : files) {
            SCOPED_TRACE(restored.ClientId);
            const QString client = QLatin1String(restored.ClientId);
            TFormTemplate* other = OpenForNewClient(Row, client);
            ASSERT_NE(other, nullptr);
            Restore(other, restored.File);
            EXPECT_EQ(Column(client, "ID"), QStringList(Column(QStringLiteral("ACME"), "ID").size(), client));
            for (const QString& field : compared)
                EXPECT_EQ(Column(client, field.toLatin1().constData()),
                          Column(QStringLiteral("ACME"), field.toLatin1().constData()))
                    << field.toStdString();
            Close(other);
        }
    }
};
