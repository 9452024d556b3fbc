// What the W-2 adds to the template's printing: the state and locality
// filter of a run, the employee's address as a wage statement shows it, and
// the W-3 totals its summary prints.
#include "forms/w2/FmW2.h"

#include <QDialog>

#include "forms/w2/uStateLocalDialog.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "platform/Field.h"

bool TfwW2::BeforeCopyPasses(bool singleRecord)
{
    if (!fmStateLocalDialog)
        return true;
    if (HasClientStateIds() && !singleRecord)
        return Prompter().RunDialog(*fmStateLocalDialog) != idAbort;
    fmStateLocalDialog->ResetFilter();
    return true;
}

bool TfwW2::ReturnPassesFilter()
{
    const auto text = [this](const char* field) { return txForm.FieldByName(QLatin1String(field)).AsString(); };
    return !fmStateLocalDialog
           || fmStateLocalDialog->MatchesFilter(text("State1"), text("State2"), text("Local1"), text("Local2"));
}

void TfwW2::BuildPrintAddress()
{
    BuildStreetAddress(txForm.FieldByName(QStringLiteral("ForeignStatePostalCC")).AsString(),
                       txForm.FieldByName(QStringLiteral("ForeignCountry")).AsString());
}

// ---- The W-3 -----------------------------------------------------------------------------

void TfwW2::PrepareSummaryTotals()
{
    FW3TotalsMode = true;
    muMainFileTotalsClick();
}

void TfwW2::PrepareSummaryAlignment()
{
    FW3FormCount = 9999999;
    FW3BoxTotals.fill(CurrencyFromCents(9'999'999'999));
    FW3BoxTotals[0] = 0;
    FW3StateCode = QStringLiteral("XX");
    FW3StateId = QString(15, u'X');
}

QString TfwW2::OwnTokenValue(const QString& token)
{
    if (token == u"~C")
        return QString::number(FW3FormCount);
    if (token == u"~15")
        return FW3StateCode;
    if (token == u"~15.1")
        return FW3StateId;
    if (token == u"~13")
        return FW3SickPayRecap;
    return token;
}

TCurrency TfwW2::OwnAmountValue(const QString& box)
{
    // The W-3's boxes in the order of the totals.
    static const QStringList boxes{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                   "10", "11", "12A", "16", "17", "18", "19"};
    const qsizetype at = boxes.indexOf(box);
    return at < 0 ? TCurrency(0) : FW3BoxTotals[at + 1];
}
