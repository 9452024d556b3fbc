/*
 * Builds and runs the preferences dialog: five tab pages over the shared settings, plus the postal
 * record held by the data module. The constructor builds the pages, then FormCreate fills the
 * controls while FLoading is set, so that filling does not count as a change; the first show
 * clears the flag. After that a change goes through MarkModified, which enables Apply, and that
 * button's state is the record of unsaved work. Some handlers write the shared settings at once;
 * other values wait in their controls until bApplyClick checks the colours, copies them and has
 * the main window save.
 */
#include "shell/FWPref.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/PrinterSetupDialog.h"
#include "foundation/Balloon.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FocusColor.h"
#include "foundation/FormTypeTable.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/Toggler.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"
#include "shell/Main.h"

namespace {

// Ties a check box to the setting behind it. BuildDesktopPage makes a box from the row, FormCreate
// reads through Setting and bApplyClick writes through it, so a new option needs one more row and
// no further code. The pointers are taken when the program loads, so the settings object must stay
// at the same address.
struct TPrefGeneralRow {
    // Becomes the object name of the box and is the key GeneralBox searches by, so it must be
    // unique among the rows.
    const char* Name;
    const char* Caption;
    bool* Setting;
};

// The General group in its tab order.
const TPrefGeneralRow kPrefGeneralRows[] = {
    {"chEnterIsTab", "Enter Key = Tab Key", &DesktopSettings().EnterIsTab},
    {"chDuplicateTINAlert", "Duplicate Taxpayer ID Alert", &DesktopSettings().DupTINAlert},
    {"chAutoSelect", "Auto Select Text ", &DesktopSettings().AutoSelect},
    {"chConfirmDeletes", "Confirm All Deletions", &DesktopSettings().ConfirmDeletes},
    {"chCapitalizeFirst", "Capitalize Words", &DesktopSettings().CapitalizeFirst},
    {"chRepeateCityStateZip", "Repeat City, State, Zip (or Foreign)", &DesktopSettings().RepeatCSZ},
    {"chSuppressZeroes", "Suppress Zeros When Printing", &DesktopSettings().SuppressZero},
    {"chAutomaticReturn", "Automatic Return", &DesktopSettings().AutoMaticReturn},
    {"chImpliedDecimal", "Implied Dollars and Cents", &DesktopSettings().ImpliedDecimal},
    {"chAutomaticInsert", "Automatic Insert Mode", &DesktopSettings().AutoInsert},
    {"chWantBackground", "Background Image", &DesktopSettings().Background},
    {"chBackupReminder", "Remind Me to Backup on Exit", &DesktopSettings().BackupReminder},
};

// Indexed by the button id in ConfigureForGroup: 0 is PCL and stored as L, 1 is Dot Matrix and
// stored as D, 2 is GDI and stored as G. The order must match the captions in BuildPrintersPage.
const char kPrefConfigurations[] = {'L', 'D', 'G'};

// A named colour. The first 16 rows of the table also supply the cells of TColorGrid, so their
// order fixes the grid layout, and extra rows must go after them.
struct TPrefColorItem {
    const char* Name;
    // Red sits in the lowest byte and blue in the highest of the three: 0x0000FF is red and
    // 0xFF0000 is blue, the reverse of the usual RRGGBB notation.
    int Value; // as stored in the settings
};

// The hint background choices: the standard colours and the desktop's hint colour.
const TPrefColorItem kPrefHintColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
    {"Info Background", SystemInfoBackgroundColor},
};

// The two captions name the present state and, in brackets, what a click does. Both disabling
// switches, for hints and for focus colours, share them.
const QString kPrefEnabledCaption = QStringLiteral("Enabled (Click to &Disable)");
const QString kPrefDisabledCaption = QStringLiteral("Disabled (Click to &Enable)");

// Decodes as UTF-8 so that characters such as the one-half sign in the offset instructions
// survive; a Latin-1 conversion would split them.
QStringList PrefLines(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    return text;
}

// The name matters beyond lookup: eventFilter compares it to decide which control receives the
// focus when one of these texts is clicked.
QPlainTextEdit* PrefInstructions(const QString& name, const QStringList& lines, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // Reachable by mouse but left out of the Tab order, so that keyboard users go from one setting
    // to the next.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setPlainText(lines.join(u'\n'));
    return memo;
}

// Keeps a labelled control and its label inside a box of their own, so the
// surrounding layout leaves room for the label.
class TPrefLabeledSlot : public QWidget {
public:
    // Takes over both widgets by making itself their parent. The label is sized before sizeHint is
    // asked, because sizeHint reads the label's actual size and would otherwise work with a stale
    // one. The height is fixed, and extra width goes to the control.
    TPrefLabeledSlot(QWidget* control, QLabel* label, TLabelPos pos, int margin, QWidget* parent)
        : QWidget(parent), FControl(control), FLabel(label), FPos(pos), FMargin(margin)
    {
        control->setParent(this);
        label->setParent(this);
        label->adjustSize();
        setMinimumSize(sizeHint());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The control counts with its preferred size, the label with its present one. For a
        // control of 100 by 24, a label of 40 by 16 and a margin of 2, a label on top gives 100 by
        // 42.
        const QSize c = FControl->sizeHint();
        const QSize l = FLabel->size();
        if (FPos == TLabelPos::lpTop)
            return {std::max(c.width(), l.width()), c.height() + l.height() + FMargin};
        // Any position other than lpTop is laid out as a label on the left. With the same sizes
        // and a margin of 8 this gives 148 by 24; the label's height plus 3 decides only when it
        // exceeds the control's height.
        return {c.width() + l.width() + FMargin, std::max(c.height(), l.height() + 3)};
    }

protected:
    // Places the control alone, leaving the strip above or to the left of it free for the label.
    // The control keeps its preferred height and takes the remaining width.
    void resizeEvent(QResizeEvent*) override
    {
        const QSize c = FControl->sizeHint();
        const QSize l = FLabel->size();
        if (FPos == TLabelPos::lpTop)
            FControl->setGeometry(0, l.height() + FMargin, width(), c.height());
        else
            FControl->setGeometry(l.width() + FMargin, 0, width() - l.width() - FMargin, c.height());
    }

private:
    QWidget* FControl;
    QLabel* FLabel;
    TLabelPos FPos;
    int FMargin;
};

// Works for controls that carry their own label component. The caption, margin and position are
// set before the slot is made, since the slot measures the label in its constructor. The caller
// puts the returned slot into a layout and keeps its own pointer to the control.
template <class TControl>
QWidget* PrefLabeled(TControl* control, const QString& caption, TLabelPos pos, int margin, QWidget* parent)
{
    control->setParent(parent);
    control->SetLabelMargin(margin);
    control->SetLabelText(caption);
    control->SetLabelPos(pos);
    return new TPrefLabeledSlot(control, control->LabelComponent(), pos, margin, parent);
}

// The label starts without a parent and gets one when a layout takes it. As the buddy, the control
// receives the focus when the user presses the caption's & letter.
QLabel* PrefLabelFor(QWidget* control, const QString& caption, const QString& name)
{
    auto* label = new QLabel(caption);
    label->setObjectName(name);
    label->setBuddy(control);
    return label;
}

// Serves two uses: marking postal numbers that fail their check, and highlighting the label of the
// spin box that has the focus.
void PrefSetRed(QLabel* label, bool red)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(pal);
}

// Mailer id: six digits when it starts with 0 to 8, nine when with 9.
bool PrefMailerIdValid(const QString& text)
{
    // Requires at least one digit, so empty text is turned away here and front() below always has
    // a character to read.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    // So 123456 and 912345678 pass, while 912345 fails because a leading 9 calls for nine digits.
    return text.size() == (text.front() == u'9' ? 9 : 6);
}

// Accepts exactly count digits: with a count of 3, 040 passes, while 40 and 04A fail.
bool PrefDigitsValid(const QString& text, int count)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return text.size() == count && digits.match(text).hasMatch();
}

} // namespace

// ---- TColorGrid -------------------------------------------------------------------------

namespace {
// Cell side in pixels, shared by painting, hit testing and the preferred size, so that a click
// lands in the cell that was drawn.
constexpr int kColorGridCell = 22;
}

// A 4 by 4 grid of colours from which a foreground and a background are picked. FForeground and
// FBackground hold the chosen cells, and FCursor is the cell that the keys F and B act on. The
// strong focus policy lets both Tab and a click bring the focus here, without which the keys would
// not arrive.
TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// Built on the first call and then shared. The conversion goes through ColorFromSetting, so
// FormCreate can compare these colours directly with the stored ones converted in the same way.
const std::array<QColor, 16>& TColorGrid::GridColors()
{
    static const std::array<QColor, 16> colors = [] {
        std::array<QColor, 16> list;
        for (int i = 0; i < 16; ++i)
            list[i] = ColorFromSetting(kPrefHintColors[i].Value);
        return list;
    }();
    return colors;
}

// Brings an index outside the grid to its nearest end, so 20 becomes 15. Changed is emitted even
// when the index stays the same; FormCreate relies on this to paint the sample field on loading.
void TColorGrid::SetForegroundIndex(int index)
{
    FForeground = std::clamp(index, 0, 15);
    update();
    emit Changed();
}

void TColorGrid::SetBackgroundIndex(int index)
{
    FBackground = std::clamp(index, 0, 15);
    update();
    emit Changed();
}

// Four cells of 22 pixels and one more for the edge, 89 each way.
QSize TColorGrid::sizeHint() const
{
    return {4 * kColorGridCell + 1, 4 * kColorGridCell + 1};
}

// Turns a position into a cell number counted row by row. The point (50, 30) gives column 2 and
// row 1, so cell 6; x = 88 gives column 4, outside the grid, and the result is -1.
int TColorGrid::CellAt(const QPoint& point) const
{
    const int column = point.x() / kColorGridCell;
    const int row = point.y() / kColorGridCell;
    if (column < 0 || column > 3 || row < 0 || row > 3)
        return -1;
    return row * 4 + column;
}

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < 16; ++i) {
        const QRect cell((i % 4) * kColorGridCell, (i / 4) * kColorGridCell, kColorGridCell, kColorGridCell);
        // A disabled grid shows plain button colour in place of its colours, which is the visible
        // sign that focus colours are switched off.
        painter.fillRect(cell, isEnabled() ? GridColors()[i] : palette().color(QPalette::Button));
        painter.setPen(Qt::gray);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        QString mark;
        if (i == FForeground)
            mark += QStringLiteral("FG");
        // When one cell holds both choices, the marks stand on two lines, FG above BG. Such a pair
        // can be picked here; bApplyClick is what refuses it.
        if (i == FBackground)
            mark += (mark.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("BG");
        if (!mark.isEmpty()) {
            // Black on light cells and white on dark ones, so that the mark can be read on its own
            // colour.
            painter.setPen(GridColors()[i].lightness() > 128 ? Qt::black : Qt::white);
            painter.drawText(cell, Qt::AlignCenter, mark);
        }
        // The inner frame shows where the keyboard cursor is, and only while the grid has the
        // focus. It is drawn with the pen left from above: grey on an unmarked cell, the
        // contrasting mark colour on a marked one.
        if (i == FCursor && hasFocus())
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event)
{
    const int cell = CellAt(event->position().toPoint());
    if (cell < 0)
        return;
    // Moved before the colour is set, so that the repaint asked for by the setter already shows
    // the cursor on the clicked cell.
    FCursor = cell;
    if (event->button() == Qt::LeftButton)
        SetForegroundIndex(cell);
    else if (event->button() == Qt::RightButton)
        SetBackgroundIndex(cell);
}

// F and B choose the cell under the cursor and return at once, because the setters repaint by
// themselves. Other keys go to the base class, which leaves them for the dialog to handle.
void TColorGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F: SetForegroundIndex(FCursor); return;
    case Qt::Key_B: SetBackgroundIndex(FCursor); return;
    // The cells form one ring of 16 for Left and Right: adding 15 modulo 16 steps back one, so 4
    // goes to 3 in the row above and 0 goes to 15. Adding instead of subtracting keeps the
    // remainder from going negative.
    case Qt::Key_Left: FCursor = (FCursor + 15) % 16; break;
    case Qt::Key_Right: FCursor = (FCursor + 1) % 16; break;
    // Adding 12 modulo 16 goes up one row within the same column and wraps at the top: cell 2
    // leads to 14, and cell 6 to 2.
    case Qt::Key_Up: FCursor = (FCursor + 12) % 16; break;
    case Qt::Key_Down: FCursor = (FCursor + 4) % 16; break;
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}

// ---- The dialog -------------------------------------------------------------------------

TfwPreferences::TfwPreferences(TfwMain* main, QWidget* parent) : QDialog(parent), FMain(main)
{
    setObjectName(QStringLiteral("fwPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Held as a replaceable function, so that a caller can send links elsewhere than to the
    // desktop's browser.
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are added in the order of the page constants (Desktop, FocusColors, Printers,
    // Offsets, PostalServices). SetPage, FormShow, the help topics and the changing Offsets
    // caption address them by index, so a page moved here must be moved there too.
    BuildDesktopPage();
    BuildFocusColorsPage();
    BuildPrintersPage();
    BuildOffsetsPage();
    BuildPostalPage();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    // Needs the layout made just above, since it adds its column to it. FormCreate follows last
    // because it fills controls from the pages and switches the Apply button.
    BuildButtons();
    FormCreate();
}

TfwPreferences::~TfwPreferences()
{
    // Covers a dialog destroyed without being closed through done: an edit of the postal record
    // still open is dropped, so that the shared data set is not left in the middle of it.
    CancelIndiciaEdit();
}

// Runs a command that may give up halfway by throwing EAbort, and ends it quietly there. Other
// exceptions pass through. Button handlers that can abort go through here so that the exception
// does not travel into Qt's event loop.
void TfwPreferences::Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
    }
}

// Does nothing while FLoading is set, because FormCreate triggers several of the same handlers
// that a user's change does.
void TfwPreferences::MarkModified()
{
    if (!FLoading)
        bApply->setEnabled(true);
}

// The Apply button doubles as the flag, so enabling or disabling it elsewhere also changes this
// answer and what OK does.
bool TfwPreferences::Modified() const
{
    return bApply->isEnabled();
}

// Returns null for an unknown name. The callers here use the result without testing it, so the
// names they pass must be found in kPrefGeneralRows.
QCheckBox* TfwPreferences::GeneralBox(const QString& name) const
{
    for (QCheckBox* box : FGeneralBoxes)
        if (box->objectName() == name)
            return box;
    return nullptr;
}

// ---- Building the pages ---------------------------------------------------------------

void TfwPreferences::BuildDesktopPage()
{
    TabDesktop = new QWidget;
    TabDesktop->setObjectName(QStringLiteral("TabDesktop"));
    PageControl1->addTab(TabDesktop, QStringLiteral("Desktop"));
    auto* layout = new QHBoxLayout(TabDesktop);

    auto* general = new QGroupBox(QStringLiteral(" &General "), TabDesktop);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto* column = new QVBoxLayout(general);
    for (const TPrefGeneralRow& row : kPrefGeneralRows) {
        auto* box = new QCheckBox(QString::fromUtf8(row.Caption), general);
        box->setObjectName(QLatin1String(row.Name));
        column->addWidget(box);
        FGeneralBoxes << box;
        // The clicked signal comes from the user and not from setChecked, so loading the boxes
        // sends nothing. The setting itself is written on Apply.
        connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
    }
    // These four are kept as members because other methods need them directly: for the first
    // focus, for key handling, for the text selection and for the background image being
    // available.
    chEnterIsTab = GeneralBox(QStringLiteral("chEnterIsTab"));
    chAutoSelect = GeneralBox(QStringLiteral("chAutoSelect"));
    chAutomaticReturn = GeneralBox(QStringLiteral("chAutomaticReturn"));
    chWantBackground = GeneralBox(QStringLiteral("chWantBackground"));
    // Takes effect at once on the edits of this dialog, so the user can try it; the stored setting
    // waits for Apply.
    connect(chAutoSelect, &QCheckBox::clicked, this, [this](bool on) { SetEditsAutoSelect(this, on); });
    layout->addWidget(general);
    // Comes after the page layout exists, as the group adds itself to that layout.
    BuildHintsGroup(TabDesktop);
}

void TfwPreferences::BuildHintsGroup(QWidget* page)
{
    gbHints = new QGroupBox(QStringLiteral(" H&ints "), page);
    gbHints->setObjectName(QStringLiteral("gbHints"));
    auto* grid = new QGridLayout(gbHints);

    coHintShape = new TLblComboBox;
    coHintShape->setObjectName(QStringLiteral("coHintShape"));
    coHintShape->addItems({QStringLiteral("Balloon "), QStringLiteral("Rectangle")});
    grid->addWidget(PrefLabeled(coHintShape, QStringLiteral("Shape"), TLabelPos::lpTop, 2, gbHints), 0, 0);
    // The activated signal reports a choice made by the user, so setCurrentIndex in FormCreate
    // does not come through here. The index is the stored value: 0 for Balloon, 1 for Rectangle.
    connect(coHintShape, &QComboBox::activated, this, [this](int index) {
        HintSettings().HintShape = index;
        MarkModified();
    });

    lbPosition = new QLabel(QStringLiteral("Position:"), gbHints);
    lbPosition->setObjectName(QStringLiteral("lbPosition"));
    auto* corners = new QHBoxLayout;
    corners->addWidget(lbPosition);
    auto* cornerGroup = new QButtonGroup(this);
    const char* const names[] = {"sbStyleUR", "sbStyleUL", "sbStyleLR", "sbStyleLL"};
    const char* const glyphs[] = {"\u2197", "\u2196", "\u2198", "\u2199"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(gbHints);
        button->setObjectName(QLatin1String(names[i]));
        button->setText(QString::fromUtf8(glyphs[i]));
        button->setCheckable(true);
        // The button's id is the stored HintCorner: 0 upper right, 1 upper left, 2 lower right, 3
        // lower left. The group keeps one corner chosen at a time.
        cornerGroup->addButton(button, i);
        corners->addWidget(button);
        sbStyle[i] = button;
    }
    connect(cornerGroup, &QButtonGroup::idClicked, this, [this](int id) {
        HintSettings().HintCorner = id;
        MarkModified();
    });
    grid->addLayout(corners, 0, 1);

    auto* delays = new QGroupBox(QStringLiteral(" &Time Delays "), gbHints);
    delays->setObjectName(QStringLiteral("gbTimeDelays"));
    auto* delayGrid = new QGridLayout(delays);
    trackbarShowTime = new QSlider(Qt::Horizontal, delays);
    trackbarShowTime->setObjectName(QStringLiteral("trackbarShowTime"));
    trackbarShowTime->setRange(1, 9);
    SetHint(trackbarShowTime, QStringLiteral("Delay (in seconds) before hints are displayed|"));
    trackbarHideTime = new QSlider(Qt::Horizontal, delays);
    trackbarHideTime->setObjectName(QStringLiteral("trackbarHideTime"));
    trackbarHideTime->setRange(5, 90);
    trackbarHideTime->setSingleStep(5);
    trackbarHideTime->setPageStep(5);
    trackbarHideTime->setTickInterval(5);
    trackbarHideTime->setTickPosition(QSlider::TicksBelow);
    SetHint(trackbarHideTime, QStringLiteral("Delay (in seconds) before hints are erased|"));
    lbShowTime = new QLabel(delays);
    lbShowTime->setObjectName(QStringLiteral("lbShowTime"));
    lbHideTime = new QLabel(delays);
    lbHideTime->setObjectName(QStringLiteral("lbHideTime"));
    delayGrid->addWidget(PrefLabelFor(trackbarShowTime, QStringLiteral("Show"), QStringLiteral("lbShow")), 0, 0);
    delayGrid->addWidget(trackbarShowTime, 0, 1);
    delayGrid->addWidget(lbShowTime, 0, 2);
    delayGrid->addWidget(PrefLabelFor(trackbarHideTime, QStringLiteral("Hide"), QStringLiteral("lbHide")), 1, 0);
    delayGrid->addWidget(trackbarHideTime, 1, 1);
    delayGrid->addWidget(lbHideTime, 1, 2);
    // Connected after the ranges are set. Setting a range can move the value, and TrackBarsChanged
    // would then copy it into the hint settings before FormCreate has read them.
    connect(trackbarShowTime, &QSlider::valueChanged, this, [this] { TrackBarsChanged(); });
    connect(trackbarHideTime, &QSlider::valueChanged, this, [this] {
        // The bar moves in steps of five seconds.
        const int snapped = (trackbarHideTime->value() + 2) / 5 * 5;
        // The value is rounded to the nearest five: 12 becomes 10 and 13 becomes 15. Setting the
        // rounded value sends the signal again, and that second pass, finding nothing to round,
        // does the update; the return keeps this pass from doing it as well.
        if (snapped != trackbarHideTime->value()) {
            trackbarHideTime->setValue(std::clamp(snapped, 5, 90));
            return;
        }
        TrackBarsChanged();
    });
    grid->addWidget(delays, 1, 0, 1, 2);

    bHintFont = new QPushButton(QStringLiteral("&Font"), gbHints);
    bHintFont->setObjectName(QStringLiteral("bHintFont"));
    SetHint(bHintFont, QStringLiteral("|Select the font to be used for hints"));
    connect(bHintFont, &QPushButton::clicked, this, [this] { Guarded([this] { bHintFontClick(); }); });
    grid->addWidget(bHintFont, 2, 0);

    HintColorCombo = new TLblComboBox;
    HintColorCombo->setObjectName(QStringLiteral("HintColorCombo"));
    // The stored number travels with each name as item data, which lets FormCreate find the entry
    // by value and HintColorChanged read it back.
    for (const TPrefColorItem& item : kPrefHintColors)
        HintColorCombo->addItem(QString::fromUtf8(item.Name), item.Value);
    HintColorCombo->view()->setMinimumWidth(150);
    SetHint(HintColorCombo, QStringLiteral("|Select the background color to be used for hints"));
    grid->addWidget(PrefLabeled(HintColorCombo, QStringLiteral("BG &Color:"), TLabelPos::lpLeft, 8, gbHints), 2, 1);
    connect(HintColorCombo, &QComboBox::activated, this, [this] { HintColorChanged(); });

    lbTestHints = new QLabel(gbHints);
    lbTestHints->setObjectName(QStringLiteral("lbTestHints"));
    // The hint on this label names the current hide delay, so eventFilter writes it anew when the
    // mouse comes over the label.
    lbTestHints->installEventFilter(this);
    grid->addWidget(lbTestHints, 3, 0, 1, 2);

    chHintsDisabled = new TLEDCheckBox(gbHints);
    chHintsDisabled->setObjectName(QStringLiteral("chHintsDisabled"));
    // The switch says disabled while the setting says enabled, hence the negation here, in
    // FormCreate and in bApplyClick.
    connect(chHintsDisabled, &TTogglerBase::clicked, this, [this] {
        HintSettings().HintsEnabled = !chHintsDisabled->Checked();
        UpdateHintsGroup();
        MarkModified();
    });
    grid->addWidget(chHintsDisabled, 4, 0, 1, 2);
    // The cast holds because BuildDesktopPage gives the page a QHBoxLayout; another kind of layout
    // there would break this line.
    static_cast<QHBoxLayout*>(page->layout())->addWidget(gbHints);
}

void TfwPreferences::BuildFocusColorsPage()
{
    TabFocusColors = new QWidget;
    TabFocusColors->setObjectName(QStringLiteral("TabFocusColors"));
    PageControl1->addTab(TabFocusColors, QStringLiteral("Focus Colors"));
    auto* layout = new QGridLayout(TabFocusColors);
    ColorGrid = new TColorGrid(TabFocusColors);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    // Changed also comes from the setters called in FormCreate. ColorGridChanged tells the two
    // cases apart by FLoading.
    connect(ColorGrid, &TColorGrid::Changed, this, [this] { ColorGridChanged(); });
    edCurrentSetting = new QLineEdit(QStringLiteral(" CURRENT SETTING"), TabFocusColors);
    edCurrentSetting->setObjectName(QStringLiteral("edCurrentSetting"));
    edCurrentSetting->setReadOnly(true);
    // Read-only but still able to take the focus; the filter passes it on to the grid when the
    // grid is enabled.
    edCurrentSetting->installEventFilter(this);
    SetHint(edCurrentSetting, QStringLiteral("Appearance of a focused control|"));
    chFocusDisabled = new TLEDCheckBox(TabFocusColors);
    chFocusDisabled->setObjectName(QStringLiteral("chFocusDisabled"));
    // The setting is written and passed to the main window at once, so the effect can be seen
    // before Apply.
    connect(chFocusDisabled, &TTogglerBase::clicked, this, [this] {
        FocusColorSettings().FocusActive = !chFocusDisabled->Checked();
        FMain->ApplySettingsToComponents();
        UpdateFocusCaption();
        MarkModified();
    });
    auto* memo = PrefInstructions(
        QStringLiteral("memoFocusColorInstructions"),
        PrefLines({"The control that is receiving keyboard input is said to ",
                   "have the \"Input Focus\". To identify the control with the ",
                   "input focus, Formwell sets the foreground (FG) ",
                   "and background (BG) colors as shown in the CURRENT ", "SETTING box.", "",
                   "The foreground and background colors are indicated in ",
                   "the Focus Color Grid. You can change these settings ",
                   "using the mouse (or keyboard) as follows:", "",
                   "Foreground color: Set with the left mouse or letter 'F'",
                   "Background color: Set with the right mouse or letter 'B' "}),
        TabFocusColors);
    memo->installEventFilter(this);
    layout->addWidget(ColorGrid, 0, 0);
    layout->addWidget(edCurrentSetting, 1, 0);
    layout->addWidget(chFocusDisabled, 2, 0);
    layout->addWidget(memo, 0, 1, 3, 1);
}

void TfwPreferences::BuildPrintersPage()
{
    TabPrinters = new QWidget;
    TabPrinters->setObjectName(QStringLiteral("TabPrinters"));
    PageControl1->addTab(TabPrinters, QStringLiteral("Printers"));
    auto* layout = new QGridLayout(TabPrinters);

    rgConfigureFor = new QGroupBox(QStringLiteral(" &Configure for "), TabPrinters);
    rgConfigureFor->setObjectName(QStringLiteral("rgConfigureFor"));
    ConfigureForGroup = new QButtonGroup(this);
    auto* configLayout = new QVBoxLayout(rgConfigureFor);
    // The ids count from 0 in the order of the captions, and Configuration uses them as indexes
    // into kPrefConfigurations.
    int id = 0;
    for (const char* item : {"PCL", "Dot Matrix", "GDI"}) {
        auto* button = new QRadioButton(QLatin1String(item), rgConfigureFor);
        ConfigureForGroup->addButton(button, id++);
        configLayout->addWidget(button);
    }
    auto* help = new QLabel(QStringLiteral("<a href=\"#\">Configuration Help?</a>"), rgConfigureFor);
    help->setObjectName(QStringLiteral("pnConfigurationHelp"));
    SetHint(help, QStringLiteral("Click here for help deciding which configuration to choose|"));
    connect(help, &QLabel::linkActivated, this, [this] {
        // Help is optional: with no handler assigned, the link does nothing.
        if (ShowHelpTopic)
            ShowHelpTopic(895);
    });
    configLayout->addWidget(help);
    // Sent for clicks only. FormCreate checks a button in code and therefore calls
    // rgConfigureForClick itself.
    connect(ConfigureForGroup, &QButtonGroup::idClicked, this, [this] { rgConfigureForClick(); });
    layout->addWidget(rgConfigureFor, 0, 0, 2, 1);

    auto* printers = new QGroupBox(QStringLiteral(" &Printers to be used "), TabPrinters);
    printers->setObjectName(QStringLiteral("gbPrinters"));
    auto* printerLayout = new QVBoxLayout(printers);
    coReportPrinter = new TLblComboBox;
    coReportPrinter->setObjectName(QStringLiteral("coReportPrinter"));
    coFormPrinter = new TLblComboBox;
    coFormPrinter->setObjectName(QStringLiteral("coFormPrinter"));
    printerLayout->addWidget(PrefLabeled(coReportPrinter, QStringLiteral("Reports:"), TLabelPos::lpLeft, 8, printers));
    printerLayout->addWidget(PrefLabeled(coFormPrinter, QStringLiteral("Forms:"), TLabelPos::lpLeft, 8, printers));
    connect(coReportPrinter, &QComboBox::activated, this, [this] { PrinterChosen(true); });
    connect(coFormPrinter, &QComboBox::activated, this, [this] { PrinterChosen(false); });
    layout->addWidget(printers, 0, 1);

    auto* options = new QWidget(TabPrinters);
    auto* optionLayout = new QGridLayout(options);
    chAdjustClipping = new QCheckBox(QStringLiteral("A&djust output when clipped"), options);
    chAdjustClipping->setObjectName(QStringLiteral("chAdjustClipping"));
    chNewJobPerPage = new QCheckBox(QStringLiteral("&Start each batch as a new job"), options);
    chNewJobPerPage->setObjectName(QStringLiteral("chNewJobPerPage"));
    edBatchSize = new QSpinBox(options);
    edBatchSize->setObjectName(QStringLiteral("edBatchSize"));
    edBatchSize->setRange(1, 100);
    SetHint(edBatchSize, QStringLiteral("Indicates the number of pages per batch|"));
    edVReg = new QSpinBox(options);
    edVReg->setObjectName(QStringLiteral("edVReg"));
    edVReg->setRange(0, 75);
    SetHint(edVReg, QStringLiteral("Indicates the adjustment to the printer's vertical registration|"));
    lbBatchSize = PrefLabelFor(edBatchSize, QStringLiteral("Batch:"), QStringLiteral("lbBatchSize"));
    lbVReg = PrefLabelFor(edVReg, QStringLiteral("Vert. Reg.:"), QStringLiteral("lbVReg"));
    optionLayout->addWidget(chAdjustClipping, 0, 0, 1, 2);
    optionLayout->addWidget(chNewJobPerPage, 1, 0, 1, 2);
    optionLayout->addWidget(lbBatchSize, 2, 0);
    optionLayout->addWidget(edBatchSize, 2, 1);
    optionLayout->addWidget(lbVReg, 3, 0);
    optionLayout->addWidget(edVReg, 3, 1);
    connect(chAdjustClipping, &QCheckBox::clicked, this, [this] { MarkModified(); });
    // The batch size has a meaning only while batches are separate jobs, so its spin box follows
    // this box right away.
    connect(chNewJobPerPage, &QCheckBox::clicked, this, [this] {
        UpdateBatchSpinner();
        MarkModified();
    });

    gbW2DotMatrix = new QGroupBox(QStringLiteral(" &W-2 Dot Matrix "), options);
    gbW2DotMatrix->setObjectName(QStringLiteral("gbW2DotMatrix"));
    auto* w2 = new QHBoxLayout(gbW2DotMatrix);
    rbW21Wide = new QRadioButton(QStringLiteral("1 - Wide"), gbW2DotMatrix);
    rbW21Wide->setObjectName(QStringLiteral("rbW21Wide"));
    rbW22Wide = new QRadioButton(QStringLiteral("2 - Wide"), gbW2DotMatrix);
    rbW22Wide->setObjectName(QStringLiteral("rbW22Wide"));
    edColumnOffset = new QSpinBox(gbW2DotMatrix);
    edColumnOffset->setObjectName(QStringLiteral("edColumnOffset"));
    edColumnOffset->setRange(0, 3);
    lbColumnOffset = PrefLabelFor(edColumnOffset, QStringLiteral("Offset:"), QStringLiteral("lbColumnOffset"));
    w2->addWidget(rbW21Wide);
    w2->addWidget(rbW22Wide);
    w2->addWidget(lbColumnOffset);
    w2->addWidget(edColumnOffset);
    for (QRadioButton* button : {rbW21Wide, rbW22Wide})
        connect(button, &QRadioButton::clicked, this, [this] { MarkModified(); });
    optionLayout->addWidget(gbW2DotMatrix, 4, 0, 1, 2);
    for (QSpinBox* spin : {edBatchSize, edVReg, edColumnOffset}) {
        // Unlike clicked, valueChanged also fires when code sets the value, so loading is kept
        // from counting as a change by FLoading. The ranges were set before this point, so moving
        // a value into its range raises no signal here either.
        connect(spin, &QSpinBox::valueChanged, this, [this] { MarkModified(); });
        // Lets eventFilter turn the label red while its spin box has the focus.
        spin->installEventFilter(this);
    }

    chAutomaticRelease = new QCheckBox(QStringLiteral("A&utomatic release of laser forms"), options);
    chAutomaticRelease->setObjectName(QStringLiteral("chAutomaticRelease"));
    chAutomaticDownload = new QCheckBox(QStringLiteral("Automatic &download of PELM laser fonts"), options);
    chAutomaticDownload->setObjectName(QStringLiteral("chAutomaticDownload"));
    for (QCheckBox* box : {chAutomaticRelease, chAutomaticDownload})
        connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
    optionLayout->addWidget(chAutomaticRelease, 5, 0, 1, 2);
    optionLayout->addWidget(chAutomaticDownload, 6, 0, 1, 2);
    layout->addWidget(options, 1, 1);

    auto* memo = PrefInstructions(
        QStringLiteral("memoPrinterInformation"),
        PrefLines({"If you will not be using a dot matrix printer, the Windows GDI ",
                   "configuration is recommended. Dot matrix printers must be ",
                   "configured for a VMI of 6 lines/in and an HMI of 10 char/in. ",
                   "For detailed information on which configuration to choose, ",
                   "click on the \"Configuration Help?\" link."}),
        TabPrinters);
    memo->installEventFilter(this);
    layout->addWidget(memo, 2, 0, 1, 2);

    bPrintClipRectangle = new QPushButton(QStringLiteral("Print a Clipping &Rectangle"), TabPrinters);
    bPrintClipRectangle->setObjectName(QStringLiteral("bPrintClipRectangle"));
    SetHint(bPrintClipRectangle, QStringLiteral("Draws a clipping rectangle on the printer you specify|"));
    connect(bPrintClipRectangle, &QPushButton::clicked, this, [this] { Guarded([this] { bPrintClipRectangleClick(); }); });
    bPELMForms = new QPushButton(QStringLiteral("&Forms"), TabPrinters);
    bPELMForms->setObjectName(QStringLiteral("bPELMForms"));
    SetHint(bPELMForms, QStringLiteral("PELM Forms Division~(part numbers and pricing)|"));
    connect(bPELMForms, &QPushButton::clicked, this, [this] { bPELMFormsClick(); });
    layout->addWidget(bPrintClipRectangle, 3, 0);
    layout->addWidget(bPELMForms, 3, 1);
}

void TfwPreferences::BuildOffsetsPage()
{
    TabLaserOffsets = new QWidget;
    TabLaserOffsets->setObjectName(QStringLiteral("TabLaserOffsets"));
    PageControl1->addTab(TabLaserOffsets, QStringLiteral("PCL, GDI Offsets"));
    auto* layout = new QGridLayout(TabLaserOffsets);
    listSupportedForms = new QListWidget(TabLaserOffsets);
    listSupportedForms->setObjectName(QStringLiteral("listSupportedForms"));
    // The rows follow FormTypeTable, so a row number in this list is also the index into the
    // offset arrays. Sorting or filtering the list would attach offsets to the wrong forms.
    for (const FormType& row : FormTypeTable)
        listSupportedForms->addItem(QString(row.FormName));
    layout->addWidget(PrefLabelFor(listSupportedForms, QStringLiteral("Supported &Forms (Preprinted)"),
                                   QStringLiteral("lbSupportedForms")),
                      0, 0);
    layout->addWidget(listSupportedForms, 1, 0, 4, 1);
    // Also fires for setCurrentRow in FormCreate, which is how the first offsets get into the
    // edits.
    connect(listSupportedForms, &QListWidget::currentRowChanged, this, [this] { ShowSelectedOffsets(); });
    connect(listSupportedForms, &QListWidget::itemDoubleClicked, this, [this] { edLaserRowOffset->setFocus(); });

    rgPrinterType = new QGroupBox(QStringLiteral(" C&onfiguration "), TabLaserOffsets);
    rgPrinterType->setObjectName(QStringLiteral("rgPrinterType"));
    PrinterTypeGroup = new QButtonGroup(this);
    auto* typeLayout = new QHBoxLayout(rgPrinterType);
    int id = 0;
    for (const char* item : {"PCL", "GDI"}) {
        auto* button = new QRadioButton(QLatin1String(item), rgPrinterType);
        PrinterTypeGroup->addButton(button, id++);
        typeLayout->addWidget(button);
    }
    connect(PrinterTypeGroup, &QButtonGroup::idClicked, this, [this] { rgPrinterTypeClick(); });
    layout->addWidget(rgPrinterType, 1, 1);

    edLaserRowOffset = new TLblEdit;
    edLaserRowOffset->setObjectName(QStringLiteral("edLaserRowOffset"));
    edLaserColumnOffset = new TLblEdit;
    edLaserColumnOffset->setObjectName(QStringLiteral("edLaserColumnOffset"));
    int row = 2;
    for (auto [edit, caption] : {std::pair{edLaserRowOffset, "&Row Offset"}, std::pair{edLaserColumnOffset, "&Column Offset"}}) {
        edit->SetLabelColon(false);
        layout->addWidget(PrefLabeled(edit, QLatin1String(caption), TLabelPos::lpTop, 2, TabLaserOffsets), row++, 1);
        // The value is checked and stored when the edit loses the focus, in OffsetEditExit, and
        // not at each keystroke: a half-typed text such as "-" is no number yet.
        edit->installEventFilter(this);
        // The textEdited signal reports typing and not setText, so showing another form's offsets
        // does not enable Apply.
        connect(edit, &QLineEdit::textEdited, this, [this] { MarkModified(); });
    }
    auto* memo = PrefInstructions(
        QStringLiteral("memoOffsetInstructions"),
        PrefLines({"If you are experiencing alignment problems when ",
                   "printing on preprinted forms, a simple adjustment ",
                   "(\"offset\") to the row and/or column print positions ",
                   "will generally solve the problem.", "",
                   "From the list of \"Supported Forms\", double-click the ",
                   "form to be adjusted. Then, enter the \"Row Offset\" ",
                   "and/or \"Column Offset\" to be used.", "",
                   "For example, in order to shift data up by \u00bd row ",
                   "and to the right by 1\u00bc columns, you would enter a ",
                   "row offset of -.50 and a column offset of 1.25"}),
        TabLaserOffsets);
    memo->installEventFilter(this);
    layout->addWidget(memo, 4, 1);
    // Each visit to the page goes back to the offsets of the configuration chosen on the Printers
    // page, whatever type was shown last.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabLaserOffsets)
            TabLaserOffsetsShow();
    });
}

void TfwPreferences::BuildPostalPage()
{
    TabUSPS = new QWidget;
    TabUSPS->setObjectName(QStringLiteral("TabUSPS"));
    PageControl1->addTab(TabUSPS, QStringLiteral("US Postal Services"));
    auto* layout = new QVBoxLayout(TabUSPS);
    // Without an active data set no binder is made. The page still appears, with edits that are
    // bound to nothing.
    if (FWDM && FWDM->Indicia.Active()) {
        FIndicia = new TDBBinder(&FWDM->Indicia, this);
        // The binder reports a move to a record as well as an edit. Only the Edit state counts as
        // a change by the user; the label colours are renewed in both cases.
        FIndicia->OnDataChange = [this](const TField*) {
            if (FWDM->Indicia.State() == TDataSetState::Edit)
                MarkModified();
            UpdateIdLabels();
        };
    }
    // Makes an edit in upper case with word capitalizing off, and binds it when there is a binder.
    // The edits on this page come from here so that they behave alike.
    const auto makeEdit = [this](const char* name, const char* field, QWidget* parent) {
        auto* edit = new TDBEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->UpperCase = true;
        edit->SetCapitalizeFirst(false);
        if (FIndicia)
            edit->SetDataField(FIndicia, QLatin1String(field));
        return edit;
    };

    auto* barcode = new QGroupBox(QStringLiteral(" Intelligent &Mail\u00ae Barcode "), TabUSPS);
    barcode->setObjectName(QStringLiteral("gbIMB"));
    auto* form = new QGridLayout(barcode);
    edIMBMID = makeEdit("edIMBMID", "IMBMID", barcode);
    // Nine is the longer of the two lengths PrefMailerIdValid accepts.
    edIMBMID->setMaxLength(9);
    SetHint(edIMBMID, QStringLiteral("The Mailer ID identifies Mail Owners and/or Mailing Agents|"));
    edIMBSID = makeEdit("edIMBSID", "IMBSID", barcode);
    edIMBBID = makeEdit("edIMBBID", "IMBBID", barcode);
    for (TDBEdit* edit : {edIMBSID, edIMBBID})
        edit->setReadOnly(true);
    lbIMBMID = PrefLabelFor(edIMBMID, QStringLiteral("Mailer ID:"), QStringLiteral("lbIMBMID"));
    lbIMBSID = PrefLabelFor(edIMBSID, QStringLiteral("Service Type ID:"), QStringLiteral("lbIMBSID"));
    lbIMBBID = PrefLabelFor(edIMBBID, QStringLiteral("Barcode ID:"), QStringLiteral("lbIMBBID"));
    int row = 0;
    for (auto [label, edit] : {std::pair{lbIMBMID, edIMBMID}, std::pair{lbIMBSID, edIMBSID}, std::pair{lbIMBBID, edIMBBID}}) {
        form->addWidget(label, row, 0);
        form->addWidget(edit, row++, 1);
    }
    // Rechecks at each keystroke, before the binder has stored anything, so the label loses its
    // red as soon as the number is complete.
    connect(edIMBMID, &QLineEdit::textChanged, this, [this] { UpdateIdLabels(); });
    auto* ribbs = new QLabel(QStringLiteral("<a href=\"#\">USPS RIBBS Website</a>"), barcode);
    ribbs->setObjectName(QStringLiteral("RzURLLabel1"));
    SetHint(ribbs, QStringLiteral("Visit the Rapid Information Bulletin Board System (RIBBS) website|"));
    connect(ribbs, &QLabel::linkActivated, this, [this] { RzURLLabel1Click(); });
    // The loop left row at 3, so the link goes below the three edits.
    form->addWidget(ribbs, row, 1);
    layout->addWidget(barcode);

    auto* indicia = new QGroupBox(QStringLiteral(" &First-Class Indicia "), TabUSPS);
    indicia->setObjectName(QStringLiteral("gbIndicia"));
    auto* lines = new QGridLayout(indicia);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        // Name and field depend on the line number and are set below: i = 0 gives edIndiciaLine1
        // and field Line1.
        edIndiciaLine[i] = makeEdit("", "", indicia);
        edIndiciaLine[i]->setObjectName(QStringLiteral("edIndiciaLine") + n);
        edIndiciaLine[i]->setMaxLength(20);
        if (FIndicia)
            edIndiciaLine[i]->SetDataField(FIndicia, QStringLiteral("Line") + n);
        lines->addWidget(PrefLabelFor(edIndiciaLine[i], QStringLiteral("Line ") + n + u':', QStringLiteral("lbLine") + n), i, 0);
        lines->addWidget(edIndiciaLine[i], i, 1);
    }
    cbPrintIndicia = new TDBCheckBox(QStringLiteral("&Print on Pressure Seal Forms"), indicia);
    cbPrintIndicia->setObjectName(QStringLiteral("cbPrintIndicia"));
    SetHint(cbPrintIndicia, QStringLiteral("If checked, the indicia will print on pressure seal forms|"));
    if (FIndicia)
        cbPrintIndicia->SetDataField(FIndicia, QStringLiteral("Active"));
    lines->addWidget(cbPrintIndicia, 5, 1);
    layout->addWidget(indicia);
    layout->addStretch();
}

void TfwPreferences::BuildButtons()
{
    auto* column = new QVBoxLayout;
    bOkay = new QPushButton(QStringLiteral("OK"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bApply = new QPushButton(QStringLiteral("&Apply"), this);
    bApply->setObjectName(QStringLiteral("bApply"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    for (QPushButton* button : {bOkay, bCancel, bApply, bHelp}) {
        // QDialog would otherwise press a button when Enter is typed in an edit, which would get
        // in the way of Enter moving to the next field.
        button->setAutoDefault(false);
        column->addWidget(button);
    }
    column->addStretch();
    // The constructor installs a QHBoxLayout before calling this; the cast and the place of the
    // column depend on it.
    static_cast<QHBoxLayout*>(layout())->addLayout(column);
    connect(bOkay, &QPushButton::clicked, this, [this] { Guarded([this] { bOkayClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
    connect(bApply, &QPushButton::clicked, this, [this] { Guarded([this] { bApplyClick(); }); });
    connect(bHelp, &QPushButton::clicked, this, [this] {
        // One help topic per page in tab order. The clamp keeps an index of -1, which a tab widget
        // gives when it has no page, within the array.
        static const int topics[] = {1000, 1010, 1020, 1030, 2790};
        if (ShowHelpTopic)
            ShowHelpTopic(topics[std::clamp(PageControl1->currentIndex(), 0, 4)]);
    });
}

// ---- Creating and showing ----------------------------------------------------------------

void TfwPreferences::FormCreate()
{
    // Stays set after this method ends and is cleared in FormShow, so whatever happens between
    // creating and the first show does not count as a change either.
    FLoading = true;
    bApply->setEnabled(false);
    chWantBackground->setEnabled(BackgroundAvailable);
    for (const TPrefGeneralRow& row : kPrefGeneralRows)
        GeneralBox(QLatin1String(row.Name))->setChecked(*row.Setting);

    // Looks the colour up by its stored number; -1 means the table does not have it.
    int colorIndex = HintColorCombo->findData(HintSettings().BalloonColor);
    if (colorIndex < 0) {
        // A colour of an earlier choice stays choosable as it is.
        HintColorCombo->addItem(ColorFromSetting(HintSettings().BalloonColor).name(), HintSettings().BalloonColor);
        colorIndex = HintColorCombo->count() - 1;
    }
    HintColorCombo->setCurrentIndex(colorIndex);
    chHintsDisabled->SetChecked(!HintSettings().HintsEnabled);
    // Stored numbers outside the choices are brought to the nearest valid one, so that a damaged
    // setting does not index past the buttons or clear the list.
    coHintShape->setCurrentIndex(std::clamp(HintSettings().HintShape, 0, 1));
    sbStyle[std::clamp(HintSettings().HintCorner, 0, 3)]->setChecked(true);
    UpdateHintsGroup();
    {
        // The signals are blocked because a change of either bar runs TrackBarsChanged, which
        // copies both bars into the settings. Setting the show delay alone would overwrite the
        // stored hide delay before the next line reads it.
        const QSignalBlocker showBlocker(trackbarShowTime);
        const QSignalBlocker hideBlocker(trackbarHideTime);
        trackbarShowTime->setValue(HintSettings().HintShowDelay);
        trackbarHideTime->setValue(HintSettings().HintHideDelay);
    }
    // Called by hand since the signals were blocked: it writes the labels, and stores the delays
    // as the bars took them, within 1 to 9 and 5 to 90 seconds.
    TrackBarsChanged();

    // A stored colour that matches no cell leaves its choice on cell 0, black.
    int background = 0;
    int foreground = 0;
    for (int i = 0; i < 16; ++i) {
        if (TColorGrid::GridColors()[i] == ColorFromSetting(FocusColorSettings().FocusBGColor))
            background = i;
        if (TColorGrid::GridColors()[i] == ColorFromSetting(FocusColorSettings().FocusFGColor))
            foreground = i;
    }
    // Both setters emit Changed, which colours the sample field. Under FLoading the handler stops
    // there, so the stored colours are not touched by showing them.
    ColorGrid->SetBackgroundIndex(background);
    ColorGrid->SetForegroundIndex(foreground);
    chFocusDisabled->SetChecked(!FocusColorSettings().FocusActive);
    UpdateFocusCaption();

    const QStringList printers = ProgramPrinterNames();
    coReportPrinter->addItems(printers);
    coFormPrinter->addItems(printers);
    chAdjustClipping->setChecked(PrinterSettings().AdjustClipping);
    chNewJobPerPage->setChecked(PrinterSettings().NewJobPerPage);
    // Any letter other than L and D counts as GDI.
    const int config = PrinterSettings().ConfigLGD == u'L' ? 0 : PrinterSettings().ConfigLGD == u'D' ? 1 : 2;
    ConfigureForGroup->button(config)->setChecked(true);
    rbW21Wide->setChecked(PrinterSettings().W2Width == 1);
    rbW22Wide->setChecked(PrinterSettings().W2Width == 2);
    edColumnOffset->setValue(PrinterSettings().W2Offset);
    edBatchSize->setValue(PrinterSettings().BatchSize);
    edVReg->setValue(PrinterSettings().VReg);
    chAutomaticRelease->setChecked(PrinterSettings().AutoRelease);
    chAutomaticDownload->setChecked(PrinterSettings().AutoDownload);

    // Starts the offsets list at the form the user is working on: the active form window carries
    // its row in FormTypeTable as a property. Without such a window, or with a missing or
    // out-of-range number, the first row is taken.
    int formRow = 0;
    if (QWidget* form = FMain ? FMain->ActiveFormWindow() : nullptr) {
        bool tagged = false;
        const int tag = form->property(FormWindowTagProperty).toInt(&tagged);
        if (tagged && tag >= 0 && tag < FormTypeCount)
            formRow = tag;
    }
    listSupportedForms->setCurrentRow(formRow);
    // Run after the printer lists are filled and a configuration is checked, because it selects
    // the printers by name, sets which options are enabled and loads the matching offsets.
    rgConfigureForClick();
    SetEditsAutoSelect(this, DesktopSettings().AutoSelect);
    if (FIndicia)
        FIndicia->RefreshControls();
    UpdateIdLabels();
    // Leaves Apply off after loading, whatever the filled controls set in motion.
    bApply->setEnabled(false);
}

// Ignores a number outside the pages and leaves the current page in place.
void TfwPreferences::SetPage(int page)
{
    if (page >= Desktop && page <= PostalServices)
        PageControl1->setCurrentIndex(page);
}

void TfwPreferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FLoading is still set on the first show alone, as FormShow clears it. Showing the dialog
    // again therefore keeps its position and focus.
    if (FLoading)
        FormShow();
}

void TfwPreferences::FormShow()
{
    // Moves to the first record only in Browse state, since moving during an edit would interfere
    // with it.
    if (FWDM && FWDM->Indicia.Active() && FWDM->Indicia.State() == TDataSetState::Browse)
        FWDM->Indicia.First();
    // From here on the handlers write settings and enable Apply.
    FLoading = false;
    // Centres the dialog in the area the desktop leaves free. On an area of 1920 by 1040 at the
    // origin, a dialog of 600 by 400 goes to 959 - 299 = 660 across and 519 - 199 = 320 down.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    switch (PageControl1->currentIndex()) {
    case Desktop: chEnterIsTab->setFocus(); break;
    case FocusColors:
        // A disabled grid cannot take the focus, so the switch that would enable it gets it
        // instead.
        if (chFocusDisabled->Checked())
            chFocusDisabled->setFocus();
        else
            ColorGrid->setFocus();
        break;
    case Printers: coReportPrinter->setFocus(); break;
    case Offsets: listSupportedForms->setFocus(); break;
    default: break;
    }
    UpdateBatchSpinner();
}

// ---- Hints and focus colours --------------------------------------------------------------

void TfwPreferences::UpdateHintsGroup()
{
    const bool disabled = chHintsDisabled->Checked();
    // Direct children are enough, because Qt disables what is inside them along with them. The
    // switch itself is left out; otherwise the user could not turn hints on again.
    for (QWidget* child : gbHints->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != chHintsDisabled)
            child->setEnabled(!disabled);
    chHintsDisabled->SetCaption(disabled ? kPrefDisabledCaption : kPrefEnabledCaption);
    for (QToolButton* button : sbStyle)
        button->setEnabled(!disabled);
    lbPosition->setEnabled(!disabled);
}

void TfwPreferences::UpdateFocusCaption()
{
    const bool disabled = chFocusDisabled->Checked();
    chFocusDisabled->SetCaption(disabled ? kPrefDisabledCaption : kPrefEnabledCaption);
    // Also decides whether bApplyClick checks the two focus colours: it skips a disabled grid.
    ColorGrid->setEnabled(!disabled);
}

// Brings the labels, the test text and the stored delays into line with both bars, whichever of
// them moved.
void TfwPreferences::TrackBarsChanged()
{
    lbShowTime->setText(QString::number(trackbarShowTime->value()) + QStringLiteral(" sec"));
    lbHideTime->setText(QString::number(trackbarHideTime->value()) + QStringLiteral(" sec"));
    lbTestHints->setText(QStringLiteral("TEST (rest your mouse here for %1 sec)").arg(trackbarShowTime->value()));
    HintSettings().HintShowDelay = trackbarShowTime->value();
    HintSettings().HintHideDelay = trackbarHideTime->value();
    MarkModified();
}

// Shared end of the changes to hint font and colour: the main window passes the new look on at
// once, so the test label can show it before Apply.
void TfwPreferences::ApplyHintLook()
{
    if (FMain)
        FMain->ApplySettingsToComponents();
    MarkModified();
}

void TfwPreferences::HintColorChanged()
{
    HintSettings().BalloonColor = HintColorCombo->currentData().toInt();
    ApplyHintLook();
}

void TfwPreferences::bHintFontClick()
{
    QFont font(HintSettings().BalloonFontName, HintSettings().BalloonFontSize);
    ApplyFontStyleBits(font, HintSettings().BalloonFontStyle);
    QFontDialog fonts(font, this);
    fonts.setObjectName(QStringLiteral("HintFontDialog"));
    // The preferences window stays on top, so the font dialog needs the same flag to avoid opening
    // behind it.
    fonts.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Cancelling here leaves the hint font and its colour as they were. Cancelling the colour
    // dialog further down still keeps the font just chosen.
    if (Prompter().RunDialog(fonts) != QDialog::Accepted)
        return;
    const QFont chosen = fonts.selectedFont();
    HintSettings().BalloonFontName = chosen.family();
    // Keeps the size between 6 and 24 points. QFont reports -1 for a font sized in pixels, and
    // that becomes 6.
    HintSettings().BalloonFontSize = std::clamp(chosen.pointSize(), 6, 24);
    HintSettings().BalloonFontStyle = FontStyleBits(chosen);
    // The font dialog has no colour of its own: the text colour comes next.
    QColorDialog colors(ColorFromSetting(HintSettings().BalloonFontColor), this);
    colors.setObjectName(QStringLiteral("HintFontColorDialog"));
    colors.setWindowTitle(QStringLiteral("Hint Font Color"));
    if (Prompter().RunDialog(colors) == QDialog::Accepted)
        HintSettings().BalloonFontColor = ColorSetting(colors.selectedColor());
    ApplyHintLook();
}

// The sample field follows the grid at all times, also during loading; the settings and the main
// window follow only once loading is over.
void TfwPreferences::ColorGridChanged()
{
    QPalette pal = edCurrentSetting->palette();
    pal.setColor(QPalette::Base, ColorGrid->BackgroundColor());
    pal.setColor(QPalette::Text, ColorGrid->ForegroundColor());
    edCurrentSetting->setPalette(pal);
    if (FLoading)
        return;
    FocusColorSettings().FocusBGColor = ColorSetting(ColorGrid->BackgroundColor());
    FocusColorSettings().FocusFGColor = ColorSetting(ColorGrid->ForegroundColor());
    if (FMain)
        FMain->ApplySettingsToComponents();
    MarkModified();
}

// ---- Printers --------------------------------------------------------------------------

QChar TfwPreferences::Configuration() const
{
    const int id = ConfigureForGroup->checkedId();
    // The clamp covers -1, which the group returns when no button is checked; that case reads as
    // L.
    return QLatin1Char(kPrefConfigurations[std::clamp(id, 0, 2)]);
}

// Adapts the page to the chosen configuration. Dot matrix has the W-2 group, PCL has form release
// and font download, and GDI has clipping and batches. Afterwards the printers remembered for that
// configuration are selected and the offsets page switches to the matching type.
void TfwPreferences::rgConfigureForClick()
{
    MarkModified();
    const QChar config = Configuration();
    gbW2DotMatrix->setEnabled(config == u'D');
    // Under PCL the column offset takes the button colour to look switched off, and under dot
    // matrix the normal field colour; GDI leaves its colour as it was.
    if (config != u'G') {
        QPalette pal = edColumnOffset->palette();
        pal.setColor(QPalette::Base, config == u'L' ? palette().color(QPalette::Button)
                                                    : palette().color(QPalette::Base));
        edColumnOffset->setPalette(pal);
    }
    chAutomaticRelease->setEnabled(config == u'L');
    chAutomaticDownload->setEnabled(config == u'L');
    chAdjustClipping->setEnabled(config == u'G');
    chNewJobPerPage->setEnabled(config == u'G');
    UpdateBatchSpinner();

    // A remembered printer that is no longer in the list gives -1, which leaves the list without a
    // selection. The stored name stays until the user picks another, because setCurrentIndex does
    // not send activated.
    const auto select = [](QComboBox* list, const QString& name) { list->setCurrentIndex(list->findText(name)); };
    if (config == u'L') {
        select(coReportPrinter, PrinterSettings().LaserReport);
        select(coFormPrinter, PrinterSettings().LaserForm);
    } else if (config == u'D') {
        select(coReportPrinter, PrinterSettings().DotReport);
        select(coFormPrinter, PrinterSettings().DotForm);
    } else {
        select(coReportPrinter, PrinterSettings().GDIReport);
        select(coFormPrinter, PrinterSettings().GDIForm);
    }
    // Called here because the offset type depends on the configuration, even though the offsets
    // page is not in view.
    TabLaserOffsetsShow();
}

// The batch size needs both GDI and separate jobs; the vertical registration needs GDI alone. The
// labels copy the state of their spin boxes.
void TfwPreferences::UpdateBatchSpinner()
{
    const bool gdi = Configuration() == u'G';
    edBatchSize->setEnabled(gdi && chNewJobPerPage->isChecked());
    edVReg->setEnabled(gdi);
    lbBatchSize->setEnabled(edBatchSize->isEnabled());
    lbVReg->setEnabled(edVReg->isEnabled());
}

void TfwPreferences::PrinterChosen(bool reportList)
{
    const QString name = (reportList ? coReportPrinter : coFormPrinter)->currentText();
    const QChar config = Configuration();
    // Picks one of six settings, a report and a form printer for each configuration, and takes it
    // by reference so that the assignment below writes it in place. With dot matrix chosen and a
    // pick in the report list, that is DotReport.
    QString& setting = config == u'L' ? (reportList ? PrinterSettings().LaserReport : PrinterSettings().LaserForm)
        : config == u'D'              ? (reportList ? PrinterSettings().DotReport : PrinterSettings().DotForm)
                                      : (reportList ? PrinterSettings().GDIReport : PrinterSettings().GDIForm);
    setting = name;
    MarkModified();
}

void TfwPreferences::bPrintClipRectangleClick()
{
    QPrinter& printer = ProgramPrinter();
    // Leaving the setup dialog without agreeing prints nothing.
    if (!AskPrintSetup(printer, QStringLiteral("Print a Clipping Rectangle")))
        return;
    printer.setDocName(QStringLiteral("Printing a Clipping Rectangle"));
    // The caption shows the printer's name, or the output file when the printer has none, as when
    // printing to a file.
    const auto told = [&printer] {
        ShowMessageBox(QStringLiteral("A clipping rectangle is now printing on the designated printer."),
                       printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName(), mbOK,
                       mbDefFirst, mbIconInformation);
    };
    {
        QPainter painter;
        if (!BeginPrinterPainter(painter, printer)) {
            told();
            ErrorAbort(QStringLiteral("Unable to print on ") + printer.printerName());
        }
        try {
            painter.setPen(Qt::black);
            painter.drawText(QPoint(150, 600), QStringLiteral("Your printer cannot print outside of this clipping rectangle."));
            const QBrush previous = painter.brush();
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            // The printable part of the page in dots at the printer's resolution. The painter's
            // origin already lies at the corner of that part, so only width and height are used
            // and the rectangle starts at 0, 0.
            const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
            // A one-dot outline reaches one dot beyond the rectangle's width. For 4800 dots, a
            // width of 4799 draws from 0 to 4799, so the right and bottom lines still fall inside
            // the printable area.
            painter.drawRect(QRect(0, 0, page.width() - 1, page.height() - 1));
            painter.setBrush(previous);
        } catch (...) {
            painter.end();
            told();
            throw;
        }
        // Finishes the print job before the message box opens; the box waits for the user and
        // would hold the page back.
        painter.end();
    }
    told();
}

void TfwPreferences::bPELMFormsClick()
{
    // The address is read from the install settings at each click, so a changed entry is used
    // without reopening the dialog.
    OpenUrl(QUrl(LoadInstallSettings().FormsCatalogAddress));
}

void TfwPreferences::RzURLLabel1Click()
{
    OpenUrl(QUrl(LoadInstallSettings().RibbsAddress));
}

// ---- Offsets ---------------------------------------------------------------------------

bool TfwPreferences::ShowingGdiOffsets() const
{
    // Id 1 is the GDI button. Before a button is checked the id is -1, which counts as PCL.
    return PrinterTypeGroup->checkedId() == 1;
}

void TfwPreferences::TabLaserOffsetsShow()
{
    // Only GDI has its own offsets here; dot matrix shows the PCL ones. Checking a button in code
    // sends no idClicked, hence the direct call that follows.
    PrinterTypeGroup->button(Configuration() == u'G' ? 1 : 0)->setChecked(true);
    rgPrinterTypeClick();
}

void TfwPreferences::rgPrinterTypeClick()
{
    // The tab caption names the type being shown and replaces the neutral one given when the page
    // was built.
    PageControl1->setTabText(Offsets, ShowingGdiOffsets() ? QStringLiteral("GDI Offsets") : QStringLiteral("PCL Offsets"));
    ShowSelectedOffsets();
}

void TfwPreferences::ShowSelectedOffsets()
{
    const int row = listSupportedForms->currentRow();
    // The row is -1 while nothing is selected, and the edits then keep their text.
    if (row < 0 || row >= FormTypeCount)
        return;
    const bool gdi = ShowingGdiOffsets();
    const TPrintOffsets& all = PrintOffsets();
    edLaserRowOffset->setText(OffsetText((gdi ? all.GdiRowOffsets : all.RowOffsets)[row]));
    edLaserColumnOffset->setText(OffsetText((gdi ? all.GdiColOffsets : all.ColOffsets)[row]));
}

// Called by eventFilter when a row or column offset loses the focus. The number goes straight into
// the shared offsets, for the form and type shown at that moment. A click in the list moves the
// focus before it changes the row, so the value still goes to the form it was typed for.
void TfwPreferences::OffsetEditExit(TLblEdit* edit)
{
    const int row = listSupportedForms->currentRow();
    if (row < 0 || row >= FormTypeCount)
        return;
    const bool gdi = ShowingGdiOffsets();
    const bool isRow = edit == edLaserRowOffset;
    TPrintOffsets& all = PrintOffsets();
    TFormOffsets& offsets = isRow ? (gdi ? all.GdiRowOffsets : all.RowOffsets) : (gdi ? all.GdiColOffsets : all.ColOffsets);
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
    const std::optional<double> value = ParseOffsetText(edit->text());
    if (!value) {
        // Kept for the message, because the next line replaces the text with the stored offset.
        const QString typed = edit->text();
        // The valid text goes back before the prompt opens. The prompt can take the focus from the
        // edit and bring this method in again; with the bad text still there, it would ask a
        // second time.
        edit->setText(OffsetText(offsets[row]));
        edit->selectAll();
        edit->setFocus();
        TPromptRequest request;
        request.Kind = TPromptKind::Error;
        request.Text = u'\'' + typed + QStringLiteral("' is not a valid floating point value");
        request.Caption = QStringLiteral("Error");
        request.Icon = TPromptIcon::Stop;
        Prompter().Ask(request);
        return;
    }
    offsets[row] = *value;
}

// ---- Postal data -----------------------------------------------------------------------

void TfwPreferences::UpdateIdLabels()
{
    PrefSetRed(lbIMBMID, !PrefMailerIdValid(edIMBMID->text()));
    PrefSetRed(lbIMBSID, !PrefDigitsValid(edIMBSID->text(), 3));
    PrefSetRed(lbIMBBID, !PrefDigitsValid(edIMBBID->text(), 2));
}

// Drops unposted changes to the postal record. It may be called repeatedly, from Cancel, done and
// the destructor, since it leaves a data set in Browse state alone.
void TfwPreferences::CancelIndiciaEdit()
{
    if (FIndicia && FWDM && FWDM->Indicia.Active() && FWDM->Indicia.State() != TDataSetState::Browse)
        FWDM->Indicia.Cancel();
}

// ---- Apply, OK, Cancel ---------------------------------------------------------------------

void TfwPreferences::bApplyClick()
{
    // Set again only after both colour checks, so bOkayClick closes the dialog only when they have
    // passed.
    FApplied = false;
    // Equal foreground and background would make the focused field unreadable. The page and the
    // control at fault are brought forward before the message, so the user returns to the right
    // place.
    if (ColorGrid->isEnabled() && ColorGrid->ForegroundIndex() == ColorGrid->BackgroundIndex()) {
        PageControl1->setCurrentWidget(TabFocusColors);
        ColorGrid->setFocus();
        ErrorAbortById(1001);
    }
    const THintSettings& hints = HintSettings();
    // Compares the resulting colours and not the stored numbers, since the desktop's hint colour
    // can turn out equal to a plain colour stored under another number. Skipped while hints are
    // disabled.
    if (!chHintsDisabled->Checked() && ColorFromSetting(hints.BalloonColor) == ColorFromSetting(hints.BalloonFontColor)) {
        PageControl1->setCurrentWidget(TabDesktop);
        HintColorCombo->setFocus();
        ErrorAbortById(1002);
    }
    FApplied = true;
    // The narrowing loses nothing, as the spin box allows 0 to 3.
    PrinterSettings().W2Offset = quint8(edColumnOffset->value());
    PrinterSettings().BatchSize = edBatchSize->value();
    PrinterSettings().VReg = edVReg->value();
    bApply->setEnabled(false);

    // The reverse of the loop in FormCreate, through the same table. Settings whose handlers store
    // them at once, such as printer names and delays, are not copied again here.
    for (const TPrefGeneralRow& row : kPrefGeneralRows)
        *row.Setting = GeneralBox(QLatin1String(row.Name))->isChecked();
    HintSettings().HintsEnabled = !chHintsDisabled->Checked();
    PrinterSettings().AdjustClipping = chAdjustClipping->isChecked();
    PrinterSettings().NewJobPerPage = chNewJobPerPage->isChecked();
    PrinterSettings().ConfigLGD = Configuration();
    // When neither width is checked, 1 is stored.
    PrinterSettings().W2Width = rbW22Wide->isChecked() ? 2 : 1;
    PrinterSettings().AutoRelease = chAutomaticRelease->isChecked();
    PrinterSettings().AutoDownload = chAutomaticDownload->isChecked();
    if (FMain) {
        // Comes after the copying above, so that the values saved are the ones just taken from the
        // controls.
        FMain->SaveSettings(QStringLiteral("*"));
        FMain->ApplySettingsToComponents(); // the background follows its switch
    }
    // A binder exists only if the data module did when the page was built. The record is posted
    // only when an edit is open; without one there is nothing to write.
    if (FIndicia && FWDM->Indicia.State() == TDataSetState::Edit) {
        FWDM->Indicia.Post();
        FWDM->LoadIndicia();
    }
    // Apply has just been disabled and cannot keep the focus, so OK, the likely next step,
    // receives it.
    bOkay->setFocus();
}

void TfwPreferences::bOkayClick()
{
    // With nothing changed, OK closes without saving. If bApplyClick aborts, the exception skips
    // accept and the dialog stays open on the page with the problem.
    if (bApply->isEnabled())
        bApplyClick();
    else
        FApplied = true;
    if (FApplied)
        accept();
}

void TfwPreferences::bCancelClick()
{
    CancelIndiciaEdit();
    reject();
}

// OK, Cancel and Esc all end here through accept or reject, so no way of closing leaves the postal
// record in an edit. After OK the edit has normally been posted already.
void TfwPreferences::done(int result)
{
    CancelIndiciaEdit();
    QDialog::done(result);
}

// ---- Keys and small handlers ---------------------------------------------------------------

void TfwPreferences::keyPressEvent(QKeyEvent* event)
{
    // Reads the two check boxes and not the stored settings, so a change to Enter or automatic
    // return works in this dialog before Apply. A key handled there goes no further.
    if (HandleFormKeyPress(this, event, chEnterIsTab->isChecked(), chAutomaticReturn->isChecked()))
        return;
    if (QWidget* focused = focusWidget())
        ParkCursorAtEditEnd(focused);
    QDialog::keyPressEvent(event);
}

// Handles three things for the watched controls: the text of the test hint, the check of an offset
// on leaving its edit, and the focus marks and hand-overs. The order matters, because the offset
// edits must be matched before the general focus branch, which would otherwise take their
// FocusOut.
bool TfwPreferences::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lbTestHints && (type == QEvent::Enter || type == QEvent::MouseMove)) {
        // Built on each visit so that the seconds it names match the present position of the bar.
        SetHint(lbTestHints, QStringLiteral("Hints will appear like this...~(this hint will disappear in ")
                                 + QString::number(trackbarHideTime->value()) + QStringLiteral(" seconds)|"));
    } else if (type == QEvent::FocusOut && (watched == edLaserRowOffset || watched == edLaserColumnOffset)) {
        // The cast is valid because the condition above admits only the two offset edits, both
        // TLblEdit.
        OffsetEditExit(static_cast<TLblEdit*>(watched));
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        if (watched == edColumnOffset)
            PrefSetRed(lbColumnOffset, in);
        else if (watched == edBatchSize)
            PrefSetRed(lbBatchSize, in);
        else if (watched == edVReg)
            PrefSetRed(lbVReg, in);
        else if (in) {
            // The read-only texts hand the focus to the control they describe.
            const QString name = watched->objectName();
            // With focus colours disabled the grid cannot take the focus, so it stays on the text
            // that was clicked.
            if ((name == QLatin1String("memoFocusColorInstructions") || watched == edCurrentSetting)
                && ColorGrid->isEnabled())
                ColorGrid->setFocus();
            else if (name == QLatin1String("memoPrinterInformation"))
                coReportPrinter->setFocus();
            else if (name == QLatin1String("memoOffsetInstructions"))
                listSupportedForms->setFocus();
        }
    }
    // The event is passed on in each case, so the controls still do their own focus and mouse
    // handling.
    return QDialog::eventFilter(watched, event);
}

#include "moc_FWPref.cpp"
