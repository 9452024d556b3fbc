#pragma once
// W-9 and W-9S requests for the recipients of a bulk TIN response whose TIN
// failed matching or is missing: the form images filled from the payer, the
// return and the response line. The print run itself is a command of the
// results window (TfmBulkTINReport::bPrintW9Click, in W9Requests.cpp).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "foundation/FWDMod.h"
#include "frame/AddressBlocks.h"

class QPainter;
class QRect;
class TFormImage;
class TGridPrinter;

// The TIN of a response line whose return has none.
inline const QString W9MissingTin = QStringLiteral("000000000");

// "W9S" for the student forms 1098-E and 1098-T, else "W9".
QString W9FormKind(const QString& formDesc);
// The images of a kind, one per page: "W9", or "W9S1" and "W9S2".
QStringList W9FormImages(const QString& formKind);
// "Form W-9 - " or "Form W-9S - ".
QString W9JobTitlePrefix(const QString& formKind);

// What one request is filled with.
struct TW9Values {
    TClientAddressRecord Payer;
    TRecipientAddressRecord Recipient;
    QString ResultCode;
    QString Tin;
    QString ClientId;
    QString FormDesc;
    qint64 BulkTinId = 0;
    QString ResponseNumber;
    QString Phone; // the client's TelephoneForQuestions
    QString Fax;
    QDateTime Printed;
};

// The reason for the request: "** " and the result's description without
// its "n: ", or the missing-TIN text.
QString W9Reason(const QString& resultCode, const QString& tin);
// The text drawn for a text of an image that starts with "~", upper-cased;
// one that is no token is drawn itself.
QString W9TokenText(const QString& token, const TW9Values& values);

// Where a page goes on the printer of the grid's geometry.
QRect W9PageRect(const TGridPrinter& grid);
// Plays one page of a form image into place; false when it cannot be read.
bool DrawW9Page(QPainter& painter, const TFormImage& image, const QRect& place, const TW9Values& values);

// The codes a ticked item of the options dialog stands for (items 1 to 6).
QStringList W9ItemCodes(int item);
