/*
 * Turns text, amounts and PCL commands into bytes for a raw printer port. The port is opened once
 * in the TGenericPrinter constructor, and everything printed goes through Send between StartJob
 * and EndJob. The character printer tracks Column and LineNo itself and moves with spaces and line
 * feeds, so those counters must match what was sent. The laser printer places text with escape
 * sequences and leaves the counters alone. The functions at the end convert overlays and numbers
 * for it.
 */
#include "printing/PelmPrt.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "foundation/AmountMask.h"
#include "foundation/Errors.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "platform/PrintQueues.h"

namespace {

const QByteArray kPelmPrtEsc("\x1b");

QString& softFontResource()
{
    static QString path = QStringLiteral(":/PELM_FONTS");
    return path;
}

QByteArray PelmPrtLatin1(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // One byte per UTF-16 unit, so a character stored as a surrogate pair becomes two question
    // marks.
    for (const QChar c : text)
        bytes.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return bytes;
}

QByteArray PelmPrtEscape(const char* command)
{
    return kPelmPrtEsc + QByteArray(command);
}

} // namespace

// ---- Character printer -------------------------------------------------------------

TGenericPrinter::TGenericPrinter() : FPort(std::make_unique<TRawPort>())
{
    TPrinterInfo info;
    GetPrinterInfo(GetCurrentPrinterName(), info);
    if (!FPort->Open(info.PrinterName, info.PortName))
        ErrorAbort(FPort->ErrorText() + QStringLiteral(" (Opening Printer)"));
}

TGenericPrinter::~TGenericPrinter() = default;

void TGenericPrinter::StartJob(const QString& jobName)
{
    // The object serves several jobs, so the counters left by the previous one are reset.
    Column = 1;
    LineNo = 0;
    if (!FPort->StartJob(jobName))
        ErrorAbort(FPort->ErrorText() + QStringLiteral(" (Starting Job)"));
}

void TGenericPrinter::EndJob()
{
    if (!FPort->EndJob())
        ErrorAbort(FPort->ErrorText() + QStringLiteral(" (Ending Job)"));
}

void TGenericPrinter::AbortJob()
{
    FPort->AbortJob();
}

qint64 TGenericPrinter::Send(const QByteArray& bytes)
{
    return FPort->Write(bytes);
}

void TGenericPrinter::Write(const QString& text)
{
    Column += int(Send(PelmPrtLatin1(text)));
}

void TGenericPrinter::LineFeed()
{
    Send(QByteArrayLiteral("\r\n"));
    Column = 1;
    // LineNo wraps at the page end: with 66 lines, the 66th line feed brings it back to 0.
    if (++LineNo >= PageLength())
        LineNo = 0;
}

void TGenericPrinter::SkipLines(int count)
{
    for (int i = 0; i < count; ++i)
        LineFeed();
}

void TGenericPrinter::FormFeed()
{
    SkipLines(PageLength() - LineNo);
    LineNo = 0;
    Column = 1;
}

void TGenericPrinter::TabTo(int column)
{
    // The margin is subtracted: with LeftMargin 3, column 10 becomes 7, so 6 spaces are written
    // from column 1. A target already passed writes nothing.
    const int target = column - LeftMargin;
    if (Column < target)
        Write(QString(target - Column, u' '));
}

void TGenericPrinter::PrintAt(int column, const QString& text)
{
    TabTo(column);
    Write(text);
}

void TGenericPrinter::PrintLineAt(int column, const QString& text)
{
    PrintAt(column, text);
    LineFeed();
}

void TGenericPrinter::PrintAmountAt(int column, const QString& mask, TCurrency amount)
{
    // Returns before tabbing, so Column stays put; PrintAmountLineAt still ends the line.
    if (amount == 0 && SuppressZeros)
        return;
    PrintAt(column, FormatPrintAmount(mask, amount));
}

void TGenericPrinter::PrintAmountLineAt(int column, const QString& mask, TCurrency amount)
{
    PrintAmountAt(column, mask, amount);
    LineFeed();
}

void TGenericPrinter::PrintAmountOrBlankAt(int column, const QString& mask, TCurrency amount, bool printZero)
{
    // SuppressZeros is not consulted here; printZero alone decides about zeros.
    if (amount != 0 || printZero)
        PrintAt(column, FormatPrintAmount(mask, amount));
}

void TGenericPrinter::PrintAmountOrBlankLineAt(int column, const QString& mask, TCurrency amount,
                                               bool printZero)
{
    PrintAmountOrBlankAt(column, mask, amount, printZero);
    LineFeed();
}

// ---- Laser printer -----------------------------------------------------------------

TLaserPrinter::TLaserPrinter() = default;

void TLaserPrinter::WriteRaw(const QByteArray& bytes)
{
    Send(bytes);
}

void TLaserPrinter::WriteRaw(const QString& text)
{
    Send(PelmPrtLatin1(text));
}

void TLaserPrinter::GotoRowCol(float row, float column)
{
    // The adjustments line text up with preprinted paper; an overlay is printed by the same
    // printer and needs none.
    if (!HasOverlay()) {
        row = float(row + RowAdjust);
        column = float(column + ColumnAdjust);
    }
    WriteRaw(kPelmPrtEsc + "&a" + PclNumber(double(row)) + "R");
    // The column goes out as an absolute dot position, so it does not depend on the font's pitch:
    // column 10 becomes 300.
    WriteRaw(kPelmPrtEsc + "*p" + PclNumber(double(column) * 30.0) + "X");
}

void TLaserPrinter::SelectNormalFont()
{
    WriteRaw(PelmPrtEscape("(11U"));
    // Fixed pitch, 12 characters to the inch at 12 point.
    WriteRaw(PelmPrtEscape("(s0p12h12v0s0b3T"));
}

void TLaserPrinter::SelectSmallFont()
{
    WriteRaw(PelmPrtEscape("(8U"));
    WriteRaw(PelmPrtEscape("(s0p16.67h8.5v0s0b0T"));
}

void TLaserPrinter::InitPage(bool fourUp)
{
    // The reset comes first because it would undo any setting sent before it.
    WriteRaw(PelmPrtEscape("E"));
    if (fourUp) {
        WriteRaw(PelmPrtEscape("&l1x-90u2a0o0e66f6C"));
        WriteRaw(PelmPrtEscape("&a0L"));
    } else {
        WriteRaw(PelmPrtEscape("&l1x2a0o0e66F"));
        WriteRaw(PelmPrtEscape("&a0L"));
        WriteRaw(PelmPrtEscape("&l8C"));
    }
}

void TLaserPrinter::ReleasePage(bool release)
{
    // A PCL reset also ejects a page that has data on it; without it the page stays open.
    if (release)
        WriteRaw(PelmPrtEscape("E"));
}

void TLaserPrinter::PrintAmount(const QString& mask, TCurrency amount)
{
    if (amount == 0 && SuppressZeros)
        return;
    WriteRaw(FormatPrintAmount(mask, amount));
}

void TLaserPrinter::PrintAmountOrBlank(const QString& mask, bool printZero, TCurrency amount)
{
    if (amount != 0 || printZero)
        WriteRaw(FormatPrintAmount(mask, amount));
}

void TLaserPrinter::SendOverlay()
{
    if (OverlayFile.isEmpty())
        return;
    QFile file(OverlayFile);
    // Checked before anything is written, so a missing overlay sends no part of itself.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(OverlayFile, file.errorString()));
    const QByteArray stored = file.readAll();
    file.close();
    WriteRaw(UnscrambleOverlay(stored, OverlayScrambled));
}

bool TLaserPrinter::DownloadFonts(bool silent)
{
    // A refusal returns before any job is started.
    if (!silent && !ConfirmProceed(QStringLiteral("PELM fonts are about to be downloaded for this session.")))
        return false;
    StartJob(QStringLiteral("Downloading PELM fonts"));
    QFile resource(SoftFontResource());
    if (!resource.exists())
        ErrorAbort(QStringLiteral("Cannot find PELM_FONTS?"));
    if (!resource.open(QIODevice::ReadOnly))
        ErrorAbort(QStringLiteral("Unable to load PELM_FONTS"));
    const QByteArray fonts = resource.readAll();
    // An empty or short read counts as a failure, so the size is compared as well.
    if (fonts.isEmpty() || fonts.size() != resource.size())
        ErrorAbort(QStringLiteral("Unable to lock PELM_FONTS"));
    WriteRaw(fonts);
    EndJob();
    return true;
}

// ---- Overlays and numbers ----------------------------------------------------------

QByteArray ScrambleOverlay(const QByteArray& pcl)
{
    QByteArray stored = pcl;
    // The addition wraps at 8 bits: 0x1B is stored as 0x75, while CR and LF stay as they are.
    for (char& byte : stored)
        if (byte != '\r' && byte != '\n')
            byte = char(quint8(byte) + kOverlayByteOffset);
    return stored;
}

QByteArray UnscrambleOverlay(const QByteArray& stored, bool scrambled)
{
    // The end mark is looked for in the stored bytes, before shifting, and applies to unscrambled
    // files too.
    const qsizetype end = stored.indexOf('\x1a');
    QByteArray pcl = end < 0 ? stored : stored.left(end);
    if (scrambled)
        for (char& byte : pcl)
            if (byte != '\r' && byte != '\n')
                byte = char(quint8(byte) - kOverlayByteOffset);
    return pcl;
}

QByteArray PackOverlay(const QByteArray& pcl, QString& error)
{
    error.clear();
    for (qsizetype i = 0; i < pcl.size(); ++i) {
        const char byte = pcl[i];
        if (byte == '\r' || byte == '\n')
            continue;
        // With this offset the refused bytes are 0xB0, 0xB3 and 0xC0, which would be stored as LF,
        // CR and Ctrl-Z. An empty input also returns empty, so callers tell failure by the error
        // text.
        const quint8 stored = quint8(quint8(byte) + kOverlayByteOffset);
        if (stored == '\r' || stored == '\n' || stored == 0x1a) {
            error = QStringLiteral("byte %1 at offset %2 cannot be stored").arg(quint8(byte)).arg(i);
            return {};
        }
    }
    return ScrambleOverlay(pcl);
}

QByteArray PclNumber(double value)
{
    // Covers NaN and infinity too, which PCL cannot express and log10 below could not handle.
    if (value == 0 || !std::isfinite(value))
        return QByteArrayLiteral("0");
    QByteArray text = QByteArray::number(value, 'g', 15);
    if (text.contains('e')) {
        // Chooses decimals so that 15 significant digits remain: 0.00001 has exponent -5, gets 19
        // decimals and is trimmed to 0.00001.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        text = QByteArray::number(value, 'f', std::max(0, 14 - exponent));
        // Zeros are trimmed only after a decimal point; 1e15 has none, and trimming would change
        // its value.
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
    }
    return text;
}

QString SoftFontResource()
{
    return softFontResource();
}

void SetSoftFontResource(const QString& path)
{
    // An empty path restores the program's own resource.
    softFontResource() = path.isEmpty() ? QStringLiteral(":/PELM_FONTS") : path;
}
