/*
 * Writes the IRS e-file of one form by filling a writer object with transmitter, payer and payee
 * values and having it put out the records. WriteIrstax drives the run: it takes a snapshot of the
 * client, checks required dates before the file is opened, fills transmitter and payer, and hands
 * the returns to WriteIrsPayees. There TIrsChoiceReads decides whether a return belongs in the
 * file and TIrsPayeeFill copies its values into the writer. Both find their fields through
 * TEfileRowFields and keep the pointers, while TEfileReadScope limits the table to the fields the
 * run needs.
 */
#include "frame/EfileRun.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <optional>

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

QString EfileRunText(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsString(); }
QString EfileRunUpper(TTable& table, const char* field) { return EfileRunText(table, field).toUpper(); }
bool EfileRunFlag(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); }

// Names as literals: the run reads some of these once per return.
QString EfileClientText(const TEfileClient& client, const QString& field) { return client.value(field).toString(); }
bool EfileClientFlag(const TEfileClient& client, const QString& field) { return client.value(field).toBool(); }

constexpr int kIrsAddressWidth = 40; // the payee's mailing address, positions 368-407

// Turns an amount code into a place in the writer's Amounts: '1' to '9' give 0 to 8, 'A' gives 9
// and 'C' gives 11. Codes must be digits from 1 or capital letters; there is no range check.
int EfileRunAmountIndex(char code) { return code <= '9' ? code - '1' : 9 + (code - 'A'); }

// A field the walk does not read would go out blank.
void EfileRunCheckRead(const TTable& table, const TField* field)
{
    // A missing field passes, since reading it raises later, and so does a field that is not plain
    // data. Just a data field left out of the read list stops the run here.
    if (field && field->FieldKind() == TFieldKind::Data && !table.ReadsField(field->FieldName()))
        throw EFwError(QStringLiteral("The e-file run does not read the field ") + field->FieldName());
}

// The return's fields a fill reads.
QStringList EfileFillSources(const TEfileFill& fill)
{
    // The Source of a Joined fill is a comma-separated list, so "A,B" gives two names. The other
    // kinds name one field, NameAndPhone two.
    if (fill.Kind == TEfileFillKind::Joined)
        return QString::fromLatin1(fill.Source).split(u',');
    if (fill.Kind == TEfileFillKind::NameAndPhone)
        return {QLatin1String(fill.Source), QLatin1String(fill.Source2)};
    return {QLatin1String(fill.Source)};
}

// The fields of a return the run reads itself, whatever the form.
constexpr const char* kEfileRunRowFields[] = {
    "Mag", "Void", "State", "Foreign", "CorrectedG", "CorrectedC", "CFSP", "NameControl", "TINType", "TIN",
    "Account", "Name1", "Name2", "Street", "Apartment", "Street3", "City", "Zip", "ZipExt",
};

// What IsIrsReturnChosen reads, and what a stopped run names the return by.
constexpr const char* kEfileRunChoiceFields[] = {"Mag", "Void", "State", "Foreign", "CorrectedG", "CorrectedC",
                                                 "Name1", "TIN"};

// A field of a return that a run reads for every return, found once: null
// when the table has none, which a read then names (TEfileRowFields::Field raises).
struct TIrsRead {
    // The pointer is kept, not the characters, and TEfileRowFields finds names by address, so
    // names have to be literals or otherwise outlive the run.
    const char* Name = nullptr;
    TField* Field = nullptr;
    QByteArray Converted; // the bytes of a value that is not stored as text

    TIrsRead() = default;
    TIrsRead(TEfileRowFields& row, const char* name) : Name(name), Field(row.Find(name)) {}
};

TField& EfileRunNeed(TEfileRowFields& row, const TIrsRead& read)
{
    return read.Field ? *read.Field : row.Field(read.Name);
}

// The UTF-8 of the field's text, as TEfileRowFields::Bytes gives it.
QByteArrayView EfileRunBytes(TEfileRowFields& row, TIrsRead& read)
{
    // The view points into the field's stored text or into read.Converted, so use it before the
    // row moves or the same read is converted again.
    const TField& field = EfileRunNeed(row, read);
    QByteArrayView utf8;
    if (field.StoredText(utf8))
        return utf8;
    read.Converted = field.AsString().toUtf8();
    return read.Converted;
}

// The marks of a return that both the choice and the payee record read.
struct TIrsReturnMarks {
    bool Foreign = false, CorrectedG = false, CorrectedC = false;
};

// The reads of IsIrsReturnChosen.
struct TIrsChoiceReads {
    explicit TIrsChoiceReads(TEfileRowFields& row)
        : Mag(row, "Mag"), Void(row, "Void"), Foreign(row, "Foreign"), State(row, "State"),
          CorrectedG(row, "CorrectedG"), CorrectedC(row, "CorrectedC")
    {
    }
    // A chosen return's marks are left in marks.
    bool Chosen(TEfileRowFields& row, const TIrsRecipientChoice& choice, TIrsReturnMarks& marks) const
    {
        // A return not marked for e-file, or void, is refused before its other fields are read.
        if (!EfileRunNeed(row, Mag).AsBoolean() || EfileRunNeed(row, Void).AsBoolean())
            return false;
        // The state is read only when some state is left out.
        const bool foreign = EfileRunNeed(row, Foreign).AsBoolean();
        if ((foreign || !choice.ExcludedStates.isEmpty())
            && choice.Excluded(EfileRunNeed(row, State).AsString(), foreign))
            return false;
        const bool g = EfileRunNeed(row, CorrectedG).AsBoolean();
        const bool c = EfileRunNeed(row, CorrectedC).AsBoolean();
        // The marks are stored before the type of file is compared, so they may also be set when
        // the result is false. Callers should use them just for a chosen return.
        marks = {foreign, g, c};
        if (choice.FileType == TfmSelectDrive::FileCorrectionG)
            return g;
        if (choice.FileType == TfmSelectDrive::FileCorrectionC)
            return c;
        // Originals need both marks off. A return with both G and C set passes for either
        // correction file, and a file type outside the three, such as -1, chooses nothing.
        return choice.FileType == TfmSelectDrive::FileOriginals && !g && !c;
    }
    TIrsReturnMarks Marks(TEfileRowFields& row) const
    {
        // For a caller that has already chosen the return. C is left false when G is set; Fill
        // prefers G anyway, so the writer gets the same indicator as with the marks from Chosen.
        const bool foreign = EfileRunNeed(row, Foreign).AsBoolean();
        const bool g = EfileRunNeed(row, CorrectedG).AsBoolean();
        return {foreign, g, !g && EfileRunNeed(row, CorrectedC).AsBoolean()};
    }
    TIrsRead Mag, Void, Foreign, State, CorrectedG, CorrectedC;
};

// What the payee record of a run takes from a return, found at its first
// return: the row's fields, the client's values, the writer's form field
// slots. A run reads some forty fields of each of a million returns.
class TIrsPayeeFill {
public:
    // Writer, row and efile are held by reference and must outlive this object. What is needed
    // from the client is copied here, so the client's values are fixed for the run.
    TIrsPayeeFill(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TFormEfile& efile);
    TIrsPayeeFill(const TIrsPayeeFill&) = delete;
    TIrsPayeeFill& operator=(const TIrsPayeeFill&) = delete;
    void Fill(TCfspCodes& codes, const TIrsReturnMarks& marks);

private:
    // A form field of the writer and the row's fields it is filled from.
    struct TFormFill {
        // Points into the Fields of the TFormEfile, which must stay in place as long as the fill
        // is used.
        const TEfileFill* Fill = nullptr;
        int Slot = -1; // -1: the writer refuses the name, which SetFormField says
        std::vector<TIrsRead> Sources;
        // Points to the list kept by the row object; null for the other kinds of fill.
        const std::vector<TField*>* Joined = nullptr;
        bool ClientSet = false; // a ClientChoice's client flag
    };
    struct TSpecialPair {
        TIrsRead State, Calculated;
    };
    template <class T>
    void SetForm(const TFormFill& fill, T&& value);
    bool IsFormSet(const TFormFill& fill) const;
    void FillForm(TFormFill& fill);
    void FillAccount();
    QString SpecialData();
    QByteArrayView JoinedBytes(const std::vector<TField*>& fields);

    TMagBase& FWriter;
    TEfileRowFields& FRow;
    const TFormEfile& FEfile;
    bool FCfsp = false;        // the client files combined federal/state
    bool FStreetAlone = false; // the client has the street written without its apartment
    QString FTaxYear, FOfficeCode;
    TIrsRead FCfspState, FNameControl, FTinType, FTin, FAccount;
    TIrsRead FName1, FName2, FStreet, FApartment, FStreet3, FCity, FState, FZip, FZipExt;
    std::vector<TIrsRead> FAccountSources;
    std::vector<std::pair<int, TIrsRead>> FAmounts; // the index of the amount and its field
    std::vector<TIrsRead> FStateTax, FLocalTax;
    std::vector<TFormFill> FFills;
    bool FSpecial = false; // the writer takes the payer states' special data
    int FSpecialSlot = -1;
    std::vector<TSpecialPair> FSpecialPairs;
    // JoinedBytes returns a view into this buffer, so the next Joined fill overwrites it.
    QByteArray FJoined; // the room of a Joined fill's text
};

TIrsPayeeFill::TIrsPayeeFill(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client,
                             const TFormEfile& efile)
    : FWriter(writer), FRow(row), FEfile(efile),
      FCfsp(efile.CombinedFederalState && EfileClientFlag(client, QStringLiteral("CFSP"))),
      FStreetAlone(efile.StreetAloneFlag && EfileClientFlag(client, QLatin1String(efile.StreetAloneFlag))),
      FTaxYear(EfileClientText(client, QStringLiteral("TaxYear"))),
      FOfficeCode(EfileClientText(client, QStringLiteral("OfficeCode"))), FNameControl(row, "NameControl"),
      FTinType(row, "TINType"), FTin(row, "TIN"), FName1(row, "Name1"), FName2(row, "Name2"),
      FStreet(row, "Street"), FStreet3(row, "Street3"), FCity(row, "City"), FState(row, "State"),
      FZip(row, "Zip"), FZipExt(row, "ZipExt")
{
    // Fields read only for some clients are found only for them.
    if (FCfsp)
        FCfspState = TIrsRead(row, "CFSP");
    if (!FStreetAlone)
        FApartment = TIrsRead(row, "Apartment");
    // With account sources the plain Account field is not looked up at all, and Fill goes to
    // FillAccount instead.
    if (efile.AccountSources.empty())
        FAccount = TIrsRead(row, "Account");
    for (const char* source : efile.AccountSources)
        FAccountSources.emplace_back(row, source);
    for (const TEfileAmount& amount : efile.Amounts)
        FAmounts.emplace_back(EfileRunAmountIndex(amount.Code), TIrsRead(row, amount.Field));
    for (const char* field : efile.StateTax)
        FStateTax.emplace_back(row, field);
    for (const char* field : efile.LocalTax)
        FLocalTax.emplace_back(row, field);
    for (const TEfileFill& fill : efile.Fields) {
        TFormFill& form = FFills.emplace_back();
        form.Fill = &fill;
        // A name the writer refuses gives -1 and does not fail yet; the error comes from
        // SetFormField at the first value, once a return is really written.
        form.Slot = writer.FormFieldSlot(QLatin1StringView(fill.WriterField));
        switch (fill.Kind) {
        case TEfileFillKind::ClientChoice:
            // The flag belongs to the client and not to the return, so it is read once here and
            // holds for the whole run.
            form.ClientSet = EfileClientFlag(client, QLatin1String(fill.Source));
            break;
        case TEfileFillKind::Joined:
            // Unlike the single fields, a missing name in a joined list raises right here, because
            // List resolves each name at once.
            form.Joined = &row.List(fill.Source);
            break;
        case TEfileFillKind::NameAndPhone:
            form.Sources.emplace_back(row, fill.Source);
            form.Sources.emplace_back(row, fill.Source2);
            break;
        default:
            form.Sources.emplace_back(row, fill.Source);
            break;
        }
    }
    // A writer without the payer states' positions (1099-LTC) refuses the field.
    const QSet<QString>& named = writer.FormFieldNames();
    // An empty set of names is taken as a writer that states no restriction; otherwise the field
    // must be among them.
    FSpecial = named.isEmpty() || named.contains(QStringLiteral("SpecialData"));
    if (FSpecial) {
        FSpecialSlot = writer.FormFieldSlot(QStringLiteral("SpecialData"));
        for (const TPayerStatePair& pair : efile.SpecialData)
            FSpecialPairs.push_back({TIrsRead(row, pair.StateField), TIrsRead(row, pair.CalculatedField)});
    }
}

template <class T>
void TIrsPayeeFill::SetForm(const TFormFill& fill, T&& value)
{
    // With a slot the value goes straight to its place. Without one the call by name is made so
    // that the writer itself reports the refused field.
    if (fill.Slot >= 0)
        FWriter.SetFormFieldValueAt(fill.Slot, std::forward<T>(value));
    else
        FWriter.SetFormField(QLatin1StringView(fill.Fill->WriterField), QVariant(std::forward<T>(value))); // raises
}

bool TIrsPayeeFill::IsFormSet(const TFormFill& fill) const
{
    return fill.Slot >= 0 ? FWriter.IsFormFieldSetAt(fill.Slot)
                          : FWriter.FormField(QLatin1StringView(fill.Fill->WriterField)).isValid();
}

// Blanks and control characters are single bytes of UTF-8: trimmed on the
// bytes as JoinTrimmed trims the texts.
QByteArrayView EfileRunTrimmed(QByteArrayView bytes)
{
    // The cast to uchar matters: where char is signed, the bytes of a non-ASCII letter are
    // negative and would be trimmed as if they were blanks. A text of blanks alone gives an empty
    // view.
    qsizetype first = 0, last = bytes.size();
    while (first < last && uchar(bytes[first]) <= 32)
        ++first;
    while (last > first && uchar(bytes[last - 1]) <= 32)
        --last;
    return bytes.sliced(first, last - first);
}

// JoinTrimmed of the fields' texts, as UTF-8.
QByteArrayView TIrsPayeeFill::JoinedBytes(const std::vector<TField*>& fields)
{
    // Each text is trimmed, but the separator is added even for an empty one: " A", "" and "B"
    // give "A", two blanks and "B". The last trim removes separators left at the ends, so "A" and
    // "" give "A". The view holds until the next call.
    FJoined.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            FJoined += ' ';
        QByteArrayView utf8;
        if (fields[i]->StoredText(utf8))
            FJoined += EfileRunTrimmed(utf8);
        else
            FJoined += EfileRunTrimmed(fields[i]->AsString().toUtf8());
    }
    return EfileRunTrimmed(FJoined);
}

void TIrsPayeeFill::FillForm(TFormFill& form)
{
    const TEfileFill& fill = *form.Fill;
    switch (fill.Kind) {
    case TEfileFillKind::Flag:
        SetForm(form, EfileRunNeed(FRow, form.Sources[0]).AsBoolean());
        break;
    case TEfileFillKind::Text:
        // With a slot the stored bytes are handed over without making a QString; otherwise SetForm
        // leads to the writer's error.
        if (form.Slot >= 0)
            FWriter.SetFormFieldTextAt(form.Slot, EfileRunBytes(FRow, form.Sources[0]));
        else
            SetForm(form, EfileRunNeed(FRow, form.Sources[0]).AsString());
        break;
    case TEfileFillKind::Number:
        SetForm(form, EfileRunNeed(FRow, form.Sources[0]).AsInteger());
        break;
    case TEfileFillKind::Decimal:
        SetForm(form, EfileRunNeed(FRow, form.Sources[0]).AsFloat());
        break;
    case TEfileFillKind::Date: {
        // The writer takes a date; a return without one leaves its positions blank.
        const TField& date = EfileRunNeed(FRow, form.Sources[0]);
        if (date.IsNull())
            SetForm(form, QVariant());
        else
            SetForm(form, date.AsDate());
        break;
    }
    case TEfileFillKind::RowChoice:
    case TEfileFillKind::ClientChoice: {
        // Several choices may fill the same writer field. One that is set writes its Value, so the
        // last set one wins; one that is not set writes a blank just when the field is still
        // unset. If the first choice wrote "1" and the second is off, the "1" stays. This relies
        // on ClearFormFields having run for this return.
        const bool set = fill.Kind == TEfileFillKind::RowChoice ? EfileRunNeed(FRow, form.Sources[0]).AsBoolean()
                                                                 : form.ClientSet;
        if (form.Slot >= 0 && (set || !IsFormSet(form)))
            FWriter.SetFormFieldTextAt(form.Slot, set ? QByteArrayView(fill.Value) : QByteArrayView());
        else if (set)
            SetForm(form, QString(QLatin1String(fill.Value)));
        else if (!IsFormSet(form))
            SetForm(form, QString());
        break;
    }
    case TEfileFillKind::Joined:
        if (form.Slot >= 0) {
            FWriter.SetFormFieldTextAt(form.Slot, JoinedBytes(*form.Joined));
            break;
        }
        {
            QStringList texts;
            texts.reserve(qsizetype(form.Joined->size()));
            for (const TField* field : *form.Joined)
                texts << field->AsString();
            SetForm(form, JoinTrimmed(texts));
        }
        break;
    case TEfileFillKind::NameAndPhone: {
        // The name is cut to Width before the phone is added, so a long name cannot push the phone
        // off. It is not padded: a shorter name is followed by one blank and the phone.
        QString phone = EfileRunNeed(FRow, form.Sources[1]).AsString();
        KeepDigits(phone);
        const QString name = EfileRunNeed(FRow, form.Sources[0]).AsString().left(fill.Width);
        SetForm(form, QString(name + u' ' + phone));
        break;
    }
    }
}

// The form's own account: its first source that is not blank.
void TIrsPayeeFill::FillAccount()
{
    // Cleared first because the writer still holds the previous return's account, which would
    // otherwise go out again when each source is blank.
    FWriter.AccountNumber.Clear();
    for (TIrsRead& source : FAccountSources) {
        const QByteArrayView text = EfileRunBytes(FRow, source).trimmed();
        if (!text.isEmpty()) {
            FWriter.AccountNumber.AssignUpper(text);
            return;
        }
    }
}

// Only Oregon and Vermont have special data: a state of plain ASCII that is
// neither needs no texts made.
bool EfileRunMayHaveSpecialData(QByteArrayView state)
{
    // A text beyond ASCII cannot be ruled out on its bytes, so the answer is yes and the full path
    // in SpecialData decides.
    if (!IsAsciiText(state))
        return true;
    state = state.trimmed();
    if (state.size() != 2)
        return false;
    // Clearing bit 0x20 turns a small ASCII letter into its capital: 'o' is 0x6F and becomes 0x4F,
    // 'O'. So "or", "Or" and "OR" all match.
    const char first = char(state[0] & ~0x20), second = char(state[1] & ~0x20);
    return (first == 'O' && second == 'R') || (first == 'V' && second == 'T');
}

// Goes through the payer state pairs in order and returns the first data that is not empty; later
// pairs are then not read. Empty when no pair gives any.
QString TIrsPayeeFill::SpecialData()
{
    for (TSpecialPair& pair : FSpecialPairs) {
        const QByteArrayView bytes = EfileRunBytes(FRow, pair.State);
        // The other states' texts are read as ever when the state id is not there, which names it.
        if (pair.Calculated.Field && !EfileRunMayHaveSpecialData(bytes))
            continue;
        const QString state = QString::fromUtf8(bytes);
        if (state.trimmed().isEmpty())
            continue; // no state, no special data
        const QString data = BuildStateSpecialData(state, EfileRunNeed(FRow, pair.Calculated).AsString(),
                                                   EfileRunNeed(FRow, FTin).AsString());
        if (!data.isEmpty())
            return data;
    }
    return QString();
}

// The same writer serves each return of the run, so each value set here is assigned, cleared or
// zeroed even when the return has none. A new value that is skipped for some returns would carry
// over from the one before.
void TIrsPayeeFill::Fill(TCfspCodes& codes, const TIrsReturnMarks& marks)
{
    TMagBase& writer = FWriter;
    const bool foreign = marks.Foreign;
    // Stays 0 for a foreign payee and for a form or client outside the combined federal/state
    // program; the CFSP field is not looked up for the latter.
    writer.StateCode = 0;
    if (FCfsp && !foreign)
        writer.StateCode = codes.Code(EfileRunBytes(FRow, FCfspState));
    writer.BPaymentYear = FTaxYear;
    // G goes before C when a return carries both marks.
    writer.CorrectedIndicator = marks.CorrectedG   ? QStringLiteral("G")
                                : marks.CorrectedC ? QStringLiteral("C")
                                                   : QString();
    // The texts go from the row's bytes into the writer's, upper-cased on the way.
    writer.PayeeNameControl.AssignUpper(EfileRunBytes(FRow, FNameControl));
    writer.PayeeTinType.Assign(EfileRunBytes(FRow, FTinType));
    writer.PayeeTin.Assign(EfileRunBytes(FRow, FTin));
    if (!FAccountSources.empty())
        FillAccount();
    else if (FAccount.Field)
        writer.AccountNumber.AssignUpper(EfileRunBytes(FRow, FAccount));
    else
        writer.AccountNumber.Clear();
    writer.OfficeCode = FOfficeCode;
    // The form sets just the amounts it has, so the rest must be zero and not the last return's.
    writer.Amounts.fill(0);
    for (auto& [index, field] : FAmounts)
        writer.Amounts[index] = EfileRunNeed(FRow, field).AsCurrency();
    writer.ForeignPayee = foreign;
    writer.PayeeName1.AssignUpper(EfileRunBytes(FRow, FName1));
    writer.PayeeName2.AssignUpper(EfileRunBytes(FRow, FName2));
    IrsMailingAddress(writer.PayeeAddress, EfileRunBytes(FRow, FStreet),
                      FStreetAlone ? QByteArrayView() : EfileRunBytes(FRow, FApartment));
    writer.PayeeForeignCityStateZip.AssignUpper(EfileRunBytes(FRow, FStreet3));
    writer.PayeeCity.AssignUpper(EfileRunBytes(FRow, FCity));
    writer.PayeeState.AssignUpper(EfileRunBytes(FRow, FState));
    writer.PayeeZip.AssignUpper(EfileRunBytes(FRow, FZip));
    // Appends to what the line before assigned, so the order counts: "97201" and "1234" become
    // "972011234".
    writer.PayeeZip.AppendUpper(EfileRunBytes(FRow, FZipExt));
    // The form may have several state tax fields, and they are summed. Starting from 0 keeps out
    // the previous return's sum: 10.00 and 5.50 give 15.50. Local tax below works alike.
    writer.StateTaxWithheld = 0;
    for (TIrsRead& field : FStateTax)
        writer.StateTaxWithheld += EfileRunNeed(FRow, field).AsCurrency();
    writer.LocalTaxWithheld = 0;
    for (TIrsRead& field : FLocalTax)
        writer.LocalTaxWithheld += EfileRunNeed(FRow, field).AsCurrency();
    // Must come before the fills: the RowChoice and ClientChoice kinds ask whether the field was
    // already set, which has to mean set for this return.
    writer.ClearFormFields();
    for (TFormFill& fill : FFills)
        FillForm(fill);
    if (FSpecial) {
        const QString data = SpecialData();
        writer.SetFormFieldTextAt(FSpecialSlot, data.isEmpty() ? QByteArray() : data.toUtf8());
    }
}

} // namespace

// Lists the fields a walk over the returns has to load. The common fields are added when the table
// has them, the form's own without a test. An empty list stands for all fields, which is also how
// TEfileReadScope takes the limit off again.
QStringList IrsReturnFields(const TFormEfile& efile, TTable& returns)
{
    QStringList fields;
    for (const char* field : kEfileRunRowFields)
        if (returns.FindField(QLatin1String(field)))
            fields << QLatin1String(field);
    for (const char* field : efile.AccountSources)
        fields << QLatin1String(field);
    for (const TEfileAmount& amount : efile.Amounts)
        fields << QLatin1String(amount.Field);
    for (const TEfileFill& fill : efile.Fields) {
        // The source of a ClientChoice is a field of the client, not of the return, so it must not
        // enter this list.
        if (fill.Kind != TEfileFillKind::ClientChoice)
            fields << EfileFillSources(fill);
    }
    for (const char* field : efile.StateTax)
        fields << QLatin1String(field);
    for (const char* field : efile.LocalTax)
        fields << QLatin1String(field);
    // The payer's state ids are calculated from the state fields.
    for (const TPayerStatePair& pair : efile.SpecialData)
        fields << QLatin1String(pair.StateField);
    // A field may be both common and named by the form, or serve several fills; it is listed once.
    fields.removeDuplicates();
    // A field the window calculates may read any other: then every field is read.
    for (const QString& name : fields) {
        const TField* field = returns.FindField(name);
        if (field && field->FieldKind() != TFieldKind::Data)
            return {};
    }
    return fields;
}

// Finds a name by the address of its characters, not by their content. Two equal literals at
// different addresses take two slots with the same field, which is harmless, but a name in a
// reused buffer would return the field of an earlier name.
TEfileRowFields::TSlot& TEfileRowFields::Slot(const char* name)
{
    // Open addressing, never evicting: each name searches once, then hits.
    const size_t mask = FSlots.size() - 1;
    size_t at = size_t((quint64(quintptr(name)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    // Ends because the table is never filled beyond half, so an empty slot is always met.
    while (FSlots[at].Name && FSlots[at].Name != name)
        at = (at + 1) & mask;
    if (FSlots[at].Name == name)
        return FSlots[at];
    // A half-full table keeps its probes short.
    if (FSlotsUsed < int(FSlots.size() / 2)) {
        // Counted after Found has returned: if Found raises, the slot is still empty and the count
        // still right.
        Found(FSlots[at], name);
        ++FSlotsUsed;
        return FSlots[at];
    }
    // Names beyond half of the table live here. A new entry has no Name yet and is resolved once,
    // like a slot.
    TSlot& more = FMore[name];
    return more.Name ? more : Found(more, name);
}

TEfileRowFields::TSlot& TEfileRowFields::Found(TSlot& slot, const char* name)
{
    TField* field = FTable.FindField(QLatin1String(name));
    EfileRunCheckRead(FTable, field);
    slot.Field = field;
    // Set last, since a slot with a name counts as resolved; when the check above raises, the slot
    // stays unused. A missing field is stored as null with its name, so the failed search is not
    // repeated.
    slot.Name = name;
    return slot;
}

// Narrows the table to the given fields for the life of this object; the destructor goes back to
// reading all of them.
TEfileReadScope::TEfileReadScope(TTable& table, const QStringList& fields) : FTable(table)
{
    FTable.SetReadFields(fields);
}

TEfileReadScope::~TEfileReadScope()
{
    // An exception leaving a destructor would end the program, above all while another one is
    // already on its way.
    try {
        FTable.SetReadFields({});
    } catch (...) {
        // Left reading some fields, the table refuses every change: nothing is lost.
    }
}

bool TEfileRowFields::Has(const char* name) { return Slot(name).Field != nullptr; }

TField* TEfileRowFields::Find(const char* name) { return Slot(name).Field; }

TField& TEfileRowFields::Field(const char* name)
{
    TField* field = Slot(name).Field;
    return field ? *field : FTable.FieldByName(QLatin1String(name)); // raises: no such field
}

QString TEfileRowFields::Text(const char* name) { return Field(name).AsString(); }

// Resolves a comma-separated list once and keeps it. The list is stored after each name was found
// and checked, so an error leaves no partial list behind.
const std::vector<TField*>& TEfileRowFields::List(const char* names)
{
    auto found = FLists.find(names);
    if (found == FLists.end()) {
        std::vector<TField*> fields;
        for (const QString& name : QString::fromLatin1(names).split(u',')) {
            TField& field = FTable.FieldByName(name); // raises: no such field
            EfileRunCheckRead(FTable, &field);
            fields.push_back(&field);
        }
        found = FLists.emplace(names, std::move(fields)).first;
    }
    return found->second;
}

QStringList TEfileRowFields::Texts(const char* names)
{
    const std::vector<TField*>& fields = List(names);
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    for (const TField* field : fields)
        texts << field->AsString();
    return texts;
}

bool TEfileRowFields::Flag(const char* name) { return Field(name).AsBoolean(); }

// A converted text is kept in the slot, so the view holds until the same name is converted again.
// Calls for other names do not disturb it.
QByteArrayView TEfileRowFields::Bytes(const char* name)
{
    TSlot& slot = Slot(name);
    const TField& field = slot.Field ? *slot.Field : FTable.FieldByName(QLatin1String(name));
    QByteArrayView utf8;
    if (field.StoredText(utf8))
        return utf8;
    slot.Converted = field.AsString().toUtf8();
    return slot.Converted;
}

// Returns a reference to the one factory of the program, so a caller can put another in its place;
// WriteIrstax asks it anew for each run. The default goes to CreateMagWriter.
TEfileWriterFactory& EfileWriterFactory()
{
    static TEfileWriterFactory factory = [](const QString& className) { return CreateMagWriter(className); };
    return factory;
}

int TCfspCodes::Code(QByteArrayView state)
{
    // A state of two bytes, as nearly every row holds it, is a place in a table.
    if (state.size() == 2) {
        // The 65,536 entries are allocated at the first two-byte state, so a run without combined
        // filing never pays for them.
        if (FTwoBytes.empty())
            FTwoBytes.resize(1 << 16);
        // The two bytes form the index: "OR" is 0x4F52, place 20306. An entry holds the code plus
        // one, so 0 means not looked up yet, and a state without a code is stored as 1 and
        // returned as 0 with no second search.
        int& known = FTwoBytes[size_t(uchar(state[0])) << 8 | uchar(state[1])];
        if (known == 0)
            known = LookUp(state) + 1;
        return known - 1;
    }
    return LookUp(state);
}

// Keeps the answer under the bytes as read, so "or" and "OR" are separate entries with the same
// code. A search moves the cursor of the participants table and sets its index.
int TCfspCodes::LookUp(QByteArrayView state)
{
    // Looked up by the bytes as they are read, which need no copy.
    const auto found = FCodes.constFind(QByteArray::fromRawData(state.data(), state.size()));
    if (found != FCodes.cend())
        return *found;
    const QString key = QString::fromUtf8(state).trimmed().toUpper();
    int code = 0;
    // A blank state is not searched for and gets code 0, the same as a state that is not found or
    // whose CFSP text is not a number.
    if (!key.isEmpty()) {
        FParticipants.SetIndexName(QStringLiteral("CFSPPS"));
        if (FParticipants.FindKey({key}))
            code = FParticipants.FieldByName(QStringLiteral("CFSP")).AsString().trimmed().toInt();
    }
    // The key searched with above merely borrows the row's bytes; the stored one has to be a copy,
    // because those bytes change with the next return.
    FCodes.insert(state.toByteArray(), code);
    return code;
}

// Reads the transmitter's current record, so WriteIrstax refreshes that table first. Names and
// addresses are upper-cased here; TIN and TCC go as stored.
void FillIrsTransmitter(TMagBase& writer, TTable& transmitter, const TfmSelectDrive& options)
{
    writer.PaymentYear = options.ReportingYear;
    writer.PriorYearData = options.IsPriorYearData();
    writer.TestFile = options.IsTestFile();
    writer.TransmitterTin = EfileRunText(transmitter, "TIN");
    writer.Tcc = EfileRunText(transmitter, "TCC");
    writer.ForeignTransmitter = EfileRunFlag(transmitter, "ForeignEntity");
    writer.TransmitterName = EfileRunUpper(transmitter, "Name1");
    writer.TransmitterName2 = EfileRunUpper(transmitter, "Name2");
    writer.CompanyName = EfileRunUpper(transmitter, "CompanyName1");
    writer.CompanyName2 = EfileRunUpper(transmitter, "CompanyName2");
    writer.CompanyAddress = EfileRunUpper(transmitter, "CompanyAddress");
    writer.CompanyCity = EfileRunUpper(transmitter, "CompanyCity");
    writer.CompanyState = EfileRunUpper(transmitter, "CompanyState");
    writer.CompanyZip = EfileRunUpper(transmitter, "CompanyZip");
    writer.ContactName = EfileRunUpper(transmitter, "ContactName");
    writer.ContactPhone = EfileRunUpper(transmitter, "ContactTelephone");
    writer.ContactEmail = EfileRunUpper(transmitter, "ContactEmail");
}

// Copies each value of the client's current record, so the run no longer depends on where that
// table stands or what it holds later.
TEfileClient EfileClientSnapshot(TTable& client)
{
    TEfileClient snapshot;
    for (const QString& name : client.FieldNames())
        snapshot.insert(name, client.FieldByName(name).Value());
    return snapshot;
}

// Takes tax year, TIN and flags from the snapshot but name and address from FWDM, which must
// therefore stand on the same client.
void FillIrsPayer(TMagBase& writer, const TEfileClient& client, const TFormEfile& efile)
{
    writer.APaymentYear = EfileClientText(client, QStringLiteral("TaxYear"));
    writer.PayerTin = EfileClientText(client, QStringLiteral("TIN"));
    writer.PayerNameControl = EfileClientText(client, QStringLiteral("NameControl"));
    writer.LastFiling = EfileClientFlag(client, QStringLiteral("FinalReturn"));
    writer.CombinedFederalState = efile.CombinedFederalState && EfileClientFlag(client, QStringLiteral("CFSP"));
    writer.ForeignPayer = FWDM->GetPayerForeign();
    writer.PayerName1 = FWDM->GetPayerName1().toUpper();
    writer.PayerName2 = FWDM->GetPayerName2().toUpper();
    writer.TransferAgent = FWDM->GetPayerTransferAgent();
    writer.PayerAddress = FWDM->GetPayerStreet1().toUpper();
    writer.PayerForeignCityStateZip = FWDM->GetPayerStreet3().toUpper();
    writer.PayerCity = FWDM->GetPayerCity().toUpper();
    writer.PayerState = FWDM->GetPayerState();
    writer.PayerZip = FWDM->GetPayerZip() + FWDM->GetPayerZipExt();
    writer.PayerPhone = EfileClientText(client, QStringLiteral("TelephoneForQuestions"));
}

// The blank goes in just when both parts have text: "12 Main St" and "Apt 4" give "12 MAIN ST APT
// 4", while an empty apartment leaves no blank at the end.
QString IrsMailingAddress(const QString& street, const QString& apartment)
{
    const QString streetPart = street.trimmed();
    const QString apartmentPart = apartment.trimmed();
    if (streetPart.isEmpty() || apartmentPart.isEmpty())
        return (streetPart + apartmentPart).toUpper();
    return (streetPart + u' ' + apartmentPart).toUpper();
}

// Gives the same result as the text version but works in the writer's buffer, so plain ASCII
// addresses need no QString.
void IrsMailingAddress(TFixedText& address, QByteArrayView street, QByteArrayView apartment)
{
    // Beyond ASCII, blanks and case are Unicode's.
    if (!IsAsciiText(street) || !IsAsciiText(apartment)) {
        address = IrsMailingAddress(QString::fromUtf8(street), QString::fromUtf8(apartment));
        return;
    }
    street = street.trimmed();
    apartment = apartment.trimmed();
    address.AssignUpper(street);
    if (!street.isEmpty() && !apartment.isEmpty())
        address.AppendUpper(" ");
    address.AppendUpper(apartment);
}

// For a single return: the reads are set up for this one call. A walk should keep one
// TIrsChoiceReads instead, as WriteIrsPayees does.
bool IsIrsReturnChosen(TEfileRowFields& row, const TIrsRecipientChoice& choice)
{
    TIrsReturnMarks marks;
    return TIrsChoiceReads(row).Chosen(row, choice, marks);
}

// Fills the writer from the current row without asking whether the return is chosen, and sets up
// the whole fill for this one call.
void FillIrsPayee(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TFormEfile& efile,
                  TCfspCodes& codes)
{
    TIrsPayeeFill(writer, row, client, efile).Fill(codes, TIrsChoiceReads(row).Marks(row));
}

void WriteIrsPayees(TMagBase& writer, TTable& returns, const TEfileClient& client, const TFormEfile& efile,
                    const TfmSelectDrive& options, TCfspCodes& codes, const std::function<void()>& step,
                    const std::function<void(const QString& recipient, const QString& written)>& cutAddress)
{
    // Must be in force before the first field is found, since TEfileRowFields checks each data
    // field against the table's read list. Declared first, it is also undone last, after the
    // objects that hold field pointers are gone.
    const TEfileReadScope reads(returns, IrsReturnFields(efile, returns));
    const TIrsRecipientChoice choice = options.RecipientChoice();
    TEfileRowFields row(returns);
    // Found at the first return, as every return reads them.
    std::optional<TIrsChoiceReads> chosen;
    std::optional<TIrsPayeeFill> fill;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        // Called before the choice, so the meter also counts the returns that are skipped and
        // reaches the table's record count.
        if (step)
            step();
        if (!chosen)
            chosen.emplace(row);
        TIrsReturnMarks marks;
        if (!chosen->Chosen(row, choice, marks))
            continue;
        // Waits for the first chosen return: when none is chosen, no payee field is looked up and
        // a missing one raises no error.
        if (!fill)
            fill.emplace(writer, row, client, efile);
        fill->Fill(codes, marks);
        // A text has at least as many bytes as characters.
        if (cutAddress && writer.PayeeAddress.Bytes().size() > kIrsAddressWidth) {
            // Bytes are the cheap first test, characters decide: 39 ASCII letters and one "É" are
            // 41 bytes but 40 characters, so nothing is reported. The callback gets the first 40
            // characters; the writer's own address is left as it is.
            const QString address = writer.PayeeAddress.Text();
            if (address.size() > kIrsAddressWidth)
                cutAddress(writer.PayeeName1.Text().trimmed() + QStringLiteral(" (TIN ") + writer.PayeeTin.Text() + u')',
                           address.left(kIrsAddressWidth));
        }
        writer.WritePayee();
    }
}

// Walks the returns ahead of the real run, with the same choice, and stops at the first chosen
// return that lacks a required date. It has to run before the file is opened, as its message says
// that nothing was written.
void CheckIrsRequiredDates(TTable& returns, const TFormEfile& efile, const TfmSelectDrive& options,
                           const QString& formName)
{
    if (efile.RequiredDates.empty())
        return;
    // The read list holds what Chosen and the error message read, plus the dates. Adding a read to
    // this walk means adding its field here, or the check in TEfileRowFields raises.
    QStringList fields;
    for (const char* field : kEfileRunChoiceFields)
        if (returns.FindField(QLatin1String(field)))
            fields << QLatin1String(field);
    for (const TEfileRequiredDate& date : efile.RequiredDates)
        fields << QLatin1String(date.Field);
    const TEfileReadScope reads(returns, fields);
    const TIrsRecipientChoice choice = options.RecipientChoice();
    TEfileRowFields row(returns);
    std::optional<TIrsChoiceReads> chosen;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (!chosen)
            chosen.emplace(row);
        TIrsReturnMarks marks;
        if (!chosen->Chosen(row, choice, marks))
            continue;
        for (const TEfileRequiredDate& date : efile.RequiredDates)
            if (row.Field(date.Field).IsNull())
                ErrorAbort(QStringLiteral("The %1 of %2 (TIN %3) has no date in box %4, which the IRS requires. "
                                          "Enter the date and run Electronic Reporting again. Nothing was written.")
                               .arg(formName, row.Text("Name1").trimmed().toUpper(), row.Text("TIN").trimmed(),
                                    QLatin1String(date.Box)));
    }
}

// Runs one form from writer to finished file and returns the file's name. The order is fixed:
// client snapshot, date check, open, transmitter and payer, payees, closing records. A failure on
// the way leaves through an exception, with the file closed by the guard.
QString WriteIrstax(const TEfileRun& run)
{
    std::unique_ptr<TMagBase> writer = EfileWriterFactory()(QLatin1String(run.Efile->WriterClass));
    if (!writer)
        ErrorAbort(QStringLiteral("No IRS writer for ") + run.FormName);
    writer->CheckVendor();
    writer->SetFolder(run.Options->GetDestinationFolder());
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    writer->ActiveClientTin = EfileClientText(client, QStringLiteral("TIN"));
    CheckIrsRequiredDates(*run.Returns, *run.Efile, *run.Options, run.FormName);
    // Set up before Open, so the file is closed on success, on an error and when Open itself
    // raises. It is destroyed before the writer, which therefore still exists when CloseFile runs.
    const auto close = qScopeGuard([&] { writer->CloseFile(); });
    writer->Open();
    const QString title = QStringLiteral("Electronic Reporting: ") + run.FormName;
    if (run.Notify)
        run.Notify(title, QStringLiteral("Appending ") + writer->FileName);
    QCoreApplication::processEvents();

    TTable& returns = *run.Returns;
    if (run.MeterStart)
        run.MeterStart(returns.RecordCount());
    // Rereads the transmitter, so the record written holds the values as they are now in the
    // table.
    run.Transmitter->Refresh();
    FillIrsTransmitter(*writer, *run.Transmitter, *run.Options);
    FillIrsPayer(*writer, client, *run.Efile);
    // Needs both fills above, and must come before the payees, who are reported under this payer.
    writer->WritePayer();
    TCfspCodes codes(*run.Participants);
    // The meter moves with every return; the window's events are seen every
    // 64 returns, as the W-2 walk sees them: one look costs more than a return.
    int sinceEvents = 0;
    const auto step = [&run, &sinceEvents] {
        if (run.MeterStep)
            run.MeterStep();
        // With 200 returns the events are processed after the 64th, 128th and 192nd.
        if (++sinceEvents == 64) {
            sinceEvents = 0;
            QCoreApplication::processEvents();
        }
    };
    // Nothing is cut unseen: the log names each return whose address lost its end.
    const auto cutAddress = [&run](const QString& recipient, const QString& written) {
        if (run.Warn)
            run.Warn(QStringLiteral("Client %1, %2, recipient %3: street and apartment do not fit in the 40 "
                                    "positions of the IRSTAX mailing address; written as \"%4\"")
                         .arg(run.ClientId, run.FormName, recipient, written));
    };
    WriteIrsPayees(*writer, returns, client, *run.Efile, *run.Options, codes, step, cutAddress);
    // The closing records follow the payees in this order; written earlier, they would come before
    // returns they are meant to close.
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    return writer->FileName;
}
