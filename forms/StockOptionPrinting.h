#pragma once
// How the 3921 and 3922 print from form images and on preprinted copy A:
// three a page, copy B with its instructions in the slot below, the letter
// mailer, the dates of boxes 1 and 2, and the filer's and employee's items of
// copy A; each form gives its own boxes and copies.
#include <array>
#include <cstddef>
#include <span>

#include "frame/FormDescription.h"

// Boxes 1 and 2 of both forms; a date token is empty while no date is set.
inline constexpr TFormToken kStockOptionGrantToken = {"~1", TFormTokenKind::Date, "OptionGranted"};
inline constexpr TFormToken kStockOptionExerciseToken = {"~2", TFormTokenKind::Date, "OptionExercised"};

// The number of shares: three decimals when it has a fraction in single
// precision, else the form's whole-number picture.
inline constexpr const char* kStockOptionSharesMask = "000000000.000;(0000000.000)";
inline constexpr const char* kStockOptionSharesWholeMask = "000000000";
inline constexpr const char* kStockOptionCopyASharesMask = "00000000.000;(000000.000)";

// Copy A's items of both forms, (column, line) from the slot's top: the
// filer, the TINs, the employee, the account and the two dates.
inline constexpr std::size_t kStockOptionCopyAHeadSize = 21;
inline constexpr std::array<TCopyAItem, kStockOptionCopyAHeadSize> kStockOptionCopyAHead = {{
    {TCopyAKind::Mark, "CorrectedG", 33, 2.9},
    {TCopyAKind::PayerLine, "1", 6.45, 4.8},
    {TCopyAKind::PayerLine, "2", 6.45, 5.8},
    {TCopyAKind::PayerLine, "3", 6.45, 6.8},
    {TCopyAKind::PayerLine, "4", 6.45, 7.8},
    {TCopyAKind::PayerTelephone, "", 6.45, 8.8},
    {TCopyAKind::PayerTin, "", 10, 10.8},
    {TCopyAKind::RecipientTin, "", 27, 10.8},
    {TCopyAKind::RecipientLine, "1", 6.45, 12.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::RecipientLine, "2", 6.45, 13.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::RecipientLine, "3", 6.45, 14.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::RecipientLine, "4", 6.45, 15.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::RecipientLine, "5", 6.45, 16.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::RecipientLine, "6", 6.45, 17.8, "", 10, TCopyAWhen::NotFedCopyA},
    {TCopyAKind::Text, "Name1", 6.45, 12.8, "", 10, TCopyAWhen::FedCopyA},
    {TCopyAKind::Text, "Name2", 6.45, 13.8, "", 10, TCopyAWhen::FedCopyA},
    {TCopyAKind::FedStreet, "", 6.45, 15.8, "", 10, TCopyAWhen::FedCopyA},
    {TCopyAKind::FedCity, "", 6.45, 17.8, "", 10, TCopyAWhen::FedCopyA},
    {TCopyAKind::Text, "Account", 7.5, 19.8},
    {TCopyAKind::Date, "OptionGranted", 43, 5.5},
    {TCopyAKind::Date, "OptionExercised", 43, 8.5},
}};

// The shared items, then the form's own boxes.
template <std::size_t M>
constexpr std::array<TCopyAItem, kStockOptionCopyAHeadSize + M> StockOptionCopyA(const TCopyAItem (&own)[M])
{
    std::array<TCopyAItem, kStockOptionCopyAHeadSize + M> items{};
    std::size_t at = 0;
    for (const TCopyAItem& item : kStockOptionCopyAHead)
        items[at++] = item;
    for (const TCopyAItem& item : own)
        items[at++] = item;
    return items;
}

// The form's printing: its tokens after the common ones, its copy A, its
// box on the 1096 and the copies of both print dialogs.
TFormPrinting StockOptionPrinting(std::span<const TFormToken> tokens, std::span<const TCopyAItem> copyA,
                                  double typeBoxColumn1096, TPrintedCopies copies);
