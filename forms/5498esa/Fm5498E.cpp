/*
 * Puts together the whole description of the 5498-ESA form: window, boxes, captions, fields,
 * reports, printing and electronic filing. Constant tables give the boxes on screen and the fields
 * behind them, joined by field names such as "Box1". WithFieldTable combines the field table with
 * the remaining settings into one static object, and EsaDescription returns a reference to it. The
 * reports and raw layouts are linked by address, while the print description is copied in by
 * value.
 */
#include "forms/5498esa/Fm5498E.h"
#include "forms/5498esa/EsaPrinting.h"
#include "forms/5498esa/EsaRawLayouts.h"
#include "forms/5498esa/R5498e.h"
#include "forms/5498esa/R5498eReg.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
// Serves both the grid of boxes and the client area, so the two columns keep in step with the
// window's width.
constexpr int kEsaWidth = 649;

// Takes left, top and width from the common grid and replaces the height alone. A taller cell
// therefore does not push later rows down; the last shaded panel, 102 high, is as tall as three
// cells of 34 and has nothing placed below it.
constexpr TBoxRect EsaCell(int col, int row, int span = 1, int height = 34)
{
    const TBoxRect cell = GridCell(kEsaWidth, 2, col, row, span);
    return {cell.Left, cell.Top, cell.Width, height};
}

// Two boxes; the captionless panels fill the rest of the paper form's image.
constexpr TBoxRow kEsaBoxes[] = {
    {"pnBox1", "edBox1", "1 Coverdell ESA contributions", "Box1", Amount, "", EsaCell(0, 0), 30},
    {"pnBox2", "edBox2", "2 Rollover contributions", "Box2", Amount, "", EsaCell(1, 0), 31},
    {"pnBlankBox1", "pnBlankBox1Shade", "", "", Shaded, "", EsaCell(0, 1), -1},
    {"pnBlankBox2", "pnBlankBox2Shade", "", "", Shaded, "", EsaCell(1, 1), -1},
    {"pnBlankBox3", "pnBlankBox3Shade", "", "", Shaded, "", EsaCell(0, 2), -1},
    {"pnBlankBox4", "pnBlankBox4Shade", "", "", Shaded, "", EsaCell(1, 2), -1},
    {"pnBlankBox5", "pnBlankBox5Shade", "", "", Shaded, "", EsaCell(0, 3, 2, 102), -1},
};

constexpr TCaptionRow kEsaHeadCaptions[] = {
    {"pnTIN", "BENEFICIARY'S SS No."},
    {"pnRecipientName", "BENEFICIARY'S name"},
};
// Every information return's hints; the filer block names the trustee or issuer.
constexpr THintRow kEsaHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit TRUSTEE/ISSUER information|"},
    {"memoClientInformation", 0, "Click here to edit TRUSTEE/ISSUER information|"},
};
constexpr const char* kEsaDropDown[] = {"coState"};

// ---- The fields, in the text import's order ----
constexpr unsigned kEsaBox = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code
constexpr TFormField kEsaFields[] = {
    {"Box1", F::Amount, kEsaBox, 6, 15, '1'},
    {"Box2", F::Amount, kEsaBox, 7, 16, '2'},
};
// CFSP is switched off here and again under Locate and Columns below; the three settings belong
// together.
constexpr TFieldTableOptions kEsaOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// The field table and its options are template arguments, so they have to be constants with static
// storage. The calls for the reports and raw layouts run during static initialisation but give
// just addresses, so it does not matter which source file is initialised first; reading through
// those pointers at that stage would depend on the order.
const TFormDescription kEsaDescription = WithFieldTable<kEsaFields, kEsaOptions>({
    .Identity = {.Row = 24,
                 .DesignCaption = "5498-ESA",
                 .OmbCaption = "OMB No. 1545-1815",
                 .PayerTinCaption = "TRUSTEE'S/ISSUER'S ID No.",
                 .ClientArea = QSize(kEsaWidth, 378),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Beneficiary Name",
                 .Hints = kEsaHints,
                 .HeadCaptions = kEsaHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("Tfw5498ESA"),
               .FormCode = QLatin1StringView("V"),
               .PayeeWordId = 579,
               .MenuPosition = 24,
               .RangeNameLabel = QLatin1StringView("Beneficary's Name")},
    .Boxes = kEsaBoxes,
    .Rules = {.DefaultTinType = "SSN"},
    .Entry = {.DropDownCombos = kEsaDropDown},
    .ControlReport = &EsaControlReport(),
    .Register = &EsaRegister(),
    .RawLayouts = &EsaRawLayouts(),
    .Printing = EsaPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Beneficiary's Name", .CfspColumn = false, .AccountWidth = 20},
    .TextImport = {.AddAmountsOnRollup = true},
    .Efile = {.WriterClass = "TMag5498ESA", .TypeOfReturn = "V"},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& EsaDescription()
{
    return kEsaDescription;
}
