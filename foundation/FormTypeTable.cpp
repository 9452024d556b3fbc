/*
 * Answers form-type questions by scanning the fixed table from row 0, either for an exact form
 * name or for a four-character table prefix. The lock and fact queries go through the name search,
 * so an unknown name gives them -1, which they turn into false.
 */
#include "foundation/FormTypeTable.h"

#include <stdexcept>

const FormType& FormTypeRow(int index)
{
    if (index < 0 || index >= FormTypeCount)
        throw std::out_of_range("form-type index out of range");
    return FormTypeTable[static_cast<std::size_t>(index)];
}

int FormTypeIndexOfName(const QString& formName)
{
    for (int i = 0; i < FormTypeCount; ++i)
        if (FormTypeTable[static_cast<std::size_t>(i)].FormName == formName)
            return i;
    return -1;
}

int FormTypeIndexOfTable(const QString& tableName)
{
    if (tableName.size() < 4)
        return -1;
    const QStringView prefix = QStringView(tableName).left(4);
    for (int i = 0; i < FormTypeCount; ++i) {
        const QLatin1StringView rowPrefix = FormTypeTable[static_cast<std::size_t>(i)].TablePrefix;
        // "T00AACME01" yields "T00A", row 0; W3 and 1096 have empty prefixes and are passed over.
        if (!rowPrefix.isEmpty() && prefix == rowPrefix)
            return i;
    }
    return -1;
}

bool FormLockFlag(const QString& lockedForms, const QString& formName)
{
    const int index = FormTypeIndexOfName(formName);
    // Both bounds must hold before at() reads the flag.
    if (index < 0 || index >= lockedForms.size())
        return false;
    return lockedForms.at(index) == QLatin1Char('1');
}

bool FormTypeHasFact(const QString& formName, FormTypeFact fact)
{
    const int index = FormTypeIndexOfName(formName);
    return index >= 0 && (FormTypeTable[static_cast<std::size_t>(index)].Facts & fact) != 0;
}
