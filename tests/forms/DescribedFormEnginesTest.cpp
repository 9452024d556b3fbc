// The forms nothing but their description codes (1099-OID, 1099-A's plain
// head without CFSP, the tests' W-2G with the winner's head without CFSP,
// account, location address or delivery point)
// through the engines: the text import, the IRSTAX import, roll forward, the
// checks of a save and the IRS payee records, from their descriptions alone.
#include <QBuffer>
#include <QTemporaryDir>
#include <optional>

#include "FormsTestSupport.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/g/fmG.h"
#include "forms/h/fmH.h"
#include "forms/ltc/fmLTC.h"
#include "forms/oid/fmOID.h"
#include "forms/patr/fmPATR.h"
#include "forms/q/fmQ.h"
#include "forms/r/fmR.h"
#include "forms/s/fmS.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/MagMedia.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "frame/EfileRun.h"
#include "frame/FormTransaction.h"
#include "frame/IrstaxImport.h"
#include "frame/RecordTools.h"
#include "frame/TextImport.h"

namespace {

// One row of the parameter table is one form, and each parameterised test below runs once for it.
// The two amount columns must be different columns that the description's e-file amounts name,
// because the tests put 1.25 in the first and 2 in the second and then look for both by their
// codes.
struct TDescribedCase {
    int Row;
    // Held as a function, so building the table calls no description; a test fetches it when it
    // needs it.
    const TFormDescription& (*Description)();
    const char* FirstAmount;
    const char* SecondAmount;
    // Goes into the payer record at position 26 and into the run's return type, so the two agree
    // in the IRSTAX import test.
    const char* TypeOfReturn;
    const char* Text; // a text the payee record writes from position 547 on
    const char* Name;
    const char* Written = "LOT 9"; // what the text holds: it must fit the text's positions
    bool TextInRecord = true; // false: a text of the form's that the payee record never holds
};

// A new row needs a Name of its own in letters and digits, since it ends the test's name, and a
// Text column that can hold Written. Date and mark columns therefore carry "2011" or "1" in place
// of the default "LOT 9".
const TDescribedCase kDescribedCases[] = {
    {4, OidDescription, "Original", "Other", "D", "Description1", "OID"},
    // The type of credit stays out of the payee record.
    {5, PatrDescription, "Patronage", "NonPatronage", "7", "Box10Type", "PATR", "LOT 9", false},
    {6, ADescription, "Balance", "FairMarket", "4", "Description1", "A"},
    {7, BDescription, "Stocks", "Cost", "B", "Description", "B"},
    {8, CDescription, "Amount", "Interest", "5", "Description1", "C"},
    {10, GDescription, "Box1", "Box4", "F", "Box3", "G", "2011"},
    {11, HDescription, "HCTCAdvance", "Jan", "J", "Months", "H", "5"},
    // Box 4's mark is "1" in its position.
    {12, QDescription, "Box1", "Box3", "Q", "Box4", "Q", "1"},
    // The taxable amount within the gross, as a save requires.
    {13, RDescription, "Taxable", "Gross", "9", "RothDate", "R", "2011"},
    // The first line of the description opens the payee record's 39 positions.
    {14, SDescription, "Gross", "Tax", "S", "Description1", "S"},
    {15, LtcDescription, "Box1", "Box2", "T", "InsName1", "LTC"},
    {28, WinnerHeadDescription, "Box1", "Box7", "W", "Box5", "WinnerHead"},
};

class DescribedFormEngines : public FormWindowTest, public ::testing::WithParamInterface<TDescribedCase> {
protected:
    const TFormDescription& Form() const { return GetParam().Description(); }
    // Compares the descriptions by address. If the row already has this description, its
    // registered window class stays. Otherwise a template built on the case's description is
    // registered, and that has to happen before OpenForm asks for the row's window.
    TFormTemplate* Open()
    {
        // The test-only winner's head stands on its row in place of the real W-2G.
        if (FormDescriptionOfRow(GetParam().Row) != &Form()) {
            // The function pointer is copied into the factory, so the factory does not reach back
            // to the fixture or its parameter when it runs.
            const auto description = GetParam().Description;
            RegisterFormWindowClass(GetParam().Row, [description] { return new TFormTemplate(description()); });
        }
        return OpenForm(GetParam().Row);
    }
    bool HasAccount() const { return HasColumn(Form(), "Account"); }
    // A form is filed on IRSTAX once its description names its writer.
    bool FiledOnIrstax() const { return Form().Efile.WriterClass != nullptr; }
    // The account of the client's first stored return.
    void StoreAccount(const QString& account)
    {
        // Uses a table object of its own and so needs no open window. The return must be stored
        // already, because First and Edit change an existing row and add none.
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(GetParam().Row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        table.First();
        table.Edit();
        table.FieldByName(QStringLiteral("Account")).SetAsString(account);
        table.Post();
    }
};

// A text import line of the form: the shared columns, then 1.25 and 2 in the
// two amounts and "X" in every flag.
QByteArray ImportLine(const TFormDescription& form, const char* first, const char* second)
{
    QStringList fields;
    // The fields are written in the order of the form's own column list. Names are tested before
    // readers: the first amount gets 1.25 by its name, and would get "0" if the Amount reader were
    // tested first.
    for (const TImportColumn& column : TextImportColumns(form)) {
        const QString name = QLatin1String(column.Field);
        QString value;
        if (name == u"Name1")
            value = QStringLiteral("JANE DOE");
        else if (name == u"Street")
            value = QStringLiteral("1 MAIN ST");
        else if (name == u"State")
            value = QStringLiteral("NY");
        else if (name == u"TIN")
            value = QStringLiteral("123456789");
        else if (name == u"TINType")
            value = QStringLiteral("SSN");
        else if (name == u"CFSP")
            value = QStringLiteral("NY");
        else if (name == QLatin1String(first))
            value = QStringLiteral("1.25");
        else if (name == QLatin1String(second))
            value = QStringLiteral("2");
        else if (column.Reader == TImportReader::Amount)
            value = QStringLiteral("0");
        else if (column.Reader == TImportReader::Date)
            value = QStringLiteral("031512");
        else if (column.Reader == TImportReader::StrictWhole)
            value = QStringLiteral("2");
        else if (column.Reader == TImportReader::Flag && name != u"Printed" && name != u"Foreign")
            value = QStringLiteral("X");
        else if (column.Reader == TImportReader::ClientId)
            value = QStringLiteral("ACME");
        // A column that no branch knows still adds an empty field, otherwise every later value
        // would move one column to the left.
        fields << value;
    }
    // Nothing is quoted, so no value above may hold a comma.
    return (fields.join(u',') + QStringLiteral("\r\n")).toLatin1();
}

// Builds one fixed-length record from texts at 1-based positions, with blanks everywhere else.
// {12, "123456789"} fills positions 12 to 20. Each text replaces as many bytes as it has, so the
// length holds as long as no text runs past the end; where stretches overlap, the later one wins.
QByteArray IrstaxRecordOf(std::initializer_list<std::pair<int, QString>> stretches)
{
    // Two bytes are left for the line end that is added last.
    QByteArray record(kIrstaxRecordLength - 2, ' ');
    for (const auto& [position, text] : stretches)
        record.replace(position - 1, text.size(), text.toLatin1());
    return record + "\r\n";
}

// Twelve digits with leading zeros, the width of one amount in the record: 125 gives
// "000000000125".
QString Cents(qint64 cents)
{
    return QStringLiteral("%1").arg(cents, 12, 10, QChar(u'0'));
}

// Turns an amount column into the index of its code, from which the callers compute 55 + 12 *
// index. Code "1" is index 0 and position 55, code "A" is index 9 and position 163, and code "G"
// ends at 246. A column without a code gives -1, which would point to position 43, ahead of the
// amounts.
int CodeIndex(const TFormDescription& form, const char* field)
{
    for (const TEfileAmount& amount : form.Efile.Amounts)
        if (qstrcmp(amount.Field, field) == 0)
            return QByteArrayLiteral("123456789ABCDEFG").indexOf(amount.Code);
    return -1;
}

// GoogleTest finds this by the parameter's namespace and prints the form's name in a failure;
// without it the raw bytes of the struct would be printed.
void PrintTo(const TDescribedCase& form, std::ostream* os)
{
    *os << form.Name;
}

} // namespace

TEST_P(DescribedFormEngines, TheTextImportReadsEveryColumnItsTableHas)
{
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    QByteArray bytes = ImportLine(Form(), GetParam().FirstAmount, GetParam().SecondAmount);
    // The buffer reads the byte array in place, so the array has to outlive it.
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTextImportRun run;
    run.ClientId = QStringLiteral("ACME");
    // Accepts the one state that ImportLine writes in the CFSP column.
    run.IsCfspState = [](const QString& state) { return state == u"NY"; };
    // Kept in an optional so that it can be ended by hand: it spans the whole transaction, and is
    // over before the table is read back.
    std::optional<TTaxChild::TImportingScope> importing(std::in_place, *window);
    {
        TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
        EXPECT_EQ(WriteImportLines(file, window->Returns(), Form(), run), 1);
        transaction.Commit();
    }
    importing.reset();
    TTable& table = window->Returns();
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Name1")).AsString(), "JANE DOE");
    // AsCurrency counts in ten-thousandths, so 1.25 reads as 12500 and 2 as 20000.
    EXPECT_EQ(table.FieldByName(QLatin1String(GetParam().FirstAmount)).AsCurrency(), 12500);
    EXPECT_EQ(table.FieldByName(QLatin1String(GetParam().SecondAmount)).AsCurrency(), 20000);
    EXPECT_EQ(table.FindField(QStringLiteral("CFSP")) != nullptr, HasColumn(Form(), "CFSP"));
    // Each flag column the line marked "X"; a flag without a column of its own
    // (1099-LTC's second mark of a pair) is read from a code, in its form's file tests.
    for (const TImportColumn& column : TextImportColumns(Form())) {
        // ImportLine leaves these two flags empty, so they are not expected to be set.
        if (column.Reader == TImportReader::Flag && qstrcmp(column.Field, "Printed") != 0
            && qstrcmp(column.Field, "Foreign") != 0) {
            EXPECT_TRUE(table.FieldByName(QLatin1String(column.Field)).AsBoolean()) << column.Field;
        }
    }
}

TEST_P(DescribedFormEngines, TheIrstaxImportReadsTheCodedAmountsAndTheAccount)
{
    if (!FiledOnIrstax())
        GTEST_SKIP() << "the description names no IRS writer yet";
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    const int first = 55 + 12 * CodeIndex(Form(), GetParam().FirstAmount);
    const int second = 55 + 12 * CodeIndex(Form(), GetParam().SecondAmount);
    QByteArray payee = IrstaxRecordOf({{1, "B"}, {2, "2012"}, {12, "123456789"}, {21, "ACCT-7"},
                                       {first, Cents(125)}, {second, Cents(200)}, {248, "JANE DOE"}, {747, "08"}});
    // A date and a whole number the publication requires are there.
    for (const TIrstaxField& stretch : Form().IrstaxImport.Fields) {
        // First counts from 1 and the byte array from 0. A date takes eight digits.
        if (stretch.Reader == TIrstaxReader::Date)
            payee.replace(stretch.First - 1, 8, "20120315");
        // First and Last both belong to the stretch, hence the 1 added to its width; the number is
        // zeros across all of it.
        if (stretch.Reader == TIrstaxReader::StrictWhole)
            payee.replace(stretch.First - 1, stretch.Last - stretch.First + 1,
                          QByteArray(stretch.Last - stretch.First + 1, '0'));
    }
    // The payer record comes before its payee. Its TIN at position 12 and type of return at 26 are
    // the values the run below asks for.
    QByteArray bytes =
        IrstaxRecordOf({{1, "A"}, {2, "2012"}, {12, "999888777"}, {26, GetParam().TypeOfReturn}}) + payee;
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TIrstaxRun run;
    run.ReturnType = QLatin1String(GetParam().TypeOfReturn);
    run.FilerTin = QStringLiteral("999888777");
    std::optional<TTaxChild::TImportingScope> importing(std::in_place, *window);
    {
        TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
        EXPECT_EQ(WriteIrstaxRecords(file, window->Returns(), Form(), run), 1);
        transaction.Commit();
    }
    importing.reset();
    TTable& table = window->Returns();
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Name1")).AsString(), "JANE DOE");
    if (HasAccount())
        EXPECT_EQ(table.FieldByName(QStringLiteral("Account")).AsString(), "ACCT-7");
    else
        EXPECT_EQ(table.FindField(QStringLiteral("Account")), nullptr);
    EXPECT_EQ(table.FieldByName(QLatin1String(GetParam().FirstAmount)).AsCurrency(), 12500);
    EXPECT_EQ(table.FieldByName(QLatin1String(GetParam().SecondAmount)).AsCurrency(), 20000);
}

TEST_P(DescribedFormEngines, RollForwardCopiesOnlyColumnsTheTableHas)
{
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    // Both lists are checked, the one for a plain roll forward and the one that also initializes,
    // since a name missing from the table would fail only when its list is used.
    for (bool initialize : {false, true})
        for (const QString& name : RollForwardFields(Form(), initialize))
            EXPECT_NE(window->Returns().FindField(name), nullptr) << name.toStdString();
    EXPECT_EQ(RollForwardFields(Form(), false).contains(QStringLiteral("CFSP")), HasColumn(Form(), "CFSP"));
}

TEST_P(DescribedFormEngines, ASavePadsTheDeliveryPointOnlyWhereTheTableHasOne)
{
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    prompter.Clear(); // the reminder an empty table shows
    // The save is driven through the menu: New must leave the table inserting before the required
    // columns are filled.
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    FillRequired(table, Form());
    const bool deliveryPoint = HasColumn(Form(), "DeliveryPoint");
    // One digit goes in, and the save is expected to store "07".
    if (deliveryPoint)
        table.FieldByName(QStringLiteral("DeliveryPoint")).SetAsString(QStringLiteral("7"));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    // A refused save would show a prompt, so the count must stay at zero; the prompts' texts are
    // printed if it does not.
    EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_EQ(Rows(GetParam().Row), 1);
    if (deliveryPoint)
        EXPECT_EQ(table.FieldByName(QStringLiteral("DeliveryPoint")).AsString(), "07");
    else
        EXPECT_EQ(table.FindField(QStringLiteral("DeliveryPoint")), nullptr);
}

TEST_P(DescribedFormEngines, ThePayeeRecordTakesTheAmountsAtTheirCodesAndTheWritersFields)
{
    if (!FiledOnIrstax())
        GTEST_SKIP() << "the description names no IRS writer yet";
    AddReturns(GetParam().Row, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Mag", true}, {"State", "NY"},
                 {GetParam().FirstAmount, 1.25}, {GetParam().SecondAmount, 2.0}, {GetParam().Text, GetParam().Written}}});
    // Comes after AddReturns, because it edits the return stored there.
    if (HasAccount())
        StoreAccount(QStringLiteral("ACCT-7"));
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    std::unique_ptr<TMagBase> writer = CreateMagWriter(QLatin1String(Form().Efile.WriterClass));
    ASSERT_NE(writer, nullptr);
    QTemporaryDir folder;
    // The folder is set before Open, and the IRSTAX file is later read from it.
    writer->SetFolder(folder.path());
    writer->Open();
    FillTestTransmitterAndPayer(*writer);
    writer->WritePayer();
    TTable& table = window->Returns();
    table.First();
    // The row fields read the table's current record, so the table is moved to the first one
    // beforehand.
    TEfileRowFields row(table);
    TTable participants(&Module().ZOZEVidiRuroBase);
    TCfspCodes codes(participants);
    // The snapshot is taken from the client table's current row, so the active client is located
    // first.
    main->LocateActiveClient();
    const TEfileClient client = EfileClientSnapshot(FWDM->Client);
    // The form fields are cleared before the payee is filled, and WritePayee follows once they are
    // set. The C, K and F records then close the file in that order.
    writer->ClearFormFields();
    ASSERT_NO_THROW(FillIrsPayee(*writer, row, client, Form().Efile, codes));
    writer->WritePayee();
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    const QList<QByteArray> records = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX")));
    ASSERT_GE(records.size(), 3);
    // The transmitter and payer records come first, so the payee is the third record, at index 2;
    // its "B" is checked next.
    const QByteArray& payee = records[2];
    EXPECT_EQ(IrstaxField(payee, 1, 1), "B");
    // A form without an account must leave the six positions blank.
    EXPECT_EQ(IrstaxField(payee, 21, 6), HasAccount() ? QStringLiteral("ACCT-7") : QString(6, u' '));
    EXPECT_EQ(IrstaxField(payee, 55 + 12 * CodeIndex(Form(), GetParam().FirstAmount), 12), "000000000125");
    EXPECT_EQ(IrstaxField(payee, 55 + 12 * CodeIndex(Form(), GetParam().SecondAmount), 12), "000000000200");
    // The text is looked for in positions 547 to 606. A text that must stay out is looked for in
    // the whole record, so it cannot slip in elsewhere.
    if (GetParam().TextInRecord)
        EXPECT_TRUE(IrstaxField(payee, 547, 60).contains(QLatin1String(GetParam().Written)));
    else
        EXPECT_FALSE(payee.contains(GetParam().Written));
}

INSTANTIATE_TEST_SUITE_P(Forms, DescribedFormEngines, ::testing::ValuesIn(kDescribedCases),
                         [](const auto& info) { return std::string(info.param.Name); });
