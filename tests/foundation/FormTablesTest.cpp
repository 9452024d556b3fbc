// The per-client tables of returns: their fields in order with types and
// sizes, their indexes, and their creation on first use.
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "foundation/SchemaRows.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Table.h"
#include "support/ScriptedPrompter.h"

namespace {

using namespace schema;

// One expected field of a table. Size stays 0 for types without a width; the layout test demands a
// size of 0 from every field that is neither Text nor Memo.
struct Spot {
    int Position;   // 1-based, as the layouts count
    const char* Name;
    TFieldType Type;
    int Size = 0;
};

// What is expected of one table. Form also serves as the key by which the tests below find the
// form type and the index list, so it must be spelled exactly as in the form type table.
struct Layout {
    const char* Form;
    // A std::function rather than a plain pointer, so that the W-3c entry can wrap a creator that
    // takes no client id in a lambda.
    std::function<TTableDef(const QString&)> Def;
    const char* TableName;   // for client ACME01
    // Pins the total, so a field added or lost between two spots is noticed even where no spot
    // moves.
    int FieldCount;
    // No position may exceed FieldCount, because the layout test uses it to index the field list.
    std::vector<Spot> Spots;
};

// Six characters, appended to the table prefix: "T00A" and this id give "T00AACME01".
const QString Client = QStringLiteral("ACME01");

// Positions worth pinning in every table: the edges of the head, of the own
// fields and of the tail, and the fields whose widths differ from form to form.
const std::vector<Layout>& Layouts()
{
    // Built once, at the first call, and kept until the program ends, so references and pointers
    // to its entries stay valid. CreateDate shows where the tail begins: 1099-A has 39 fields and
    // CreateDate at 31, which leaves nine tail fields, 31 to 39. In 1099-K it stands at 41 of 53,
    // because four fields of its own, 47 to 50, interrupt the tail.
    static const std::vector<Layout> layouts = {
        {"1099-A", Create1099ATableDef, "T004ACME01", 39,
         {{10, "TINType", Text, 3}, {24, "Account", Text, 20}, {25, "Acquired", Date},
          {26, "Responsible", Bool}, {27, "Balance", Currency}, {30, "Description2", Text, 26},
          {31, "CreateDate", DateTime}, {39, "Notes", Memo, 128}}},
        {"1099-B", Create1099BTableDef, "T00BACME01", 58,
         {{25, "SecondTINNotice", Bool}, {26, "Cusip", Text, 13}, {32, "QtySold", Integer},
          {43, "Description", Text, 26}, {48, "ReportingState", Text, 2},
          {49, "StateTax", Currency}, {50, "CreateDate", DateTime}, {58, "Notes", Memo, 128}}},
        {"1099-C", Create1099CTableDef, "T005ACME01", 42,
         {{25, "Canceled", Date}, {31, "Liable", Bool}, {32, "ECode", Text, 1},
          {33, "FairMarket", Currency}, {34, "CreateDate", DateTime}}},
        {"1099-CAP", Create1099CAPTableDef, "T00PACME01", 37,
         {{25, "TransactionDate", Date}, {27, "Shares", Integer}, {28, "Classes", Text, 12},
          {29, "CreateDate", DateTime}}},
        {"1099-DIV", Create1099DIVTableDef, "T001ACME01", 52,
         {{10, "CFSP", Text, 2}, {11, "TINType", Text, 3}, {25, "Account", Text, 20},
          {26, "SecondTINNotice", Bool}, {37, "ForeignCountry", Text, 10},
          {43, "StateTax", Currency}, {44, "CreateDate", DateTime}}},
        {"1099-G", Create1099GTableDef, "T00FACME01", 46,
         {{10, "CFSP", Text, 2}, {26, "Box1", Currency}, {28, "Box3", Text, 4}, {33, "Box8", Bool},
          {35, "BlankBox", Currency}, {36, "State1", Text, 2}, {37, "State1IncomeTax", Currency},
          {38, "CreateDate", DateTime}}},
        {"1099-H", Create1099HTableDef, "T00JACME01", 46,
         {{10, "TINType", Text, 3}, {23, "DeliveryPoint", Text, 2}, {24, "HCTCAdvance", Currency},
          {25, "Months", Integer}, {37, "Dec", Currency}, {38, "CreateDate", DateTime},
          {46, "Notes", Memo, 128}}},
        {"1099-INT", Create1099INTTableDef, "T006ACME01", 47,
         {{10, "CFSP", Text, 2}, {26, "SecondTINNotice", Bool}, {36, "CUSIP", Text, 13},
          {38, "StateTax", Currency}, {39, "CreateDate", DateTime}}},
        {"1099-K", Create1099KTableDef, "T0MCACME01", 53,
         {{10, "CFSP", Text, 2}, {26, "MCC", Text, 4}, {27, "NumTrx", Integer},
          {28, "Gross", Currency}, {40, "Dec", Currency}, {41, "CreateDate", DateTime},
          {46, "BulkTinId", Integer}, {47, "PSEName", Text, 40}, {48, "PSEPhone", Text, 15},
          {50, "TypeTP", Bool}, {51, "Email", Text, 40}, {52, "W9Date", Date},
          {53, "Notes", Memo, 128}}},
        {"1099-LTC", Create1099LTCTableDef, "T00TACME01", 50,
         {{25, "Qualified", Bool}, {30, "InsTIN", Text, 9}, {36, "InsCity", Text, 13},
          {38, "InsZip", Text, 9}, {41, "Certified", Date}, {42, "CreateDate", DateTime}}},
        {"1099-MISC", Create1099MISCTableDef, "T00AACME01", 55,
         {{9, "Foreign", Bool}, {10, "CFSP", Text, 2}, {11, "TINType", Text, 3},
          {25, "Account", Text, 20}, {26, "SecondTINNotice", Bool},
          {35, "DirectSalesIndicator", Bool}, {46, "State2IncomeTax", Currency},
          {47, "CreateDate", DateTime}, {48, "CreateUser", Text, 15}, {55, "Notes", Memo, 128}}},
        {"1099-OID", Create1099OIDTableDef, "T00DACME01", 45,
         {{10, "CFSP", Text, 2}, {27, "Original", Currency}, {33, "Description1", Text, 26},
          {35, "State1", Text, 2}, {36, "State1IncomeTax", Currency},
          {37, "CreateDate", DateTime}}},
        {"1099-PATR", Create1099PATRTableDef, "T007ACME01", 46,
         {{10, "CFSP", Text, 2}, {27, "Patronage", Currency}, {36, "Box10", Currency},
          {37, "Box10Type", Text, 15}, {38, "CreateDate", DateTime}}},
        {"1099-Q", Create1099QTableDef, "T00QACME01", 43,
         {{25, "Box1", Currency}, {28, "Box4", Bool}, {33, "FMV", Currency},
          {34, "DistCode", Text, 1}, {35, "CreateDate", DateTime}}},
        {"1099-R", Create1099RTableDef, "T009ACME01", 62,
         {{10, "CFSP", Text, 2}, {26, "RothDate", Text, 4}, {35, "DistCode", Text, 2},
          {38, "OtherPct", SmallInt}, {39, "YourPct", SmallInt}, {45, "Local1", Text, 12},
          {53, "Local2Dist", Currency}, {54, "CreateDate", DateTime}}},
        {"1099-S", Create1099STableDef, "T00SACME01", 41,
         {{25, "Closing", Date}, {30, "Description4", Text, 26}, {31, "Receive", Bool},
          {32, "Tax", Currency}, {33, "CreateDate", DateTime}}},
        {"1099-SA", Create1099SATableDef, "T00MACME01", 40,
         {{27, "DistributionCode", Text, 1}, {31, "Box5MSA", Bool}, {32, "CreateDate", DateTime}}},
        {"1098", Create1098TableDef, "T003ACME01", 47,
         {{25, "TotalShares", Float}, {26, "OwnedFrom", Date}, {28, "MntPaidPct", Float},
          {38, "Desc4", Text, 26}, {39, "CreateDate", DateTime}}},
        {"1098-C", Create1098CTableDef, "T00XACME01", 48,
         {{23, "DeliveryPoint", Text, 2}, {24, "Box1", Date}, {28, "Box3", Text, 25},
          {34, "Box5c", Text, 58}, {38, "Box6cDesc", Text, 58}, {39, "Box7", Bool},
          {40, "CreateDate", DateTime}}},
        {"1098-E", Create1098ETableDef, "T002ACME01", 35,
         {{25, "Box1", Currency}, {26, "Box2", Bool}, {27, "CreateDate", DateTime}}},
        {"1098-T", Create1098TTableDef, "T008ACME01", 43,
         {{25, "Box1", Currency}, {32, "Halftime", Bool}, {34, "Box10", Currency},
          {35, "CreateDate", DateTime}}},
        {"3921", Create3921TableDef, "T00NACME01", 42,
         {{25, "OptionGranted", Date}, {29, "SharesTransferred", Float}, {33, "Other4", Text, 25},
          {34, "CreateDate", DateTime}}},
        {"3922", Create3922TableDef, "T00ZACME01", 41,
         {{25, "OptionGranted", Date}, {30, "SharesTransferred", Float},
          {31, "TransferDate", Date}, {32, "SharePriceDetermined", Currency},
          {33, "CreateDate", DateTime}}},
        {"5498", Create5498TableDef, "T00LACME01", 55,
         {{10, "CFSP", Text, 2}, {26, "IRA", Currency}, {32, "IRAInd", Bool}, {40, "Box12a", Date},
          {44, "Box13c", Text, 8}, {46, "Box14b", Text, 2}, {47, "CreateDate", DateTime}}},
        {"5498-ESA", Create5498ESATableDef, "T00VACME01", 35,
         {{25, "Box1", Currency}, {26, "Box2", Currency}, {27, "CreateDate", DateTime}}},
        {"5498-SA", Create5498SATableDef, "T00KACME01", 41,
         {{25, "Box1", Currency}, {29, "Box5", Currency}, {32, "Box6MSA", Bool},
          {33, "CreateDate", DateTime}}},
        {"W-2G", CreateW2GTableDef, "T00WACME01", 44,
         {{10, "TINType", Text, 3}, {12, "Name1", Text, 32}, {15, "Street", Text, 32},
          {16, "Street3", Text, 32}, {18, "City", Text, 19}, {21, "ZipExt", Text, 4},
          {22, "Box1", Currency}, {26, "Box4", Date}, {27, "Box5", Text, 15},
          {35, "Box14", Currency}, {36, "CreateDate", DateTime}, {44, "Notes", Memo, 128}}},
        {"W-2", CreateW2TableDef, "T0W2ACME01", 76,
         {{1, "Id", Text, 8}, {2, "Counter", AutoInc}, {3, "Control", Text, 10},
          {11, "AppliedFor", Bool}, {14, "FirstName", Text, 15}, {16, "LastName", Text, 20},
          {19, "Street", Text, 37}, {26, "ForeignState", Text, 18}, {29, "Wages", Currency},
          {39, "NonqualNot457", Currency}, {51, "B14Line4", Text, 15}, {58, "Local1", Text, 7},
          {68, "Local2Tax", Currency}, {69, "CreateDate", DateTime}, {74, "BulkTinId", Integer},
          {75, "Email", Text, 40}, {76, "Notes", Memo, 128}}},
        {"W-2C", CreateW2CTableDef, "TW2CACME01", 114,
         {{7, "Year", SmallInt}, {8, "SSN", Text, 9}, {13, "LastName", Text, 16},
          {14, "PLastName", Text, 20}, {16, "Street", Text, 34}, {18, "City", Text, 17},
          {26, "IncorrectSSN", Text, 9}, {27, "PWages", Currency}, {35, "PAdvEIC", Currency},
          {46, "PSTA", Bool}, {59, "PLocal1", Text, 10}, {66, "PLocal2", Text, 10},
          {67, "CWages", Currency}, {86, "CSTA", Bool}, {94, "CState1ID", Text, 15},
          {106, "CLocal2", Text, 10}, {107, "CreateDate", DateTime}, {112, "BulkTinId", Integer},
          {113, "Email", Text, 40}, {114, "Notes", Memo, 128}}},
        {"W-3c", [](const QString&) { return CreateTW3CTableDef(); }, "TW3C", 12,
         {{1, "Id", Text, 8}, {2, "Counter", AutoInc}, {3, "IncorrectEIN", Text, 11},
          {8, "DecreasesLine2", Text, 60}, {9, "Adjustment", Bool}, {10, "DateFiled", Date},
          {12, "CSickPay", Currency}}},
    };
    return layouts;
}

TEST(FormTableLayout, EveryTableHasItsCountAndItsFieldsWhereTheyBelong)
{
    ASSERT_EQ(Layouts().size(), 30u);   // 29 form types and the shared W-3c table
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.Form);
        // The creator only returns a description; no database is involved in the layout tests.
        const TTableDef def = layout.Def(Client);
        EXPECT_EQ(def.Name, QLatin1String(layout.TableName));
        // Has to be an assertion that stops the test: with fewer fields than expected, the spots
        // below would index past the end of the list.
        ASSERT_EQ(int(def.Fields.size()), layout.FieldCount);
        for (const Spot& spot : layout.Spots) {
            // Positions count from 1 and the vector from 0, so position 10 is Fields[9].
            const TFieldDef& f = def.Fields[spot.Position - 1];
            EXPECT_EQ(Describe(f), Describe({QLatin1String(spot.Name), spot.Type, spot.Size}))
                << "at position " << spot.Position;
        }
        // Names are compared in lower case because the engine does not tell "Id" from "ID"; two
        // fields differing only in case would clash.
        QSet<QString> names;
        for (const TFieldDef& f : def.Fields) {
            EXPECT_FALSE(f.Required) << f.Name.toStdString();
            // A size on a number, date or flag would be a value in the wrong column of a schema
            // row.
            EXPECT_TRUE(f.Type == Text || f.Type == Memo || f.Size == 0) << f.Name.toStdString();
            EXPECT_FALSE(names.contains(f.Name.toLower())) << "twice: " << f.Name.toStdString();
            names.insert(f.Name.toLower());
        }
    }
}

// The 27 information returns share the marks, the recipient's TIN and name
// and the tail; only where CFSP and Account sit differs.
TEST(FormTableLayout, InformationReturnsShareTheCommonHeadAndTail)
{
    // These are the first nine fields, positions 1 to 9, so the first field that can differ
    // between the returns is the tenth.
    const QStringList marks = {"Id",      "Counter", "CorrectedG", "CorrectedC", "Void",
                               "Printed", "Summary", "Mag",        "Foreign"};
    const QStringList tail = {"CreateDate", "CreateUser",  "UpdateDate", "UpdateUser",
                              "BulkTinResult", "BulkTinId", "Email", "W9Date", "Notes"};
    // CFSP, where present, takes position 10 and pushes the fields after it down by one. This set
    // decides the expected places of TINType and Account below.
    const QSet<QString> withCfsp = {"1099-DIV", "1099-G",    "1099-INT", "1099-K", "1099-MISC",
                                    "1099-OID", "1099-PATR", "1099-R",   "5498"};
    const QSet<QString> withoutAccount = {"1099-H", "1098-C", "W-2G"};
    int returns = 0;
    for (const Layout& layout : Layouts()) {
        // Leaves out W-2 and W-2C, which have heads of their own, but keeps W-2G, which is an
        // information return despite its name.
        const QString form = QLatin1String(layout.Form);
        if (form.startsWith(QLatin1String("W-2")) && form != QLatin1String("W-2G"))
            continue;
        // "W-3c" does not begin with "W-2", so the check above lets it through and it needs its
        // own.
        if (form == QLatin1String("W-3c"))
            continue;
        SCOPED_TRACE(layout.Form);
        ++returns;
        const TTableDef def = layout.Def(Client);
        QStringList names;
        for (const TFieldDef& f : def.Fields)
            names << f.Name;
        EXPECT_EQ(names.mid(0, 9), marks);
        // indexOf counts from 0 and gives -1 for a missing name, so 9 means position 10, and -1
        // demands that the table has no CFSP field.
        EXPECT_EQ(names.indexOf(QLatin1String("CFSP")), withCfsp.contains(form) ? 9 : -1);
        EXPECT_EQ(names.indexOf(QLatin1String("TINType")), withCfsp.contains(form) ? 10 : 9);
        // Index 23 is position 24, as in 1099-A; with CFSP in front it becomes index 24, position
        // 25, as in 1099-DIV.
        EXPECT_EQ(names.indexOf(QLatin1String("Account")),
                  withoutAccount.contains(form) ? -1 : (withCfsp.contains(form) ? 24 : 23));
        EXPECT_EQ(names.contains(QLatin1String("Street2")), form != QLatin1String("W-2G"));
        if (form == QLatin1String("1099-K")) {
            // Indices 40 to 45 hold the first six tail fields, CreateDate to BulkTinId. Indices 46
            // to 49 are the form's own fields from PSEName to TypeTP, and the last three tail
            // fields follow from index 50.
            EXPECT_EQ(names.mid(40, 6), tail.mid(0, 6));
            EXPECT_EQ(names.mid(50), tail.mid(6));
        } else {
            EXPECT_EQ(names.mid(names.size() - 9), tail);
        }
    }
    // Thirty layouts less W-2, W-2C and W-3c. Without this count, a filter that skipped too much
    // would let the test pass unnoticed.
    EXPECT_EQ(returns, 27);
}

TEST(FormTableLayout, W2CCorrectedAmountsTwinThePreviouslyReportedOnes)
{
    const TTableDef def = CreateW2CTableDef(Client);
    // Stops the test on a shorter table; the loop reads up to index 65 + 40 = 105.
    ASSERT_EQ(def.Fields.size(), 114u);
    // Indices 26 to 65 are positions 27 to 66, the previously reported amounts. Each corrected
    // twin lies 40 further on: PWages at 27 pairs with CWages at 67, and PLocal2 at 66 with
    // CLocal2 at 106. A field added to one block must be added at the same place in the other.
    for (int p = 26; p < 66; ++p) {
        const TFieldDef& previous = def.Fields[p];
        const TFieldDef& corrected = def.Fields[p + 40];
        ASSERT_TRUE(previous.Name.startsWith(u'P')) << previous.Name.toStdString();
        // Only the first letter differs, so "PWages" must become "CWages".
        EXPECT_EQ(corrected.Name, u'C' + previous.Name.mid(1));
        EXPECT_EQ(corrected.Type, previous.Type) << corrected.Name.toStdString();
        EXPECT_EQ(corrected.Size, previous.Size) << corrected.Name.toStdString();
    }
}

// Guards the W-2 against being built from the head and tail that the information returns share. It
// names the person in FirstName and LastName instead of name lines, and its tail has eight fields,
// positions 69 to 76, because W9Date is absent.
TEST(FormTableLayout, W2HasNoReturnMarksNameLinesAccountOrW9Date)
{
    const TTableDef def = CreateW2TableDef(Client);
    for (const TFieldDef& f : def.Fields)
        EXPECT_FALSE(QStringList({"CorrectedG", "CorrectedC", "Name1", "Account", "W9Date"})
                         .contains(f.Name))
            << f.Name.toStdString();
}

TEST(FormTableLayout, TableNamedByThePrefixAloneHasTheSameLayout)
{
    // An empty client id yields the bare prefix as the table name. The form openers create this
    // table before the client's own one, so both must agree field by field.
    const TTableDef alone = Create1099MISCTableDef(QString());
    const TTableDef client = Create1099MISCTableDef(Client);
    EXPECT_EQ(alone.Name, QLatin1String("T00A"));
    // Both lists are read with the same index below, so unequal lengths have to stop the test
    // first.
    ASSERT_EQ(alone.Fields.size(), client.Fields.size());
    for (size_t i = 0; i < alone.Fields.size(); ++i)
        EXPECT_EQ(Describe(alone.Fields[i]), Describe(client.Fields[i]));
}

// ---------------------------------------------------------------------------
// Indexes.

struct IndexSpec {
    const char* Name;
    // The order of the keys counts: they are joined into one string for comparison, and the first
    // key is the leading sort key.
    QStringList Keys;
    // The lists below name options only for the primary index; every entry that leaves them out is
    // a plain lookup index.
    unsigned Options = Lookup;
};

using IndexList = std::vector<IndexSpec>;

// The order is part of the expectation, and the variations below address entries by their place: 2
// is IX_TIN, 4 is IX_APARTMENT and 6 is IX_ACCOUNT. Inserting or moving an entry here means
// adjusting those numbers too. It must also stay above StockOptionSet, which copies it during
// start-up: variables of one file are initialised from top to bottom.
const IndexList CommonSet = {
    {"IX_DEFAULT", {"Counter"}, Primary},
    {"IX_BULKTINID", {"BulkTinId"}},
    {"IX_TIN", {"TIN"}},
    {"IX_NAMECONTROL", {"NameControl"}},
    {"IX_APARTMENT", {"Apartment"}},
    {"IX_NAME1", {"Name1", "Counter"}},
    {"IX_ACCOUNT", {"Account"}},
    {"IX_ZIP", {"Zip", "ZipExt", "DeliveryPoint", "Name1"}},
};

// Hands a copy of the common set to the change and returns it, so the common set itself stays as
// it is for the next variation.
IndexList commonSetWith(std::function<void(IndexList&)> change)
{
    IndexList list = CommonSet;
    change(list);
    return list;
}

// The new index goes in front of IX_TIN and becomes the third of nine.
const IndexList StockOptionSet = commonSetWith(
    [](IndexList& l) { l.insert(l.begin() + 2, {"IX_GRANTED", {"OptionGranted"}}); });

// The tables whose indexes depart from the common set; every other
// information return has exactly the common set.
const std::vector<std::pair<const char*, IndexList>>& IndexDepartures()
{
    // The 1099-H loses IX_ACCOUNT and the 1098-C puts IX_VIN in its place, since neither table has
    // an Account field. W-2G, W-2, W-2C and W-3c differ too much for a variation and are written
    // out in full. In W-2C the index named IX_TIN runs over SSN, the field that holds the number
    // in that table.
    static const std::vector<std::pair<const char*, IndexList>> departures = {
        {"1099-H", commonSetWith([](IndexList& l) { l.erase(l.begin() + 6); })},
        {"1098", commonSetWith([](IndexList& l) {
             // Replaces only the keys of IX_APARTMENT; its name, place and options stay those of
             // the common set.
             l[4].Keys = QStringList{"Apartment", "OwnedFrom", "OwnedTo"};
         })},
        {"1098-C", commonSetWith([](IndexList& l) { l[6] = {"IX_VIN", {"Box3"}}; })},
        {"3921", StockOptionSet},
        {"3922", StockOptionSet},
        {"W-2G",
         {{"IX_DEFAULT", {"Counter"}, Primary},
          {"IX_BULKTINID", {"BulkTinId"}},
          {"IX_TIN", {"TIN"}},
          {"IX_NAMECONTROL", {"NameControl"}},
          {"IX_APARTMENT", {"Apartment"}},
          {"IX_NAME1", {"Name1", "Box4"}},
          {"IX_TRX", {"Box5"}},
          {"IX_DATEWON", {"Box4", "Name1"}}}},
        {"W-2",
         {{"IX_DEFAULT", {"Counter"}, Primary},
          {"IX_TIN", {"TIN"}},
          {"IX_CONTROL", {"Control", "LastName", "FirstName", "MiddleInitial"}},
          {"IX_NAME", {"LastName", "FirstName", "MiddleInitial"}},
          {"IX_STATE", {"State", "LastName", "FirstName", "MiddleInitial"}},
          {"IX_ZIP", {"Zip", "ZipExt", "DeliveryPoint", "LastName", "FirstName", "MiddleInitial"}}}},
        {"W-2C",
         {{"IX_DEFAULT", {"Counter"}, Primary},
          {"IX_TIN", {"SSN"}},
          {"IX_STATE", {"State", "LastName", "FirstName", "MiddleInitial"}},
          {"IX_NAME", {"LastName", "FirstName", "MiddleInitial"}},
          {"IX_ZIP", {"Zip", "ZipExt", "LastName", "FirstName", "MiddleInitial"}}}},
        {"W-3c", {{"IX_DEFAULT", {"Counter"}, Primary}, {"IX_ID", {"ID"}}}},
    };
    return departures;
}

const IndexList& expectedIndexes(const QString& form)
{
    // A form not listed falls through to the common set. Both results refer to objects that live
    // as long as the program, so returning a reference is sound.
    for (const auto& [name, list] : IndexDepartures())
        if (form == QLatin1String(name))
            return list;
    return CommonSet;
}

// Turns each index into one line of name, comma-joined keys and numeric options. Comparing two
// such lists checks number, order, keys and options at once, and a failure prints readable text.
QStringList Describe(const std::vector<TIndexDef>& indexes)
{
    QStringList out;
    for (const TIndexDef& ix : indexes)
        out << QStringList{ix.Name, ix.Fields.join(u','), QString::number(ix.Options)}.join(u' ');
    return out;
}

// The same rendering for the expected side. Both overloads must write the identical format, or
// every index comparison fails.
QStringList Describe(const IndexList& indexes)
{
    QStringList out;
    for (const IndexSpec& ix : indexes)
        out << QStringList{QLatin1String(ix.Name), ix.Keys.join(u','), QString::number(ix.Options)}
                   .join(u' ');
    return out;
}

// The account fact of a form type, read where no table is at hand, says what its table has.
TEST(FormTableLayout, AccountFactOfEveryFormTypeAgreesWithItsTable)
{
    for (const Layout& layout : Layouts()) {
        const QString form = QLatin1String(layout.Form);
        // A layout whose name is not in the form type table has no facts to compare.
        if (FormTypeIndexOfName(form) < 0)
            continue;
        bool hasAccount = false;
        for (const TFieldDef& f : layout.Def(Client).Fields)
            hasAccount = hasAccount || f.Name == u"Account";
        EXPECT_EQ(FormTypeHasFact(form, FormTypeHasAccount), hasAccount) << layout.Form;
    }
    // Form names are matched exactly: in lower case the name finds no form type and the answer is
    // false, although the 1099-MISC table does have an Account field.
    EXPECT_FALSE(FormTypeHasFact(QStringLiteral("1099-misc"), FormTypeHasAccount));
    EXPECT_FALSE(FormTypeHasFact(QStringLiteral("W3"), FormTypeHasAccount));
}

// The control-number and SSN-column facts, read where no table is at hand, say what the tables have.
TEST(FormTableLayout, ColumnFactsOfEveryFormTypeAgreeWithItsTable)
{
    // Counted because agreement alone proves little: if the facts and the column search were both
    // false everywhere, each comparison would still succeed.
    int control = 0;
    int ssn = 0;
    for (const Layout& layout : Layouts()) {
        const QString form = QLatin1String(layout.Form);
        if (FormTypeIndexOfName(form) < 0)
            continue;
        QStringList names;
        for (const TFieldDef& f : layout.Def(Client).Fields)
            names << f.Name;
        // True only where SSN stands in place of TIN. A table with both columns, or with TIN
        // alone, does not count.
        const bool tinInSsn = names.contains(u"SSN") && !names.contains(u"TIN");
        EXPECT_EQ(FormTypeHasFact(form, FormTypeControlNumber), names.contains(u"Control")) << layout.Form;
        EXPECT_EQ(FormTypeHasFact(form, FormTypeTinInSsn), tinInSsn) << layout.Form;
        // A bool adds 0 or 1, so this counts the tables with the column.
        control += names.contains(u"Control");
        ssn += tinInSsn;
    }
    EXPECT_EQ(control, 1); // the W-2
    EXPECT_EQ(ssn, 1);     // the W-2c
}

// A form's own Select Range keys look up fields its table has.
TEST(FormTableLayout, OwnRangeKeysNameColumnsOfTheirTable)
{
    int own = 0;
    for (const Layout& layout : Layouts()) {
        const int row = FormTypeIndexOfName(QLatin1String(layout.Form));
        if (row < 0)
            continue;
        QStringList names;
        for (const TFieldDef& f : layout.Def(Client).Fields)
            names << f.Name;
        // The comparison respects case, so a key must be spelled just as the field is. A form
        // without range keys of its own passes with no check at all, which is why such keys are
        // counted below.
        for (const FormTypeRangeKey& key : FormTypeRow(row).RangeKeys)
            EXPECT_TRUE(names.contains(QLatin1String(key.Field))) << layout.Form << " " << key.Field;
        // Adds one per form that has keys, however many keys it has.
        own += !FormTypeRow(row).RangeKeys.empty();
    }
    EXPECT_EQ(own, 4); // the 1098-C, W-2, W-2c and W-2G
}

// Only the 1099-H months carry an allowed range, 0 to 12.
TEST(FormTableLayout, OnlyThe1099HMonthsHaveARange)
{
    for (const Layout& layout : Layouts())
        for (const TFieldDef& f : layout.Def(Client).Fields) {
            // Wrapping the form name in QByteArray compares the characters; two plain char
            // pointers would be compared by address.
            const bool months = QByteArray(layout.Form) == "1099-H" && f.Name == QLatin1String("Months");
            // Every other field must have no limit at all, which is different from a limit of 0.
            EXPECT_EQ(f.MinValue, months ? std::optional<qint64>(0) : std::nullopt) << layout.Form << " " << f.Name.toStdString();
            EXPECT_EQ(f.MaxValue, months ? std::optional<qint64>(12) : std::nullopt) << layout.Form << " " << f.Name.toStdString();
        }
}

TEST(FormTableIndexes, EveryTableHasItsIndexesInOrderWithKeysAndOptions)
{
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.Form);
        // Compares whole lists, so an index that is extra, missing or out of order fails just as a
        // wrong key does.
        EXPECT_EQ(Describe(layout.Def(Client).Indexes),
                  Describe(expectedIndexes(QLatin1String(layout.Form))));
    }
}

// Complements the comparison above: a key misspelled alike in the creator and in the expected list
// would pass there but is caught here. Lower case is needed, for example, for the W-3c table,
// whose index key is "ID" while the field is "Id".
TEST(FormTableIndexes, EveryIndexKeyIsAFieldOfItsTable)
{
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.Form);
        const TTableDef def = layout.Def(Client);
        QSet<QString> names;
        for (const TFieldDef& f : def.Fields)
            names.insert(f.Name.toLower());   // field names are not case-sensitive
        for (const TIndexDef& ix : def.Indexes)
            for (const QString& key : ix.Fields)
                EXPECT_TRUE(names.contains(key.toLower()))
                    << ix.Name.toStdString() << ": " << key.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Creating the tables on first use.

TEST(FormTableClientId, OnlyOneToEightCapitalsAndDigitsOrNothing)
{
    // The empty id is accepted because it stands for the table named by the prefix alone.
    // "12345678" is the longest length allowed.
    for (const char* good : {"", "A", "ACME01", "12345678", "Z9"})
        EXPECT_TRUE(IsValidTableClientId(QLatin1String(good))) << good;
    // One case for each way to fail: lower case, punctuation, nine characters, a space, a quote
    // with further text, a letter outside ASCII, and a line break at the end. The last one matters
    // because a regular expression ending in "$" can match before a final line break.
    for (const QString& bad : {QStringLiteral("acme01"), QStringLiteral("ACME-01"),
                               QStringLiteral("ACME01234"), QStringLiteral("A B"),
                               QStringLiteral("A\"; DROP TABLE Client; --"),
                               QStringLiteral("\u00C4CME"), QStringLiteral("ACME\n")})
        EXPECT_FALSE(IsValidTableClientId(bad)) << bad.toStdString();
}

TEST(FormTableCreators, OnlyTheTwentyNineFormTypesHaveOne)
{
    // The form types with a table must come first in the form type table, since the row number
    // alone decides which of them have a creator.
    for (int row = 0; row < FormTypeCount; ++row)
        EXPECT_EQ(FormTableCreator(row) != nullptr, row < FormTypeWithTableCount) << row;
    // Rows just outside either end give null instead of reading past the table; -1 is also a value
    // a failed lookup by name can yield.
    EXPECT_EQ(FormTableCreator(-1), nullptr);
    EXPECT_EQ(FormTableCreator(FormTypeCount), nullptr);
}

// Every test starts with a new, empty database, so the table names it finds are those it created
// itself. The prompter takes the place of the user and records the messages.
class EnsureFormTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.setFileName(dir.filePath(QStringLiteral("FW2012.abs")));
        db.open();
    }

    // The tables that appear while `step` runs.
    QStringList created(const std::function<void()>& step)
    {
        // Compares the names before and after the step. Added names keep the order in which
        // tableNames() lists them, so the expected lists have to follow that order; tables that
        // vanish are not reported.
        const QStringList before = db.tableNames();
        step();
        QStringList added;
        for (const QString& name : db.tableNames())
            if (!before.contains(name))
                added << name;
        return added;
    }

    // What the form openers do: the prefix alone, then the client's table.
    void open(const char* prefix, const QString& clientId)
    {
        EXPECT_TRUE(EnsureFormTable(db, QLatin1String(prefix), QString()));
        EXPECT_TRUE(EnsureFormTable(db, QLatin1String(prefix), clientId));
    }

    // The folder is declared before the database, so the database is destroyed first, while its
    // file still exists.
    QTemporaryDir dir;
    TDatabase db;
    TScopedScriptedPrompter prompter;
};

TEST_F(EnsureFormTableTest, FirstClientCreatesThePrefixTableAndItsOwnSecondOnlyItsOwn)
{
    EXPECT_EQ(created([&] { open("T00A", Client); }),
              (QStringList{"T00A", "T00AACME01"}));
    // The prefix table is there already from the first client, so only the second client's own
    // table is new.
    EXPECT_EQ(created([&] { open("T00A", QStringLiteral("BETA")); }), QStringList{"T00ABETA"});
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(EnsureFormTableTest, EveryFormTypeGetsTheTableOfItsCreator)
{
    for (int row = 0; row < FormTypeWithTableCount; ++row) {
        const QString prefix = FormTypeTable[row].TablePrefix;
        SCOPED_TRACE(prefix.toStdString());
        // Called without creating the prefix table first, which shows that a client's table does
        // not depend on it.
        ASSERT_TRUE(EnsureFormTable(db, prefix, Client));
        // The pointer may outlive the search loop because the layouts are kept for the whole run.
        // It stays null if a form type with a table has no layout entry, and the assertion below
        // reports that.
        const Layout* layout = nullptr;
        for (const Layout& l : Layouts())
            if (FormTypeTable[row].FormName == QLatin1String(l.Form))
                layout = &l;
        ASSERT_NE(layout, nullptr);
        const TTableDef expected = layout->Def(Client);
        // Read back from the database, not from the creator, so this also checks that types,
        // sizes, keys and options survive being stored.
        const TTableDef stored = db.tableDef(prefix + Client);
        ASSERT_EQ(stored.Fields.size(), expected.Fields.size());
        for (size_t i = 0; i < expected.Fields.size(); ++i)
            EXPECT_EQ(Describe(stored.Fields[i]), Describe(expected.Fields[i]));
        EXPECT_EQ(Describe(stored.Indexes), Describe(expected.Indexes));
    }
}

TEST_F(EnsureFormTableTest, TheFirstW2CCreatesTheSharedW3CTableLaterOnesReuseIt)
{
    // TW3C appears without a client id in its name because all clients share it. It is also
    // created only once, although open() asks for two W-2C tables.
    EXPECT_EQ(created([&] { open("TW2C", Client); }),
              (QStringList{"TW2C", "TW2CACME01", "TW3C"}));
    // A row is stored so that a table created afresh would give itself away: its record count
    // would be 0 instead of 1.
    TTable w3c(&db);
    w3c.SetTableName(TW3CTableName);
    w3c.Open();
    w3c.Append();
    w3c.FieldByName(QStringLiteral("Id")).SetAsString(Client);
    w3c.Post();
    // Closed so that the second client's tables are made while no one holds the shared table open,
    // and reopened afterwards to read what is stored by then.
    w3c.Close();

    EXPECT_EQ(created([&] { open("TW2C", QStringLiteral("BETA")); }), QStringList{"TW2CBETA"});
    w3c.Open();
    EXPECT_EQ(w3c.RecordCount(), 1);
}

TEST_F(EnsureFormTableTest, The1099HTableRefusesMonthsAbove12)
{
    open("T00J", QStringLiteral("ACME"));
    TTable table(&db);
    table.SetTableName(QStringLiteral("T00JACME"));
    table.Open();
    // The record is never posted: the range is checked when the value is assigned, not when the
    // record is saved.
    table.Append();
    // The upper limit itself is allowed; 13 is the first value refused.
    table.FieldByName(QStringLiteral("Months")).SetAsInteger(12);
    EXPECT_THROW(table.FieldByName(QStringLiteral("Months")).SetAsInteger(13), EFieldRangeError);
    // The refused assignment must leave the earlier value in place.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsInteger(), 12);
}

TEST_F(EnsureFormTableTest, AnExistingTableIsNotTouched)
{
    // A stand-alone table with the right name but one field and no index. Had it been replaced or
    // extended to the 1099-MISC layout, it would have 55 fields.
    db.createTable({QStringLiteral("T00AACME01"), {{QStringLiteral("Id"), Text, 8}}, {}});
    EXPECT_TRUE(EnsureFormTable(db, QStringLiteral("T00A"), Client));
    const TTableDef def = db.tableDef(QStringLiteral("T00AACME01"));
    ASSERT_EQ(def.Fields.size(), 1u);
    EXPECT_TRUE(def.Indexes.empty());
}

TEST_F(EnsureFormTableTest, APrefixInLowerCaseMatchesNoFormType)
{
    // The table would be named "T00aACME01", but prefixes are matched by exact case, so no creator
    // is found. The user gets one error message and the call ends with EAbort, not with a false
    // result.
    EXPECT_THROW(EnsureFormTable(db, QStringLiteral("T00a"), Client), EAbort);
    EXPECT_TRUE(db.tableNames().isEmpty());
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Unable to create table T00aACME01."));
}

TEST_F(EnsureFormTableTest, AnIdThatIsNoClientIdIsRefusedBeforeAnyTableIsMade)
{
    const QStringList bad = {QStringLiteral("acme01"), QStringLiteral("X\"; DROP TABLE T00A; --"),
                             QStringLiteral("ACME01234")};
    // Creates the prefix table with a valid call first. This proves that the prefix is good, so
    // the refusals below can only be due to the client id.
    EnsureFormTable(db, QStringLiteral("T00A"), QString());
    for (const QString& id : bad) {
        SCOPED_TRACE(id.toStdString());
        // Forgets the message of the previous id, so that the count of 1 holds for each id
        // separately.
        prompter.Clear();
        EXPECT_THROW(EnsureFormTable(db, QStringLiteral("T00A"), id), EAbort);
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
        // The message has to show the refused id in quotes, unchanged, so the user can see which
        // one is meant.
        EXPECT_TRUE(prompter.Last().Text.contains(u'"' + id + u'"'))
            << prompter.Last().Text.toStdString();
    }
    // Checked once after all the refusals: only the table created before the loop exists, so none
    // of the ids left a table behind.
    EXPECT_EQ(db.tableNames(), QStringList{"T00A"});
}

} // namespace
