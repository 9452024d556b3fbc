/*
 * Describes the columns and indexes of the fixed tables and creates those that a database does not
 * have yet. Each definition function builds a fresh TTableDef from literal rows through makeDef,
 * and a create function hands it to the database. FixedTables pairs the two, and
 * CreateMissingFixedTables walks that list, testing each name before it creates the table. A table
 * that already exists is not altered here. Other code finds columns and indexes by these names as
 * text, so a rename has to be made on both sides.
 */
#include "foundation/FixedTables.h"

#include <initializer_list>

#include "foundation/SchemaRows.h"
#include "platform/Database.h"

namespace {

using namespace schema;

// Turns the literal rows into a definition that owns its data. The arrays behind the braced lists
// of a call last only until that call is over, so the rows are converted here and the lists are
// not kept. Columns and indexes keep the order in which they are written.
TTableDef makeDef(const char* name, std::initializer_list<FieldRow> fields,
                  std::initializer_list<IndexRow> indexes)
{
    TTableDef def;
    def.Name = QString::fromLatin1(name);
    for (const FieldRow& f : fields)
        def.Fields.push_back(ToFieldDef(f));
    for (const IndexRow& ix : indexes)
        def.Indexes.push_back(ToIndexDef(ix));
    return def;
}

// Shared by States and CFSPPS, so a column added here appears in both. The array behind a named
// initializer_list lives as long as the list object, here the whole run of the program, which is
// why it can be passed to makeDef again and again.
const std::initializer_list<FieldRow> StateFields = {
    {"Id", Text, 2},
    {"Name", Text, 20},
    {"CFSP", Text, 2},
    {"FIPSCode", Text, 2},
};

} // namespace

// GetCountryName selects IX_CODE to search by code and goes back to IX_COUNTRY afterwards, so both
// index names must stay as they are.
TTableDef CountryTableDef()
{
    // The key is the automatic Counter, while Country and Code have plain lookup indexes. The
    // table itself therefore does not stop two rows from having the same code; a search by code
    // uses the row it lands on first.
    return makeDef("Country",
                   {
                       {"Counter", AutoInc},
                       {"Country", Text, 32},
                       {"Code", Text, 2},
                   },
                   {
                       {"COUNTRY", "Counter", Primary},
                       {"IX_COUNTRY", "Country", Lookup},
                       {"IX_CODE", "Code", Lookup},
                   });
}

// Id is the key, so there is one row per two-character state id.
TTableDef StatesTableDef()
{
    // IX_NAME is also an index name in CFSPPS, Client and Employee. Index names are unique only
    // within one table here, so an index has to be chosen through its table.
    return makeDef("States", StateFields,
                   {
                       {"STATES", "Id", Primary},
                       {"IX_NAME", "Name", Lookup},
                   });
}

// Has the same columns and the same kind of indexes as States, but is a table of its own: a row
// added to one does not show up in the other.
TTableDef CFSPPSTableDef()
{
    return makeDef("CFSPPS", StateFields,
                   {
                       {"CFSPPS", "Id", Primary},
                       {"IX_NAME", "Name", Lookup},
                   });
}

// Holds the payer twice, once in plain columns and once in columns with the prefix "Corporate".
// PayerText and PayerFlag build the second name from the first, so "City" needs "CorporateCity"
// beside it. A new payer column that is read through them must be added as a pair, with the same
// type and width.
TTableDef ClientTableDef()
{
    // Columns whose names start with "Password" are treated as passwords by ClientAfterInsert,
    // which blanks them, and by SealClientPasswords, which hashes them. Another kind of data must
    // not be stored under that prefix. LockedForms has to stay as wide as the 64 zeros written to
    // new rows, and TaxYear has room for the four digits set there. Zip and ZipExt are separate
    // columns of 5 and 4 characters, unlike in Transmitter.
    return makeDef("Client",
                   {
                       {"Id", Text, 8},
                       {"InActive", Bool},
                       {"SourceId", Text, 8},
                       {"CorrectedReturns", Bool},
                       {"TaxYear", Text, 4},
                       {"CFSP", Bool},
                       {"FinalReturn", Bool},
                       {"Name1", Text, 40},
                       {"Name2", Text, 40},
                       {"Street1", Text, 40},
                       {"Street2", Text, 40},
                       {"Street3", Text, 40},
                       {"City", Text, 25},
                       {"State", Text, 2},
                       {"Zip", Text, 5},
                       {"ZipExt", Text, 4},
                       {"Foreign", Bool},
                       {"TransferAgent", Bool},
                       {"CorporateName1", Text, 40},
                       {"CorporateName2", Text, 40},
                       {"CorporateStreet1", Text, 40},
                       {"CorporateStreet2", Text, 40},
                       {"CorporateStreet3", Text, 40},
                       {"CorporateCity", Text, 25},
                       {"CorporateState", Text, 2},
                       {"CorporateZip", Text, 5},
                       {"CorporateZipExt", Text, 4},
                       {"CorporateForeign", Bool},
                       {"CorporateTransferAgent", Bool},
                       {"CorporateApplies", Bool},
                       {"NameControl", Text, 4},
                       {"TINType", Text, 3},
                       {"TIN", Text, 9},
                       {"RTN", Text, 13},
                       {"OfficeCode", Text, 4},
                       {"Telephone", Text, 15},
                       {"Contact", Text, 20},
                       {"TelephoneForQuestions", Text, 15},
                       {"ContactForQuestions", Text, 20},
                       {"PrintTelephone", Bool},
                       {"PrintContact", Bool},
                       {"Fax", Text, 15},
                       {"EMail", Text, 30},
                       {"W2TypeOfEmployer", Text, 1},
                       {"W2KindOfEmployer", Text, 1},
                       {"W2ComputeFICA", Bool},
                       {"W2EstablishmentNumber", Text, 4},
                       {"W2SetControl", Bool},
                       {"W2SuppressFullName", Bool},
                       {"W3ThirdPartySickPayPayer", Bool},
                       {"W3ThirdPartySickPayWH", Currency},
                       {"W3OtherEIN", Text, 9},
                       {"T98TotalShares", Float},
                       {"T98Amortization", Currency},
                       {"T98MortgageInterest", Currency},
                       {"T98RealEstateTaxes", Currency},
                       {"T98CapitalReserve", Currency},
                       {"T98SuppressApartment", Bool},
                       {"T98PrintOwnership", Bool},
                       {"T99KPSE", Bool},
                       {"T99KEPF", Bool},
                       {"T99KTPP", Bool},
                       {"T99KPSEName", Text, 40},
                       {"T99KPSEPhone", Text, 15},
                       {"SuppressInstructionsA", Bool},
                       {"MMREFAgentIndicator", Text, 1},
                       {"MMREFAgentEIN", Text, 9},
                       {"MMREFAgentForEIN", Text, 9},
                       {"MMREFTermBusiness", Bool},
                       {"MMREFTaxCode", Text, 1},
                       {"MMREFForeignState", Text, 23},
                       {"MMREFPostalCode", Text, 15},
                       {"MMREFCountryCode", Text, 2},
                       {"LockedForms", Text, 64},
                       // Passwords are kept as salted hashes, longer than the typed text.
                       {"Password", Text, 128},
                       // One password per form type, "Password" + form code.
                       {"PasswordBT", Text, 128},
                       {"Password3", Text, 128},
                       {"PasswordX", Text, 128},
                       {"Password2", Text, 128},
                       {"Password8", Text, 128},
                       {"Password4", Text, 128},
                       {"PasswordB", Text, 128},
                       {"Password5", Text, 128},
                       {"PasswordP", Text, 128},
                       {"Password1", Text, 128},
                       {"PasswordF", Text, 128},
                       {"PasswordJ", Text, 128},
                       {"Password6", Text, 128},
                       {"PasswordMC", Text, 128},
                       {"PasswordT", Text, 128},
                       {"PasswordA", Text, 128},
                       {"PasswordD", Text, 128},
                       {"Password7", Text, 128},
                       {"PasswordQ", Text, 128},
                       {"Password9", Text, 128},
                       {"PasswordS", Text, 128},
                       {"PasswordM", Text, 128},
                       {"PasswordL", Text, 128},
                       {"PasswordV", Text, 128},
                       {"PasswordK", Text, 128},
                       {"PasswordN", Text, 128},
                       {"PasswordZ", Text, 128},
                       {"PasswordU", Text, 128},
                       {"PasswordW", Text, 128},
                       {"PasswordW2", Text, 128},
                       {"PasswordW2C", Text, 128},
                       {"Notes", Memo, 128},
                       {"1098TInstructions", Memo, 128},
                   },
                   {
                       {"CLIENT", "Id", Primary},
                       {"IX_NAME", "Name1", Lookup},
                       {"IX_TIN", "TIN", Lookup},
                   });
}

// ClientID has the same width as Id in Client, 8 characters, so a client id fits without being
// cut.
TTableDef CSIDTableDef()
{
    // The key joins ClientID and State: a client can have many states, but only one StateID for
    // each. ClientID comes first, so the rows of one client lie together in this index.
    return makeDef("CSID",
                   {
                       {"ClientID", Text, 8},
                       {"State", Text, 2},
                       {"StateID", Text, 15},
                       {"StateIndicator", Bool},
                   },
                   {
                       {"CSID", "ClientID;State", Primary},
                   });
}

// The key is MyGuid and not the user, so the same UserID may appear in several rows at once.
TTableDef ActiveUsersTableDef()
{
    // IX_USERID sorts the rows of one user by LogonDate, and as a lookup index it accepts repeated
    // values.
    return makeDef("ActiveUsers",
                   {
                       {"UserID", Text, 32},
                       {"ClientID", Text, 8},
                       {"LogonDate", DateTime},
                       {"MyGuid", Text, 38},
                   },
                   {
                       {"IX_MYGUID", "MyGuid", Primary},
                       {"IX_USERID", "UserID;LogonDate", Lookup},
                   });
}

// LoadIndicia reads one row, the first. It takes the three IMB columns in any case, but Line1 to
// Line5 only when Active is set.
TTableDef IndiciaTableDef()
{
    return makeDef("Indicia",
                   {
                       {"Counter", AutoInc},
                       {"Active", Bool},
                       {"Line1", Text, 20},
                       {"Line2", Text, 20},
                       {"Line3", Text, 20},
                       {"Line4", Text, 20},
                       {"Line5", Text, 20},
                       {"IMBBID", Text, 2},
                       {"IMBSID", Text, 3},
                       {"IMBMID", Text, 9},
                   },
                   {
                       {"IX_DEFAULT", "Counter", Primary},
                   });
}

// Zip, CompanyZip and SubmitterZip each hold code and extension together in up to 9 characters.
// TransmitterCalcFields splits them for display, and it does so only at exactly nine characters,
// so they are to be stored without a dash. The fields it fills, such as ZipCode and SubmitterEIN,
// are calculated and have no column here.
TTableDef TransmitterTableDef()
{
    // Columns sized with ProtectedSecretSize hold the protected form of a secret, so their width
    // follows that constant and not the length of what the user types. EIN is 9 characters wide
    // and has no room for a dash; formatting is left to TransmitterCalcFields.
    return makeDef("Transmitter",
                   {
                       {"TIN", Text, 9},
                       {"TCC", Text, 5},
                       {"TUID", Text, 35},
                       {"TPSWD", Text, ProtectedSecretSize},
                       {"TPIN", Text, ProtectedSecretSize},
                       {"TTUID", Text, 35},
                       {"TTPSWD", Text, ProtectedSecretSize},
                       {"TTPIN", Text, ProtectedSecretSize},
                       {"FPSWD", Text, ProtectedSecretSize},
                       {"ForeignEntity", Bool},
                       {"Name1", Text, 35},
                       {"Name2", Text, 35},
                       {"Address", Text, 35},
                       {"City", Text, 22},
                       {"State", Text, 2},
                       {"Province", Text, 2},
                       {"Country", Text, 2},
                       {"Zip", Text, 9},
                       {"CompanyName1", Text, 35},
                       {"CompanyName2", Text, 35},
                       {"CompanyAddress", Text, 35},
                       {"CompanyCity", Text, 22},
                       {"CompanyState", Text, 2},
                       {"CompanyZip", Text, 9},
                       {"ContactName", Text, 20},
                       {"ContactTelephone", Text, 15},
                       {"ContactEmail", Text, 35},
                       {"EIN", Text, 9},
                       {"PIN", Text, 8},
                       {"SPSWD", Text, ProtectedSecretSize},
                       {"SubmitterName", Text, 57},
                       {"SubmitterDeliveryAddress", Text, 22},
                       {"SubmitterLocationAddress", Text, 22},
                       {"SubmitterCity", Text, 22},
                       {"SubmitterState", Text, 2},
                       {"SubmitterZip", Text, 9},
                       {"SubmitterContact", Text, 27},
                       {"SubmitterTelephone", Text, 15},
                       {"SubmitterEmail", Text, 40},
                       {"SubmitterFax", Text, 10},
                       {"PreferredMethod", Text, 1},
                       {"PreparerCode", Text, 1},
                       {"Notes", Memo, 240},
                   },
                   {
                       // Not unique: the data module keeps only the first row,
                       // but a second one must not break a start.
                       {"TRANSMITTER", "TIN", Lookup},
                   });
}

// TIN is the key, so there is one master row for each taxpayer number. SaveMaster selects the
// RECIPIENT index by name and searches it with a single TIN value, so both the index name and its
// one-column key must stay.
TTableDef RecipientTableDef()
{
    // Withhold exists for the master only: PickRecipient reads it to warn the user, but it is not
    // in RecipientMasterFields and is not copied to or from the forms. A column that should travel
    // with a recipient has to be added to that list as well.
    return makeDef("Recipient",
                   {
                       {"TIN", Text, 9},
                       {"TINType", Text, 3},
                       {"Name1", Text, 40},
                       {"Name2", Text, 40},
                       {"NameControl", Text, 4},
                       {"Foreign", Bool},
                       {"Street", Text, 40},
                       {"Street2", Text, 40},
                       {"Street3", Text, 40},
                       {"Apartment", Text, 4},
                       {"City", Text, 25},
                       {"State", Text, 2},
                       {"Zip", Text, 5},
                       {"ZipExt", Text, 4},
                       {"DeliveryPoint", Text, 2},
                       {"Withhold", Bool},
                       {"BulkTinResult", Text, 1},
                       {"Email", Text, 40},
                   },
                   {
                       {"RECIPIENT", "TIN", Primary},
                       {"IX_NAME1", "Name1", Lookup},
                       {"IX_NAMECONTROL", "NameControl", Lookup},
                       {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", Lookup},
                   });
}

// As with Recipient, SaveMaster finds a row through the index named after the table, using TIN
// alone. Names are kept in parts here, so there is no Name1, and SaveEmployee asks for both
// LastName and FirstName before it saves.
TTableDef EmployeeTableDef()
{
    // IX_NAME sorts by last name, then first name, then initial, and accepts repeated values, so
    // two employees with the same name can both be stored under different TINs.
    return makeDef("Employee",
                   {
                       {"TIN", Text, 9},
                       {"TINType", Text, 3},
                       {"FirstName", Text, 15},
                       {"MiddleInitial", Text, 1},
                       {"LastName", Text, 20},
                       {"Suffix", Text, 4},
                       {"Foreign", Bool},
                       {"Street", Text, 37},
                       {"Street2", Text, 37},
                       {"City", Text, 19},
                       {"State", Text, 2},
                       {"Zip", Text, 5},
                       {"ZipExt", Text, 4},
                       {"DeliveryPoint", Text, 2},
                       {"ForeignState", Text, 18},
                       {"ForeignPostalCode", Text, 10},
                       {"CountryCode", Text, 3},
                       {"BulkTinResult", Text, 1},
                       {"Email", Text, 40},
                   },
                   {
                       {"EMPLOYEE", "TIN", Primary},
                       {"IX_NAME", "LastName;FirstName;MiddleInitial", Lookup},
                   });
}

// This definition is not in the FixedTables list, so CreateMissingFixedTables does not create the
// Forms table.
TTableDef FormsTableDef()
{
    // The index on FormID is a lookup index and there is no primary one, so the table does not
    // force form ids to be unique.
    return makeDef("Forms",
                   {
                       {"FormID", Text, 10},
                       {"EMF", Blob},
                   },
                   {
                       {"IX_FORMID", "FormID", Lookup},
                   });
}

// None of these functions checks whether the table is already there; CreateMissingFixedTables does
// that before it calls them. Each takes its layout from the matching definition function, so a
// layout is changed in one place only.
void CreateCountryTable(TDatabase& db) { db.createTable(CountryTableDef()); }
void CreateStatesTable(TDatabase& db) { db.createTable(StatesTableDef()); }
void CreateCFSPPSTable(TDatabase& db) { db.createTable(CFSPPSTableDef()); }
void CreateClientTable(TDatabase& db) { db.createTable(ClientTableDef()); }
void CreateCSIDTable(TDatabase& db) { db.createTable(CSIDTableDef()); }
void CreateActiveUsersTable(TDatabase& db) { db.createTable(ActiveUsersTableDef()); }
void CreateIndiciaTable(TDatabase& db) { db.createTable(IndiciaTableDef()); }
void CreateTransmitterTable(TDatabase& db) { db.createTable(TransmitterTableDef()); }
void CreateRecipientTable(TDatabase& db) { db.createTable(RecipientTableDef()); }
void CreateEmployeeTable(TDatabase& db) { db.createTable(EmployeeTableDef()); }

// The list is built on the first call and then kept, so the returned reference stays valid for the
// rest of the run.
const std::vector<TFixedTable>& FixedTables()
{
    // Each row must pair a definition with the create function of the same table.
    // CreateMissingFixedTables tests the name from the first and then calls the second, so a mixed
    // pair would test one table and create another. A new fixed table is created only once it has
    // a row here.
    static const std::vector<TFixedTable> tables = {
        {CountryTableDef, CreateCountryTable},
        {StatesTableDef, CreateStatesTable},
        {CFSPPSTableDef, CreateCFSPPSTable},
        {ClientTableDef, CreateClientTable},
        {CSIDTableDef, CreateCSIDTable},
        {ActiveUsersTableDef, CreateActiveUsersTable},
        {IndiciaTableDef, CreateIndiciaTable},
        {TransmitterTableDef, CreateTransmitterTable},
        {RecipientTableDef, CreateRecipientTable},
        {EmployeeTableDef, CreateEmployeeTable},
    };
    return tables;
}

// Returns the names of the tables made by this call, in list order. A database that holds only
// Country and States gets the other eight and returns CFSPPS to Employee; one that holds all ten
// gives an empty list.
QStringList CreateMissingFixedTables(TDatabase& db)
{
    QStringList created;
    for (const TFixedTable& table : FixedTables()) {
        const QString name = table.Def().Name;
        // Only the name is compared. A table with this name but with older or other columns counts
        // as present and is left as it is.
        if (db.tableExists(name))
            continue;
        // Tables are created one by one. If one of them throws, the loop ends and no list is
        // returned; on the next call the tables that exist by then are passed over.
        table.Create(db);
        // Added only after Create has returned, so the list never names a table whose creation
        // threw.
        created << name;
    }
    return created;
}
