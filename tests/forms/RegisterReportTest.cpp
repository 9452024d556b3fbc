// The register listings of the four forms read from their generated pages:
// header lines, sort subtitles, each cell at its column on line 1 and line 2,
// the summary, the marks, and the three exception modes.
#include "forms/5498/R5498Reg.h"
#include "forms/1098/RT98Reg.h"
#include "forms/a/RAReg.h"
#include "forms/b/RBReg.h"
#include "forms/c/RCReg.h"
#include "forms/cap/RCapReg.h"
#include "forms/div/RDiviReg.h"
#include "forms/g/RGReg.h"
#include "forms/h/RHReg.h"
#include "forms/int/RIntReg.h"
#include "forms/k/RKREG.h"
#include "forms/ltc/RLtcReg.h"
#include "forms/misc/RMiscReg.h"
#include "forms/oid/ROidReg.h"
#include "forms/patr/RPatrReg.h"
#include "forms/q/RQReg.h"
#include "forms/sa/RMsaReg.h"
#include "forms/5498esa/R5498eReg.h"
#include "forms/5498sa/R5498mReg.h"
#include "ReportPagesSupport.h"

#include <QRegularExpression>

namespace {

// Where a form's register puts its columns, as the layout tables give them.
struct TRegisterForm {
    const char* Name;
    // Open calls this with the test's temporary database and the client id ACME, so the table it
    // creates must be named Prefix plus ACME, as T00AACME for MISC.
    void (*Create)(TDatabase&, const QString&);
    const char* Prefix;
    // Called to reach the description. The tests tell one form's register from another's by the
    // address of the returned reference, so it has to return the same object at each call.
    const TRegisterDescription& (*Description)();
    qreal Tin, Street, Apt, Account, DeliveryPoint, Summary;
    // When set, Account is the right edge of the column instead of its left edge. IsK() reads this
    // flag too, so setting it for another form would also make the tests fill and expect an MCC.
    bool AccountRight;      // the merchant category code of 1099-K
    bool SecondTinNotice;
    // From here on the members have defaults, so a row of the table may stop early, as G does. The
    // values are positional: a row that needs a later member must spell out those before it.
    bool Cfsp = true;       // the table has the CFSP column
    const char* NameCaption = "Recipient's Name";
    const char* CountCaption = "Total recipients recorded:";
    const char* Name1SubTitle = "Sorted by Recipient Name";
    bool Months = false;    // 1099-H: the months in the account column, no account index
    // Needed where the titles' name cannot be built from Name: ESA5498 prints as 5498-ESA, while
    // MISC needs nothing here and becomes 1099-MISC.
    const char* Form = nullptr; // the titles' form name; none: "1099-" and Name
};

QString RegisterFormName(const TRegisterForm& form)
{
    return form.Form ? QLatin1String(form.Form) : QStringLiteral("1099-") + QLatin1String(form.Name);
}

// Each row runs every test of the suite once. Name also becomes the test's suffix, so it must be
// unique and hold only letters, digits or underscores.
const TRegisterForm kRegisterForms[] = {
    {"MISC", Create1099MISCTable, "T00A", MiscRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, true},
    {"INT", Create1099INTTable, "T006", IntRegister, 2.73, 3.50, 5.85, 6.18, 6.18, 1.95, false, true},
    {"DIV", Create1099DIVTable, "T001", DiviRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, true},
    {"K", Create1099KTable, "T0MC", KRegister, 2.94, 3.71, 6.43, 7.43, 6.43, 1.85, true, false, true, "Recipient's Name",
     "Total recipients recorded:", "Sorted by Payee Name"},
    {"A", Create1099ATable, "T004", ARegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Borrower's Name", "Total borrowers recorded:", "Sorted by Borrower Name"},
    {"B", Create1099BTable, "T00B", BRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, true, false},
    {"C", Create1099CTable, "T005", CRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Debtor's Name", "Total debtors recorded:", "Sorted by Debtor Name"},
    {"CAP", Create1099CAPTable, "T00P", CapRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Shareholder's Name", "Total shareholders recorded:", "Sorted by Shareholder Name"},
    {"G", Create1099GTable, "T00F", GRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false},
    {"H", Create1099HTable, "T00J", HRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Recipient's Name", "Total recipients recorded:", "Sorted by Recipient Name", true},
    {"OID", Create1099OIDTable, "T00D", OidRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, true},
    {"LTC", Create1099LTCTable, "T00T", LtcRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Policyholder's Name", "Total policyholders recorded:", "Sorted by Policyholder Name"},
    {"PATR", Create1099PATRTable, "T007", PatrRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, true},
    // Its window has no CFSP Exception Register.
    {"Q", Create1099QTable, "T00Q", QRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false},
    // No second-TIN notice in its table; its window has the CFSP Exception Register.
    {"5498", Create5498Table, "T00L", Fm5498Register, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, true,
     "Participant's Name", "Total participants recorded:", "Sorted by Participant Name", false, "5498"},
    // The 1099-SA and 5498-SA tables keep no second notice: the line under the TIN stays empty.
    {"SA", Create1099SATable, "T00M", MsaRegister, 2.73, 3.50, 5.85, 6.16, 6.16, 1.95, false, false, false},
    {"ESA5498", Create5498ESATable, "T00V", EsaRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Beneficiary's Name", "Total beneficiaries recorded:", "Sorted by Beneficiary Name", false, "5498-ESA"},
    {"SA5498", Create5498SATable, "T00K", MsaContribRegister, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Participant's Name", "Total participants recorded:", "Sorted by Participant Name", false, "5498-SA"},
    {"1098", Create1098Table, "T003", T98Register, 2.73, 3.50, 5.81, 6.16, 6.16, 1.95, false, false, false,
     "Payer's Name", "Total recipients recorded:", "Sorted by Payer Name", false, "1098"},
};

// A form named by its number (1098) stands as it is; the others are 1099s.
void PrintTo(const TRegisterForm& form, std::ostream* os)
{
    *os << form.Name;
}

// GoogleTest builds a new fixture for each test and form, so each run has its own temporary
// database and an empty table; no rows carry over from one test to the next.
class RegisterReport : public ReportPagesTest, public ::testing::WithParamInterface<TRegisterForm> {
protected:
    void SetUp() override { Open(GetParam().Create, QLatin1String(GetParam().Prefix)); }
    const TRegisterDescription& Description() const { return GetParam().Description(); }
    // The forms are told apart by the flags of their row, not by their names.
    bool IsK() const { return GetParam().AccountRight; }
    bool IsH() const { return GetParam().Months; }

    // Adds one return with every cell of both lines filled. The fields that not every form has are
    // set afterwards, in separate edits of the posted row, because Add takes one fixed list of
    // names.
    void AddFull()
    {
        // The blanks around the names and the street are there to be trimmed: the tests expect
        // JANE DOE without them. Both correction marks are set, and the listing then prints (C)
        // alone.
        Add({{"NameControl", "DOEJ"}, {"Name1", " JANE DOE "}, {"Name2", " DBA DOE "}, {"TINType", "SSN"},
             {"TIN", "123456789"}, {"Street", " 1 MAIN ST "}, {"Apartment", "4B"}, {"City", "DAYTON"},
             {"State", "OH"}, {"Zip", "45402"}, {"DeliveryPoint", "12"}, {"CorrectedG", true},
             {"CorrectedC", true}});
        FTable.Last();
        FTable.Edit();
        // 1099-K takes the other branch and gets an account as well, which lets the header test
        // prove that its listing leaves the account out.
        if (IsH())
            FTable.FieldByName(QStringLiteral("Months")).SetAsInteger(7);
        else
            FTable.FieldByName(QStringLiteral("Account")).SetAsString(QStringLiteral("A-1"));
        FTable.Post();
        if (GetParam().SecondTinNotice) {
            FTable.Last();
            FTable.Edit();
            FTable.FieldByName(QStringLiteral("SecondTINNotice")).SetAsBoolean(true);
            FTable.Post();
        } else if (IsK()) {
            FTable.Last();
            FTable.Edit();
            FTable.FieldByName(QStringLiteral("MCC")).SetAsString(QStringLiteral("5411"));
            FTable.Post();
        }
    }
};

TEST_P(RegisterReport, HeaderLinesAndEveryCellAtItsColumn)
{
    AddFull();
    Trpt1099Register listing(FTable, Client(), Description());
    listing.Report.Prepare();
    // Item() and ExpectReportCells() search page 1 only, so a second page would hide cells from
    // them.
    ASSERT_EQ(listing.Report.PageCount(), 1);
    // The year comes from the client's TaxYear. The client's TIN has the same digits as the
    // return's, but its type is EIN, so it prints as 12-3456789 and the return's as 123-45-6789.
    const QString title = RegisterFormName(GetParam()) + QStringLiteral(" Register Listing (2012)");
    for (const QString& line : {title, QStringLiteral("ACME PAY (ACME)"), QStringLiteral("Taxpayer ID 12-3456789"),
                                QStringLiteral("Sorted by Natural Order")}) {
        const TReportPageItem* item = Item(listing.Report, line);
        ASSERT_NE(item, nullptr) << line.toStdString();
        // The header lines share one box, from 2.00 to 6.52 on the page, and are centred inside
        // it; the edges are therefore the same whatever the length of the text.
        EXPECT_NEAR(item->Rect.left(), kReportLeftMargin + 1.50, 1e-6);
        EXPECT_NEAR(item->Rect.right(), kReportLeftMargin + 6.02, 1e-6);
        EXPECT_TRUE(item->Flags & Qt::AlignHCenter);
        EXPECT_TRUE(item->Font.bold());
        EXPECT_EQ(item->Font.pointSize(), 9);
    }

    const TRegisterForm& f = GetParam();
    // Text, distance from the left margin, whether that distance is to the right edge, and line.
    // The delivery point shares its column with the account in most forms; in 1099-K it stands
    // under the apartment at 6.43.
    std::vector<TReportCell> cells = {
        {"DOEJ", 0.00, false, 1},           {"JANE DOE", 0.46, false, 1},
        {"123-45-6789", f.Tin, false, 1},   {"1 MAIN ST", f.Street, false, 1},
        {"4B", f.Apt, false, 1},            {"(C)", 0.00, false, 2},
        {"DBA DOE", 0.46, false, 2},        {"DAYTON OH 45402", f.Street, false, 2},
        {"DP 12", f.DeliveryPoint, false, 2},
    };
    // The merchant code ends at 7.43 while the account or the months start at Account, hence the
    // different alignment flag.
    cells.push_back(IsK() ? TReportCell{"5411", f.Account, true, 1}
                          : TReportCell{IsH() ? "7" : "A-1", f.Account, false, 1});
    if (f.SecondTinNotice)
        cells.push_back({"2nd Notice", f.Tin, false, 2});
    ExpectReportCells(listing.Report, Item(listing.Report, "DOEJ"), 0.18, 0.21, cells);
    EXPECT_EQ(Item(listing.Report, "DOEJ")->Font.pointSize(), 8);
    const QStringList texts = Texts(listing.Report);
    // The cell checks prove only that a text is present. These two also prove that it is absent in
    // the forms that must not print it.
    EXPECT_EQ(texts.contains(QStringLiteral("2nd Notice")), f.SecondTinNotice);
    EXPECT_EQ(texts.contains(QStringLiteral("A-1")), !IsK() && !IsH());

    // The column header, underlined; 1099-K lists the code instead of the account.
    const auto header = [&](const char* caption) -> const TReportPageItem* {
        // Item() compares the whole text and would miss a caption padded with blanks, so this
        // search trims first. The first match on the page wins.
        for (const TReportPageItem& item : listing.Report.Page(1).Items())
            if (item.Text.trimmed() == QLatin1String(caption))
                return &item;
        return nullptr;
    };
    for (const char* caption : {f.NameCaption, "Taxpayer ID", "Street Address", "Apt."}) {
        const TReportPageItem* item = header(caption);
        ASSERT_NE(item, nullptr) << caption;
        EXPECT_TRUE(item->Font.underline()) << caption;
    }
    EXPECT_NEAR(header("Taxpayer ID")->Rect.left(), kReportLeftMargin + f.Tin, 1e-6);
    EXPECT_NEAR(header(f.NameCaption)->Rect.left(), kReportLeftMargin + 0.46, 1e-6);
    // The padding lengthens the underline past the caption, so the item's text must be longer than
    // the caption itself.
    EXPECT_GT(header(f.NameCaption)->Text.size(), qstrlen(f.NameCaption)); // padded
    const TReportPageItem* account = header(IsK() ? "MCC" : IsH() ? "Months" : "Account Number");
    ASSERT_NE(account, nullptr);
    if (IsK()) {
        EXPECT_NEAR(account->Rect.right(), kReportLeftMargin + f.Account, 1e-6);
    }

    // With a single return the count is 1 and the hash is its TIN read as a number, 123456789. The
    // count caption is the anchor and the hash stands 0.18 below it.
    const std::vector<TReportCell> summary = {
        {f.CountCaption, 0.46, false, 1},         {"1", f.Summary, false, 1},
        {"Hash of Taxpayer ID:", 0.46, false, 2}, {"123456789", f.Summary, false, 2},
    };
    ExpectReportCells(listing.Report, Item(listing.Report, QLatin1String(f.CountCaption)), 0.18, 0.18, summary);
}

TEST_P(RegisterReport, SubtitleOfEveryIndex)
{
    AddFull();
    // IX_BULKTINID has no subtitle of its own and gets the general Sorting Preference. The text
    // for IX_NAME1 depends on what the form calls its recipient.
    const struct {
        const char* Index;
        const char* Text;
    } cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order"},    {"IX_NAMECONTROL", "Sorted by Name Control"},
        {"IX_TIN", "Sorted by Taxpayer ID"},          {"IX_APARTMENT", "Sorted by Apartment"},
        {"IX_ACCOUNT", "Sorted by Account Number"},   {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_NAME1", GetParam().Name1SubTitle},
        {"IX_BULKTINID", "Sorting Preference"},
    };
    for (const auto& c : cases) {
        if (IsH() && qstrcmp(c.Index, "IX_ACCOUNT") == 0)
            continue; // 1099-H has no account
        // The index is changed on the open table before the listing is made. Each round builds its
        // own listing, which is gone before the next one is created.
        FTable.SetIndexName(QLatin1String(c.Index));
        Trpt1099Register listing(FTable, Client(), Description());
        listing.Report.Prepare();
        EXPECT_TRUE(Texts(listing.Report).contains(QLatin1String(c.Text))) << c.Index;
    }
}

// The hash adds the TINs as numbers: 10 and 30 give 40. The voided 20 is left out and NOTNUMBER
// adds nothing.
TEST_P(RegisterReport, VoidRowsAreListedMarkedAndLeftOutOfTheHash)
{
    Add({{"Name1", "PLAIN"}, {"TINType", "SSN"}, {"TIN", "000000010"}, {"City", "DAYTON"}});
    // Void goes before the correction mark: this row prints VOID and no (C), which keeps the count
    // of (C) at 1.
    Add({{"Name1", "VOIDED"}, {"TIN", "000000020"}, {"Void", true}, {"CorrectedC", true}});
    Add({{"Name1", "GEE"}, {"TIN", "000000030"}, {"CorrectedG", true}});
    // With both marks set only (C) is printed, so (G) is counted once, for the row GEE.
    Add({{"Name1", "BOTH"}, {"TIN", "NOTNUMBER"}, {"CorrectedG", true}, {"CorrectedC", true}});
    Trpt1099Register listing(FTable, Client(), Description());
    listing.Report.Prepare();
    const QStringList texts = Texts(listing.Report);
    EXPECT_EQ(texts.count(QStringLiteral("VOID")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("(G)")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("(C)")), 1);
    EXPECT_EQ(listing.FHashOfTin, 40);
    // The voided row still counts as a recipient, so the summary says 4 although only two TINs
    // enter the hash.
    EXPECT_TRUE(texts.contains(QStringLiteral("4")));
    EXPECT_TRUE(texts.contains(QStringLiteral("40")));
    // The full TIN, never masked.
    EXPECT_TRUE(texts.contains(QStringLiteral("000-00-0010")));
    if (IsK()) {
        // One for each row, the voided one included.
        EXPECT_EQ(texts.count(QStringLiteral("0000")), 4); // an empty code
    }
}

// Eight rows go in, and each mode must pick its own: the empty TIN, the matching codes 1, 3 and 6,
// or the empty CFSP. Codes 0, 5 and empty are no matching error.
TEST_P(RegisterReport, ExceptionModesListTheirRowsOnly)
{
    const auto add = [this](const QString& name, const char* tin, const char* code, const char* cfsp) {
        TReportValues row = {{"Name1", name}, {"TIN", tin}, {"City", "DAYTON"}, {"State", "OH"}, {"Zip", "45402"},
                             {"BulkTinResult", code}};
        // Tables without the column must not be given the field. For those forms NOCFSP is an
        // ordinary row that neither of the remaining modes lists.
        if (GetParam().Cfsp)
            row.emplace_back("CFSP", cfsp);
        Add(row);
    };
    add(QStringLiteral("NOTIN"), "", "", "25");
    for (const char* code : {"0", "5", "", "1", "3", "6"})
        add(QStringLiteral("CODE") + QLatin1String(code), "000000001", code, "25");
    add(QStringLiteral("NOCFSP"), "000000002", "", "");
    const struct {
        // A pointer to the member function that switches the mode on, so one loop can drive the
        // three registers.
        void (Trpt1099Register::*Mode)(bool);
        const char* Title;
        QStringList Listed;
        // Whether the register prints the city line. Every row has the same city, state and ZIP,
        // so that text is counted: once for each listed row, or not at all.
        bool SecondLine;
        // The sum over the listed rows only: three TINs of 000000001 give 3, the one of 000000002
        // gives 2, and the empty TIN gives 0.
        const char* Hash;
    } cases[] = {
        {&Trpt1099Register::SetMissingTinMode, "Missing TIN Register", {"NOTIN"}, false, "0"},
        {&Trpt1099Register::SetTinErrorMode, "TIN Matching Error Register", {"CODE1", "CODE3", "CODE6"}, false, "3"},
        {&Trpt1099Register::SetCfspExceptionMode, "CFSP Exception Register", {"NOCFSP"}, true, "2"},
    };
    for (const auto& c : cases) {
        if (!GetParam().Cfsp && c.Mode == &Trpt1099Register::SetCfspExceptionMode)
            continue; // the form offers no CFSP Exception Register
        {
            // The inner block ends the listing's life before the table is checked below.
            Trpt1099Register listing(FTable, Client(), Description());
            (listing.*c.Mode)(true);
            listing.Report.Prepare();
            const QStringList texts = Texts(listing.Report);
            const QString title = RegisterFormName(GetParam()) + u' ' + QLatin1String(c.Title) + QStringLiteral(" (2012)");
            EXPECT_TRUE(texts.contains(title)) << title.toStdString();
            // Picks the name cells out of all the page's texts in page order, so the comparison
            // covers the order of the rows as well as which ones are listed.
            QStringList listed = texts.filter(QRegularExpression(QStringLiteral("^(NOTIN|CODE.*|NOCFSP)$")));
            EXPECT_EQ(listed, c.Listed) << c.Title;
            EXPECT_EQ(texts.count(QStringLiteral("DAYTON OH 45402")), c.SecondLine ? c.Listed.size() : 0) << c.Title;
            EXPECT_TRUE(texts.contains(QString::number(c.Listed.size()))) << c.Title;
            EXPECT_EQ(QString::number(listing.FHashOfTin), QLatin1String(c.Hash)) << c.Title;
        }
        // A mode must leave no filter behind: once the listing is gone the table shows its eight
        // rows again, and the next mode starts from the full table.
        EXPECT_FALSE(FTable.Filtered());
        EXPECT_EQ(FTable.RecordCount(), 8);
    }
}

// Exists() is asked before, during and after a listing's life. The answer goes by description, so
// an open listing of one form must not make another form's count as open.
TEST_P(RegisterReport, OneListingOfAFormAtATime)
{
    EXPECT_FALSE(Trpt1099Register::Exists(Description()));
    {
        Trpt1099Register listing(FTable, Client(), Description());
        EXPECT_TRUE(Trpt1099Register::Exists(Description()));
        // The form's own row is skipped by comparing addresses; for it the answer would rightly be
        // true.
        for (const TRegisterForm& other : kRegisterForms)
            if (&other.Description() != &Description()) {
                EXPECT_FALSE(Trpt1099Register::Exists(other.Description()));
            }
    }
    // Destroying the listing must clear its entry, otherwise the form would still count as open
    // here.
    EXPECT_FALSE(Trpt1099Register::Exists(Description()));
}

// The last argument turns a row into the test's suffix, as in
// Forms/RegisterReport.SubtitleOfEveryIndex/MISC. It uses Name and not the title's form name,
// since GoogleTest does not accept the hyphen of 5498-ESA.
INSTANTIATE_TEST_SUITE_P(Forms, RegisterReport, ::testing::ValuesIn(kRegisterForms),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
