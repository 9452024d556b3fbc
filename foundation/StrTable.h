#pragma once
// The message string table of the resources, loaded by id, and the formatter
// of its placeholders.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "foundation/Errors.h"

// Arguments of a format text: texts (QString) for "%s", integers for "%d" and
// "%u", money for "%m": FmtMoney(amount) of a fixed-point amount, or a double
// in dollars. A plain integer is refused for "%m", so that whole dollars and
// units of 1/10000 can never be mistaken for each other.
using TFmtArgs = QVariantList;

// A fixed-point money amount (units of 1/10000) as a format argument.
struct TFmtMoney {
    qint64 Units = 0;
};
Q_DECLARE_METATYPE(TFmtMoney)

inline QVariant FmtMoney(qint64 units)
{
    return QVariant::fromValue(TFmtMoney{units});
}

// The text of an id; a missing id yields the empty text.
QString LoadStr(int id);

// The text of an id formatted with the arguments (see FormatText).
QString LoadStrFmt(int id, const TFmtArgs& args);

// Fills the placeholders of a format text from the arguments, in order:
//   %s  a text
//   %d  a signed integer
//   %u  an unsigned integer (a negative one is read as 32-bit unsigned)
//   %m  a money amount, US format: $1,234.50, negative ($1,234.50);
//       %.Nm with N decimals, so %.0m gives $1,235 for 1234.5
//   %%  a percent sign
// Raises EFormatError when a placeholder is unknown, an argument is missing
// or of the wrong kind, or arguments are left over.
QString FormatText(const QString& format, const TFmtArgs& args);
