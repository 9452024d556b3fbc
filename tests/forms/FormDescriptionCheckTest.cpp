// Every registered description held against its table, its IRS writer and its
// images: a name that is no field, a writer field the writer lacks or leaves
// unfilled, an IRSTAX amount off its amount code, a token without an entry or
// an entry without a token, an image or overlay the build does not make. And
// each fault caught on a broken copy of a landed description.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "FormsTestSupport.h"
#include "efile/MagMedia.h"
#include "efile/ReturnTypes.h"
#include "foundation/Errors.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/cap/fmCAP.h"
#include "forms/misc/fmMISC.h"
#include "forms/q/fmQ.h"
#include "foundation/FormTypeTable.h"
#include "frame/ControlReport.h"
#include "frame/FormFieldLists.h"
#include "frame/FormMenus.h"
#include "frame/FormTokens.h"
#include "frame/RegisterListing.h"
#include "frame/RawLayout.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/PrintedCopiesFixture.h"

namespace {

// The window's fields: the table's columns and the calculated fields it adds;
// the table's indexes, in capitals.
struct TFormColumns {
    // Field names keep their spelling and are compared with case, while index names are stored in
    // capitals and looked up in capitals. The split between stored and calculated matters to the
    // field rows, which have to match the right one; other names may be in either.
    QSet<QString> Stored;
    QSet<QString> Calculated;
    QSet<QString> Indexes;
};

// What a check of one description found wrong, one line a fault.
class TDescriptionCheck {
public:
    // The check keeps references to both arguments, so the description and the columns must
    // outlive it. A temporary set of columns is fine when Faults() is called in the same
    // statement.
    TDescriptionCheck(const TFormDescription& form, const TFormColumns& columns) : FForm(form), FColumns(columns) {}

    // Runs the checks in a fixed order and returns the lines they gathered. The tests compare
    // whole lists, so moving a call here changes the order they expect. The lines are not cleared,
    // so a second call on the same object would add them once more.
    QStringList Faults()
    {
        CheckFieldRows();
        CheckNames();
        CheckWindowRows();
        CheckHeadCaptions();
        CheckW9Form();
        CheckEfile();
        CheckRequiredDates();
        CheckIrstax();
        CheckImages();
        return FFaults;
    }

private:
    void Fault(const QString& text) { FFaults << text; }

    // Accepts a stored column or a calculated field alike, because boxes, tokens and report cells
    // may show either.
    bool Known(const QString& name) const
    {
        return FColumns.Stored.contains(name) || FColumns.Calculated.contains(name);
    }
    // A name or a list of names joined by ',' or '|'.
    void Name(const char* what, const char* names)
    {
        // Many rows leave a field name out; a null or empty name means "none given" and is no
        // fault.
        if (!names || !*names)
            return;
        // Each part of a joined list is checked by itself. A common column the description says
        // the table lacks, such as CFSP with Columns.Cfsp off, is passed over here; CheckFieldRows
        // holds that claim against the table.
        for (const QString& name : QString::fromLatin1(names).split(QRegularExpression(QStringLiteral("[,|]"))))
            if (HasColumn(FForm, name.toLatin1().constData()) && !Known(name))
                Fault(QStringLiteral("%1 names '%2', no field of the table").arg(QLatin1String(what), name));
    }
    void Names(const char* what, std::span<const char* const> names)
    {
        for (const char* name : names)
            Name(what, name);
    }

    // Checks the description's claims about the table itself: the four common columns and the
    // form's own field rows.
    void CheckFieldRows()
    {
        // The comparison works both ways, so a column claimed but missing and one present but
        // denied are both faults. With Columns.Cfsp off on a table that has the column, the line
        // reads "the description says the table lacks CFSP".
        for (const char* common : {"CFSP", "Account", "Street2", "DeliveryPoint"})
            if (HasColumn(FForm, common) != FColumns.Stored.contains(QLatin1String(common)))
                Fault(QStringLiteral("the description says the table %1 %2")
                          .arg(HasColumn(FForm, common) ? QStringLiteral("has") : QStringLiteral("lacks"),
                               QLatin1String(common)));
        for (const TFormField& field : FForm.Fields) {
            const QString name = QLatin1String(field.Name);
            // A row has to be of the sort it declares. This is stricter than Known(): a calculated
            // field under a stored kind is a fault, and so is a stored column declared calculated.
            if (field.Kind == TFormFieldKind::Calculated) {
                if (!FColumns.Calculated.contains(name))
                    Fault(QStringLiteral("field row '%1' is declared calculated, the window calculates no such field")
                              .arg(name));
            } else if (!FColumns.Stored.contains(name)) {
                Fault(QStringLiteral("field row '%1' is no field of the table").arg(name));
            }
        }
    }

    // Walks the description's tables and looks up each field name they carry. A new table that
    // names fields needs a line here, or a misspelling in it goes unnoticed. The first word of a
    // fault says which table the name came from.
    void CheckNames()
    {
        for (const TBoxRow& box : FForm.Boxes)
            Name("box", box.Field);
        const TFormRules& rules = FForm.Rules;
        Names("new-row rule", rules.FalseAtInsert);
        Names("new-row rule", rules.ZeroAtInsert);
        Names("remembered field", rules.RememberedFields);
        for (const TLimitCheck& check : rules.LimitChecks) {
            Name("limit check", check.Field);
            Name("limit check", check.LimitField);
        }
        for (const TPayerStatePair& pair : rules.PayerStates) {
            Name("payer state", pair.CalculatedField);
            Name("payer state", pair.StateField);
        }
        for (const TExclusivePair& pair : FForm.Entry.ExclusivePairs) {
            Name("exclusive pair", pair.FirstField);
            Name("exclusive pair", pair.SecondField);
        }
        for (const TExclusiveGroup& group : FForm.Entry.ExclusiveGroups)
            for (const TExclusiveMark& mark : group.Marks)
                Name("exclusive group", mark.Field);
        for (const TClearedAtZero& rule : FForm.Entry.ClearedAtZero) {
            Name("cleared at zero", rule.Field);
            Names("cleared at zero", rule.Marks);
        }
        Names("verify negative", FForm.Verify.NegativeFields);
        Names("totals", FForm.Totals.Summed);
        Names("total amount", FForm.Totals.AmountTotal);
        Name("totals", FForm.Totals.Federal);
        Name("totals", FForm.Totals.Count);
        Names("export", FForm.Exchange.ExportAvailable);
        Names("print and mail", FForm.Exchange.PrintAndMailFields);
        Names("roll forward", FForm.RollForward.Always);
        Names("roll forward", FForm.RollForward.Boxes);
        Names("export", FForm.Exchange.ExportChosen);
        Names("backup", FForm.Exchange.BackupFields);
        Names("roll forward erase", FForm.RollForward.Erasable);
        Name("roll forward last day", FForm.RollForward.LastDayOfPriorYear);
        Name("roll forward third box", FForm.RollForward.SetField);
        for (const TRollForwardCopy& copy : FForm.RollForward.Copies) {
            Name("roll forward", copy.Field);
            Name("roll forward", copy.Amount);
        }
        for (const TImportColumn& column : FForm.TextImport.Columns)
            Name("text import", column.Field);
        Names("text import", FForm.TextImport.Replaced);
        // The kinds listed are those whose Field is looked up; for the others the member is not
        // read. A new token kind that reads a field has to be added here, and the same goes for
        // the Copy A items and raw layout items below.
        for (const TFormToken& token : FForm.Printing.Tokens)
            if (token.Kind == TFormTokenKind::Text || token.Kind == TFormTokenKind::Amount
                || token.Kind == TFormTokenKind::Check || token.Kind == TFormTokenKind::CheckClear
                || token.Kind == TFormTokenKind::StatePair
                || token.Kind == TFormTokenKind::TextIfNonZero || token.Kind == TFormTokenKind::Padded
                || token.Kind == TFormTokenKind::SuffixedAmount || token.Kind == TFormTokenKind::PrefixedText)
                Name("form image token", token.Field);
        // The Copy A items have kinds of their own, so the list is repeated in their terms and not
        // shared with the tokens.
        for (const TCopyAItem& item : FForm.Printing.CopyA)
            if (item.Kind == TCopyAKind::Mark || item.Kind == TCopyAKind::MarkClear || item.Kind == TCopyAKind::Text || item.Kind == TCopyAKind::Amount
                || item.Kind == TCopyAKind::Count || item.Kind == TCopyAKind::StatePair
                || item.Kind == TCopyAKind::TextIfNonZero)
                Name("copy A", item.Field);
        // Raw layouts are optional. Where a form has them, the dot-matrix, laser and preprinted
        // laser pages are checked alike.
        if (FForm.RawLayouts)
            for (const TRawPageLayout* layout :
                 {&FForm.RawLayouts->DotMatrix, &FForm.RawLayouts->Laser, &FForm.RawLayouts->LaserPreprinted})
                for (const TRawItem& item : layout->Items)
                    if (item.Kind == TRawItemKind::Text || item.Kind == TRawItemKind::Flag
                        || item.Kind == TRawItemKind::FlagClear
                        || item.Kind == TRawItemKind::Amount || item.Kind == TRawItemKind::Count
                        || item.Kind == TRawItemKind::StateLine || item.Kind == TRawItemKind::PaddedText
                        || item.Kind == TRawItemKind::TextIfNonZero || item.Kind == TRawItemKind::PrefixedText)
                        Name("raw layout", item.Field);
        // This list works the other way round from those above: captions and custom cells are left
        // out and the rest is checked, so a new kind of cell is looked up without a change here.
        if (FForm.ControlReport)
            for (const auto& cells : {FForm.ControlReport->Detail, FForm.ControlReport->Summary})
                for (const TControlCell& cell : cells)
                    if (cell.Kind != TCellKind::Caption && cell.Kind != TCellKind::Custom
                        && cell.Kind != TCellKind::ClientCustom) {
                        Name("control report", cell.Field);
                        Name("control report", cell.Field2);
                    }
        for (const TIrstaxField& stretch : FForm.IrstaxImport.Fields)
            Name("IRSTAX import", stretch.Field);
        Name("IRSTAX import", FForm.IrstaxImport.StateTax);
        for (const TEfileAmount& amount : FForm.Efile.Amounts)
            Name("e-file amount", amount.Field);
        // A ClientChoice fill takes its value from elsewhere than the return, so its source is not
        // held against the return table.
        for (const TEfileFill& fill : FForm.Efile.Fields)
            if (fill.Kind != TEfileFillKind::ClientChoice) {
                Name("e-file field", fill.Source);
                Name("e-file field", fill.Source2);
            }
        Names("e-file state tax", FForm.Efile.StateTax);
        Names("e-file local tax", FForm.Efile.LocalTax);
    }

    // Locate's columns, the Order By indexes, the register's cells, the form's
    // save checks and Verify rows: each on a field or an index the table has.
    void CheckWindowRows()
    {
        // LocateColumnsOf gives the columns the window really shows, the form's own or the shared
        // grid. A wrong Rules.NameField therefore turns up here as a locate column.
        for (const TLocateColumn& column : LocateColumnsOf(FForm))
            Name("locate column", column.Field);
        // The orders are taken as the menus resolve them, and an order the form does not show is
        // skipped, as it needs no index. Index names are compared in capitals on both sides.
        const TFormMenus menus = MenusOf(FForm);
        for (const TOrderRow& order : menus.Orders)
            if (ShowsOrderRow(FForm, order) && !FColumns.Indexes.contains(QString::fromLatin1(order.Index).toUpper()))
                Fault(QStringLiteral("order %1 names index '%2', no index of the table")
                          .arg(QLatin1String(order.Name), QLatin1String(order.Index)));
        // A register description is optional. Caption and custom cells read no field; the hash
        // field is checked with the cells.
        if (FForm.Register) {
            for (const TRegisterCell& cell : FForm.Register->Cells)
                if (cell.Kind != TRegisterCellKind::Caption && cell.Kind != TRegisterCellKind::Custom)
                    Name("register cell", cell.Field);
            Name("register hash", FForm.Register->HashField);
        }
        // One rule for a save check, used for the form's list and for the checks placed among the
        // shared ones. It looks at the fields, the boxes it marks or focuses, and whether the
        // check has what its kind needs to work.
        const auto saveCheck = [this](const TSaveCheck& check) {
            Names("save check", check.Fields);
            if (check.Kind == TSaveCheckKind::Own && !check.Holds)
                Fault(QStringLiteral("save check on %1 has no rule of its own").arg(QLatin1String(check.Control)));
            // These kinds tie an amount to a second field. They need exactly two fields and a
            // message in Caption, and they also focus a box, so they appear again in the test for
            // the control.
            const bool tied = check.Kind == TSaveCheckKind::AmountNeedsField || check.Kind == TSaveCheckKind::AmountAbove
                              || check.Kind == TSaveCheckKind::OneAmountOnly;
            // Marks go on a box's panel, so they are looked up by panel name, while the focus
            // below is looked up by control name.
            for (const char* marked : check.Marked)
                if (!PanelOf(marked))
                    Fault(QStringLiteral("save check marks %1, no box of the window").arg(QLatin1String(marked)));
            if (tied && (check.Fields.size() != 2 || !*check.Caption))
                Fault(QStringLiteral("save check on %1 lacks its amount, field or message").arg(QLatin1String(check.Control)));
            // The kinds that send the user back to a box must name a control the window has. Kinds
            // such as the TIN or delivery point check are left out, as they name no control of the
            // form.
            if (check.Kind == TSaveCheckKind::Required || check.Kind == TSaveCheckKind::RequiredUnlessForeign
                || check.Kind == TSaveCheckKind::Own || check.Kind == TSaveCheckKind::RequiredDate
                || tied)
                if (!BoxOf(check.Control))
                    Fault(QStringLiteral("save check focuses %1, no box of the window").arg(QLatin1String(check.Control)));
            // The message of a required date comes from a string id or from the caption; one of
            // them is enough. Caption is dereferenced here, so a row without one must hold an
            // empty text and not null.
            if (check.Kind == TSaveCheckKind::RequiredDate && check.StringId == 0 && !*check.Caption)
                Fault(QStringLiteral("required date on %1 has no message").arg(QLatin1String(check.Control)));
        };
        // For rows that must name a control. A panel name does not pass, because BoxOf compares
        // controls.
        const auto box = [this](const char* what, const char* control) {
            if (!BoxOf(control))
                Fault(QStringLiteral("%1 names %2, no box of the window").arg(QLatin1String(what), QLatin1String(control)));
        };
        for (const TExclusivePair& pair : FForm.Entry.ExclusivePairs) {
            box("exclusive pair", pair.First);
            box("exclusive pair", pair.Second);
        }
        for (const TExclusiveGroup& group : FForm.Entry.ExclusiveGroups)
            for (const TExclusiveMark& mark : group.Marks)
                box("exclusive group", mark.Control);
        for (const TClearedAtZero& rule : FForm.Entry.ClearedAtZero)
            box("cleared at zero", rule.Control);
        for (const THelpDoubleClick& help : FForm.Entry.HelpDoubleClicks) {
            // The double-click may be watched on a box's panel or on its control, so either name
            // will do.
            if (!BoxOf(help.Clicked) && !PanelOf(help.Clicked))
                Fault(QStringLiteral("help double-click watches %1, no box of the window").arg(QLatin1String(help.Clicked)));
            // The box whose topic is shown must exist and have a help context other than 0. A box
            // without a topic gets the same fault as an unknown one, as with edBox1 in the 1099-Q
            // test.
            if (const TBoxRow* owner = BoxOf(help.HelpOf); !owner || owner->HelpContext == 0)
                Fault(QStringLiteral("help double-click shows %1's topic, which it has none of").arg(QLatin1String(help.HelpOf)));
        }
        for (const THintCaption& cue : FForm.Entry.HintCaptions)
            box("caption cue", cue.Control);
        for (const TYearBox& year : FForm.Entry.YearBoxes)
            box("year box", year.Control);
        for (const char* hidden : FForm.Identity.HiddenWhileTotals)
            box("hidden in totals", hidden);
        // The first amount box is optional; when it is named, Locate's Edit goes to it, so it has
        // to be a control of the window.
        if (FForm.Identity.FirstAmountBox)
            box("Locate's Edit", FForm.Identity.FirstAmountBox);
        // The mouse may be over a box's panel or its control; the focus goes to a control.
        for (const THoverFocus& hover : FForm.Entry.HoverFocus) {
            if (!BoxOf(hover.Hovered) && !PanelOf(hover.Hovered))
                Fault(QStringLiteral("hover focus watches %1, no box of the window").arg(QLatin1String(hover.Hovered)));
            box("hover focus", hover.Focused);
        }
        for (const TSaveCheck& check : FForm.Rules.SaveChecks)
            saveCheck(check);
        for (const TPlacedSaveCheck& placed : FForm.Rules.PlacedSaveChecks)
            saveCheck(placed.Check);
        // Fields and shape are checked apart, so one row can give two faults: an Exceeds row with
        // the single field Rent is reported for the unknown name and for the missing second field.
        for (const TVerifyRow& row : FForm.Verify.Rows) {
            Names("verify row", row.Fields);
            // These kinds get their fields from elsewhere in the description, so a row of this
            // sort is well formed when it lists none.
            const bool shared = row.Kind == TVerifyRowKind::Cfsp || row.Kind == TVerifyRowKind::Negatives
                                || row.Kind == TVerifyRowKind::Account;
            // What each kind needs: a shared row no fields, an Own row its function, an Exceeds
            // row exactly two fields, and the remaining kinds at least one.
            const bool wellFormed = shared                                ? row.Fields.empty()
                                    : row.Kind == TVerifyRowKind::Own     ? row.Fails != nullptr
                                    : row.Kind == TVerifyRowKind::Exceeds ? row.Fields.size() == 2
                                                                          : !row.Fields.empty();
            if (!wellFormed)
                Fault(QStringLiteral("verify row '%1' lacks what its kind reads").arg(QLatin1String(row.Text)));
        }
    }
    // Each box the form captions otherwise is a box of its head.
    void CheckHeadCaptions()
    {
        // The search goes through the head's boxes and not the form's own, so a caption for
        // pnRents is a fault although the window has that panel.
        for (const TCaptionRow& row : FForm.Identity.HeadCaptions) {
            bool found = false;
            for (const TBoxRow& box : FForm.Head)
                found = found || qstrcmp(box.Panel, row.Panel) == 0;
            if (!found)
                Fault(QStringLiteral("head caption names %1, no box of the head").arg(QLatin1String(row.Panel)));
        }
    }
    // A W-9S button exactly on the forms whose recipients certify on it.
    void CheckW9Form()
    {
        const char* form = FForm.Identity.W9Form;
        const QString name = FormTypeRow(FForm.Identity.Row).FormName;
        const bool w9s = FormTypeHasFact(name, FormTypeW9S);
        // The two sides must agree: W-9S on the button exactly when the form type has the W-9S
        // fact. A form without a W-9 button has a null name and is not checked.
        if (form && (qstrcmp(form, "W-9S") == 0) != w9s)
            Fault(QStringLiteral("the W-9 button names %1, the form type's recipients certify on %2")
                      .arg(QLatin1String(form), w9s ? QStringLiteral("W-9S") : QStringLiteral("W-9")));
    }
    // Looks for a panel name in the window's box lists. Rows without a panel have an empty name
    // and are skipped, so an empty name never counts as found.
    bool PanelOf(const char* panel) const
    {
        for (const auto& boxes : FormBoxLists(FForm))
            for (const TBoxRow& box : boxes)
                if (*box.Panel && qstrcmp(box.Panel, panel) == 0)
                    return true;
        return false;
    }
    // Finds a box by its control name across the window's box lists and returns null when there is
    // none. The result points to a row of the description, so it is valid as long as the
    // description is.
    const TBoxRow* BoxOf(const char* control) const
    {
        for (const auto& boxes : FormBoxLists(FForm))
            for (const TBoxRow& box : boxes)
                if (qstrcmp(box.Control, control) == 0)
                    return &box;
        return nullptr;
    }

    // Holds the e-file fields against the writer's positions in both directions: a fill the writer
    // has no position for, and a position nothing fills. The type of return is checked last.
    void CheckEfile()
    {
        // A form that names no writer is not e-filed, so there is nothing to compare.
        if (!FForm.Efile.WriterClass)
            return;
        const TMagDescription* writer = FindMagDescription(QLatin1String(FForm.Efile.WriterClass));
        // Without the writer's description the comparisons below would have nothing to go by, so
        // the missing writer is the one fault reported.
        if (!writer) {
            Fault(QStringLiteral("no IRS writer %1").arg(QLatin1String(FForm.Efile.WriterClass)));
            return;
        }
        QSet<QString> positions;
        for (const TMagPosition& position : writer->Positions)
            positions << QLatin1String(position.Field);
        // Both sides are sets, so a position filled by two rows counts once. Sets have no fixed
        // order, so several faults from one of the loops below may come in varying order; the
        // tests make one of each.
        QSet<QString> filled;
        if (positions.contains(QStringLiteral("SpecialData")))
            filled << QStringLiteral("SpecialData"); // the run fills it from the payer states
        for (const TEfileFill& fill : FForm.Efile.Fields)
            filled << QLatin1String(fill.WriterField);
        for (const QString& field : filled)
            if (!positions.contains(field))
                Fault(QStringLiteral("e-file field '%1' is no position of %2").arg(field, QLatin1String(writer->ClassName)));
        for (const QString& position : positions)
            if (!filled.contains(position))
                Fault(QStringLiteral("%1 position '%2' is left unfilled").arg(QLatin1String(writer->ClassName), position));
        CheckTypeOfReturn(*writer);
    }

    // A date the e-file requires is a date box of the window, and the run's
    // message names it by the number its caption starts with.
    void CheckRequiredDates()
    {
        // Field, kind and number must be met by the same box row. The number is followed by a
        // blank in the comparison, so that date box "1" is not satisfied by a caption starting
        // with "10".
        for (const TEfileRequiredDate& date : FForm.Efile.RequiredDates) {
            bool found = false;
            for (const auto& boxes : FormBoxLists(FForm))
                for (const TBoxRow& box : boxes)
                    found = found
                            || (qstrcmp(box.Field, date.Field) == 0 && box.Kind == TBoxKind::Date
                                && QLatin1String(box.Caption).startsWith(QLatin1String(date.Box) + u' '));
            if (!found)
                Fault(QStringLiteral("required date '%1' is no date box %2 of the window")
                          .arg(QLatin1String(date.Field), QLatin1String(date.Box)));
        }
    }

    // The type of return against the publication's codes and the writer's, and
    // every amount code among those the type has.
    void CheckTypeOfReturn(const TMagDescription& writer)
    {
        // A null type of return becomes an empty text, which matches neither the form type's code
        // nor the writer's, and so gives two faults.
        const QString code = QLatin1String(FForm.Efile.TypeOfReturn);
        const QString formName = FormTypeRow(FForm.Identity.Row).FormName;
        // The type is found by the form's name and not by the code under test, so a wrong code is
        // compared with the right one and the fault can name both.
        const TReturnType* type = FindReturnTypeOfForm(formName);
        if (!type || code != QLatin1String(type->Code))
            Fault(QStringLiteral("type of return '%1' is not %2's '%3'")
                      .arg(code, formName, type ? QLatin1String(type->Code) : QLatin1String("")));
        if (code != QLatin1String(writer.TypeOfReturn))
            Fault(QStringLiteral("type of return '%1' is not %2's '%3'")
                      .arg(code, QLatin1String(writer.ClassName), QLatin1String(writer.TypeOfReturn)));
        // Without a type there are no amount codes to compare with, and the fault above has
        // already said so.
        if (!type)
            return;
        // The type's codes are one text with a character for each amount, so a code is valid when
        // that text contains it.
        for (const TEfileAmount& amount : FForm.Efile.Amounts)
            if (!QByteArray(type->AmountCodes).contains(amount.Code))
                Fault(QStringLiteral("amount code %1 of '%2' is no amount code of type %3")
                          .arg(QString(QLatin1Char(amount.Code)), QLatin1String(amount.Field),
                               QLatin1String(type->Code)));
    }

    // Cross-checks two tables of the description: where the import reads an amount, and the code
    // under which the e-file writes the same field. A stretch whose field has no e-file amount has
    // no counterpart and passes.
    void CheckIrstax()
    {
        for (const TIrstaxField& stretch : FForm.IrstaxImport.Fields) {
            // The prior year's layout had its amounts under other codes.
            if (stretch.Reader != TIrstaxReader::Amount || stretch.When == TIrstaxWhen::AmountsOf2011)
                continue;
            for (const TEfileAmount& amount : FForm.Efile.Amounts) {
                if (qstrcmp(amount.Field, stretch.Field) != 0)
                    continue;
                // The amounts stand side by side, 12 positions each from position 55. Code 2 has
                // index 1 and so 55 + 12 = 67 to 78; code F has index 14 and so 55 + 168 = 223 to
                // 234.
                const int first = 55 + 12 * FormFieldLists::AmountCodeIndex(amount.Code);
                if (stretch.First != first || stretch.Last != first + 11)
                    Fault(QStringLiteral("IRSTAX stretch %1-%2 of '%3' is not amount code %4's %5-%6")
                              .arg(stretch.First).arg(stretch.Last).arg(QLatin1String(stretch.Field))
                              .arg(QLatin1Char(amount.Code)).arg(first).arg(first + 11));
            }
        }
    }

    // The "~" texts of an image; empty and a fault when the build did not draw it.
    QSet<QString> ImageTokens(const QString& image)
    {
        QFile file(QStringLiteral(FW_FORM_SVG_DIR "/") + image + QStringLiteral(".svg"));
        // A missing image is recorded as a fault and yields no tokens. Entries that stand in that
        // image alone may then be reported as well.
        if (!file.open(QIODevice::ReadOnly)) {
            Fault(QStringLiteral("the copies name image %1, which the build does not draw").arg(image));
            return {};
        }
        QSet<QString> tokens;
        // Matches text that starts with "~" right after a tag's end and runs up to the next tag.
        // It is static, so the expression is built once for all images.
        static const QRegularExpression text(QStringLiteral(">(~[^<]*)<"));
        // Tokens are trimmed and put in capitals, so the entries' Token texts have to be in
        // capitals to be found among them.
        for (const QRegularExpressionMatch& match : text.globalMatch(QString::fromUtf8(file.readAll())))
            tokens << match.captured(1).trimmed().toUpper();
        return tokens;
    }

    // Checks the files the copies name, then the tokens in the images against the entries, and
    // last the copy that stands in for the instructions against the client's choice.
    void CheckImages()
    {
        // A summary with a token table of its own is checked against that table.
        const std::span<const TFormToken> summaryTokens = FForm.Printing.Summary.Tokens;
        // Two sets, so that a token known to the summary's table alone does not pass for the
        // form's other images, nor the other way round.
        QSet<QString> used, summaryUsed;
        for (const TImageCopy& copy : FForm.Printing.Copies.Images) {
            // A summary without a token table of its own is filled from the form's table, so its
            // tokens go to the common set.
            const bool ownSummary = copy.Box == TCopyBox::Summary && !summaryTokens.empty();
            // The images are asked for one copy at a time, as the copy's box decides which set
            // they belong to.
            for (const QString& image : GdiFormImages({&copy, 1}))
                (ownSummary ? summaryUsed : used) += ImageTokens(image);
        }
        if (!summaryUsed.isEmpty())
            CheckTokens(summaryUsed, summaryTokens);
        for (const QString& overlay : LaserFormOverlays(FForm.Printing.Copies.Overlays))
            if (!QFile::exists(QStringLiteral(FW_OVERLAY_DIR "/") + overlay))
                Fault(QStringLiteral("the laser copies name overlay %1, which the build does not make").arg(overlay));
        const bool standsIn = FindCopy(FForm.Printing.Copies.Images, TCopyBox::BInstructionsSuppressed) != nullptr;
        if (FForm.Printing.SuppressInstructionsChoice != standsIn)
            Fault(standsIn ? QStringLiteral("a copy stands in for the instructions, the client's choice never reaches it")
                           : QStringLiteral("the client may suppress the instructions, no copy stands in for them"));
        if (FForm.Printing.Tokens.empty())
            return; // a form printed from its raw layouts alone
        // The set now holds the tokens of all images filled from the form's table, so an entry is
        // reported as unused just when none of them has it.
        CheckTokens(used, FForm.Printing.Tokens);
    }

    // Compares in both directions: a token in an image with no entry would print as it stands or
    // blank out, and an entry with no token does nothing, often a sign of a misspelling.
    void CheckTokens(const QSet<QString>& used, std::span<const TFormToken> entries)
    {
        for (const QString& token : used)
            if (!FindFormToken(entries, token))
                Fault(QStringLiteral("image token %1 has no entry").arg(token));
        for (const TFormToken& token : entries)
            if (!used.contains(QLatin1String(token.Token)))
                Fault(QStringLiteral("token entry %1 stands in no image").arg(QLatin1String(token.Token)));
    }

    // References, not copies: see to it that what is passed to the constructor lives as long as
    // the check.
    const TFormDescription& FForm;
    const TFormColumns& FColumns;
    QStringList FFaults;
};

// Fixture that takes a form's columns from a real window and runs the check on a description, with
// a variant that reports just what a deliberate break has added.
class FormDescriptionCheck : public FormWindowTest {
protected:
    // Opens the form's window to learn its fields, since the calculated ones are added by the
    // window and are not in the table's definition. The names are copied into the sets, so they
    // stay valid after the window is closed.
    TFormColumns Columns(int row)
    {
        TFormColumns columns;
        TFormTemplate* window = OpenForm(row);
        // Without a window the sets stay empty, and the check then reports the names as unknown,
        // so the failure is not passed over in silence.
        if (!window)
            return columns;
        for (int i = 0; i < window->Returns().FieldCount(); ++i) {
            // The field's kind decides the set: data fields are columns of the table, and the
            // others count as calculated.
            const TField& field = window->Returns().Fields(i);
            (field.FieldKind() == TFieldKind::Data ? columns.Stored : columns.Calculated) << field.FieldName();
        }
        for (const TIndexDef& index : window->Returns().Definition().Indexes)
            columns.Indexes << index.Name.toUpper();
        Close(window);
        return columns;
    }
    QStringList Faults(const TFormDescription& form)
    {
        // Kept in a local variable because the check refers to it while it runs.
        const TFormColumns columns = Columns(form.Identity.Row);
        return TDescriptionCheck(form, columns).Faults();
    }
    // The faults of a broken copy that the landed description does not have.
    QStringList NewFaults(const TFormDescription& broken)
    {
        // The landed description is found by the broken copy's row, so a test must leave
        // Identity.Row alone. Faults are removed by their text, and a new fault that occurs twice
        // stays in the list twice.
        const QStringList landed = Faults(*FormDescriptionOfRow(broken.Identity.Row));
        QStringList faults;
        for (const QString& fault : Faults(broken))
            if (!landed.contains(fault))
                faults << fault;
        return faults;
    }
};

// The main test: each registered description must give an empty list, and a failure prints the
// fault lines themselves.
TEST_F(FormDescriptionCheck, EveryRegisteredDescriptionHoldsAgainstItsTableWriterAndImages)
{
    // An empty registry would let the loop below pass without checking a single form.
    ASSERT_FALSE(FormDescriptions().empty());
    for (const TRegisteredForm& form : FormDescriptions()) {
        const TFormDescription& description = form.Description();
        // Adds the form's name to a failure, as the fault lines do not say which form they belong
        // to.
        SCOPED_TRACE(FormTypeRow(description.Identity.Row).FormName.data());
        EXPECT_EQ(Faults(description), QStringList());
    }
}

// A copy row as text: box, caption, files, tag and help context.
QStringList CopyRows(const TPrintedCopies& copies)
{
    // A missing text becomes "-", so null and empty texts stay apart in the comparison.
    const auto text = [](const char* value) { return value ? QString::fromUtf8(value) : QStringLiteral("-"); };
    QStringList rows;
    // Image rows come before overlay rows, each in its own order. Two sets of copies are equal as
    // text when their rows, order and values agree.
    for (const TImageCopy& copy : copies.Images)
        rows << QStringLiteral("images %1|%2|%3|%4|%5")
                    .arg(int(copy.Box)).arg(text(copy.Caption), text(copy.Images)).arg(copy.Tag).arg(copy.HelpContext);
    for (const TOverlayCopy& copy : copies.Overlays)
        rows << QStringLiteral("overlay %1|%2|%3").arg(int(copy.Box)).arg(text(copy.Caption), text(copy.Overlay));
    return rows;
}

// A form whose printing is not described yet: no images, tokens or raw layouts.
// A dot-matrix layout alone has no copies: its dialog lists none.
bool PrintingNotDescribed(const TFormDescription& form)
{
    // No images and no tokens are not enough: a form with items in its laser raw layout has laser
    // copies and counts as described.
    return form.Printing.Copies.Images.empty() && form.Printing.Tokens.empty()
           && (!form.RawLayouts || form.RawLayouts->Laser.Items.empty());
}

// The print-dialog tests show what each copy row does in the dialogs; they
// hand the dialogs the rows the descriptions carry.
TEST_F(FormDescriptionCheck, EveryDescriptionCarriesTheCopiesThePrintDialogsAreTestedWith)
{
    for (const TRegisteredForm& form : FormDescriptions()) {
        const TFormDescription& description = form.Description();
        const QString formName = FormTypeRow(description.Identity.Row).FormName;
        // Such a form has no copies to compare yet. Once it gets tokens or a laser layout it is
        // compared, and the next check then insists on images.
        if (PrintingNotDescribed(description))
            continue;
        EXPECT_FALSE(description.Printing.Copies.Images.empty()) << formName.toStdString();
        // Comparing the rows as text lets a failure show which row differs and in what value.
        EXPECT_EQ(CopyRows(description.Printing.Copies), CopyRows(TestPrintedCopies(formName)))
            << formName.toStdString();
    }
    // The made-up description is not among the registered ones, so it is compared here by itself,
    // with the copies used for the 1099-OID.
    EXPECT_EQ(CopyRows(MadeUpDescription().Printing.Copies), CopyRows(TestPrintedCopies(QStringLiteral("1099-OID"))));
}

// A landed description's boxes with one field misspelt.
constexpr TBoxRow kMisspeltBox[] = {
    {"pnRents", "edRents", "1 Rents", "Rent", TBoxKind::Amount, "", {346, 98, 150, 34}, 30},
};

// The single row takes the place of the form's whole box list. It keeps the real panel and control
// names and misspells the field alone, so one fault is expected, from the lookup of names.
TEST_F(FormDescriptionCheck, ABoxOnNoFieldIsCaught)
{
    TFormDescription broken = MiscDescription();
    broken.Boxes = kMisspeltBox;
    EXPECT_EQ(NewFaults(broken), QStringList{"box names 'Rent', no field of the table"});
}

// The 1099-OID writer's spelling on the 1099-MISC writer, and a position left out.
constexpr TEfileFill kMiscWriterMisspelt[] = {
    {"SecondTINNotice", TEfileFillKind::Flag, "SecondTINNotice"},
    {"DirectSales", TEfileFillKind::Flag, "DirectSalesIndicator"},
};
// Names the notice correctly but leaves the DirectSales position without a source, which is the
// opposite mistake from the one above.
constexpr TEfileFill kMiscWriterIncomplete[] = {
    {"SecondTinNotice", TEfileFillKind::Flag, "SecondTINNotice"},
};

// One wrong spelling gives two faults, since the names are compared with case: SecondTINNotice is
// no position, and the real SecondTinNotice is left without a fill. Leaving a row out gives one.
TEST_F(FormDescriptionCheck, AWriterFieldTheWriterLacksOrLeavesUnfilledIsCaught)
{
    TFormDescription misspelt = MiscDescription();
    misspelt.Efile.Fields = kMiscWriterMisspelt;
    EXPECT_EQ(NewFaults(misspelt), (QStringList{"e-file field 'SecondTINNotice' is no position of TMag1099MISC",
                                                "TMag1099MISC position 'SecondTinNotice' is left unfilled"}));
    TFormDescription incomplete = MiscDescription();
    incomplete.Efile.Fields = kMiscWriterIncomplete;
    EXPECT_EQ(NewFaults(incomplete), QStringList{"TMag1099MISC position 'DirectSales' is left unfilled"});
}

// The 1099-OID's type of return on the 1099-MISC, and Rents under a code the
// 1099-MISC does not have.
constexpr TEfileAmount kMiscRentsMiscoded[] = {{'F', "Rents"}};

// The code D is held against two sources, the return type found by the form's name and the
// writer's description, and each gives its own fault. An empty type of return fails both as well.
TEST_F(FormDescriptionCheck, ATypeOfReturnOrAmountCodeTheTypeLacksIsCaught)
{
    TFormDescription retyped = MiscDescription();
    retyped.Efile.TypeOfReturn = "D";
    EXPECT_EQ(NewFaults(retyped), (QStringList{"type of return 'D' is not 1099-MISC's 'A'",
                                               "type of return 'D' is not TMag1099MISC's 'A'"}));
    TFormDescription untyped = MiscDescription();
    untyped.Efile.TypeOfReturn = nullptr;
    EXPECT_EQ(NewFaults(untyped).size(), 2);
    TFormDescription miscoded = MiscDescription();
    // One row breaks two rules: F is no amount code of type A, and the import still reads Rents at
    // 55 to 66 where code F would stand at 223 to 234.
    miscoded.Efile.Amounts = kMiscRentsMiscoded;
    EXPECT_EQ(NewFaults(miscoded), (QStringList{"amount code F of 'Rents' is no amount code of type A",
                                                "IRSTAX stretch 55-66 of 'Rents' is not amount code F's 223-234"}));
}

// The client's suppress-instructions choice and the copy that stands in go together.
TEST_F(FormDescriptionCheck, ASuppressedInstructionsChoiceWithoutItsCopyIsCaught)
{
    TFormDescription unchosen = MiscDescription();
    unchosen.Printing.SuppressInstructionsChoice = false;
    EXPECT_EQ(NewFaults(unchosen),
              QStringList{"a copy stands in for the instructions, the client's choice never reaches it"});
    TFormDescription chosen = *FormDescriptionOfRow(2); // 1099-INT
    chosen.Printing.SuppressInstructionsChoice = true;
    EXPECT_EQ(NewFaults(chosen), QStringList{"the client may suppress the instructions, no copy stands in for them"});
}

// Shows that the names the description check compares are the ones the writer itself insists on. A
// misspelt field throws when it is set, so it is better found by the check than in the middle of a
// run.
TEST_F(FormDescriptionCheck, TheWriterRefusesAFieldItDoesNotName)
{
    std::unique_ptr<TMagBase> writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
    ASSERT_NE(writer, nullptr);
    EXPECT_NO_THROW(writer->SetFormField(QStringLiteral("SecondTinNotice"), true));
    EXPECT_THROW(writer->SetFormField(QStringLiteral("SecondTINNotice"), true), EFwError);
    EXPECT_TRUE(writer->FormFieldNames().contains(QStringLiteral("DirectSales")));
}

// Royalties (code 2) read at code 3's place.
constexpr TIrstaxField kMiscRoyaltiesMisplaced[] = {
    {21, 40, "Account", TIrstaxReader::Text},
    {79, 90, "Royalties", TIrstaxReader::Amount, TIrstaxWhen::Amounts},
};

// Code 2 is the second amount, at 55 + 12 = 67 to 78, while the row reads 79 to 90. The Account
// row is text, so the check of amounts passes over it.
TEST_F(FormDescriptionCheck, AnIrstaxAmountOffItsAmountCodeIsCaught)
{
    TFormDescription broken = MiscDescription();
    broken.IrstaxImport.Fields = kMiscRoyaltiesMisplaced;
    EXPECT_EQ(NewFaults(broken), QStringList{"IRSTAX stretch 79-90 of 'Royalties' is not amount code 2's 67-78"});
}

TEST_F(FormDescriptionCheck, ATokenWithoutEntryAndAnEntryWithoutTokenAreCaught)
{
    const TFormDescription& landed = MiscDescription();
    // A copy of the landed tokens without the first one. The description refers to this vector and
    // does not own it, so it is declared before broken and outlives it.
    std::vector<TFormToken> tokens(landed.Printing.Tokens.begin() + 1, landed.Printing.Tokens.end());
    // The expected fault names ~2TIN, so the test makes sure first that this is the token it has
    // dropped.
    ASSERT_EQ(QLatin1String(landed.Printing.Tokens[0].Token), QLatin1String("~2TIN"));
    // The new entry reads Rents, a real field, so that its unknown token is the one thing wrong
    // with it.
    tokens.push_back({"~99", TFormTokenKind::Amount, "Rents", kAmountMask11});
    TFormDescription broken = landed;
    broken.Printing.Tokens = tokens;
    EXPECT_EQ(NewFaults(broken), (QStringList{"image token ~2TIN has no entry", "token entry ~99 stands in no image"}));
}

// A calculated row the window does not calculate, and a stored row the table lacks.
constexpr TFormField kMiscRowsMisnamed[] = {
    {"Rent", TFormFieldKind::Amount},
    {"PayerState3Number", TFormFieldKind::Calculated},
};

// Both rows name no field, but the text differs by declared kind: a stored row is held against the
// table's columns, a calculated one against what the window calculates.
TEST_F(FormDescriptionCheck, AFieldRowOnNoFieldIsCaught)
{
    TFormDescription broken = MiscDescription();
    broken.Fields = kMiscRowsMisnamed;
    EXPECT_EQ(NewFaults(broken),
              (QStringList{"field row 'Rent' is no field of the table",
                           "field row 'PayerState3Number' is declared calculated, the window calculates no such field"}));
}

// A Locate column, an order and a register cell on names the table lacks;
// save checks and Verify rows that lack what their kind reads; a head caption
// on a box of the form's own.
bool CheckHoldsAlways(TDataSet&)
{
    // Gives an Own check a rule, so that the row using it fails for its control alone and not for
    // a missing rule as well.
    return true;
}
constexpr TLocateColumn kMiscLocateMisnamed[] = {{"Rent", 10, "Rents"}};
constexpr TOrderRow kMiscOrderMisnamed[] = {{"muMainOrderByRents", "Rents", "IX_RENTS"}};
// One list for two Verify rows, so the unknown name is reported twice. It also has one field where
// an Exceeds row needs two.
constexpr const char* kMiscRentMisspelt[] = {"Rent"};
// Each row has one thing wrong: the first has a real box but no rule, the second a rule but an
// unknown box, and the third a message but a date box the window lacks.
constexpr TPlacedSaveCheck kMiscPlacedMisnamed[] = {
    {TSaveCheckPlace::AfterRequired, {TSaveCheckKind::Own, "edRents", "Rents"}},
    {TSaveCheckPlace::WithLimits, {TSaveCheckKind::Own, "edRent", "Rents", nullptr, {}, CheckHoldsAlways}},
    {TSaveCheckPlace::AfterCorrectionMark, {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtPaid", .StringId = 1040}},
};
// The panel pnRents exists in the window, but among the form's own boxes and not in the head,
// where alone a head caption may point.
constexpr TCaptionRow kMiscHeadCaptionMisplaced[] = {{"pnRents", "RENTS"}};
constexpr TVerifyRow kMiscVerifyMisnamed[] = {
    {TVerifyRowKind::Blank, "Rents required", kMiscRentMisspelt},
    {TVerifyRowKind::Exceeds, "Rents too high", kMiscRentMisspelt},
    {TVerifyRowKind::Own, "Rents odd"},
};

// The expected lines follow the order of the checks: locate column, order, placed save checks,
// then for each Verify row its names before its shape, and the head caption last because
// CheckHeadCaptions runs after the window rows.
TEST_F(FormDescriptionCheck, WindowRowsOnNoFieldOrIndexAreCaught)
{
    TFormDescription broken = MiscDescription();
    broken.Locate.Columns = kMiscLocateMisnamed;
    broken.Menus.Orders = kMiscOrderMisnamed;
    broken.Rules.PlacedSaveChecks = kMiscPlacedMisnamed;
    broken.Verify.Rows = kMiscVerifyMisnamed;
    broken.Identity.HeadCaptions = kMiscHeadCaptionMisplaced;
    EXPECT_EQ(NewFaults(broken),
              (QStringList{"locate column names 'Rent', no field of the table",
                           "order muMainOrderByRents names index 'IX_RENTS', no index of the table",
                           "save check on edRents has no rule of its own",
                           "save check focuses edRent, no box of the window",
                           "save check focuses dtPaid, no box of the window",
                           "verify row names 'Rent', no field of the table",
                           "verify row names 'Rent', no field of the table",
                           "verify row 'Rents too high' lacks what its kind reads",
                           "verify row 'Rents odd' lacks what its kind reads",
                           "head caption names pnRents, no box of the head"}));
}

// The information returns' Locate grid on a name field the table lacks, its
// Edit button on no box, and register cells of every kind that reads a field
// on names it lacks.
constexpr TRegisterCell kMiscRegisterCellsMisnamed[] = {
    {0, 0.0, 1.0, TRegisterCellKind::Caption, "Rents"},
    {1, 0.0, 1.0, TRegisterCellKind::Field, "", "Rent"},
    {1, 1.0, 1.0, TRegisterCellKind::Flag, "X", "Direct"},
    {1, 2.0, 1.0, TRegisterCellKind::Date, "", "Paid"},
    {2, 0.0, 1.0, TRegisterCellKind::Whole, "", "Units"},
    {2, 1.0, 1.0, TRegisterCellKind::Decimal, "", "Rate"},
};
// Lives at namespace scope because the description holds a pointer to it and not a copy.
const TRegisterDescription kMiscRegisterMisnamed{.Title = "1099-MISC Register Listing",
                                                 .Cells = kMiscRegisterCellsMisnamed};

// The first cell is a caption and gives no fault; the five kinds that read a field each give one.
// Locate's Edit comes after them, as the boxes are checked later than the register.
TEST_F(FormDescriptionCheck, TheSharedLocateGridItsEditAndRegisterCellsOnNoFieldOrBoxAreCaught)
{
    TFormDescription broken = MiscDescription();
    // The form uses the shared Locate grid here, and that grid takes its name column from this
    // rule, which is why the fault speaks of a locate column.
    broken.Rules.NameField = "Name";
    broken.Identity.FirstAmountBox = "edRent";
    broken.Register = &kMiscRegisterMisnamed;
    EXPECT_EQ(NewFaults(broken), (QStringList{"locate column names 'Name', no field of the table",
                                              "register cell names 'Rent', no field of the table",
                                              "register cell names 'Direct', no field of the table",
                                              "register cell names 'Paid', no field of the table",
                                              "register cell names 'Units', no field of the table",
                                              "register cell names 'Rate', no field of the table",
                                              "Locate's Edit names edRent, no box of the window"}));
}

// A required date on no date box, or under another box's number.
constexpr TEfileRequiredDate kAMisspeltDate[] = {{"Aquired", "1"}, {"Acquired", "2"}, {"Balance", "2"}};

// The three rows fail for different reasons: the first misspells its field, the second has the
// right field under the wrong number, and the third names a field that is not date box 2.
TEST_F(FormDescriptionCheck, ARequiredDateOnNoDateBoxOfItsNumberIsCaught)
{
    TFormDescription broken = ADescription();
    broken.Efile.RequiredDates = kAMisspeltDate;
    EXPECT_EQ(NewFaults(broken), (QStringList{"required date 'Aquired' is no date box 1 of the window",
                                              "required date 'Acquired' is no date box 2 of the window",
                                              "required date 'Balance' is no date box 2 of the window"}));
}

// 1099-Q's box 5 group and code help on names its window and table lack.
constexpr TExclusiveMark kQMarksMisnamed[] = {{"chBox5p", "Box5P"}, {"chBox5x", "Box5X"}};
// The group refers to the marks above, which must therefore have static storage as well.
constexpr TExclusiveGroup kQGroupMisnamed[] = {{kQMarksMisnamed}};
// The first row watches a panel the window lacks but asks for a real topic. The second names a
// real box on both sides, but that box has no help context.
constexpr THelpDoubleClick kQHelpMisnamed[] = {{"pnCode", "edDistCode"}, {"edBox1", "edBox1"}};

// The mark on Box5P is right and gives no fault, so the lines show that the marks are checked one
// by one. Field names come before box names because CheckNames runs first.
TEST_F(FormDescriptionCheck, AnExclusiveGroupAndAHelpDoubleClickOnNoFieldOrBoxAreCaught)
{
    TFormDescription broken = QDescription();
    broken.Entry.ExclusiveGroups = kQGroupMisnamed;
    broken.Entry.HelpDoubleClicks = kQHelpMisnamed;
    EXPECT_EQ(NewFaults(broken), (QStringList{"exclusive group names 'Box5X', no field of the table",
                                             "exclusive group names chBox5x, no box of the window",
                                             "help double-click watches pnCode, no box of the window",
                                             "help double-click shows edBox1's topic, which it has none of"}));
}

// 1099-B's entry rows and negative list on names its window and table lack.
constexpr TExclusivePair kBPairMisnamed[] = {{"chGP", "Gp", "chGPLess", "Gplc", false}};
// The first mark is a real field, so the list gives one fault and not two.
constexpr const char* kBMarksMisnamed[] = {"Gp", "GrossLess"};
constexpr TClearedAtZero kBClearedMisnamed[] = {{"edStock", "Stock", kBMarksMisnamed}};
constexpr const char* kBNegativeMisnamed[] = {"Barter"};

// The pair has real fields and one wrong control, the cleared row a wrong control and a wrong
// field, so the faults are split between the two passes: unknown fields first, then unknown boxes.
TEST_F(FormDescriptionCheck, EntryRowsAndTheNegativeListOnNoFieldOrBoxAreCaught)
{
    TFormDescription broken = BDescription();
    broken.Entry.ExclusivePairs = kBPairMisnamed;
    broken.Entry.ClearedAtZero = kBClearedMisnamed;
    broken.Verify.NegativeFields = kBNegativeMisnamed;
    EXPECT_EQ(NewFaults(broken), (QStringList{"cleared at zero names 'Stock', no field of the table",
                                             "cleared at zero names 'GrossLess', no field of the table",
                                             "verify negative names 'Barter', no field of the table",
                                             "exclusive pair names chGPLess, no box of the window",
                                             "cleared at zero names edStock, no box of the window"}));
}

// 1099-C's caption cue and mouse rows on names its window lacks.
constexpr THintCaption kCCueMisnamed[] = {{"pnBox6", "coEventCode", "6 Event code (F1 for Codes)", true}};
// The first row is right: it watches a panel and focuses a control. The second watches a name that
// is neither. The third watches a panel, which is allowed, but also wants to focus it, which is
// not, as the focus goes to a control.
constexpr THoverFocus kCHoverMisnamed[] = {{"pnTINType", "coTINType"}, {"coECode", "coBox6"}, {"pnBox6", "pnBox6"}};

// Two of the three hover rows give a fault, one for each side of the rule, and the caption cue
// gives one for its control.
TEST_F(FormDescriptionCheck, CaptionCuesAndHoverRowsOnNoBoxAreCaught)
{
    TFormDescription broken = CDescription();
    broken.Entry.HintCaptions = kCCueMisnamed;
    broken.Entry.HoverFocus = kCHoverMisnamed;
    EXPECT_EQ(NewFaults(broken), (QStringList{"caption cue names coEventCode, no box of the window",
                                             "hover focus watches coECode, no box of the window",
                                             "hover focus names pnBox6, no box of the window"}));
}

// 1099-CAP's required date without its text, and one on a box the window lacks.
constexpr TPlacedSaveCheck kCapDateChecksBroken[] = {
    {TSaveCheckPlace::AfterCorrectionMark, {.Kind = TSaveCheckKind::RequiredDate, .Control = "edBox1"}},
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtSale", .Caption = "Date of sale or exchange required"}},
};

// The first check has a real box but neither string id nor caption; the second has its caption but
// no box. Each leads to one fault, so the two conditions are shown to be independent.
TEST_F(FormDescriptionCheck, ARequiredDateWithoutAMessageOrOnNoBoxIsCaught)
{
    TFormDescription broken = CapDescription();
    broken.Rules.PlacedSaveChecks = kCapDateChecksBroken;
    EXPECT_EQ(NewFaults(broken), (QStringList{"required date on edBox1 has no message",
                                             "save check focuses dtSale, no box of the window"}));
}

// The 1099-MISC has a W-9 button, and its form type lacks the W-9S fact. Naming W-9S on it breaks
// the agreement between the two.
TEST_F(FormDescriptionCheck, AW9ButtonOnTheWrongFormIsCaught)
{
    TFormDescription broken = MiscDescription();
    broken.Identity.W9Form = "W-9S";
    EXPECT_EQ(NewFaults(broken),
              QStringList{"the W-9 button names W-9S, the form type's recipients certify on W-9"});
}

// The description's word on the common columns against the schema.
TEST_F(FormDescriptionCheck, CommonColumnsTheTableLacksAreCaught)
{
    TFormDescription broken = MiscDescription();
    // With the flag off, names of the CFSP column elsewhere in the description are passed over, so
    // the false claim itself is the single new fault.
    broken.Columns.Cfsp = false;
    EXPECT_EQ(NewFaults(broken), QStringList{"the description says the table lacks CFSP"});
    TFormDescription plain = ADescription();
    plain.Columns.Cfsp = true;
    // Looks for one line in the whole list instead of comparing it: claiming the column also
    // switches on the lookup of CFSP names, which may add faults of their own.
    EXPECT_TRUE(TDescriptionCheck(plain, Columns(6)).Faults().contains("the description says the table has CFSP"));
}

// The location address and the delivery point: every landed table has them, a
// description that says otherwise is caught.
TEST_F(FormDescriptionCheck, AddressColumnsTheTableHasAreCaught)
{
    // Pointers to members let one loop switch off each flag in turn; a further common column takes
    // one more row here.
    const std::pair<bool TCommonColumns::*, const char*> columns[] = {
        {&TCommonColumns::Street2, "the description says the table lacks Street2"},
        {&TCommonColumns::DeliveryPoint, "the description says the table lacks DeliveryPoint"},
    };
    for (const auto& [column, fault] : columns) {
        // A fresh copy for each pass, so that the flag switched off before does not carry over
        // into the next expected list.
        TFormDescription broken = MiscDescription();
        broken.Columns.*column = false;
        EXPECT_EQ(NewFaults(broken), QStringList{QLatin1String(fault)});
    }
}

// The schema-true winner's head: its description names only fields of its
// table, and the check holds its word on the four common columns.
TEST_F(FormDescriptionCheck, TheWinnerHeadFormNamesOnlyFieldsOfItsTable)
{
    // Read once and used for all the checks below, as each call opens and closes the window.
    const TFormColumns columns = Columns(28);
    QStringList faults;
    // Faults about images, overlays and tokens are left out by a word in their text, so rewording
    // a fault in the check can move it into or out of this test.
    for (const QString& fault : TDescriptionCheck(WinnerHeadDescription(), columns).Faults())
        if (!fault.contains(u"image") && !fault.contains(u"overlay") && !fault.contains(u"token"))
            faults << fault;
    EXPECT_EQ(faults, QStringList());
    // The reverse of the test before: this table lacks the three columns, so claiming them is what
    // has to be caught.
    const std::pair<bool TCommonColumns::*, const char*> wrong[] = {
        {&TCommonColumns::Account, "the description says the table has Account"},
        {&TCommonColumns::Street2, "the description says the table has Street2"},
        {&TCommonColumns::DeliveryPoint, "the description says the table has DeliveryPoint"},
    };
    for (const auto& [column, fault] : wrong) {
        TFormDescription broken = WinnerHeadDescription();
        broken.Columns.*column = true;
        // Searches for the one line because the list also holds whatever else the description
        // gives, such as the lines filtered out above.
        EXPECT_TRUE(TDescriptionCheck(broken, columns).Faults().contains(QLatin1String(fault))) << fault;
    }
}

} // namespace
