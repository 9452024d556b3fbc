#pragma once
// The "~" tokens of a form image filled from the return being printed: one
// table per form (its description's tokens after the common ones), each value
// made at the moment its text is drawn.
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "foundation/FWDMod.h"
#include "foundation/Money.h"
#include "frame/AddressBlocks.h"
#include "frame/FormDescription.h"

class QPainter;
class TDataSet;
class TGridPrinter;
struct TFormImageText;

// Where the values come from while a return is drawn.
struct TFormTokenSources {
    TDataSet* Return = nullptr;
    std::function<QString(const QString& field)> ClientText;
    std::function<bool(const QString& field)> ClientFlag;
    std::function<QString()> PayerTelephone;
    const TClientAddressRecord* Payer = &PayerAddressBlock;
    const TRecipientAddressRecord* Recipient = nullptr;
    const TIndiciaRecord* Indicia = &IndiciaLines;
    const TGridPrinter* Amounts = nullptr; // the zero rule of the forms printer
    bool SuppressDashes = false;
    bool TruncateTin = false;
    bool FedCopyA = false; // copy A on the federal red sheets: name, street and city apart
    bool EDeliveryPort = false;
    QString EDeliveryField = QStringLiteral("EDelivers");
    std::function<QString()> Barcode;
    // A token of kind Own: the window's value.
    std::function<QString(const QString& token)> Own;
};

// The token of `text` (upper-cased, whole) among the form's and the common
// ones; nullptr for a text that is none.
const TFormToken* FindFormToken(std::span<const TFormToken> formTokens, const QString& text);

// What a text of the image prints: a token's value, or the text as written.
QString FormTokenText(std::span<const TFormToken> formTokens, const QString& text, const TFormTokenSources& sources);

// The return's field: null text is empty, a null flag false, a null amount 0.
QString FormReturnText(const TFormTokenSources& sources, const QString& field);
bool FormReturnFlag(const TFormTokenSources& sources, const QString& field);
TCurrency FormReturnAmount(const TFormTokenSources& sources, const QString& field);

// "X"-mark and check values of comma-separated flags: true when any is set.
bool AnyFlag(const QString& fields, const std::function<bool(const QString&)>& flag);

// Plays one text of a form image: the value to draw (a token's or the text
// as written), or nothing when the bars were drawn in its place.
std::optional<QString> PlayFormToken(const TFormImageText& element, QPainter& painter,
                                     std::span<const TFormToken> formTokens, const TFormTokenSources& sources);

// The 65 bars of an Intelligent Mail barcode ("A", "D", "F", "T") drawn at the
// text's place and size; nothing for an empty text.
void DrawBarcodeBars(QPainter& painter, const TFormImageText& element, const QString& bars);
