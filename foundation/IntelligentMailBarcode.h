#pragma once
// The Intelligent Mail barcode above a recipient's address: the mailer's
// barcode settings and the recipient's ZIP data made into the tracking and
// routing codes, and the bars the barcode font prints. Every failure gives no
// barcode and no message: the copy simply prints without one.
#include <QString>

struct TImbInputs {
    QString BarcodeId;     // 2 digits
    QString ServiceTypeId; // 3 digits
    QString MailerId;      // 6 or 9 digits, used unchanged
    QString Zip;           // 5 digits
    QString ZipExt;        // 4 digits
    QString DeliveryPoint; // 2 digits
    bool Foreign = false;
};

// False when no barcode can be made from the inputs.
bool FormIntelligentMailCodes(const TImbInputs& inputs, QString& tracking, QString& routing);

// The bar letters, or empty.
QString EncodeIntelligentMailBarcode(const TImbInputs& inputs);
