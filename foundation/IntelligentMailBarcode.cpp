/*
 * Checks the mail inputs, pads them into a tracking and a routing code, and has encodetr turn the
 * two into bar letters. FormIntelligentMailCodes leaves both codes empty on every failure, and
 * EncodeIntelligentMailBarcode then returns empty text. No failure is reported beyond that.
 */
#include "foundation/IntelligentMailBarcode.h"

#include "foundation/Pelm.h"
#include "platform/Usps4cb.h"

namespace {

bool ImbAllDigits(const QString& text)
{
    // Only ASCII digits pass; QChar::isDigit would also accept those of other scripts.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool FormIntelligentMailCodes(const TImbInputs& inputs, QString& tracking, QString& routing)
{
    tracking.clear();
    routing.clear();
    if (inputs.Foreign)
        return false;
    for (const QString* text : {&inputs.BarcodeId, &inputs.ServiceTypeId, &inputs.MailerId, &inputs.Zip,
                                &inputs.ZipExt, &inputs.DeliveryPoint})
        if (TrimText(*text).isEmpty())
            return false;
    const qsizetype mailer = inputs.MailerId.size();
    if (mailer != 6 && mailer != 9)
        return false;
    // The serial is all zeros and fills the tracking code to 20 digits: 2 + 3 + 6 + 9, or 2 + 3 +
    // 9 + 6.
    const QString serial = Zeros(mailer == 6 ? 9 : 6);
    tracking = PadLeftZeros(2, inputs.BarcodeId) + PadLeftZeros(3, inputs.ServiceTypeId) + inputs.MailerId + serial;
    routing = PadLeftZeros(5, inputs.Zip) + PadLeftZeros(4, inputs.ZipExt) + PadLeftZeros(2, inputs.DeliveryPoint);
    if (!ImbAllDigits(tracking + routing)) {
        tracking.clear();
        routing.clear();
        return false;
    }
    return true;
}

QString EncodeIntelligentMailBarcode(const TImbInputs& inputs)
{
    QString tracking;
    QString routing;
    if (!FormIntelligentMailCodes(inputs, tracking, routing))
        return {};
    char bars[128] = {};
    // Zero means success here.
    if (encodetr(tracking.toLatin1().constData(), routing.toLatin1().constData(), bars) != 0)
        return {};
    return QString::fromLatin1(bars, qsizetype(qstrnlen(bars, sizeof bars)));
}
