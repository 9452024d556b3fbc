/*
 * Writes the payee record positions that differ from one information return to another, driven by
 * one table of positions per form. A writer is made from a description found by its class name;
 * its constructor adds a form field for each table row and keeps the slots in row order. When a
 * payee record is built, the retirement amounts are settled first, the base class builds the
 * record, and the rows are laid over it in table order, followed by the withheld taxes and the
 * state code. The tables are constants, and each writer keeps a reference into them.
 */
#include "efile/MagMedia.h"

#include <QDate>
#include <cmath>

#include "foundation/Pelm.h"

namespace {

using enum TMagEncoding;
// A row that names neither of these is written for foreign and domestic payees alike.
constexpr TMagWhen kForeign = TMagWhen::Foreign;
constexpr TMagWhen kDomestic = TMagWhen::Domestic;

// Shared by the tables other than the 1099-LTC's: 60 places from 663 end at 722, right before the
// state tax at 723.
constexpr TMagPosition kSpecial = {663, 60, Text, "SpecialData"};

constexpr TMagPosition kMag1098[] = {kSpecial};
// Box4b (723-730) and Box6cDesc (731-746) lie where other forms put the withheld taxes, so this
// form's description must leave TaxesWithheld off. Box6a is the one flag here with an Unset
// character: it writes "2" when off instead of leaving the place alone.
constexpr TMagPosition kMag1098C[] = {
    {546, 1, Flag, "Box4a", "1"}, {547, 1, Flag, "Box5a", "1"}, {548, 1, Flag, "Box5b", "1"},
    {549, 4, Text, "Box2a"},      {553, 13, Text, "Box2b"},     {566, 22, Text, "Box2c"},
    {588, 25, Text, "Box3"},      {613, 39, Text, "Box5c"},     {652, 8, Date, "Box1"},
    {660, 1, Flag, "Box6a", "1", "2"}, {661, 1, Flag, "Box6c", "1"}, {662, 1, Flag, "Box7", "1"},
    kSpecial,                     {723, 8, Date, "Box4b"},      {731, 16, Text, "Box6cDesc"},
};
constexpr TMagPosition kMag1098E[] = {{547, 1, Flag, "Box2", "1"}, kSpecial};
constexpr TMagPosition kMag1098T[] = {
    {547, 1, Flag, "Halftime", "1"}, {548, 1, Flag, "Graduate", "1"}, {549, 1, Flag, "Box7", "1"},
    {550, 1, Flag, "Box3", "1"},     kSpecial,
};
constexpr TMagPosition kMag1099A[] = {
    {547, 1, Flag, "Responsible", "1"}, {548, 8, Date, "Acquired"}, {556, 39, Text, "Description"}, kSpecial};
// Two rows may share a position, one for each mark it can hold. A flag that is off writes nothing,
// so the other row's mark survives; with both Noncovered and NoncoveredReported on, the later row
// wins and 545 holds "2".
constexpr TMagPosition kMag1099B[] = {
    {544, 1, Flag, "SecondTINNotice", "2"}, {545, 1, Flag, "Noncovered", "1"},
    {545, 1, Flag, "NoncoveredReported", "2"}, {546, 1, Flag, "ShortTerm", "1"},
    {546, 1, Flag, "LongTerm", "2"},        {547, 1, Flag, "Gp", "1"},
    {547, 1, Flag, "Gplc", "2"},            {548, 8, Date, "Sale"},
    {556, 13, Right, "Cusip"},              {569, 39, Text, "Description"},
    {608, 8, Date, "Acquisition"},          {616, 1, Flag, "LossNotAllowed", "1"},
    {617, 13, Zero, "QtySold"},             {630, 13, Right, "Symbol"},
    kSpecial,
};
constexpr TMagPosition kMag1099C[] = {
    {547, 1, Text, "ECode"}, {548, 8, Date, "Canceled"}, {556, 39, Text, "Description"},
    {595, 1, Flag, "Liable", "1"}, kSpecial,
};
constexpr TMagPosition kMag1099CAP[] = {
    {548, 8, Date, "TransactionDate"}, {608, 8, Zero, "Shares"}, {616, 10, Text, "Classes"}, kSpecial};
// The notice flag is spelled SecondTinNotice here and in the INT and MISC tables, but
// SecondTINNotice in the B, OID and PATR tables. A rename has to cover the code that sets the
// field too.
constexpr TMagPosition kMag1099DIV[] = {
    {544, 1, Flag, "SecondTinNotice", "2"}, {547, 40, Text, "ForeignCountry"}, kSpecial};
constexpr TMagPosition kMag1099G[] = {{547, 1, Flag, "Box8", "1"}, {548, 4, Text, "Box3"}, kSpecial};
constexpr TMagPosition kMag1099H[] = {{547, 2, Zero, "Months"}, kSpecial};
constexpr TMagPosition kMag1099INT[] = {
    {544, 1, Flag, "SecondTinNotice", "2"}, {547, 40, Text, "ForeignCountry"}, {587, 13, Right, "Cusip"}, kSpecial};
constexpr TMagPosition kMag1099K[] = {
    {547, 1, Text, "FilerType"},  {548, 1, Text, "TransactionType"}, {549, 13, Zero, "TransactionCount"},
    {565, 40, Text, "PseNamePhone"}, {605, 4, Zero, "Mcc"},         kSpecial,
};
// The insurer's address has two layouts over the same 51 places: a foreign payee gets one line at
// 637-687, a domestic one the city at 637-676, the state at 677-678 and the ZIP at 679-687. The
// When of each row keeps them from overwriting each other.
constexpr TMagPosition kMag1099LTC[] = {
    {547, 1, Flag, "PerDiem", "1"},   {547, 1, Flag, "Reimbursed", "2"},
    {548, 9, Text, "InsTIN"},         {557, 40, Text, "InsName1"},
    {597, 40, Text, "InsStreet"},     {637, 51, Text, "InsStreet3", "", "", kForeign},
    {637, 40, Text, "InsCity", "", "", kDomestic}, {677, 2, Text, "InsState", "", "", kDomestic},
    {679, 9, Text, "InsZip", "", "", kDomestic},   {688, 1, Flag, "Chronic", "1"},
    {688, 1, Flag, "Terminal", "2"},  {689, 8, Date, "Certified"},
    {697, 1, Flag, "Qualified", "1"},
};
constexpr TMagPosition kMag1099MISC[] = {
    {544, 1, Flag, "SecondTinNotice", "2"}, {547, 1, Flag, "DirectSales", "1"}, kSpecial};
constexpr TMagPosition kMag1099OID[] = {
    {544, 1, Flag, "SecondTINNotice", "2"}, {547, 39, Text, "Description"}, kSpecial};
constexpr TMagPosition kMag1099PATR[] = {{544, 1, Flag, "SecondTINNotice", "2"}, kSpecial};
// The three Box5 flags share position 548 as "1", "2" and "3"; if more than one is on, the last in
// table order stays.
constexpr TMagPosition kMag1099Q[] = {
    {547, 1, Flag, "Box4", "1"}, {548, 1, Flag, "Box5P", "1"}, {548, 1, Flag, "Box5S", "2"},
    {548, 1, Flag, "Box5C", "3"}, {549, 1, Flag, "Box6", "1"}, kSpecial,
};
// IRASEP is also looked up by name in the writer's constructor, where it decides whether the gross
// distribution is repeated in another amount. Renaming the row means renaming it there as well.
constexpr TMagPosition kMag1099R[] = {
    {545, 2, DistributionCode, "DistCode"}, {547, 1, Flag, "TaxableNotDetermined", "1"},
    {548, 1, Flag, "IRASEP", "1"},          {549, 1, Flag, "TotalDist", "1"},
    {550, 2, Percent, "YourPct"},           {552, 4, Text, "RothDate"},
    kSpecial,
};
constexpr TMagPosition kMag1099S[] = {
    {547, 1, Flag, "Receive", "1"}, {548, 8, Date, "Closing"}, {556, 39, Text, "Description"}, kSpecial};
constexpr TMagPosition kMag1099SA[] = {
    {545, 1, Text, "DistributionCode"}, {547, 1, Flag, "Box5MSA", "1"}, {548, 1, Flag, "Box5HSA", "1"},
    {549, 1, Flag, "Box5Archer", "1"},  kSpecial,
};
constexpr TMagPosition kMag3921[] = {
    {547, 8, Date, "OptionGranted"}, {555, 8, Date, "OptionExercised"}, {563, 8, Zero, "SharesTransferred"},
    {575, 40, Text, "Other"},        kSpecial,
};
constexpr TMagPosition kMag3922[] = {
    {547, 8, Date, "OptionGranted"}, {555, 8, Date, "OptionExercised"}, {563, 8, Zero, "SharesTransferred"},
    {571, 8, Date, "TransferDate"},  kSpecial,
};
constexpr TMagPosition kMag5498[] = {
    {547, 1, Flag, "IRAInd", "1"},    {548, 1, Flag, "SEPInd", "1"}, {549, 1, Flag, "SIMPLEInd", "1"},
    {550, 1, Flag, "RothIRAInd", "1"}, {551, 1, Flag, "RMDInd", "1"}, {552, 4, Text, "Box13b"},
    {556, 8, Text, "Box13c"},          {564, 2, Text, "Box14b"},      {566, 8, Date, "Box12a"},
    kSpecial,
};
constexpr TMagPosition kMag5498ESA[] = {kSpecial};
constexpr TMagPosition kMag5498SA[] = {
    {547, 1, Flag, "Box6MSA", "1"}, {548, 1, Flag, "Box6HSA", "1"}, {549, 1, Flag, "Box6Archer", "1"}, kSpecial};
constexpr TMagPosition kMagW2G[] = {
    {547, 1, Text, "Box3Type"}, {548, 8, Date, "Box4"},   {556, 15, Text, "Box5"}, {571, 5, Text, "Box6"},
    {576, 5, Text, "Box8"},     {581, 5, Text, "Box10"},  {586, 15, Text, "Box11"}, {601, 15, Text, "Box12"},
    kSpecial,
};

// The trailing values are TaxesWithheld, StateCode and AmountRule, in that order. A form with
// TaxesWithheld must keep its own rows out of 723-746, and one with StateCode out of 747-748,
// because those fields are written after the rows.
constexpr TMagDescription kMagDescriptions[] = {
    {"TMag1098", "3", kMag1098},
    {"TMag1098C", "X", kMag1098C},
    {"TMag1098E", "2", kMag1098E},
    {"TMag1098T", "8", kMag1098T},
    {"TMag1099A", "4", kMag1099A},
    {"TMag1099B", "B", kMag1099B, true},
    {"TMag1099C", "5", kMag1099C},
    {"TMag1099CAP", "P", kMag1099CAP},
    {"TMag1099DIV", "1", kMag1099DIV, true, true},
    {"TMag1099G", "F", kMag1099G, true, true},
    {"TMag1099H", "J", kMag1099H},
    {"TMag1099INT", "6", kMag1099INT, true, true},
    {"TMag1099K", "MC", kMag1099K, true, true},
    {"TMag1099LTC", "T", kMag1099LTC, true},
    {"TMag1099MISC", "A", kMag1099MISC, true, true},
    {"TMag1099OID", "D", kMag1099OID, true, true},
    {"TMag1099PATR", "7", kMag1099PATR, true, true},
    {"TMag1099Q", "Q", kMag1099Q},
    {"TMag1099R", "9", kMag1099R, true, true, TMagAmountRule::Retirement},
    {"TMag1099S", "S", kMag1099S, true},
    {"TMag1099SA", "M", kMag1099SA, true},
    {"TMag3921", "N", kMag3921},
    {"TMag3922", "Z", kMag3922},
    {"TMag5498", "L", kMag5498, false, true},
    {"TMag5498ESA", "V", kMag5498ESA},
    {"TMag5498SA", "K", kMag5498SA},
    {"TMagW2G", "W", kMagW2G, true},
};

// The Boolean of a form field; one set as a Boolean is read in place.
bool MagMediaFlag(const QVariant& value)
{
    // The type must match exactly before the stored bytes may be read as a bool.
    if (value.metaType() == QMetaType::fromType<bool>())
        return *static_cast<const bool*>(value.constData());
    // Qt's conversion decides for other types: an empty text, "0" and "false" are off, and other
    // texts are on.
    return value.toBool();
}

// The text of a form field; one set as a text is not copied.
const QString* MagMediaStoredText(const QVariant& value)
{
    // The pointer leads into the variant itself, so it is good only while that variant lives
    // unchanged.
    if (value.metaType() == QMetaType::fromType<QString>())
        return static_cast<const QString*>(value.constData());
    return nullptr;
}

// A whole number of a form field: fractions are rounded half up.
qint64 MagMediaWholeNumber(const QVariant& value)
{
    // Adding a half and taking the floor rounds halves upward for either sign: 2.5 gives 3 and
    // -2.5 gives -2.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return qint64(std::floor(value.toDouble() + 0.5));
    return value.toLongLong();
}

// A date of the years 1-9999 as YYYYMMDD, as QDate::toString("yyyyMMdd")
// gives it, without the text and its format; false for any other.
bool MagMediaPutDate(TFixedRecord& record, int position, int width, const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Nothing has been written yet when this returns false, so the caller can still choose another
    // form for the date.
    if (!date.isValid() || width < 8 || year < 1 || year > 9999)
        return false;
    // March 7, 2024 at position 548 puts 2024 at 548-551, 03 at 552-553 and 07 at 554-555.
    record.PutZeroFilled(position, 4, quint64(year));
    record.PutZeroFilled(position + 4, 2, quint64(month));
    record.PutZeroFilled(position + 6, 2, quint64(day));
    return true;
}

} // namespace

QString IrsDistributionCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    // Anything but two characters goes back exactly as it came, with its blanks.
    if (trimmed.size() != 2)
        return code;
    QString pair = trimmed;
    if (pair.at(0) == u'A')
        pair = QString(pair.at(1)) + pair.at(0);
    // The test for A keeps this step from undoing the one above: "A7" has just become "7A", whose
    // leading digit would otherwise swap it back.
    if (!pair.contains(u'A') && pair.at(0) >= u'1' && pair.at(0) <= u'9')
        pair = QString(pair.at(1)) + pair.at(0);
    return pair;
}

// The description is held by reference and must outlive the writer; the entries of the constant
// table do.
TMagFormWriter::TMagFormWriter(const TMagDescription& description) : FDescription(description)
{
    TypeOfReturn = QLatin1String(description.TypeOfReturn);
    // Slot i belongs to row i. The build loop relies on the two lists having the same length and
    // order.
    for (const TMagPosition& position : description.Positions)
        FPositionFields.push_back(AddFormField(QLatin1String(position.Field)));
    // Looked up after the loop, which has by then added the IRASEP field from the 1099-R table.
    if (description.AmountRule == TMagAmountRule::Retirement)
        FSepSlot = FormFieldSlot(QStringLiteral("IRASEP"));
}

void TMagFormWriter::BuildBRecord()
{
    // The amounts are settled before the base class builds the record, so that it works with the
    // corrected figures.
    if (FDescription.AmountRule == TMagAmountRule::Retirement) {
        // A negative gross distribution is reported as none; code A repeats it for SEP IRAs.
        if (Amounts[0] < 0)
            Amounts[0] = 0;
        // Set for every payee, to zero when the mark is off, so a value left from the payee before
        // cannot remain. It copies the gross distribution after the negative one was raised to
        // zero.
        Amounts[9] = FSepSlot >= 0 && MagMediaFlag(FormFieldAt(FSepSlot)) ? Amounts[0] : 0;
    }
    TMagBase::BuildBRecord();
    // The rows go on after the base build, since they overwrite its places, and in table order,
    // which settles rows that share a position.
    for (size_t i = 0; i < FDescription.Positions.size(); ++i)
        PutPosition(FDescription.Positions[i], FPositionFields[i]);
    if (FDescription.TaxesWithheld) {
        // Gives a function that puts the message together when it is called, so the payee's name
        // and TIN are not formatted up front for each amount. The captured pointer is to a literal
        // and stays valid.
        const auto named = [this](const char* what) {
            return [this, what] {
                return QLatin1String(what)
                       + QStringLiteral(" of payee %1 (TIN %2)").arg(PayeeName1.Text().trimmed(), PayeeTin.Text());
            };
        };
        PutCents(723, 12, StateTaxWithheld, named("The state tax withheld"));
        PutCents(735, 12, LocalTaxWithheld, named("The local tax withheld"));
    }
    // A code of zero leaves 747-748 as the base class built them.
    if (FDescription.StateCode && StateCode > 0)
        PutCount(747, 2, StateCode);
}

// Writes one table row into the record from the form field in the given slot. Some encodings write
// directly and return; the others leave their result in text, which is put at the end if it is not
// empty.
void TMagFormWriter::PutPosition(const TMagPosition& position, int slot)
{
    if ((position.When == TMagWhen::Foreign && !ForeignPayee) || (position.When == TMagWhen::Domestic && ForeignPayee))
        return;
    const int width = position.Width;
    if (position.Encoding == Text) {
        // A text set as bytes goes in as the record takes UTF-8.
        if (const TFixedText* bytes = FormFieldTextAt(slot)) {
            RecordBuffer.PutUtf8(position.Position, width, bytes->Bytes());
            return;
        }
    }
    const QVariant& value = FormFieldAt(slot);
    QString text;
    switch (position.Encoding) {
    case Flag: {
        // The characters are capitals or digits and go in as they are; an empty one leaves the field as it is.
        const QByteArrayView mark(MagMediaFlag(value) ? position.Set : position.Unset);
        // The mark is cut to the field's width. An empty mark writes no bytes, which is what lets
        // several flags share one position.
        RecordBuffer.PutBytes(position.Position, mark.first(qMin<qsizetype>(mark.size(), qMax(width, 0))));
        return;
    }
    case Text:
        if (const QString* stored = MagMediaStoredText(value)) {
            PutField(position.Position, width, *stored);
            return;
        }
        text = value.toString();
        break;
    case Date: {
        const QDate date = value.toDate();
        // Fails for no date, for a year outside 1-9999 and for a field under eight places. The
        // lines below then try the text form, which is empty for an invalid date.
        if (MagMediaPutDate(RecordBuffer, position.Position, width, date))
            return;
        text = date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
        break;
    }
    case Right:
        // The text is filled up to the whole width, so a short value also clears the places to its
        // left.
        text = PadLeftSpaces(width, RightText(value.toString(), width));
        break;
    case Zero:
        PutWhole(position.Position, width, MagMediaWholeNumber(value), [this, &position] {
            return QStringLiteral("The %1 of payee %2 (TIN %3)")
                .arg(QLatin1String(position.Field), PayeeName1.Text().trimmed(), PayeeTin.Text());
        });
        return;
    case Percent: {
        const qint64 percent = MagMediaWholeNumber(value);
        // In a field of two places 7 becomes "07", while 0 and 100 give an empty text and leave
        // the field untouched.
        text = percent >= 1 && percent <= 99 ? PadLeftZeros(width, QString::number(percent)) : QString();
        break;
    }
    case Cents:
        text = CentsField(value.toLongLong(), width, [&position] { return QString::fromLatin1(position.Field); });
        break;
    case DistributionCode:
        text = IrsDistributionCode(value.toString());
        break;
    }
    // An empty value does not blank the field: whatever was there before, from the base class or
    // an earlier row, stays.
    if (!text.isEmpty())
        PutField(position.Position, width, text);
}

std::span<const TMagDescription> MagDescriptions() { return kMagDescriptions; }

// The match is exact, including case. The result points into the constant table, so nobody frees
// it.
const TMagDescription* FindMagDescription(const QString& className)
{
    for (const TMagDescription& description : kMagDescriptions)
        if (className == QLatin1String(description.ClassName))
            return &description;
    return nullptr;
}

std::unique_ptr<TMagBase> CreateMagWriter(const QString& className)
{
    const TMagDescription* description = FindMagDescription(className);
    if (!description)
        return nullptr;
    return std::make_unique<TMagFormWriter>(*description);
}
