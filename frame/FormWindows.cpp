#include "frame/FormWindows.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "foundation/FormTypeTable.h"
#include "frame/fmTxChild.h"

namespace {

constexpr int kFormWindowsRecipientWord = 519;
constexpr int kFormWindowsPayeeWord = 591;

constexpr TFormWindowType FormWindowRow(int row, const char* className, const char* code, int menuPosition,
                                        const char* rangeNameLabel, int payeeWord = kFormWindowsRecipientWord,
                                        const char* secondCode = "")
{
    return {row, QLatin1StringView(className), QLatin1StringView(code), QLatin1StringView(secondCode),
            payeeWord, menuPosition, QLatin1StringView(rangeNameLabel)};
}

// In form-type row order.
constexpr std::array<TFormWindowType, FormTypeWithTableCount> kFormWindowTypes{{
    FormWindowRow(0, "TfwMISC", "A", 14, "Recipient's Name"),
    FormWindowRow(1, "TfwDIVI", "1", 8, "Recipient's Name"),
    FormWindowRow(2, "TfwINT", "6", 11, "Recipient's Name"),
    FormWindowRow(3, "TfwK", "MC", 12, "Payee's Name", kFormWindowsPayeeWord),
    FormWindowRow(4, "TfwOID", "D", 15, "Recipient's Name"),
    FormWindowRow(5, "TfwPATR", "7", 16, "Recipient's Name"),
    FormWindowRow(6, "TfwA", "4", 4, "Borrower's Name"),
    FormWindowRow(7, "TfwB", "B", 5, "Recipient's Name"),
    FormWindowRow(8, "TfwC", "5", 6, "Debtor's Name"),
    FormWindowRow(9, "TfwCAP", "P", 7, "Shareholder's Name"),
    FormWindowRow(10, "TfwG", "F", 9, "Recipient's Name"),
    FormWindowRow(11, "TfwH", "J", 10, "Recipient's Name"),
    FormWindowRow(12, "TfwQ", "Q", 17, "Recipient's Name"),
    FormWindowRow(13, "TfwR", "9", 18, "Recipient's Name"),
    FormWindowRow(14, "TfwS", "S", 19, "Transferor's Name"),
    FormWindowRow(15, "TfwLTC", "T", 13, "Policyholder's Name"),
    FormWindowRow(16, "TfwMSA", "M", 20, "Recipient's Name"),
    FormWindowRow(17, "TfwT98", "3", 0, "Payer/Borrower Name"),
    FormWindowRow(18, "TfwT98C", "X", 1, ""),
    FormWindowRow(19, "TfwT98E", "2", 2, "Borrower's Name"),
    FormWindowRow(20, "TfwT98T", "8", 3, "Student's Name"),
    FormWindowRow(21, "Tfw3921", "N", 21, "Employee's Name"),
    FormWindowRow(22, "Tfw3922", "Z", 22, "Employee's Name"),
    FormWindowRow(23, "Tfw5498", "L", 23, "Participant's Name"),
    FormWindowRow(24, "Tfw5498ESA", "V", 24, "Beneficary's Name"),
    FormWindowRow(25, "Tfw5498MSA", "K", 25, "Participant's Name"),
    FormWindowRow(FormTypeW2, "TfwW2", "W2", 26, ""),
    FormWindowRow(FormTypeW2C, "TfwW2C", "W2C", 27, "", kFormWindowsRecipientWord, "W2"),
    FormWindowRow(28, "TfwW2G", "W", 28, ""),
}};

constexpr bool FormWindowTypesInRowOrder()
{
    for (int row = 0; row < int(kFormWindowTypes.size()); ++row)
        if (kFormWindowTypes[row].Row != row)
            return false;
    return true;
}
static_assert(FormWindowTypesInRowOrder(), "one entry per form-type row, in row order");

QHash<int, TFormWindowFactory>& FormWindowFactories()
{
    static QHash<int, TFormWindowFactory> factories;
    return factories;
}

} // namespace

const TFormWindowType& FormWindowType(int row)
{
    if (row < 0 || row >= int(kFormWindowTypes.size()))
        throw std::out_of_range("form-type row without a window");
    return kFormWindowTypes[row];
}

QList<int> FormsMenuRows()
{
    QList<int> rows;
    for (const TFormWindowType& type : kFormWindowTypes)
        rows << type.Row;
    std::sort(rows.begin(), rows.end(),
              [](int a, int b) { return kFormWindowTypes[a].MenuPosition < kFormWindowTypes[b].MenuPosition; });
    return rows;
}

QString FormPasswordField(int row)
{
    return QStringLiteral("Password") + FormWindowType(row).FormCode;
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
