#pragma once
// The IRS types of return: the code an A record carries in positions 26-27,
// the form it stands for and the amount codes its payer block lists. One
// table for the writers, the append list, the viewer and the IRSTAX import.
#include <QString>
#include <span>

struct TReturnType {
    const char* Code;        // "A", "MC"
    const char* Form;        // "1099-MISC"
    const char* AmountCodes; // "12345678ABCDE"
};

// All 29 rows, in the order of the forms' names.
std::span<const TReturnType> ReturnTypes();
// The row of a code (compared after trimming); nullptr when unknown.
const TReturnType* FindReturnType(const QString& code);
// The form name of a code; empty when unknown.
QString ReturnTypeForm(const QString& code);
// The row of a form name ("1099-MISC"); nullptr when unknown.
const TReturnType* FindReturnTypeOfForm(const QString& form);
