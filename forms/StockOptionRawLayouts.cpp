/*
 * Puts a form's own item lists and 1096 boxes into 22-line, three-a-page layouts for both engines,
 * with a four-line filer block.
 */
#include "forms/StockOptionRawLayouts.h"

TRawLayouts StockOptionRawLayouts(std::span<const TRawItem> dotMatrix, std::span<const TRawItem> laser,
                                  TRaw1096Layout dotMatrix1096, TRaw1096Layout laser1096, TRawAlignment alignment)
{
    return {.DotMatrix = {22, 3, dotMatrix, dotMatrix1096},
            .Laser = {22, 3, laser, laser1096},
            .Alignment = alignment,
            .PayerBlock = TRawPayerBlock::FourLines};
}
