/*
 * Describes the W-2G register for the shared listing code: column positions, captions, and a
 * callback and extra cell for what a winner has in place of an account.
 */
#include "forms/w2g/RW2GReg.h"

#include "foundation/Pelm.h"

namespace {

// Shared by the account column and the extra date cell, so the date stays under its transaction.
constexpr qreal kW2GRegisterTransaction = 6.33;

constexpr TReportSubTitle kW2GRegisterSubTitles[] = {{"IX_NAME1", 574}, {"IX_TRX", 575}, {"IX_DATEWON", 595}};

// Fills the account column from Box5, as the winner's table has no account field.
QString W2GRegisterTransaction(TDataSet& row)
{
    return TrimText(RegisterFieldText(row, "Box5"));
}

constexpr TRegisterCell kW2GRegisterCells[] = {
    {.Line = 2, .X = kW2GRegisterTransaction, .Width = 0, .Kind = TRegisterCellKind::Date, .Field = "Box4"},
};

const TRegisterDescription kW2GRegister = {
    .Title = "W-2G Register Listing",
    .SubTitles = kW2GRegisterSubTitles,
    .NameControlWidth = 0.456,
    .NameX = 0.47,
    .NameWidth = 2.27,
    .TinX = 2.77,
    .StreetX = 3.59,
    .StreetWidth = 0,
    .AptX = 5.86,
    .AccountX = kW2GRegisterTransaction,
    .DeliveryPointX = 5.86,
    .NameCaption = "Winner's Name",
    .AccountCaption = "Transaction",
    .Account = W2GRegisterTransaction,
    .SecondTinNotice = false,
    .SummaryValueX = 1.73,
    .CountCaption = "Total winners recorded:",
    .ExtraCells = kW2GRegisterCells,
    .DateTimePoints = 10,
};

} // namespace

const TRegisterDescription& W2GRegister()
{
    return kW2GRegister;
}
