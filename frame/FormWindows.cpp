/*
 * Keeps two registries by form-type row, the window's description and the factory that builds it.
 * Forms fill them through RegisterFormWindowClass; the menu, the password check and the window
 * host read them. A description must be there before a factory alone can be registered or a window
 * made.
 */
#include "frame/FormWindows.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "foundation/FormTypeTable.h"
#include "frame/fmTxChild.h"

namespace {

constexpr TFormWindowType FormWindowRow(int row, const char* className, const char* code, int menuPosition,
                                        const char* rangeNameLabel, int payeeWord = FormWindowRecipientWord,
                                        const char* secondCode = "")
{
    return {row, QLatin1StringView(className), QLatin1StringView(code), QLatin1StringView(secondCode),
            payeeWord, menuPosition, QLatin1StringView(rangeNameLabel)};
}

// The rows the described forms brought, by form-type row.
std::array<std::optional<TFormWindowType>, FormTypeWithTableCount>& DescribedRows()
{
    // Built on first call, so registrations made during static initialisation find it ready.
    static std::array<std::optional<TFormWindowType>, FormTypeWithTableCount> rows;
    return rows;
}

QHash<int, TFormWindowFactory>& FormWindowFactories()
{
    static QHash<int, TFormWindowFactory> factories;
    return factories;
}

} // namespace

const TFormWindowType& FormWindowType(int row)
{
    // The reference points into the registry itself, so registering the row again changes what its
    // holder sees.
    if (row >= 0 && row < FormTypeWithTableCount && DescribedRows()[row])
        return *DescribedRows()[row];
    throw std::out_of_range("form-type row without a window");
}

QList<int> FormsMenuRows()
{
    QList<int> rows;
    for (int row = 0; row < FormTypeWithTableCount; ++row)
        if (DescribedRows()[row])
            rows << row;
    // Ordered by menu position, not row number: rows 2 and 5 at positions 9 and 4 come out as 5,
    // 2.
    std::sort(rows.begin(), rows.end(),
              [](int a, int b) { return FormWindowType(a).MenuPosition < FormWindowType(b).MenuPosition; });
    return rows;
}

QString FormPasswordField(int row)
{
    return QStringLiteral("Password") + FormWindowType(row).FormCode;
}

void RegisterFormWindowClass(const TFormWindowType& type, TFormWindowFactory factory)
{
    if (type.Row < 0 || type.Row >= FormTypeWithTableCount)
        throw std::out_of_range("form-type row without a window");
    // A later registration of the same row replaces both its description and its factory.
    DescribedRows()[type.Row] = type;
    FormWindowFactories().insert(type.Row, std::move(factory));
}

void RegisterFormWindowClass(int row, TFormWindowFactory factory)
{
    FormWindowType(row); // refuses a row without a window
    FormWindowFactories().insert(row, std::move(factory));
}

bool FormWindowClassRegistered(int row)
{
    const auto found = FormWindowFactories().constFind(row);
    // An empty factory counts as not registered, the same test NewFormWindow makes.
    return found != FormWindowFactories().constEnd() && *found;
}

TTaxChild* NewFormWindow(int row)
{
    FormWindowType(row);
    const auto found = FormWindowFactories().constFind(row);
    if (found != FormWindowFactories().constEnd() && *found)
        return (*found)();
    // A described row without a usable factory gets the plain base window; either way the caller
    // owns the result.
    return new TTaxChild;
}
