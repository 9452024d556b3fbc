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

// The forms whose window is still the frame's own, in form-type row order. A
// form's row leaves this table when its description brings it; every form
// brings its own now.
constexpr std::array<TFormWindowType, 0> kFrameOwnFormWindows{};

constexpr bool FrameOwnRowsAscend()
{
    int last = -1;
    for (const TFormWindowType& type : kFrameOwnFormWindows) {
        if (type.Row <= last || type.Row >= FormTypeWithTableCount)
            return false;
        last = type.Row;
    }
    return true;
}
static_assert(FrameOwnRowsAscend(), "one entry per form-type row, in row order");

const TFormWindowType* FrameOwnRow(int row)
{
    for (const TFormWindowType& type : kFrameOwnFormWindows)
        if (type.Row == row)
            return &type;
    return nullptr;
}

// The rows the described forms brought, by form-type row.
std::array<std::optional<TFormWindowType>, FormTypeWithTableCount>& DescribedRows()
{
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
    if (row >= 0 && row < FormTypeWithTableCount && DescribedRows()[row])
        return *DescribedRows()[row];
    if (const TFormWindowType* own = FrameOwnRow(row))
        return *own;
    throw std::out_of_range("form-type row without a window");
}

QList<int> FormsMenuRows()
{
    QList<int> rows;
    for (int row = 0; row < FormTypeWithTableCount; ++row)
        if (DescribedRows()[row] || FrameOwnRow(row))
            rows << row;
    std::sort(rows.begin(), rows.end(),
              [](int a, int b) { return FormWindowType(a).MenuPosition < FormWindowType(b).MenuPosition; });
    return rows;
}

std::span<const TFormWindowType> FrameOwnFormWindows()
{
    return kFrameOwnFormWindows;
}

QString FormPasswordField(int row)
{
    return QStringLiteral("Password") + FormWindowType(row).FormCode;
}

void RegisterFormWindowClass(const TFormWindowType& type, TFormWindowFactory factory)
{
    if (type.Row < 0 || type.Row >= FormTypeWithTableCount)
        throw std::out_of_range("form-type row without a window");
    if (FrameOwnRow(type.Row))
        throw std::logic_error("the row stands in the frame's own table");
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
    return found != FormWindowFactories().constEnd() && *found;
}

TTaxChild* NewFormWindow(int row)
{
    FormWindowType(row);
    const auto found = FormWindowFactories().constFind(row);
    if (found != FormWindowFactories().constEnd() && *found)
        return (*found)();
    return new TTaxChild;
}
