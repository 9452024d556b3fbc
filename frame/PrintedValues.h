#pragma once
// The printed text of the fields that are neither texts nor amounts: dates,
// whole numbers and decimals, the same on form images, copy A, the raw
// layouts and the reports. A field that is empty (NULL) prints nothing.
#include <QString>
#include <optional>

#include "foundation/Money.h"

class TDataSet;
class TField;

// The date as "MM/dd/yyyy" (or `pattern`); empty for no date, so an empty
// field never prints as the zero date of 12/30/1899.
QString PrintedDate(const TField* field, const QString& pattern = QString());
// Plain digits ("2012", "-3", "0"); empty when the field is empty.
QString PrintedWhole(const TField* field);
// The shortest plain form ("12.5", "100"); empty when the field is empty.
QString PrintedDecimal(const TField* field);

// A text field as an SSN, masked to its last four digits when the copy truncates TINs.
QString PrintedSsn(const QString& ssn, bool masked, bool noDashes);

// A number as an amount of a picture: a whole number as whole units, a
// decimal rounded to the amount's four places; nothing when the field is empty.
std::optional<TCurrency> PrintedNumberAmount(const TField* field);
// The picture of a decimal: `wholeMask` when the value has no fraction (in
// single precision) and one is given, else `mask`.
QString PrintedDecimalMask(const char* mask, const char* wholeMask, const TField* field);

// An amount whose zero follows a code of the return: a zero prints (0.00 in
// its picture, whatever the zero rule) only when the code field holds one of
// the characters, else nothing. Read from the return being printed, so a
// window's last calculation of another row never decides it.
struct TZeroByCode {
    const char* Amount = nullptr; // the currency field; none: no amount follows a code
    const char* CodeField = "";
    const char* Characters = "";  // upper case; the code is compared in upper case
};
// Whether a zero of the field `amount` prints; nothing when the rule is not that field's.
std::optional<bool> ZeroShownByCode(const TZeroByCode& rule, const QString& amount, TDataSet* row);
