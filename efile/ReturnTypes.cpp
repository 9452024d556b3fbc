/*
 * Looks up the IRS types of return in one fixed table, by code or by form name, with a linear
 * search that stops at the first match. Callers get pointers into the table, which lives as long
 * as the program and must not be freed.
 */
#include "efile/ReturnTypes.h"

namespace {

// The publication's codes of any type a file may hold; a form's description names its own, checked against these.
constexpr TReturnType kReturnTypes[] = {
    {"BT", "1097-BTC", "123456789ABCD"},
    {"3", "1098", "1235"},
    {"X", "1098-C", "46"},
    {"2", "1098-E", "1"},
    {"8", "1098-T", "123457"},
    {"4", "1099-A", "24"},
    {"B", "1099-B", "234579ABC"},
    {"5", "1099-C", "237"},
    {"P", "1099-CAP", "2"},
    {"1", "1099-DIV", "1236789ABCDEFG"},
    {"F", "1099-G", "1245679"},
    {"J", "1099-H", "123456789ABCD"},
    {"6", "1099-INT", "12345689"},
    {"MC", "1099-K", "156789ABCDEFG"},
    {"T", "1099-LTC", "12"},
    {"A", "1099-MISC", "12345678ABCDE"},
    {"D", "1099-OID", "123467"},
    {"7", "1099-PATR", "123456789A"},
    {"Q", "1099-Q", "123"},
    {"9", "1099-R", "12345689AB"},
    {"S", "1099-S", "25"},
    {"M", "1099-SA", "124"},
    {"N", "3921", "34"},
    {"Z", "3922", "3458"},
    {"L", "5498", "12345689ABCD"},
    {"V", "5498-ESA", "12"},
    {"K", "5498-SA", "12345"},
    {"U", "8935", "123456"},
    {"W", "W-2G", "127"},
};

} // namespace

std::span<const TReturnType> ReturnTypes() { return kReturnTypes; }

// Case counts here: " MC " finds 1099-K, "mc" finds nothing. A blank code matches no row.
const TReturnType* FindReturnType(const QString& code)
{
    const QString trimmed = code.trimmed();
    for (const TReturnType& row : kReturnTypes)
        if (trimmed == QLatin1String(row.Code))
            return &row;
    return nullptr;
}

QString ReturnTypeForm(const QString& code)
{
    const TReturnType* row = FindReturnType(code);
    return row ? QString::fromLatin1(row->Form) : QString();
}

// Unlike the code search, this one ignores case but does not trim: "1099-misc" is found,
// "1099-MISC " with a blank behind it is not.
const TReturnType* FindReturnTypeOfForm(const QString& form)
{
    for (const TReturnType& row : kReturnTypes)
        if (form.compare(QLatin1String(row.Form), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}
