// What the W-2c adds to the template's printing: the employee's address
// lines, the W-3c's options, totals and tokens, and the print indicators.
#include "forms/w2c/FmW2C.h"

#include <QDialog>
#include <QLabel>

#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "frame/FormTotals.h"
#include "platform/Field.h"

namespace {

constexpr int kW3CExplanationWidth = 85;

} // namespace

void TfwW2C::muMainFilePrintFormsClick()
{
    // The states are listed before the template's command starts, so the list is ready for
    // whatever that command goes on to do.
    ListReportingStates();
    TFormTemplate::muMainFilePrintFormsClick();
}

// Fills RecipientAddressBlock from the current row. A blank Street2 leaves no gap: with it the
// lines are street, Street2, city, country; without it they are street, city, country. The country
// is empty for a domestic address.
void TfwW2C::BuildPrintAddress()
{
    const auto text = [this](const char* field) { return txForm.FieldByName(QLatin1String(field)).AsString(); };
    const bool foreign = txForm.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    const QString street2 = text("Street2").trimmed();
    // A foreign row takes the whole city line from one field; City, State, Zip and ZipExt are read
    // just for a domestic one.
    const QString cityLine = foreign ? text("ForeignStatePostalCC")
                                     : FormatCityStateZipFull(text("City"), text("State"), text("Zip"), text("ZipExt"));
    const QString country = foreign ? text("ForeignCountry") : QString();
    // Cleared first, because the shorter layout does not write Lines[3] and an earlier employee's
    // country would stay there.
    RecipientAddressBlock = {};
    RecipientAddressBlock.Lines[0] = text("Street");
    if (street2.isEmpty()) {
        RecipientAddressBlock.Lines[1] = cityLine;
        RecipientAddressBlock.Lines[2] = country;
    } else {
        RecipientAddressBlock.Lines[1] = street2;
        RecipientAddressBlock.Lines[2] = cityLine;
        RecipientAddressBlock.Lines[3] = country;
    }
}

// ---- The W-3c ----------------------------------------------------------------------------

bool TfwW2C::SummaryOptionsAccepted()
{
    // Without the options dialog the answer is the same as a cancelled one.
    if (!FW3COptions)
        return false;
    FW3COptions->SetClientId(FClientId);
    return Prompter().RunDialog(*FW3COptions) == QDialog::Accepted;
}

void TfwW2C::PrepareSummaryTotals()
{
    // Set before the totals command, since TotalsReportingState returns the dialog's state just
    // while this flag is on and otherwise gives an empty one.
    PrintRun().Totals1096 = true;
    muMainFileTotalsClick();
    FWDM->GetClientAddress(PayerAddressBlock, true);
}

QString TfwW2C::TotalsReportingState()
{
    return PrintRun().Totals1096 && FW3COptions ? FW3COptions->GetReportingState() : QString();
}

// Keeps the count and the box totals in the window, where OwnTokenValue and OwnAmountValue read
// them when the W-3c is filled. They hold the result of the latest count.
void TfwW2C::TotalsCounted(const TTotalsResult& result)
{
    FW3cFormCount = result.FormCount;
    FW3cTotals = W3CTotalsOf(result);
}

// Turns a token of the form into its text. ~D needs just the stored count; the others come from
// the options dialog and are empty when there is none. With a dialog, an unknown token comes back
// unchanged.
QString TfwW2C::OwnTokenValue(const QString& token)
{
    const TfmW3COptions* options = FW3COptions.get();
    if (token == u"~D")
        return QString::number(FW3cFormCount);
    if (!options)
        return QString();
    if (token == u"~G")
        return options->lbStateID->text();
    if (token == u"~H")
        return options->Text("IncorrectEIN");
    if (token == u"~I")
        return options->Text("IncorrectEstablishment");
    if (token == u"~EX.1") {
        // The outer trim removes the joining space when one of the two lines is blank; the result
        // is then cut to 85 characters.
        const QString joined = options->Text("DecreasesLine1").trimmed() + u' ' + options->Text("DecreasesLine2").trimmed();
        return joined.trimmed().left(kW3CExplanationWidth);
    }
    if (token == u"~Y")
        return options->Adjustment() ? QStringLiteral("X") : QString();
    // The opposite of ~Y, so with a dialog exactly one of the two boxes gets its X.
    if (token == u"~N")
        return options->Adjustment() ? QString() : QStringLiteral("X");
    if (token == u"~DATE") {
        const QDate filed = options->DateFiled();
        return filed.isValid() ? filed.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    }
    return token;
}

// Splits the key into box and side. "12AP" gives box 12A and side 0, so pair 16 is read as
// FW3cTotals[15][0]. Keys that match no case give 0.
TCurrency TfwW2C::OwnAmountValue(const QString& key)
{
    // "1P" .. "19C": the box, then which side of its pair.
    const bool correct = key.endsWith(u'C');
    const int side = correct ? 1 : 0;
    const QString box = key.chopped(1);
    // The sick pay amounts are typed in the dialog and not counted from rows. Without the dialog,
    // box 14 falls through to 0.
    if (box == u"14" && FW3COptions)
        return correct ? FW3COptions->GetCorrectedSickPayWithheld() : FW3COptions->GetPreviousSickPayWithheld();
    // Pairs are numbered from 1 and the array from 0, hence n - 1.
    const auto pair = [&](int n) { return FW3cTotals[n - 1][side]; };
    if (box == u"12A")
        return pair(16);
    if (box == u"12B")
        return pair(17);
    // Boxes 16-19 add both state slots: pair 18 + 22 for box 16, and so on.
    const int number = box.toInt();
    // "19C" adds pairs 21 and 25, so the totals must reach at least pair 25.
    if (number >= 16 && number <= 19)
        return pair(number + 2) + pair(number + 6);
    return number >= 1 && number <= 11 ? pair(number) : 0;
}
