// Print Forms of the W-2c window through the system printer to the PDF
// printer: the three bands of a page, the W-2c tokens, the copy passes and
// their marks, Totals in both modes, the W-3c with its options dialog. The
// images are small ones of the test's own, so what each page shows is known.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "FormsTestSupport.h"
#include "TestFormImages.h"
#include "forms/w2c/FmW2C.h"
#include "foundation/FixedTables.h"
#include "foundation/FormImages.h"
#include "foundation/FormTables.h"
#include "frame/FormImagePlacement.h"
#include "frame/GridPrinter.h"
#include "frame/RecordingDevice.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/FormImagePlayer.h"
#include "platform/PdfPrinter.h"
#include "platform/Table.h"
#include "printing/GDIprt.h"
#include "printing/PrintDialogSupport.h"
#include "support/PdfFiles.h"

namespace {

// The row of the form table under which the fixture registers, fills and opens the W-2c window.
constexpr int kW2CPrintRow = 27;
// Currency fields hold ten-thousandths, so 1500 * kDollar prints as 1500.00 and a bare 1000 is ten
// cents.
constexpr qint64 kDollar = 10000;
using TW2CFields = std::vector<std::pair<const char*, QVariant>>;

// A W-2c window whose address hook a test can run.
class TW2CPrinting : public TfwW2C {
public:
    using TfwW2C::BuildPrintAddress;
};

// A test image of this test's lettering.
QByteArray TestImage(const QString& name, const QStringList& texts, double width, double height)
{
    return TestFormImage(name, texts, width, height, 0.1, 0.12);
}

// Sets up one client, ACME, whose window is a TW2CPrinting and whose print jobs go to the PDF
// printer. A test opens the window with its returns, queues answers for the dialogs to come,
// presses the key and then reads the PDF files and the tables.
class W2CPrintRun : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // OpenWith casts the opened window to TW2CPrinting, which succeeds only because this class
        // is registered for the row first.
        RegisterFormWindowClass(kW2CPrintRow, [] { return new TW2CPrinting; });
        PrinterSettings().GDIForm = PdfPrinterName;
        // The copy tests count on one file per copy holding all its pages, not a job for each
        // page.
        PrinterSettings().NewJobPerPage = false;
        // Zeros are suppressed on purpose: the pairs must print their 0.00 in spite of it.
        DesktopSettings().SuppressZero = true;
        UtilityFolders().PdfOutputFolder = dir.filePath(QStringLiteral("PDF"));
        // The TIN is stored as bare digits; the hyphen of "12-3456789" in the expected texts is
        // put in when it is printed or shown.
        for (const auto& [field, value] :
             {std::pair{"TaxYear", "2012"}, {"TIN", "123456789"}, {"TINType", "EIN"}, {"Name1", "ACME TOOLS"},
              {"Street1", "1 MAIN ST"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}})
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        PackImages();
    }
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }

    // The shipped images with the test's own in place of the W-2c's and W-3c's.
    void PackImages()
    {
        // Both bodies carry the last name, the wage pair and the SSN, which is all the copy tests
        // can look for on a page besides the image markers.
        const QStringList body{"~H2", "~1P", "~1C", "~D"};
        // W2CCBOTM, W2CDBOTM and W2C1BOTM have no row here, so a test that prints those copies
        // must add one to know what its pages show.
        const QList<std::pair<QString, QByteArray>> rows{
            {"W2CATOPM", TestImage("W2CATOPM", {}, 7.5, 0.25)},
            {"W2CA", TestImage("W2CA", body, 7.5, 9.3333333)},
            {"W2CABOTM", TestImage("W2CABOTM", {}, 7.5, 0.666666)},
            {"W2CTOP", TestImage("W2CTOP", {}, 7.5, 0.25)},
            {"W2CBODY", TestImage("W2CBODY", body, 7.5, 9.3333333)},
            {"W2CBBOTM", TestImage("W2CBBOTM", {}, 7.5, 0.416666)},
            {"W2C2BOTM", TestImage("W2C2BOTM", {}, 7.5, 0.416666)},
            {"W3C",
             TestImage("W3C", {"~A", "~D", "~G", "~H", "~1P", "~1C", "~14C", "~16P", "~16C", "~EX.1", "~Y", "~N",
                               "~DATE", "~B1"},
                       7.5, 10)},
        };
        ASSERT_TRUE(PackTestFormImages(Module().FormImages.FileName(), rows));
    }

    // Stores the returns before the window opens, so that it finds them on opening. The prompts of
    // the opening are cleared, which lets tests count only their own. The result is null when the
    // cast fails, so callers assert on it before use.
    TW2CPrinting* OpenWith(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> returns)
    {
        AddReturns(kW2CPrintRow, QStringLiteral("ACME"), std::move(returns));
        auto* w = dynamic_cast<TW2CPrinting*>(OpenForm(kW2CPrintRow));
        EXPECT_NE(w, nullptr);
        prompter.Clear();
        return w;
    }

    // Ctrl+F with the setup confirmed; `press` sets the dialog's boxes and presses Print.
    void PrintForms(TfwW2C* w, const std::function<void(TGDIDlg&)>& press)
    {
        // Dialogs are answered in the order queued: the printer setup comes first and is accepted,
        // then the print dialog goes to the second handler.
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
        prompter.OnDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TGDIDlg&>(shown);
            // Starting with these boxes cleared makes each run print just what `press` checks,
            // whatever the dialog offers by default or remembers.
            for (QCheckBox* box : {dialog.chA, dialog.chB, dialog.chC, dialog.chD, dialog.ch1, dialog.ch2,
                                   dialog.chSummary, dialog.chMarkPrinted})
                box->setChecked(false);
            press(dialog);
            // By now the printing is over, as `press` clicked Print itself; Rejected merely closes
            // the dialog.
            return int(QDialog::Rejected);
        });
        w->Control(QStringLiteral("edFirstName"))->setFocus();
        Press(w, Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    static void Check(QCheckBox* box)
    {
        // A click toggles, so a box already checked is left alone. The point near the left edge
        // hits the indicator, while the middle of a wide check box can lie beyond its label and do
        // nothing.
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    // The run is finished when the click returns, so a test can read the dialog's message right
    // after it.
    static void Print(TGDIDlg& dialog) { QTest::mouseClick(dialog.bPrint, Qt::LeftButton); }

    // The options dialog shown for real: `fill` types into it, then OK is clicked.
    void FillOptions(const std::function<void(TfmW3COptions&)>& fill, QPushButton* TfmW3COptions::*button =
                                                                          &TfmW3COptions::Button1)
    {
        // Only queues the handler, so it has to be called before the click on Print that brings up
        // the options. `fill` and `button` are captured by value because the handler runs after
        // this method has returned.
        prompter.OnDialog([fill, button](QDialog& shown) {
            auto& options = dynamic_cast<TfmW3COptions&>(shown);
            // The handler stands in for the modal loop, so it must show the dialog itself and let
            // its events run before anything is typed.
            options.show();
            QCoreApplication::processEvents();
            fill(options);
            QTest::mouseClick(options.*button, Qt::LeftButton);
            // Hands back what the clicked button set, so the print run sees OK or Cancel as it
            // would from a user.
            return options.result();
        });
    }
    static void Type(QWidget* box, const QString& text)
    {
        // Focus by Tab selects the whole text of a line edit, so the typing replaces what was
        // there. The Tab key at the end leaves the box, which completes the entry.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    QString File(const QString& name) const { return dir.filePath(name); }
    // Reads the stored records through a table of its own, so the window's position and unposted
    // edits play no part. The first return with that last name decides; if there is none, the test
    // fails and the result is false.
    bool Printed(const QString& lastName)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(QStringLiteral("TW2CACME"));
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("LastName")).AsString() == lastName)
                return table.FieldByName(QStringLiteral("Printed")).AsBoolean();
        ADD_FAILURE() << "no W-2c of " << lastName.toStdString();
        return false;
    }
    int W3CRows()
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(TW3CTableName);
        table.Open();
        return table.RecordCount();
    }
    // Gives ACME an ID for one state. The options dialog offers that state and shows the two
    // together, as in "NJ/NJ-77".
    void AddStateId(const char* state, const char* id)
    {
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.Post();
    }

    TInstantClock clock;
    QTemporaryDir dir;
};

// ---- The bands of a page ------------------------------------------------------------------

TEST(W2CBands, EachBandStartsWhereTheLastEndedAndTheBottomIsCutToThePrintableArea)
{
    constexpr int dpi = 600;
    // At 600 dpi a top of 0.25 inch is row 150, less the printer offset of 100. Copy A then ends
    // at 50 + 150 + 5600 + 400 = 6200, inside the area of 6300 rows. Copy B starts at 350 and
    // would end at 350 + 150 + 5600 + 250 = 6350, so its last band loses 50 rows.
    const struct {
        bool CopyA;
        int Top, Bottom; // pixel rows of the top band's top and of the bottom band's bottom
    } cases[] = {
        {true, 150 - 100, 150 - 100 + 150 + 5600 + 400}, // 0.666666 in rounds to 400 pixels
        {false, 450 - 100, 6300},                        // 0.416666 in, cut at the printable area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CopyA ? "copy A" : "copy B");
        TGridPrinter grid;
        grid.SetPixelsPerInchX(dpi);
        grid.SetPixelsPerInchY(dpi);
        // The printable area begins 75 and 100 pixels in from the paper's corner; the expected
        // positions are the paper positions less these.
        grid.SetPrinterOffsetX(75);
        grid.SetPrinterOffsetY(100);
        grid.SetClipRect(QRect(0, 0, 8 * dpi - 150, 6300));
        const TImageLayout* layout = nullptr;
        // Picks the layout of three bands for this copy; if more than one fits, the last is taken.
        for (const TImageLayout& candidate : W2CDescription().Printing.Layouts)
            if (candidate.Images == 3 && candidate.CopyA == c.CopyA)
                layout = &candidate;
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->Step, TLayoutStep::NewPage);
        TRecordingDevice device(dpi, 8 * dpi, 11 * dpi);
        QPainter painter(&device);
        QRect previous;
        std::vector<QRect> bands;
        // Each band is placed from the rectangle of the one before, so the placements must be
        // walked in order; the first gets an empty rectangle.
        for (const TImagePlacement& placement : layout->Placements) {
            previous = FormLayoutRect(grid, placement, 0, previous);
            bands.push_back(previous);
            // The image is named by its number, so the text "IMG-2" recorded by the device proves
            // that the second image was played into the second band.
            PlayFormImage(TestImage(QString::number(bands.size()), {}, 7.5, placement.Place.Height), painter,
                          previous, {});
        }
        painter.end();
        ASSERT_EQ(bands.size(), 3u);
        EXPECT_EQ(bands[0].top(), c.Top);
        EXPECT_EQ(bands[0].left(), 300 - 75);
        EXPECT_EQ(bands[0].height(), 150);
        EXPECT_EQ(bands[1].height(), 5600) << "9.3333333 in to the nearest pixel";
        // Top plus height is used since QRect::bottom() is one less than the row where the next
        // band starts.
        EXPECT_EQ(bands[1].top(), bands[0].top() + bands[0].height());
        EXPECT_EQ(bands[2].top(), bands[1].top() + bands[1].height());
        EXPECT_EQ(bands[2].top() + bands[2].height(), c.Bottom);
        // The width is not cut: the bands end at 225 + 4500 = 4725, past the 4650 of the clip
        // rectangle, and still keep their 7.5 inches.
        for (const QRect& band : bands)
            EXPECT_EQ(band.width(), 4500);
        // Each band's marker stands inside its own band.
        const auto& texts = device.Engine().Texts;
        // The images were made without further texts, so just the three markers are expected. The
        // ASSERT also guards the indexing below.
        ASSERT_EQ(texts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i].Text, QStringLiteral("IMG-%1").arg(i + 1));
            EXPECT_GT(texts[i].At.y(), bands[i].top());
            EXPECT_LT(texts[i].At.y(), bands[i].top() + bands[i].height());
        }
    }
}

// ---- Tokens -------------------------------------------------------------------------------

struct TW2CTokenCase {
    // One token with the fields it depends on. Return is set on the open W-2c and Client on ACME;
    // Printed is the exact text, padding included.
    const char* Token; // as the image writes it
    TW2CFields Return;
    const char* Printed;
    TW2CFields Client = {};
    bool SuppressDashes = false;
};

const TW2CTokenCase kW2CTokenCases[] = {
    // Pairs print both as soon as either is not zero, whatever the zero rule.
    {"~1P", {{"PWages", 0}, {"CWages", 1500 * kDollar}}, "          0.00"},
    {"~1C", {{"PWages", 0}, {"CWages", 1500 * kDollar}}, "       1500.00"},
    {"~1P", {{"PWages", 0}, {"CWages", 0}}, ""},
    {"~1C", {{"PWages", 0}, {"CWages", 0}}, ""},
    {"~12DAC", {{"PB12Amt4", -25 * kDollar}}, "          0.00"},
    {"~19.2P", {{"CLocal2Tax", 3 * kDollar}}, "          0.00"},
    // The year with the client's territory, none for Puerto Rico or an unknown code.
    {"~C", {{"Year", 2011}}, "2011 / W-2VI", {{"MMREFTaxCode", "V"}}},
    {"~C", {{"Year", 2010}}, "2010 / W-2CM", {{"MMREFTaxCode", "N"}}},
    {"~C", {{"Year", 2011}}, "2011 / W-2", {{"MMREFTaxCode", "P"}}},
    {"~C", {{"Year", 2011}}, "2011 / W-2", {{"MMREFTaxCode", "?"}}},
    // SSNs formatted, digits only when dashes are suppressed; the employer's TIN alike.
    {"~D", {{"SSN", "123456789"}}, "123-45-6789"},
    {"~D", {{"SSN", "123456789"}}, "123456789", {}, true},
    {"~F", {{"IncorrectSSN", "987654321"}}, "987-65-4321"},
    {"~B", {}, "12-3456789"},
    {"~B", {}, "123456789", {}, true},
    // Names and texts in capitals.
    {"~H1", {{"FirstName", "ann"}, {"MiddleInitial", "q"}}, "ANN Q"},
    {"~h2", {{"LastName", "lee"}}, "LEE"},
    {"~12ACC", {{"CB12Code1", "dd"}}, "DD"},
    {"~13TC", {{"CTPS", true}}, "X"},
    {"~13TP", {{"CTPS", true}}, ""},
    {"~14.4P", {{"PB14Line3", "X"}}, ""},
    {"~15.2IDC", {{"CState2ID", "nj-1"}}, "NJ-1"},
    // Address lines 2 and 3 and line 5 of the employee block.
    {"~I2", {{"Street2", " APT 4 "}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}}, "APT 4"},
    {"~I3", {{"Street2", "APT 4"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}}, "ALBANY NY 12207"},
    {"~HI.3", {{"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}}, "ALBANY NY 12207"},
    {"~I3", {{"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}}, ""},
    {"~I2", {{"Foreign", true}, {"ForeignStatePostalCC", "ON K1A"}, {"ForeignCountry", "CANADA"}}, "ON K1A"},
    {"~HI.4", {{"Foreign", true}, {"ForeignStatePostalCC", "ON K1A"}, {"ForeignCountry", "CANADA"}}, "CANADA"},
    {"~HI.5", {{"Foreign", true}, {"ForeignCountry", "CANADA"}}, ""},
    {"~HI.5", {{"Foreign", true}, {"Street2", "UNIT 2"}, {"ForeignCountry", "canada"}}, "CANADA"},
    {"~HI.4", {{"Foreign", true}, {"Street2", "UNIT 2"}, {"ForeignStatePostalCC", "ON"}}, "ON"},
    // Off the e-delivery port the tag is empty; a text that is no token prints in capitals.
    {"~PDFZORVEL", {{"EDelivers", "tag"}}, ""},
    {"~Ab", {}, "~AB"},
    {"Wages, tips", {}, "Wages, tips"},
};

TEST_F(W2CPrintRun, EachTokenOfTheW2CImagesPrintsItsValue)
{
    // Year 2011 and the last name stand for every case that does not set its own.
    TW2CPrinting* w = OpenWith({{{"LastName", "LEE"}, {"SSN", "111111111"}, {"Year", 2011}}});
    ASSERT_NE(w, nullptr);
    w->Grid().SetSettings({true, true, 0}); // zeros suppressed: pairs print theirs all the same
    for (const TW2CTokenCase& c : kW2CTokenCases) {
        SCOPED_TRACE(c.Token);
        DesktopSettings().SuppressDashes = c.SuppressDashes;
        // Client fields are stored and outlive a case, unlike those of the return, so the code is
        // cleared each time. A case that sets another client field would need a reset of its own
        // here.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("MMREFTaxCode"), QString());
        for (const auto& [field, value] : c.Client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
        w->Returns().First();
        w->Returns().Edit();
        for (const auto& [field, value] : c.Return)
            w->Returns().FieldByName(QLatin1String(field)).SetValue(value);
        // The address tokens print lines put together beforehand. No print run does that here, so
        // it is run by hand once the fields of the case are set.
        w->BuildPrintAddress();
        QImage page(100, 100, QImage::Format_RGB32);
        QPainter painter(&page);
        TFormImageText element;
        element.Text = QLatin1String(c.Token);
        EXPECT_EQ(w->PlayFormTemplateRecord(element, painter).value_or(QStringLiteral("<none>")),
                  QLatin1String(c.Printed));
        // Nothing is posted: the cancel drops the values of the case, and the next one starts from
        // the stored return.
        w->Returns().Cancel();
    }
    DesktopSettings().SuppressDashes = false;
}

// ---- Copies ---------------------------------------------------------------------------------

TEST_F(W2CPrintRun, CopiesAAndBArePagesOfThreeBandsMarkedOnlyInTheLastPass)
{
    PrinterSettings().ConfigLGD = u'L'; // the system printer's dialog all the same, on the laser forms printer
    PrinterSettings().LaserForm = PdfPrinterName;
    // Only FIRST and SECOND are due for printing. DONE is already marked and VOIDED is void, which
    // gives the 2 of the message and of the page counts.
    TW2CPrinting* w = OpenWith({{{"LastName", "FIRST"}, {"SSN", "111111111"}, {"CWages", 1500 * kDollar}},
                                {{"LastName", "DONE"}, {"Printed", true}},
                                {{"LastName", "VOIDED"}, {"Void", true}},
                                {{"LastName", "SECOND"}, {"SSN", "222222222"}}});
    ASSERT_NE(w, nullptr);
    // Each copy is a job of its own and asks for a file name, copy A first.
    prompter.AnswerFile(File("a.pdf")).AnswerFile(File("b.pdf"));
    QString message;
    QStringList markedDuring;
    // The window's own handler is kept so the hook below can call it first and the test can put it
    // back afterwards.
    const TDataSetNotifyEvent rules = w->Returns().AfterPost;
    PrintForms(w, [&](TGDIDlg& dialog) {
        EXPECT_EQ(dialog.chA->text(), "Copy &A W-2c for SSA");
        EXPECT_FALSE(dialog.ch4->isEnabled());
        EXPECT_FALSE(dialog.chSuppressTIN->isEnabled() || dialog.chSuppressTIN->isChecked());
        Check(dialog.chA);
        Check(dialog.chB);
        Check(dialog.chMarkPrinted);
        // Notes the copy being printed whenever a return is posted. Two posts under B and none
        // under A show that marking waits for the last pass; a return marked during copy A could
        // be passed over for copy B as already printed.
        w->Returns().AfterPost = [&, rules](TDataSet& table) {
            if (rules)
                rules(table);
            markedDuring << dialog.FCopyLabel;
        };
        Print(dialog);
        message = dialog.lbMessage->text();
    });
    PrinterSettings().ConfigLGD = u'G';
    w->Returns().AfterPost = rules;
    EXPECT_EQ(PdfInfo(File("a.pdf"), "Title"), w->windowTitle() + " (A)") << "copy A keeps its label";
    EXPECT_EQ(message, "Total returns printed for each designated form: 2");
    EXPECT_EQ(markedDuring, (QStringList{"B", "B"}));
    for (const char* copy : {"a.pdf", "b.pdf"}) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(PdfPages(File(copy)), 2) << "one page per W-2c";
        const QString text = PdfText(File(copy));
        EXPECT_TRUE(text.contains("FIRST") && text.contains("SECOND"));
        EXPECT_FALSE(text.contains("DONE") || text.contains("VOIDED"));
        EXPECT_TRUE(text.contains("1500.00") && text.contains("0.00"));
        EXPECT_TRUE(text.contains("111-11-1111"));
    }
    const QString a = PdfText(File("a.pdf"));
    // The word boundary keeps "IMG-W2CA" from also counting "IMG-W2CATOPM" and "IMG-W2CABOTM". Two
    // of each means that both pages have all three bands.
    for (const char* image : {"IMG-W2CATOPM", "IMG-W2CA", "IMG-W2CABOTM"})
        EXPECT_EQ(a.count(QRegularExpression(QLatin1String(image) + QStringLiteral("\\b"))), 2) << image;
    EXPECT_TRUE(PdfText(File("b.pdf")).contains("IMG-W2CBBOTM"));
    // Without the boundary this one check rules out all three copy A images, as their markers
    // begin alike.
    EXPECT_FALSE(PdfText(File("b.pdf")).contains("IMG-W2CA"));
    EXPECT_EQ(PdfInfo(File("b.pdf"), "Title"), w->windowTitle() + " (B)");
    EXPECT_TRUE(Printed("FIRST"));
    EXPECT_TRUE(Printed("SECOND"));
    EXPECT_FALSE(w->State().Printing);
}

// ---- Totals -----------------------------------------------------------------------------------

TEST_F(W2CPrintRun, F9ShowsThePairsInAPhantomRowAndTheHashAsAWholeNumber)
{
    // Three of the four returns count. The hash is 999999999 + 999999998 = 1999999997: "ABC" adds
    // nothing but is still a form, and the void return is left out of count, hash and sums. Its
    // year 2010 does not make the file one of two years either.
    TW2CPrinting* w = OpenWith({{{"SSN", "999999999"}, {"Year", 2011}, {"PWages", 100 * kDollar}, {"CWages", 150 * kDollar},
                                 {"PState2", "NY"}, {"CState2Tax", 7 * kDollar}},
                                {{"SSN", "999999998"}, {"Year", 2011}, {"PWages", 1 * kDollar}, {"CB12Amt4", 5 * kDollar}},
                                {{"SSN", "ABC"}, {"Year", 2011}, {"CWages", 1000}},
                                {{"SSN", "100000000"}, {"Year", 2010}, {"Void", true}, {"PWages", 9 * kDollar}}});
    ASSERT_NE(w, nullptr);
    std::map<QString, qint64> shown;
    // The totals stand in the window only while the message is up, so the fields are read from
    // inside the answer to it.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        for (const char* field : {"PWages", "CWages", "CB12Amt4", "CState2Tax"})
            shown[QLatin1String(field)] = w->Returns().FieldByName(QLatin1String(field)).AsCurrency();
        EXPECT_EQ(request.Text,
                  "Total forms tallied = 3\r\rHash of TIN: 1999999997\r\rReview totals in each box before clicking OK.");
        // The message is placed 5 pixels to the right of the corner of the year panel, in screen
        // coordinates.
        EXPECT_EQ(request.Position, w->Control(QStringLiteral("pnYear"))->mapToGlobal(QPoint(5, 0)));
        return int(idOK);
    });
    Press(w, Qt::Key_F9);
    // The responder holds references to locals of this test, so it is taken off once the key is
    // handled.
    prompter.SetResponder({});
    // 100 + 1 dollars; the 9 of the void return is missing. The 1000 in CWages below is ten cents.
    EXPECT_EQ(shown["PWages"], 101 * kDollar);
    EXPECT_EQ(shown["CWages"], 150 * kDollar + 1000);
    EXPECT_EQ(shown["CB12Amt4"], 5 * kDollar);
    EXPECT_EQ(shown["CState2Tax"], 7 * kDollar);
    EXPECT_EQ(Rows(kW2CPrintRow), 4) << "the phantom row is never stored";
    EXPECT_EQ(w->W3CFormCount(), 3);
    ASSERT_NE(w->focusWidget(), nullptr) << "the focus is back where corrections are typed";
    EXPECT_EQ(w->focusWidget()->objectName(), "edFirstName");
}

TEST_F(W2CPrintRun, CorrectionsOfTwoYearsAreNotTotalled)
{
    // Neither return is void, so the two years clash, unlike in the test before, where the second
    // year was on a void one.
    TW2CPrinting* w = OpenWith({{{"SSN", "1"}, {"Year", 2010}, {"PWages", kDollar}},
                                {{"SSN", "2"}, {"Year", 2011}, {"PWages", kDollar}}});
    ASSERT_NE(w, nullptr);
    prompter.SetDefaultAnswer(idOK);
    Press(w, Qt::Key_F9);
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Requests().front().Text,
              "File contains corrections for multiple reporting years and cannot be accurately totaled.");
    EXPECT_EQ(prompter.Count(), 1) << "no totals message after the error";
    // The refusal has to leave the table as it was: no open edit, no totals row and no totals
    // mode.
    EXPECT_EQ(w->Returns().State(), TDataSetState::Browse);
    EXPECT_FALSE(w->State().ShowingTotals);
    EXPECT_EQ(w->Returns().RecordCount(), 2);
}

// ---- The W-3c ---------------------------------------------------------------------------------

TEST_F(W2CPrintRun, TheW3CCountsTheMarkedReturnsOfItsStateWithTheOptionsTyped)
{
    // The ID has to be there before the options are shown, because the list of states is filled
    // with it.
    AddStateId("NJ", "NJ-77");
    SetClientField(QStringLiteral("ACME"), QStringLiteral("MMREFTaxCode"), QStringLiteral("G"));
    // For NJ only the first two returns count. The third is not marked for the summary, the fourth
    // has no NJ slot, and the fifth is void, so its year 2010 does no harm either.
    TW2CPrinting* w = OpenWith(
        {// Counts for boxes 1-12 entirely, for the state sums only with its NJ slot.
         {{"SSN", "1"}, {"Year", 2011}, {"Summary", true}, {"PWages", 10 * kDollar}, {"CWages", 20 * kDollar},
          {"PState1", "NY"}, {"PState1Wages", 100 * kDollar}, {"CState1", "NJ"}, {"CState1Wages", 300 * kDollar},
          {"PB12Code1", "D"}, {"PB12Amt1", 500 * kDollar}, {"CB12Code1", "E"}, {"CB12Amt1", 700 * kDollar}},
         {{"SSN", "2"}, {"Year", 2011}, {"Summary", true}, {"PState2", "NJ"}, {"PState2Wages", 40 * kDollar},
          {"PB12Code2", "DD"}, {"PB12Amt2", 9 * kDollar}},
         {{"SSN", "3"}, {"Year", 2011}, {"Summary", false}, {"CState1", "NJ"}, {"CWages", 1000 * kDollar}},
         {{"SSN", "4"}, {"Year", 2011}, {"Summary", true}, {"CState1", "PA"}, {"CWages", 5000 * kDollar}},
         {{"SSN", "5"}, {"Year", 2010}, {"Summary", true}, {"Void", true}, {"CState1", "NJ"}}});
    ASSERT_NE(w, nullptr);
    prompter.AnswerFile(File("w3c.pdf"));
    const auto fill = [&](TfmW3COptions& options) {
        EXPECT_EQ(options.windowTitle(), "W-3c Additional Information");
        EXPECT_EQ(options.lbEIN->text(), "12-3456789");
        QComboBox* states = options.coReportingStates;
        EXPECT_EQ(states->itemText(0), "");
        states->setFocus();
        QTest::keyClick(states, Qt::Key_Down); // "NJ", the first state after the empty entry
        EXPECT_EQ(options.lbStateID->text(), "NJ/NJ-77");
        Type(options.edIncorrectEIN, QStringLiteral("98-7654321"));
        Type(options.edCSickPay, QStringLiteral("12.5"));
        // The two lines are joined by a blank and cut to 85 characters: 60 + 1 leaves room for 24
        // of the second line, which is why 24 Bs are expected below and 25 are not.
        Type(options.edDecreases1, QString(60, u'a'));
        Type(options.edDecreases2, QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));
        QTest::mouseClick(options.chAdjustment, Qt::LeftButton, {}, QPoint(4, options.chAdjustment->height() / 2));
        Type(options.edDateFiled, QStringLiteral("3/4/49"));
    };
    QString message;
    bool summaryChecked = false;
    PrintForms(w, [&](TGDIDlg& dialog) {
        // Queued before Print is clicked, since the options come up in the middle of that click.
        FillOptions(fill);
        Check(dialog.chSummary);
        Check(dialog.chMarkPrinted);
        EXPECT_EQ(dialog.chSummary->text(), "&Summary W-3c");
        // Lists the enabled boxes by object name, so that one comparison before and after the run
        // covers every box of the dialog.
        const auto enabled = [&] {
            QStringList on;
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                if (box->isEnabled())
                    on << box->objectName();
            return on.join(u',');
        };
        const QString before = enabled();
        Print(dialog);
        EXPECT_EQ(enabled(), before) << "the boxes the W-2c never offers stay off after the W-3c";
        message = dialog.lbMessage->text();
        summaryChecked = dialog.chSummary->isChecked();
    });
    EXPECT_EQ(message, "W-3c complete");
    EXPECT_TRUE(summaryChecked);
    EXPECT_EQ(PdfInfo(File("w3c.pdf"), "Title"), w->windowTitle() + " W-3C");
    EXPECT_EQ(PdfPages(File("w3c.pdf")), 1);
    EXPECT_EQ(w->W3CFormCount(), 2);
    // The first index picks the sum, the second the column: 0 is previous, 1 is correct. Row 17
    // holds the wages of the first state slot and row 21 those of the second. Each slot and column
    // is matched with NJ by itself, so the first return gives its 300 but not the 100 of NY.
    const TW3CTotals& sums = w->W3CTotals();
    EXPECT_EQ(sums[15][0], 500 * kDollar) << "deferred compensation by the previous code";
    EXPECT_EQ(sums[15][1], 700 * kDollar) << "... and by the correct code; DD counts in neither";
    EXPECT_EQ(sums[17][0], 0) << "the NY slot is not the reporting state's";
    EXPECT_EQ(sums[17][1], 300 * kDollar);
    EXPECT_EQ(sums[21][0], 40 * kDollar);
    // Runs of blanks and line breaks become single blanks, so the search does not depend on how
    // the PDF text is laid out.
    const QString text = PdfText(File("w3c.pdf")).simplified();
    for (const QString& shown :
         {QStringLiteral("2011 / W-2GU"), QStringLiteral("NJ/NJ-77"), QStringLiteral("98-7654321"),
          QStringLiteral("10.00"), QStringLiteral("20.00"), QStringLiteral("12.50"), QStringLiteral("40.00"),
          QStringLiteral("300.00"), QStringLiteral("03/04/2049"), QStringLiteral("ACME TOOLS"),
          QString(60, u'A') + u' ' + QString(24, u'B')})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QString(25, u'B'))) << "the explanation cut to 85";
    // Any tilde left would be a token of the image that was printed instead of its value.
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
    // These returns have no last name, so the empty name finds the first of them, one that was
    // counted; it stays unmarked although the mark box was checked.
    EXPECT_FALSE(Printed(QString())) << "the W-3c marks nothing";
    EXPECT_EQ(W3CRows(), 1);
}

TEST_F(W2CPrintRun, TheW3CPrintsNothingWithoutOkOrWhenItsTotalsFail)
{
    // Both returns are marked for the summary and neither is void, so the totals must fail once
    // the options are confirmed.
    TW2CPrinting* w = OpenWith({{{"SSN", "1"}, {"Year", 2010}, {"Summary", true}},
                                {{"SSN", "2"}, {"Year", 2011}, {"Summary", true}}});
    ASSERT_NE(w, nullptr);
    // Cancel: silently nothing; the row made on the first showing stays.
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        // Button2 is Cancel; the number typed before it must be gone at the next showing.
        FillOptions([](TfmW3COptions& options) { Type(options.edIncorrectEIN, QStringLiteral("11-1111111")); },
                    &TfmW3COptions::Button2);
        Check(dialog.chSummary);
        Print(dialog);
        message = dialog.lbMessage->text();
    });
    // No file name was asked for, so the run stopped before a print job.
    EXPECT_TRUE(prompter.FileRequests().empty());
    EXPECT_EQ(message, "");
    EXPECT_EQ(W3CRows(), 1);
    // OK, but two reporting years.
    prompter.SetDefaultAnswer(idOK);
    PrintForms(w, [&](TGDIDlg& dialog) {
        // The same row is shown again, now left by OK, so the run gets as far as the totals.
        FillOptions([](TfmW3COptions& options) {
            EXPECT_EQ(options.edIncorrectEIN->text(), "") << "Cancel kept nothing";
        });
        Check(dialog.chSummary);
        Print(dialog);
        message = dialog.lbMessage->text();
    });
    EXPECT_EQ(message, "Form W-3c has not been printed");
    EXPECT_TRUE(prompter.FileRequests().empty()) << "no job began";
    EXPECT_TRUE(prompter.Texts().join(u' ').contains("multiple reporting years"));
    // A run that fails in its totals must also leave the printing state and the totals flag
    // switched off.
    EXPECT_FALSE(w->State().Printing);
    EXPECT_FALSE(w->PrintRun().Totals1096);
}

// ---- The options dialog ----------------------------------------------------------------------

TEST_F(W2CPrintRun, TheOptionsRowIsMadeOnFirstShowAndClosingByTheFrameKeepsTheEdits)
{
    TW2CPrinting* w = OpenWith({{{"SSN", "1"}}});
    ASSERT_NE(w, nullptr);
    TfmW3COptions& options = *w->W3COptions();
    // The client has to be set before the dialog is shown, because showing it looks up the
    // client's row or makes it.
    options.SetClientId(QStringLiteral("acme")); // any case
    options.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(W3CRows(), 1);
    EXPECT_EQ(options.Text("DecreasesLine1"), "");
    EXPECT_EQ(options.GetPreviousSickPayWithheld(), 0);
    EXPECT_FALSE(options.Adjustment());
    EXPECT_FALSE(options.DateFiled().isValid());
    EXPECT_EQ(options.gsClientOnLine->text(), "ACME");
    Type(options.edEstablishment, QStringLiteral("ab1"));
    // A letter is refused by the amount box, so the value stays 0.
    Type(options.edPSickPay, QStringLiteral("x"));
    EXPECT_EQ(options.GetPreviousSickPayWithheld(), 0) << "an amount only";
    // Unlike Cancel, closing by the frame stores what was typed, which the second showing proves:
    // "ab1" comes back as "AB1".
    options.close(); // the frame's close button
    EXPECT_FALSE(options.isVisible());
    options.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(W3CRows(), 1) << "the row is edited in place";
    EXPECT_EQ(options.Text("IncorrectEstablishment"), "AB1");
    options.close();
}

TEST_F(W2CPrintRun, TheOptionsDialogReadsTwoDigitYearsFrom1950)
{
    // 49 is read as 2049 and 50 as 1950, the two sides of the limit. A day that does not exist,
    // the year written first, a year of three digits and an empty text all give an invalid date.
    const std::pair<const char*, QDate> cases[] = {
        {"03/04/2012", QDate(2012, 3, 4)}, {"3/4/49", QDate(2049, 3, 4)}, {"12/31/50", QDate(1950, 12, 31)},
        {"1/1/00", QDate(2000, 1, 1)},     {"2/30/2012", QDate()},        {"2012-03-04", QDate()},
        {"1/1/123", QDate()},              {"", QDate()},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(TfmW3COptions::ReadDateFiled(QLatin1String(text)), date) << text;
}

TEST_F(W2CPrintRun, TheOptionsRowBusyAtAnotherStationGivesTheDialogsOwnMessages)
{
    TW2CPrinting* w = OpenWith({{{"SSN", "1"}}});
    ASSERT_NE(w, nullptr);
    TfmW3COptions& options = *w->W3COptions();
    options.SetClientId(QStringLiteral("ACME"));
    // The order matters, since all cases work on the same row: after "deleted" the next showing
    // makes a new row, which "modified" then needs.
    const struct {
        const char* Case;
        std::function<void(TTable&)> Other; // what the other station does to the row
        const char* Message;
    } cases[] = {
        {"locked", [](TTable& other) { other.Edit(); }, "W3C Options record is locked by another user!"},
        {"deleted", [](TTable& other) { other.Delete(); },
         "W3C Options were deleted by another user.\r\nFile will now be refreshed!"},
        {"modified",
         [](TTable& other) {
             other.Edit();
             other.FieldByName(QStringLiteral("IncorrectEIN")).SetAsString(QStringLiteral("22-2222222"));
             other.Post();
         },
         "W3C Options were modified by another user and will be refreshed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        options.show();
        QCoreApplication::processEvents();
        // A second connection to the same folder acts as the other station. It is opened after the
        // dialog is shown, so the row it is to touch exists.
        TDatabase station(data.ThisYearPath());
        station.open();
        TTable other(&station);
        other.SetTableName(TW3CTableName);
        other.Open();
        c.Other(other);
        prompter.Clear();
        // The locked row asks a question, and Cancel gives up the edit instead of trying again.
        if (QLatin1String(c.Case) == u"locked")
            prompter.Answer(idCancel);
        options.edIncorrectEIN->setFocus();
        // The first key typed starts the edit of the row, and that is where the other station's
        // change is noticed.
        QTest::keyClicks(options.edIncorrectEIN, QStringLiteral("9"));
        ASSERT_GE(prompter.Count(), 1);
        EXPECT_EQ(prompter.Requests().front().Text, QLatin1String(c.Message));
        EXPECT_EQ(prompter.Requests().front().Caption, "W-3c Additional Information");
        // In the locked case the other station still holds the row; it lets go before the dialog
        // closes, because closing stores edits.
        if (other.State() == TDataSetState::Edit)
            other.Cancel();
        options.close();
    }
}

} // namespace
