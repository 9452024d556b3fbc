/*
 * Runs the register's text import and client export on files and compares the stored rows, the
 * prompts and the exported bytes. An import test builds lines with ClientImportLine, saves them
 * with WriteFile, queues its answer to the question and calls Import, which adds the file name and
 * swallows the abort. The export tests refresh the register's own Client table after adding rows,
 * then call WriteClientExport directly or go through the field chooser. Answers have to be queued
 * before the command that asks for them runs.
 */
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include "ClientFixture.h"
#include "foundation/FWDMod.h"
#include "foundation/fmErrorLog.h"
#include "foundation/uExportOptions.h"
#include "platform/RegSettings.h"

namespace {

// One import line of 130 columns; cells are (column, value) pairs.
QString ClientImportLine(std::initializer_list<std::pair<int, QString>> cells, int columns = 130)
{
    // At least 21 fields are needed for the two defaults below, even for a shorter line. With
    // columns = 12 the list starts with 21 fields, takes both defaults and is then cut to 12.
    QStringList fields(std::max(columns, 21));
    fields[19] = QStringLiteral("EIN");
    fields[20] = QStringLiteral("123456789");
    // Columns count from 1, so {20, "ssn"} lands in fields[19] and replaces the default EIN. A
    // column must lie between 1 and the larger of columns and 21.
    for (const auto& [column, value] : cells)
        fields[column - 1] = value;
    fields = fields.mid(0, columns);
    // Values are joined as they are, so one that holds a comma must bring its own quotes. 130
    // columns give 129 commas.
    return fields.join(u',');
}

class ClientImportExport : public ClientFixture {
protected:
    // Each line gets the line end, the last one too, and an empty list gives an empty file. The
    // name is fixed and opening truncates, so a second call in the same test replaces the first
    // file.
    QString WriteFile(const QStringList& lines, const QByteArray& end = "\r\n")
    {
        const QString path = FDir.filePath(QStringLiteral("clients.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            file.write(line.toLatin1() + end);
        return path;
    }

    // EAbort is caught here so that a refused import and a finished one return alike; the test
    // tells them apart by the prompts and the rows.
    void Import(const QString& path)
    {
        FPrompter.AnswerFile(path);
        try {
            Register->ActionImportTextFileExecute();
        } catch (const EAbort&) {
            // refused or answered No: told by its box
        }
    }

    void SetUp() override
    {
        // The base must run first: the register needs the started database and the filled
        // services. Clients a test adds later are posted after the register was made.
        ClientFixture::SetUp();
        Register = MakeRegister();
    }

    QTemporaryDir FDir;
    // As a member of the derived class it is destroyed before the base fixture's services,
    // prompter and data module.
    std::unique_ptr<TfwLocateClient> Register;
};

QString ClientImportStoredText(const QString& id, const char* field)
{
    TTable client(&FWDM->ZOZEVidiRuroBase);
    client.SetTableName(QStringLiteral("Client"));
    client.Open();
    return client.FindKey({id}) ? client.FieldByName(QLatin1StringView(field)).AsString() : QStringLiteral("<none>");
}

} // namespace

TEST_F(ClientImportExport, ImportSetsEveryColumnRule)
{
    // One record carries all the rules: the id is stored in upper case, the quoted name loses its
    // quotes but keeps its comma, and the zip is split at the dash. The capital X in column 16
    // gives True, the small x in column 17 gives False.
    const QString path = WriteFile({ClientImportLine({{1, QStringLiteral("ab1")},
                                                {2, QStringLiteral("\"Acme, Inc.\"")},
                                                {7, QStringLiteral("ny")},
                                                {8, QStringLiteral("12345-6789")},
                                                {15, QStringLiteral("1234")},
                                                {16, QStringLiteral("X")},
                                                {17, QStringLiteral("x")},
                                                {22, QStringLiteral("Regular")},
                                                {31, QStringLiteral(" ny ")},
                                                {32, QStringLiteral(" 12-345 ")},
                                                {33, QStringLiteral("N")},
                                                {34, QStringLiteral("1")},
                                                {35, QStringLiteral("CA")}})});
    FPrompter.Answer(idYes);
    Import(path);
    EXPECT_EQ(ClientImportStoredText("AB1", "Name1"), QStringLiteral("Acme, Inc."));
    EXPECT_EQ(ClientImportStoredText("AB1", "State"), QStringLiteral("NY"));
    EXPECT_EQ(ClientImportStoredText("AB1", "Zip"), QStringLiteral("12345"));
    EXPECT_EQ(ClientImportStoredText("AB1", "ZipExt"), QStringLiteral("6789"));
    EXPECT_EQ(ClientImportStoredText("AB1", "CorporateZip"), QString());
    EXPECT_EQ(ClientImportStoredText("AB1", "CorporateApplies"), QStringLiteral("True"));
    EXPECT_EQ(ClientImportStoredText("AB1", "CFSP"), QStringLiteral("False"));
    EXPECT_EQ(ClientImportStoredText("AB1", "W2TypeOfEmployer"), QStringLiteral("R"));
    EXPECT_EQ(ClientImportStoredText("AB1", "W2KindOfEmployer"), QStringLiteral("N")); // the default
    // The line gives no telephone and no year, so these are the values the import fills in by
    // itself.
    EXPECT_EQ(ClientImportStoredText("AB1", "Telephone"), QStringLiteral("999-999-9999"));
    EXPECT_EQ(ClientImportStoredText("AB1", "TelephoneForQuestions"), QStringLiteral("999-999-9999"));
    EXPECT_EQ(ClientImportStoredText("AB1", "TaxYear"), QStringLiteral("2012"));
    // Of the three states given from column 31 on, one makes a row: " ny " with " 12-345 ". "N"
    // with "1" and "CA" without an id are left out.
    EXPECT_EQ(StateIdCount(QStringLiteral("AB1")), 1);
    EXPECT_EQ(FPrompter.Requests().front().Text,
              QStringLiteral("\"") + path + QStringLiteral("\" contains 1 record(s).\r\n\r\nOkay to import?"));
}

TEST_F(ClientImportExport, FirstPassRefusesTheWholeFile)
{
    struct TCase {
        const char* Name;
        QStringList Lines;
        QString Message;
    };
    const QString good = ClientImportLine({{1, QStringLiteral("OK1")}});
    // A wrong width on the first line means the file is no client import at all, while on a later
    // line it is a bad schema with the record counted from 1: four good lines and one of 129
    // columns give record 5. The id is put in upper case before its characters are checked, so
    // "ab-1" is reported as "AB-1", but the TIN type is compared as written and "ssn" fails.
    const std::vector<TCase> cases = {
        {"short later line", {good, good, good, good, ClientImportLine({{1, QStringLiteral("X5")}}, 129)},
         QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: Bad schema\rRecord: 5")},
        {"short first line", {ClientImportLine({{1, QStringLiteral("X")}}, 12)},
         QStringLiteral("File specification\r\r%1\r\ris not a valid CLIENT import file!")},
        {"no id", {good, ClientImportLine({})}, QStringLiteral("A client id is required on record 2.")},
        {"long id", {ClientImportLine({{1, QStringLiteral("ABCDEFGHI")}})},
         QStringLiteral("Client id \"ABCDEFGHI\" on record 1 exceeds 8 characters.")},
        {"bad id", {ClientImportLine({{1, QStringLiteral("ab-1")}})},
         QStringLiteral("Client id \"AB-1\" on record 1 contains unacceptable characters.")},
        {"lower ssn", {ClientImportLine({{1, QStringLiteral("T1")}, {20, QStringLiteral("ssn")}})},
         QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: Unknown TIN Type \"ssn\"\r"
                        "(SSN, EIN, or N/A required)\rRecord: 1")},
        {"short tin", {ClientImportLine({{1, QStringLiteral("T1")}, {21, QStringLiteral("12345")}})},
         QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: TIN Type \"EIN\" cannot be used "
                        "with TIN \"12345\"\rRecord: 1")},
        {"kind", {ClientImportLine({{1, QStringLiteral("T1")}, {23, QStringLiteral("Q")}})},
         QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: Unknown KIND of employer "
                        "\"Q\"\rRecord: 1")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the prompts of the previous case, so that front() below is the first message of
        // this one.
        FPrompter.Clear();
        const QString path = WriteFile(c.Lines);
        Import(path);
        // In the first and third cases OK1 stands on good lines ahead of the bad one, so finding
        // it would mean that rows were written before the whole file had been checked.
        EXPECT_FALSE(ClientExists(QStringLiteral("OK1")));
        // front() on an empty list is undefined, so the test stops here if nothing was asked or
        // told.
        ASSERT_GE(FPrompter.Count(), 1);
        // Only some messages hold %1, and QString::arg warns when there is no marker to replace.
        EXPECT_EQ(FPrompter.Requests().front().Text, c.Message.contains(u'%') ? c.Message.arg(path) : c.Message);
    }
}

TEST_F(ClientImportExport, IdAlreadyOnFileIsLoggedAndWritesNoStateIds)
{
    AddClient(QStringLiteral("DUP"));
    // The first record clashes with DUP once its id is in upper case; the second must still go in.
    // The lines end in a bare line feed here, so that form is covered too.
    const QString path = WriteFile({ClientImportLine({{1, QStringLiteral("dup")}, {31, QStringLiteral("NY")},
                                                {32, QStringLiteral("77")}}),
                                    ClientImportLine({{1, QStringLiteral("NEW")}})},
                                   "\n");
    FPrompter.Answer(idYes);
    Import(path);
    EXPECT_TRUE(ClientExists(QStringLiteral("NEW")));
    EXPECT_EQ(StateIdCount(QStringLiteral("DUP")), 0);
    // The log shows the id as it stood in the file, "dup", not the upper-case key. The second trim
    // removes a carriage return that splitting at the line feed may leave.
    EXPECT_EQ(Register->ErrorLog()->Text().trimmed().section(u'\n', 0, 0).trimmed(),
              QStringLiteral("Client ID \"dup\" is already on file"));
}

TEST_F(ClientImportExport, EmptyFileReportsZeroRecords)
{
    const QString path = WriteFile({});
    // An empty file is not refused: the question still comes, with a count of 0, and No ends the
    // command.
    FPrompter.Answer(idNo);
    Import(path);
    EXPECT_EQ(FPrompter.Requests().front().Text,
              QStringLiteral("\"") + path + QStringLiteral("\" contains 0 record(s).\r\n\r\nOkay to import?"));
}

TEST_F(ClientImportExport, ExportWritesTheListedClientsInOrderWithTheirTypes)
{
    // B2 is added before A1, so the expected output shows the order of the register's list and not
    // the order of entry.
    AddClient(TClientRow{QStringLiteral("B2"), QStringLiteral("Smith, Jones \"and\" Co")});
    AddClient(TClientRow{QStringLiteral("A1"), QStringLiteral("Plain")});
    TTable& client = FWDM->Client;
    ASSERT_TRUE(client.FindKey({QStringLiteral("A1")}));
    client.Edit();
    // The currency value counts ten-thousandths: 12345000 / 10000 is exported as 1234.5, without
    // trailing zeros.
    client.FieldByName(QStringLiteral("T98Amortization")).SetAsCurrency(12345000);
    client.FieldByName(QStringLiteral("T98TotalShares")).SetAsFloat(0.1);
    client.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
    client.Post();
    // The rows were posted through the shared table, and the register's own Client table must read
    // them again before it can list them.
    Register->Client.Refresh();
    const QString path = FDir.filePath(QStringLiteral("out.csv"));
    Register->WriteClientExport(path, {QStringLiteral("Id"), QStringLiteral("Name1"), QStringLiteral("Foreign"),
                                       QStringLiteral("T98Amortization"), QStringLiteral("T98TotalShares"),
                                       QStringLiteral("TaxPayerID")},
                                true);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // True becomes X and false an empty cell, while numbers never set become 0. Only the name with
    // a comma and quotes is quoted, with its inner quotes doubled. The stored 123456789 comes out
    // in the dashed form of the calculated TaxPayerID.
    EXPECT_EQ(file.readAll(), QByteArray("Id,Name1,Foreign,T98Amortization,T98TotalShares,TaxPayerID\r\n"
                                         "A1,Plain,X,1234.5,0.1,12-3456789\r\n"
                                         "B2,\"Smith, Jones \"\"and\"\" Co\",,0,0,12-3456789\r\n"));
}

TEST_F(ClientImportExport, ExportRefusesAFieldTheRegisterDoesNotOffer)
{
    AddClient(TClientRow{QStringLiteral("P1"), QStringLiteral("Guarded"), QStringLiteral("2012"), false,
                         QStringLiteral("pw")});
    Register->Client.Refresh();
    const QString path = FDir.filePath(QStringLiteral("out.csv"));
    // Password is a real field and P1 has a value in it, so the refusal is not due to a missing
    // field or an empty cell.
    EXPECT_THROW(Register->WriteClientExport(path, {QStringLiteral("Password")}, false), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Field \"Password\" cannot be exported."));
}

TEST_F(ClientImportExport, ExportWriteFailureIsReportedWithoutCompletion)
{
    // On Linux this device opens normally and fails writes with "no space left", which reaches the
    // error path without filling a disk. Elsewhere the test is skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    AddClient(QStringLiteral("F1"));
    Register->Client.Refresh();
    EXPECT_THROW(Register->WriteClientExport(QStringLiteral("/dev/full"), {QStringLiteral("Id")}, true), EAbort);
    // As the last prompt is the error, no completion box came after it.
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Unable to write record. Disk may be full."));
}

TEST_F(ClientImportExport, ExportCommandOffersTheTaggedFieldsAndStoresTheLists)
{
    AddClient(QStringLiteral("C1"));
    Register->Client.Refresh();
    const QString path = FDir.filePath(QStringLiteral("register.csv"));
    // The handler runs while the export command has its dialog open and plays the user. The cast
    // is unchecked, so it relies on the chooser being the dialog that the command shows.
    FPrompter.OnDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<TfmExportOptions&>(dialog);
        // The profile is fresh and holds no stored list, so these are the fields chosen by
        // default.
        EXPECT_EQ(chooser.GetSelectedFields(),
                  QStringLiteral("Name1,Name2,Street1,Street2,Street3,City,State,Zip,ZipExt,TaxPayerID"));
        EXPECT_FALSE(chooser.GetAvailableFields().contains(QStringLiteral("Password")));
        EXPECT_FALSE(chooser.IncludeVoids->isEnabled());
        // The choice and the file name must both be in place before OK is clicked, as the command
        // goes on from there with them.
        chooser.SetSelectedFields(QStringLiteral("Id,TaxYear"));
        FPrompter.AnswerFile(path);
        chooser.OKBtnClick();
        return int(QDialog::Accepted);
    });
    Register->ActionClientExportExecute();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Id,TaxYear\r\nC1,2012\r\n"));
    RegSettings reg;
    EXPECT_EQ(reg.ReadString(QStringLiteral("Export\\FW2012\\Client"), QStringLiteral("DstList"), {}),
              QStringLiteral("Id,TaxYear"));
    EXPECT_EQ(FPrompter.Last().Caption, QStringLiteral("Export complete"));
}
