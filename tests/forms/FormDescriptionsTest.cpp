// Every description opens, saves and totals through the one template: the
// landed forms and the winner's head. The made-up 1099-OID of a few boxes
// is defined here for the raw engines' tests, which stand it on its row.
#include <QLabel>
#include <QToolButton>

#include "FormsTestSupport.h"
#include "foundation/StrTable.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/FormWindows.h"
#include "foundation/FormTypeTable.h"
#include "frame/RawLayout.h"
#include "foundation/StatusPane.h"

namespace {

using enum TBoxKind;

// The fourth string of each row names a table column and has to match a Name in kMadeUpFields,
// which the description joins to these boxes. "edOriginal" is repeated as FirstAmountBox in
// kMadeUp, so renaming that control means changing both places.
constexpr TBoxRow kMadeUpBoxes[] = {
    {"pnOriginal", "edOriginal", "1 Original issue discount", "Original", Amount, "", GridCell(640, 2, 0, 0), 30},
    {"pnOther", "edOther", "2 Other periodic interest", "Other", Amount, "", GridCell(640, 2, 1, 0), 31},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", GridCell(640, 2, 0, 1), 32},
};
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kMadeUpFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 15, 0, "SecondTINNotice",
     {544, 544, TIrstaxReader::Flag, TIrstaxWhen::Always, '2'}},
    {"Original", F::Amount, U::AmountTotal | U::RollBox, 6, 16, '1'},
    {"Other", F::Amount, U::AmountTotal | U::RollBox, 7, 17, '2'},
    {"Federal", F::Amount, U::Federal, 8, 18, '4'},
    {"Description1", F::Text, U::RollAlways, 9, 19, 0, "Description", {547, 572}},
};

// The made-up form's raw layouts: a few items of every engine, from tables alone.
constexpr TRawItem kMadeUpDotMatrix[] = {
    RawFlag(1, 25, "Void"),           RawPayer(3, 7, 1, 32),       RawAmount(3, 41, "Original", RawMask8),
    RawPayer(4, 7, 2, 32),            RawPayer(5, 7, 3, 32),       RawPayer(6, 7, 4, 32),
    RawPayer(7, 7, 5, 32),            RawTelephone(9, 7),          RawAmount(9, 41, "Other", RawMask8),
    RawPayerTin(13, 9),               RawRecipientTin(13, 26),     RawText(15, 7, "Name1", 32),
    RawStreet(19, 7, 32),             RawCity(22, 7, 32, 32),      RawText(25, 7, "Account"),
    RawAmount(25, 55, "Federal", RawMask8),
    RawFlag(27, 61, "SecondTINNotice"), RawFlagClear(27, 65, "SecondTINNotice", "XXX"),
};
// One item list serves both Laser and LaserPreprinted in kMadeUpRawLayouts, so a moved item moves
// on both papers. Federal is listed twice under opposite placements, 10.5 for Overlay and 9.8 for
// NoOverlay, which lets a test tell from the position which branch ran.
constexpr TRawItem kMadeUpLaser[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(4.5, 3, 1),
    RawPayer(5.5, 3, 2),
    RawAmount(4.5, 38, "Original", RawMask9),
    RawRecipientTin(13.5, 23),
    RawRecipient(16, 3, 1),
    RawRecipient(17, 3, 2),
    RawRecipient(18, 3, 3),
    RawRecipient(19, 3, 4),
    RawRecipient(20, 3, 5),
    RawRecipient(21, 3, 6),
    RawWhen(TRawPlacement::FedCopyA, RawText(16, 3, "Name1")),
    RawWhen(TRawPlacement::Overlay, RawAmount(10.5, 52, "Federal", RawMask9)),
    RawWhen(TRawPlacement::NoOverlay, RawAmount(9.8, 52, "Federal", RawMask9)),
    RawFlag(26.52, 26.6, "SecondTINNotice"),
    RawFlagClear(26.52, 32.8, "SecondTINNotice"),
};
// On preprinted paper one return fills a page.
const TRawLayouts kMadeUpRawLayouts = {
    .DotMatrix = {33, 2, kMadeUpDotMatrix, {7, 20, 46, 22, 40}},
    .Laser = {33, 2, kMadeUpLaser, {18, 4, 43, 28.25, 40}},
    .LaserPreprinted = {66, 1, kMadeUpLaser, {}},
    .Alignment = {},
};

// Printing from tables alone: one amount token, and copy A's amount and recipient.
constexpr TFormToken kMadeUpTokens[] = {{"~1", TFormTokenKind::Amount, "Original", "00000000.00;(000000.00)"}};
// The recipient item carries its line number as text, "2", in the place where the amount item
// carries a column name. Code that matches these items has to compare the kind as well as this
// string.
constexpr TCopyAItem kMadeUpCopyA[] = {
    {TCopyAKind::Amount, "Original", 42, 5.5, "000000000.00;(0000000.00)"},
    {TCopyAKind::RecipientLine, "2", 6.5, 18.5},
};

// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kMadeUpImageCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB|", 1},
    {TCopyBox::BInstructions, nullptr, "OIDI|"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC|"},
    {TCopyBox::PressureSeal, nullptr, "OIDI,OIDB,LTRPSEAL|"},
};
// This list has no PressureSeal entry, while the image list above has one, so the two print
// dialogs get different sets of copies from one description.
constexpr TOverlayCopy kMadeUpOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient", "OIDB.OVR"},
    {TCopyBox::BInstructions, nullptr, "OIDBI.OVR"},
    {TCopyBox::C, "Copy &C for Payer", "OIDC.OVR"},
};
// The field table is passed as a template argument, so it has to be a constexpr array with static
// storage. The raw layouts are held by pointer and the other tables are handed over as arrays, so
// all of them stay at namespace scope beside the description. Row 4 is the row that
// kKnownIdentities lists as TfwOID; no window class is named here.
const TFormDescription kMadeUp = WithFieldTable<kMadeUpFields>({
    .Identity = {.Row = 4,
                 .DesignCaption = "1099 OID",
                 .OmbCaption = "OMB No. 1545-0117",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(640, 400),
                 .FirstAmountBox = "edOriginal",
                 .Customize = false},
    .Boxes = kMadeUpBoxes,
    .Rules = {.DefaultTinType = "SSN"},
    .Entry = {},
    .RawLayouts = &kMadeUpRawLayouts,
    .Printing = {.Tokens = kMadeUpTokens, .CopyA = kMadeUpCopyA,
                 .Copies = {kMadeUpImageCopies, kMadeUpOverlayCopies}},
    .Efile = {.WriterClass = "TMag1099OID", .TypeOfReturn = "D"},
});

// The winner's head (the W-2G's table): no CFSP, account, location address
// or delivery point, described as the schema has it.
constexpr TBoxRow kWinnerHeadBoxes[] = {
    {"pnBox1", "edBox1", "1 Gross winnings", "Box1", Amount, "", GridCell(640, 2, 0, 0), 30},
    {"pnBox2", "edBox2", "2 Federal income tax withheld", "Box2", Amount, "", GridCell(640, 2, 1, 0), 31},
    {"pnBox5", "edBox5", "5 Transaction", "Box5", Upper, "", GridCell(640, 2, 0, 1), 32},
    {"pnBox7", "edBox7", "7 Winnings from identical wagers", "Box7", Amount, "", GridCell(640, 2, 1, 1), 33},
};
// Fields with an export place are numbered without gaps in both files: Box1, Box2, Box5 and Box7
// take places 6 to 9 and print-and-mail columns 15 to 18. The remaining fields have 0 in both. The
// amount codes equal the box numbers, '1', '2' and '7', and Box2 carries the Federal use instead
// of AmountTotal.
constexpr TFormField kWinnerHeadFields[] = {
    {"Box1", F::Amount, U::AmountTotal | U::RollBox, 6, 15, '1'},
    {"Box2", F::Amount, U::Federal, 7, 16, '2'},
    {"Box3Type", F::Text, 0, 0, 0, 0, "Box3Type"},
    {"Box4", F::Date, 0, 0, 0, 0, "Box4"},
    {"Box5", F::Text, U::RollAlways, 8, 17, 0, "Box5", {556, 570}},
    {"Box6", F::Text, 0, 0, 0, 0, "Box6"},
    {"Box7", F::Amount, U::AmountTotal | U::RollBox, 9, 18, '7'},
    {"Box8", F::Text, 0, 0, 0, 0, "Box8"},
    {"Box10", F::Text, 0, 0, 0, 0, "Box10"},
    {"Box11", F::Text, 0, 0, 0, 0, "Box11"},
    {"Box12", F::Text, 0, 0, 0, 0, "Box12"},
};
// The winner's table has no account or ZIP code index: its own orders, the other menus the shared ones.
constexpr TOrderRow kWinnerHeadOrders[] = {
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},  {"muMainOrderByDateWon", "Date Won", "IX_DATEWON"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"}, {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},     {"muMainOrderByTransaction", "Transaction", "IX_TRX"},
    {"muMainOrderByWinnerName", "Winner Name", "IX_NAME1"},
};
// The missing CFSP column is declared twice, in Locate and in Columns, and the two have to agree.
// The four false flags under Columns describe the table, so a box bound to such a column would be
// passed over by the HasColumn check in the opening test.
const TFormDescription kWinnerHead = WithFieldTable<kWinnerHeadFields>({
    .Identity = {.Row = 28,
                 .DesignCaption = "W-2G",
                 .OmbCaption = "OMB No. 1545-0238",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(640, 400),
                 .FirstAmountBox = "edBox1",
                 .Customize = false},
    .Boxes = kWinnerHeadBoxes,
    .Rules = {.DefaultTinType = "SSN"},
    .Locate = {.CfspColumn = false},
    .Efile = {.WriterClass = "TMagW2G", .TypeOfReturn = "W"},
    .Columns = {.Cfsp = false, .Account = false, .Street2 = false, .DeliveryPoint = false},
    .Menus = {.Orders = kWinnerHeadOrders},
});

// Every registered description and the winner's head; the window shows the
// identity its form type is registered with.
struct TDescriptionCase {
    // A function pointer keeps the parameter small and copyable, and the description is fetched at
    // the moment of the call. It has the same type as TRegisteredForm's member, so registered
    // forms and the winner's head fit one list.
    const TFormDescription& (*Description)();
};

// The result becomes part of the GoogleTest name, so it must be unique among the cases and hold
// letters, digits and underscores alone. A window class name such as TfwMISC meets that.
std::string CaseName(const TDescriptionCase& form)
{
    // Named before any form registers: a landed form's own row, a made-up one's of the frame.
    const TFormDescription& description = form.Description();
    // An empty class name sends the lookup to the form-type row. The winner's head sets none, so
    // its row 28 leads to the class name the frame keeps for that row.
    const QLatin1StringView name = description.Window.ClassName.isEmpty()
                                       ? FormWindowType(description.Identity.Row).ClassName
                                       : description.Window.ClassName;
    // Copied by length, because a string view need not end in a null character.
    return std::string(name.data(), name.size());
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TDescriptionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TDescriptionCase& form, std::ostream* os)
{
    *os << CaseName(form);
}

// What the landed forms and the winner's head are known to show.
struct TKnownIdentity {
    // Form-type row, the key KnownIdentity searches by; the table is not sorted on it.
    int Row;
    // Expected object name of the open window.
    const char* ClassName;
    // Compared with the description's rule, not with a stored row.
    const char* DefaultTinType;
    // Compared with RecipientNoun(), which the window is also expected to load from the string
    // table.
    const char* Noun;
};
// Written out as literals so that the opening test has a source of truth apart from the
// descriptions and the frame's tables. Row 3 is the one entry with EIN as its default, and its
// noun is "payee". Row 27 has no entry.
constexpr TKnownIdentity kKnownIdentities[] = {
    {0, "TfwMISC", "SSN", "recipient"}, {1, "TfwDIVI", "SSN", "recipient"}, {2, "TfwINT", "SSN", "recipient"},
    {3, "TfwK", "EIN", "payee"},        {4, "TfwOID", "SSN", "recipient"}, {5, "TfwPATR", "SSN", "recipient"}, {6, "TfwA", "SSN", "borrower"},
    {7, "TfwB", "SSN", "recipient"},       {8, "TfwC", "SSN", "debtor"},     {9, "TfwCAP", "SSN", "shareholder"},
    {10, "TfwG", "SSN", "recipient"},   {11, "TfwH", "SSN", "recipient"},  {12, "TfwQ", "SSN", "recipient"}, {13, "TfwR", "SSN", "recipient"}, {14, "TfwS", "SSN", "transferor"}, {15, "TfwLTC", "SSN", "policyholder"}, {16, "TfwMSA", "SSN", "recipient"},
    {24, "Tfw5498ESA", "SSN", "beneficiary"}, {25, "Tfw5498MSA", "SSN", "participant"},
    {18, "TfwT98C", "SSN", "donor"},
    {28, "TfwW2G", "SSN", "winner"}, {26, "TfwW2", "SSN", "employee"},
    {23, "Tfw5498", "SSN", "participant"},
    {17, "TfwT98", "SSN", "payer"},
    {19, "TfwT98E", "SSN", "borrower"},
    {20, "TfwT98T", "SSN", "student"},
    {21, "Tfw3921", "SSN", "employee"},
    {22, "Tfw3922", "SSN", "employee"},
};

// Linear search that returns the first match. KnownIdentity(3) gives the TfwK entry,
// KnownIdentity(27) gives null.
const TKnownIdentity* KnownIdentity(int row)
{
    for (const TKnownIdentity& known : kKnownIdentities)
        if (known.Row == row)
            return &known;
    // Null is an ordinary answer: the caller then leaves out the literal comparisons and still
    // runs the general ones.
    return nullptr;
}

// The winner's head is added only when row 28 has no registered description. Adding it next to a
// registered one would give two cases of the same name, and GoogleTest stops on duplicate
// parameter names.
std::vector<TDescriptionCase> DescriptionCases()
{
    std::vector<TDescriptionCase> cases;
    for (const TRegisteredForm& form : FormDescriptions())
        cases.push_back({form.Description});
    // The winner's head stands for the W-2G only until the real form registers.
    if (!FormDescriptionOfRow(WinnerHeadDescription().Identity.Row))
        cases.push_back({WinnerHeadDescription});
    return cases;
}

// Row() is derived from the description, so a test needs nothing but the parameter to open the
// window, count the rows and look up the form type.
class DescribedForms : public FormWindowTest, public ::testing::WithParamInterface<TDescriptionCase> {
protected:
    const TFormDescription& Form() const { return GetParam().Description(); }
    int Row() const { return Form().Identity.Row; }
};

} // namespace

// kMadeUp has internal linkage, so other test sources reach it through this function. The
// reference stays valid for the whole run because the object is static.
const TFormDescription& MadeUpDescription()
{
    return kMadeUp;
}

// DescriptionCases uses this function both to read the row and as the case's pointer, so the case
// and a direct caller see the same object.
const TFormDescription& WinnerHeadDescription()
{
    return kWinnerHead;
}

// Identity is checked twice: against the frame's own tables for any row, then against the literals
// of kKnownIdentities where the row is listed. After that each box is looked up as a control and
// as a column.
TEST_P(DescribedForms, OpensWithEveryBoxBoundAndTheFormsIdentity)
{
    TFormTemplate* window = OpenForm(Row());
    // Fatal on purpose, since everything below dereferences the window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), FormWindowType(Row()).ClassName);
    EXPECT_EQ(window->size(), Form().Identity.ClientArea);
    EXPECT_EQ(window->windowTitle(), FormTypeRow(Row()).FormName + QStringLiteral(" - ACME"));
    EXPECT_EQ(window->RecipientNoun(), LoadStr(FormWindowType(Row()).PayeeWordId));
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbRecNo"))->text(), "File is empty");
    // These comparisons catch a wrong entry in the shared tables, which the checks above would
    // miss because both of their sides come from those tables.
    if (const TKnownIdentity* known = KnownIdentity(Row())) {
        EXPECT_EQ(window->objectName(), QLatin1String(known->ClassName));
        EXPECT_EQ(QLatin1String(Form().Rules.DefaultTinType), QLatin1String(known->DefaultTinType));
        EXPECT_EQ(window->RecipientNoun(), QLatin1String(known->Noun));
    }
    for (const auto& boxes : FormBoxLists(Form()))
        for (const TBoxRow& box : boxes) {
            // Shaded boxes, and boxes whose column the form's table lacks, are not expected to
            // have a control.
            if (box.Kind == TBoxKind::Shaded || !HasColumn(Form(), box.Field))
                continue;
            EXPECT_NE(window->Control(QLatin1String(box.Control)), nullptr) << box.Control;
            // An empty field name marks a box without a column of its own. The pointer itself must
            // not be null, because its first character is read here.
            if (*box.Field) {
                EXPECT_NE(window->Returns().FindField(QLatin1String(box.Field)), nullptr) << box.Field;
            }
        }
    // A summed name that is not a column would otherwise show up only when totals run.
    for (const char* name : Form().Totals.Summed)
        EXPECT_NE(window->Returns().FindField(QLatin1String(name)), nullptr) << name;
    auto* w9 = window->Control<QToolButton>(QStringLiteral("sbW9"));
    ASSERT_NE(w9, nullptr);
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen. The button has to exist even on forms without a W-9.
    EXPECT_EQ(w9->isVisibleTo(window), Form().Identity.W9Form != nullptr);
    if (Form().Identity.W9Form) {
        EXPECT_EQ(w9->text(), QLatin1String(Form().Identity.W9Form));
    }
}

// Follows one row from New to Save: the defaults are checked while the table is still inserting,
// the stamps after the post has brought it back to browsing.
TEST_P(DescribedForms, NewRowTakesTheDefaultsAndSavesWithStamps)
{
    TFormTemplate* window = OpenForm(Row());
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    // Fatal, because the field checks below are meant for the inserted row and would otherwise
    // read whatever row is current.
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbRecNo"))->text(), "New...");
    if (const char* tinType = Form().Rules.TinTypeField) { // a table of SSNs only has no TIN type
        EXPECT_EQ(table.FieldByName(QLatin1String(tinType)).AsString(), QLatin1String(Form().Rules.DefaultTinType));
    }
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Summary")).AsBoolean());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Mag")).AsBoolean());
    EXPECT_FALSE(table.FieldByName(QStringLiteral("Void")).AsBoolean());
    const int bulkTinId = table.FieldByName(QStringLiteral("BulkTinId")).AsInteger();
    // The accepted range is 1 to 9,999,999, so zero fails and the number has at most seven digits.
    EXPECT_GE(bulkTinId, 1);
    EXPECT_LE(bulkTinId, 9'999'999);
    // Only non-null is tested here, not the value.
    for (const char* name : Form().Rules.ZeroAtInsert)
        EXPECT_FALSE(table.FieldByName(QLatin1String(name)).IsNull()) << name;
    // Has to come before the save, which the state check below expects to succeed.
    FillRequired(table, Form());
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_EQ(Rows(Row()), 1);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Id")).AsString(), "ACME");
    EXPECT_FALSE(table.FieldByName(QStringLiteral("CreateUser")).AsString().isEmpty());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("UpdateDate")).AsDateTime().isValid());
    // The number is read from the saved row instead of being fixed, so the test does not depend on
    // where the counter starts.
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbRecNo"))->text(),
              QStringLiteral("ID # %1").arg(table.FieldByName(QStringLiteral("Counter")).AsInteger()));
}

// Four rows separate the rules: two TINs that add up, one empty TIN, one row out of the summary
// and one void row. The command runs twice, first as plain totals and then for the 1096.
TEST_P(DescribedForms, TotalsAddStoredUnitsAndStoreNothing)
{
    // Guards the [0] below, which is undefined on an empty list.
    if (Form().Totals.Summed.empty())
        GTEST_SKIP() << "the form's totals are not the information returns' sum";
    const char* first = Form().Totals.Summed[0];
    const char* tin = Form().Totals.TinField;
    // Amounts are given in stored units, where 1000 is 0.10. The TINs add as numbers: 12345678 + 2
    // = 12345680, the empty one adds nothing, and the void row's 999999999 would be obvious in the
    // sum if it were counted.
    AddReturns(Row(), QStringLiteral("ACME"),
               {{{tin, "012345678"}, {first, qint64(1000)}, {"Summary", true}},
                {{tin, "000000002"}, {first, qint64(1000)}, {"Summary", false}},
                {{tin, ""}, {first, qint64(1000)}, {"Summary", true}},
                {{tin, "999999999"}, {first, qint64(5000)}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenForm(Row());
    ASSERT_NE(window, nullptr);
    // Two answers are queued before the trigger: OK for the totals message and No for the question
    // after it.
    prompter.Answer({idOK, idNo});
    Trigger(window, QStringLiteral("muMainFileTotals"));
    ASSERT_GE(prompter.Count(), 2);
    // Three rows of 0.10 are exactly 0.30; the void row counts nowhere.
    EXPECT_EQ(window->PrintRun().FormCount, 3);
    // The totals message is the last request but one, since the question follows it. The expected
    // TIN total has no leading zero.
    EXPECT_EQ(prompter.Requests()[prompter.Count() - 2].Text,
              LoadStrFmt(559, {3, QStringLiteral("12345680")}));
    // A form without a 1096 (the W-2) reports no total amount.
    const qint64 unit = Form().Totals.AmountTotal.empty() ? 0 : 1000;
    // With 1000 units per row this is 3000, or 0 for a form without an amount total. The void
    // row's 5000 would make it 8000.
    EXPECT_EQ(window->PrintRun().AmountTotal, 3 * unit);
    // The row count and the browse state show that totalling left no helper row or open edit
    // behind.
    EXPECT_EQ(Rows(Row()), 4);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_FALSE(window->State().ShowingTotals);

    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    // The second row has Summary false and drops out, which leaves the first and third: two forms
    // and 2000 units.
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    EXPECT_EQ(window->PrintRun().AmountTotal, 2 * unit);
    EXPECT_FALSE(window->State().Totals1096);
    EXPECT_EQ(Rows(Row()), 4);
}

// GoogleTest evaluates the generator while it registers the tests in InitGoogleTest, before any
// fixture exists, so DescriptionCases and CaseName may not rely on what a fixture sets up.
INSTANTIATE_TEST_SUITE_P(Forms, DescribedForms, ::testing::ValuesIn(DescriptionCases()),
                         [](const auto& info) { return CaseName(info.param); });
