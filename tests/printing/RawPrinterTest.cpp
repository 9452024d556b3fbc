// Raw and PCL jobs on a file port and on a spooled queue, read back byte for byte.
#include "printing/PelmPrt.h"

#include "foundation/PelmSystem.h"
#include "platform/PrintQueues.h"
#include "support/FakePrintSystem.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <clocale>
#include <gtest/gtest.h>

namespace {

const QByteArray kRawEsc("\x1b");

// A file-port printer in the program's list; its jobs are the files of a folder.
class RawPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(PortFolder());
        system.AddQueue(QStringLiteral("Raw Laser"), QUrl::fromLocalFile(PortFolder()).toString());
        system.AddQueue(QStringLiteral("Spooled Laser"), QStringLiteral("socket://printer.example:9100"));
        Select(QStringLiteral("Raw Laser"));
    }

    void Select(const QString& name)
    {
        TPrinterInfo info;
        GetPrinterInfo(name, info);
    }
    QString PortFolder() const { return dir.filePath(QStringLiteral("port")); }
    QStringList JobFiles() const { return QDir(PortFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray Job(int index) const { return FileBytes(QDir(PortFolder()).filePath(JobFiles().value(index))); }
    // The bytes of one job holding what `print` sends.
    template <typename F>
    QByteArray Printed(F print)
    {
        TLaserPrinter printer;
        printer.StartJob(QStringLiteral("Test"));
        print(printer);
        printer.EndJob();
        return Job(int(JobFiles().size()) - 1);
    }

    QTemporaryDir dir;
    TFakePrintSystem system;
    TScopedScriptedPrompter prompter;
};

} // namespace

TEST(PrintQueues, PortNamesOfDeviceUris)
{
    const struct {
        const char* uri;
        const char* port;
    } cases[] = {
        {"file:///var/spool/raw/laser", "/var/spool/raw/laser"},
        {"zedudezare:/cabinet", "ZEDUDEZARE"},
        {"ZEDUDEZARE://x", "ZEDUDEZARE"},
        {"socket://10.0.0.7:9100", "socket://10.0.0.7:9100"},
        {"smb://preparer:s3cret@office/laser", "smb://office/laser"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNameOfDeviceUri(QString::fromLatin1(c.uri)), QString::fromLatin1(c.port)) << c.uri;
    EXPECT_TRUE(IsFilePort(QStringLiteral("/var/spool/raw/laser")));
    EXPECT_FALSE(IsFilePort(QStringLiteral("ZEDUDEZARE")));
}

TEST_F(RawPrinterTest, PrinterListAndPortsComeFromThePrintSystem)
{
    EXPECT_EQ(ProgramPrinterNames(), (QStringList{"Raw Laser", "Spooled Laser", "DAZOVIR"}));
    TPrinterInfo info;
    GetPrinterInfo(QStringLiteral("Raw Laser"), info);
    EXPECT_EQ(info.PortName, PortFolder());
    EXPECT_EQ(info.Location, QStringLiteral("Test room"));
    GetPrinterInfo(QStringLiteral("Spooled Laser"), info);
    EXPECT_EQ(info.PortName, QStringLiteral("socket://printer.example:9100"));
}

TEST_F(RawPrinterTest, FilePortKeepsEachJobApartInOrderAndDropsAbortedOnes)
{
    {
        TGenericPrinter printer;
        printer.StartJob(QStringLiteral("Copy B"));
        printer.Write(QStringLiteral("first"));
        EXPECT_TRUE(JobFiles().filter(QRegularExpression("\\.prn$")).isEmpty()) << "a job is named only at its end";
        printer.EndJob();
        printer.StartJob(QStringLiteral("Aborted"));
        printer.Write(QStringLiteral("never"));
        printer.AbortJob();
        printer.StartJob(QStringLiteral("Copy C/1"));
        printer.Write(QStringLiteral("second"));
        printer.EndJob();
    }
    TGenericPrinter later;
    later.StartJob(QStringLiteral("Summary"));
    later.EndJob();
    EXPECT_EQ(JobFiles(), (QStringList{"0001-Copy B.prn", "0002-Copy C_1.prn", "0003-Summary.prn"}));
    EXPECT_EQ(Job(0), QByteArray("first"));
    EXPECT_EQ(Job(1), QByteArray("second"));
    EXPECT_EQ(Job(2), QByteArray());
}

TEST_F(RawPrinterTest, SpooledJobsAreRawAndAbortCancels)
{
    Select(QStringLiteral("Spooled Laser"));
    TGenericPrinter printer;
    printer.StartJob(QStringLiteral("Copy B"));
    printer.Write(QStringLiteral("AB"));
    printer.EndJob();
    printer.StartJob(QStringLiteral("Dropped"));
    printer.AbortJob();
    ASSERT_EQ(system.Jobs.size(), 2u);
    EXPECT_EQ(system.Jobs[0].Title, QStringLiteral("Copy B"));
    EXPECT_EQ(system.Jobs[0].Bytes, QByteArray("AB"));
    EXPECT_TRUE(system.Jobs[0].Finished);
    EXPECT_TRUE(system.Jobs[1].Cancelled);
}

TEST_F(RawPrinterTest, JobErrorsNameTheStepAndResetThePositionFirst)
{
    Select(QStringLiteral("Spooled Laser"));
    TGenericPrinter printer;
    printer.Column = 9;
    printer.LineNo = 4;
    system.RefuseStart = true;
    EXPECT_THROW(printer.StartJob(QStringLiteral("Copy B")), EAbort);
    EXPECT_EQ(printer.Column, 1);
    EXPECT_EQ(printer.LineNo, 0);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("(Error 1282) Printer not accepting jobs. (Starting Job)."));

    system.RefuseStart = false;
    system.RefuseFinish = true;
    printer.StartJob(QStringLiteral("Copy C"));
    EXPECT_THROW(printer.EndJob(), EAbort);
    EXPECT_TRUE(prompter.Last().Text.endsWith(QStringLiteral("(Ending Job).")));
    EXPECT_FALSE(system.Jobs.back().Finished);
}

TEST_F(RawPrinterTest, AFilePortThatCannotBeWrittenEndsTheJobWithAnErrorAndKeepsNothing)
{
    TGenericPrinter printer;
    printer.StartJob(QStringLiteral("Copy B"));
    printer.Write(QStringLiteral("lost"));
    ASSERT_TRUE(QDir(PortFolder()).removeRecursively());
    EXPECT_THROW(printer.EndJob(), EAbort);
    EXPECT_TRUE(prompter.Last().Text.startsWith(QStringLiteral("(Error ")));
    EXPECT_TRUE(prompter.Last().Text.endsWith(QStringLiteral(" (Ending Job).")));
    EXPECT_FALSE(QDir(PortFolder()).exists());

    Select(QStringLiteral("Spooled Laser"));
    system.RefuseOpen = true; // removed between listing and opening
    EXPECT_THROW(TGenericPrinter{}, EAbort);
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("(Error 1030) The printer or class does not exist. (Opening Printer)."));
}

TEST_F(RawPrinterTest, TextIsOneBytePerCharacterAndColumnsCountBytes)
{
    TGenericPrinter printer;
    printer.StartJob(QStringLiteral("Text"));
    printer.Write(QStringLiteral("Zo\u00eb \u20ac"));
    EXPECT_EQ(printer.Column, 6);
    printer.PrintAt(10, QStringLiteral("X"));
    printer.PrintAt(3, QStringLiteral("Y")); // never moves left
    EXPECT_EQ(printer.Column, 12);
    printer.PrintLineAt(1, QStringLiteral("Z"));
    EXPECT_EQ(printer.Column, 1);
    EXPECT_EQ(printer.LineNo, 1);
    printer.EndJob();
    EXPECT_EQ(Job(0), QByteArray("Zo\xeb ?    XYZ\r\n"));
}

TEST_F(RawPrinterTest, LineFeedsWrapThePageAndFormFeedSendsLineFeedsOnly)
{
    TGenericPrinter printer;
    printer.LinesPerForm = 33;
    printer.FormsPerPage = 2;
    printer.StartJob(QStringLiteral("Lines"));
    printer.SkipLines(65);
    EXPECT_EQ(printer.LineNo, 65);
    printer.LineFeed();
    EXPECT_EQ(printer.LineNo, 0);
    printer.FormFeed(); // at the top: a whole blank page
    EXPECT_EQ(printer.LineNo, 0);
    printer.SkipLines(10);
    printer.Write(QStringLiteral("x"));
    printer.FormFeed();
    EXPECT_EQ(printer.Column, 1);
    printer.SkipLines(0);
    printer.SkipLines(-3);
    printer.EndJob();
    const QByteArray bytes = Job(0);
    EXPECT_EQ(bytes.count("\r\n"), 66 + 66 + 66);
    EXPECT_FALSE(bytes.contains('\f'));
}

TEST_F(RawPrinterTest, AmountsAreFormattedByTheirMask)
{
    const QString mask = QStringLiteral("00000000.00;(000000.00)");
    const struct {
        TCurrency amount;
        bool suppress;
        const char* printed;
    } cases[] = {
        {0, true, ""},
        {0, false, "       0.00"},
        {-125000, false, "(    12.50)"},
        {1234567891200, false, "123456789.12"},
        {1234500, false, "     123.45"},
        {1, false, "       0.00"},
        {50, false, "        .01"}, // the leading zero goes too when cents remain
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Printed([&](TLaserPrinter& printer) {
            printer.SuppressZeros = c.suppress;
            printer.PrintAmountLineAt(1, mask, c.amount);
        });
        EXPECT_EQ(bytes, QByteArray(c.printed) + "\r\n") << c.amount;
    }
    const QByteArray blanks = Printed([&](TLaserPrinter& printer) {
        printer.SuppressZeros = true;
        printer.PrintAmountOrBlankAt(1, mask, 0, true);
        printer.PrintAmountOrBlankLineAt(1, mask, 0, false);
        printer.PrintAmountOrBlank(QStringLiteral("0.00"), true, 0);
        printer.PrintAmount(QStringLiteral("0.00"), 0);
    });
    EXPECT_EQ(blanks, QByteArray("       0.00\r\n0.00"));
}

TEST_F(RawPrinterTest, CursorNumbersAreSinglePrecisionDecimalsInAnyLocale)
{
    const QByteArray savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        float row, column;
        const char* sent;
    } cases[] = {
        {13.8f, 7, "&a13.8000001907349R\x1b*p210X"},
        {9.7f, 48.8f, "&a9.69999980926514R\x1b*p1463.99997711182X"},
        {0, 0, "&a0R\x1b*p0X"},
        {66, 85.5f, "&a66R\x1b*p2565X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printed([&](TLaserPrinter& printer) { printer.GotoRowCol(c.row, c.column); }),
                  kRawEsc + c.sent)
            << c.row << " " << c.column;
    EXPECT_EQ(PclNumber(1e-7), QByteArray("0.0000001"));
    EXPECT_EQ(PclNumber(-0.25), QByteArray("-0.25"));

    // Preprinted paper adds the offsets, each sum as a single-precision value.
    EXPECT_EQ(Printed([](TLaserPrinter& printer) {
                  printer.RowAdjust = 1.5f;
                  printer.ColumnAdjust = 0.1f;
                  printer.GotoRowCol(0, 0);
                  printer.OverlayFile = QStringLiteral("/any/MISB.OVR");
                  printer.GotoRowCol(0, 0);
              }),
              kRawEsc + "&a1.5R" + kRawEsc + "*p3.00000004470348X" + kRawEsc + "&a0R" + kRawEsc + "*p0X");
    QLocale::setDefault(savedLocale);
    std::setlocale(LC_NUMERIC, savedNumeric.constData());
    if (!german)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed; the numbers were checked in the C locale";
}

TEST_F(RawPrinterTest, PclCommandsByteForByte)
{
    EXPECT_EQ(Printed([](TLaserPrinter& p) { p.SelectNormalFont(); }), kRawEsc + "(11U" + kRawEsc + "(s0p12h12v0s0b3T");
    EXPECT_EQ(Printed([](TLaserPrinter& p) { p.SelectSmallFont(); }), kRawEsc + "(8U" + kRawEsc + "(s0p16.67h8.5v0s0b0T");
    EXPECT_EQ(Printed([](TLaserPrinter& p) { p.InitPage(true); }),
              kRawEsc + "E" + kRawEsc + "&l1x-90u2a0o0e66f6C" + kRawEsc + "&a0L");
    EXPECT_EQ(Printed([](TLaserPrinter& p) { p.InitPage(false); }),
              kRawEsc + "E" + kRawEsc + "&l1x2a0o0e66F" + kRawEsc + "&a0L" + kRawEsc + "&l8C");
    EXPECT_EQ(Printed([](TLaserPrinter& p) {
                  p.ReleasePage(false);
                  p.ReleasePage(true);
                  p.WriteRaw(QStringLiteral("\u00e9"));
              }),
              kRawEsc + "E\xe9");
    TLaserPrinter printer;
    EXPECT_TRUE(printer.OverlayScrambled);
    EXPECT_FALSE(printer.HasOverlay());
}

TEST_F(RawPrinterTest, PackedOverlayGoesOutAsTheOriginalPcl)
{
    QByteArray pcl = kRawEsc + "E" + kRawEsc + "&l0O\r\n" + kRawEsc + "*c0D form text";
    for (int byte = 0; byte < 256; ++byte) // every byte the store can hold
        if (byte != 176 && byte != 179 && byte != 192)
            pcl.append(char(byte));
    QString error;
    const QByteArray stored = PackOverlay(pcl, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(stored.contains('\x1a'));
    EXPECT_EQ(stored.count('\r'), pcl.count('\r'));

    const QString overlay = dir.filePath(QStringLiteral("MISB.OVR"));
    QFile file(overlay);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored + "\x1a" + "trailing bytes");
    file.close();
    EXPECT_EQ(Printed([&](TLaserPrinter& p) {
                  p.OverlayFile = overlay;
                  p.Column = 5;
                  p.SendOverlay();
                  EXPECT_EQ(p.Column, 5);
              }),
              pcl);
    EXPECT_EQ(Printed([](TLaserPrinter& p) { p.SendOverlay(); }), QByteArray());

    for (const char refused : {char(176), char(179), char(192)}) {
        EXPECT_TRUE(PackOverlay(QByteArray("ok") + refused, error).isEmpty());
        EXPECT_EQ(error, QStringLiteral("byte %1 at offset 2 cannot be stored").arg(quint8(refused)));
    }

    TLaserPrinter printer;
    printer.StartJob(QStringLiteral("Missing"));
    printer.OverlayFile = dir.filePath(QStringLiteral("NONE.OVR"));
    EXPECT_THROW(printer.SendOverlay(), EFOpenError);
    printer.AbortJob();
}

namespace {

// The soft-font stream as a reader of PCL sees it.
struct TSoftFontReader {
    explicit TSoftFontReader(QByteArray bytes) : data(std::move(bytes)) {}
    bool Take(const QByteArray& expected)
    {
        if (data.mid(at, expected.size()) != expected)
            return false;
        at += expected.size();
        return true;
    }
    // ESC prefix number suffix; -1 when the next command is not of that kind.
    int Number(const QByteArray& prefix, char suffix)
    {
        if (!Take(kRawEsc + prefix))
            return -1;
        int value = 0;
        int digits = 0;
        while (at < data.size() && std::isdigit(uchar(data[at]))) {
            value = value * 10 + (data[at++] - '0');
            ++digits;
        }
        return digits > 0 && at < data.size() && data[at++] == suffix ? value : -1;
    }
    static int Word(const QByteArray& bytes, int offset) { return (uchar(bytes[offset]) << 8) | uchar(bytes[offset + 1]); }
    QByteArray data;
    qsizetype at = 0;
};

} // namespace

TEST(SoftFonts, ResourceHoldsSevenPermanentBitmapFonts)
{
    QFile resource(SoftFontResource());
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    TSoftFontReader reader(resource.readAll());
    ASSERT_TRUE(reader.Take(kRawEsc + "E"));
    for (int id = 0; id < 7; ++id) {
        ASSERT_EQ(reader.Number("*c", 'D'), id);
        ASSERT_EQ(reader.Number(")s", 'W'), 64);
        const QByteArray header = reader.data.mid(reader.at, 64);
        reader.at += 64;
        EXPECT_EQ(TSoftFontReader::Word(header, 0), 64);
        EXPECT_EQ(header[2], 0) << "bitmap font";
        const int first = TSoftFontReader::Word(header, 36);
        const int last = TSoftFontReader::Word(header, 38);
        EXPECT_EQ(first, 32);
        EXPECT_EQ(last, 126);
        for (int code = first; code <= last; ++code) {
            ASSERT_EQ(reader.Number("*c", 'E'), code);
            const int size = reader.Number("(s", 'W');
            ASSERT_GT(size, 16);
            const QByteArray glyph = reader.data.mid(reader.at, size);
            reader.at += size;
            EXPECT_EQ(glyph[0], 4);
            EXPECT_EQ(glyph[3], 1);
            const int width = TSoftFontReader::Word(glyph, 10);
            const int height = TSoftFontReader::Word(glyph, 12);
            EXPECT_EQ(size, 16 + (width + 7) / 8 * height) << "font " << id << " char " << code;
        }
        ASSERT_EQ(reader.Number("*c", 'F'), 5) << "made permanent";
    }
    EXPECT_TRUE(reader.Take(kRawEsc + "E"));
    EXPECT_EQ(reader.at, reader.data.size());
}

TEST_F(RawPrinterTest, DownloadFontsSendsTheResourceAsAJobOfItsOwn)
{
    TLaserPrinter printer;
    prompter.Answer(idNo);
    EXPECT_FALSE(printer.DownloadFonts(false));
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("PELM fonts are about to be downloaded for this session."
                                                   "\r\n\r\nOkay to proceed?"));
    EXPECT_TRUE(JobFiles().isEmpty());

    EXPECT_TRUE(printer.DownloadFonts(true));
    EXPECT_EQ(prompter.Count(), 1);
    EXPECT_EQ(JobFiles(), QStringList{"0001-Downloading PELM fonts.prn"});
    QFile resource(SoftFontResource());
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(Job(0), resource.readAll());
}

TEST_F(RawPrinterTest, DownloadFontsNamesWhatIsWrongWithTheResource)
{
    const QString empty = dir.filePath(QStringLiteral("empty"));
    QFile(empty).open(QIODevice::WriteOnly);
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing")), "Cannot find PELM_FONTS?."},
        {dir.path(), "Unable to load PELM_FONTS."},
        {empty, "Unable to lock PELM_FONTS."},
    };
    for (const auto& c : cases) {
        SetSoftFontResource(c.path);
        TLaserPrinter printer;
        EXPECT_THROW(printer.DownloadFonts(true), EAbort);
        EXPECT_EQ(prompter.Last().Text, QString::fromLatin1(c.message));
    }
    SetSoftFontResource(QString());
    EXPECT_TRUE(JobFiles().isEmpty()) << "no download job is kept";
}

TEST(CupsPrintSystem, AQueueItDoesNotKnowIsAnErrorWithCupsText)
{
    // The real print system, whether or not a print server runs here.
    TRawPort port;
    EXPECT_FALSE(port.Open(QStringLiteral("Formwell No Such Queue 2012"), QStringLiteral("ipp://localhost/none")));
    EXPECT_TRUE(port.ErrorText().startsWith(QStringLiteral("(Error "))) << port.ErrorText().toStdString();
    EXPECT_FALSE(port.InJob());
}
