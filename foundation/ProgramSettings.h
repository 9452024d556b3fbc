#pragma once
// The per-user settings, the program folders and the locations of the data
// files, in one settings object of named groups that every unit reads through
// the group accessors (PrinterSettings().ConfigLGD); LoadSettings fills them
// from the user's settings (RegSettings, key FORMWELL) and SaveSettings writes a
// group of them back. The database locations are per installation and live in
// ZIR.INI in the program folder.
//
// Nothing here touches a window: a setting that a window shows (balloon hints,
// focus colours, background) is a value here that the window applies.
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "foundation/FormTypeTable.h"

class QColor;
class QFont;

// ---- Program folder and its sub-folders (no trailing "/") ----------------

struct TProgramFolders {
    QString ProgramDir;
    QString DataDir;      // "2012DATA"
    QString BackupDir;    // "BACKUP"
    QString PdfDir;       // "PDF"
    QString ExportDir;    // "EXPORT"
    QString PmailDir;     // "PMAIL"
    QString TempDir;      // "TEMP"
    QString UserGuideDir; // "USERGUIDE"
    QString ResourcesDir; // "RESOURCES"
    QString IrsDir;       // "IRS"
    QString SsaW2Dir;     // "SSA_W2"
    QString SsaW2cDir;    // "SSA_W2C"
    QString BulkTinDir;   // "BULK_TIN"
    QString WindowsDir = QStringLiteral("/");
    QString WindowsDrive;
    QString SystemDir;
};
TProgramFolders& ProgramFolders();

// There are no drive letters here: WindowsDir is the root of the file system,
// WindowsDrive and SystemDir are empty. Where a path is "the root of the
// Windows drive", use SystemRootFolder().
QString SystemRootFolder();

// The folder of the executable, unless the environment variable FW2012_HOME
// names another; absolute, without a trailing "/".
QString ResolveProgramDir();
// Sets ProgramDir and the sub-folders.
void SetProgramFolders(const QString& programDir);
// Creates the sub-folders that are missing, in their fixed order; one that
// cannot be created is skipped.
void CreateProgramFolders();

// ---- Session --------------------------------------------------------------

struct TSessionState {
    QString SessionId;         // this run's session GUID text
    QString LastSessionId;     // the previous run's, as loaded
    QString DatabasePath;      // this year's data file
    QString PriorYearDatabase; // last year's data file; empty when unknown
    // The session's active client; "" when none. Set only by the client
    // register's ActivateClient, cleared only by its ClearSessionClient.
    QString ActiveClientId;
    bool LaserFontsPending = false; // the soft fonts still go to the next PCL print
};
TSessionState& SessionState();
void SetPriorYearDatabase(const QString& path); // trims

// ---- Section "Desktop" ----------------------------------------------------

struct TDesktopSettings {
    bool EnterIsTab = false;
    bool TaskBarMessage8X6 = false;
    bool SSAApproved = false;
    bool SuppressDashes = false;
    bool TruncateSSN = false;
    bool RealTimeMode = false; // loaded, never saved
    bool DupTINAlert = false;
    bool AutoSelect = false;
    bool ConfirmDeletes = false;
    bool CapitalizeFirst = false;
    bool RepeatCSZ = false;
    bool SuppressZero = false;
    bool AutoMaticReturn = false;
    bool ImpliedDecimal = false;
    bool AutoInsert = false;
    bool Background = false; // shown only where the display can (the main window decides)
    bool BackupReminder = false;
    bool FormsDivision2012 = false;
    bool IntegratedBrowserDlg = false;
    bool IntegratedBrowser = false;
    bool CheckForUpdates = false;
};
TDesktopSettings& DesktopSettings();

// ---- Section "Hints" --------------------------------------------------------

struct THintSettings {
    bool HintsEnabled = false;
    int HintShape = 0;     // 0 rounded rectangle, 1 rectangle
    int HintCorner = 0;    // 0 below-left, 1 below-right, 2 above-left, 3 above-right
    int HintShowDelay = 0; // seconds
    int HintHideDelay = 0; // seconds
    // The balloon's look, applied by the window that shows the hints.
    int BalloonColor = 0; // colour value, see ColorFromSetting
    QString BalloonFontName;
    int BalloonFontSize = 0;
    int BalloonFontColor = 0;
    int BalloonFontStyle = 0; // FontStyle bits, see ApplyFontStyleBits
};
THintSettings& HintSettings();

// ---- Section "FocusColors" --------------------------------------------------

struct TFocusColorSettings {
    int FocusBGColor = 0;
    int FocusFGColor = 0;
    bool FocusActive = false;
};
TFocusColorSettings& FocusColorSettings();

// ---- Section "Printer" ------------------------------------------------------

struct TPrinterSettings {
    QChar ConfigLGD; // 'L' laser (PCL), 'G' system printing, 'D' dot matrix
    bool AdjustClipping = false;
    bool NewJobPerPage = false;
    int BatchSize = 0;
    int VReg = 0;
    quint8 W2Width = 0;
    quint8 W2Offset = 0;
    double PSLOffset = 0; // stored in 1/32 units
    double PSROffset = 0;
    QString DotReport;
    QString DotForm;
    QString GDIReport;
    QString GDIForm;
    QString LaserReport;
    QString LaserForm;
    bool AutoRelease = false;
    bool SuppressPrintSet = false;
    bool SuppressPrintDlg = false;
    bool SuppressControlNumber = false;
    bool AutoDownload = false;
    int TimeDelay = 0;
};
TPrinterSettings& PrinterSettings();

// The form printer of the printer type: dot-matrix, system or laser.
QString ConfiguredFormPrinter();

// ---- Folders and utilities ----------------------------------------------------

struct TUtilityFolders {
    QString DOSDirectory;
    QString IRSTAXDirectory;
    QString TextDirectory;
    QString ImportMappingPath;
    QString AccuwagePath;
    QString AccuW2CPath;
    QString BackupFolder;       // database backups
    QString ClientBackupFolder; // form-file backups
    QString PdfOutputFolder;
};
TUtilityFolders& UtilityFolders();

// ---- Print offsets, by form-type row, named by FormName -----------------------

using TFormOffsets = std::array<double, FormTypeCount>;
struct TPrintOffsets {
    TFormOffsets RowOffsets{};
    TFormOffsets ColOffsets{};
    TFormOffsets GdiRowOffsets{};
    TFormOffsets GdiColOffsets{};
};
TPrintOffsets& PrintOffsets();

// An offset typed as US decimal text whatever the locale ("-.50" is -0.5);
// blank is 0; empty when the text is no finite number.
std::optional<double> ParseOffsetText(const QString& text);
// An offset as text: up to 15 significant digits, "." as the point.
QString OffsetText(double value);

// ---- The settings object ---------------------------------------------------------

// Every group above, in one object; the group accessors reach into it.
struct TProgramSettings {
    TDesktopSettings Desktop;
    TPrinterSettings Printer;
    TProgramFolders Folders;
    THintSettings Hints;
    TUtilityFolders Utilities;
    TSessionState Session;
    TFocusColorSettings FocusColors;
    TPrintOffsets Offsets;
};
TProgramSettings& ProgramSettings();

// ---- Loading and saving ---------------------------------------------------------

// The printers that printer names are checked against when loaded.
struct TPrinterList {
    QString Current;        // the printer selected now; empty when none
    QStringList Installed;
};
using TPrinterListSource = std::function<TPrinterList()>;
// An empty source means the system's printers.
void SetPrinterListSource(TPrinterListSource source);

// Window state, written with the "Windows" group; the client register reads it.
inline constexpr QLatin1StringView StateInfoSection{"StateInfo"};
inline constexpr QLatin1StringView LocateClientSection{"LocateClient"};
inline constexpr QLatin1StringView LastFormSection{"LocateClient\\LastForm"};

struct TStateInfoWindowState {
    int Left = 0;
    int Top = 0;
    bool Visible = false;
};

struct TLocateClientWindowState {
    int Width = 0;
    int Height = 0;
    QString Index;        // the client table's index name
    QString ClientOnLine; // the active client id
    QString UserName;
    QString Filter;       // the client list filter
    bool StayOnTop = false;
    int LastFormTag = -1; // form-type row of the last open form window; -1 when none
};

// A window that does not exist is left out.
struct TWindowStates {
    std::optional<TStateInfoWindowState> StateInfo;
    std::optional<TLocateClientWindowState> LocateClient;
};

// Reads every setting above (defaults for missing values), then checks the
// printer names against the installed printers.
void LoadSettings();
// Section: "LastSession", "Desktop", "Windows", "Import", or "*" for all of
// them but "LastSession". False when the settings file could not be written.
bool SaveSettings(const QString& section, const TWindowStates& windows = {});

// ---- Database locations (ZIR.INI) ------------------------------------------------

struct TDatabaseLocations {
    bool FirstStart = false;     // no usable location was recorded: welcome the user
    QString MissingDatabasePath; // the recorded file, when it does not exist
    QString WriteError;          // ZIR.INI could not be written
};

QString ZirIniPath();
QString DefaultDatabasePath();
// Sets DatabasePath and PriorYearDatabase from ZIR.INI, writing the default
// data file there when none (or a missing one) is recorded, and the prior-year
// file when it differs from the recorded one.
TDatabaseLocations ReadDatabaseLocations();

// ---- Colour and font values of the settings ---------------------------------------

// Colours are integers in blue-green-red order (0x00BBGGRR); a value with the
// high bit set and an index in its low byte names a colour of the system
// palette.
inline constexpr int SystemWindowTextColor = static_cast<int>(0x80000008u);
inline constexpr int SystemInfoBackgroundColor = static_cast<int>(0x80000018u);
QColor ColorFromSetting(int value);
int ColorSetting(const QColor& color);

// FontStyle bits: 1 strike-out, 2 underline, 4 italic, 8 bold. Applying sets
// all four, so bits that are off clear the style.
void ApplyFontStyleBits(QFont& font, int bits);
int FontStyleBits(const QFont& font);
