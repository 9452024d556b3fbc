// The W-2 window's share of Totals: the W-3 figures the W-3 printing reads,
// and the third-party sick pay recap question of W-3 mode.
#include "forms/w2/FmW2.h"

#include "forms/w2/W2Totals.h"
#include "foundation/PelmMessages.h"
#include "frame/FormTotals.h"
#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "frame/ReturnRules.h"

namespace {

// The employer's id for a state: the client's row of the state-id table.
QString W2TotalsStateId(const QString& state)
{
    if (!FWDM)
        return QString();
    TTable ids(&FWDM->ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.SetIndexName(QStringLiteral("CSID"));
    ids.Open();
    if (!ids.FindKey({SessionState().ActiveClientId, state}))
        return QString();
    return ids.FieldByName(QStringLiteral("StateID")).AsString();
}

} // namespace

void TfwW2::TotalsCounted(const TTotalsResult& result)
{
    FW3FormCount = result.FormCount;
    FW3BoxTotals.fill(0);
    for (size_t i = 0; i < result.Figures.size() && i + 1 < FW3BoxTotals.size(); ++i)
        FW3BoxTotals[i + 1] = result.Figures[i];
    const TW3State state = W3StateOf(result.Distinct, W2TotalsStateId);
    FW3StateCode = state.Code;
    FW3StateId = state.Id;
    FW3SickPayRecap.clear();
    if (!FW3TotalsMode)
        return;
    raise();
    activateWindow();
    if (!TReturnRules::ClientFlag(QStringLiteral("W3ThirdPartySickPayPayer")))
        return;
    const QPoint at = TotalsMessagePoint();
    if (ConfirmQuestionAt(QStringLiteral("Are you filing third-party sick pay recap Forms W-2"), at.x(), at.y()))
        FW3SickPayRecap = QStringLiteral("THIRD-PARTY SICK PAY RECAP");
}
