// The data module's routines that the windows share over its open tables:
// the payer as filed, address blocks, the recipient and employee masters and
// their lookups, state ids, country names, indicia and new-row defaults.
#include "foundation/FWDMod.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "foundation/LookupDialog.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/Abort.h"
#include "platform/SecretHash.h"
#include "platform/TableFilter.h"

namespace {

constexpr int LookupHelpTopic = 1720;

// One list serves both directions: PickRecipient copies these columns from the master into a form
// row, and SaveRecipient compares them and copies them back. Withhold is not among them, so saving
// a form leaves that flag of an existing master row as it was.
const QStringList& RecipientMasterFields()
{
    static const QStringList fields = {
        "TIN",    "TINType", "Name1",   "Name2",     "NameControl", "Foreign",
        "Street", "Street2", "Street3", "Apartment", "City",        "State",
        "Zip",    "ZipExt",  "DeliveryPoint", "BulkTinResult", "Email"};
    return fields;
}

// TIN has to stay in this list. SaveMaster finds the master row by TIN, and a newly inserted row
// gets its key only through the copy of these columns.
const QStringList& EmployeeMasterFields()
{
    static const QStringList fields = {
        "TIN",     "TINType", "FirstName", "MiddleInitial", "LastName", "Suffix",
        "Foreign", "Street",  "Street2",   "City",          "State",    "Zip",
        "ZipExt",  "DeliveryPoint", "ForeignState", "ForeignPostalCode", "CountryCode", "Email"};
    return fields;
}

QString FieldText(TDataSet& dataSet, const char* field)
{
    return dataSet.FieldByName(QLatin1StringView(field)).AsString();
}

QString TrimmedField(TDataSet& dataSet, const char* field)
{
    return FieldText(dataSet, field).trimmed();
}

bool FieldFlag(TDataSet& dataSet, const char* field)
{
    return dataSet.FieldByName(QLatin1StringView(field)).AsBoolean();
}

using TCityLine = QString (*)(const QString&, const QString&, const QString&, const QString&);

// For a foreign client the third street line takes the place of the city line, and City, State and
// Zip are not read at all. Otherwise narrow picks the 32 formatter instead of the 40 one. Both
// branches trim, so a blank result counts as an empty line in ClientAddress.
QString ClientCityLine(TDataSet& client, bool narrow)
{
    const TCityLine line = narrow ? FormatCityStateZip32 : FormatCityStateZip40;
    if (FieldFlag(client, "Foreign"))
        return TrimmedField(client, "Street3");
    return line(FieldText(client, "City"), FieldText(client, "State"), FieldText(client, "Zip"), FieldText(client, "ZipExt"))
        .trimmed();
}

// Drops the line at from by pulling each later line up one place and blanking the last. With A, B,
// C, D, E and from = 1 the result is A, C, D, E and an empty line. The index must lie between 0
// and 4.
void MoveLinesUp(QString (&lines)[5], int from)
{
    for (int i = from; i < 4; ++i)
        lines[i] = lines[i + 1];
    lines[4].clear();
}

} // namespace

// Must run before PickRecipient or PickEmployee, which dereference the dialog pointers made here.
// Several handlers capture this, so the dialogs must not be used after the data module is gone.
void TFWDM::SetUpLookups()
{
    RecipientLookup = std::make_unique<TLookupDialog>(
        Recipient,
        std::vector<TLookupColumn>{{"TIN", 11, "Taxpayer ID"}, {"Name1", 30, "Name"},
                                   {"Street", 30, "Street"},   {"Apartment", 6, "Apt."},
                                   {"City", 19, "City"},       {"State", 2, "State"},
                                   {"Zip", 5, "Zip"},          {"Withhold", 3, "WH", true}},
        true, QStringLiteral("RecipientLookup"));
    EmployeeLookup = std::make_unique<TLookupDialog>(
        Employee,
        std::vector<TLookupColumn>{{"TIN", 11, "SSN"},           {"LastName", 20, "LastName"},
                                   {"FirstName", 15, "FirstName"}, {"MiddleInitial", 1, "MiddleInitial"},
                                   {"Suffix", 4, "Suffix"},      {"City", 19, "City"},
                                   {"State", 2, "State"},        {"Zip", 5, "Zip"}},
        false, QStringLiteral("EmployeeLookup"));

    const auto initDialog = [](TLookupDialog& dialog) {
        dialog.SearchEdit->setProperty("caseInsensitive", true);
        // The ampersand makes S the button's keyboard shortcut in Qt.
        dialog.OKBtn->setText(QStringLiteral("&Select"));
        // A Qt header view reports clicks on its sections only while they are clickable.
        dialog.Grid->horizontalHeader()->setSectionsClickable(true);
    };
    // The search runs on whatever index the table has selected at that moment and moves to the
    // nearest row, so the typed value need not be a complete key.
    const auto customSearch = [](TLookupDialog& dialog, const QString& value) {
        if (dialog.LookupTable().Active())
            dialog.LookupTable().FindNearest({value});
    };
    // Both dialogs share this handler and differ only in the name shown in the prompt. The
    // confirmation is the last condition, so the user is not asked about a closed or empty table.
    const auto deleteRow = [](TLookupDialog& dialog, const QString& name) {
        TTable& table = dialog.LookupTable();
        if (table.Active() && !table.IsEmpty() && ConfirmDelete(name, true)) {
            table.Delete();
            dialog.Reload();
        }
    };
    const auto help = [this](TLookupDialog&) {
        if (FSetup.ShowHelpTopic)
            FSetup.ShowHelpTopic(LookupHelpTopic);
    };
    for (TLookupDialog* dialog : {RecipientLookup.get(), EmployeeLookup.get()}) {
        dialog->OnInitDialog = initDialog;
        dialog->OnPerformCustomSearch = customSearch;
        dialog->OnUserButton2Click = help;
    }
    // Writes a change to the master row that is still pending when the dialog closes; without this
    // the row would stay open in Edit state.
    RecipientLookup->OnCloseDialog = [this](TLookupDialog&) {
        if (Recipient.State() == TDataSetState::Edit)
            Recipient.Post();
    };
    // The name is read before deleteRow makes its own checks, hence the separate Active test. For
    // a closed table an empty name is passed and deleteRow then does nothing.
    RecipientLookup->OnUserButton1Click = [this, deleteRow](TLookupDialog& dialog) {
        deleteRow(dialog, Recipient.Active() ? TrimmedField(Recipient, "Name1") : QString());
    };
    EmployeeLookup->OnUserButton1Click = [this, deleteRow](TLookupDialog& dialog) {
        deleteRow(dialog, Employee.Active() ? TrimmedField(Employee, "FirstName") + QLatin1Char(' ')
                                                  + TrimmedField(Employee, "LastName")
                                            : QString());
    };
}

// ---- The payer as filed ----------------------------------------------------

QString TFWDM::PayerText(const char* plain)
{
    // Chooses between two parallel sets of Client columns. With CorporateApplies set, "Name1" is
    // read from "CorporateName1"; otherwise from "Name1" itself. A name passed here therefore
    // needs both columns in the Client table.
    const QString name = QLatin1StringView(plain);
    return Client.FieldByName(FieldFlag(Client, "CorporateApplies") ? QStringLiteral("Corporate") + name : name)
        .AsString();
}

bool TFWDM::PayerFlag(const char* plain)
{
    // The prefix rule has to stay the same as in PayerText, or the payer's flags and its text
    // could come from different column sets.
    const QString name = QLatin1StringView(plain);
    return Client.FieldByName(FieldFlag(Client, "CorporateApplies") ? QStringLiteral("Corporate") + name : name)
        .AsBoolean();
}

// Nothing is cached: each of these getters reads CorporateApplies and the value again, so the
// answer follows the current Client row.
bool TFWDM::GetPayerForeign() { return PayerFlag("Foreign"); }
QString TFWDM::GetPayerName1() { return PayerText("Name1"); }
QString TFWDM::GetPayerName2() { return PayerText("Name2"); }
bool TFWDM::GetPayerTransferAgent() { return PayerFlag("TransferAgent"); }
QString TFWDM::GetPayerStreet1() { return PayerText("Street1"); }
QString TFWDM::GetPayerStreet3() { return PayerText("Street3"); }
QString TFWDM::GetPayerCity() { return PayerText("City"); }
QString TFWDM::GetPayerState() { return PayerText("State"); }
QString TFWDM::GetPayerZip() { return PayerText("Zip"); }
QString TFWDM::GetPayerZipExt() { return PayerText("ZipExt"); }

// ---- Address blocks ----------------------------------------------------------

void TFWDM::ClientAddress(TClientAddressRecord& record, bool fiveLines, bool narrow)
{
    // A reference to the caller's array, so all five entries are overwritten whatever the record
    // held before. Name and address come from the plain Client columns, not through PayerText.
    QString (&lines)[5] = record.Lines;
    lines[0] = TrimmedField(Client, "Name1");
    lines[1] = TrimmedField(Client, "Name2");
    lines[2] = TrimmedField(Client, "Street1");
    lines[3] = TrimmedField(Client, "Street2");
    lines[4] = ClientCityLine(Client, narrow);
    // Closes the gaps so that blank lines end up last. One shift moves the rest up by only one
    // place, so a position is tried once for each line below it. A, blank, B, blank, C becomes A,
    // B, blank, C at position 1 and then A, B, C at position 2. Afterwards the fifth entry is
    // filled only if nothing was blank, which is why entry 1 is sure to be Name2 when it is
    // dropped below.
    for (int line = 0; line < 4; ++line) {
        for (int pass = 0; pass < 4 - line; ++pass) {
            if (lines[line].isEmpty())
                MoveLinesUp(lines, line);
        }
    }
    // Four lines keep the city line and give up the second name line.
    if (!fiveLines && !lines[4].isEmpty())
        MoveLinesUp(lines, 1);
}

void TFWDM::GetClientAddress(TClientAddressRecord& record, bool fiveLines)
{
    ClientAddress(record, fiveLines, false);
}

void TFWDM::GetClientAddressNarrow(TClientAddressRecord& record, bool fiveLines)
{
    ClientAddress(record, fiveLines, true);
}

void TFWDM::ClientShortAddress(TClientAddressRecord& record, bool narrow)
{
    // Blank lines are not closed up here, so each entry keeps a fixed meaning. Entries 3 and 4 of
    // the record are not written and keep their earlier content.
    record.Lines[0] = TrimmedField(Client, "Name1");
    record.Lines[1] = TrimmedField(Client, "Street1");
    record.Lines[2] = ClientCityLine(Client, narrow);
}

void TFWDM::GetClientShortAddress(TClientAddressRecord& record) { ClientShortAddress(record, false); }
void TFWDM::GetClientShortAddressNarrow(TClientAddressRecord& record) { ClientShortAddress(record, true); }

QString TFWDM::GetClientTelephoneLine(bool wanted)
{
    if (!wanted)
        return QString();
    const QString telephone = FieldText(Client, "TelephoneForQuestions");
    const QString contact = TrimmedField(Client, "ContactForQuestions");
    // By the widths declared for the Client table the joined text is at most 15 + 1 + 20 = 36
    // characters, which fits the limit of 40. A blank contact falls through to the plain telephone
    // line even when PrintContact is set.
    if (FieldFlag(Client, "PrintContact") && !contact.isEmpty())
        return (telephone + QLatin1Char('/') + contact).left(40);
    return QStringLiteral("Telephone: ") + telephone;
}

// ---- Lookups and masters -------------------------------------------------------

bool TFWDM::PickMaster(TLookupDialog& lookup, TTable& master, TTable& table,
                       const QStringList& fields, const QString& overwriteWarning)
{
    // True is returned only after the chosen master row has been copied into the form row. That
    // row is not posted here, so saving or cancelling it stays with the caller. A closed master
    // ends the call before the dialog opens.
    if (!master.Active() || !lookup.Execute())
        return false;
    if (!table.CanModify())
        ErrorAbort(QStringLiteral("File is locked and cannot be altered"));
    // A table that is only being browsed gets a new row. It is then in Insert state, so the
    // warning below appears only for a row that was already open in Edit.
    if (table.State() == TDataSetState::Browse)
        table.Insert();
    // mbDefSecond makes No the default answer, so pressing Enter by habit does not overwrite the
    // row.
    if (table.State() == TDataSetState::Edit
        && ShowMessageBox(overwriteWarning, QStringLiteral("Warning"), mbYesNo, mbDefSecond,
                          mbIconExclamation)
               != idYes)
        return false;
    // Fields can be written in these two states only; in any other state nothing is copied.
    if (table.State() != TDataSetState::Edit && table.State() != TDataSetState::Insert)
        return false;
    CopyFields(master, table, fields);
    return true;
}

bool TFWDM::PickRecipient(TTable& table)
{
    if (!PickMaster(*RecipientLookup, Recipient, table, RecipientMasterFields(),
                    QStringLiteral("You are currently in an \"Edit\" mode!\r\n\r\nTaxpayer information "
                                   "will be overwritten!\r\n\r\nAre you sure?")))
        return false;
    // Forms with state withholding warn when the recipient needs it.
    const QString prefix = table.TableName().left(4);
    if (prefix == QLatin1StringView("T00A") || prefix == QLatin1StringView("T00W")) {
        // Read from the master, which still stands on the chosen row, because Withhold is not
        // among the copied columns.
        const bool withhold = FieldFlag(Recipient, "Withhold");
        if (withhold)
            Prompter().Beep(TBeepKind::Default);
        // Called for both outcomes. The empty text for a recipient without the flag replaces a
        // warning left by an earlier pick.
        if (FSetup.ShowMessagePaneWarning)
            FSetup.ShowMessagePaneWarning(withhold ? QStringLiteral("STATE W/H REQUIRED FOR ")
                                                         + FieldText(Recipient, "Name1")
                                                   : QString());
    }
    return true;
}

bool TFWDM::PickEmployee(TTable& table)
{
    return PickMaster(*EmployeeLookup, Employee, table, EmployeeMasterFields(),
                      QStringLiteral("You are currently in an \"Edit\" mode!\r\n\r\nEmployee information "
                                     "will be overwritten!\r\n\r\nAre you sure?"));
}

bool TFWDM::SaveMaster(TTable& master, const QString& index, TTable& table, int counter,
                       const QStringList& required, const QStringList& fields)
{
    // The counter names the row the caller means. If the table has moved to another row since,
    // nothing is saved, so the master cannot take over data from the wrong form.
    if (!table.Active() || table.FieldByName(QStringLiteral("Counter")).AsInteger() != counter)
        return false;
    // Values made only of blanks count as empty. As TIN is in both callers' lists, this also keeps
    // rows without a key out of the master.
    for (const QString& name : required)
        if (table.FieldByName(name).AsString().trimmed().isEmpty())
            return false;
    if (!master.Active())
        return false;
    // A std::exception from the search, the edit or the post ends in false instead of reaching the
    // caller, and Cancel drops the half-filled master row.
    try {
        // FindKey searches the selected index, and the master may be sorted by name at this point.
        // The index passed in must have TIN as its key.
        master.SetIndexName(index);
        const QVariant tin = table.FieldByName(QStringLiteral("TIN")).Value();
        if (master.FindKey({tin})) {
            // An unchanged row is not written again and counts as nothing saved, so SaveRecipient
            // leaves its flag alone.
            if (SameFields(master, table, fields))
                return false;
            master.Edit();
        } else {
            master.Insert();
        }
        CopyFields(table, master, fields);
        master.Post();
        return true;
    } catch (const std::exception&) {
        // the return stays posted; the master catches up at its next save
        master.Cancel();
        return false;
    }
}

void TFWDM::SaveRecipient(TTable& table, int counter)
{
    // The flag is cleared only when the master was really written; a skipped, unchanged or failed
    // save keeps its value.
    if (SaveMaster(Recipient, QStringLiteral("RECIPIENT"), table, counter,
                   {QStringLiteral("TIN"), QStringLiteral("Name1")}, RecipientMasterFields()))
        FRecipientMasterSynced = false;
}

void TFWDM::SaveEmployee(TTable& table, int counter)
{
    SaveMaster(Employee, QStringLiteral("EMPLOYEE"), table, counter,
               {QStringLiteral("TIN"), QStringLiteral("LastName"), QStringLiteral("FirstName")},
               EmployeeMasterFields());
}

// ---- State ids, countries and indicia --------------------------------------------

bool TFWDM::IsCFSPState(const QString& stateId) const
{
    // Binary search works only if FCFSPStates is sorted in ascending QString order. The comparison
    // is case-sensitive, so "ca" does not find "CA".
    return std::binary_search(FCFSPStates.cbegin(), FCFSPStates.cend(), stateId);
}

void TFWDM::FilterStateIds(const QString& clientId)
{
    Csid.SetFilter(QStringLiteral("ClientID=") + TableFilter::Literal(clientId));
    Csid.SetFiltered(true);
    // Set last, so it names the new client only once the filter is in place.
    FStateIdClient = clientId;
}

QString TFWDM::GetCountryName(const QString& code)
{
    if (!Country.Active())
        return QString();
    // Only the wanted code is put into upper case, so " fr" finds a stored "FR" but a stored "fr"
    // would not be found.
    const QString wanted = code.toUpper().trimmed();
    QString name;
    try {
        Country.SetIndexName(QStringLiteral("IX_CODE"));
        // FindNearest may stop on the next higher code when there is no exact one, so the row is
        // compared before its name is used. No match gives an empty name.
        Country.FindNearest({wanted});
        if (!Country.Eof() && TrimmedField(Country, "Code") == wanted)
            name = FieldText(Country, "Country").toUpper();
    } catch (const std::exception&) {
        // Country is put back on its name order before the exception goes on, just as on the
        // normal path below.
        Country.SetIndexName(QStringLiteral("IX_COUNTRY"));
        throw;
    }
    Country.SetIndexName(QStringLiteral("IX_COUNTRY"));
    return name;
}

void TFWDM::LoadIndicia()
{
    Indicia.First();
    ImbBarcodeId = TrimmedField(Indicia, "IMBBID");
    ImbServiceTypeId = TrimmedField(Indicia, "IMBSID");
    ImbMailerId = TrimmedField(Indicia, "IMBMID");
    // The old lines are cleared before the Active test, so an inactive record leaves none behind.
    // The three IMB ids above are loaded either way.
    IndiciaLines = {};
    if (!FieldFlag(Indicia, "Active"))
        return;
    // Counts the filled lines only, so they are packed from the top: with just Line1 and Line3
    // filled, they land in entries 0 and 1.
    int kept = 0;
    for (const char* field : {"Line1", "Line2", "Line3", "Line4", "Line5"}) {
        const QString line = TrimmedField(Indicia, field);
        if (!line.isEmpty())
            IndiciaLines.Lines[kept++] = line;
    }
}

// ---- Defaults and calculated fields of new rows ------------------------------------

void TFWDM::ClientAfterInsert(TDataSet& client)
{
    const auto set = [&client](std::initializer_list<const char*> names, const QVariant& value) {
        for (const char* name : names)
            client.FieldByName(QLatin1StringView(name)).SetValue(value);
    };
    // The last four characters give "2012", which fills the four-character TaxYear column.
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("FW2012").right(4));
    set({"CorrectedReturns", "InActive", "CFSP", "FinalReturn", "Foreign", "TransferAgent",
         "PrintContact", "W2SetControl", "W3ThirdPartySickPayPayer", "T98SuppressApartment",
         "T98PrintOwnership", "CorporateForeign", "CorporateTransferAgent", "CorporateApplies",
         "SuppressInstructionsA", "MMREFTermBusiness", "T99KEPF", "T99KTPP"},
        false);
    set({"W2ComputeFICA", "W2SuppressFullName", "PrintTelephone", "T99KPSE"}, true);
    // Goes by the name prefix, so it reaches the master password and every form password without
    // listing them. A column added later under that prefix is blanked as well.
    for (const QString& name : client.FieldNames())
        if (name.startsWith(QLatin1StringView("Password")))
            client.FieldByName(name).SetAsString(QString());
    // The 64 zeros fill the column to its declared width, so each position can be read without a
    // length check.
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, QLatin1Char('0')));
    set({"TINType"}, QStringLiteral("EIN"));
    set({"W2TypeOfEmployer"}, QStringLiteral("R"));
    set({"W2KindOfEmployer"}, QStringLiteral("N"));
    set({"MMREFTaxCode", "MMREFAgentIndicator"}, QStringLiteral("?"));
    client.FieldByName(QStringLiteral("W3ThirdPartySickPayWH")).SetAsCurrency(0);
    client.FieldByName(QStringLiteral("T98TotalShares")).SetAsFloat(0);
    for (const char* name : {"T98MortgageInterest", "T98RealEstateTaxes", "T98Amortization",
                             "T98CapitalReserve"})
        client.FieldByName(QLatin1StringView(name)).SetAsCurrency(0);
}

void TFWDM::TransmitterAfterInsert(TDataSet& transmitter)
{
    transmitter.FieldByName(QStringLiteral("ForeignEntity")).SetAsBoolean(false);
    transmitter.FieldByName(QStringLiteral("PreferredMethod")).SetAsString(QStringLiteral("2"));
    transmitter.FieldByName(QStringLiteral("PreparerCode")).SetAsString(QStringLiteral("S"));
}

void TFWDM::TransmitterCalcFields(TDataSet& transmitter)
{
    // SuppressDashes is an optional hook; when it is not set, noDashes stays false.
    const bool noDashes = FSetup.SuppressDashes && FSetup.SuppressDashes();
    transmitter.FieldByName(QStringLiteral("SubmitterEIN"))
        .SetAsString(FormatTaxpayerId(QStringLiteral("EIN"), FieldText(transmitter, "EIN"), noDashes));
    struct TZipFields {
        const char* Stored;
        const char* Code;
        const char* Extension;
    };
    for (const TZipFields& zip : {TZipFields{"Zip", "ZipCode", "ZipExt"},
                                  {"CompanyZip", "CompanyZipCode", "CompanyZipExt"},
                                  {"SubmitterZip", "SubmitterZipCode", "SubmitterZipExt"}}) {
        const QString stored = TrimmedField(transmitter, zip.Stored);
        // Only a nine-character value is split: "123456789" gives "12345-6789" as the code and
        // "6789" as the extension. Any other length is passed on unchanged with an empty
        // extension.
        const bool nine = stored.size() == 9;
        transmitter.FieldByName(QLatin1StringView(zip.Code))
            .SetAsString(nine ? stored.left(5) + QLatin1Char('-') + stored.right(4) : stored);
        transmitter.FieldByName(QLatin1StringView(zip.Extension))
            .SetAsString(nine ? stored.right(4) : QString());
    }
}

QString StoreClientPassword(const QString& typed, const QByteArray& salt)
{
    // Trims exactly as ClientPasswordMatches does. If only one of them did, a password typed with
    // a blank at either end would no longer match.
    return HashSecretWithSalt(typed.trimmed(), salt);
}

bool ClientPasswordMatches(const QString& stored, const QString& typed)
{
    // A stored value that is not a hash never matches, not even the same text, so clear passwords
    // have to go through SealClientPasswords first.
    return IsHashedSecret(stored) && VerifySecret(typed.trimmed(), stored);
}

namespace {

// Serves both as the exact name of the master column and as the prefix shared by the form columns.
const QString kClientMasterPassword = QStringLiteral("Password");

// The master password and the form passwords ("Password" + form code).
QList<TField*> ClientPasswordFields(TDataSet& client)
{
    // The pointers refer to the data set's own fields. The list does not own them and must not
    // outlive the data set.
    QList<TField*> fields;
    for (const QString& name : client.FieldNames())
        if (name.startsWith(kClientMasterPassword))
            fields << &client.FieldByName(name);
    return fields;
}

// A blank field means no password and is not reported, so new rows from ClientAfterInsert need no
// sealing.
bool ClearPassword(const TField& field)
{
    const QString stored = field.AsString();
    return !stored.trimmed().isEmpty() && !IsHashedSecret(stored);
}

} // namespace

// Applies the same test as SealClientPasswords without writing, so it tells beforehand whether
// sealing would change the row.
bool HasClearClientPasswords(TDataSet& client)
{
    const QList<TField*> fields = ClientPasswordFields(client);
    return std::any_of(fields.begin(), fields.end(), [](const TField* field) { return ClearPassword(*field); });
}

void SealClientPasswords(TDataSet& client)
{
    // Hashed and blank fields are skipped, so a second run changes nothing. The row is neither
    // opened for editing nor posted here; both are up to the caller.
    const QList<TField*> fields = ClientPasswordFields(client);
    QByteArray formSalt;
    for (const TField* field : fields)
        if (field->FieldName() != kClientMasterPassword && IsHashedSecret(field->AsString())) {
            // The form passwords of a client share one salt. Taking it from one that is already
            // hashed keeps a later password in line with the earlier ones; a new salt is made only
            // when there is none. The master password is left out of this search and does not get
            // the form salt.
            formSalt = SecretSalt(field->AsString());
            break;
        }
    if (formSalt.isEmpty())
        formSalt = NewSecretSalt();
    for (TField* field : fields)
        if (ClearPassword(*field))
            field->SetAsString(StoreClientPassword(
                field->AsString(), field->FieldName() == kClientMasterPassword ? QByteArray() : formSalt));
}
