#include "forms/w2/W2RawLayouts.h"

namespace {

constexpr TRawItem RawW2EmployeeTin(double row, double column)
{
    return {row, column, TRawItemKind::EmployeeTin, "ThirdPartySickPay|AppliedFor"};
}
constexpr TRawItem RawW2EmployerTin(double row, double column)
{
    return {row, column, TRawItemKind::EmployerTin, "W3ThirdPartySickPayPayer"};
}
constexpr TRawItem RawW2Nonqualified(double row, double column)
{
    return {row, column, TRawItemKind::AmountSum, "Nonqual|NonqualNot457", 0, RawMask11};
}
constexpr TRawItem RawW2Correction(double row, double column, const char* reissued)
{
    return {row, column, TRawItemKind::Correction, reissued};
}
constexpr TRawItem RawW2EmployerLine(double row, double column, int line)
{
    return {row, column, TRawItemKind::EmployerLine, "", 0, "", line};
}

// Two forms a page: rows of the top form.
constexpr TRawItem kW2LaserItems[] = {
    RawW2EmployeeTin(3.65, 22),
    RawW2EmployerTin(5.65, 18),
    RawPayer(7.65, 5, 1),
    RawPayer(8.65, 5, 2),
    RawPayer(9.65, 5, 3),
    RawPayer(10.65, 5, 4),
    RawPayer(11.65, 5, 5),
    RawText(13.5, 18, "Control"),
    RawAmount(5.75, 45, "Wages", RawMask11),
    RawAmount(5.75, 62, "Federal", RawMask11),
    RawAmount(7.75, 45, "SSWages", RawMask11),
    RawAmount(7.75, 62, "SSTax", RawMask11),
    RawAmount(9.75, 45, "MDWages", RawMask11),
    RawAmount(9.75, 62, "MDTax", RawMask11),
    RawAmount(11.75, 45, "SSTips", RawMask11),
    RawAmount(11.75, 62, "AllTips", RawMask11),
    RawAmount(13.75, 62, "DepCare", RawMask11),
    {15.65, 5, TRawItemKind::NameInitial, "FirstName|MiddleInitial", 14},
    RawText(15.65, 22, "LastName", 18),
    RawText(15.65, 40.5, "Suffix"),
    RawW2Nonqualified(15.75, 45),
    RawText(15.75, 63, "B12Code1"),
    RawNonZero(15.75, 66, "B12Amt1", RawMask8),
    RawText(17.75, 63, "B12Code2"),
    RawNonZero(17.75, 66, "B12Amt2", RawMask8),
    RawText(19.75, 63, "B12Code3"),
    RawNonZero(19.75, 66, "B12Amt3", RawMask8),
    RawText(21.75, 63, "B12Code4"),
    RawNonZero(21.75, 66, "B12Amt4", RawMask8),
    RawRecipient(17.9, 5, 1),
    RawRecipient(18.9, 5, 2),
    RawRecipient(19.9, 5, 3),
    RawRecipient(20.9, 5, 4),
    RawFlag(17.75, 46, "StatutoryEmployee"),
    RawFlag(17.75, 51, "RetirementPlan"),
    RawFlag(17.75, 56, "ThirdPartySickPay"),
    RawText(19.75, 45, "B14Line1"),
    RawText(20.75, 45, "B14Line2"),
    RawText(21.75, 45, "B14Line3"),
    RawW2Correction(22.75, 45, "** REISSUED **"),
    RawText(24.65, 3.5, "State1ToPrint"),
    RawText(24.65, 8, "PayerState1Number"),
    RawAmount(24.65, 25, "State1Wages", RawMask8),
    RawAmount(24.65, 37, "State1Tax", RawMask7),
    RawAmount(24.65, 48, "Local1Wages", RawMask8),
    RawAmount(24.65, 60, "Local1Tax", RawMask7),
    RawText(24.65, 71, "Local1"),
    RawText(26.55, 3.5, "State2ToPrint"),
    RawText(26.55, 8, "PayerState2Number"),
    RawAmount(26.55, 25, "State2Wages", RawMask8),
    RawAmount(26.55, 37, "State2Tax", RawMask7),
    RawAmount(26.55, 48, "Local2Wages", RawMask8),
    RawAmount(26.55, 60, "Local2Tax", RawMask7),
    RawText(26.55, 71, "Local2"),
};

// The four-up: rows and columns of the top-left quadrant.
constexpr TRawItem kW2LaserFourUpItems[] = {
    RawW2EmployeeTin(5.25, 3),
    RawAmount(4.9, 15, "Wages", RawMask9),
    RawAmount(4.9, 28, "Federal", RawMask9),
    RawAmount(6.9, 15, "SSWages", RawMask9),
    RawAmount(6.9, 28, "SSTax", RawMask9),
    RawW2EmployerTin(8.25, 3),
    RawAmount(8.9, 15, "MDWages", RawMask9),
    RawAmount(8.9, 28, "MDTax", RawMask9),
    RawW2EmployerLine(10.9, 3, 1),
    RawW2EmployerLine(11.9, 3, 2),
    RawW2EmployerLine(12.9, 3, 3),
    RawW2EmployerLine(13.9, 3, 4),
    RawW2EmployerLine(14.9, 3, 5),
    RawText(16.5, 17, "Control"),
    RawW2Correction(18, 25, "REISSUED STATEMENT"),
    RawText(19, 3, "EmployeeFullName"),
    RawRecipient(20, 3, 1),
    RawRecipient(21, 3, 2),
    RawRecipient(22, 3, 3),
    RawRecipient(23, 3, 4),
    RawAmount(24.9, 2, "SSTips", RawMask11),
    RawAmount(24.9, 14, "AllTips", RawMask11),
    RawAmount(26.9, 2, "DepCare", RawMask11),
    RawW2Nonqualified(26.9, 14),
    RawText(26.9, 28, "B12Code1"),
    RawNonZero(26.9, 29, "B12Amt1", RawMask11),
    RawText(28.9, 28, "B12Code2"),
    RawNonZero(28.9, 29, "B12Amt2", RawMask11),
    RawText(30.9, 28, "B12Code3"),
    RawNonZero(30.9, 29, "B12Amt3", RawMask11),
    RawText(32.9, 28, "B12Code4"),
    RawNonZero(32.9, 29, "B12Amt4", RawMask11),
    RawFlag(28.9, 5, "StatutoryEmployee"),
    RawFlag(30.9, 5, "RetirementPlan"),
    RawFlag(32.9, 5, "ThirdPartySickPay"),
    RawText(28.9, 14, "B14Line1"),
    RawText(29.9, 14, "B14Line2"),
    RawText(30.9, 14, "B14Line3"),
    RawText(34.2, 1.4, "State1ToPrint"),
    RawText(34.2, 4, "PayerState1Number"),
    RawAmount(34.2, 17, "State1Wages", RawMask11),
    RawAmount(34.2, 29, "State1Tax", RawMask11),
    RawAmount(37.9, 2, "Local1Wages", RawMask11),
    RawAmount(37.9, 15, "Local1Tax", RawMask11),
    RawText(37.9, 30, "Local1"),
    RawText(35.2, 1.4, "State2ToPrint"),
    RawText(35.2, 4, "PayerState2Number"),
    RawAmount(35.2, 17, "State2Wages", RawMask11),
    RawAmount(35.2, 29, "State2Tax", RawMask11),
    RawAmount(38.9, 2, "Local2Wages", RawMask11),
    RawAmount(38.9, 15, "Local2Tax", RawMask11),
    RawText(38.9, 30, "Local2"),
};

const TRawLayouts kW2RawLayouts = {
    .DotMatrix = {},
    .Laser = {33, 2, kW2LaserItems, {}},
    .LaserFourUp = {66, 1, kW2LaserFourUpItems, {}, 44, 41.9},
};

} // namespace

const TRawLayouts& W2RawLayouts()
{
    return kW2RawLayouts;
}
