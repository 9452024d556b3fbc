#pragma once
// Shared routines: cutting, padding and converting texts and amounts, and the
// formatting of TINs, names, address lines and phone numbers.
//
// Texts hold single-byte characters (codes 0-255). Positions count from 1.
// Their behaviour at the edges is part of the record formats the program writes
// and reads, so none of them may change without the readers changing too.

#include <QString>
#include <QStringList>

#include <stdexcept>

#include "foundation/Money.h"

// Raised when a text that must be a number is not one.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Key byte of the TIN columns in form backup files; the writer and every reader use it.
constexpr quint8 kBackupTinKey = 0xA7;

// --- Cutting and filling (a count of 0 or less gives the empty text) -------

QString PadLeftZeros(int count, const QString& text);
QString PadRightZeros(int count, const QString& text);
QString PadLeftSpaces(int count, const QString& text);
QString PadRightSpaces(int count, const QString& text);
QString LeftText(const QString& text, int count);
QString RightText(const QString& text, int count);
// Blanks when the text ends before the stretch does: short record lines read as blank fields.
QString MidText(const QString& text, int position, int count);
QString RepeatChar(QChar character, int count);
QString Spaces(int count);
QString Zeros(int count);
// Without leading and trailing blanks and control characters (codes 0-32).
QString TrimText(const QString& text);
// Each text trimmed, joined by one blank, the whole trimmed again.
QString JoinTrimmed(const QStringList& texts);

// --- Amounts and amount fields --------------------------------------------

// Zero-filled whole cents of exactly width characters; "-" first when negative.
QString FixedToCentsField(TCurrency amount, int width);
// A cents field of a record line as an amount; 0 when the field is not a number.
TCurrency CentsFieldToFixed(const QString& line, int position, int length);
// Blank-filled printable amount with two decimals in exactly width characters.
QString FixedToAmountField(TCurrency amount, int width);
// Throws EConvertError when the text is not a number; the empty text is 0.
TCurrency TextToFixed(const QString& text, bool impliedDecimals);
QString ParseSignedAmount(const QString& text);
QString SuppressLeadingZeros(const QString& text);
double RoundToDecimals(int decimals, double value);
double SmallerOf(double a, double b);
int SignOf(qint64 value);
QString PickDecimalMask(const QString& maskWithDecimals, const QString& maskWithoutDecimals,
                        float value);

// --- Line splitting --------------------------------------------------------

void SplitCsvLine(const QString& line, QStringList& fields);

// --- Small text utilities --------------------------------------------------
// Folder paths use this system's separator "/".

QString AddTrailingBackslash(const QString& path);
QString RemoveTrailingBackslash(const QString& path);
QString AddTrailingPeriod(const QString& text);
QString RemoveTrailingBar(const QString& text);
void DollarToSpace(QString& text);
void RemoveCommas(QString& text);
QString RemoveBlanks(const QString& text);
QString RemoveAmpersands(const QString& text);
void NbspToSpace(QString& text);
void KeepDigits(QString& text);
bool IsNotBlank(const QString& text);
void SetLengthToNul(QString& text);

// --- TIN, name, address and phone formatting -------------------------------
// TIN types are "SSN", "EIN" and "N/A", compared exactly.

QString FormatTaxpayerId(const QString& tinType, const QString& tin, bool noDashes);
QString FormatMaskedTaxpayerId(const QString& tinType, const QString& tin, bool noDashes);
QString FormatW2TaxpayerId(const QString& tinType, const QString& tin, bool keepBlank,
                           bool appliedFor, bool noDashes);
bool IsInvalidTaxpayerId(const QString& tin);
QString FormatCityStateZip(const QString& city, const QString& state, const QString& zip,
                           const QString& zipExtension, int maxWidth);
QString FormatCityStateZip32(const QString& city, const QString& state, const QString& zip,
                             const QString& zipExtension);
QString FormatCityStateZip40(const QString& city, const QString& state, const QString& zip,
                             const QString& zipExtension);
QString FormatCityStateZipFull(const QString& city, const QString& state, const QString& zip,
                               const QString& zipExtension);
QString FormatPhoneNumber(const QString& phone);
QString CapitalizeWords(const QString& text, bool enabled);
QString ProperCase(const QString& text);
QString MakePossessive(const QString& name);
void BlankInvalidNameChars(QString& name);

// --- TIN scrambler of the backup files ------------------------------------

QString ScrambleText(const QString& text, quint8 key);
QString UnscrambleText(const QString& text, quint8 key);
