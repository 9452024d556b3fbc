/*
 * Builds the definitions of each client's form tables, and of the one W-3c table, from constant
 * lists of fields and indexes. An InfoReturn describes one information return; infoReturnDef sets
 * its own fields between segments shared with the other returns, while the wage statements name
 * their segments directly. buildTableDef joins the segments in either case. EnsureFormTable checks
 * the client id, finds the creator by table prefix and confirms that the table is there. It leaves
 * an existing table alone, so a change to a list reaches only tables created afterwards.
 */
#include "foundation/FormTables.h"

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/FormTypeTable.h"
#include "foundation/PelmMessages.h"
#include "foundation/SchemaRows.h"
#include "platform/Database.h"

namespace {

using namespace schema;

using Fields = std::span<const FieldRow>;

// A run of fields in a layout; NamePrefix is put before every name, so the
// W-2c's previously reported and corrected amounts share one list.
struct Segment {
    // A view, not a copy: the row array has to outlive the segment. The lists here are constants
    // at namespace scope, so this holds for each of them.
    Fields Rows;
    const char* NamePrefix = "";
};

using Indexes = std::span<const IndexRow>;

// ---------------------------------------------------------------------------
// The common layout of the information returns.

constexpr FieldRow KeyFields[] = {
    {"Id", Text, 8},
    {"Counter", AutoInc},
};

// These seven marks open each information return, the W-2G included. The W-2 and W-2c have
// different marks and spell them out in their own lists.
constexpr FieldRow ReturnMarkFields[] = {
    {"CorrectedG", Bool},
    {"CorrectedC", Bool},
    {"Void", Bool},
    {"Printed", Bool},
    {"Summary", Bool},
    {"Mag", Bool},
    {"Foreign", Bool},
};

// Forms filed under the combined federal/state program carry the state code
// right after the marks.
constexpr FieldRow CfspFields[] = {
    {"CFSP", Text, 2},
};

// The usual name and address block. An own field of a form that takes this block must not reuse
// one of these names, since nothing here checks for duplicates; that is why state amounts use
// names such as State1 or ReportingState beside the plain State of the address.
constexpr FieldRow RecipientFields[] = {
    {"TINType", Text, 3},
    {"TIN", Text, 9},
    {"Name1", Text, 40},
    {"Name2", Text, 40},
    {"NameControl", Text, 4},
    {"Street", Text, 40},
    {"Street2", Text, 40},
    {"Street3", Text, 40},
    {"Apartment", Text, 4},
    {"City", Text, 25},
    {"State", Text, 2},
    {"Zip", Text, 5},
    {"ZipExt", Text, 4},
    {"DeliveryPoint", Text, 2},
};

// A segment of its own because 1099-H, 1098-C and W-2G have no account column. A head with Account
// set to false leaves it out, and the form's index list must then leave out AccountIndex as well.
constexpr FieldRow AccountFields[] = {
    {"Account", Text, 20},
};

// Shared by the information returns and the wage statements. BulkTinId has to stay last, because
// OwnAfterBulkTinId is placed directly behind this segment and the 1099-K relies on its extra
// fields following that column.
constexpr FieldRow StampFields[] = {
    {"CreateDate", DateTime},
    {"CreateUser", Text, 15},
    {"UpdateDate", DateTime},
    {"UpdateUser", Text, 15},
    {"BulkTinResult", Text, 1},
    {"BulkTinId", Integer},
};

constexpr FieldRow ContactFields[] = {
    {"Email", Text, 40},
    {"W9Date", Date},
    {"Notes", Memo, 128},
};

// Counter, which the database numbers itself, is the primary key. Id is not unique here, so
// several rows may carry the same one.
constexpr IndexRow DefaultIndex = {"IX_DEFAULT", "Counter", ixPrimary | ixUnique};
constexpr IndexRow BulkTinIdIndex = {"IX_BULKTINID", "BulkTinId"};
constexpr IndexRow TinIndex = {"IX_TIN", "TIN"};
constexpr IndexRow NameControlIndex = {"IX_NAMECONTROL", "NameControl"};
constexpr IndexRow ApartmentIndex = {"IX_APARTMENT", "Apartment"};
// Counter as the second part gives equal names a fixed order: two returns for the same name with
// counters 3 and 9 are listed as 3, then 9.
constexpr IndexRow Name1Index = {"IX_NAME1", "Name1;Counter"};
constexpr IndexRow AccountIndex = {"IX_ACCOUNT", "Account"};
// Sorts from the widest postal area to the narrowest, then by name within one delivery point. It
// needs the DeliveryPoint column, so a table without that column cannot use it.
constexpr IndexRow ZipIndex = {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1"};

// Fits only tables that have both the Account and the DeliveryPoint column. A form whose head
// lacks either one must bring its own list, as 1099-H, 1098-C and W-2G do.
constexpr IndexRow CommonIndexes[] = {
    DefaultIndex, BulkTinIdIndex, TinIndex, NameControlIndex,
    ApartmentIndex, Name1Index, AccountIndex, ZipIndex,
};

// How a table's head departs from the common one.
struct Head {
    // True puts the two-letter CFSP column between the marks and the recipient.
    bool Cfsp;
    bool Account;
    // A head that names no block gets the common one; only WinnerHead replaces it.
    Fields Recipient = RecipientFields;
};

constexpr Head PlainHead = {false, true};
// Used by nine forms: 1099-DIV, G, INT, K, MISC, OID, PATR and R, and 5498.
constexpr Head CfspHead = {true, true};
constexpr Head HeadWithoutAccount = {false, false};

struct InfoReturn {
    // This number does two jobs: tableName takes the prefix from that row, and
    // FormTableCreatorRows files the creator under it. Two forms with swapped numbers would still
    // compile, and each would then be created under the other's prefix.
    int Row;                         // of the form-type table, which gives the prefix
    Head TableHead;
    Fields Own;
    // These must name columns that the head and the own fields really provide; buildTableDef
    // copies them without comparing the two.
    Indexes TableIndexes = CommonIndexes;
    // Empty for each form except the 1099-K; an empty span simply adds no columns.
    Fields OwnAfterBulkTinId = {};   // own fields that sit inside the tail
};

// ---------------------------------------------------------------------------
// Own fields of the 1099 forms A to MISC.

constexpr FieldRow Own1099A[] = {
    {"Acquired", Date},
    {"Responsible", Bool},
    {"Balance", Currency},
    {"FairMarket", Currency},
    {"Description1", Text, 26},
    {"Description2", Text, 26},
};

// QtySold is an integer, so a fraction of a share cannot be stored here, unlike the Float share
// counts of 3921 and 3922. ReportingState is separate from the State of the recipient's address.
constexpr FieldRow Own1099B[] = {
    {"SecondTINNotice", Bool},
    {"Cusip", Text, 13},
    {"Sale", Date},
    {"Acquisition", Date},
    {"ShortTerm", Bool},
    {"LongTerm", Bool},
    {"Symbol", Text, 13},
    {"QtySold", Integer},
    {"Stocks", Currency},
    {"Gp", Bool},
    {"Gplc", Bool},
    {"LossNotAllowed", Bool},
    {"Cost", Currency},
    {"Federal", Currency},
    {"Wash", Currency},
    {"Noncovered", Bool},
    {"NoncoveredReported", Bool},
    {"Bartering", Currency},
    {"Description", Text, 26},
    {"Profit", Currency},
    {"UnrealLastYear", Currency},
    {"UnrealThisYear", Currency},
    {"Aggregate", Currency},
    {"ReportingState", Text, 2},
    {"StateTax", Currency},
};

constexpr FieldRow Own1099C[] = {
    {"Canceled", Date},
    {"Amount", Currency},
    {"Interest", Currency},
    {"Description1", Text, 26},
    {"Description2", Text, 26},
    {"Description3", Text, 26},
    {"Liable", Bool},
    {"ECode", Text, 1},
    {"FairMarket", Currency},
};

// Shares takes whole numbers only, like QtySold of the 1099-B.
constexpr FieldRow Own1099CAP[] = {
    {"TransactionDate", Date},
    {"Receipts", Currency},
    {"Shares", Integer},
    {"Classes", Text, 12},
};

constexpr FieldRow Own1099DIV[] = {
    {"SecondTINNotice", Bool},
    {"Ordinary", Currency},
    {"QualifiedDividends", Currency},
    {"Capital", Currency},
    {"S1250", Currency},
    {"S1202", Currency},
    {"Collectibles", Currency},
    {"Nondividend", Currency},
    {"Federal", Currency},
    {"Investment", Currency},
    {"ForeignTax", Currency},
    {"ForeignCountry", Text, 10},
    {"Cash", Currency},
    {"NonCash", Currency},
    {"Exempt", Currency},
    {"Private", Currency},
    {"ReportingState", Text, 2},
    {"StateTax", Currency},
};

// Most columns are named after their box on the form, so the number ties a column to the printed
// form. Box3 is text although the boxes around it are amounts.
constexpr FieldRow Own1099G[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"Box3", Text, 4},
    {"Box4", Currency},
    {"Box5", Currency},
    {"Box6", Currency},
    {"Box7", Currency},
    {"Box8", Bool},
    {"Box9", Currency},
    {"BlankBox", Currency},
    {"State1", Text, 2},
    {"State1IncomeTax", Currency},
};

// Months is limited to 0 through 12, matching the twelve monthly amounts below it. The row names
// its members so that the ones it skips keep their defaults; designated initializers must also
// follow the order in which the struct declares them.
constexpr FieldRow Own1099H[] = {
    {"HCTCAdvance", Currency},
    {.Name = "Months", .Type = Integer, .MinValue = 0, .MaxValue = 12},
    {"Jan", Currency},
    {"Feb", Currency},
    {"Mar", Currency},
    {"Apr", Currency},
    {"May", Currency},
    {"Jun", Currency},
    {"Jul", Currency},
    {"Aug", Currency},
    {"Sep", Currency},
    {"Oct", Currency},
    {"Nov", Currency},
    {"Dec", Currency},
};

// The common list without AccountIndex, because this form's head has no Account column for that
// index to use.
constexpr IndexRow Indexes1099H[] = {
    DefaultIndex, BulkTinIdIndex, TinIndex, NameControlIndex,
    ApartmentIndex, Name1Index, ZipIndex,
};

constexpr FieldRow Own1099INT[] = {
    {"SecondTINNotice", Bool},
    {"InterestIncome", Currency},
    {"Early", Currency},
    {"InterestOnBonds", Currency},
    {"Federal", Currency},
    {"Investment", Currency},
    {"ForeignTax", Currency},
    {"ForeignCountry", Text, 10},
    {"TaxExempt", Currency},
    {"PrivateActivity", Currency},
    {"CUSIP", Text, 13},
    {"ReportingState", Text, 2},
    {"StateTax", Currency},
};

// Gross is kept beside the twelve monthly amounts as a column of its own; the definition does not
// tie the total to their sum, so code that changes one has to look after the other.
constexpr FieldRow Own1099K[] = {
    {"MCC", Text, 4},
    {"NumTrx", Integer},
    {"Gross", Currency},
    {"Jan", Currency},
    {"Feb", Currency},
    {"Mar", Currency},
    {"Apr", Currency},
    {"May", Currency},
    {"Jun", Currency},
    {"Jul", Currency},
    {"Aug", Currency},
    {"Sep", Currency},
    {"Oct", Currency},
    {"Nov", Currency},
    {"Dec", Currency},
};

// The payment settlement entity's fields came later and sit between
// BulkTinId and Email.
constexpr FieldRow Own1099KAfterBulkTinId[] = {
    {"PSEName", Text, 40},
    {"PSEPhone", Text, 15},
    {"TypePC", Bool},
    {"TypeTP", Bool},
};

// The Ins columns hold a second name and address, in narrower widths than the recipient's. InsZip
// is nine characters wide and takes in one column what the recipient block splits into Zip (5) and
// ZipExt (4), so the two cannot be copied across without splitting or joining.
constexpr FieldRow Own1099LTC[] = {
    {"Qualified", Bool},
    {"Box1", Currency},
    {"Box2", Currency},
    {"PerDiem", Bool},
    {"Reimbursed", Bool},
    {"InsTIN", Text, 9},
    {"InsName1", Text, 26},
    {"InsName2", Text, 26},
    {"InsStreet", Text, 26},
    {"InsStreet2", Text, 26},
    {"InsStreet3", Text, 26},
    {"InsCity", Text, 13},
    {"InsState", Text, 2},
    {"InsZip", Text, 9},
    {"Chronic", Bool},
    {"Terminal", Bool},
    {"Certified", Date},
};

// Two states can be reported, each with its code, income and tax. Both sets have to stay alike in
// names and types apart from the digit.
constexpr FieldRow Own1099MISC[] = {
    {"SecondTINNotice", Bool},
    {"Rents", Currency},
    {"Royalties", Currency},
    {"Other", Currency},
    {"Federal", Currency},
    {"Fishing", Currency},
    {"Medical", Currency},
    {"Nonemployee", Currency},
    {"Substitute", Currency},
    {"DirectSalesIndicator", Bool},
    {"CropInsurance", Currency},
    {"ExcessGoldenParachute", Currency},
    {"AttorneyFees", Currency},
    {"Box15a", Currency},
    {"Box15b", Currency},
    {"State1", Text, 2},
    {"State1Income", Currency},
    {"State1IncomeTax", Currency},
    {"State2", Text, 2},
    {"State2Income", Currency},
    {"State2IncomeTax", Currency},
};

// ---------------------------------------------------------------------------
// Own fields of 1099-OID to 1099-SA, the 1098, 3921, 3922 and 5498 families
// and W-2G.

constexpr FieldRow Own1099OID[] = {
    {"SecondTINNotice", Bool},
    {"Original", Currency},
    {"Other", Currency},
    {"Early", Currency},
    {"Federal", Currency},
    {"OriginalUS", Currency},
    {"Investment", Currency},
    {"Description1", Text, 26},
    {"Description2", Text, 26},
    {"State1", Text, 2},
    {"State1IncomeTax", Currency},
};

// Box10 is the amount and Box10Type the text that goes with it.
constexpr FieldRow Own1099PATR[] = {
    {"SecondTINNotice", Bool},
    {"Patronage", Currency},
    {"NonPatronage", Currency},
    {"PerUnitRetain", Currency},
    {"Federal", Currency},
    {"Redemption", Currency},
    {"DomesticDeduction", Currency},
    {"InvestmentCredit", Currency},
    {"WorkOpportunityCredit", Currency},
    {"PatronAMTAdjustment", Currency},
    {"Box10", Currency},
    {"Box10Type", Text, 15},
};

// Box5P, Box5S and Box5C are three separate marks for one box; the table itself does not prevent
// more than one from being set.
constexpr FieldRow Own1099Q[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"Box3", Currency},
    {"Box4", Bool},
    {"Box5P", Bool},
    {"Box5S", Bool},
    {"Box5C", Bool},
    {"Box6", Bool},
    {"FMV", Currency},
    {"DistCode", Text, 1},
};

// DistCode is two characters wide, where the 1099-Q and 1099-SA keep a single one. OtherPct and
// YourPct are small integers, so they hold whole percentages only. The state and local groups come
// twice and differ only in their digit.
constexpr FieldRow Own1099R[] = {
    {"RothDate", Text, 4},
    {"Gross", Currency},
    {"Taxable", Currency},
    {"TaxableNotDetermined", Bool},
    {"TotalDist", Bool},
    {"Capital", Currency},
    {"Federal", Currency},
    {"Employee", Currency},
    {"NetUnreal", Currency},
    {"DistCode", Text, 2},
    {"IRASEP", Bool},
    {"Other", Currency},
    {"OtherPct", SmallInt},
    {"YourPct", SmallInt},
    {"TotalEmployee", Currency},
    {"InRothRollover", Currency},
    {"State1", Text, 2},
    {"State1Tax", Currency},
    {"State1Dist", Currency},
    {"Local1", Text, 12},
    {"Local1Tax", Currency},
    {"Local1Dist", Currency},
    {"State2", Text, 2},
    {"State2Tax", Currency},
    {"State2Dist", Currency},
    {"Local2", Text, 12},
    {"Local2Tax", Currency},
    {"Local2Dist", Currency},
};

constexpr FieldRow Own1099S[] = {
    {"Closing", Date},
    {"Gross", Currency},
    {"Description1", Text, 26},
    {"Description2", Text, 26},
    {"Description3", Text, 26},
    {"Description4", Text, 26},
    {"Receive", Bool},
    {"Tax", Currency},
};

// Box 5 is one choice on the form but three marks here, and Own5498SA stores its Box 6 in the same
// way.
constexpr FieldRow Own1099SA[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"DistributionCode", Text, 1},
    {"Box4", Currency},
    {"Box5HSA", Bool},
    {"Box5Archer", Bool},
    {"Box5MSA", Bool},
};

// TotalShares and MntPaidPct are Float, so fractions survive, for example 12.5 percent; the
// percentages of the 1099-R would lose the half. OwnedFrom and OwnedTo also serve the apartment
// index of this form and cannot be renamed alone.
constexpr FieldRow Own1098[] = {
    {"TotalShares", Float},
    {"OwnedFrom", Date},
    {"OwnedTo", Date},
    {"MntPaidPct", Float},
    {"Interest", Currency},
    {"PointsPaid", Currency},
    {"Refund", Currency},
    {"RETax", Currency},
    {"Amortization", Currency},
    {"CapitalReserve", Currency},
    {"Desc1", Text, 26},
    {"Desc2", Text, 26},
    {"Desc3", Text, 26},
    {"Desc4", Text, 26},
};

// Cooperative housing units share an apartment number; the period occupied
// tells their holders apart.
constexpr IndexRow Indexes1098[] = {
    DefaultIndex, BulkTinIdIndex, TinIndex, NameControlIndex,
    {"IX_APARTMENT", "Apartment;OwnedFrom;OwnedTo"},
    Name1Index, AccountIndex, ZipIndex,
};

// Box3 is the column behind IX_VIN in the index list that follows; renaming it here means changing
// it there too.
constexpr FieldRow Own1098C[] = {
    {"Box1", Date},
    {"Box2a", Text, 4},
    {"Box2b", Text, 11},
    {"Box2c", Text, 11},
    {"Box3", Text, 25},
    {"Box4a", Bool},
    {"Box4b", Date},
    {"Box4c", Currency},
    {"Box5a", Bool},
    {"Box5b", Bool},
    {"Box5c", Text, 58},
    {"Box6a", Bool},
    {"Box6b", Currency},
    {"Box6c", Bool},
    {"Box6cDesc", Text, 58},
    {"Box7", Bool},
};

// A donated vehicle is found by its identification number, not an account.
constexpr IndexRow Indexes1098C[] = {
    DefaultIndex, BulkTinIdIndex, TinIndex, NameControlIndex,
    ApartmentIndex, Name1Index, {"IX_VIN", "Box3"}, ZipIndex,
};

constexpr FieldRow Own1098E[] = {
    {"Box1", Currency},
    {"Box2", Bool},
};

// Halftime and Graduate bear names instead of the box numbers 8 and 9 that the sequence leaves
// open between Box7 and Box10.
constexpr FieldRow Own1098T[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"Box3", Bool},
    {"Box4", Currency},
    {"Box5", Currency},
    {"Box6", Currency},
    {"Box7", Bool},
    {"Halftime", Bool},
    {"Graduate", Bool},
    {"Box10", Currency},
};

// SharesTransferred is Float, so part shares can be stored. OptionGranted must exist here and in
// Own3922, because both forms use the index list with IX_GRANTED.
constexpr FieldRow Own3921[] = {
    {"OptionGranted", Date},
    {"OptionExercised", Date},
    {"SharePrice", Currency},
    {"FMV", Currency},
    {"SharesTransferred", Float},
    {"Other1", Text, 25},
    {"Other2", Text, 25},
    {"Other3", Text, 25},
    {"Other4", Text, 25},
};

constexpr FieldRow Own3922[] = {
    {"OptionGranted", Date},
    {"OptionExercised", Date},
    {"FMVG", Currency},
    {"FMVE", Currency},
    {"SharePrice", Currency},
    {"SharesTransferred", Float},
    {"TransferDate", Date},
    {"SharePriceDetermined", Currency},
};

// Stock option statements are also listed by the date the option was granted.
constexpr IndexRow StockOptionIndexes[] = {
    DefaultIndex, BulkTinIdIndex, {"IX_GRANTED", "OptionGranted"}, TinIndex,
    NameControlIndex, ApartmentIndex, Name1Index, AccountIndex, ZipIndex,
};

// Four kinds of account each have a mark ending in Ind and an amount or value elsewhere in the
// list; marks and amounts are separate columns, so setting one does not touch the other.
constexpr FieldRow Own5498[] = {
    {"IRA", Currency},
    {"Rollover", Currency},
    {"RothIRAConversion", Currency},
    {"Rechar", Currency},
    {"FairMarket", Currency},
    {"LifeInsurance", Currency},
    {"IRAInd", Bool},
    {"SEPInd", Bool},
    {"SIMPLEInd", Bool},
    {"RothIRAInd", Bool},
    {"SEP", Currency},
    {"SIMPLE", Currency},
    {"RothIRA", Currency},
    {"RMDInd", Bool},
    {"Box12a", Date},
    {"Box12b", Currency},
    {"Box13a", Currency},
    {"Box13b", Text, 4},
    {"Box13c", Text, 8},
    {"Box14a", Currency},
    {"Box14b", Text, 2},
};

constexpr FieldRow Own5498ESA[] = {
    {"Box1", Currency},
    {"Box2", Currency},
};

constexpr FieldRow Own5498SA[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"Box3", Currency},
    {"Box4", Currency},
    {"Box5", Currency},
    {"Box6HSA", Bool},
    {"Box6Archer", Bool},
    {"Box6MSA", Bool},
};

// The W-2G keeps the winner's name and address in the shorter widths of its
// form and has no location address, delivery point or account.
constexpr FieldRow WinnerFields[] = {
    {"TINType", Text, 3},
    {"TIN", Text, 9},
    {"Name1", Text, 32},
    {"Name2", Text, 32},
    {"NameControl", Text, 4},
    {"Street", Text, 32},
    {"Street3", Text, 32},
    {"Apartment", Text, 4},
    {"City", Text, 19},
    {"State", Text, 2},
    {"Zip", Text, 5},
    {"ZipExt", Text, 4},
};

// Without the CFSP and account columns, and with twelve winner fields in place of the fourteen
// common recipient fields.
constexpr Head WinnerHead = {false, false, WinnerFields};

// Box4 and Box5 are used by the index list of this form. The box numbers skip from 8 to 10, as
// there is no Box9 column.
constexpr FieldRow OwnW2G[] = {
    {"Box1", Currency},
    {"Box2", Currency},
    {"Box3Type", Text, 1},
    {"Box3Amount", Currency},
    {"Box4", Date},
    {"Box5", Text, 15},
    {"Box6", Text, 5},
    {"Box7", Currency},
    {"Box8", Text, 5},
    {"Box10", Text, 5},
    {"Box11", Text, 15},
    {"Box12", Text, 15},
    {"Box13", Text, 2},
    {"Box14", Currency},
};

// Winnings are looked up by winner and date won, and by transaction.
constexpr IndexRow IndexesW2G[] = {
    DefaultIndex, BulkTinIdIndex, TinIndex, NameControlIndex, ApartmentIndex,
    {"IX_NAME1", "Name1;Box4"},
    {"IX_TRX", "Box5"},
    {"IX_DATEWON", "Box4;Name1"},
};

// ---------------------------------------------------------------------------
// The information returns, one line each.

constexpr InfoReturn Form1099A = {6, PlainHead, Own1099A};
constexpr InfoReturn Form1099B = {7, PlainHead, Own1099B};
constexpr InfoReturn Form1099C = {8, PlainHead, Own1099C};
constexpr InfoReturn Form1099CAP = {9, PlainHead, Own1099CAP};
constexpr InfoReturn Form1099DIV = {1, CfspHead, Own1099DIV};
constexpr InfoReturn Form1099G = {10, CfspHead, Own1099G};
// The head and the index list belong together: neither has the account.
constexpr InfoReturn Form1099H = {11, HeadWithoutAccount, Own1099H, Indexes1099H};
constexpr InfoReturn Form1099INT = {2, CfspHead, Own1099INT};
// The index list has to be written out although it is the default, since the fields after
// BulkTinId come behind it in InfoReturn and could not be given by position otherwise.
constexpr InfoReturn Form1099K = {3, CfspHead, Own1099K, CommonIndexes,
                                  Own1099KAfterBulkTinId};
constexpr InfoReturn Form1099LTC = {15, PlainHead, Own1099LTC};
constexpr InfoReturn Form1099MISC = {0, CfspHead, Own1099MISC};
constexpr InfoReturn Form1099OID = {4, CfspHead, Own1099OID};
constexpr InfoReturn Form1099PATR = {5, CfspHead, Own1099PATR};
constexpr InfoReturn Form1099Q = {12, PlainHead, Own1099Q};
constexpr InfoReturn Form1099R = {13, CfspHead, Own1099R};
constexpr InfoReturn Form1099S = {14, PlainHead, Own1099S};
constexpr InfoReturn Form1099SA = {16, PlainHead, Own1099SA};
constexpr InfoReturn Form1098 = {17, PlainHead, Own1098, Indexes1098};
// Its head has no account, so Indexes1098C puts the vehicle index where AccountIndex stands in the
// common list.
constexpr InfoReturn Form1098C = {18, HeadWithoutAccount, Own1098C, Indexes1098C};
constexpr InfoReturn Form1098E = {19, PlainHead, Own1098E};
constexpr InfoReturn Form1098T = {20, PlainHead, Own1098T};
constexpr InfoReturn Form3921 = {21, PlainHead, Own3921, StockOptionIndexes};
constexpr InfoReturn Form3922 = {22, PlainHead, Own3922, StockOptionIndexes};
constexpr InfoReturn Form5498 = {23, CfspHead, Own5498};
constexpr InfoReturn Form5498ESA = {24, PlainHead, Own5498ESA};
constexpr InfoReturn Form5498SA = {25, PlainHead, Own5498SA};
// The winner fields lack DeliveryPoint and the head lacks Account, so the common indexes would
// refer to two missing columns. IndexesW2G therefore drops both and redefines IX_NAME1 over Name1
// and Box4. Rows 26 and 27 are left for the two wage statements.
constexpr InfoReturn FormW2G = {28, WinnerHead, OwnW2G, IndexesW2G};

// ---------------------------------------------------------------------------
// The wage statements.

// Wage statements end like the information returns but have no W-9 date.
constexpr FieldRow WageContactFields[] = {
    {"Email", Text, 40},
    {"Notes", Memo, 128},
};

// The W-2 keeps its own marks, with one Corrected flag where the information returns have two, and
// splits the name into first, middle, last and suffix. That is why it shares no recipient block
// and needs indexes that start from LastName. Address widths differ as well: a street takes 37
// characters here and 40 in the common block, so text moved between them may not fit.
constexpr FieldRow W2Fields[] = {
    {"Control", Text, 10},
    {"Void", Bool},
    {"Reissue", Bool},
    {"Corrected", Bool},
    {"Printed", Bool},
    {"Summary", Bool},
    {"Mag", Bool},
    {"Foreign", Bool},
    {"AppliedFor", Bool},
    {"TINType", Text, 3},
    {"TIN", Text, 9},
    {"FirstName", Text, 15},
    {"MiddleInitial", Text, 1},
    {"LastName", Text, 20},
    {"Suffix", Text, 3},
    {"PaymentEntity", Text, 5},
    {"Street", Text, 37},
    {"Street2", Text, 37},
    {"City", Text, 19},
    {"State", Text, 2},
    {"Zip", Text, 5},
    {"ZipExt", Text, 4},
    {"DeliveryPoint", Text, 2},
    {"ForeignState", Text, 18},
    {"ForeignPostalCode", Text, 10},
    {"CountryCode", Text, 2},
    {"Wages", Currency},
    {"Federal", Currency},
    {"SSWages", Currency},
    {"SSTax", Currency},
    {"MDWages", Currency},
    {"MDTax", Currency},
    {"SSTips", Currency},
    {"AllTips", Currency},
    {"DepCare", Currency},
    {"Nonqual", Currency},
    {"NonqualNot457", Currency},
    {"B12Code1", Text, 2},
    {"B12Amt1", Currency},
    {"B12Code2", Text, 2},
    {"B12Amt2", Currency},
    {"B12Code3", Text, 2},
    {"B12Amt3", Currency},
    {"B12Code4", Text, 2},
    {"B12Amt4", Currency},
    {"B14Line1", Text, 15},
    {"B14Line2", Text, 15},
    {"B14Line3", Text, 15},
    {"B14Line4", Text, 15},
    {"StatutoryEmployee", Bool},
    {"RetirementPlan", Bool},
    {"ThirdPartySickPay", Bool},
    {"State1", Text, 2},
    {"State1Wages", Currency},
    {"State1Tax", Currency},
    {"Local1", Text, 7},
    {"Local1Type", Text, 1},
    {"Local1Wages", Currency},
    {"Local1Tax", Currency},
    {"State2", Text, 2},
    {"State2Wages", Currency},
    {"State2Tax", Currency},
    {"Local2", Text, 7},
    {"Local2Type", Text, 1},
    {"Local2Wages", Currency},
    {"Local2Tax", Currency},
};

// Each list order ends in last name, first name and middle initial, so people who share a control
// number, state or postal code still come out alphabetically. There is no index over BulkTinId,
// although StampFields brings the column.
constexpr IndexRow W2Indexes[] = {
    DefaultIndex,
    TinIndex,
    {"IX_CONTROL", "Control;LastName;FirstName;MiddleInitial"},
    {"IX_NAME", "LastName;FirstName;MiddleInitial"},
    {"IX_STATE", "State;LastName;FirstName;MiddleInitial"},
    {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;LastName;FirstName;MiddleInitial"},
};

// Identity and address of the employee. Only the name parts have an earlier value beside them,
// written out with a leading P; the address exists once. The amounts follow in W2CAmountFields,
// whose prefixed names must not collide with these, so a new field here should not be called
// PWages or CWages.
constexpr FieldRow W2CEmployeeFields[] = {
    {"Void", Bool},
    {"Printed", Bool},
    {"Summary", Bool},
    {"Mag", Bool},
    {"Year", SmallInt},
    {"SSN", Text, 9},
    {"FirstName", Text, 15},
    {"PFirstName", Text, 15},
    {"MiddleInitial", Text, 1},
    {"PMiddleInitial", Text, 1},
    {"LastName", Text, 16},
    {"PLastName", Text, 20},
    {"Suffix", Text, 3},
    {"Street", Text, 34},
    {"Street2", Text, 34},
    {"City", Text, 17},
    {"State", Text, 2},
    {"Zip", Text, 5},
    {"ZipExt", Text, 4},
    {"Foreign", Bool},
    {"ForeignState", Text, 18},
    {"ForeignPostalCode", Text, 10},
    {"CountryCode", Text, 2},
    {"IncorrectSSN", Text, 9},
};

// The amounts and codes of a W-2c, once as previously reported ("P") and
// once as corrected ("C").
constexpr FieldRow W2CAmountFields[] = {
    {"Wages", Currency},
    {"Federal", Currency},
    {"SSWages", Currency},
    {"SSTax", Currency},
    {"MDWages", Currency},
    {"MDTax", Currency},
    {"SSTips", Currency},
    {"AllTips", Currency},
    {"AdvEIC", Currency},
    {"DepCare", Currency},
    {"Nonqual", Currency},
    {"B12Code1", Text, 2},
    {"B12Amt1", Currency},
    {"B12Code2", Text, 2},
    {"B12Amt2", Currency},
    {"B12Code3", Text, 2},
    {"B12Amt3", Currency},
    {"B12Code4", Text, 2},
    {"B12Amt4", Currency},
    {"STA", Bool},
    {"RET", Bool},
    {"TPS", Bool},
    {"B14Line1", Text, 15},
    {"B14Line2", Text, 15},
    {"B14Line3", Text, 15},
    {"B14Line4", Text, 15},
    {"State1", Text, 2},
    {"State1ID", Text, 15},
    {"State1Wages", Currency},
    {"State1Tax", Currency},
    {"Local1Wages", Currency},
    {"Local1Tax", Currency},
    {"Local1", Text, 10},
    {"State2", Text, 2},
    {"State2ID", Text, 15},
    {"State2Wages", Currency},
    {"State2Tax", Currency},
    {"Local2Wages", Currency},
    {"Local2Tax", Currency},
    {"Local2", Text, 10},
};

// IX_TIN keeps the index name used by the other tables but covers SSN, as this table has no TIN
// column. The postal index has no DeliveryPoint for the same reason. State is the one of the
// address, not PState1 or CState1.
constexpr IndexRow W2CIndexes[] = {
    DefaultIndex,
    {"IX_TIN", "SSN"},
    {"IX_STATE", "State;LastName;FirstName;MiddleInitial"},
    {"IX_NAME", "LastName;FirstName;MiddleInitial"},
    {"IX_ZIP", "Zip;ZipExt;LastName;FirstName;MiddleInitial"},
};

// One table serves all clients, so its name carries no client id. PSickPay and CSickPay are
// written out in full because this layout uses no prefixed segment. It has no stamp or contact
// columns.
constexpr FieldRow TW3CFields[] = {
    {"IncorrectEIN", Text, 11},
    {"IncorrectEstablishment", Text, 4},
    {"IncorrectEmployerType", Text, 1},
    {"IncorrectEmployerKind", Text, 1},
    {"DecreasesLine1", Text, 60},
    {"DecreasesLine2", Text, 60},
    {"Adjustment", Bool},
    {"DateFiled", Date},
    {"PSickPay", Currency},
    {"CSickPay", Currency},
};

// Common indexes over TIN, names or postal code would find no columns in this table.
constexpr IndexRow TW3CIndexes[] = {
    DefaultIndex,
    {"IX_ID", "ID"},
};

// ---------------------------------------------------------------------------
// The one builder.

TTableDef buildTableDef(const QString& name, std::initializer_list<Segment> layout,
                        Indexes indexes)
{
    // Fields come out in the order of the segments, and indexes in the order of their list. The
    // segments are only read during the call, so a temporary list from the caller is enough.
    // Neither duplicate field names nor index columns without a field are noticed here; the
    // constant lists have to be right.
    TTableDef def;
    def.Name = name;
    for (const Segment& segment : layout) {
        // Converted once per segment and handed to each row: "P" turns Wages into PWages, and the
        // empty default leaves names as written.
        const QString namePrefix = QString::fromLatin1(segment.NamePrefix);
        for (const FieldRow& f : segment.Rows)
            def.Fields.push_back(ToFieldDef(f, namePrefix));
    }
    for (const IndexRow& ix : indexes)
        def.Indexes.push_back(ToIndexDef(ix));
    return def;
}

QString tableName(int formTypeRow, const QString& clientId)
{
    // The prefix and the id are joined without a separator, exactly as EnsureFormTable joins them;
    // both must stay the same or its final check would look for another name. The row is not
    // range-checked, so it must be one that FormTypeTable has.
    return FormTypeTable[formTypeRow].TablePrefix + clientId;
}

TTableDef infoReturnDef(const InfoReturn& form, const QString& clientId)
{
    const Head& head = form.TableHead;
    // The order of these nine segments is the column order of the table, and a segment that does
    // not apply is an empty span. For the 1099-A this gives 2 key fields, 7 marks, 14 recipient
    // fields, 1 account, 6 own fields, 6 stamps and 3 contact fields, 39 in all. The 1099-K adds
    // CFSP, has 15 own fields and puts 4 more behind BulkTinId, which makes 53.
    return buildTableDef(tableName(form.Row, clientId),
                         {
                             {KeyFields},
                             {ReturnMarkFields},
                             {head.Cfsp ? Fields(CfspFields) : Fields()},
                             {head.Recipient},
                             {head.Account ? Fields(AccountFields) : Fields()},
                             {form.Own},
                             {StampFields},
                             {form.OwnAfterBulkTinId},
                             {ContactFields},
                         },
                         form.TableIndexes);
}

} // namespace

bool IsValidTableClientId(const QString& clientId)
{
    // Eight is also the width of the Id column in KeyFields, so an accepted id fits there uncut.
    if (clientId.size() > 8)
        return false;
    for (QChar c : clientId) {
        // Compared by character range and not with QChar::isLetter, which would admit accented and
        // non-Latin letters. Lower case is refused, not converted: ACME01 passes, acme01 does not.
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit)
            return false;
    }
    return true;
}

// Each information return's definition and creator, named as the callers know them.
#define FW_INFO_RETURN_TABLE(Creator, form)                                  \
    TTableDef Creator##Def(const QString& clientId)                          \
    {                                                                        \
        return infoReturnDef(form, clientId);                                \
    }                                                                        \
    void Creator(TDatabase& db, const QString& clientId)                     \
    {                                                                        \
        db.createTable(Creator##Def(clientId));                              \
    }

// Expands to Create1099ATableDef, which only builds the definition, and Create1099ATable, which
// creates it in the database without testing whether the table exists. A new information return
// needs its InfoReturn, a line here and a row in FormTableCreatorRows.
FW_INFO_RETURN_TABLE(Create1099ATable, Form1099A)
FW_INFO_RETURN_TABLE(Create1099BTable, Form1099B)
FW_INFO_RETURN_TABLE(Create1099CTable, Form1099C)
FW_INFO_RETURN_TABLE(Create1099CAPTable, Form1099CAP)
FW_INFO_RETURN_TABLE(Create1099DIVTable, Form1099DIV)
FW_INFO_RETURN_TABLE(Create1099GTable, Form1099G)
FW_INFO_RETURN_TABLE(Create1099HTable, Form1099H)
FW_INFO_RETURN_TABLE(Create1099INTTable, Form1099INT)
FW_INFO_RETURN_TABLE(Create1099KTable, Form1099K)
FW_INFO_RETURN_TABLE(Create1099LTCTable, Form1099LTC)
FW_INFO_RETURN_TABLE(Create1099MISCTable, Form1099MISC)
FW_INFO_RETURN_TABLE(Create1099OIDTable, Form1099OID)
FW_INFO_RETURN_TABLE(Create1099PATRTable, Form1099PATR)
FW_INFO_RETURN_TABLE(Create1099QTable, Form1099Q)
FW_INFO_RETURN_TABLE(Create1099RTable, Form1099R)
FW_INFO_RETURN_TABLE(Create1099STable, Form1099S)
FW_INFO_RETURN_TABLE(Create1099SATable, Form1099SA)
FW_INFO_RETURN_TABLE(Create1098Table, Form1098)
FW_INFO_RETURN_TABLE(Create1098CTable, Form1098C)
FW_INFO_RETURN_TABLE(Create1098ETable, Form1098E)
FW_INFO_RETURN_TABLE(Create1098TTable, Form1098T)
FW_INFO_RETURN_TABLE(Create3921Table, Form3921)
FW_INFO_RETURN_TABLE(Create3922Table, Form3922)
FW_INFO_RETURN_TABLE(Create5498Table, Form5498)
FW_INFO_RETURN_TABLE(Create5498ESATable, Form5498ESA)
FW_INFO_RETURN_TABLE(Create5498SATable, Form5498SA)
FW_INFO_RETURN_TABLE(CreateW2GTable, FormW2G)

#undef FW_INFO_RETURN_TABLE

TTableDef CreateW2TableDef(const QString& clientId)
{
    // Wage statements bypass infoReturnDef because their marks, names and contact fields differ;
    // only the key and stamp segments are shared.
    return buildTableDef(tableName(FormTypeW2, clientId),
                         {{KeyFields}, {W2Fields}, {StampFields}, {WageContactFields}},
                         W2Indexes);
}

TTableDef CreateW2CTableDef(const QString& clientId)
{
    // The amount list goes in twice, so its 40 rows become 80 columns: first PWages to PLocal2,
    // then CWages to CLocal2. An entry added to the list therefore adds a column to each half and
    // keeps the halves parallel. With 2 key, 24 employee, 6 stamp and 2 contact fields the table
    // has 114 columns.
    return buildTableDef(tableName(FormTypeW2C, clientId),
                         {
                             {KeyFields},
                             {W2CEmployeeFields},
                             {W2CAmountFields, "P"},
                             {W2CAmountFields, "C"},
                             {StampFields},
                             {WageContactFields},
                         },
                         W2CIndexes);
}

TTableDef CreateTW3CTableDef()
{
    return buildTableDef(TW3CTableName, {{KeyFields}, {TW3CFields}}, TW3CIndexes);
}

void CreateW2Table(TDatabase& db, const QString& clientId)
{
    db.createTable(CreateW2TableDef(clientId));
}

void CreateW2CTable(TDatabase& db, const QString& clientId)
{
    // Creates the W-2c table alone; the W-3c table comes along only through createW2CWithTW3C.
    db.createTable(CreateW2CTableDef(clientId));
}

void CreateTW3CTable(TDatabase& db)
{
    db.createTable(CreateTW3CTableDef());
}

// ---------------------------------------------------------------------------
// Creating a client's table on first use.

namespace {

// The W-2c table's corrections are summed into the shared W-3c table, which
// must exist before the first W-2c table.
void createW2CWithTW3C(TDatabase& db, const QString& clientId)
{
    // The test is needed because the table is shared: the first client with a W-2c creates it, and
    // later clients find it there. CreateTW3CTable makes no such test itself.
    if (!db.tableExists(TW3CTableName))
        CreateTW3CTable(db);
    CreateW2CTable(db, clientId);
}

// Pairs a creator with its form-type row so that the list below can be written in a readable
// order.
struct TFormTableCreatorRow {
    int Row;
    TFormTableCreator Create;
};

// The information returns take their row from the same InfoReturn that supplies the prefix, so
// creator and table name cannot drift apart. The W-2c entry names the wrapper and not
// CreateW2CTable, which would leave the shared table out.
constexpr TFormTableCreatorRow FormTableCreatorRows[] = {
    {Form1099MISC.Row, Create1099MISCTable}, {Form1099DIV.Row, Create1099DIVTable},
    {Form1099INT.Row, Create1099INTTable},   {Form1099K.Row, Create1099KTable},
    {Form1099OID.Row, Create1099OIDTable},   {Form1099PATR.Row, Create1099PATRTable},
    {Form1099A.Row, Create1099ATable},       {Form1099B.Row, Create1099BTable},
    {Form1099C.Row, Create1099CTable},       {Form1099CAP.Row, Create1099CAPTable},
    {Form1099G.Row, Create1099GTable},       {Form1099H.Row, Create1099HTable},
    {Form1099Q.Row, Create1099QTable},       {Form1099R.Row, Create1099RTable},
    {Form1099S.Row, Create1099STable},       {Form1099LTC.Row, Create1099LTCTable},
    {Form1099SA.Row, Create1099SATable},     {Form1098.Row, Create1098Table},
    {Form1098C.Row, Create1098CTable},       {Form1098E.Row, Create1098ETable},
    {Form1098T.Row, Create1098TTable},       {Form3921.Row, Create3921Table},
    {Form3922.Row, Create3922Table},         {Form5498.Row, Create5498Table},
    {Form5498ESA.Row, Create5498ESATable},   {Form5498SA.Row, Create5498SATable},
    {FormTypeW2, CreateW2Table},             {FormTypeW2C, createW2CWithTW3C},
    {FormW2G.Row, CreateW2GTable},
};

// The creators indexed by form-type row, whatever the order above.
constexpr std::array<TFormTableCreator, FormTypeWithTableCount> FormTableCreators = [] {
    // The empty braces set each slot to null, which is what the completeness check looks for. A
    // row number beyond the array stops compilation, since an out-of-range access is not allowed
    // in a constant expression.
    std::array<TFormTableCreator, FormTypeWithTableCount> byRow{};
    for (const TFormTableCreatorRow& row : FormTableCreatorRows)
        byRow[row.Row] = row.Create;
    return byRow;
}();

// Finds a slot that no entry filled. If the 1099-A carried row 7 instead of 6, it would share a
// slot with the 1099-B, slot 6 would stay null and the build would stop. It sees only gaps, not
// whether a creator sits in the right slot.
constexpr bool FormTableCreatorsComplete()
{
    for (TFormTableCreator create : FormTableCreators)
        if (!create)
            return false;
    return true;
}
static_assert(FormTableCreatorsComplete(), "every form-type row with a table has its creator");

// A signed count, so that it compares directly with the int row numbers.
constexpr int FormTableCreatorCount = int(std::size(FormTableCreators));

// Searches only the rows that have a table, and the first equal prefix wins. The comparison is
// exact and case-sensitive; an unknown prefix gives null, which the caller has to handle.
TFormTableCreator creatorOfPrefix(const QString& prefix)
{
    for (int row = 0; row < FormTableCreatorCount; ++row)
        if (FormTypeTable[row].TablePrefix == prefix)
            return FormTableCreators[row];
    return nullptr;
}

} // namespace

TFormTableCreator FormTableCreator(int formTypeRow)
{
    // Both ends are tested because the row comes from the caller: with 29 creators, 0 to 28 are
    // answered, while -1 or 29 gives null. Callers must test for null before they call the result.
    if (formTypeRow < 0 || formTypeRow >= FormTableCreatorCount)
        return nullptr;
    return FormTableCreators[formTypeRow];
}

// Makes sure the client's table exists before it is used. Each return gives true; failures go to
// ErrorAbort instead of a false result. Calling it again for the same table is harmless, since the
// existing table ends the work early.
bool EnsureFormTable(TDatabase& db, const QString& prefix, const QString& clientId)
{
    // Joined before the id is checked because the refusal message quotes the full name too; the
    // database sees the name only after the check.
    const QString name = prefix + clientId;
    // The id becomes part of a table name: refuse anything but a client id.
    if (!IsValidTableClientId(clientId))
        ErrorAbort(QStringLiteral("Unable to create table %1: \"%2\" is not a client id "
                                  "(1 to 8 letters A-Z or digits)")
                       .arg(name, clientId));
    // The creators do not look for an existing table, so this test has to come before them.
    if (db.tableExists(name))
        return true;
    // An unknown prefix creates nothing here and is caught by the check that follows.
    if (TFormTableCreator create = creatorOfPrefix(prefix))
        create(db, clientId);
    // Asking the database again covers two cases with one message: no creator for the prefix, and
    // a creator that returned without the table being there.
    if (!db.tableExists(name))
        ErrorAbort(QStringLiteral("Unable to create table ") + name);
    return true;
}
