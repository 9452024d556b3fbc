/*
 * Builds a client with its returns, runs the dot-matrix or laser engine on them, and works out
 * from the layout tables what should have been printed. Values derived from a record's number and
 * an item's place go into the table, and the run leaves its jobs as files in a temporary folder.
 * ExpectedText then reads the same table row back, so the window must stand on the return being
 * checked. The payer lines come from ExpectedPayer, which a run fills before printing; a check
 * made before a run has no payer block to compare with.
 */
#include "RawLayoutsFixture.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "foundation/FormTypeTable.h"
#include "platform/Abort.h"
#include "platform/Field.h"

namespace {

const QString kRawFixtureQueue = QStringLiteral("Raw Forms");

// Fields a return gets from the fixture's own values, not from the filler.
const QSet<QString> kRawFixtureOwnFields{
    "Name1", "Name2", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "TIN",
    "TINType", "Account", "Void", "Printed", "Foreign", "Summary", "Mag", "State1", "State2", "ReportingState",
};

// Derives a value for the fields the items name and puts it in `values` without touching the
// table, which serves only to look up fields and their sizes. Called once per layout with the same
// hash, it keeps a value that is already there, so a field shared by two layouts or two items gets
// one value. The city, state and ZIP of a PlainCityLine are the exception: they are overwritten.
void RawFixtureFillFromItems(std::span<const TRawItem> items, TTable& table, int record, QVariantHash& values)
{
    // Counts skipped items too, so a value depends on the item's position in its table: inserting
    // an item shifts the values of those after it.
    int index = 0;
    for (const TRawItem& item : items) {
        ++index;
        const QString name = QLatin1String(item.Field);
        if (item.Kind == TRawItemKind::PlainCityLine) { // the city, state and ZIP of another block
            // The parts are the foreign line, city, state and ZIP fields, in that order. The first
            // is left alone here, and odd records get a nine-digit ZIP so that both lengths occur.
            const QStringList names = name.split(u'|');
            values.insert(names.value(1), QStringLiteral("UTICA"));
            values.insert(names.value(2), QStringLiteral("NY"));
            values.insert(names.value(3), record % 2 ? QStringLiteral("135012345") : QStringLiteral("13501"));
            continue;
        }
        TField* field = table.FindField(name);
        // A field named in kRawFixtureOwnFields but given no value by AddFilledReturns, such as
        // Void or Printed, stays as Append leaves it unless the test's `adjust` sets it. Names
        // joined with a bar match no single field and drop out here as well.
        if (!field || kRawFixtureOwnFields.contains(name) || values.contains(name))
            continue;
        switch (item.Kind) {
        case TRawItemKind::Amount:
            // In cents: record 2 with the third item gives 200000 + 303 = 200303, or 2003.03, so
            // two boxes that swap their amounts show up as a mismatch.
            values.insert(name, QVariant::fromValue(CurrencyFromCents(record * 100'000 + index * 101)));
            break;
        case TRawItemKind::Count:
            values.insert(name, record * 10 + index);
            break;
        case TRawItemKind::Flag:
        case TRawItemKind::FlagClear:
        case TRawItemKind::FirstFlagText: // a field of one flag alone
            values.insert(name, record % 2 == 1);
            break;
        case TRawItemKind::Whole:
            values.insert(name, record % 13); // small enough for a count of months, 0 first
            break;
        case TRawItemKind::Date:
            // The record number is the day of March, so records 1 to 31 give a valid date.
            values.insert(name, QDate(2012, 3, record));
            break;
        case TRawItemKind::Ssn:
            values.insert(name, QStringLiteral("98765432%1").arg(record % 10));
            break;
        case TRawItemKind::Text:
        case TRawItemKind::PaddedText: {
            // The text is at most eight characters, or the field's own size when that is smaller:
            // record 1 and item 12 give "T112", and a field of size 3 keeps "T11".
            int size = 8;
            for (const TFieldDef& def : table.Definition().Fields)
                if (def.Name.compare(name, Qt::CaseInsensitive) == 0 && def.Size > 0)
                    size = std::min(size, def.Size);
            values.insert(name, QStringLiteral("T%1%2").arg(record).arg(index).left(size));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// A failed assertion here keeps the test body from running, so the tests may rely on the folder
// and the client being there. Some texts in ExpectedText are written out from the values below: a
// change to TIN or TelephoneForQuestions must be made there too.
void RawLayoutsTest::SetUp()
{
    ASSERT_TRUE(port.isValid());
    // A file URL makes this queue write its jobs into the temporary folder, where Jobs() picks
    // them up.
    prints.AddQueue(kRawFixtureQueue, QUrl::fromLocalFile(port.path()).toString());
    prints.AddQueue(QStringLiteral("Spooled Forms"), QStringLiteral("socket://printer.example:9100"));
    Queue = kRawFixtureQueue;
    FormWindowTest::SetUp();
    DesktopSettings().SuppressZero = true;
    DesktopSettings().SuppressDashes = false;
    PrinterSettings().AutoRelease = true;
    DesktopSettings().TruncateSSN = false;
    // The leading blank in Fax is deliberate data: ExpectedText keeps it for ClientText and drops
    // it for TrimmedClientText.
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Name1", "ACME SUPPLY CO"},
             {"Name2", "PAYROLL DEPT"},
             {"Street1", "100 FIRST AVE"},
             {"Street2", "SUITE 200"},
             {"City", "SPRINGFIELD"},
             {"State", "IL"},
             {"Zip", "62701"},
             {"ZipExt", "1234"},
             {"TIN", "361234567"},
             {"TINType", "EIN"},
             {"TelephoneForQuestions", "217-555-0100"},
             {"ContactForQuestions", "PAT LEE"},
             {"EMail", "pat.lee@acme-supply.example.com"},
             {"Fax", " 217-555-0199"},
             {"RTN", "071000013"},
             {"FinalReturn", true},
             {"T99KPSE", true},
         })
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("12345678901"));
    ids.Post();
    // The empty name gives the overlay folder itself. It must exist before WriteOverlay, because
    // opening a QFile does not create folders.
    QDir().mkpath(OverlayPath(QString()));
}

void RawLayoutsTest::TearDown()
{
    // The run methods point these globals at printers on their own stack. If an exception leaves a
    // run method before it clears its pointer, this keeps the pointer from outliving the test.
    FormPrinter = nullptr;
    LaserFormPrinter = nullptr;
    FormWindowTest::TearDown();
}

// Adds records 1 to `count` to ACME's table for the form. The form must have raw layouts: without
// them the assertion returns from this method only, and the caller goes on with no returns added.
void RawLayoutsTest::AddFilledReturns(int row, int count, const std::function<void(int, QVariantHash&)>& adjust)
{
    const QString prefix = FormTypeRow(row).TablePrefix;
    Module().EnsureFormTable(prefix, QString());
    Module().EnsureFormTable(prefix, QStringLiteral("ACME"));
    const TFormDescription* form = DescriptionOpenedOn(row);
    const TRawLayouts* layouts = form ? form->RawLayouts : nullptr;
    ASSERT_NE(layouts, nullptr);
    TTable table(&Module().ZOZEVidiRuroBase);
    table.SetTableName(prefix + QStringLiteral("ACME"));
    table.Open();
    for (int record = 1; record <= count; ++record) {
        // Records differ on purpose: the first has a second name and a second street line, the
        // second has an apartment, and later ones have neither, so address blocks of different
        // heights are printed. The last TIN digit is the record number modulo 10, so TINs repeat
        // from record 11 on.
        QVariantHash values{
            {"Name1", QStringLiteral("RECIPIENT %1").arg(record)},
            {"Name2", record == 1 ? QStringLiteral("TRUSTEE") : QString()},
            {"Street", QStringLiteral("%1 MAIN ST").arg(record)},
            {"Street2", record == 1 ? QStringLiteral("BUILDING C") : QString()},
            {"Apartment", record == 2 ? QStringLiteral("4B") : QString()},
            {"City", "ALBANY"},
            {"State", "NY"},
            {"Zip", "12207"},
            {"ZipExt", "0001"},
            {"TIN", QStringLiteral("12345678%1").arg(record % 10)},
            {"TINType", "SSN"},
            {"Account", QStringLiteral("ACCT-%1").arg(record)},
            {"State1", "NY"},
            {"State2", ""},
            {"ReportingState", "NY"},
            {"Summary", true},
        };
        // The dot-matrix items come first, so a field that both layouts print takes its value from
        // its position in this table.
        RawFixtureFillFromItems(layouts->DotMatrix.Items, table, record, values);
        RawFixtureFillFromItems(layouts->Laser.Items, table, record, values);
        // Runs after the fillers so that the test's values win over theirs.
        if (adjust)
            adjust(record, values);
        table.Append();
        table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
        // Names the form's table does not have are passed over, which lets one set of common
        // values serve different forms.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (TField* field = table.FindField(it.key()))
                field->SetValue(it.value());
        table.Post();
    }
}

// Returns null when the window does not open, so callers must check before using it. The returns
// are added first so that the window opens on a filled table.
TFormTemplate* RawLayoutsTest::OpenFilled(int row, int count, const std::function<void(int, QVariantHash&)>& adjust)
{
    AddFilledReturns(row, count, adjust);
    TFormTemplate* window = OpenForm(row);
    if (window)
        window->Returns().First();
    return window;
}

// Fills two blocks: PayerAddressBlock, always with five lines, as the engines receive it, and
// ExpectedPayer, in the shape the form's layouts ask for. The two differ when the layout wants
// short lines or is not a five-line one, and that difference is what the run has to bring about.
void RawLayoutsTest::FillPayerBlock(TFormTemplate& window, bool narrow)
{
    TTaxChild::ActiveClientRow();
    const TRawPayerBlock block = window.Form().RawLayouts ? window.Form().RawLayouts->PayerBlock : TRawPayerBlock::FiveLines;
    if (narrow)
        FWDM->GetClientAddressNarrow(PayerAddressBlock, true);
    else
        FWDM->GetClientAddress(PayerAddressBlock, true);
    if (block == TRawPayerBlock::ShortLines) {
        // Cleared first so that no line of an earlier fill can remain in the expected block.
        ExpectedPayer = {};
        if (narrow)
            FWDM->GetClientShortAddressNarrow(ExpectedPayer);
        else
            FWDM->GetClientShortAddress(ExpectedPayer);
    } else if (narrow) {
        FWDM->GetClientAddressNarrow(ExpectedPayer, block == TRawPayerBlock::FiveLines);
    } else {
        FWDM->GetClientAddress(ExpectedPayer, block == TRawPayerBlock::FiveLines);
    }
}

void RawLayoutsTest::FillDialog(TFormTemplate& window, TPrintOptionsDlg& dialog)
{
    TPrinterInfo info;
    GetPrinterInfo(Queue, info);
    dialog.SetPrinterLabels(info);
    // Must be read before the next line clears it. The selection is used up by one dialog: a
    // second run on the same window gets 0 unless the test sets it again.
    dialog.SetSingleRecord(window.PrintRun().SelectedCounter);
    window.PrintRun().SelectedCounter = 0;
    dialog.SetCanModify(window.CanModify());
}

// Turns the way the run ends into a result. An EAbort gives false with LastError empty, while
// another standard exception gives false with its text in LastError, so a test can tell a quiet
// stop from an error.
bool RawLayoutsTest::PressPrint(TFormTemplate& window, TPrintOptionsDlg& dialog, const std::function<void()>& run)
{
    bool ok = true;
    LastError.clear();
    try {
        run();
    } catch (const EAbort&) {
        ok = false;
    } catch (const std::exception& error) {
        LastError = QString::fromUtf8(error.what());
        ok = false;
    }
    // Copied now because the dialog is destroyed when the calling run method returns. The two
    // checks below hold after a failed run as well: the printing state must be reset on every way
    // out.
    LastMessage = dialog.lbMessage->text();
    EXPECT_FALSE(dialog.FPrinting);
    EXPECT_FALSE(window.State().Printing);
    return ok;
}

bool RawLayoutsTest::RunDotMatrix(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose,
                                  const TMakeDotMatrixDlg& make)
{
    // Print Forms fills the narrow block (1099-K's wide one) with five lines.
    FillPayerBlock(window, window.Form().Identity.Row != 3);
    // The window is passed as parent, but the unique_ptr owns the dialog and deletes it on return,
    // before the window goes.
    std::unique_ptr<TDotMatrixDlg> dialog = make ? make(&window) : std::make_unique<TDotMatrixDlg>(&window);
    FillDialog(window, *dialog);
    TGenericPrinter printer;
    printer.SuppressZeros = DesktopSettings().SuppressZero;
    FormPrinter = &printer;
    dialog->SetupForForm(window.FormName());
    // Comes after the dialog's setup so that the test's choices are the last word before printing.
    choose(*dialog);
    const bool ok = PressPrint(window, *dialog, [&] { PrintDotMatrixRun(window); });
    // Saved before the local printer goes out of scope, so a test can see whether the run changed
    // the setting copied in above.
    PrinterSuppressZeros = printer.SuppressZeros;
    FormPrinter = nullptr;
    return ok;
}

// Follows the same order as RunDotMatrix, with the wide payer block for every form and the copy
// and offset settings added. It does not update PrinterSuppressZeros, which keeps the value of the
// last dot-matrix run.
bool RawLayoutsTest::RunLaser(TFormTemplate& window, const std::function<void(TLaserDlg&)>& choose,
                              const TMakeLaserDlg& make)
{
    FillPayerBlock(window, false);
    std::unique_ptr<TLaserDlg> dialog = make ? make(&window) : std::make_unique<TLaserDlg>(&window);
    FillDialog(window, *dialog);
    TLaserPrinter printer;
    printer.SuppressZeros = DesktopSettings().SuppressZero;
    LaserFormPrinter = &printer;
    dialog->SetCopies(window.Form().Printing.Copies);
    dialog->SetupForForm(window.FormName());
    dialog->SetAutoRelease(PrinterSettings().AutoRelease);
    const int row = window.Form().Identity.Row;
    // Copy A takes the offsets stored under the form's own row, while the summary takes those at
    // index 30 whatever the form.
    dialog->SetCopyARowOffset(float(PrintOffsets().RowOffsets[row]));
    dialog->SetCopyAColOffset(float(PrintOffsets().ColOffsets[row]));
    dialog->SetSummaryRowOffset(float(PrintOffsets().RowOffsets[30]));
    dialog->SetSummaryColOffset(float(PrintOffsets().ColOffsets[30]));
    dialog->chIRSCopy->setChecked(true); // as the dialog shows itself
    dialog->chA->setChecked(false);
    choose(*dialog);
    const bool ok = PressPrint(window, *dialog, [&] { PrintLaserRun(window); });
    LaserFormPrinter = nullptr;
    return ok;
}

// Walks the window's own dataset and leaves it at the end, so a test must move back to a return
// before it calls ExpectedText or the form checks.
int RawLayoutsTest::PrintedCount(TFormTemplate& window)
{
    int count = 0;
    for (window.Returns().First(); !window.Returns().Eof(); window.Returns().Next())
        count += window.Returns().FieldByName(QStringLiteral("Printed")).AsBoolean() ? 1 : 0;
    return count;
}

QList<TRawJob> RawLayoutsTest::Jobs() const
{
    QList<TRawJob> jobs;
    // Only names of four digits, a dash and the .prn ending count as jobs: "0002-Report.prn"
    // becomes "Report". With a fixed number of digits, sorting by name is also sorting by number.
    static const QRegularExpression name(QStringLiteral("^\\d{4}-(.*)\\.prn$"));
    for (const QString& file : QDir(port.path()).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            jobs.push_back({match.captured(1), FileBytes(QDir(port.path()).filePath(file))});
    }
    return jobs;
}

QString RawLayoutsTest::OverlayPath(const QString& file) const
{
    return ProgramFolders().ProgramDir + QStringLiteral("/FORMS/2012/") + file;
}

// Stores the packed form but returns the plain PCL, which is what a test can look for in a job's
// bytes.
QByteArray RawLayoutsTest::WriteOverlay(const QString& file)
{
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the E would become part of the escape.
    const QByteArray pcl = QByteArray("\x1b" "E" "OVERLAY ") + file.toLatin1();
    QString error;
    const QByteArray stored = PackOverlay(pcl, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QFile out(OverlayPath(file));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(stored);
    return pcl;
}

// Computes the text from the current return, the active client, ExpectedPayer and the window's
// print run. `truncate` matters only to Ssn and RecipientTin, and `noApartment` only to
// RecipientLine. A field missing from the table reads as empty text or a cleared flag, except in
// the kinds that use FieldByName.
QString RawLayoutsTest::ExpectedText(const TRawItem& item, TFormTemplate& window, bool truncate, bool noApartment) const
{
    using enum TRawItemKind;
    TTable& row = window.Returns();
    TTable& client = TTaxChild::ActiveClientRow();
    const auto text = [](TDataSet& table, const QString& name) {
        TField* field = table.FindField(name);
        return field ? field->AsString() : QString();
    };
    const auto flag = [](TDataSet& table, const QString& name) {
        TField* field = table.FindField(name);
        return field && field->AsBoolean();
    };
    const auto cut = [&](const QString& value) { return item.Cut > 0 ? value.left(item.Cut) : value; };
    const auto amount = [&](TCurrency value) {
        return value == 0 && DesktopSettings().SuppressZero ? QString() : FormatPrintAmount(QLatin1String(item.Mask), value);
    };
    // Depending on the kind, this is one field name, several joined with a bar, or empty.
    const QString field = QLatin1String(item.Field);
    // The form's amount whose zero follows the return's code prints its zero by that code alone.
    const std::optional<bool> zeroByCode = ZeroShownByCode(window.Form().Printing.ZeroByCode, field, &row);
    const char* telephoneFlag = window.Form().Printing.TelephoneFlag;
    // A form without a telephone flag always shows the number; otherwise the client's flag
    // decides.
    const QString telephone = !telephoneFlag || flag(client, QLatin1String(telephoneFlag))
                                  ? QStringLiteral("Telephone: 217-555-0100")
                                  : QString();
    switch (item.Kind) {
    case Text:
    case StateNumber:
        return cut(text(row, field));
    case ClientText:
        return cut(text(client, field));
    case TrimmedClientText:
        return text(client, field).trimmed();
    case Flag:
        return flag(row, field) ? QStringLiteral("X") : QString();
    case FlagClear: // the "no" box: its own mark, else "X"
        if (flag(row, field))
            return QString();
        return *item.Texts ? QString::fromLatin1(item.Texts) : QStringLiteral("X");
    case ClientFlag:
        for (const QString& name : field.split(u'|'))
            if (flag(client, name))
                return QStringLiteral("X");
        return QString();
    case Mark:
        return QStringLiteral("X");
    case PayerLine:
        return cut(ExpectedPayerLine(item.Line));
    case PayerOrTelephone:
        return ExpectedPayerLine(item.Line).trimmed().isEmpty() ? telephone : ExpectedPayerLine(item.Line);
    case RecipientLine:
        return BuildRecipientAddress(ReadRecipientAddressFields(row), noApartment, false).Lines[item.Line - 1];
    case SecondLine: {
        // The second block's lines closed up: names, streets, the city line.
        const TAddressFieldNames* names = window.Form().Printing.SecondAddress;
        if (!names)
            return QString();
        QStringList lines;
        for (const char* name : {names->Name1, names->Name2, names->Street, names->Street2})
            lines << text(row, QLatin1String(name)).trimmed();
        // The ZIP gets a hyphen after five digits here: "135012345" prints as "13501-2345". Empty
        // lines are then removed, so item.Line counts the lines that remain, and a number past the
        // last one gives empty text.
        const QString zip = text(row, QLatin1String(names->Zip)).trimmed();
        lines << (flag(row, QStringLiteral("Foreign"))
                      ? text(row, QLatin1String(names->Street3)).trimmed()
                      : (text(row, QLatin1String(names->City)).trimmed() + u' ' + text(row, QLatin1String(names->State)).trimmed()
                         + u' ' + zip.left(5) + (zip.size() > 5 ? u'-' + zip.mid(5) : QString())).trimmed());
        lines.removeAll(QString());
        return lines.value(item.Line - 1);
    }
    case Ssn: {
        const QString ssn = text(row, field);
        // Record 1's "987654321" becomes "987-65-4321", or "XXX-XX-4321" when truncated.
        return truncate ? QStringLiteral("XXX-XX-") + ssn.mid(5) : ssn.left(3) + u'-' + ssn.mid(3, 2) + u'-' + ssn.mid(5);
    }
    case PlainCityLine: {
        const QStringList names = field.split(u'|');
        if (flag(row, QStringLiteral("Foreign")))
            return text(row, names[0]);
        // Unlike SecondLine, this prints the ZIP as stored, with a comma after the city: record 1
        // gives "UTICA, NY 135012345".
        return text(row, names[1]).trimmed() + QStringLiteral(", ") + text(row, names[2]) + u' ' + text(row, names[3]);
    }
    case Telephone:
        return telephone;
    case PayerTin:
        return QStringLiteral("36-1234567");
    case RecipientTin: {
        // Grouped as 3-2-4 digits because AddFilledReturns gives the returns the TIN type SSN.
        const QString tin = text(row, QStringLiteral("TIN"));
        return truncate ? QStringLiteral("XXX-XX-") + tin.mid(5)
                        : tin.left(3) + u'-' + tin.mid(3, 2) + u'-' + tin.mid(5);
    }
    case StreetLine: {
        const QString apartment = text(row, QStringLiteral("Apartment"));
        return cut(apartment.isEmpty() ? text(row, QStringLiteral("Street"))
                                       : text(row, QStringLiteral("Street")) + QStringLiteral(" #") + apartment);
    }
    case CityLine:
    case ClientCityLine: {
        TDataSet& table = item.Kind == CityLine ? static_cast<TDataSet&>(row) : client;
        if (flag(table, QStringLiteral("Foreign")))
            return cut(text(table, QStringLiteral("Street3")));
        // For these kinds the item's field names the ZIP extension, and an empty name means a line
        // without one. item.Line is a format choice here, not a line number: 32 takes the 32
        // format and any other value the 40 one. A foreign address is limited by Cut, a domestic
        // one by LineCut.
        const QString extension = field.isEmpty() ? QString() : text(table, field);
        const auto format = item.Line == 32 ? FormatCityStateZip32 : FormatCityStateZip40;
        const QString line = format(text(table, QStringLiteral("City")), text(table, QStringLiteral("State")),
                                    text(table, QStringLiteral("Zip")), extension);
        return item.LineCut > 0 ? line.left(item.LineCut) : line;
    }
    case StateLine: {
        const QStringList names = field.split(u'|');
        const QString state = text(row, names[0]);
        return state.isEmpty() ? QString() : cut(state + u'/' + text(row, names[1]));
    }
    case PaddedText:
        // Here item.Line is a width: for 10, "T112" gets six blanks in front. Text as long as the
        // width or longer gets none.
        return QString(std::max<qsizetype>(0, item.Line - text(row, field).size()), u' ') + text(row, field);
    case Amount:
        // The code overrides SuppressZero in both directions: true prints the zero even when zeros
        // are suppressed, false leaves it blank even when they are not. Amounts other than zero
        // take the ordinary path.
        if (zeroByCode && row.FieldByName(field).AsCurrency() == 0)
            return *zeroByCode ? FormatPrintAmount(QLatin1String(item.Mask), 0) : QString();
        return amount(row.FieldByName(field).AsCurrency());
    case Count:
        // Scaled to whole currency units so that the amount mask and the zero rule apply to counts
        // too.
        return amount(TCurrency(row.FieldByName(field).AsInteger()) * kCurrencyScale);
    case FormCount:
        // This and the two totals below come from the window's print run, so they reflect what the
        // run last left there.
        return QString::number(window.PrintRun().FormCount);
    case FederalTotal:
        return amount(window.PrintRun().FederalTotal);
    case AmountTotal:
        return amount(window.PrintRun().AmountTotal);
    case NonZeroAmount: {
        // Blank at zero whatever SuppressZero says.
        const TCurrency value = row.FieldByName(field).AsCurrency();
        return value == 0 ? QString() : FormatPrintAmount(QLatin1String(item.Mask), value);
    }
    case TextIfNonZero:
        return row.FieldByName(field).AsCurrency() == 0 ? QString() : QLatin1String(item.Texts);
    case PrefixedText:
        return text(row, field).trimmed().isEmpty() ? QString() : QLatin1String(item.Texts) + text(row, field);
    case FirstFlagText: { // the text of the first flag set
        // Flags and texts are parallel lists: with flags "A|B" and texts "1|2", B alone gives "2",
        // and both set give "1". A flag with no matching text gives empty text.
        const QStringList flags = field.split(u'|');
        for (qsizetype at = 0; at < flags.size(); ++at)
            if (row.FieldByName(flags[at]).AsBoolean())
                return QString::fromLatin1(item.Texts).split(u'|').value(at);
        return QString();
    }
    // These kinds end in empty text. In ExpectDotMatrixForm such an item covers no columns, so
    // whatever is printed there counts as stray.
    case KeepBlankTin:
    case ClientKeepBlankTin:
    case Joined:
    case FullTextLeft:
    case NameInitial:
    case EmployerLine:
    case ClientValueMark:
    case ClientEin:
    case ClientAmount:
    case OwnText:
    case OwnAmount:
        break; // the W-2's kinds: its own tests read them at their columns
    case Date: {
        const TField* date = row.FindField(field);
        const QString pattern = *item.Mask ? QLatin1String(item.Mask) : QStringLiteral("MM/dd/yyyy");
        return date && !date->IsNull() ? date->AsDate().toString(pattern) : QString();
    }
    case Whole: {
        const TField* number = row.FindField(field);
        // The mask changes how null and zero appear: with one, null counts as zero and follows
        // SuppressZero; without one, null is blank and zero prints as "0".
        if (*item.Mask) // an amount of whole units
            return amount(number && !number->IsNull() ? TCurrency(number->AsLargeInt()) * kCurrencyScale : 0);
        return number && !number->IsNull() ? QString::number(number->AsLargeInt()) : QString();
    }
    case Decimal:
        break; // read by the tests of the number kinds
    }
    return QString();
}

// Checks in two passes: the items must show their texts, then whatever is printed must lie within
// an item. `first` is the zero-based index of the form's top line, while item rows and columns
// count from 1: with `first` 66, row 4 is lines[69].
void RawLayoutsTest::ExpectDotMatrixForm(const QStringList& lines, int first, std::span<const TRawItem> items,
                                         TFormTemplate& window)
{
    QHash<int, QList<QPair<int, int>>> covered; // line -> spans
    for (const TRawItem& item : items) {
        const int line = first + int(item.Row) - 1;
        const int column = int(item.Column) - 1;
        const QString expected = ExpectedText(item, window, false);
        ASSERT_LT(line, lines.size()) << "line " << item.Row;
        const QString& printed = lines[line];
        EXPECT_EQ(printed.mid(column, expected.size()), expected)
            << "line " << item.Row << " column " << item.Column << " field " << item.Field << " in \""
            << printed.toStdString() << "\"";
        // The end is exclusive, and the span is as long as the expected text, so surplus
        // characters after a correct text are reported as stray.
        covered[line] << qMakePair(column, int(column + expected.size()));
    }
    const int formLines = window.Form().RawLayouts->DotMatrix.LinesPerForm;
    for (int line = first; line < std::min(int(lines.size()), first + formLines); ++line)
        for (int at = 0; at < lines[line].size(); ++at) {
            if (lines[line][at] == u' ')
                continue;
            bool inside = false;
            for (const auto& [from, to] : covered.value(line))
                inside = inside || (at >= from && at < to);
            if (!inside) {
                ADD_FAILURE() << "stray text on line " << line - first + 1 << " column " << at + 1 << ": \""
                              << lines[line].toStdString() << "\"";
                // One report per line is enough; the other characters of a stray text would only
                // repeat it.
                break;
            }
        }
}

// Gives the number of moves ExpectLaserForm takes for one form under the same two switches, and so
// how far on the next form's moves begin.
int RawLayoutsTest::ApplicableCount(std::span<const TRawItem> items, bool overlay, bool fedCopyA)
{
    int count = 0;
    for (const TRawItem& item : items)
        count += RawItemApplies(item, overlay, fedCopyA) ? 1 : 0;
    return count;
}

// Pairs moves and items strictly in table order, one move for each item that applies, so a missing
// or extra move shifts the comparisons after it. `at` is a copy: the caller's position does not
// advance.
void RawLayoutsTest::ExpectLaserForm(const QList<TPclMove>& moves, int at, std::span<const TRawItem> items,
                                     TFormTemplate& window, int slot, int linesPerForm, bool overlay, bool fedCopyA,
                                     bool truncate, float rowAdjust, float columnAdjust)
{
    for (const TRawItem& item : items) {
        if (!RawItemApplies(item, overlay, fedCopyA))
            continue;
        ASSERT_LT(at, moves.size()) << "no move for row " << item.Row << " field " << item.Field;
        const TPclMove& move = moves[at++];
        // An item under a line printed only when its field is filled moves down a row.
        const bool lower = *item.LowerWhen && !window.Returns().FieldByName(QLatin1String(item.LowerWhen)).AsString().trimmed().isEmpty();
        // Forms on one sheet are stacked by `slot`: row 4 in slot 1 with 33 lines per form is row
        // 37. The result is rounded to float here and after the adjustment, and the tolerance
        // below is finer than float precision at such values, so these steps must keep their order
        // and types.
        float row = float(item.Row + (lower ? 1 : 0) + double(slot) * linesPerForm);
        float column = float(item.Column);
        // The offsets move only text that goes onto preprinted forms; with an overlay the
        // positions stay as the table has them.
        if (!overlay) {
            row = float(row + rowAdjust);
            column = float(column + columnAdjust);
        }
        EXPECT_NEAR(move.Row, row, 1e-9) << "row " << item.Row << " field " << item.Field << " slot " << slot;
        EXPECT_NEAR(move.Column, double(column) * 30.0, 1e-9) << "column " << item.Column << " field " << item.Field;
        const TApartmentLineOut& out = window.Form().Printing.ApartmentLineOut;
        const QString expected = ExpectedText(item, window, truncate, overlay ? out.Overlay : out.Preprinted);
        EXPECT_EQ(QString::fromLatin1(move.Text), expected) << "row " << item.Row << " field " << item.Field;
        // Small type is expected only for a state number strictly longer than SmallAbove; one of
        // exactly that length keeps the normal size.
        EXPECT_EQ(move.Small, item.Kind == TRawItemKind::StateNumber && expected.size() > item.SmallAbove) << item.Field;
    }
}
