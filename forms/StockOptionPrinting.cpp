#include "forms/StockOptionPrinting.h"

TFormPrinting StockOptionPrinting(std::span<const TFormToken> tokens, std::span<const TCopyAItem> copyA,
                                  double typeBoxColumn1096, TPrintedCopies copies)
{
    // The instructions take the slot below copy B at its size; the mailer's
    // instructions and copy B stand a little right of the third image.
    return {.SlotsPerPage = 3,
            .First = {7.3, 3.2, 0.5, 0.35},
            .Second = {7.3, 3.2, 0.5, 0.35},
            .PressureSeal = {{7.3, 3.2, 0.625, 0.25}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
            .PressureSealOnLegal = false,
            .TypeBoxColumn1096 = typeBoxColumn1096,
            .TelephoneFlag = "PrintTelephone",
            .Tokens = tokens,
            .CopyA = copyA,
            .CopyASlotHeight = 11.0 / 3,
            .Copies = copies};
}
