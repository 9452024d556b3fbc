// The template's life cycle: the boxes built from the description, the filer
// header, the record number, the mode box and the shared tool bar.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <algorithm>

#include "foundation/DBControls.h"
#include "foundation/DBDateEdit.h"
#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "foundation/WindowTeardown.h"
#include "frame/FormDates.h"
#include "frame/FormMenus.h"
#include "frame/FormWindows.h"
#include "frame/StateCombo.h"

namespace {

// Controls of a stacked box start 19 pixels apart and are at most 18 high, so one pixel stays free
// between neighbours.
constexpr int kFormTemplateLineHeight = 19;
constexpr int kFormTemplateCaptionHeight = 13;
constexpr int kFormTemplateLowestLine = 12; // a control lower than this cannot be read
// The floor of the shrinking loops below: fixed memos, marks and the payer block stop at 6 points
// even when the text still does not fit.
constexpr int kFormTemplateSmallestMemoPoints = 6;
constexpr int kFormTemplateMarkPoints = 8;
const QColor kFormTemplatePriorYear = QColor(Qt::yellow);
constexpr int kFormTemplateCountryRows = 15;

// The controls of a box stand under its caption, one per line; when the box
// is too low for a line each, they share its first line side by side.
QRect FormTemplateControlPlace(const QWidget* panel, int line, int controls, bool marksOnly)
{
    // A box of marks without a caption of its own gives them the caption's room too.
    const int first = marksOnly ? 1 : kFormTemplateCaptionHeight;
    // The room under the caption, less two pixels at the bottom. With two captioned controls a box
    // 46 high has 46 - 13 - 2 = 31, just enough for 19 + 12, so they stack; a box 40 high has 25,
    // so they stand side by side.
    const int lineRoom = panel->height() - first - 2;
    const int height = std::min(kFormTemplateLineHeight - 1, lineRoom);
    if (controls > 1 && (controls - 1) * kFormTemplateLineHeight + kFormTemplateLowestLine > lineRoom) {
        // The inner width is split evenly, with two pixels between neighbours. A box 106 wide with
        // two controls gives 50 each, so the second starts at 3 + 50 = 53 and is 48 wide.
        const int width = (panel->width() - 6) / controls;
        return QRect(3 + line * width, first, width - 2, height);
    }
    const int top = first + line * kFormTemplateLineHeight;
    // The last line may be cut to what the box has left: in the captioned box 46 high the second
    // line starts at 13 + 19 = 32 and gets 46 - 32 - 2 = 12 instead of 18.
    return QRect(3, top, panel->width() - 6, std::min(kFormTemplateLineHeight - 1, panel->height() - top - 2));
}

// A fixed explanation: its lines as they stand, in the largest size up to the
// box's own at which they fit its room; never a tab stop.
void FormTemplateShowFixedLines(QPlainTextEdit& memo, std::span<const char* const> items, const QSize& room)
{
    QStringList lines;
    for (const char* line : items)
        lines << QLatin1String(line);
    // Without wrapping, the lines on screen are the lines measured below; a wrapped line would
    // need more height than the fit allows for.
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.setFocusPolicy(Qt::NoFocus);
    memo.setPlainText(lines.join(u'\n'));
    const auto fits = [&lines, &room](const QFont& font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : std::as_const(lines))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // The document's margins on either side.
        return widest + 10 <= room.width() && metrics.lineSpacing() * int(lines.size()) + 8 <= room.height();
    };
    QFont font = memo.font();
    // Goes down one point at a time from the memo's own size. The room comes from the caller
    // because the memo gets its geometry only after BuildControl() has returned. A font sized in
    // pixels reports -1 points and keeps its size.
    while (!fits(font) && font.pointSize() > kFormTemplateSmallestMemoPoints)
        font.setPointSize(font.pointSize() - 1);
    memo.setFont(font);
}

// Accepts the null that Control() gives for a box the form does not have, so a hint table may name
// such boxes.
void FormTemplateSetHint(QWidget* widget, const QString& hint)
{
    if (widget)
        SetHint(widget, hint);
}

// The hints of a form that names none.
constexpr THintRow kFormTemplateHints[] = {
    {"pnAccountNumber", 1067}, {"pnDP", 1042}, {"edTIN", 585}, {"pnZipCode", 534}};

// The payer's TIN as the form's box shows it, then the payer's kind when the form names one.
QString FormTemplatePayerTin(const TFormIdentity& identity)
{
    const QString type = TReturnRules::ClientText(QStringLiteral("TINType"));
    const QString tin = TReturnRules::ClientText(QStringLiteral("TIN"));
    const bool noDashes = DesktopSettings().SuppressDashes;
    // Without a keep-blank flag the plain format is the whole answer, and PayerKindField is not
    // looked at.
    if (!identity.PayerTinKeepBlankFlag)
        return FormatTaxpayerId(type, tin, noDashes);
    const bool keepBlank = TReturnRules::ClientFlag(QLatin1String(identity.PayerTinKeepBlankFlag));
    QString shown = FormatW2TaxpayerId(type, tin, keepBlank, false, noDashes);
    if (!identity.PayerKindField)
        return shown;
    const QString code = TReturnRules::ClientText(QLatin1String(identity.PayerKindField)).trimmed();
    shown += u' ';
    // The loop does not stop at a match, so the codes in PayerKinds must differ or two texts would
    // follow the TIN.
    for (const TCodeText& kind : identity.PayerKinds)
        if (code == QLatin1String(kind.Code))
            shown += QLatin1String(kind.Text);
    return shown;
}

// Controls that stay out of the window's image; each shown again however the print ends.
class TFormTemplateHiddenControls {
public:
    // Hides only what is not hidden yet and remembers just that, so the destructor does not reveal
    // a control the window itself had hidden. A name without a control is passed over.
    TFormTemplateHiddenControls(const TFormTemplate& window, std::span<const char* const> names)
    {
        for (const char* name : names)
            if (QWidget* control = window.Control(QLatin1String(name)); control && !control->isHidden()) {
                control->hide();
                FHidden << control;
            }
    }
    // Runs also when the print throws. The guarded pointers turn null if a control was deleted
    // meanwhile, and those are skipped.
    ~TFormTemplateHiddenControls()
    {
        for (const QPointer<QWidget>& control : std::as_const(FHidden))
            if (control)
                control->show();
    }
    // A copy would show the controls at its own end, perhaps while the print still goes on.
    TFormTemplateHiddenControls(const TFormTemplateHiddenControls&) = delete;
    TFormTemplateHiddenControls& operator=(const TFormTemplateHiddenControls&) = delete;

private:
    QList<QPointer<QWidget>> FHidden;
};

} // namespace

// ---- Mode pictures --------------------------------------------------------------------------------

int ModeIconId(TDataSetState state, bool showingTotals, bool passwordProtected)
{
    // Each mode has a second picture for a protected form: browse 14 or 30, insert 15 or 32, edit
    // 16 or 31, totals 17 or 33. Totals count only in insert, so that test stands before the plain
    // insert; the remaining states get the browse picture.
    if (state == TDataSetState::Edit)
        return passwordProtected ? 31 : 16;
    if (state == TDataSetState::Insert && showingTotals)
        return passwordProtected ? 33 : 17;
    if (state == TDataSetState::Insert)
        return passwordProtected ? 32 : 15;
    return passwordProtected ? 30 : 14;
}

QPixmap ModeIconPicture(int id)
{
    // A page with the mode's letter; a padlock in the corner for a protected form.
    static const int plain[] = {14, 16, 15, 17}; // the padlocked pictures 30-33 in their order
    // Brings a padlocked id back to its plain one, 31 to 16 and 32 to 15, because the two series
    // run in different orders.
    const int mode = id >= 30 ? plain[std::clamp(id - 30, 0, 3)] : id;
    struct TLook {
        QColor Colour;
        QChar Letter;
    };
    static const TLook looks[] = {{QColor(0x2f, 0x6f, 0xb5), u'B'}, {QColor(0x2e, 0x8b, 0x57), u'A'},
                                  {QColor(0xc0, 0x7a, 0x10), u'E'}, {QColor(0x80, 0x30, 0x90), u'T'}};
    // Indexed by the plain id less 14, so 16 takes the third entry, the E. The clamp sends an id
    // outside the range to the nearest picture instead of past the array.
    const TLook& look = looks[std::clamp(mode - 14, 0, 3)];
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.Colour.darker(140), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(4.5, 2.5, 22, 27), 3, 3);
    painter.setPen(look.Colour);
    QFont font(QStringLiteral("Liberation Sans"), 14, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(4, 2, 22, 27), Qt::AlignCenter, QString(look.Letter));
    // Drawn last, so the padlock lies over the page's lower right corner. drawArc() counts in
    // sixteenths of a degree, so 180 * 16 is the half circle of the shackle.
    if (id >= 30) {
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(20, 15, 8, 9), 0, 180 * 16);
        painter.setBrush(QColor(0xd4, 0xaf, 0x37));
        painter.drawRect(QRectF(18.5, 19.5, 12, 10));
    }
    return picture;
}

QIcon MenuGlyph(int imageIndex)
{
    // A small tile whose colour follows the picture's number.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Steps of 47 degrees keep the hues of neighbouring numbers apart: 8 gives 376 % 360 = 16, 9
    // gives 423 % 360 = 63.
    const QColor colour = QColor::fromHsv((imageIndex * 47) % 360, 140, 190);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(picture);
}

// ---- Creation ------------------------------------------------------------------------------------

TRuleWindowState TFormTemplate::RuleWindowState()
{
    // The values go in by position, so this list must keep the order in which TRuleWindowState
    // takes them; a swap of two of the same type would compile unnoticed.
    return {FImporting,     FBatchUpdating, FPrintRun.Printing, FLocating,          FShowingTotals,
            FSaveAndInsert, FClientId,      FTinSnapshot,       FTinMatchingApplies};
}

TFormTemplate::TFormTemplate(const TFormDescription& description, QWidget* parent)
    : TTaxChild(parent), FDescription(description), FBinder(std::make_unique<TDBBinder>(&txForm))
{
    FRules = std::make_unique<TReturnRules>(txForm, FDescription, RuleWindowState());
    // The rules reach the window through these callbacks and know its controls by name only. A
    // name the form has no control for is ignored by the focus and drop-down calls.
    FRules->Controls.Focus = [this](const QString& name) { FocusControl(name); };
    FRules->Controls.NotesGlyph = [this](int image) { ShowNotesGlyph(image); };
    FRules->Controls.MarkBoxes = [this](std::span<const char* const> boxes) { MarkRefusedBoxes(boxes); };
    FRules->Controls.DropDown = [this](const QString& name) {
        if (auto* combo = Control<QComboBox>(name))
            combo->showPopup();
    };
    FRules->Controls.FocusedControl = [this] {
        QWidget* focused = QApplication::focusWidget();
        // A combo's line edit stands for its combo.
        while (focused && focused != this && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        return focused && isAncestorOf(focused) ? focused->objectName() : QString();
    };
    // The size comes first because BuildHeader() measures from width(). The steps that need the
    // form's open table wait for FormCreate().
    setFixedSize(FDescription.Identity.ClientArea);
    setWindowTitle(QLatin1String(FDescription.Identity.DesignCaption));
    BuildHeader();
    BuildBoxes();
    BuildMenus();
    BuildRecordButtons();
    ApplyCaptionColour();
    ConnectRecordCommands();
    ConnectToolCommands();
}

TFormTemplate::~TFormTemplate()
{
    // The frame's destruction still closes the table: nothing of this part of
    // the window may run from it any more.
    DisconnectWindowHandlers(this);
    // This class's own members, FBinder among them, are gone by the time the base destructors run,
    // so a handler still set would work on a half-destroyed window.
    DataSource.OnDataChange = nullptr;
    txForm.BeforeInsert = nullptr;
    txForm.AfterInsert = nullptr;
    txForm.BeforePost = nullptr;
    txForm.AfterPost = nullptr;
    txForm.OnCalcFields = nullptr;
}

void TFormTemplate::BuildHeader()
{
    // A plain widget for the mode picture: its events pass through this window's event filter, and
    // PaintBoxPaint() draws on it. Its 32 pixels end four short of the right edge.
    PaintBox = new QWidget(this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setGeometry(width() - 36, 2, 32, 32);
    PaintBox->installEventFilter(this);
    pnOMBInformation = new TTaxPanel(this);
    pnOMBInformation->setObjectName(QStringLiteral("pnOMBInformation"));
    pnOMBInformation->SetCaption(QLatin1String(FDescription.Identity.OmbCaption));
    pnOMBInformation->setGeometry(346, 36, width() - 350, 58);
    // RefreshFilerHeader() replaces this text with the client's tax year.
    lbTaxYear = new QLabel(QStringLiteral("2012"), pnOMBInformation);
    lbTaxYear->setObjectName(QStringLiteral("lbTaxYear"));
    const TFormIdentity& identity = FDescription.Identity;
    // A banner with more than the year reads across the box.
    lbTaxYear->setGeometry(6, 16, *identity.BannerSuffix ? pnOMBInformation->width() - 12 : 120, 22);
    QFont big = lbTaxYear->font();
    big.setPointSize(14);
    big.setBold(true);
    lbTaxYear->setFont(big);
    // The form's own banner title wins; without one the name from the form type table is shown.
    lbFormType = new QLabel(identity.BannerTitle ? QLatin1String(identity.BannerTitle)
                                                 : QString(FormTypeRow(identity.Row).FormName),
                            pnOMBInformation);
    lbFormType->setObjectName(QStringLiteral("lbFormType"));
    lbFormType->setGeometry(6, 38, pnOMBInformation->width() - 12, 18);
    // Without an OMB box the panel goes without its border, and RefreshFilerHeader() colours the
    // year label instead of the panel.
    if (!identity.OmbBox) {
        pnOMBInformation->SetBorderWidth(0);
        lbTaxYear->setGeometry(lbTaxYear->x(), lbTaxYear->y(), lbTaxYear->sizeHint().width(), lbTaxYear->height());
    }
}

// Works on the panels that exist at the call, the OMB panel included, so it has to follow
// BuildHeader() and BuildBoxes(); a panel made later would keep its own colours.
void TFormTemplate::ApplyCaptionColour()
{
    if (!FDescription.Identity.BlackCaptions)
        return;
    for (auto* panel : findChildren<TTaxPanel*>()) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
        panel->SetBorderColor(Qt::black);
    }
}

// Goes over the same rows twice. The first pass counts the controls of each panel and finds the
// panels that hold nothing but marks; the second needs both answers for the very first control it
// places. A panel is made with its first row, which sets its place, caption and pattern.
void TFormTemplate::BuildBoxes()
{
    QHash<QString, int> lines; // controls placed in each box
    QHash<QString, int> counts; // controls of each box
    QHash<QString, bool> marksOnly; // boxes holding captionless marks only
    for (const auto& boxes : FormBoxLists(FDescription))
        for (const TBoxRow& box : boxes)
            if (HasColumn(FDescription, box.Field) && box.Panel[0] != '\0') {
                const QString panel = QLatin1String(box.Panel);
                // Rows whose field has no column are left out of both passes; counting them here
                // would make the others share the box with a control that is not there.
                ++counts[panel];
                const bool mark = box.Kind == TBoxKind::Check && !box.PanelCaption;
                // Starts as true and stays so only while each row of the panel is a check without
                // a panel caption; one other row turns it off for good.
                marksOnly[panel] = marksOnly.value(panel, true) && mark;
            }
    for (const auto& boxes : FormBoxLists(FDescription)) {
        for (const TBoxRow& box : boxes) {
            if (!HasColumn(FDescription, box.Field))
                continue;
            QWidget* parent = this;
            QRect place(box.Place.Left, box.Place.Top, box.Place.Width, box.Place.Height);
            const QString panelName = QLatin1String(box.Panel);
            if (!panelName.isEmpty()) {
                auto* panel = Control<TTaxPanel>(panelName);
                if (!panel) {
                    panel = new TTaxPanel(this);
                    panel->setObjectName(panelName);
                    panel->setGeometry(place);
                    panel->SetCaption(QLatin1String(PanelCaption(box)));
                    if (box.Kind == TBoxKind::Shaded)
                        panel->SetFillMethod(fmPattern);
                }
                parent = panel;
                // From here on the place is relative to the panel. Each row takes the next slot,
                // so the order of the description is the order from the top, or from the left when
                // the slots share a line.
                place = FormTemplateControlPlace(panel, lines[panelName]++, counts.value(panelName),
                                                 marksOnly.value(panelName));
                // A memo takes the whole panel but a two-pixel edge, whatever slot it was given.
                if (box.Kind == TBoxKind::Memo)
                    place = panel->rect().adjusted(2, 2, -2, -2);
            }
            // Null stands for a shaded box, where the panel made above is all there is to show.
            if (QWidget* control = BuildControl(box, parent)) {
                if (box.LineLabel)
                    place = PlaceLineLabel(box, *control, place);
                control->setGeometry(place);
                // The page goes on whatever stands directly on the window: the panel, or a control
                // that has none. A control in a panel is shown and hidden along with it.
                if (box.Page != 0)
                    (parent == this ? control : parent)->setProperty("page", box.Page);
            }
        }
    }
    // These steps need the controls in place: the labels copy their control's position, the marks
    // are measured against their box, and the tab order links controls that exist.
    BuildFocusLabels();
    FitMarksToTheirPlaces();
    ApplyTabOrder();
}

// The label gets the same parent as its control, so the control's x and y serve without
// conversion. Directly on the window it goes 13 pixels above the control, but not above the top
// edge.
void TFormTemplate::BuildFocusLabels()
{
    for (const TLabelFocus& row : FDescription.Entry.LabelFocus) {
        QWidget* control = Control(QLatin1String(row.Control));
        if (!control)
            continue;
        QWidget* box = control->parentWidget();
        auto* label = new QLabel(QLatin1String(row.Text), box);
        label->setObjectName(QLatin1String(row.Label));
        label->setFont(box->font());
        // On the caption line, over its control.
        const int top = box == this ? std::max(0, control->y() - kFormTemplateCaptionHeight) : 1;
        label->setGeometry(control->x(), top, control->width(), kFormTemplateCaptionHeight - 1);
    }
}

const char* TFormTemplate::PanelCaption(const TBoxRow& box) const
{
    // The form's head captions win over the box rows. A check or a caption line shows Caption on
    // the control itself, so its panel takes PanelCaption; with Caption there the text would
    // appear twice.
    for (const TCaptionRow& row : FDescription.Identity.HeadCaptions)
        if (qstrcmp(row.Panel, box.Panel) == 0)
            return row.Caption;
    const bool ownCaption = box.Kind == TBoxKind::Check || box.Kind == TBoxKind::CaptionLine;
    return ownCaption ? box.PanelCaption : box.Caption;
}

QRect TFormTemplate::PlaceLineLabel(const TBoxRow& box, QWidget& control, const QRect& place)
{
    auto* label = new QLabel(QLatin1String(box.LineLabel), control.parentWidget());
    label->setObjectName(QStringLiteral("lb") + control.objectName());
    label->setFont(QFont(QStringLiteral("Arial"), kFormTemplateMarkPoints));
    label->setBuddy(&control);
    // Two pixels more than the wider of both measures. A label measured at 30 in a place 100 wide
    // takes 32, and the control gets the remaining 68 with its right edge unmoved.
    const int width = std::max(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(label->text())) + 2;
    label->setGeometry(place.left(), place.top(), width, place.height());
    return place.adjusted(width, 0, 0, 0);
}

void TFormTemplate::FitMarksToTheirPlaces()
{
    // The window's typewriter font is too wide for the marks' places: they
    // read in the boxes' caption face.
    QList<QWidget*> marks;
    for (auto* mark : findChildren<TDBCheckBox*>())
        marks << mark;
    if (QWidget* record = Control(QStringLiteral("lbRecNo")))
        marks << record;
    for (QWidget* mark : std::as_const(marks)) {
        QFont font(QStringLiteral("Arial"), kFormTemplateMarkPoints);
        font.setBold(mark->font().bold());
        mark->setFont(font);
        // A mark alone on its line may use the box's whole width, and a smaller size when even that is short;
        // marks side by side keep their share.
        if (mark->parentWidget() != this && mark->width() >= mark->parentWidget()->width() - 6)
            mark->setGeometry(1, mark->y(), mark->parentWidget()->width() - 2, mark->height());
        // From 8 points there are at most two steps down, to 7 and to 6.
        while (mark->sizeHint().width() > mark->width() && font.pointSize() > kFormTemplateSmallestMemoPoints) {
            font.setPointSize(font.pointSize() - 1);
            mark->setFont(font);
        }
    }
    // Comes last, since it starts from the fonts and places set above.
    ShareLinesAmongMarks();
}

// Marks side by side on one line of a box share it by what their texts need,
// all in the one size at which they fit together.
void TFormTemplate::ShareLinesAmongMarks()
{
    // Keyed by parent and top edge, so marks of one box at the same height form a line. Marks
    // directly on the window are left where they are.
    QMap<std::pair<QWidget*, int>, QList<QWidget*>> lines;
    for (auto* mark : findChildren<TDBCheckBox*>())
        if (mark->parentWidget() != this)
            lines[{mark->parentWidget(), mark->y()}] << mark;
    for (QList<QWidget*>& line : lines) {
        if (line.size() < 2)
            continue;
        std::sort(line.begin(), line.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        const int left = line.front()->x();
        // The room runs from the left edge of the first mark to the right edge of the last, which
        // is why the sort by x has to come before.
        const int room = line.back()->x() + line.back()->width() - left;
        const auto needed = [&line] {
            int sum = 0;
            for (QWidget* mark : std::as_const(line))
                sum += mark->sizeHint().width();
            return sum;
        };
        QFont font = line.front()->font();
        while (needed() > room && font.pointSize() > kFormTemplateSmallestMemoPoints) {
            font.setPointSize(font.pointSize() - 1);
            for (QWidget* mark : std::as_const(line))
                mark->setFont(font);
        }
        // What the texts leave over is shared equally. Marks that need 30 and 50 in a room of 100
        // get 10 more each, so 40 and 60.
        const int spare = std::max(0, room - needed()) / int(line.size());
        int x = left;
        for (QWidget* mark : std::as_const(line)) {
            // The last mark takes whatever remains, so the pixels lost in the integer division go
            // to it and the line ends where it did: in a room of 101 the widths are 40 and 61.
            const int width = mark == line.back() ? left + room - x : mark->sizeHint().width() + spare;
            mark->setGeometry(x, mark->y(), width, mark->height());
            x += width;
        }
    }
}

// Makes the control of one row, named but not yet placed; BuildBoxes() sets the geometry. The
// variable bound is its data side and stays null for plain labels and memos, which then get no
// field.
QWidget* TFormTemplate::BuildControl(const TBoxRow& box, QWidget* parent)
{
    const QString name = QLatin1String(box.Control);
    const QString field = QLatin1String(box.Field);
    QWidget* control = nullptr;
    TDBControl* bound = nullptr;
    switch (box.Kind) {
    case TBoxKind::Name:
    case TBoxKind::Text:
    case TBoxKind::Upper:
    case TBoxKind::Amount:
    case TBoxKind::Number:
    case TBoxKind::Decimal: {
        auto* edit = new TDBEdit(parent);
        edit->UpperCase = box.Kind == TBoxKind::Upper;
        edit->setProperty("capitalizing", box.Kind == TBoxKind::Name);
        if (box.Kind == TBoxKind::Amount || box.Kind == TBoxKind::Number || box.Kind == TBoxKind::Decimal)
            edit->setAlignment(Qt::AlignRight);
        edit->SetPicture(QLatin1String(box.Mask));
        control = edit;
        bound = edit;
        break;
    }
    case TBoxKind::Date: {
        auto* date = new TDBDateEdit(parent);
        SetDateBoxYears(*date, box.FirstYear, box.DateYears);
        control = date;
        bound = date;
        break;
    }
    case TBoxKind::Check: {
        auto* check = new TDBCheckBox(QLatin1String(box.Caption), parent);
        control = check;
        bound = check;
        break;
    }
    case TBoxKind::TinType: {
        const QStringList types{QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")};
        // Shown text and stored value are the same here, hence the list passed twice.
        auto* combo = new TDBComboBox(types, types, parent);
        control = combo;
        bound = combo;
        break;
    }
    case TBoxKind::Codes: {
        QStringList items;
        for (const char* item : box.Items)
            items << QLatin1String(item);
        auto* combo = new TDBComboBox(items, items, parent);
        control = combo;
        bound = combo;
        break;
    }
    case TBoxKind::CodeList: {
        QStringList names;
        QStringList codes;
        for (const char* item : box.Items) {
            const QString text = QLatin1String(item);
            // An item is the shown name, a tab and the stored code. The code is everything after
            // the first tab; an item without a tab gives an empty code.
            names << text.section(u'\t', 0, 0);
            codes << text.section(u'\t', 1);
        }
        auto* combo = new TDBComboBox(names, codes, parent);
        control = combo;
        bound = combo;
        break;
    }
    case TBoxKind::Country: {
        // FWDM may be null; the combo is then built without a lookup table.
        auto* combo = new TDBLookupCombo(FWDM ? &FWDM->Country : nullptr, QStringLiteral("Code"),
                                         QStringLiteral("Country"), parent);
        combo->ReloadItems(); // the countries are fixed: read once
        combo->setMaxVisibleItems(kFormTemplateCountryRows);
        WidenListToItems(*combo);
        control = combo;
        bound = combo;
        break;
    }
    case TBoxKind::State:
    case TBoxKind::Cfsp: {
        TTable* lookup = FWDM ? (box.Kind == TBoxKind::State ? &FWDM->States : &FWDM->CFSPPS) : nullptr;
        // Both kinds use the same combo; only the lookup table differs, States for a state box and
        // CFSPPS for the other.
        auto* combo = new TStateCombo(lookup, QStringLiteral("Name"), parent);
        combo->ReloadItems();
        control = combo;
        bound = combo;
        break;
    }
    case TBoxKind::Label:
        // With a field the label shows data, so it is a read-only edit without frame or focus that
        // still goes through the binder. The break inside leaves the switch, so the plain label
        // below serves only rows without a field.
        if (!field.isEmpty()) {
            auto* shown = new TDBEdit(parent);
            shown->setReadOnly(true);
            shown->setFrame(false);
            shown->setFocusPolicy(Qt::NoFocus);
            shown->ReadOnlyField = true;
            control = shown;
            bound = shown;
            break;
        }
        // In a panel the caption is the panel's own, as PanelCaption() chose it, so the label
        // stays empty there.
        control = new QLabel(parent == this ? QLatin1String(box.Caption) : QString(), parent);
        break;
    case TBoxKind::CaptionLine:
        // Takes no click: a click reaches the panel, which gives its control the focus.
        control = new QLabel(QLatin1String(box.Caption), parent);
        control->setFont(parent->font());
        break;
    case TBoxKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(true);
        memo->setFrameShape(QFrame::NoFrame);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // For a memo in a panel this is the same inset that BuildBoxes() gives it as its place, so
        // the text is fitted to the room it will really have.
        if (!box.Items.empty())
            FormTemplateShowFixedLines(*memo, box.Items, parent->rect().adjusted(2, 2, -2, -2).size());
        control = memo;
        break;
    }
    case TBoxKind::Shaded:
        return nullptr;
    }
    control->setObjectName(name);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && box.DropDownRows > 0)
        combo->setMaxVisibleItems(box.DropDownRows);
    if (box.HelpContext != 0)
        control->setProperty("helpContext", box.HelpContext);
    // Bound last, so the control has its name, mask and items before data can reach it.
    if (bound && !field.isEmpty())
        bound->SetDataField(FBinder.get(), field);
    return control;
}

void TFormTemplate::ApplyTabOrder()
{
    QList<std::pair<int, QWidget*>> stops;
    for (const auto& boxes : FormBoxLists(FDescription))
        for (const TBoxRow& box : boxes) {
            QWidget* control = Control(QLatin1String(box.Control));
            if (!control || box.Kind == TBoxKind::Label || box.Kind == TBoxKind::Memo
                || box.Kind == TBoxKind::CaptionLine)
                continue;
            // A negative TabOrder takes the control out of the Tab chain but leaves it reachable
            // by mouse.
            if (box.TabOrder < 0)
                control->setFocusPolicy(Qt::ClickFocus);
            else
                stops.append({box.TabOrder, control});
        }
    // Stable, so rows with the same TabOrder keep the order of the description.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Qt builds the chain pair by pair, so the pairs have to be given from first to last; another
    // order could break links made before.
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].second, stops[i].second);
}

void TFormTemplate::FocusControl(const QString& name)
{
    if (QWidget* control = Control(name))
        control->setFocus(Qt::OtherFocusReason);
}

void TFormTemplate::FormCreate()
{
    // Attached before the frame opens the table, so that the opening already meets the rules.
    FRules->Attach();
    // The frame runs its part and opens the table; then the window's own steps.
    TTaxChild::FormCreate();
    // Looked up once by name. A form without one of these boxes leaves its pointer null, and the
    // header and record number code tests for that.
    memoClientInformation = Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    lbRecNo = Control<QLabel>(QStringLiteral("lbRecNo"));
    lbTelephone = Control<QLabel>(QStringLiteral("lbTelephone"));
    lbPayerFederalId = Control<QLabel>(QStringLiteral("lbPayerFederalId"));
    const std::span<const THintRow> hints =
        FDescription.Identity.Hints.empty() ? std::span<const THintRow>(kFormTemplateHints) : FDescription.Identity.Hints;
    // A form with hints of its own replaces the default table as a whole. A row with a string id
    // takes its text from the string table, a row with 0 its literal text.
    for (const THintRow& hint : hints)
        FormTemplateSetHint(Control(QLatin1String(hint.Control)),
                            hint.StringId ? LoadStr(hint.StringId) : QLatin1String(hint.Text));
    ApplyYearBoxes();
    for (const char* name : FDescription.Identity.FocusColourBoxes)
        if (auto* panel = Control<TTaxPanel>(QLatin1String(name)))
            FFocusColourBoxes << panel;
    // The captions are kept as built, before the focus handler below is connected.
    for (const THintCaption& cue : FDescription.Entry.HintCaptions)
        if (auto* panel = Control<TTaxPanel>(QLatin1String(cue.Panel)))
            FDesignCaptions.insert(panel->objectName(), panel->Caption());
    // The signal belongs to the application: it comes for focus changes in other windows too, and
    // its second widget is null when nothing has the focus. With this window as context the
    // connection ends with it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        PaintFocusColours(now);
        ShowHintCaptions(now);
        UnderlineFocusedMarks(now);
        FocusColoursPainted(now);
    });
    RememberCityLines();
    ConnectEntryControls();
    WatchControls();
    // A null field means that more than one field changed, and only then are the record number and
    // the TIN match status shown again. The yellow of refused boxes goes at any change, so it
    // lasts only until the next entry or move.
    DataSource.OnDataChange = [this](TDataSource&, const TField* field) {
        ClearRefusedBoxes();
        FitPayerStateLabel();
        if (!field)
            DataSourceDataChange();
        // A cancelled insert shows the record again without a recalculation.
        FocusColoursPainted(QApplication::focusWidget());
    };
    // The repeat-address option starts from the most recently entered record.
    if (txForm.Active() && !txForm.IsEmpty()) {
        // Last() in the IX_DEFAULT order gives the record entered last. The former order is put
        // back afterwards, but the cursor has moved, which is why First() follows below.
        const QString order = txForm.IndexName();
        txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
        txForm.Last();
        FRules->RememberLastAddress();
        txForm.SetIndexName(order);
    }
    RefreshFilerHeader();
    if (txForm.Active())
        txForm.First();
    // Comes once the table stands on its first record; the address set, mode, number and lock
    // shown next depend on that row.
    FBinder->RefreshControls();
    ShowSwappedAddressSet();
    DataSourceStateChange();
    ShowRecordNumber();
    ShowLockState();
}

void TFormTemplate::ShowSwappedAddressSet()
{
    // The box toggles with each row it shows; a window opening on a row of
    // the set it was built with has no toggle to run on.
    if (FDescription.Address.Foreign == TForeignAddress::SwappedSets)
        chForeignClick();
}

// Case counts in the comparison, so the names in AmountsAsTyped have to be spelt exactly like the
// fields.
bool TFormTemplate::AmountAsTyped(const QString& field) const
{
    for (const char* name : FDescription.Entry.AmountsAsTyped)
        if (field == QLatin1String(name))
            return true;
    return false;
}

void TFormTemplate::FormShow()
{
    TTaxChild::FormShow();
    static const std::pair<const char*, int> glyphs[] = {
        {"muMainFileClient", 0},       {"muMainFileNew", 1},         {"muMainFileLocate", 2},
        {"muMainFileTotals", 4},       {"muMainFileSaveChanges", 5}, {"muMainFileCancelChanges", 6},
        {"muMainFileExit", 7},         {"muMainFileMagMedia", 8},    {"muMainFilePrintForms", 9},
        {"muMainFilePrintSelectedRecord", 9}, {"muMainFilePrintControl", 10}, {"muMainFileImport", 31},
        {"muMainFileExport", 32},      {"muMainToolsKillThisFile", 35}, {"muMainToolsVerify", 36},
        {"muMainToolsFilterRecords", 38}, {"muMainFileUserInformation", 44},
        {"muMainToolsAddressVerification", 46}, {"muMainFileCustomize", 51}, {"muMainFilePrintandMail", 53},
    };
    const auto showGlyph = [this](const char* name, int index) {
        // An item the form's menus do not have is passed over, so one table can serve forms with
        // different menus.
        if (QAction* item = MenuItem(QLatin1String(name))) {
            item->setProperty("imageIndex", index);
            item->setIcon(MenuGlyph(index));
        }
    };
    for (const auto& [name, index] : glyphs)
        showGlyph(name, index);
    const TFormMenus menus = MenusOf(FDescription);
    // Runs after the fixed table, so a form's own glyph wins over the common one for the same
    // item. A negative Glyph leaves the item as it is.
    for (const auto& rows : {menus.FileHead, menus.Import, menus.FileTail, menus.Tools})
        for (const TMenuRow& row : rows)
            if (row.Glyph >= 0)
                showGlyph(row.Name, row.Glyph);
    ShowSwappedAddressSet(); // after the saved tab stops
}

void TFormTemplate::FormActivate()
{
    TTaxChild::FormActivate();
    DataSourceStateChange();
    // The client's row is read again at each activation, so a client changed while another window
    // was in front shows here.
    RefreshFilerHeader();
    SetEditsAutoSelect(this, DesktopSettings().AutoSelect);
    ShowRecordNumber();
}

void TFormTemplate::FormDestroy()
{
    // The menus are taken out of the main window before the frame's own destroy step runs.
    if (auto* main = MainWindow())
        main->RemoveWindowMenus(WindowMenus());
    TTaxChild::FormDestroy();
}

QList<QMenu*> TFormTemplate::WindowMenus() const
{
    return {muMainFile, muMainOrderBy, muMainSecurity, muMainTools};
}

void TFormTemplate::BindToolbar()
{
    // The actions are set before the frame's BindToolbar() at the end, so it finds them in place.
    // Locate goes through the F5 shortcut, so the button does what the key does.
    SetToolbarAction(tsNew, [this] { muMainFileNewClick(); });
    SetToolbarAction(tsLocate, [this] { RunShortcut(QKeySequence(Qt::Key_F5)); });
    SetToolbarAction(tsDelete, [this] { muMainFileDeleteClick(); });
    // Through the items, after their menu's enabling: an item disabled when the
    // menu last opened would ignore the button, and a form's own item runs its own command.
    SetToolbarAction(tsTotals, [this] { RunItem(MenuItem(QStringLiteral("muMainFileTotals"))); });
    SetToolbarAction(tsControlReport, [this] { RunItem(MenuItem(QStringLiteral("muMainFilePrintControl"))); });
    SetToolbarAction(tsPrintForms, [this] { RunItem(MenuItem(QStringLiteral("muMainFilePrintForms"))); });
    SetToolbarAction(tsEfile, [this] { RunItem(MenuItem(QStringLiteral("muMainFileMagMedia"))); });
    SetToolbarAction(tsSave, [this] { muMainFileSaveChangesClick(); });
    SetToolbarAction(tsCancel, [this] { CancelEdit(); });
    TTaxChild::BindToolbar();
}

void TFormTemplate::muMainToolsPrintWindowClick()
{
    PrintWindowImage([this] { PrintWindow(); });
}

void TFormTemplate::PrintWindowImage(const std::function<void()>& print)
{
    // Has to be a named object: an unnamed one would be destroyed at the end of this statement,
    // and the controls would be back before print() runs.
    const TFormTemplateHiddenControls hidden(*this, FDescription.Identity.HiddenWhilePrintingWindow);
    print();
}

// ---- Filer header ----------------------------------------------------------------------------------

bool TFormTemplate::RefreshFilerHeader()
{
    if (!FWDM || !FWDM->Client.Active())
        return false;
    TTable& client = FWDM->Client;
    // FindKey() searches by the current index, so CLIENT has to be chosen first. Its result is
    // what the method returns.
    client.SetIndexName(QStringLiteral("CLIENT"));
    const bool found = client.FindKey({SessionState().ActiveClientId});
    const auto text = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsString(); };
    const auto flag = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsBoolean(); };

    setWindowTitle(FFormName + QStringLiteral(" - ") + text("Id"));
    if (LocateDialog)
        LocateDialog->setWindowTitle(QStringLiteral("LOCATE ") + windowTitle());
    const QString suffix = PayerTinSuffix();
    if (lbPayerFederalId)
        lbPayerFederalId->setText(FormTemplatePayerTin(FDescription.Identity) + suffix);
    const QString taxYear = text("TaxYear");
    // The last four characters of FW2012 are 2012. A client of 2011 gets 2011 and the suffix on
    // yellow, a client of 2012 gets 2012 on white.
    const bool priorYear = taxYear != QStringLiteral("FW2012").right(4);
    lbTaxYear->setText((priorYear ? taxYear : QStringLiteral("2012")) + QLatin1String(FDescription.Identity.BannerSuffix));
    const QColor yearColour = priorYear ? kFormTemplatePriorYear : QColor(Qt::white);
    if (FDescription.Identity.OmbBox) {
        pnOMBInformation->SetColor(yearColour);
        SetHint(pnOMBInformation, priorYear ? LoadStr(113) : QString());
    } else {
        // Without the OMB box the label paints its own background, and only for a prior year;
        // otherwise what lies behind it shows through.
        QPalette palette = lbTaxYear->palette();
        palette.setColor(QPalette::Window, yearColour);
        lbTaxYear->setPalette(palette);
        lbTaxYear->setAutoFillBackground(priorYear);
        SetHint(lbTaxYear, priorYear ? LoadStr(113) : QString());
    }
    ShowPayerBlock();

    const bool corrections = flag("CorrectedReturns");
    for (const char* mark : {"chCorrectedG", "chCorrectedC"})
        if (QWidget* box = Control(QLatin1String(mark))) {
            // Without the client's CorrectedReturns flag the mark is disabled and also leaves the
            // Tab chain. The loop handles whichever of the two marks the form has.
            box->setEnabled(corrections);
            box->setFocusPolicy(corrections ? Qt::StrongFocus : Qt::NoFocus);
        }
    // The box can be clicked in either case; the client's CFSP flag only decides whether Tab stops
    // there.
    if (QWidget* cfsp = Control(QStringLiteral("coCFSP")))
        cfsp->setFocusPolicy(flag("CFSP") ? Qt::StrongFocus : Qt::ClickFocus);

    if (lbPayerFederalId) {
        // Colour, weight and hint are set for both answers, so the marking goes away again when
        // the next client is not a corporate one.
        const bool corporate = flag("CorporateApplies");
        QPalette palette = lbPayerFederalId->palette();
        palette.setColor(QPalette::WindowText, corporate ? Qt::red : Qt::black);
        lbPayerFederalId->setPalette(palette);
        QFont font = lbPayerFederalId->font();
        font.setBold(corporate);
        lbPayerFederalId->setFont(font);
        SetHint(lbPayerFederalId, corporate ? QLatin1String(FDescription.Identity.PayerTinCaption)
                                                  + QStringLiteral(" is owned by ") + QStringLiteral("\r\n")
                                                  + text("CorporateName1") + u'|'
                                            : QString());
    }
    if (auto* panel = Control<TTaxPanel>(QStringLiteral("pnPayerFederalId")))
        panel->SetCaption(QLatin1String(FDescription.Identity.PayerTinCaption));
    ShowPayerRtn();
    // Comes late because it may refresh the table or write into the row being edited.
    if (FDescription.Rules.PayerStatesRefresh == TPayerStateRefresh::WithFilerHeader)
        RefreshPayerStates();
    UpdateLocatorVisibility();
    return found;
}

void TFormTemplate::ShowPayerBlock()
{
    if (!memoClientInformation)
        return;
    TTable& client = FWDM->Client;
    const auto text = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsString(); };
    // Begins with a blank line. Name1, Street1 and the city make 4 lines with it, and it stays;
    // with Name2 there are 5, so the blank goes and 4 remain.
    QStringList lines{QString()};
    for (const char* name : {"Name1", "Name2", "Street1", "Street2"})
        if (IsNotBlank(text(name)))
            lines << text(name);
    // This line is added even when it is blank. A foreign client has Street3 here as it stands;
    // otherwise it is put together from city, state and zip.
    lines << (client.FieldByName(QStringLiteral("Foreign")).AsBoolean()
                  ? text("Street3")
                  : FormatCityStateZip40(text("City"), text("State"), text("Zip"), text("ZipExt")));
    if (lines.size() > 4)
        lines.removeFirst(); // a short block starts one line lower
    memoClientInformation->setPlainText(lines.join(u'\n'));
    if (lbTelephone)
        lbTelephone->setText(PayerTelephoneLine());

    const TFormIdentity& identity = FDescription.Identity;
    // The size is 10 unless the form names one. Lines are counted after the blank has gone: 3 or 4
    // take MemoSizeShort, 5 take MemoSizeLong, and a size of 0 leaves the 10.
    FMemoFontSize = 10;
    if (identity.MemoSizeShort > 0 && (lines.size() == 3 || lines.size() == 4))
        FMemoFontSize = identity.MemoSizeShort;
    if (identity.MemoSizeLong > 0 && lines.size() > 4)
        FMemoFontSize = identity.MemoSizeLong;
    QFont font = memoClientInformation->font();
    font.setPointSize(FMemoFontSize);
    // Every line of the block stands in its box: a block too tall for the font gets a smaller one.
    memoClientInformation->document()->setDocumentMargin(0);
    const int room = memoClientInformation->contentsRect().height();
    // Five lines at a spacing of 16 need 80 pixels; in a room of 70 the size drops by a point and
    // is tried again. The document margin of 0 lets the spacing alone be compared with the room.
    while (FMemoFontSize > kFormTemplateSmallestMemoPoints && QFontMetrics(font).lineSpacing() * lines.size() > room)
        font.setPointSize(--FMemoFontSize);
    memoClientInformation->setFont(font);
    if (lbTelephone) {
        // The telephone line takes the block's final size, so it has to wait for the shrinking
        // above.
        QFont phone = lbTelephone->font();
        phone.setPointSize(FMemoFontSize);
        lbTelephone->setFont(phone);
    }
}

// ---- Record number and mode ---------------------------------------------------------------------------

void TFormTemplate::ShowRecordNumber()
{
    // Brings the count up to date first, because the tests below read FRecordCount.
    SetRecordCount(RecordCount());
    if (!lbRecNo)
        return;
    // Cleared at the start, since the early returns below leave the label without a hint.
    SetHint(lbRecNo, QString());
    const bool inserting = txForm.State() == TDataSetState::Insert;
    if (!txForm.Active()) {
        lbRecNo->setText(QStringLiteral("(FILE IS CLOSED)"));
        return;
    }
    if (FRecordCount == 0) {
        lbRecNo->setText(inserting ? LoadStr(590) : LoadStr(515));
        if (auto* main = MainWindow(); main && OwnsToolbar())
            main->ShowReturnCount(0);
        return;
    }
    const int counter = txForm.FieldByName(QStringLiteral("Counter")).AsInteger();
    // A row without a number shows the same text as an insert into an empty file, or nothing while
    // totals are shown.
    if (counter == 0)
        lbRecNo->setText(FShowingTotals ? QString() : LoadStr(590));
    else
        lbRecNo->setText(LoadStrFmt(143, {counter}));
    SetHint(lbRecNo, QStringLiteral("System assigned ID~(Natural Order)|See \"Natural Order\" on the 'Order By' menu"));
    // Only an enabled window that owns the tool bar reports its count, so one in the background
    // does not overwrite another's. During an insert the count shown stays as it was.
    if (auto* main = MainWindow(); main && !inserting && isEnabled() && OwnsToolbar())
        main->ShowReturnCount(FRecordCount);
}

void TFormTemplate::DataSourceStateChange()
{
    TTaxChild::DataSourceStateChange();
    // Only asks for a repaint; PaintBoxPaint() then picks the picture from the new state.
    if (PaintBox)
        PaintBox->update();
    UpdateLocatorVisibility();
    if (!txForm.Active())
        return;
    const bool inserting = txForm.State() == TDataSetState::Insert;
    // Only a record on file can be voided, so the mark is off during an insert and in an empty
    // file.
    if (QWidget* voidMark = Control(QStringLiteral("chVoid")))
        voidMark->setEnabled(!inserting && RecordCount() > 0);
    // Taken anew at each change of state, so the snapshot holds the TIN as it stood when an edit
    // or insert began.
    if (txForm.State() != TDataSetState::Inactive)
        SetTinSnapshot(FRules->TinSnapshotOf());
    // Tab stops at this box only during an insert; at other times a click still reaches it.
    if (QWidget* email = Control(QStringLiteral("edEmail")))
        email->setFocusPolicy(inserting ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFormTemplate::MarkRefusedBoxes(std::span<const char* const> boxes)
{
    // Remembers what it colours, so ClearRefusedBoxes() can turn just those panels white again. A
    // name without a panel on this form is ignored.
    for (const char* name : boxes)
        if (auto* panel = Control<TTaxPanel>(QLatin1String(name))) {
            panel->SetColor(QColor(Qt::yellow));
            FRefusedBoxes << panel;
        }
}

void TFormTemplate::ClearRefusedBoxes()
{
    for (const QPointer<TTaxPanel>& panel : std::as_const(FRefusedBoxes))
        if (panel)
            panel->SetColor(QColor(Qt::white));
    // Emptied after use; otherwise each later data change would paint the same panels again.
    FRefusedBoxes.clear();
}

void TFormTemplate::DataSourceDataChange()
{
    ShowRecordNumber();
    ShowTinMatchStatus();
}

int TFormTemplate::CurrentModeIcon() const
{
    return ModeIconId(txForm.State(), FShowingTotals, FPasswordProtected);
}

void TFormTemplate::PaintBoxPaint()
{
    // Qt allows painting on a widget only inside that widget's paint event, so this must be called
    // only from there; other code asks for it with update().
    QPainter painter(PaintBox);
    painter.drawPixmap(0, 0, ModeIconPicture(CurrentModeIcon()));
    // Browsing keeps this text. Edit and insert replace it, and while totals are shown there is no
    // hint at all.
    QString hint = LoadStr(507);
    if (txForm.State() == TDataSetState::Edit)
        hint = LoadStr(508);
    else if (txForm.State() == TDataSetState::Insert)
        hint = FShowingTotals ? QString() : LoadStr(506);
    SetHint(PaintBox, hint);
}

bool TFormTemplate::Editing() const
{
    return txForm.State() == TDataSetState::Edit || txForm.State() == TDataSetState::Insert;
}

void TFormTemplate::RefreshRowCalculations(const QString& field)
{
    // The table's refresh is used only while browsing, because an open edit would not go along
    // with it. In a state that is neither browsing nor editing nothing happens.
    if (Browsing()) {
        txForm.Refresh();
        return;
    }
    if (!Editing())
        return;
    TField& changed = txForm.FieldByName(field);
    // The text is copied before the field is blanked. Going from NY to blank and back to NY makes
    // real changes, where setting the same text again might count as none.
    const QString value = changed.AsString();
    changed.SetAsString(QString());
    changed.SetAsString(value);
}

void TFormTemplate::RefreshPayerStates()
{
    // While browsing one refresh recalculates every pair; while editing each pair's state is set again.
    for (const TPayerStatePair& pair : FDescription.Rules.PayerStates) {
        const bool browsing = Browsing();
        RefreshRowCalculations(QLatin1String(pair.StateField));
        if (browsing)
            break;
    }
}

void TFormTemplate::ShowPayerRtn()
{
    // Only form types with a payer RTN go further, and even then the label may be missing from the
    // window.
    if (!FormTypeHasFact(FFormName, FormTypePayerRtn))
        return;
    if (auto* rtn = Control<QLabel>(QStringLiteral("dbtextClientRTN")))
        rtn->setText(TReturnRules::ClientText(QStringLiteral("RTN")));
}

void TFormTemplate::RequestClientDialogFocus(QObject* sender)
{
    auto* const main = MainWindow();
    if (!main)
        return;
    // A null sender gives an empty name, which is not dbtextClientRTN, so the routing number page
    // is then requested with false.
    const QString name = sender ? sender->objectName() : QString();
    if (FormTypeHasFact(FFormName, FormTypePayerRtn))
        main->RequestClientDialogPage(TClientDialogRequest::RoutingNumber, name == u"dbtextClientRTN");
    // Requested only when the form both names a payer state label and has that control; the flag
    // tells whether the sender was such a label.
    if (const char* stateIdLabel = PayerStateLabel(FDescription); stateIdLabel && Control(QLatin1String(stateIdLabel)))
        main->RequestClientDialogPage(TClientDialogRequest::StateId, IsPayerStateLabel(FDescription, name));
}

#include "moc_fmFormTemplate.cpp"
