/*
 * Splits a cooperative's annual amounts among the returns of its shareholders. The client row
 * supplies the totals and a return's row supplies shares, days and percentage; together they give
 * one fraction, and each of the four amounts is multiplied by it and rounded to whole cents. The
 * menu handler runs this over the whole table and overwrites the stored amounts, while
 * ShareFraction works the same fraction for the current row alone and stores nothing.
 */
#include "forms/1098/T98Apportion.h"

#include <cmath>

#include "forms/1098/Fmt98.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "platform/DataSet.h"

namespace {

// The notice of a long run shows from this many returns on.
constexpr int kT98ApportionNoticeThreshold = 200;

const QString kT98ApportionQuestion = QStringLiteral(
    "You are requesting that\r\n\r\nMortgage Interest Received\r\nAmortization\r\nReal Estate Taxes, and\r\n"
    "Capital Reserve Fund\r\n\r\nbe apportioned among all shareholders in this cooperative.");

TCoopAnnuals ClientCoopAnnuals()
{
    TTable& client = FWDM->Client;
    const auto amount = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsCurrency(); };
    return {.TotalShares = client.FieldByName(QStringLiteral("T98TotalShares")).AsFloat(),
            .MortgageInterest = amount("T98MortgageInterest"),
            .Amortization = amount("T98Amortization"),
            .RealEstateTaxes = amount("T98RealEstateTaxes"),
            .CapitalReserve = amount("T98CapitalReserve")};
}

TCoopShare RowCoopShare(TDataSet& row)
{
    const auto value = [&row](const char* name) { return row.FieldByName(QLatin1String(name)).AsFloat(); };
    return {.Shares = value("TotalShares"), .DaysOccupied = value("DaysOccupied"), .MntPaidPct = value("MntPaidPct")};
}

} // namespace

long double CoopShareFraction(const TCoopShare& share, double totalShares, int daysInYear)
{
    // Written as a negated comparison so that a NaN total also ends here, not just zero and
    // negatives. Both divisors are covered before the division below.
    if (!(totalShares > 0) || daysInYear <= 0)
        return 0.0L;
    // For example, 30 of 1000 shares, 73 of 365 days and 50 percent paid give 0.03 x 0.2 x 0.5 =
    // 0.003.
    return static_cast<long double>(share.Shares) / static_cast<long double>(totalShares)
           * (static_cast<long double>(share.DaysOccupied) / daysInYear)
           * (static_cast<long double>(share.MntPaidPct) / 100.0L);
}

TCurrency ApportionedCents(TCurrency amount, long double fraction)
{
    // Half of 0.03 is 300 units x 0.5 / 100 = 1.5 cents: whole is 1, rest is exactly 0.5 and 1 is
    // odd, so the result is 2 cents, or 200 units. Half of 0.01 gives 0.5 cents, and the even 0
    // stays.
    const long double cents = static_cast<long double>(amount) * fraction / kUnitsPerCent;
    // floor keeps rest between 0 and 1 for negative amounts too: -1.5 becomes -2 with rest 0.5,
    // and the even -2 stands.
    long double whole = std::floor(cents);
    const long double rest = cents - whole;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0.0L))
        whole += 1.0L;
    return static_cast<TCurrency>(whole) * kUnitsPerCent;
}

TCoopApportioned ApportionCoopAnnuals(const TCoopAnnuals& annuals, long double fraction)
{
    return {.Interest = ApportionedCents(annuals.MortgageInterest, fraction),
            .Amortization = ApportionedCents(annuals.Amortization, fraction),
            .CapitalReserve = ApportionedCents(annuals.CapitalReserve, fraction),
            .RETax = ApportionedCents(annuals.RealEstateTaxes, fraction)};
}

double TfwT98::ShareFraction()
{
    if (!txForm.Active() || txForm.IsEmpty())
        return 0;
    return static_cast<double>(CoopShareFraction(RowCoopShare(txForm), ClientCoopAnnuals().TotalShares, T98DaysInYear()));
}

void TfwT98::muMainFileApportionClick()
{
    FocusHome();
    if (!ConfirmProceed(kT98ApportionQuestion))
        return;
    // Read once, ahead of the walk, so all the returns are split from the same totals.
    const TCoopAnnuals annuals = ClientCoopAnnuals();
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Apportioning..."), windowTitle(), kT98ApportionNoticeThreshold,
                                 RecordCount());
    const auto hideNotice = [] {
        if (auto* main = MainWindow())
            main->ShowNotification(QString(), QString());
    };
    try {
        RunRecordWalk([&] {
            for (txForm.First(); !txForm.Eof(); txForm.Next()) {
                if (auto* main = MainWindow())
                    main->MeterStep();
                // Worked from the row's stored values before Edit. A return with no days or no
                // percentage gets a fraction of 0, so its four amounts are overwritten with zero.
                const long double fraction = CoopShareFraction(RowCoopShare(txForm), annuals.TotalShares,
                                                               T98DaysInYear());
                const TCoopApportioned amounts = ApportionCoopAnnuals(annuals, fraction);
                txForm.Edit();
                txForm.FieldByName(QStringLiteral("Interest")).SetAsCurrency(amounts.Interest);
                txForm.FieldByName(QStringLiteral("Amortization")).SetAsCurrency(amounts.Amortization);
                txForm.FieldByName(QStringLiteral("CapitalReserve")).SetAsCurrency(amounts.CapitalReserve);
                txForm.FieldByName(QStringLiteral("RETax")).SetAsCurrency(amounts.RETax);
                txForm.Post();
            }
        });
    } catch (...) {
        // The notice comes down before the exception goes on, and the completion message is then
        // skipped.
        hideNotice();
        throw;
    }
    hideNotice();
    ShowInfoCentred(QStringLiteral("Apportionment complete."));
}
