#pragma once
// Raw print jobs: plain text for character printers on continuous forms
// (TGenericPrinter) and PCL for laser printers (TLaserPrinter), byte for
// byte, with no printer driver in between. One object lives as long as a
// print dialog; its jobs run one after another.
#include <QByteArray>
#include <QString>
#include <memory>

#include "foundation/Errors.h"
#include "foundation/Money.h"

// An overlay file that could not be opened for reading.
class EFOpenError : public EFwError {
public:
    using EFwError::EFwError;
};

class TRawPort;

class TGenericPrinter {
public:
    // Opens the program printer (the caller selects it first with
    // GetPrinterInfo). Ends the command with "... (Opening Printer)" when the
    // print system does not know it.
    TGenericPrinter();
    virtual ~TGenericPrinter();
    TGenericPrinter(const TGenericPrinter&) = delete;
    TGenericPrinter& operator=(const TGenericPrinter&) = delete;

    bool SuppressZeros = false;
    int Column = 1;          // 1-based column of the next character
    int LinesPerForm = 66;
    int FormsPerPage = 1;
    int LineNo = 0;          // lines completed on the page
    int LeftMargin = 0;

    int PageLength() const { return LinesPerForm * FormsPerPage; }

    // Column 1 and LineNo 0 first; "... (Starting Job)" when the job cannot start.
    void StartJob(const QString& jobName);
    // "... (Ending Job)" and the silent abort when the job was refused or
    // could not be written; nothing of such a job is kept.
    void EndJob();
    void AbortJob();

    // One byte per character (Latin-1, "?" for any other); Column counts
    // the bytes sent.
    void Write(const QString& text);
    void LineFeed();
    void NewLine() { LineFeed(); }
    void SkipLines(int count);
    // Line feeds to the top of the next page; no form-feed character.
    void FormFeed();
    void TabTo(int column);
    // Never moves left: text for a column already passed follows directly.
    void PrintAt(int column, const QString& text);
    void PrintLineAt(int column, const QString& text);
    void PrintAmountAt(int column, const QString& mask, TCurrency amount);
    void PrintAmountLineAt(int column, const QString& mask, TCurrency amount);
    void PrintAmountOrBlankAt(int column, const QString& mask, TCurrency amount, bool printZero);
    void PrintAmountOrBlankLineAt(int column, const QString& mask, TCurrency amount, bool printZero);

protected:
    // Sends bytes as they are; the number the port took.
    qint64 Send(const QByteArray& bytes);

private:
    std::unique_ptr<TRawPort> FPort;
};

class TLaserPrinter : public TGenericPrinter {
public:
    TLaserPrinter();

    float ColumnAdjust = 0; // offsets of preprinted paper (no overlay)
    float RowAdjust = 0;
    QString OverlayFile;    // full path of this copy's overlay; empty: preprinted paper
    bool OverlayScrambled = true;

    void WriteRaw(const QByteArray& bytes);
    void WriteRaw(const QString& text);
    bool HasOverlay() const { return !OverlayFile.isEmpty(); }
    // ESC "&a" row "R" ESC "*p" column x 30 "X".
    void GotoRowCol(float row, float column);
    void SelectNormalFont();
    void SelectSmallFont();
    void InitPage(bool fourUp);
    void ReleasePage(bool release);
    void PrintAmount(const QString& mask, TCurrency amount);
    void PrintAmountOrBlank(const QString& mask, bool printZero, TCurrency amount);
    // Raises EFOpenError when the overlay cannot be read.
    void SendOverlay();
    // The program's soft fonts as a job of their own; false when declined.
    bool DownloadFonts(bool silent);
};

// The byte offset of the stored overlays: every byte but CR and LF is kept
// that much higher (8-bit wrap-around).
inline constexpr quint8 kOverlayByteOffset = 0x5A;
// The stored form of an overlay, and its PCL: the bytes before the first
// Ctrl-Z, shifted back when scrambled.
QByteArray ScrambleOverlay(const QByteArray& pcl);
QByteArray UnscrambleOverlay(const QByteArray& stored, bool scrambled = true);
// The stored form of a PCL page, refused (error says where) when a byte
// would be stored as CR, LF or Ctrl-Z, which the reader would take apart.
QByteArray PackOverlay(const QByteArray& pcl, QString& error);

// A PCL number: 15 significant digits, "." whatever the locale, no trailing
// zeros, no exponent.
QByteArray PclNumber(double value);

// Where the soft fonts are read from: the program's resource unless a test
// names another file.
QString SoftFontResource();
void SetSoftFontResource(const QString& path);
