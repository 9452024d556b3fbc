/*
 * Asks whether one box should be a tab stop, with a pair of radio buttons as the answer. The
 * caller gives the caption, the current state and a position, then reads IsTabStop() after an
 * accept. The choice stays in the button group between showings, so SetCurrentTabStop() has an
 * effect only after ClearChoice() or before the first choice.
 */
#include "frame/fmCustomizeTabStops.h"

#include <QGuiApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TfmCustomizeTabStops* fmCustomizeTabStops = nullptr;

TfmCustomizeTabStops::TfmCustomizeTabStops(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCustomizeTabStops"));
    setWindowTitle(QStringLiteral("Designate Tab Stop"));
    setWindowFlags(windowFlags() | Qt::Tool);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setStyleSheet(QStringLiteral("color: red;"));

    rgFieldName = new QGroupBox(QStringLiteral(" The selected box shown above "), this);
    rgFieldName->setObjectName(QStringLiteral("rgFieldName"));
    rbTabStop = new QRadioButton(QStringLiteral("Should be a tab stop"), rgFieldName);
    rbTabStop->setObjectName(QStringLiteral("rbTabStop"));
    rbNoTabStop = new QRadioButton(QStringLiteral("Should NOT be a tab stop"), rgFieldName);
    rbNoTabStop->setObjectName(QStringLiteral("rbNoTabStop"));
    // The ids given here are the values ItemIndex() returns, and IsTabStop() relies on 0 being the
    // tab stop.
    FItems = new QButtonGroup(this);
    FItems->addButton(rbTabStop, 0);
    FItems->addButton(rbNoTabStop, 1);
    auto* items = new QVBoxLayout(rgFieldName);
    items->addWidget(rbTabStop);
    items->addWidget(rbNoTabStop);
    // A click on an item is the answer.
    connect(FItems, &QButtonGroup::idClicked, this, [this](int) { accept(); });

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setProperty("HelpContext", 808);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(rgFieldName);
    layout->addLayout(buttons);
}

TfmCustomizeTabStops::~TfmCustomizeTabStops()
{
    // Only the instance the global points to may reset it; another one leaves it alone.
    if (fmCustomizeTabStops == this)
        fmCustomizeTabStops = nullptr;
}

void TfmCustomizeTabStops::SetBoxCaption(const QString& caption)
{
    const QString text = caption.trimmed();
    if (text.isEmpty()) {
        Label2->setText(QStringLiteral("(no caption)"));
        Label2->setToolTip(QString());
        return;
    }
    Label2->setText(text + QStringLiteral("..."));
    Label2->setToolTip(text);
    Label2->setProperty("Hint", text + QStringLiteral("...|"));
}

void TfmCustomizeTabStops::ClearChoice()
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // both are cleared.
    FItems->setExclusive(false);
    rbTabStop->setChecked(false);
    rbNoTabStop->setChecked(false);
    FItems->setExclusive(true);
}

void TfmCustomizeTabStops::SetCurrentTabStop(bool tabStop)
{
    // An earlier answer stays chosen and is offered for the next box too. setChecked() does not
    // raise idClicked, so preselecting does not close the dialog.
    if (ItemIndex() < 0)
        (tabStop ? rbTabStop : rbNoTabStop)->setChecked(true);
}

int TfmCustomizeTabStops::ItemIndex() const
{
    return FItems->checkedId();
}

bool TfmCustomizeTabStops::IsTabStop() const
{
    return ItemIndex() == 0;
}

void TfmCustomizeTabStops::SetPosition(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->size() : QSize(1024, 768);
    int left = point.x();
    int top = point.y();
    // Flips to the other side of the point when the edge would be reached: on a screen 1920 wide,
    // a dialog 300 wide at 1700 would end at 2000, so it moves to 1400.
    if (left + width() >= area.width())
        left -= width();
    if (top + height() >= area.height())
        top -= height();
    if (left <= 0)
        left = 10;
    if (top <= 0)
        top = 10;
    move(left, top);
}

void TfmCustomizeTabStops::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    Button1->setFocus();
    // Puts the mouse on OK as well, so one click confirms the preselected item.
    QCursor::setPos(Button1->mapToGlobal(Button1->rect().center()));
}

#include "moc_fmCustomizeTabStops.cpp"
