// The 27 per-form IRSTAX writers: each with every form field set, positions
// 544-748 of its payee record as the record layout places them.
#include <QDate>

#include "IrstaxTestSupport.h"
#include "efile/MagMedia.h"
#include "efile/ReturnTypes.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// One run of one writer. Fields go to SetFormField by name, and Expected lists just the stretches
// that must not be blank: MagMediaExpected fills the rest of 544-748 with spaces, so a writer that
// puts something extra there fails too.
struct TMagMediaCase {
    const char* ClassName;
    std::vector<std::pair<const char*, QVariant>> Fields;
    // Positions count from 1 at the start of the record, not from 544. A text that ends in or
    // contains spaces states those blanks explicitly.
    std::vector<std::pair<int, const char*>> Expected; // position, text in 544-748
    // Copied to ForeignPayee before the payee is written. In the second TMag1099LTC case it makes
    // InsStreet3 appear at 637, where the domestic case has city, state and ZIP.
    bool Foreign = false;
};

QDate MagMediaDay(int year, int month, int day) { return QDate(year, month, day); }

// State tax 123.00, local tax 45.00 and code 7 are set for every writer; the
// forms that report them show them at 723, 735 and 747.
const std::pair<int, const char*> kTaxes[] = {{723, "000000012300"}, {735, "000000004500"}};
// Kept apart from kTaxes because the two do not go together everywhere: TMag1099B shows the taxes
// without the code, and TMag5498 the code without the taxes.
const std::pair<int, const char*> kCode = {747, "07"};

std::vector<TMagMediaCase> MagMediaCases()
{
    using P = std::vector<std::pair<int, const char*>>;
    // Takes the list by value, so the shared tax entries can be appended to a case's own ones. The
    // order of entries does not matter as long as they do not overlap, since each is laid over a
    // blank text at its own position.
    const auto withTaxes = [](P expected, bool code) {
        expected.insert(expected.end(), std::begin(kTaxes), std::end(kTaxes));
        if (code)
            expected.push_back(kCode);
        return expected;
    };
    // The values are chosen to show conversions. Dates come out as yyyymmdd; share counts are
    // rounded to whole shares (10.5 gives 00000011, 99.4 gives 00000099); a CUSIP is right-aligned
    // in 13 positions, so 912828XYZ gets four leading blanks. A false flag is not always blank:
    // Box6a of TMag1098C gives 1 for true and 2 for false at 660. Flags may also share a position:
    // Box5P and Box5S of TMag1099Q together give the single 2 at 548.
    return {
        {"TMag1098", {}, {}},
        {"TMag1098C",
         {{"Box4a", true}, {"Box5a", true}, {"Box5b", true}, {"Box2a", "2012"}, {"Box2b", "HONDA"},
          {"Box2c", "CIVIC"}, {"Box3", "1HGCM82633A004352"}, {"Box5c", "GOODS DESC"},
          {"Box1", MagMediaDay(2012, 3, 4)}, {"Box6a", false}, {"Box6c", true}, {"Box7", true},
          {"Box4b", MagMediaDay(2012, 5, 6)}, {"Box6cDesc", "SERVICES"}},
         {{546, "111"}, {549, "2012"}, {553, "HONDA"}, {566, "CIVIC"}, {588, "1HGCM82633A004352"},
          {613, "GOODS DESC"}, {652, "20120304"}, {660, "211"}, {723, "20120506"}, {731, "SERVICES"}}},
        // Without box 1 no date of contribution is written (the IRS refuses
        // such a record; Verify names the missing date before a run).
        {"TMag1098C", {{"Box2a", "2012"}, {"Box6a", true}}, {{549, "2012"}, {652, "        "}, {660, "1"}}},
        {"TMag1098E", {{"Box2", true}}, {{547, "1"}}},
        {"TMag1098T", {{"Halftime", true}, {"Graduate", true}, {"Box7", true}, {"Box3", true}}, {{547, "1111"}}},
        {"TMag1099A",
         {{"Responsible", true}, {"Acquired", MagMediaDay(2012, 7, 8)}, {"Description", "LOT 7"}},
         {{547, "120120708"}, {556, "LOT 7"}}},
        {"TMag1099B",
         {{"SecondTINNotice", true}, {"Noncovered", true}, {"NoncoveredReported", true}, {"ShortTerm", true},
          {"LongTerm", false}, {"Gp", false}, {"Gplc", true}, {"Sale", MagMediaDay(2012, 9, 10)},
          {"Cusip", "123456789AB"}, {"Description", "100 SH XYZ"}, {"Acquisition", MagMediaDay(2011, 1, 2)},
          {"LossNotAllowed", true}, {"QtySold", 100}, {"Symbol", "XYZ"}, {"SpecialData", "01234567123456789OR"}},
         withTaxes({{544, "221220120910"}, {556, "  123456789AB"}, {569, "100 SH XYZ"}, {608, "201101021"},
                    {617, "0000000000100"}, {630, "          XYZ"}, {663, "01234567123456789OR"}},
                   false)},
        {"TMag1099C",
         {{"ECode", "A"}, {"Canceled", MagMediaDay(2012, 11, 12)}, {"Description", "CARD DEBT"}, {"Liable", true}},
         {{547, "A20121112"}, {556, "CARD DEBT"}, {595, "1"}}},
        {"TMag1099CAP",
         {{"TransactionDate", MagMediaDay(2012, 2, 3)}, {"Shares", 1500}, {"Classes", "COMMON"}},
         {{548, "20120203"}, {608, "00001500COMMON"}}},
        {"TMag1099DIV", {{"SecondTinNotice", true}, {"ForeignCountry", "CANADA"}, {"SpecialData", "VT123"}},
         withTaxes({{544, "2"}, {547, "CANADA"}, {663, "VT123"}}, true)},
        {"TMag1099G", {{"Box8", true}, {"Box3", "2011"}}, withTaxes({{547, "12011"}}, true)},
        {"TMag1099H", {{"Months", 7}}, {{547, "07"}}},
        {"TMag1099INT", {{"SecondTinNotice", true}, {"ForeignCountry", "FRANCE"}, {"Cusip", "912828XYZ"}},
         withTaxes({{544, "2"}, {547, "FRANCE"}, {587, "    912828XYZ"}}, true)},
        {"TMag1099K",
         {{"FilerType", "3"}, {"TransactionType", "2"}, {"TransactionCount", 1234},
          {"PseNamePhone", "PSE NAME 8005551212"}, {"Mcc", "5812"}},
         withTaxes({{547, "320000000001234"}, {565, "PSE NAME 8005551212"}, {605, "5812"}}, true)},
        {"TMag1099LTC",
         {{"PerDiem", true}, {"Reimbursed", true}, {"InsTIN", "123456789"}, {"InsName1", "INSURED"},
          {"InsStreet", "1 INS ST"}, {"InsStreet3", "NOT HERE"}, {"InsCity", "BOSTON"}, {"InsState", "MA"},
          {"InsZip", "02101"}, {"Chronic", true}, {"Terminal", false}, {"Certified", MagMediaDay(2012, 4, 5)},
          {"Qualified", true}},
         withTaxes({{547, "2123456789"}, {557, "INSURED"}, {597, "1 INS ST"}, {637, "BOSTON"}, {677, "MA02101"},
                    {688, "1201204051"}},
                   false)},
        {"TMag1099LTC",
         {{"InsStreet3", "LONDON W1 UK"}, {"InsCity", "NOT HERE"}, {"InsState", "XX"}, {"InsZip", "99999"}},
         withTaxes({{637, "LONDON W1 UK"}}, false), true},
        {"TMag1099MISC", {{"SecondTinNotice", true}, {"DirectSales", true}, {"SpecialData", "01234567123456789OR"}},
         withTaxes({{544, "2  1"}, {663, "01234567123456789OR"}}, true)},
        {"TMag1099OID", {{"SecondTINNotice", true}, {"Description", "BOND 2020"}},
         withTaxes({{544, "2  BOND 2020"}}, true)},
        {"TMag1099PATR", {{"SecondTINNotice", true}}, withTaxes({{544, "2"}}, true)},
        {"TMag1099Q", {{"Box4", true}, {"Box5P", true}, {"Box5S", true}, {"Box5C", false}, {"Box6", true}},
         {{547, "121"}}},
        {"TMag1099R",
         {{"DistCode", "A7"}, {"TaxableNotDetermined", true}, {"IRASEP", true}, {"TotalDist", true},
          {"YourPct", 45}, {"RothDate", "2010"}},
         withTaxes({{545, "7A111452010"}}, true)},
        {"TMag1099S", {{"Receive", true}, {"Closing", MagMediaDay(2012, 6, 7)}, {"Description", "12 OAK LN"}},
         withTaxes({{547, "120120607"}, {556, "12 OAK LN"}}, false)},
        {"TMag1099SA",
         {{"DistributionCode", "1"}, {"Box5MSA", true}, {"Box5HSA", true}, {"Box5Archer", true}},
         withTaxes({{545, "1 111"}}, false)},
        {"TMag3921",
         {{"OptionGranted", MagMediaDay(2010, 1, 1)}, {"OptionExercised", MagMediaDay(2012, 1, 1)},
          {"SharesTransferred", 10.5}, {"Other", "NOTE"}},
         {{547, "201001012012010100000011"}, {575, "NOTE"}}},
        {"TMag3922",
         {{"OptionGranted", MagMediaDay(2010, 1, 1)}, {"OptionExercised", MagMediaDay(2012, 1, 1)},
          {"SharesTransferred", 99.4}, {"TransferDate", MagMediaDay(2012, 2, 2)}},
         {{547, "20100101201201010000009920120202"}}},
        {"TMag5498",
         {{"IRAInd", true}, {"SEPInd", true}, {"SIMPLEInd", true}, {"RothIRAInd", true}, {"RMDInd", true},
          {"Box13b", "2011"}, {"Box13c", "12345678"}, {"Box14b", "AB"}, {"Box12a", MagMediaDay(2012, 12, 31)}},
         {{547, "11111201112345678AB20121231"}, kCode}},
        {"TMag5498ESA", {}, {}},
        {"TMag5498SA", {{"Box6MSA", true}, {"Box6HSA", true}, {"Box6Archer", true}}, {{547, "111"}}},
        {"TMagW2G",
         {{"Box3Type", "A"}, {"Box4", MagMediaDay(2012, 8, 9)}, {"Box5", "RACE 5"}, {"Box6", "123"},
          {"Box8", "CASH"}, {"Box10", "W1"}, {"Box11", "ID11"}, {"Box12", "ID12"}, {"SpecialData", "VT99"}},
         withTaxes({{547, "A20120809"}, {556, "RACE 5"}, {571, "123  CASH W1"}, {586, "ID11"}, {601, "ID12"},
                    {663, "VT99"}},
                   false)},
    };
}

// Positions 544-748 of the one payee record the writer wrote.
QString MagMediaFormPart(const TMagMediaCase& c, const QString& folder)
{
    // The writer is driven through its base class in the order a real file needs: folder, open,
    // payer, payee, then the closing C, K and F records.
    std::unique_ptr<TMagBase> writer = CreateMagWriter(QLatin1String(c.ClassName));
    writer->SetFolder(folder);
    writer->Open();
    FillTestTransmitterAndPayer(*writer);
    writer->WritePayer();
    FillTestPayee(*writer, QStringLiteral("PAYEE"), QStringLiteral("123456789"), 100);
    writer->ForeignPayee = c.Foreign;
    // Amounts count ten-thousandths of a dollar, so 1230000 is 123.00. The record shows cents in
    // 12 digits, 000000012300. Taxes and code are set even for forms that do not report them,
    // which must then leave those positions blank.
    writer->StateTaxWithheld = 1230000;
    writer->LocalTaxWithheld = 450000;
    writer->StateCode = 7;
    // The clear has to come before the loop, which then sets the fields of this case and no
    // others.
    writer->ClearFormFields();
    for (const auto& [name, value] : c.Fields)
        writer->SetFormField(QLatin1String(name), value);
    writer->WritePayee();
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    // Read after the F record, when all records of the run have been written.
    const QList<QByteArray> records = IrstaxRecords(folder + QStringLiteral("/IRSTAX"));
    // Index 2 is the payee record, behind the transmitter's and the payer's. The length 205 is 748
    // - 544 + 1.
    return records.size() > 2 ? IrstaxField(records[2], 544, 205) : QString();
}

// Builds the whole 205-character stretch, so the test can compare position by position instead of
// looking only at the listed texts.
QString MagMediaExpected(const TMagMediaCase& c)
{
    QString part(205, u' ');
    // Position 547 becomes offset 3. Each text replaces as many characters as it has, which keeps
    // the length at 205 and later positions in place.
    for (const auto& [position, text] : c.Expected)
        part.replace(position - 544, int(qstrlen(text)), QLatin1String(text));
    return part;
}

} // namespace

TEST(MagMedia, EveryWriterPlacesItsFormFields)
{
    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QStringList covered;
    for (const TMagMediaCase& c : MagMediaCases()) {
        // A new folder for each case gives each writer a file of its own. In a shared one the
        // payee record would not stay at index 2.
        QTemporaryDir folder;
        const QString got = MagMediaFormPart(c, folder.path());
        const QString want = MagMediaExpected(c);
        // Stops at the first difference of a case, because one shifted field would otherwise
        // report nearly every position behind it.
        for (int i = 0; i < 205; ++i)
            if (got.at(i) != want.at(i)) {
                // Does not end the test, so the remaining cases still run and one pass shows every
                // writer that differs. The 12 characters from the first difference are usually
                // enough to recognise the field.
                ADD_FAILURE() << c.ClassName << " position " << 544 + i << ": got \"" << got.mid(i, 12).toStdString()
                              << "\", want \"" << want.mid(i, 12).toStdString() << "\"";
                break;
            }
        // A class with two cases is listed twice here, which is harmless as the list is only
        // searched.
        covered << QLatin1String(c.ClassName);
    }
    // Ties the cases to the program's own table: a writer added there without a case above fails
    // here. It also checks that the class name without its four letters "TMag" is the form's name
    // without hyphens, as in 1099DIV for 1099-DIV.
    for (const TMagDescription& description : MagDescriptions()) {
        EXPECT_TRUE(covered.contains(QLatin1String(description.ClassName))) << description.ClassName;
        const TReturnType* type = FindReturnType(QLatin1String(description.TypeOfReturn));
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << description.ClassName;
        EXPECT_EQ(QString::fromLatin1(description.ClassName).mid(4), QString::fromLatin1(type->Form).remove(u'-'));
    }
    // Adding or removing a writer means changing this number as well as the cases.
    EXPECT_EQ(MagDescriptions().size(), 27u);
}

// The first part checks the order of a two-character code by itself; the second writes whole files
// to see how gross amount and IRASEP fill the amount fields.
TEST(MagMedia, RetirementDistributionCodesAndAmountsFollowTheIrsOrder)
{
    // No simple rule of digit first covers these pairs: A7 is turned round to 7A, but 1B becomes
    // B1 and G4 stays as it is. A single code passes through unchanged.
    const std::pair<const char*, const char*> codes[] = {{"A7", "7A"}, {"1B", "B1"}, {"G4", "G4"}, {"7", "7"}};
    for (const auto& [stored, written] : codes)
        EXPECT_EQ(IrsDistributionCode(QLatin1String(stored)), QLatin1String(written)) << stored;

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    // Four runs, with IRASEP off and on for a gross of -100.00 and of 250.00.
    for (const bool sep : {false, true}) {
        for (const TCurrency gross : {TCurrency(-1000000), TCurrency(2500000)}) {
            QTemporaryDir folder;
            std::unique_ptr<TMagBase> writer = CreateMagWriter(QStringLiteral("TMag1099R"));
            writer->SetFolder(folder.path());
            writer->Open();
            FillTestTransmitterAndPayer(*writer);
            writer->WritePayer();
            FillTestPayee(*writer, QStringLiteral("RETIREE"), QStringLiteral("123456789"), gross);
            writer->SetFormField(QStringLiteral("IRASEP"), sep);
            writer->WritePayee();
            writer->WriteCRecord();
            writer->WriteKRecords();
            writer->WriteFRecord();
            const QList<QByteArray> records = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX")));
            // Transmitter, payer, payee, C and F: no K record is expected here. The ASSERT also
            // guards the access to records[2] below.
            ASSERT_EQ(records.size(), 5);
            // A negative gross is written as zero, not with a sign. 2500000 ten-thousandths are
            // 250.00, or 25000 cents, padded to 12 digits.
            const QString amount1 = gross < 0 ? QStringLiteral("000000000000") : QStringLiteral("000000025000");
            EXPECT_EQ(IrstaxField(records[2], 55, 12), amount1) << sep << gross;
            // Position 163 is 55 + 9 * 12, the tenth of the 12-digit amount fields. It repeats the
            // first amount when IRASEP is set and holds zeros otherwise, so the negative gross
            // gives zeros in both.
            EXPECT_EQ(IrstaxField(records[2], 163, 12), sep ? amount1 : QStringLiteral("000000000000")) << sep << gross;
        }
    }
}
