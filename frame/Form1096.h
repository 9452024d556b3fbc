#pragma once
// Form 1096, the transmittal summary of a form type's paper returns: the
// filled form image when the print dialog's "Info Copy" box is ticked, else
// the figures on a pre-printed 1096 through the grid printer.
#include <QString>
#include <functional>

#include "foundation/Money.h"

class QPainter;
class QRect;
class TFormImage;
class TGridPrinter;
struct TFormImageText;

// The filer, as the client row and its address block have it.
struct T1096Filer {
    QString AddressLines[5]; // the payer address block
    QString Name1, Name2, Street1, Street2, Street3, City, State, Zip, ZipExt;
    bool Foreign = false;
    QString ContactForQuestions, TelephoneForQuestions, EMail, Fax;
    QString Tin, TinType;
    bool FinalReturn = false;
};

// What the window's Totals tallied for the 1096.
struct T1096Figures {
    int FormCount = 0;
    TCurrency FederalTotal = 0; // federal income tax withheld
    TCurrency AmountTotal = 0;  // total amount reported
};

struct T1096Request {
    QString FormName;
    QString FormCode;          // the type-of-return code ("A" for 1099-MISC)
    double TypeBoxColumn = 0;  // of the form's box on the pre-printed 1096
    bool SuppressDashes = false;
};

// Whether the Windows print dialog's "Info Copy" box asks for the image.
bool Info1096Copy();
void SetInfo1096Copy(bool on);

inline const QString k1096AmountMask = QStringLiteral("0000000000.00;(00000000.00)");
inline const QString k1096TotalMask = QStringLiteral("000000000000.00;(0000000000.00)");

// The image's value of a token (the text upper-cased); the token's own text
// when it is none of the 1096's.
QString Form1096TokenValue(const QString& token, const T1096Filer& filer, const T1096Figures& figures,
                           const T1096Request& request, const TGridPrinter& grid);

// A form image's rectangle on the page: width x height inches with its
// corner at (left, top) inches from the paper's corner, less the printer's
// offsets; its right and bottom edges cut back to the printable area.
QRect FormImagePlace(const TGridPrinter& grid, double left, double top, double width, double height);

// The 1096 image's rectangle on the page: fixed size and place.
QRect Form1096ImageRect(const TGridPrinter& grid);

// Prints the 1096 on the grid printer's painter; loadImage fills the image
// when the info copy is asked for.
void Print1096(TGridPrinter& grid, const T1096Filer& filer, const T1096Figures& figures,
               const T1096Request& request, const std::function<void(TFormImage&)>& loadImage);

// The pre-printed layout's row of the type box.
double Form1096TypeBoxRow(const QString& formName);
