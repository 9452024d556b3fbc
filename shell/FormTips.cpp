/*
 * Shows a list of tips one at a time in a dialog, going back to the first after the last. The
 * caller hands over the texts with SetTips and the starting place with SetTipIndex, then shows the
 * dialog; showEvent runs FormShow, which fills in a substitute text for an empty list and displays
 * the current tip. The list and the index are the only state, and both can be read back after the
 * dialog closes. The check box has no handler here, so its state is for the caller to set and
 * read.
 */
#include "shell/FormTips.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the unnamed
// one below. It registers resources that a linker may otherwise drop from a static library.
static void initTipResources() { Q_INIT_RESOURCE(resources); }

namespace {

const QSize kTipPictureSize(48, 64);

QPixmap tipPicture()
{
    initTipResources();
    QPixmap pixmap(kTipPictureSize);
    // A new pixmap's content is undefined until it is filled. If the SVG cannot be loaded, the
    // result is a fully transparent picture of the same size, so the layout does not shift.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/tips/lightbulb.svg"));
    if (renderer.isValid()) {
        // The inner block ends the painter before the pixmap is returned; a pixmap should not be
        // handed on while it is being painted.
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

} // namespace

TTipForm::TTipForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    lbHeader = new QLabel(this);
    lbHeader->setObjectName(QStringLiteral("lbHeader"));
    lbHeader->setTextFormat(Qt::PlainText);
    QFont bold = lbHeader->font();
    bold.setBold(true);
    // A 10 point font becomes 13 point.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lbHeader->setFont(bold);

    pnTip = new QFrame(this);
    pnTip->setObjectName(QStringLiteral("pnTip"));
    pnTip->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint its Window colour, and SetTipBackground would have no
    // visible effect.
    pnTip->setAutoFillBackground(true);
    imgTip = new QLabel(pnTip);
    imgTip->setObjectName(QStringLiteral("imgTip"));
    imgTip->setPixmap(tipPicture());
    imgTip->setAlignment(Qt::AlignTop);
    TipText = new QLabel(pnTip);
    TipText->setObjectName(QStringLiteral("TipText"));
    TipText->setTextFormat(Qt::PlainText);
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    TipText->setMinimumSize(320, 96);

    chShowTips = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
    chShowTips->setObjectName(QStringLiteral("chShowTips"));
    bNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    bNextTip->setObjectName(QStringLiteral("bNextTip"));
    bClose = new QPushButton(QStringLiteral("&Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    // Enter presses this button, so it ends the dialog with the accepted result.
    bClose->setDefault(true);
    connect(bNextTip, &QPushButton::clicked, this, [this] { bNextTipClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* tipLayout = new QHBoxLayout(pnTip);
    tipLayout->addWidget(imgTip);
    tipLayout->addWidget(TipText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chShowTips);
    buttons->addStretch(1);
    buttons->addWidget(bNextTip);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbHeader);
    layout->addWidget(pnTip, 1);
    layout->addLayout(buttons);
}

void TTipForm::SetHeader(const QString& header)
{
    lbHeader->setText(header);
}

void TTipForm::SetTipBackground(const QColor& color)
{
    QPalette palette = pnTip->palette();
    palette.setColor(QPalette::Window, color);
    pnTip->setPalette(palette);
}

void TTipForm::SetTips(const QStringList& tips)
{
    // Neither the index nor the displayed text changes here; the new list shows at the next
    // SetTipIndex, Next Tip or showing of the dialog.
    m_tips = tips;
}

void TTipForm::SetTipIndex(quint16 index)
{
    m_index = index;
    showTip();
}

void TTipForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TTipForm::FormShow()
{
    if (m_tips.isEmpty()) {
        // The substitute goes into the list itself, so Tips() returns it from then on.
        m_tips = {QStringLiteral("Sorry, there are no tips?")};
        m_index = 0;
    }
    bNextTip->setEnabled(m_tips.size() > 1);
    showTip();
}

void TTipForm::showTip()
{
    // SetTipIndex takes any index, so one past the end is caught here and blanks the text.
    TipText->setText(m_index < m_tips.size() ? m_tips.at(m_index) : QString());
}

void TTipForm::bNextTipClick()
{
    if (m_tips.isEmpty())
        return;
    // With three tips, index 2 goes to 3 % 3 = 0. An index out of range also comes back in: 7 goes
    // to 8 % 3 = 2.
    m_index = quint16((m_index + 1) % m_tips.size());
    showTip();
}

void TTipForm::keyPressEvent(QKeyEvent* event)
{
    // Esc closes like "Close"; only the window's own close button leaves no result.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc would call reject().
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
