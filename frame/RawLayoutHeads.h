#pragma once
// The head rows the 1099 layouts of three forms a page share, and the joins
// that put a form's own items after them (laser) or among them line by line
// (dot matrix), so the joined table holds the items in the order they are sent.
#include <array>
#include <cstddef>

#include "frame/RawLayout.h"

// The head's items, then the form's own.
template <std::size_t N, std::size_t M>
constexpr std::array<TRawItem, N + M> RawJoin(const std::array<TRawItem, N>& head, const TRawItem (&own)[M])
{
    std::array<TRawItem, N + M> items{};
    std::size_t at = 0;
    for (const TRawItem& item : head)
        items[at++] = item;
    for (const TRawItem& item : own)
        items[at++] = item;
    return items;
}

// Laser: CORRECTED, payer lines 1 to 4, the telephone and both TINs on `tinRow`.
constexpr std::array<TRawItem, 8> RawLaserPayerHead(double recipientTinColumn, double tinRow = 9.7)
{
    return {RawFlag(1.75, 29.5, "CorrectedG"), RawPayer(3.8, 3, 1),   RawPayer(4.8, 3, 2),
            RawPayer(5.8, 3, 3),               RawPayer(6.8, 3, 4),   RawTelephone(7.8, 3),
            RawPayerTin(tinRow, 7),            RawRecipientTin(tinRow, recipientTinColumn)};
}

// Laser: the payer head, recipient lines 1 to 6, then the recipient's own
// Name1, Name2, street and city for a preprinted copy A with "Fed Copy A",
// Name1 on `nameRow`.
constexpr std::array<TRawItem, 18> RawLaserHead(double nameRow, double tinRow = 9.7)
{
    using enum TRawPlacement;
    const TRawItem recipient[] = {
        RawRecipient(11.8, 3, 1),
        RawRecipient(12.8, 3, 2),
        RawRecipient(13.8, 3, 3),
        RawRecipient(14.8, 3, 4),
        RawRecipient(15.8, 3, 5),
        RawRecipient(16.8, 3, 6),
        RawWhen(FedCopyA, RawText(nameRow, 3, "Name1")),
        RawWhen(FedCopyA, RawText(nameRow + 1, 3, "Name2")),
        RawWhen(FedCopyA, RawStreet(nameRow + 3, 3, 40)),
        RawWhen(FedCopyA, RawCity(nameRow + 5, 3, 0, 40)),
    };
    return RawJoin(RawLaserPayerHead(23, tinRow), recipient);
}

// Dot matrix: CORRECTED, payer lines 1 to 4 and the telephone.
constexpr std::array<TRawItem, 6> RawDotMatrixPayerHead()
{
    return {RawFlag(1, 33, "CorrectedG"), RawPayer(3, 7, 1, 32), RawPayer(4, 7, 2, 32),
            RawPayer(5, 7, 3, 32),        RawPayer(6, 7, 4, 32), RawTelephone(7, 7)};
}

// Dot matrix: the payer head, both TINs, Name1, Name2, street and city.
constexpr std::array<TRawItem, 12> RawDotMatrixHead()
{
    const TRawItem tinsAndNames[] = {
        RawPayerTin(9, 9),           RawRecipientTin(9, 26), RawText(11, 7, "Name1", 32),
        RawText(12, 7, "Name2", 32), RawStreet(14, 7, 32),   RawCity(16, 7, 32, 32),
    };
    return RawJoin(RawDotMatrixPayerHead(), tinsAndNames);
}

// Not constant: a dot-matrix table out of line order stops the build.
inline void RawItemsOutOfLineOrder() {}

constexpr bool RawItemBefore(const TRawItem& a, const TRawItem& b)
{
    return a.Row < b.Row || (a.Row == b.Row && a.Column < b.Column);
}

// The head's items and the form's own, both line by line and left to right,
// merged into one table in that order.
template <std::size_t N, std::size_t M>
consteval std::array<TRawItem, N + M> RawJoinByLine(const std::array<TRawItem, N>& head, const TRawItem (&own)[M])
{
    std::array<TRawItem, N + M> items{};
    std::size_t h = 0;
    std::size_t o = 0;
    for (std::size_t at = 0; at < N + M; ++at)
        items[at] = o == M || (h < N && !RawItemBefore(own[o], head[h])) ? head[h++] : own[o++];
    for (std::size_t at = 1; at < N + M; ++at)
        if (!RawItemBefore(items[at - 1], items[at]))
            RawItemsOutOfLineOrder();
    return items;
}
