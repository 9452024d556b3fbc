// The client register's import of clients from comma text and its export.
#include "clients/LocCli.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include "clients/LocCliSupport.h"
#include "foundation/CsvWriter.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/fmErrorLog.h"
#include "foundation/uExportOptions.h"
#include "platform/RegSettings.h"

namespace {

// Brings clients in from comma text and writes the register out to it. An import reads the whole
// file, checks its lines before the first row is stored, asks for confirmation and then posts
// client by client, followed by that client's state ids; a client that cannot be posted goes to
// the error log and the import continues. An export lets the user pick among the offered fields,
// stores the choice in the settings and walks the register's own cursor, formatting values by
// field type. Check and import share one member that holds the split fields of the current line.
constexpr int kClientImportColumns = 130;
const QString kClientExportSection = QStringLiteral("Export\\FW2012\\Client");

// The file's lines as Latin-1 text, ended by CR LF or LF.
QStringList ClientImportReadLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ErrorAbort(QStringLiteral("Unable to open \"") + fileName + QStringLiteral("\": ") + file.errorString());
    // Latin-1 turns each byte into one character, so no byte can make the reading fail.
    const QString text = QString::fromLatin1(file.readAll());
    QStringList lines = text.split(u'\n');
    // A closing line end leaves one empty piece, which is no record: a, b and a final line end
    // give two lines. An empty file gives none. Other blank lines stay and fail the column count.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// Column n of the import, numbered from 1.
const QString& ClientImportColumn(const QStringList& fields, int column)
{
    return fields[column - 1];
}

void ClientImportCheckLine(const QStringList& fields, int line)
{
    if (fields.size() != kClientImportColumns) {
        if (line == 1)
            throw EBadImportFile(QStringLiteral("UNKNOWN"));
        throw EBadImportData(QStringLiteral("Bad schema"));
    }
    const QString id = ClientImportColumn(fields, 1);
    if (id.isEmpty())
        ErrorAbortFmtById(1043, {line});
    if (id.size() > 8)
        ErrorAbortFmtById(1044, {id, line});
    // Checked in capitals because that is how the id is stored.
    if (!LocCliIsValidClientId(id.toUpper()))
        ErrorAbortFmtById(1045, {id.toUpper(), line});
    const QString type = ClientImportColumn(fields, 20);
    const QString tin = ClientImportColumn(fields, 21);
    // The comparison is exact, so lower-case ssn is refused.
    if (type != QLatin1String("SSN") && type != QLatin1String("EIN") && type != QLatin1String("N/A"))
        throw EBadImportData(QStringLiteral("Unknown TIN Type \"%1\"\r(SSN, EIN, or N/A required)").arg(type));
    // N/A demands an empty number, the two other types exactly nine characters: 123456789 passes,
    // while 12-3456789 has ten and is refused.
    if ((type == QLatin1String("N/A") && !tin.isEmpty()) || (type != QLatin1String("N/A") && tin.size() != 9))
        throw EBadImportData(QStringLiteral("TIN Type \"%1\" cannot be used with TIN \"%2\"").arg(type, tin));
    const QString employerType = ClientImportColumn(fields, 22).trimmed();
    // Blank is allowed. Otherwise the first character decides, as it is the only one stored.
    if (!employerType.isEmpty() && !QStringLiteral("AHMQRX").contains(employerType.front()))
        throw EBadImportData(QStringLiteral("Unknown TYPE of employer \"") + ClientImportColumn(fields, 22) + u'"');
    const QString employerKind = ClientImportColumn(fields, 23).trimmed();
    if (!employerKind.isEmpty() && !QStringLiteral("FNSTY").contains(employerKind.front()))
        throw EBadImportData(QStringLiteral("Unknown KIND of employer \"") + ClientImportColumn(fields, 23) + u'"');
}

// Splits one column over two fields by its length. Both 123456789 and 12345-6789 give 12345 and
// 6789; 12345 sets the zip alone; with four characters or fewer neither field is touched.
void ClientImportSetZip(TTable& client, const QString& value, const char* zip, const char* extension)
{
    if (value.size() > 4)
        client.FieldByName(QLatin1StringView(zip)).SetAsString(value.left(5));
    if (value.size() > 8)
        client.FieldByName(QLatin1StringView(extension)).SetAsString(value.right(4));
}

// Sets the fields of a row the caller has already put in insert state; the caller also posts it.
// The column numbers are the file's layout and must agree with those in ClientImportCheckLine.
void ClientImportFillRow(TTable& client, const QStringList& fields)
{
    const auto text = [&](const char* field, int column) {
        client.FieldByName(QLatin1StringView(field)).SetAsString(ClientImportColumn(fields, column));
    };
    const auto upper = [&](const char* field, int column) {
        client.FieldByName(QLatin1StringView(field)).SetAsString(ClientImportColumn(fields, column).toUpper());
    };
    // Just a capital X counts as true; a blank or another text stores false.
    const auto mark = [&](const char* field, int column) {
        client.FieldByName(QLatin1StringView(field)).SetAsBoolean(ClientImportColumn(fields, column) == QLatin1String("X"));
    };
    upper("Id", 1);
    text("Name1", 2);
    text("Name2", 3);
    text("Street1", 4);
    text("Street2", 5);
    text("City", 6);
    upper("State", 7);
    ClientImportSetZip(client, ClientImportColumn(fields, 8), "Zip", "ZipExt");
    text("CorporateName1", 9);
    text("CorporateName2", 10);
    text("CorporateStreet1", 11);
    text("CorporateStreet2", 12);
    text("CorporateCity", 13);
    upper("CorporateState", 14);
    ClientImportSetZip(client, ClientImportColumn(fields, 15), "CorporateZip", "CorporateZipExt");
    mark("CorporateApplies", 16);
    mark("CFSP", 17);
    mark("FinalReturn", 18);
    text("NameControl", 19);
    text("TINType", 20);
    text("TIN", 21);
    // A blank column leaves the field as the insert made it.
    for (const auto& [field, column] : {std::pair{"W2TypeOfEmployer", 22}, {"W2KindOfEmployer", 23}}) {
        const QString value = ClientImportColumn(fields, column).trimmed();
        if (!value.isEmpty())
            client.FieldByName(QLatin1StringView(field)).SetAsString(value.left(1));
    }
    text("RTN", 24);
    // A missing number is replaced by a placeholder, and the same value goes into both telephone
    // fields.
    QString telephone = ClientImportColumn(fields, 25);
    if (telephone.isEmpty())
        telephone = QStringLiteral("999-999-9999");
    client.FieldByName(QStringLiteral("Telephone")).SetAsString(telephone);
    client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(telephone);
    text("Contact", 26);
    text("ContactForQuestions", 26);
    text("Fax", 27);
    text("EMail", 28);
    text("W2EstablishmentNumber", 29);
    text("W3OtherEIN", 30);
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2012"));
}

// Adds the client's state ids to the CSID table. The caller passes the id in capitals, as the
// client row has it, and calls this after that row is posted.
void ClientImportStateIds(const QString& clientId, const QStringList& fields)
{
    TTable& csid = FWDM->Csid;
    // Columns 31 to 130 are 50 pairs of state and state id; the last pair starts at 129, so column
    // + 1 stays within the checked 130.
    for (int column = 31; column < kClientImportColumns; column += 2) {
        const QString state = ClientImportColumn(fields, column).trimmed().toUpper();
        const QString stateId = ClientImportColumn(fields, column + 1).trimmed().toUpper();
        // A pair counts only with a two-character state and some id; unused pairs are passed over
        // without a log line.
        if (state.size() != 2 || stateId.isEmpty())
            continue;
        csid.Close();
        csid.Open();
        try {
            csid.Insert();
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
            csid.FieldByName(QStringLiteral("State")).SetAsString(state);
            csid.FieldByName(QStringLiteral("StateID")).SetAsString(stateId);
            csid.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(true);
            csid.Post();
        } catch (...) {
            LocCliQuietly([&] { csid.Cancel(); }); // a state id that cannot be posted is dropped
        }
        csid.Close();
        csid.Open();
    }
}

// The shortest exact decimal of an amount in units of 1/10000, without grouping.
QString ClientExportMoney(qint64 units)
{
    const bool negative = units < 0;
    // Adding 1 before the sign change keeps the lowest 64-bit value from overflowing. For -15000:
    // -14999, then 14999, then 15000, which ends as -1.5.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(magnitude / 10000);
    // The leading zeros matter: 10500 leaves 500, filled up to 0500 and cut to 05, so the text is
    // 1.05. For a whole amount the zeros all go, and the point with them.
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

} // namespace

// Serves twice: it fills the two lists of the field chooser, and WriteClientExport accepts no
// field outside it. A new field must exist in the Client table under the same name to be offered.
const std::vector<TClientExportField>& ClientExportFields()
{
    static const std::vector<TClientExportField> fields = {
        {"Id", 1},          {"TaxYear", 1},         {"Name1", 2},          {"Name2", 2},
        {"Street1", 2},     {"Street2", 2},         {"Street3", 2},        {"City", 2},
        {"State", 2},       {"Zip", 2},             {"ZipExt", 2},         {"Foreign", 1},
        {"NameControl", 1}, {"RTN", 1},             {"OfficeCode", 1},     {"Telephone", 1},
        {"Contact", 1},     {"Fax", 1},             {"EMail", 1},          {"T98TotalShares", 1},
        {"T98Amortization", 1}, {"T98MortgageInterest", 1}, {"T98RealEstateTaxes", 1}, {"TaxPayerID", 2},
    };
    return fields;
}

QString ClientExportValue(const TField& field)
{
    // Empty numbers and dates are written as empty text instead of 0 or an invalid date. Memo and
    // blob fields give a question mark with or without content, the latter through the default
    // below.
    if (field.IsNull() && field.DataType() != TFieldType::String && field.DataType() != TFieldType::Boolean)
        return field.DataType() == TFieldType::Memo || field.DataType() == TFieldType::Blob ? QStringLiteral("?")
                                                                                               : QString();
    switch (field.DataType()) {
    case TFieldType::String:
        return field.AsString();
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::AutoInc:
        return QString::number(field.AsLargeInt());
    case TFieldType::Boolean:
        return field.AsBoolean() ? QStringLiteral("X") : QString();
    case TFieldType::Float:
        // The shortest digits that read back as the same number, so 0.1 is written as 0.1.
        return QString::number(field.AsFloat(), 'g', QLocale::FloatingPointShortest);
    case TFieldType::Currency:
        return ClientExportMoney(field.AsCurrency());
    case TFieldType::Date:
        return field.AsDate().toString(QStringLiteral("MM/dd/yyyy"));
    case TFieldType::DateTime:
        // The time of day is dropped.
        return field.AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    default:
        return QStringLiteral("?");
    }
}

// ---- Import ---------------------------------------------------------------------------------------

bool TfwLocateClient::ValidateImportFile(const QStringList& lines, int& line)
{
    // The counter is the caller's variable: when a check throws, it still holds the number of the
    // failing line for the message. Lines count from 1, the list from 0.
    for (line = 1; line <= lines.size(); ++line) {
        SplitCsvLine(lines[line - 1], FFieldList);
        ClientImportCheckLine(FFieldList, line);
    }
    return true;
}

// Expects lines that passed ValidateImportFile, since columns are taken by number without a test.
// Each client is posted by itself, so a failure costs one row and a cancel keeps those already
// posted.
void TfwLocateClient::ImportClients(const QStringList& lines, int& imported, int& excluded)
{
    TTable& client = FWDM->Client;
    TRollForwardAvi* progress = RollForwardAvi;
    for (const QString& line : lines) {
        QCoreApplication::processEvents();
        // Looked at between two clients, after the events that may have set it were handled.
        if (progress && progress->FCancelled)
            return;
        SplitCsvLine(line, FFieldList);
        const QString readId = ClientImportColumn(FFieldList, 1);
        if (progress) {
            progress->SetWorkingOn(QStringLiteral("Client ID ") + readId);
            // The client in work is counted too: with 3 imported and 1 excluded, the bar stands at
            // 5.
            progress->ProgressBar->SetPartsComplete(imported + excluded + 1);
        }
        try {
            client.Insert();
            ClientImportFillRow(client, FFieldList);
            client.Post();
            // Counted once the client row is posted; state ids that cannot be posted do not take
            // it back.
            ++imported;
            ClientImportStateIds(readId.toUpper(), FFieldList);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& error) {
            const auto* engine = dynamic_cast<const EEngineError*>(&error);
            // A second client with an id already stored gets its own plain wording; other failures
            // are logged with the error's text.
            if (engine && engine->NativeError() == ecDuplicateKey)
                FErrorLog->AddLine(QStringLiteral("Client ID \"") + readId + QStringLiteral("\" is already on file"));
            else
                FErrorLog->AddLine(QStringLiteral("Failed to import Client ID ") + readId + QStringLiteral(": ")
                                   + (dynamic_cast<const EDatabaseError*>(&error)
                                          ? static_cast<const EDatabaseError&>(error).Message()
                                          : QString::fromLocal8Bit(error.what())));
            // Gives up the row that could not be posted, so that the next line starts its insert
            // from a table that is not in edit.
            LocCliQuietly([&] { client.Cancel(); });
            ++excluded;
        }
        if (progress) {
            progress->FProcessed = imported;
            progress->FExcluded = excluded;
        }
    }
}

void TfwLocateClient::ActionImportTextFileExecute()
{
    if (!FWDM || !Client.Active())
        return;
    TTable& client = FWDM->Client;
    const QString dmIndex = client.IndexName();
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QStringLiteral("Import ASCII Text File");
    request.Directory = ClientServiceText(FServices.TextDirectory);
    request.Filter = QStringLiteral("Text files (*.TXT *.txt);;All files (*)");
    QString fileName;
    if (!Prompter().AskFile(request, fileName) || fileName.isEmpty())
        return;
    if (FServices.SetTextDirectory)
        FServices.SetTextDirectory(QFileInfo(fileName).absolutePath());

    FFieldList.clear();
    // The handlers of both tables are off while rows are posted, because the import's own catch
    // blocks deal with the failures. finish turns them on again on each way out from here.
    FWDM->DisablePostErrorHandler(QStringLiteral("Client"));
    FWDM->DisablePostErrorHandler(QStringLiteral("CSID"));
    std::unique_ptr<TRollForwardAvi> ownProgress;
    bool progressShown = false;
    int imported = 0;
    int excluded = 0;
    // Both cursors are reopened so that the new clients are seen; the register's filter is applied
    // again after its reopening. The counts are captured by reference and hold what was reached,
    // also after a failure.
    const auto finish = [&] {
        QGuiApplication::restoreOverrideCursor();
        FWDM->EnablePostErrorHandler(QStringLiteral("Client"));
        FWDM->EnablePostErrorHandler(QStringLiteral("CSID"));
        LocCliQuietly([&] {
            client.Close();
            client.Open();
        });
        LocCliQuietly([&] {
            Client.Close();
            Client.Open();
            ApplyListFilter();
        });
        LocCliQuietly([&] { client.SetIndexName(dmIndex); });
        LocCliQuietly([&] { Client.First(); });
        LocCliQuietly([&] { ClientGrid->Reload(); });
        if (progressShown && RollForwardAvi) {
            RollForwardAvi->FProcessed = imported;
            RollForwardAvi->FExcluded = excluded;
            RollForwardAvi->Finish();
        }
        IncSearch->setFocus();
        if (FErrorLog->LineCount() > 0)
            FErrorLog->show();
        UpdateActions();
    };
    try {
        const QStringList lines = ClientImportReadLines(fileName);
        int line = 0;
        try {
            // The whole file is checked before the question and before the first insert, so a file
            // with one bad line imports nothing.
            ValidateImportFile(lines, line);
        } catch (const EBadImportFile&) {
            ShowMessageBox(LoadStrFmt(1010, {fileName, QStringLiteral("CLIENT")}), LoadStr(502), mbOK, mbDefFirst,
                           mbIconStop);
            // The message has been shown, so a silent abort leaves through the outer catch, where
            // finish runs.
            Abort();
        } catch (const EBadImportData& error) {
            ShowMessageBox(LoadStrFmt(1011, {fileName, error.Message(), QString::number(line)}), LoadStr(502), mbOK,
                           mbDefFirst, mbIconStop);
            Abort();
        }
        if (ConfirmImport(u'"' + fileName + QStringLiteral("\" contains ") + QString::number(lines.size())
                          + QStringLiteral(" record(s).")) != idYes)
            Abort();
        FErrorLog->Clear();
        FErrorLog->setWindowTitle(QStringLiteral("Client Import Warning Log"));
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        // An existing progress window is used; otherwise one is made for this import and published
        // in the global, from which ImportClients and finish take it.
        if (!RollForwardAvi) {
            ownProgress = std::make_unique<TRollForwardAvi>();
            RollForwardAvi = ownProgress.get();
        }
        RollForwardAvi->SetMode(TRollForwardAvi::ModeImport);
        RollForwardAvi->setWindowTitle(QStringLiteral("Importing ") + fileName);
        RollForwardAvi->show();
        progressShown = true;
        RollForwardAvi->ProgressBar->SetTotalParts(int(lines.size()));
        client.SetIndexName(QStringLiteral("CLIENT"));
        QCoreApplication::processEvents();
        ImportClients(lines, imported, excluded);
    } catch (...) {
        // finish still needs the progress window through the global. Only then is the global
        // cleared, before ownProgress destroys the window it points to.
        finish();
        if (ownProgress)
            RollForwardAvi = nullptr;
        throw;
    }
    finish();
    if (ownProgress)
        RollForwardAvi = nullptr;
}

// ---- Export ------------------------------------------------------------------------------------------

void TfwLocateClient::ActionClientExportExecute()
{
    if (!Client.Active())
        return;
    TfmExportOptions chooser;
    chooser.setWindowIcon(windowIcon());
    chooser.SetTitle(QStringLiteral("Client (Filer)"));
    chooser.SetFileName(QStringLiteral("FW2012 Client Master"));
    chooser.SetExportDir(ClientServiceText(FServices.ExportDir));
    chooser.SrcList->clear();
    chooser.DstList->clear();
    chooser.IncludeVoids->setEnabled(false);
    // Called while the chooser runs further down, so the chooser is still alive when the export
    // reads its lists.
    chooser.SetOnExport(
        [this](TfmExportOptions& dialog, const QString& fileName, const QStringList& fields, bool header) {
            FExportChooser = &dialog;
            WriteClientExport(fileName, fields, header);
            FExportChooser = nullptr;
        },
        this);
    QStringList offered, chosen;
    // Goes by the table's field order, not that of the export list, and leaves out names the table
    // lacks. Mark 2 puts a field among the chosen ones, mark 1 among those still on offer.
    for (const QString& name : Client.FieldNames())
        for (const TClientExportField& field : ClientExportFields())
            if (name.compare(QLatin1StringView(field.Field), Qt::CaseInsensitive) == 0)
                (field.Tag == 2 ? chosen : offered) << name;
    chooser.SetAvailableFields(JoinCsvLine(offered));
    chooser.SetSelectedFields(JoinCsvLine(chosen));
    // The lists of the last export take the place of the defaults set above. This is kept quiet so
    // that unreadable settings do not stop the command.
    LocCliQuietly([&] {
        RegSettings reg;
        chooser.SetSelectedFields(reg.ReadString(kClientExportSection, QStringLiteral("DstList"), QStringLiteral("?")));
        chooser.SetAvailableFields(reg.ReadString(kClientExportSection, QStringLiteral("SrcList"), QStringLiteral("?")));
    });
    Prompter().RunDialog(chooser);
}

// Stores the chosen fields, checks them, then writes the rows. The names are checked before the
// file is opened, so a refused field leaves an existing file of that name untouched.
void TfwLocateClient::WriteClientExport(const QString& fileName, const QStringList& fields, bool includeHeader)
{
    if (!Client.Active())
        return;
    {
        RegSettings reg;
        const QString offered = FExportChooser ? FExportChooser->GetAvailableFields() : QStringLiteral("?");
        reg.WriteString(kClientExportSection, QStringLiteral("DstList"), JoinCsvLine(fields));
        reg.WriteString(kClientExportSection, QStringLiteral("SrcList"), offered);
        // If the lists could not be saved, both are set back to the question mark, the value that
        // is also read when nothing is stored.
        if (!reg.Flush()) {
            reg.WriteString(kClientExportSection, QStringLiteral("DstList"), QStringLiteral("?"));
            reg.WriteString(kClientExportSection, QStringLiteral("SrcList"), QStringLiteral("?"));
            reg.Flush();
        }
    }
    // Only the fields the register offers can be exported, whatever a stored list names.
    QList<const TField*> columns;
    for (const QString& name : fields) {
        const bool offered = std::any_of(ClientExportFields().begin(), ClientExportFields().end(),
                                         [&](const TClientExportField& field) {
                                             return name.compare(QLatin1StringView(field.Field), Qt::CaseInsensitive) == 0;
                                         });
        // Null both for a name outside the export list and for one the table does not have; either
        // ends the export.
        const TField* field = offered ? Client.FindField(name) : nullptr;
        if (!field)
            ErrorAbort(QStringLiteral("Field \"") + name + QStringLiteral("\" cannot be exported"));
        columns << field;
    }
    TCsvWriter writer;
    if (!writer.Open(fileName))
        ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
    const TBookmark position = Client.GetBookmark();
    // Keeps the window from following the cursor through the rows. It lasts until the function is
    // left, so the return to the old row in back is covered as well.
    const TDBBinder::TSilence silence(ClientDS.get());
    const auto back = [&] {
        LocCliQuietly([&] {
            // After the refresh the row may be gone, for instance deleted at another station; the
            // cursor then stays where the export left it.
            if (!position.isEmpty() && Client.BookmarkValid(position))
                Client.GotoBookmark(position);
        });
    };
    try {
        Client.Refresh();
        if (includeHeader)
            writer.WriteLine(fields);
        // Walks the register's own cursor, so its current index and filter decide which clients
        // are written and in what order. A failed write ends the loop.
        for (Client.First(); !Client.Eof() && !writer.Failed(); Client.Next()) {
            QStringList values;
            for (int i = 0; i < fields.size(); ++i)
                values << ClientExportValue(Client.FieldByName(fields[i]));
            writer.WriteLine(values);
        }
    } catch (...) {
        writer.Close();
        back();
        throw;
    }
    // The old row is restored before the error is raised, so a full disk does not leave the
    // register at another client.
    const bool written = writer.Close();
    back();
    if (!written)
        ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
}
