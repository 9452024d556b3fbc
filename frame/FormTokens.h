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
#include "frame/PrintedValues.h"

class QPainter;
class TDataSet;
class TGridPrinter;
struct TFormImageText;

// Where the values come from while a return is drawn.
struct TFormTokenSources {
    TDataSet* Return = nullptr;
    std::function<QString(const QString& field)> ClientText;
    std::function<bool(const QString& field)> ClientFlag;
    std::function<TCurrency(const QString& field)> ClientAmount;
    std::function<QString()> PayerTelephone;
    const TClientAddressRecord* Payer = &PayerAddressBlock;
    const TRecipientAddressRecord* Recipient = nullptr;
    const TRecipientAddressRecord* Second = nullptr; // the second person's block
    const TIndiciaRecord* Indicia = &IndiciaLines;
    const TGridPrinter* Amounts = nullptr; // the zero rule of the forms printer
    bool SuppressDashes = false;
    bool TruncateTin = false;
    bool FedCopyA = false; // copy A on the federal red sheets: name, street and city apart
    bool StreetAlone = false; // the street without the apartment (the client's choice)
    bool EDeliveryPort = false;
    QString EDeliveryField = QStringLiteral("EDelivers");
    std::function<QString()> Barcode;
    // A token of kind Own: the window's value; of kind OwnAmount: the window's amount.
    std::function<QString(const QString& token)> Own;
    std::function<TCurrency(const QString& field)> OwnAmount;
    std::span<const TFormToken> Tokens = {}; // the table the copy-A Token items name
    bool CommonTokens = true;          // the tokens every return shares are the form's too
    bool SuppressControlNumber = false; // TTokenSetting::SuppressControlNumber
    TZeroByCode ZeroByCode = {};        // the amount whose zero follows the return's code
    bool Uncut = false;                 // no token is cut (the image drawn is a mailer's)
};

// The token of `text` (upper-cased, whole) among the form's and, with
// `common`, the common ones; nullptr for a text that is none.
const TFormToken* FindFormToken(std::span<const TFormToken> formTokens, const QString& text, bool common = true);
// What a token prints.
QString FormTokenValue(const TFormToken& token, const TFormTokenSources& sources);
// The amount of a token of an amount kind; nothing for another kind.
std::optional<TCurrency> FormTokenAmount(const TFormToken& token, const TFormTokenSources& sources);

// Whether a zero of the token's amount prints whatever the zero rule; nothing
// when the zero rule decides (an amount of another field, another kind).
std::optional<bool> FormTokenZeroShown(const TFormToken& token, const TFormTokenSources& sources);

// What a text of the image prints: a token's value, or the text as written.
QString FormTokenText(std::span<const TFormToken> formTokens, const QString& text, const TFormTokenSources& sources);

// The return's field of that name; null without a return or a name.
TField* FormReturnField(const TFormTokenSources& sources, const char* field);
// The return's field: null text is empty, a null flag false, a null amount 0.
QString FormReturnText(const TFormTokenSources& sources, const QString& field);
bool FormReturnFlag(const TFormTokenSources& sources, const QString& field);
// The sum of the return's comma-separated currency fields.
TCurrency FormReturnAmount(const TFormTokenSources& sources, const QString& fields);

// "X"-mark and check values of comma-separated flags: true when any is set.
bool AnyFlag(const QString& fields, const std::function<bool(const QString&)>& flag);

// Plays one text of a form image: the value to draw (a token's or the text
// as written), or nothing when the bars were drawn in its place.
std::optional<QString> PlayFormToken(const TFormImageText& element, QPainter& painter,
                                     std::span<const TFormToken> formTokens, const TFormTokenSources& sources);

// The 65 bars of an Intelligent Mail barcode ("A", "D", "F", "T") drawn at the
// text's place and size; nothing for an empty text.
void DrawBarcodeBars(QPainter& painter, const TFormImageText& element, const QString& bars);
