// Form 1096: the pre-printed layout's places, the image's tokens and where the
// image lies on the page.
#include "frame/Form1096.h"

#include "foundation/FormImages.h"
#include "frame/GridPrinter.h"
#include "RecordingDevice.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QPainter>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace {

// Prints Form 1096 onto a recording device and checks which texts arrive and at which dots. With
// the info copy off, the filer, figures and type mark go to fixed grid places of a pre-printed
// form; with it on, an SVG image is played and its "~" tokens are replaced by values. That switch
// is global, so the fixture clears it before and after each test. Acme and Misc supply the usual
// filer and request, and the tests change only what they need.
T1096Filer Acme()
{
    T1096Filer filer;
    for (int i = 0; i < 5; ++i)
        filer.AddressLines[i] = QStringLiteral("LINE %1").arg(i + 1);
    filer.Name1 = QStringLiteral("ACME PAY");
    filer.Name2 = QStringLiteral("DBA ACME");
    filer.Street1 = QStringLiteral("1 MAIN ST");
    filer.City = QStringLiteral("SPRINGFIELD");
    filer.State = QStringLiteral("IL");
    filer.Zip = QStringLiteral("62701");
    filer.ContactForQuestions = QStringLiteral("PAT DOE");
    filer.TelephoneForQuestions = QStringLiteral(" 2175550100 ");
    filer.EMail = QStringLiteral("pat@example.com");
    filer.Fax = QStringLiteral("2175550101");
    filer.Tin = QStringLiteral("123456789");
    filer.TinType = QStringLiteral("EIN");
    filer.FinalReturn = true;
    return filer;
}

T1096Request Misc()
{
    return {QStringLiteral("1099-MISC"), QStringLiteral("A"), 17.75, false};
}

// Stands in for a page of 2400 by 3150 dots at 300 dots an inch, that is 8 by 10.5 inches. The
// grid draws through a painter on the recording device, so the painter must have begun before it
// is handed over.
class Form1096Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInfo1096Copy(false);
        FPainter.begin(&FDevice);
        FGrid.SetPainter(&FPainter);
        FGrid.SetClipRect(QRect(0, 0, 2400, 3150));
        FGrid.SetPixelsPerInchX(300);
        FGrid.SetPixelsPerInchY(300);
    }
    void TearDown() override
    {
        // The painter has to end while its device still exists.
        FPainter.end();
        SetInfo1096Copy(false);
    }

    // The grid place of every text printed, keyed by the text.
    std::map<QString, QPointF> Placed() const
    {
        // A text printed twice keeps only its last place. "X" is such a text when both the
        // final-return box and the type box are marked, so the place found is that of the later
        // mark.
        std::map<QString, QPointF> placed;
        for (const TRecordedText& text : FDevice.Engine().Texts)
            placed[text.Text] = text.At;
        return placed;
    }
    // Turns a grid place into whole dots: ten columns an inch counted from 1, six rows an inch
    // counted from 0. Grid(12, 10) is 300 * 0.9 = 270 across and 300 * 2 = 600 down.
    static QPointF Grid(double row, double column)
    {
        return {double(std::lround(300 * ((column - 1) / 10.0))), double(std::lround(300 * (row / 6.0)))};
    }

    TRecordingDevice FDevice{300, 2400, 3150};
    QPainter FPainter;
    TGridPrinter FGrid;
};

} // namespace

TEST_F(Form1096Test, PrePrintedFormGetsTheFilerFiguresAndTypeBox)
{
    // The figures are the number of forms, the federal tax and the total. Amounts are held in
    // ten-thousandths, so 1234500000 prints as 123450.00.
    Print1096(FGrid, Acme(), {12, 0, 1234500000}, Misc(), {});
    const auto placed = Placed();
    const std::vector<std::pair<QString, QPointF>> expected{
        {"ACME PAY", Grid(9, 10)},          {"DBA ACME", Grid(10, 10)},
        {"1 MAIN ST", Grid(12, 10)},        {"PAT DOE", Grid(16.9, 10)},
        {"2175550100", Grid(16.9, 35)},     {"pat@example.com", Grid(18.9, 8)},
        {"2175550101", Grid(18.9, 35)},     {"12-3456789", Grid(20.9, 8)},
        {"12", Grid(20.9, 38)},             {"      123450.00", Grid(20.9, 64)},
        {"X", Grid(29.25, 17.75)},
    };
    for (const auto& [text, at] : expected) {
        ASSERT_TRUE(placed.count(text)) << text.toStdString();
        EXPECT_EQ(placed.at(text), at) << text.toStdString();
    }
    // The city line, the final-return mark, and no zero federal total.
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [](const auto& p) { return p.first.startsWith("SPRINGFIELD"); }));
    // Counted in the recorded list because the map merges the two marks into one entry.
    int marks = 0;
    for (const TRecordedText& text : FDevice.Engine().Texts)
        marks += text.Text == u"X";
    EXPECT_EQ(marks, 2);
    // Eleven expected texts plus the city line and the second "X" make 13. A zero federal total
    // that was printed would make it 14.
    EXPECT_EQ(FDevice.Engine().Texts.size(), expected.size() + 2);
    EXPECT_EQ(FGrid.PrinterFont().pointSize(), 10);
}

TEST_F(Form1096Test, SsnFilerAndUpperTypeBoxRow)
{
    // An SSN is grouped 3-2-4 and goes to column 22, where an EIN is grouped 2-7 and goes to
    // column 8. With FinalReturn off, the type box has the only "X", so its place in the map is
    // certain.
    T1096Filer filer = Acme();
    filer.TinType = QStringLiteral("SSN");
    filer.FinalReturn = false;
    FGrid.SetSettings({false, true, 0}); // zero stays blank on the pre-printed form anyway
    Print1096(FGrid, filer, {3, 500000, 0}, {QStringLiteral("1099-INT"), QStringLiteral("6"), 33.5, false}, {});
    const auto placed = Placed();
    EXPECT_EQ(placed.at("123-45-6789"), Grid(20.9, 22));
    EXPECT_EQ(placed.at("        50.00"), Grid(20.9, 47));
    EXPECT_EQ(placed.at("X"), Grid(25.5, 33.5));
    // The type boxes lie in two rows, 25.5 above and 29.25 below, chosen by the form's name. The
    // similar names 1098 and 1098-C are both in the upper one, while 5498-ESA is in the lower.
    EXPECT_EQ(Form1096TypeBoxRow("5498-ESA"), 29.25);
    EXPECT_EQ(Form1096TypeBoxRow("1098"), 25.5);
    EXPECT_EQ(Form1096TypeBoxRow("1098-C"), 25.5);
}

TEST_F(Form1096Test, TokensOfTheImage)
{
    const T1096Filer filer = Acme();
    const T1096Figures figures{7, 0, 250000};
    // Reads FGrid when it is called, so a later SetSettings changes what the same token gives.
    const auto value = [&](const char* token) {
        return Form1096TokenValue(QString::fromLatin1(token), filer, figures, Misc(), FGrid);
    };
    EXPECT_EQ(value("~F.1"), QStringLiteral("LINE 1"));
    // Tokens are matched without regard to case.
    EXPECT_EQ(value("~f.5"), QStringLiteral("LINE 5"));
    EXPECT_EQ(value("~CONTACT"), QStringLiteral("PAT DOE"));
    EXPECT_EQ(value("~PHONE"), QStringLiteral(" 2175550100 "));
    EXPECT_EQ(value("~EMAIL"), QStringLiteral("pat@example.com"));
    EXPECT_EQ(value("~FAX"), QStringLiteral("2175550101"));
    EXPECT_EQ(value("~EIN"), QStringLiteral("12-3456789"));
    EXPECT_EQ(value("~SSN"), QString());
    EXPECT_EQ(value("~FORMS"), QStringLiteral("7"));
    EXPECT_EQ(value("~FEDERAL"), QStringLiteral("         0.00"));
    EXPECT_EQ(value("~TOTAL"), QStringLiteral("        25.00"));
    // In the tax font "+" is a marked box and "," an empty one. Acme files a final return and Misc
    // asks for box A, so these two are marked and the other boxes stay empty.
    EXPECT_EQ(value("~7F"), QStringLiteral("+"));
    EXPECT_EQ(value("~A"), QStringLiteral("+"));
    EXPECT_EQ(value("~MC"), QStringLiteral(","));
    EXPECT_EQ(value("~W"), QStringLiteral(","));
    // A token that isn't known comes back unchanged, so a misspelt one would be printed as it
    // stands.
    EXPECT_EQ(value("~NOSUCH"), QStringLiteral("~NOSUCH"));
    FGrid.SetSettings({true, true, 0});
    EXPECT_EQ(value("~FEDERAL"), QString());
    // A different request moves the mark: MC was "," for Misc and is "+" here. The EIN also loses
    // its dash.
    const T1096Request k{QStringLiteral("1099-K"), QStringLiteral("MC"), 0, true};
    EXPECT_EQ(Form1096TokenValue("~MC", filer, figures, k, FGrid), QStringLiteral("+"));
    EXPECT_EQ(Form1096TokenValue("~EIN", filer, figures, k, FGrid), QStringLiteral("123456789"));
}

TEST_F(Form1096Test, ImageRectangleIsFixedAndCutToThePrintableArea)
{
    FGrid.SetPrinterOffsetX(30);
    FGrid.SetPrinterOffsetY(20);
    FGrid.SetClipRect(QRect(0, 0, 2500, 3240));
    // This clip is large enough for the whole image, which ends at 158 + 2203 - 1 = 2360 across
    // and 55 + 3073 - 1 = 3127 down.
    EXPECT_EQ(Form1096ImageRect(FGrid), QRect(158, 55, 2203, 3073));
    FGrid.SetClipRect(QRect(0, 0, 2200, 3000));
    // The smaller clip cuts the right and bottom edges only; the image isn't scaled down or moved.
    // Both corner points belong to the rectangle, so a width of 2200 ends at 2199.
    EXPECT_EQ(Form1096ImageRect(FGrid), QRect(QPoint(158, 55), QPoint(2199, 2999)));
}

TEST_F(Form1096Test, InfoCopyPlaysTheImageWithItsTokensFilled)
{
    SetInfo1096Copy(true);
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 200'>"
        "<rect x='0' y='0' width='100' height='200' fill='none' stroke='black'/>"
        "<text x='10' y='20' font-size='5'>~FORMS</text>"
        "<text x='50' y='100' font-size='5'>Form 1096</text>"
        "<text x='20' y='40' font-family='FW Tax' font-size='5'>~A</text>"
        "<text x='30' y='40' font-family='FW Tax' font-size='5'>~W</text>"
        "</svg>";
    bool loaded = false;
    Print1096(FGrid, Acme(), {4, 0, 0}, Misc(), [&](TFormImage& image) {
        image.LoadFromBytes(svg);
        loaded = true;
    });
    EXPECT_TRUE(loaded);
    const QRect rect = Form1096ImageRect(FGrid);
    // The drawing is 100 by 200 units, so one unit is a hundredth of the image's width and a
    // two-hundredth of its height.
    const double sx = rect.width() / 100.0;
    const double sy = rect.height() / 200.0;
    const auto placed = Placed();
    ASSERT_TRUE(placed.count("4"));
    EXPECT_NEAR(placed.at("4").x(), rect.left() + 10 * sx, 0.5);
    EXPECT_NEAR(placed.at("4").y(), rect.top() + 20 * sy, 0.5);
    EXPECT_TRUE(placed.count("Form 1096"));
    // The tax font's marks are boxes, not text.
    EXPECT_FALSE(placed.count("+"));
    EXPECT_FALSE(placed.count(","));
}

TEST_F(Form1096Test, OurDrawingOfTheFormCarriesEveryTokenAndPlaysFilled)
{
    QFile file(QStringLiteral(FW_FORM_SVG_DIR "/1096.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QStringList tokens{"~F.1", "~F.2", "~F.3", "~F.4", "~F.5", "~CONTACT", "~PHONE", "~EMAIL", "~FAX",
                       "~EIN", "~SSN", "~FORMS", "~FEDERAL", "~TOTAL", "~7F"};
    for (const char* box : {"W", "BT", "3", "X", "2", "8", "4", "B", "5", "P", "1", "F", "J", "6", "MC", "T",
                            "A", "D", "7", "Q", "9", "S", "M", "N", "Z", "L", "V", "K"})
        tokens << QStringLiteral("~") + QString::fromLatin1(box);
    // Looks for the token as the whole text of an element. Without the brackets "~F" would also be
    // found inside "~F.1", and a missing box would go unnoticed.
    for (const QString& token : tokens)
        EXPECT_TRUE(svg.contains(">" + token.toLatin1() + "<")) << token.toStdString();

    SetInfo1096Copy(true);
    Print1096(FGrid, Acme(), {4, 0, 250000}, Misc(), [&](TFormImage& image) { image.LoadFromBytes(svg); });
    const auto placed = Placed();
    EXPECT_TRUE(placed.count("LINE 1"));
    EXPECT_TRUE(placed.count("4"));
    EXPECT_TRUE(placed.count("        25.00"));
    EXPECT_TRUE(placed.count("12-3456789"));
    // A token without a value would be printed with its "~", and a box mark printed as text would
    // show as "+" or ",".
    for (const TRecordedText& text : FDevice.Engine().Texts) {
        EXPECT_FALSE(text.Text.startsWith(u'~')) << text.Text.toStdString();
        EXPECT_NE(text.Text, QStringLiteral("+"));
        EXPECT_NE(text.Text, QStringLiteral(","));
    }
}
