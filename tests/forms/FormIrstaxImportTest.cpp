// The IRSTAX import of the form windows: the record reader, the payer blocks
// the first pass accepts, what each form reads from a payee record, the
// whole command through the window, the rollback, and random records.
// Fixtures are built position by position from the record layout, never
// from the e-file writer's output.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <optional>

#include "FormsTestSupport.h"
#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "foundation/Errors.h"
#include "frame/FormTransaction.h"
#include "frame/IrstaxImport.h"
#include "frame/uIRSTAX.h"
#include "platform/Abort.h"

namespace {

using FormIrstaxImport = FormWindowTest;

// The payer fixtures carry this number at position 12 by default, and the tests give the same
// number to the client ACME or to the run. A block is accepted when the two agree, so a test of a
// refused filer passes another number to IrstaxPayer.
const QString kIrstaxFilerTin = QStringLiteral("999888777");

// A record of 750 blanks with the stretches put at their 1-based positions,
// ended by CR LF.
struct IrstaxStretch {
    int Position;
    QString Text;
};

// Latin-1 gives one byte per character, so a text overlays as many blanks as it has characters and
// the record keeps its length as long as the stretch ends within it. Where stretches overlap, the
// later one wins.
QByteArray IrstaxRecord(std::initializer_list<IrstaxStretch> stretches, bool crlf = true)
{
    // The two bytes held back are for CR LF, so a finished record is exactly kIrstaxRecordLength
    // bytes long with its line end included.
    QByteArray record(kIrstaxRecordLength - 2, ' ');
    for (const IrstaxStretch& s : stretches)
        record.replace(s.Position - 1, s.Text.size(), s.Text.toLatin1());
    return crlf ? record + "\r\n" : record;
}

// A one-letter code leaves position 27 blank, while MC fills both 26 and 27. With the default TIN
// and year the block is accepted by a run that asks for the same code.
QByteArray IrstaxPayer(const QString& code, const QString& tin = kIrstaxFilerTin, const QString& year = "2012")
{
    return IrstaxRecord({{1, "A"}, {2, year}, {12, tin}, {26, code}});
}

// The B and the year are stamped after the stretches, so they win over whatever a stretch put at
// positions 1 to 5. The year belongs to this payee alone; the payer record before it carries its
// own.
QByteArray IrstaxPayee(std::initializer_list<IrstaxStretch> stretches, const QString& year = "2012")
{
    QByteArray record = IrstaxRecord(stretches);
    record.replace(0, 1, "B");
    record.replace(1, 4, year.toLatin1());
    return record;
}

// The QFile closes as it leaves scope, so the bytes are written out before a caller uses the path.
// The folder must outlive that use, because QTemporaryDir removes its contents when it is
// destroyed.
QString IrstaxFile(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("IRSTAX"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Runs the first pass by itself, without a window or a table, on a run that is given just the form
// code and the filer's TIN.
TIrstaxCounts IrstaxCount(const QByteArray& bytes, const QString& code)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TIrstaxRun run;
    run.ReturnType = code;
    run.FilerTin = kIrstaxFilerTin;
    return CountIrstaxRecords(buffer, run);
}

// A cents stretch of twelve digits.
QString IrstaxCents(qint64 cents)
{
    // Zero padding fills the stretch exactly: 12345 cents becomes 000000012345, which put at
    // position 55 ends at 66, right before an amount at 67. The width pads but never cuts, so a
    // number of more than twelve digits would spill into the next stretch.
    return QStringLiteral("%1").arg(cents, 12, 10, QChar(u'0'));
}

} // namespace

TEST(IrstaxReader, RecordsEndAfterCrLfAfter750BytesOrAtTheEnd)
{
    QByteArray bytes = "AB\r\nshort\nline\r\n" + QByteArray(800, 'x') + "\r\ntail\xe9";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString record;
    QStringList records;
    // The loop ends when the reader has nothing more to return. A record keeps its CR LF, so the
    // expected texts below carry it too.
    while (ReadIrstaxRecord(buffer, record))
        records << record;
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0], "AB\r\n");
    EXPECT_EQ(records[1], "short\nline\r\n"); // a lone LF does not end a record
    EXPECT_EQ(records[2], QString(750, u'x'));
    // The 800 letters are split by the length limit: 750 make the record before, and the other 50
    // run on to their CR LF.
    EXPECT_EQ(records[3], QString(50, u'x') + "\r\n");
    EXPECT_EQ(records[4], QStringLiteral("tail\u00e9")); // Latin-1: one byte, one position
}

TEST(IrstaxReader, OnlyTheFilersBlocksOfTheFormAndYearCount)
{
    const QByteArray payee = IrstaxPayee({{12, "123456789"}});
    // A payee belongs to the payer record last met before it. A payer that does not match closes
    // the accepted block, so the payees behind it are passed over until a matching payer comes.
    const QByteArray file = payee                                        // before any A record
        + IrstaxPayer("A") + payee + payee                               // accepted
        + IrstaxPayer("A", "111111111") + payee                          // another filer
        + IrstaxPayer("6") + payee                                       // another form
        + IrstaxPayer("A", kIrstaxFilerTin, "2010") + payee              // another year
        + IrstaxPayer("A", kIrstaxFilerTin, "2011") + "\r\n" + payee     // prior year; an empty line
        + "B2012 short\r\n";                                             // under 28 characters
    // For code A the blocks of 2012 and 2011 are accepted, which gives two payers and 2 + 1
    // payees. The empty line does not end the 2011 block, and the short B record adds nothing to
    // it.
    const TIrstaxCounts misc = IrstaxCount(file, "A");
    EXPECT_EQ(misc.Payers, 2);
    EXPECT_EQ(misc.Payees, 3);
    const TIrstaxCounts interest = IrstaxCount(file, "6");
    EXPECT_EQ(interest.Payers, 1);
    EXPECT_EQ(interest.Payees, 1);
    EXPECT_EQ(IrstaxCount(IrstaxPayer("MC") + payee, "MC").Payees, 1); // a two-letter code
    EXPECT_EQ(IrstaxCount(QByteArray(), "A").Payers, 0);
}

TEST_F(FormIrstaxImport, MiscReadsEachStretchAndMendsABlankTin)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), kIrstaxFilerTin);
    // One return is on file beforehand, so the count of three further down shows that the import
    // adds its two payees and replaces nothing.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "555555555"}, {"Name1", "ON FILE"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first payee has readable values throughout. The second gathers the awkward ones: a blank
    // TIN, the foreign mark at 247, an amount of 12AB and the state code 99.
    const QByteArray bytes = IrstaxPayer("A")
        + IrstaxPayee({{7, "DOEJ"}, {11, "1"}, {12, "123456789"}, {21, "  ACCT 1  "}, {55, IrstaxCents(12345)},
                       {127, IrstaxCents(500)}, {151, IrstaxCents(777)}, {211, IrstaxCents(1)}, {248, "JANE DOE"},
                       {288, "DBA JD"}, {368, "1 MAIN ST"}, {448, "SPRINGFIELD"}, {488, "IL"}, {490, "62701"},
                       {495, "1234"}, {544, "2"}, {547, "1"}, {723, IrstaxCents(900)}, {747, "06"}})
        + IrstaxPayee({{11, "2"}, {55, "12AB"}, {247, "1"}, {248, "FAR AWAY"}, {448, "10 RUE X PARIS"},
                       {488, "ZZ"}, {723, IrstaxCents(100)}, {747, "99"}});
    const QString path = IrstaxFile(folder, bytes);
    // The answers must be in place before the command is triggered, because its dialogs run inside
    // Trigger.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // A flag left set or a transaction left open would carry over into later work in the window,
    // so both must have ended by the time the command returns.
    EXPECT_FALSE(window->State().Importing);
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    EXPECT_EQ(UtilityFolders().IRSTAXDirectory, folder.path());

    // A second table object reads the stored rows, so the checks do not depend on the position or
    // state of the window's own dataset.
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(window->Returns().TableName());
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 3);
    const auto text = [&rows](const char* field) { return rows.FieldByName(QLatin1String(field)).AsString(); };
    const auto money = [&rows](const char* field) { return rows.FieldByName(QLatin1String(field)).AsCurrency(); };
    const auto flag = [&rows](const char* field) { return rows.FieldByName(QLatin1String(field)).AsBoolean(); };
    // The rows are recognised by name, not by order. The counter makes the test fail when a name
    // is absent, where the loop alone would simply skip its checks.
    int found = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (text("Name1") == u"JANE DOE") {
            ++found;
            EXPECT_EQ(text("TINType"), "EIN");
            EXPECT_EQ(text("TIN"), "123456789");
            EXPECT_EQ(text("NameControl"), "DOEJ");
            // The blanks around the account number are dropped here; the 1099-K case further down
            // expects them to stay.
            EXPECT_EQ(text("Account"), "ACCT 1");
            EXPECT_EQ(text("Name2"), "DBA JD");
            EXPECT_EQ(text("City"), "SPRINGFIELD");
            EXPECT_EQ(text("State"), "IL");
            EXPECT_EQ(text("Zip"), "62701");
            EXPECT_EQ(text("ZipExt"), "1234");
            // AsCurrency counts in ten-thousandths, so cents are multiplied by 100: 12345 cents,
            // or 123.45, reads as 1234500.
            EXPECT_EQ(money("Rents"), 1234500);
            EXPECT_EQ(money("Nonemployee"), 50000);
            EXPECT_EQ(money("Box15b"), 100);
            EXPECT_EQ(money("Substitute"), 0); // positions 151-162 are not read
            EXPECT_TRUE(flag("SecondTINNotice"));
            EXPECT_TRUE(flag("DirectSalesIndicator"));
            EXPECT_FALSE(flag("Foreign"));
            // The code 06 at position 747 is turned into the state's letters, and with the amounts
            // included it fills State1 as well as CFSP.
            EXPECT_EQ(text("CFSP"), "CA");
            EXPECT_EQ(text("State1"), "CA");
            EXPECT_EQ(money("State1IncomeTax"), 90000);
            EXPECT_TRUE(flag("Mag"));
        } else if (text("Name1") == u"FAR AWAY") {
            ++found;
            EXPECT_EQ(text("TIN"), "");        // nine blanks are no TIN
            EXPECT_EQ(text("TINType"), "N/A"); // whatever position 11 holds
            EXPECT_TRUE(flag("Foreign"));
            // With the foreign mark set, the text at 448, which is the city of the first payee,
            // goes to Street3 as a whole. City stays empty and the ZZ at 488 is not kept.
            EXPECT_EQ(text("Street3"), "10 RUE X PARIS");
            EXPECT_EQ(text("City"), "");
            EXPECT_EQ(text("State"), "");
            EXPECT_EQ(money("Rents"), 0); // not a number
            EXPECT_EQ(text("CFSP"), "");  // no state has code 99
            EXPECT_EQ(text("State1"), "");
        }
    }
    EXPECT_EQ(found, 2);

    // The Missing TIN Register's filter finds the blank-TIN row.
    TTable missing(&Module().ZOZEVidiRuroBase);
    missing.SetTableName(window->Returns().TableName());
    missing.SetFilter(QStringLiteral("TIN = \"\""));
    missing.SetFiltered(true);
    missing.Open();
    // The other two rows carry 555555555 and 123456789, so the one match is FAR AWAY.
    EXPECT_EQ(missing.RecordCount(), 1);
}

TEST_F(FormIrstaxImport, WithoutPaymentAmountsOnlyIdentityAndAddressComeIn)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), kIrstaxFilerTin);
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = IrstaxFile(folder, IrstaxPayer("A")
        + IrstaxPayee({{12, "123456789"}, {55, IrstaxCents(100)}, {248, "NO AMOUNTS"}, {544, "2"}, {547, "1"},
                       {723, IrstaxCents(900)}, {747, "06"}}));
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(window->Returns().TableName());
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), "NO AMOUNTS");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Rents")).AsCurrency(), 0);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("State1IncomeTax")).AsCurrency(), 0);
    // The mark at 547 follows the payment amounts and stays off without them, while the one at 544
    // is read either way.
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("DirectSalesIndicator")).AsBoolean());
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("SecondTINNotice")).AsBoolean());
    // The state code at 747 still fills CFSP without the amounts, but State1 stays empty together
    // with its tax.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CFSP")).AsString(), "CA");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("State1")).AsString(), "");
}

TEST_F(FormIrstaxImport, NothingForThisFilerIsRefusedAndTheTableIsUnchanged)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), kIrstaxFilerTin);
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "555555555"}, {"Name1", "ON FILE"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // Form code and year are right and the TIN alone differs, so the refusal can come from nothing
    // else.
    const QString path = IrstaxFile(folder, IrstaxPayer("A", "111111111") + IrstaxPayee({{248, "OTHER"}}));
    // Clearing drops the texts shown while the window opened, so the search below sees what the
    // command itself reported.
    prompter.Clear();
    prompter.AnswerFile(path);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX")); // the error box, then the silent abort
    EXPECT_TRUE(prompter.Texts().join(u'|').contains(QStringLiteral("does not contain any 1099-MISC returns")))
        << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(window->State().Importing);
    EXPECT_EQ(window->Returns().RecordCount(), 1);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "ON FILE");
}

TEST_F(FormIrstaxImport, AnErrorInTheSecondPassRollsTheWholeRunBack)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "555555555"}, {"Name1", "ON FILE"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QByteArray bytes = IrstaxPayer("A");
    // There are five payees and the hook throws on its third call, so the run fails in the middle,
    // with earlier rows already written and others still to come.
    for (int i = 0; i < 5; ++i)
        bytes += IrstaxPayee({{12, "123456789"}, {248, QStringLiteral("ROW %1").arg(i)}});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The second pass is called directly with a run made here, so neither the command nor the
    // client's own TIN takes part.
    TIrstaxRun run;
    run.ReturnType = QStringLiteral("A");
    run.FilerTin = kIrstaxFilerTin;
    int posted = 0;
    run.Posted = [&posted] {
        if (++posted == 3)
            throw EFwError(QStringLiteral("stop"));
    };
    // The optional lets reset end the scope at a chosen point, after the transaction's block has
    // closed.
    std::optional<TTaxChild::TImportingScope> importing(std::in_place, *window); // as the command sets it: the record rules' checks stay out
    {
        // Nothing commits this transaction, so leaving the block rolls it back. The dataset state
        // is checked inside the block, before the rollback could hide a row left in edit.
        TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
        EXPECT_THROW(WriteIrstaxRecords(buffer, window->Returns(), MiscDescription(), run), EFwError);
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse); // the failing row was cancelled
    }
    importing.reset();
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(window->Returns().TableName());
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), "ON FILE");
}

TEST_F(FormIrstaxImport, EachFormReadsItsOwnStretchesByPaymentYear)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), kIrstaxFilerTin);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), false);
    // Row is the form's row for OpenForm and Code is the form code in the payer record. Year is
    // stamped on the payee only, and Stretches are laid over a payee that already has a TIN and a
    // name.
    struct Case {
        int Row;
        const char* Code;
        const char* Year;
        std::vector<IrstaxStretch> Stretches;
        // The type of the value picks the getter used in the comparison, and a plain int for a
        // currency field is in ten-thousandths.
        std::vector<std::pair<const char*, QVariant>> Expected;
        bool Amounts = true; // "Include payment amount information"
    };
    // Amounts are expected for payees of 2011 and 2012 and stay zero for 2010, though country,
    // date and description still come in. Some boxes are narrower: Exempt and Private are zero for
    // 2011 and read for 2012. The 1099-A text has 40 characters, of which 26 + 13 are kept, so its
    // final 6 is lost. Without a code at 747, the 2012 interest case takes its reporting state
    // from the address, NY.
    const std::vector<Case> cases = {
        {2, "6", "2012", {{55, IrstaxCents(250)}, {151, IrstaxCents(5)}, {488, "NY"}, {547, "CANADA"},
                          {587, "123456789ABCD"}, {723, IrstaxCents(10)}},
         {{"InterestIncome", 25000}, {"PrivateActivity", 500}, {"ForeignCountry", "CANADA"},
          {"CUSIP", "123456789ABCD"}, {"ReportingState", "NY"}}},
        {2, "6", "2010", {{55, IrstaxCents(250)}, {547, "CANADA"}, {723, IrstaxCents(10)}},
         {{"InterestIncome", 0}, {"ForeignCountry", "CANADA"}, {"StateTax", 0}, {"ReportingState", ""}}},
        {1, "1", "2011", {{55, IrstaxCents(300)}, {223, IrstaxCents(7)}, {235, IrstaxCents(8)}, {723, IrstaxCents(1)},
                          {747, "06"}},
         {{"Ordinary", 30000}, {"Exempt", 0}, {"Private", 0}, {"ReportingState", "CA"}}},
        {1, "1", "2012", {{223, IrstaxCents(7)}, {235, IrstaxCents(8)}, {547, "MEXICO"}},
         {{"Exempt", 700}, {"Private", 800}, {"ForeignCountry", "MEXICO"}}},
        {3, "MC", "2012", {{21, " ACCOUNT"}, {55, IrstaxCents(1000)}, {235, IrstaxCents(2)}, {548, "2"},
                           {549, "0000000000042"}, {565, "THE PSE"}, {605, "54 1"}},
         {{"Account", QStringLiteral(" ACCOUNT").leftJustified(20)}, {"Gross", 100000}, {"Dec", 200}, {"TypeTP", true}, {"TypePC", false},
          {"NumTrx", 42}, {"PSEName", "THE PSE"}, {"MCC", "54 1"}}},
        {3, "MC", "2012", {{549, "12X"}}, {{"NumTrx", 0}}},
        // 1099-A: the description's two lines as they stand, 26 and 13 characters.
        {6, "4", "2012", {{67, IrstaxCents(250000)}, {91, IrstaxCents(180050)}, {547, "1"}, {548, "20120315"},
                          {556, " LOT 7 BAY AVENUE FRESNO PARCEL 12-345-6"}},
         {{"Balance", 25000000}, {"FairMarket", 18005000}, {"Responsible", true}, {"Acquired", QDate(2012, 3, 15)},
          {"Description1", " LOT 7 BAY AVENUE FRESNO P"}, {"Description2", "ARCEL 12-345-"}}},
        {6, "4", "2010", {{67, IrstaxCents(250000)}, {547, "2"}, {548, "20101231"}},
         {{"Balance", 0}, {"Responsible", false}, {"Acquired", QDate(2010, 12, 31)},
          {"Description1", QString(26, u' ')}}},
        // 1098-T: codes 1-5 and 7 (6 is not read); the four marks at 547-550 whatever the year.
        {20, "8", "2012", {{55, IrstaxCents(150000)}, {67, IrstaxCents(1)}, {79, IrstaxCents(100)},
                           {91, IrstaxCents(200)}, {103, IrstaxCents(300)}, {115, IrstaxCents(999)},
                           {127, IrstaxCents(400)}, {547, "1011"}},
         {{"Box1", 15000000}, {"Box2", 100}, {"Box4", 10000}, {"Box5", 20000}, {"Box6", 30000}, {"Box10", 40000},
          {"Halftime", true}, {"Graduate", false}, {"Box7", true}, {"Box3", true}}},
        {20, "8", "2010", {{55, IrstaxCents(150000)}, {547, "0101"}},
         {{"Box1", 0}, {"Halftime", false}, {"Graduate", true}, {"Box7", false}, {"Box3", true}}},
        // 1098-E: box 2 only with the amounts of the year.
        {19, "2", "2011", {{55, IrstaxCents(12345)}, {547, "1"}}, {{"Box1", 1234500}, {"Box2", true}}},
        {19, "2", "2010", {{55, IrstaxCents(12345)}, {547, "1"}}, {{"Box1", 0}, {"Box2", false}}},
        // Without the amounts: the 1098-T's marks still, the 1098-E's box 2 not.
        {20, "8", "2012", {{55, IrstaxCents(150000)}, {547, "1111"}},
         {{"Box1", 0}, {"Halftime", true}, {"Graduate", true}, {"Box7", true}, {"Box3", true}}, false},
        {19, "2", "2012", {{55, IrstaxCents(12345)}, {547, "1"}}, {{"Box1", 0}, {"Box2", false}}, false},
    };
    for (const Case& c : cases) {
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        QByteArray payee = IrstaxPayee({{12, "123456789"}, {248, "CASE"}}, QLatin1String(c.Year));
        for (const IrstaxStretch& s : c.Stretches)
            payee.replace(s.Position - 1, s.Text.size(), s.Text.toLatin1());
        // The payer keeps the default year 2012 in every case. A payer of 2010 would be refused in
        // the first pass, and the payee of 2010 would never be read.
        const QString path = IrstaxFile(folder, IrstaxPayer(QLatin1String(c.Code)) + payee);
        prompter.Clear();
        AnswerIrstaxImport(prompter, path, c.Amounts);
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(window->Returns().TableName());
        rows.Open();
        // Cases of the same form share one table and their rows pile up, so the row just imported
        // is taken as the last.
        rows.Last();
        for (const auto& [field, value] : c.Expected) {
            const TField& got = rows.FieldByName(QLatin1String(field));
            const std::string where = std::string(c.Code) + " " + c.Year + " " + field;
            // Dates, ints and bools are told apart here, and whatever remains is compared as text.
            // An expected amount must therefore be an int: a qint64 would fall through to the
            // string comparison.
            if (value.typeId() == QMetaType::QDate)
                EXPECT_EQ(got.AsDate(), value.toDate()) << where;
            else if (value.typeId() == QMetaType::Int && got.DataType() == TFieldType::Currency)
                EXPECT_EQ(got.AsCurrency(), value.toLongLong()) << where;
            else if (value.typeId() == QMetaType::Int)
                EXPECT_EQ(got.AsInteger(), value.toInt()) << where;
            else if (value.typeId() == QMetaType::Bool)
                EXPECT_EQ(got.AsBoolean(), value.toBool()) << where;
            else
                EXPECT_EQ(got.AsString(), value.toString()) << where;
        }
        // Closing gives the next case a freshly opened window and keeps the six forms used here
        // from being open together.
        window->close();
    }
}

TEST_F(FormIrstaxImport, RandomRecordsNeverBreakTheImport)
{
    // 1099-K, and 1099-A, whose date must read: there half the payees carry one;
    // 1099-B, whose 2012 quantity must read: half its payees are of 2011 or carry one;
    // 1099-C, whose date must read with the amounts, and its event code of the record's year;
    // 1099-CAP, whose date and shares must read with the amounts of 2011 or 2012;
    // 1099-OID, whose descriptions, state tax and CF/SF code fill box 8 from the CFSP state.
    for (const auto& [row, code] : {std::pair{3, "MC"}, std::pair{4, "D"}, std::pair{6, "4"}, std::pair{7, "B"},
                                    std::pair{8, "5"}, std::pair{9, "P"}}) {
    TFormTemplate* window = OpenForm(row);
    ASSERT_NE(window, nullptr);
    const TFormDescription& form = *FormDescriptionOfRow(row);
    std::optional<TTaxChild::TImportingScope> importing(std::in_place, *window);
    // The fixed seed repeats the same records on every run and for each form, so a failure can be
    // reproduced.
    QRandomGenerator random(2012);
    // CR and LF are among the characters, so chance line ends break records anywhere, and the last
    // byte lies outside ASCII. The array's closing zero is left out of the draw by the minus one
    // below.
    const char alphabet[] = "AB0123456789 \r\n-.X\xe9";
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes = IrstaxPayer(QLatin1String(code));
        const int records = random.bounded(1, 6);
        for (int r = 0; r < records; ++r) {
            // The upper bound is exclusive, so lengths run from 0 to 799: empty, short, and longer
            // than one record may be.
            QByteArray record(random.bounded(0, 800), ' ');
            for (char& c : record)
                c = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
            if (!record.isEmpty() && random.bounded(2))
                record[0] = 'B';
            // Offsets count from zero here, so 547 is position 548. The size check keeps the eight
            // digits inside the record, which therefore keeps its length; the branches below guard
            // their stretches in the same way.
            if ((row == 6 || row == 8) && record.size() > 555 && random.bounded(2))
                record.replace(547, 8, "20120315");
            if (row == 8 && record.size() > 5 && random.bounded(2))
                record.replace(1, 4, random.bounded(2) ? "2011" : "2012");
            if (row == 9 && record.size() > 625 && random.bounded(2))
                record.replace(1, 4, "2012").replace(547, 8, "20120315").replace(607, 8, "00001500");
            if (row == 4 && record.size() > 748 && random.bounded(2))
                record.replace(722, 12, "000000000500").replace(746, 2, random.bounded(2) ? "06" : "  ");
            if (row == 7 && record.size() > 629 && random.bounded(2))
                record.replace(1, 4, random.bounded(2) ? "2011" : "2012").replace(616, 13, "0000000000042");
            // No CR LF is added, so the reader finds the ends by chance line ends and by length.
            // What it returns need not match the pieces made here, which is why the expected
            // number comes from the first pass and not from records.
            bytes += record;
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TIrstaxRun run;
        run.ReturnType = QLatin1String(code);
        run.FilerTin = kIrstaxFilerTin;
        run.Amounts = random.bounded(2);
        const TIrstaxCounts counts = CountIrstaxRecords(buffer, run);
        // The first pass has read the buffer to its end, and the second must start again from the
        // first record.
        buffer.seek(0);
        // Rows of earlier rounds stay in the table, so the checks compare with the count before
        // this round.
        const int before = window->Returns().RecordCount();
        // Both outcomes are allowed: every counted payee is written and committed, or an EFwError
        // leaves the table as it was. The transaction is destroyed while the exception unwinds, so
        // the rollback is done before the catch block counts.
        try {
            TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
            EXPECT_EQ(WriteIrstaxRecords(buffer, window->Returns(), form, run), counts.Payees);
            transaction.Commit();
            EXPECT_EQ(window->Returns().RecordCount(), before + counts.Payees);
        } catch (const EFwError&) {
            EXPECT_EQ(window->Returns().RecordCount(), before); // all or nothing
        }
    }
    // The scope refers to the window, so it has to end before the window is closed.
    importing.reset();
    Close(window);
    }
}
