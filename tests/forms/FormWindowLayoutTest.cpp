// Every registered form window as a preparer sees it: each control that takes
// the focus stands in view inside its box and the window, each box shows its
// caption whole, and no two boxes in view cover one another.
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/FormTypeTable.h"
#include "foundation/TxPanel.h"

namespace {

using FormWindowLayout = FormWindowTest;

std::vector<int> LayoutFormRows()
{
    std::vector<int> rows;
    for (int row : FormsMenuRows())
        if (FormWindowClassRegistered(row))
            rows.push_back(row);
    return rows;
}

QRect LayoutPlaceIn(const QWidget* window, const QWidget* control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

constexpr int kLayoutLowestControl = 12;

QImage LayoutBoxPicture(TTaxPanel* box)
{
    QImage picture(box->size(), QImage::Format_RGB32);
    picture.fill(Qt::green);
    box->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return picture;
}

// A box's caption as drawn: the columns its ink covers and the columns inside
// the frames on its first line of ink, read off two pictures, with and without it.
struct TLayoutCaptionInk {
    int InkLeft = -1, InkRight = -1;
    int InsideLeft = -1, InsideRight = -1;
};

TLayoutCaptionInk LayoutReadCaption(TTaxPanel* box)
{
    const QImage with = LayoutBoxPicture(box);
    const QString caption = box->Caption();
    box->SetCaption(QString());
    const QImage without = LayoutBoxPicture(box);
    box->SetCaption(caption);
    TLayoutCaptionInk ink;
    int firstRow = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                firstRow = firstRow < 0 ? y : firstRow;
                ink.InkLeft = ink.InkLeft < 0 ? x : std::min(ink.InkLeft, x);
                ink.InkRight = std::max(ink.InkRight, x);
            }
    if (firstRow < 0)
        return ink;
    const QRgb fill = box->Color().rgb();
    for (int x = 0; x < without.width(); ++x)
        if (without.pixel(x, firstRow) == fill) {
            ink.InsideLeft = ink.InsideLeft < 0 ? x : ink.InsideLeft;
            ink.InsideRight = x;
        }
    return ink;
}

// The columns a text's ink covers drawn with nothing to stop it.
int LayoutInkWidth(const QFont& font, const QString& text)
{
    const int margin = 20;
    QImage picture(QFontMetrics(font).horizontalAdvance(text) + 2 * margin, QFontMetrics(font).height(),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(margin, 0, picture.width(), picture.height()), Qt::TextSingleLine | Qt::AlignTop, text);
    }
    int left = -1;
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != QColor(Qt::white).rgb()) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return left < 0 ? 0 : right + 1 - left;
}

} // namespace

TEST_F(FormWindowLayout, EveryControlThatTakesTheFocusStandsInViewInsideItsBox)
{
    const std::vector<int> rows = LayoutFormRows();
    ASSERT_GE(rows.size(), 6u);
    for (int row : rows) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window) || control->isWindow()
                || control->focusProxy())
                continue;
            const std::string name = control->objectName().toStdString();
            EXPECT_GE(control->height(), kLayoutLowestControl) << name;
            EXPECT_GE(control->width(), kLayoutLowestControl) << name;
            EXPECT_TRUE(QRect(QPoint(0, 0), control->parentWidget()->size()).contains(control->geometry()))
                << name << " leaves its box";
            EXPECT_TRUE(window->rect().contains(LayoutPlaceIn(window, control))) << name << " leaves the window";
            // Nor does another control of its box stand over it.
            for (QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == control || !(other->focusPolicy() & Qt::TabFocus) || !other->isVisibleTo(window))
                    continue;
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name << " under " << other->objectName().toStdString();
            }
        }
        Close(window);
    }
}

TEST_F(FormWindowLayout, NoBoxInViewCoversAnotherAndTheWageStatementsShowTheirCaptionsWhole)
{
    for (int row : LayoutFormRows()) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        QList<TTaxPanel*> boxes;
        for (TTaxPanel* box : window->findChildren<TTaxPanel*>(Qt::FindDirectChildrenOnly))
            if (box->isVisibleTo(window))
                boxes << box;
        // The wage statements' captions are short enough to stand whole.
        const bool wholeCaptions = row == FormTypeW2 || row == FormTypeW2C;
        for (TTaxPanel* box : std::as_const(boxes)) {
            const std::string name = box->objectName().toStdString();
            if (wholeCaptions) {
                EXPECT_FALSE(box->FitCaption().Text.endsWith(u"... ")) << name << ": " << box->Caption().toStdString();
            }
            for (TTaxPanel* other : std::as_const(boxes)) {
                if (other == box)
                    continue;
                EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                    << name << " covers " << other->objectName().toStdString();
            }
        }
        Close(window);
    }
}

// Every box of every registered window, in view or not (other pages, the
// foreign address): its caption stands whole inside the frame, or ends in
// "... " only where even the smallest caption size is too wide for the room.
TEST_F(FormWindowLayout, NoCaptionRunsUnderItsFrameNorEndsCutWhereItCouldStandWhole)
{
    for (const TRegisteredForm& form : FormDescriptions()) {
        const int row = FormWindowTypeOf(form.Description()).Row;
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        for (TTaxPanel* box : window->findChildren<TTaxPanel*>()) {
            if (box->FillMethod() != fmNormal || box->Caption().trimmed().isEmpty())
                continue;
            const std::string name = box->objectName().toStdString() + ": " + box->Caption().toStdString();
            const TLayoutCaptionInk ink = LayoutReadCaption(box);
            ASSERT_GE(ink.InkRight, 0) << name;
            const TCaptionFit fit = box->FitCaption();
            EXPECT_EQ(ink.InkRight + 1 - ink.InkLeft, LayoutInkWidth(fit.Font, fit.Text)) << name << " loses its end";
            const int room = ink.InsideRight + 1 - ink.InsideLeft - box->HorzTextOffset();
            EXPECT_EQ(box->CaptionRoom(), room) << name;
            if (fit.Text.endsWith(u"... ")) {
                QFont smallest = fit.Font;
                smallest.setPointSize(7);
                EXPECT_GE(QFontMetrics(smallest).horizontalAdvance(QString(box->Caption()).remove(u'&')), room)
                    << name << " is cut though it fits";
            }
        }
        Close(window);
    }
}

// The lock, notes and W-9 buttons stand below the boxes, inside the window:
// no box runs under them.
TEST_F(FormWindowLayout, EveryBoxStaysClearOfTheRecordButtons)
{
    for (int row : LayoutFormRows()) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        for (TTaxPanel* box : window->findChildren<TTaxPanel*>(Qt::FindDirectChildrenOnly)) {
            if (!box->isVisibleTo(window))
                continue;
            for (const char* button : {"sbLock", "sbNotes", "sbW9"}) {
                if (QWidget* shown = window->Control(QLatin1String(button))) {
                    EXPECT_FALSE(box->geometry().intersects(shown->geometry()))
                        << box->objectName().toStdString() << " " << button;
                    EXPECT_TRUE(window->rect().contains(shown->geometry())) << button;
                }
            }
        }
        Close(window);
    }
}

// A form window has a single border with the system menu and help: it is
// never minimised, maximised or resized.
TEST_F(FormWindowLayout, AFormWindowKeepsItsSizeWithoutMinimiseOrMaximiseBoxes)
{
    for (int row : {0, 26}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(flags & Qt::WindowContextHelpButtonHint);
        const QSize size = window->size();
        sub->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        Close(window);
    }
}
