/*
 * Holds the program's settings in one object and moves them between memory, the settings store and
 * ZIR.INI. Tables pair a section and value name with the address of a field, so loading and saving
 * are loops over the same rows; values that need converting or checking have functions of their
 * own. SetProgramFolders has to run before LoadSettings and ReadDatabaseLocations, because default
 * paths and the place of ZIR.INI are built from the program folder. LoadSettings reads the groups
 * in one pass, while SaveSettings writes the group it is asked for.
 */
#include "foundation/ProgramSettings.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>

#include "foundation/PelmSystem.h"
#include "platform/GroupFiles.h"
#include "platform/IniFile.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"

// The settings start empty; LoadSettings gives every setting its value.

namespace {
// Has to be defined above the tables: their rows take addresses inside it, and static objects of
// one file are set up in order of definition.
TProgramSettings TheSettings;
} // namespace

// The accessors give references into the one object, so a change made through them is what a later
// SaveSettings writes.
TProgramSettings& ProgramSettings() { return TheSettings; }
TDesktopSettings& DesktopSettings() { return TheSettings.Desktop; }
TPrinterSettings& PrinterSettings() { return TheSettings.Printer; }
TProgramFolders& ProgramFolders() { return TheSettings.Folders; }
THintSettings& HintSettings() { return TheSettings.Hints; }
TUtilityFolders& UtilityFolders() { return TheSettings.Utilities; }
TSessionState& SessionState() { return TheSettings.Session; }
TFocusColorSettings& FocusColorSettings() { return TheSettings.FocusColors; }
TPrintOffsets& PrintOffsets() { return TheSettings.Offsets; }

namespace {

using Name = QLatin1StringView;

// Section names.
constexpr Name kDesktop{"Desktop"};
constexpr Name kHints{"Hints"};
constexpr Name kFocusColors{"FocusColors"};
constexpr Name kPrinter{"Printer"};
constexpr Name kImport{"Import"};
// A section of its own below Import, not the FW2012 value inside Import, which holds the mapping
// path.
constexpr Name kImportYear{"Import\\FW2012"};
constexpr Name kAccuwage{"Accuwage"};
constexpr Name kAccuW2C{"AccuW2C"};
constexpr Name kBackup{"Backup"};
constexpr Name kClientBackup{"ClientBackup"};
constexpr Name kPdfDriver{"DAZOVIR"};
constexpr Name kLastSession{"LastSession"};
constexpr Name kDatabase{"Database"};

// Value names that are not a setting's own name.
constexpr Name kThisYear{"FW2012"};
// Names the prior-year database both in the Database section of the settings and in ZIR.INI.
constexpr Name kPriorYear{"FW2011"};

// ZIR.INI.
constexpr Name kZirIni{"ZIR.INI"};
constexpr Name kDatabases{"databases"};

// Read for an offset that was never stored, and written for each set of a row that cannot be
// stored.
constexpr Name kOffsetDefault{"0.00"};
constexpr double kSideOffsetUnits = 32; // PSLOffset and PSROffset are stored in 1/32

// Tells which save writes a row. Never means that saveTables is not asked for it, though
// loadTables still reads it.
enum class SaveGroup { Never, Desktop, Import };

// value points into TheSettings, so loading can write through a const row.
struct BoolSetting {
    Name section;
    Name name;
    bool* value;
    bool defaultValue;
    SaveGroup group;
};

struct IntSetting {
    Name section;
    Name name;
    int* value;
    int defaultValue;
};

struct TextSetting {
    Name section;
    Name name;
    QString* value;
    // A function, not a text, because the default folders are not known until SetProgramFolders
    // has run, after this table is built.
    QString (*defaultValue)();
    SaveGroup group;
};

// The offsets lie in a section named for the set, one value under each form name; the form's row
// in FormTypeTable is the index into values.
struct OffsetSet {
    Name section;
    TFormOffsets* values;
};

// name is relative to the program folder; SetProgramFolders writes the full path through path.
struct ProgramFolder {
    Name name;
    QString* path;
};

// A switch needs a row here to be loaded and saved with the others; the row's default applies when
// the store has no value.
const BoolSetting boolSettings[] = {
    {kDesktop, Name("EnterIsTab"), &DesktopSettings().EnterIsTab, true, SaveGroup::Desktop},
    {kDesktop, Name("TaskBarMessage8X6"), &DesktopSettings().TaskBarMessage8X6, false, SaveGroup::Desktop},
    {kDesktop, Name("SSAApproved"), &DesktopSettings().SSAApproved, true, SaveGroup::Desktop},
    {kDesktop, Name("SuppressDashes"), &DesktopSettings().SuppressDashes, false, SaveGroup::Desktop},
    {kDesktop, Name("TruncateSSN"), &DesktopSettings().TruncateSSN, false, SaveGroup::Desktop},
    {kDesktop, Name("RealTimeMode"), &DesktopSettings().RealTimeMode, true, SaveGroup::Never},
    {kDesktop, Name("DupTINAlert"), &DesktopSettings().DupTINAlert, false, SaveGroup::Desktop},
    {kDesktop, Name("AutoSelect"), &DesktopSettings().AutoSelect, true, SaveGroup::Desktop},
    {kDesktop, Name("ConfirmDeletes"), &DesktopSettings().ConfirmDeletes, true, SaveGroup::Desktop},
    {kDesktop, Name("CapitalizeFirst"), &DesktopSettings().CapitalizeFirst, true, SaveGroup::Desktop},
    {kDesktop, Name("RepeatCSZ"), &DesktopSettings().RepeatCSZ, false, SaveGroup::Desktop},
    {kDesktop, Name("SuppressZero"), &DesktopSettings().SuppressZero, true, SaveGroup::Desktop},
    {kDesktop, Name("AutoMaticReturn"), &DesktopSettings().AutoMaticReturn, false, SaveGroup::Desktop},
    {kDesktop, Name("ImpliedDecimal"), &DesktopSettings().ImpliedDecimal, false, SaveGroup::Desktop},
    {kDesktop, Name("AutoInsert"), &DesktopSettings().AutoInsert, true, SaveGroup::Desktop},
    {kDesktop, Name("Background"), &DesktopSettings().Background, true, SaveGroup::Desktop},
    {kDesktop, Name("BackupReminder"), &DesktopSettings().BackupReminder, true, SaveGroup::Desktop},
    {kDesktop, Name("FormsDivision2012"), &DesktopSettings().FormsDivision2012, true, SaveGroup::Desktop},
    {kDesktop, Name("IntegratedBrowserDlg"), &DesktopSettings().IntegratedBrowserDlg, true, SaveGroup::Desktop},
    {kDesktop, Name("IntegratedBrowser"), &DesktopSettings().IntegratedBrowser, true, SaveGroup::Desktop},
    {kDesktop, Name("CheckForUpdates"), &DesktopSettings().CheckForUpdates, false, SaveGroup::Desktop},
    {kHints, Name("Enabled"), &HintSettings().HintsEnabled, true, SaveGroup::Desktop},
    {kFocusColors, Name("Active"), &FocusColorSettings().FocusActive, true, SaveGroup::Desktop},
    {kPrinter, Name("AdjustClipping"), &PrinterSettings().AdjustClipping, true, SaveGroup::Desktop},
    {kPrinter, Name("NewJobPerPage"), &PrinterSettings().NewJobPerPage, false, SaveGroup::Desktop},
    {kPrinter, Name("AutoRelease"), &PrinterSettings().AutoRelease, true, SaveGroup::Desktop},
    {kPrinter, Name("SuppressPrintSet"), &PrinterSettings().SuppressPrintSet, false, SaveGroup::Desktop},
    {kPrinter, Name("SuppressPrintDlg"), &PrinterSettings().SuppressPrintDlg, false, SaveGroup::Desktop},
    {kPrinter, Name("SuppressControlNumber"), &PrinterSettings().SuppressControlNumber, true, SaveGroup::Desktop},
    {kPrinter, Name("AutoDownload"), &PrinterSettings().AutoDownload, true, SaveGroup::Desktop},
};

// Every integer setting is saved with the "Desktop" group.
const IntSetting intSettings[] = {
    {kHints, Name("Shape"), &HintSettings().HintShape, 0},
    {kHints, Name("Corner"), &HintSettings().HintCorner, 3},
    {kHints, Name("ShowDelay"), &HintSettings().HintShowDelay, 1},
    {kHints, Name("HideDelay"), &HintSettings().HintHideDelay, 30},
    {kHints, Name("BColor"), &HintSettings().BalloonColor, SystemInfoBackgroundColor},
    {kHints, Name("FontSize"), &HintSettings().BalloonFontSize, 8},
    {kHints, Name("FontColor"), &HintSettings().BalloonFontColor, SystemWindowTextColor},
    {kHints, Name("FontStyle"), &HintSettings().BalloonFontStyle, 0},
    {kFocusColors, Name("BGColor"), &FocusColorSettings().FocusBGColor, 16776960}, // cyan
    {kFocusColors, Name("FGColor"), &FocusColorSettings().FocusFGColor, 0},        // black
    {kPrinter, Name("BatchSize"), &PrinterSettings().BatchSize, 1},
    {kPrinter, Name("VReg"), &PrinterSettings().VReg, 0},
    {kPrinter, Name("TimeDelay"), &PrinterSettings().TimeDelay, 10},
};

QString noText() { return QString(); }
// The folder defaults are read at the time of the call, so each load sees the program folder of
// that moment.
QString programDirDefault() { return ProgramFolders().ProgramDir; }
QString backupDirDefault() { return ProgramFolders().BackupDir; }
QString pdfDirDefault() { return ProgramFolders().PdfDir; }
QString balloonFontDefault() { return QStringLiteral("MS Sans Serif"); }

// TextDirectory, under "Import\FW2012", has a save rule of its own (saveImport).
const TextSetting textSettings[] = {
    {kHints, Name("FontName"), &HintSettings().BalloonFontName, balloonFontDefault, SaveGroup::Desktop},
    {kAccuwage, kThisYear, &UtilityFolders().AccuwagePath, noText, SaveGroup::Desktop},
    {kAccuW2C, kThisYear, &UtilityFolders().AccuW2CPath, noText, SaveGroup::Desktop},
    {kImport, kThisYear, &UtilityFolders().ImportMappingPath, noText, SaveGroup::Desktop},
    {kBackup, kThisYear, &UtilityFolders().BackupFolder, backupDirDefault, SaveGroup::Import},
    {kClientBackup, kThisYear, &UtilityFolders().ClientBackupFolder, backupDirDefault, SaveGroup::Import},
    {kPdfDriver, kThisYear, &UtilityFolders().PdfOutputFolder, pdfDirDefault, SaveGroup::Import},
    {kLastSession, kThisYear, &SessionState().LastSessionId, noText, SaveGroup::Never},
    {kImport, Name("DOSDirectory"), &UtilityFolders().DOSDirectory, programDirDefault, SaveGroup::Import},
    {kImport, Name("IRSTAXDirectory"), &UtilityFolders().IRSTAXDirectory, SystemRootFolder, SaveGroup::Import},
};

// There is no save group here: savePrinterValues writes the names with the Desktop values, and
// loadPrinterNames checks them against the installed printers.
const std::pair<Name, QString*> printerNames[] = {
    {Name("DotReport"), &PrinterSettings().DotReport},     {Name("DotForm"), &PrinterSettings().DotForm},
    {Name("GDIReport"), &PrinterSettings().GDIReport},     {Name("GDIForm"), &PrinterSettings().GDIForm},
    {Name("LaserReport"), &PrinterSettings().LaserReport}, {Name("LaserForm"), &PrinterSettings().LaserForm},
};

// loadOffsets uses the place in this table as the index into its row of values and treats the four
// texts of a form as one unit.
const OffsetSet offsetSets[] = {
    {Name("RowOffset"), &PrintOffsets().RowOffsets},
    {Name("ColOffset"), &PrintOffsets().ColOffsets},
    {Name("GDIRowOffset"), &PrintOffsets().GdiRowOffsets},
    {Name("GDIColOffset"), &PrintOffsets().GdiColOffsets},
};

// SetProgramFolders and CreateProgramFolders both walk this table, so a folder added here is named
// and created with the others.
const ProgramFolder programFolders[] = {
    {Name("2012DATA"), &TheSettings.Folders.DataDir},
    {Name("BACKUP"), &TheSettings.Folders.BackupDir},
    {Name("PDF"), &TheSettings.Folders.PdfDir},
    {Name("EXPORT"), &TheSettings.Folders.ExportDir},
    {Name("PMAIL"), &TheSettings.Folders.PmailDir},
    {Name("TEMP"), &TheSettings.Folders.TempDir},
    {Name("USERGUIDE"), &TheSettings.Folders.UserGuideDir},
    {Name("RESOURCES"), &TheSettings.Folders.ResourcesDir},
    {Name("IRS"), &TheSettings.Folders.IrsDir},
    {Name("SSA_W2"), &TheSettings.Folders.SsaW2Dir},
    {Name("SSA_W2C"), &TheSettings.Folders.SsaW2cDir},
    {Name("BULK_TIN"), &TheSettings.Folders.BulkTinDir},
};

// Starts out empty, in which case currentPrinters asks the print system. As a local static it is
// built at first use.
TPrinterListSource& printerListSource()
{
    static TPrinterListSource source;
    return source;
}

// The PDF printer counts as installed: a form or report printer set to it stays.
TPrinterList systemPrinters()
{
    return {QPrinterInfo::defaultPrinterName(), ProgramPrinterNames()};
}

TPrinterList currentPrinters()
{
    const TPrinterListSource& source = printerListSource();
    return source ? source() : systemPrinters();
}

// Stops at one character, so the root "/" stays; "/opt/fw//" becomes "/opt/fw".
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Ends in a slash, unlike the paths from SetProgramFolders; saveImport strips it before comparing.
QString textDirectoryDefault()
{
    return ProgramFolders().ProgramDir + QStringLiteral("/SCHEMA/2012/");
}

// Stricter than ParseOffsetText on one point: an empty text fails here instead of counting as 0.
// value is left alone on failure.
bool parseOffset(const QString& text, double* value)
{
    const std::optional<double> parsed = text.trimmed().isEmpty() ? std::nullopt : ParseOffsetText(text);
    if (!parsed)
        return false;
    *value = *parsed;
    return true;
}

// ---- Loading ----

void loadTables(const RegSettings& reg)
{
    for (const BoolSetting& s : boolSettings)
        *s.value = reg.ReadBool(s.section, s.name, s.defaultValue);
    for (const IntSetting& s : intSettings)
        *s.value = reg.ReadInteger(s.section, s.name, s.defaultValue);
    // The default is worked out even when a value is stored, so the folders must be set before
    // this loop.
    for (const TextSetting& s : textSettings)
        *s.value = reg.ReadString(s.section, s.name, s.defaultValue());
    UtilityFolders().TextDirectory = reg.ReadString(kImportYear, Name("TextDirectory"), textDirectoryDefault());
}

void loadPrinterValues(const RegSettings& reg)
{
    // The first letter counts, so "Laser" would load as L. A value stored empty reads as G,
    // because front needs at least one character.
    const QString type = reg.ReadString(kPrinter, Name("ConfigLGD"), QStringLiteral("G"));
    PrinterSettings().ConfigLGD = type.isEmpty() ? QChar(u'G') : type.front();
    // Held as bytes, as the print engines expect them.
    PrinterSettings().W2Width = static_cast<quint8>(reg.ReadInteger(kPrinter, Name("W2Width"), 1));
    // The cast keeps the low eight bits, so a stored -1 turns into 255, which clampPrinterValues
    // then resets to 0.
    PrinterSettings().W2Offset = static_cast<quint8>(reg.ReadInteger(kPrinter, Name("W2Offset"), 3));
    // The divisor is a double, so the fraction is kept: a stored 16 loads as 0.5.
    PrinterSettings().PSLOffset = reg.ReadInteger(kPrinter, Name("PSLOffset"), 0) / kSideOffsetUnits;
    PrinterSettings().PSROffset = reg.ReadInteger(kPrinter, Name("PSROffset"), 0) / kSideOffsetUnits;
}

// Values out of range go back to 0, not to the nearest limit: VReg 80 becomes 0, not 75. It has to
// follow loadTables, which reads VReg, and loadPrinterValues, which reads W2Offset.
void clampPrinterValues()
{
    if (PrinterSettings().W2Offset > 3)
        PrinterSettings().W2Offset = 0;
    if (PrinterSettings().VReg < 0 || PrinterSettings().VReg > 75)
        PrinterSettings().VReg = 0;
}

// A printer that was removed from the machine gives way to the current one.
void loadPrinterNames(const RegSettings& reg)
{
    // Asked once for the whole table; the current printer also serves as the default of a name
    // that was never stored.
    const TPrinterList printers = currentPrinters();
    for (const auto& [name, value] : printerNames) {
        *value = reg.ReadString(kPrinter, name, printers.Current);
        // The PDF printer is always there, though the print system does not list it.
        if (!printers.Installed.contains(*value, Qt::CaseInsensitive) && *value != PdfPrinterName)
            *value = printers.Current;
    }
}

// A row whose texts are not all numbers gets 0 in every set.
void loadOffsets(const RegSettings& reg)
{
    for (int row = 0; row < FormTypeCount; ++row) {
        const QString formName = FormTypeTable[row].FormName;
        std::array<double, std::size(offsetSets)> values{};
        bool rowOk = true;
        for (size_t i = 0; i < std::size(offsetSets); ++i) {
            const QString text = reg.ReadString(offsetSets[i].section, formName, kOffsetDefault);
            rowOk = parseOffset(text, &values[i]) && rowOk;
        }
        // A second loop, because a bad text in the last set must also void the sets before it:
        // "1.5", "2", "0" and "x" load as four zeros.
        for (size_t i = 0; i < std::size(offsetSets); ++i)
            (*offsetSets[i].values)[row] = rowOk ? values[i] : 0;
    }
}

// ---- Saving ----

void saveTables(RegSettings& reg, SaveGroup group)
{
    for (const BoolSetting& s : boolSettings) {
        if (s.group == group)
            reg.WriteBool(s.section, s.name, *s.value);
    }
    if (group == SaveGroup::Desktop) {
        for (const IntSetting& s : intSettings)
            reg.WriteInteger(s.section, s.name, *s.value);
    }
    for (const TextSetting& s : textSettings) {
        if (s.group == group)
            reg.WriteString(s.section, s.name, *s.value);
    }
}

// The counterpart of loadPrinterValues and loadPrinterNames; value names and units must match
// theirs.
void savePrinterValues(RegSettings& reg)
{
    reg.WriteString(kPrinter, Name("ConfigLGD"), QString(PrinterSettings().ConfigLGD));
    reg.WriteInteger(kPrinter, Name("W2Width"), PrinterSettings().W2Width);
    reg.WriteInteger(kPrinter, Name("W2Offset"), PrinterSettings().W2Offset);
    // Cut to whole 1/32 units towards zero: 0.5 is stored as 16, while 0.04 gives 1.28, is stored
    // as 1 and loads again as 0.03125.
    reg.WriteInteger(kPrinter, Name("PSLOffset"), static_cast<int>(std::trunc(PrinterSettings().PSLOffset * kSideOffsetUnits)));
    reg.WriteInteger(kPrinter, Name("PSROffset"), static_cast<int>(std::trunc(PrinterSettings().PSROffset * kSideOffsetUnits)));
    for (const auto& [name, value] : printerNames)
        reg.WriteString(kPrinter, name, *value);
}

// A row that holds a value with no text form is stored as all "0.00".
void saveOffsets(RegSettings& reg)
{
    for (int row = 0; row < FormTypeCount; ++row) {
        const QString formName = FormTypeTable[row].FormName;
        bool rowOk = true;
        // An infinity or NaN would be written as a text that ParseOffsetText refuses, which would
        // void the whole row at the next load.
        for (const OffsetSet& set : offsetSets)
            rowOk = rowOk && std::isfinite((*set.values)[row]);
        for (const OffsetSet& set : offsetSets)
            reg.WriteString(set.section, formName, rowOk ? OffsetText((*set.values)[row]) : QString(kOffsetDefault));
    }
}

// Beyond the Desktop section this covers hints, focus colours, printers and offsets, so asking
// SaveSettings for "Desktop" writes those too.
void saveDesktop(RegSettings& reg)
{
    saveTables(reg, SaveGroup::Desktop);
    savePrinterValues(reg);
    saveOffsets(reg);
}

void saveImport(RegSettings& reg)
{
    saveTables(reg, SaveGroup::Import);
    // A text directory equal to the backup folder is not written, and a value stored earlier
    // stays. "/fw/BACKUP/" and "/fw/BACKUP" count as equal.
    if (withoutTrailingSlash(UtilityFolders().TextDirectory) != withoutTrailingSlash(ProgramFolders().BackupDir))
        reg.WriteString(kImportYear, Name("TextDirectory"), UtilityFolders().TextDirectory);
    // LoadSettings does not read this back; the path in use comes from ZIR.INI through
    // ReadDatabaseLocations.
    reg.WriteString(kDatabase, kThisYear, SessionState().DatabasePath);
}

void saveWindows(RegSettings& reg, const TWindowStates& windows)
{
    // A window state that is not given leaves its stored values untouched.
    if (const auto& state = windows.StateInfo) {
        reg.WriteInteger(StateInfoSection, Name("Left"), state->Left);
        reg.WriteInteger(StateInfoSection, Name("Top"), state->Top);
        reg.WriteBool(StateInfoSection, Name("Visible"), state->Visible);
    }
    if (const auto& state = windows.LocateClient) {
        reg.WriteInteger(LocateClientSection, Name("Width"), state->Width);
        reg.WriteInteger(LocateClientSection, Name("Height"), state->Height);
        reg.WriteString(LocateClientSection, Name("Index"), state->Index);
        reg.WriteString(LocateClientSection, Name("ClientOnLine"), state->ClientOnLine);
        reg.WriteString(LocateClientSection, Name("UserName"), state->UserName);
        reg.WriteString(LocateClientSection, Name("Filter"), state->Filter);
        reg.WriteBool(LocateClientSection, Name("StayOnTop"), state->StayOnTop);
        // Goes to a section of its own, but is written only together with the LocateClient state
        // that carries it.
        reg.WriteInteger(LastFormSection, kThisYear, state->LastFormTag);
    }
}

// False for a folder as well as for a missing path.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

// ---- Folders ----

QString SystemRootFolder()
{
    return QDir::rootPath();
}

// FW2012_HOME takes precedence over the folder of the executable; a value of blanks counts as not
// set. The result is absolute and has no ".." parts: "/opt/fw/../fw2/" gives "/opt/fw2".
QString ResolveProgramDir()
{
    const QString home = qEnvironmentVariable("FW2012_HOME").trimmed();
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    return withoutTrailingSlash(QDir::cleanPath(QDir(folder).absolutePath()));
}

// Sets the paths in memory; CreateProgramFolders makes the folders. Settings loaded earlier keep
// the defaults they got from the previous program folder.
void SetProgramFolders(const QString& programDir)
{
    ProgramFolders().ProgramDir = withoutTrailingSlash(programDir);
    const QDir root(ProgramFolders().ProgramDir);
    for (const ProgramFolder& folder : programFolders)
        *folder.path = root.filePath(folder.name);
}

// Needs the paths from SetProgramFolders, which are empty before it runs.
void CreateProgramFolders()
{
    for (const ProgramFolder& folder : programFolders)
        MakeGroupFolder(*folder.path);
}

// A path of blanks becomes empty, which LoadSettings and ReadDatabaseLocations both take as not
// set.
void SetPriorYearDatabase(const QString& path)
{
    SessionState().PriorYearDatabase = path.trimmed();
}

// ---- Loading and saving ----

void SetPrinterListSource(TPrinterListSource source)
{
    // Takes effect at the next LoadSettings; an empty source brings back the system's printers.
    printerListSource() = std::move(source);
}

void LoadSettings()
{
    const RegSettings reg;
    // A path already set, by a caller or from ZIR.INI, wins over the stored one.
    if (SessionState().PriorYearDatabase.isEmpty())
        SetPriorYearDatabase(reg.ReadString(kDatabase, kPriorYear, QString()));
    loadTables(reg);
    loadPrinterValues(reg);
    clampPrinterValues();
    loadPrinterNames(reg);
    loadOffsets(reg);
}

// section is "*" or the name of one group, compared with case; a name not tested below writes
// nothing and merely flushes. windows matters for "*" and "Windows" alone. The result is that of
// the flush.
bool SaveSettings(const QString& section, const TWindowStates& windows)
{
    RegSettings reg;
    const bool all = section == u"*";
    // Not part of "*": the id is written when asked for by name. It comes from SessionId, while
    // loading fills LastSessionId, so writing the new id leaves the loaded one in memory.
    if (section == kLastSession)
        reg.WriteString(kLastSession, kThisYear, SessionState().SessionId);
    if (all || section == kDesktop)
        saveDesktop(reg);
    if (all || section == u"Windows")
        saveWindows(reg, windows);
    if (all || section == kImport)
        saveImport(reg);
    return reg.Flush();
}

// ---- Database locations ----

// An existing file of that name in another case is the same file to its users.
QString ZirIniPath()
{
    const QDir folder(ProgramFolders().ProgramDir);
    const QStringList existing = folder.entryList({QString(kZirIni)}, QDir::Files | QDir::Hidden);
    // QDir matches name filters without regard to case, so existing can hold "zir.ini". The exact
    // name is preferred when both are there; otherwise the first match is used, and no second file
    // appears beside it.
    if (existing.isEmpty() || existing.contains(kZirIni))
        return folder.filePath(kZirIni);
    return folder.filePath(existing.front());
}

QString DefaultDatabasePath()
{
    // For a program folder /opt/fw this is /opt/fw/2012DATA/FW2012.abs, as DataDir comes from
    // SetProgramFolders.
    return ProgramFolders().DataDir + QStringLiteral("/FW2012.abs");
}

// Settles the database paths of this year and the prior one and brings ZIR.INI into line with
// them. A failed write does not stop it: the paths in memory are set all the same, and the error
// goes back in the result.
TDatabaseLocations ReadDatabaseLocations()
{
    TDatabaseLocations result;
    IniFile ini(ZirIniPath());

    SessionState().DatabasePath = ini.ReadString(kDatabases, kThisYear, QString());
    // A recorded file that is gone is reported and then handled like no record at all, so
    // FirstStart is set for it too and the default path replaces it in ZIR.INI.
    if (!SessionState().DatabasePath.isEmpty() && !isFile(SessionState().DatabasePath)) {
        result.MissingDatabasePath = SessionState().DatabasePath;
        SessionState().DatabasePath.clear();
    }
    if (SessionState().DatabasePath.isEmpty()) {
        SessionState().DatabasePath = DefaultDatabasePath();
        result.FirstStart = true;
        if (!ini.WriteString(kDatabases, kThisYear, SessionState().DatabasePath))
            result.WriteError = ini.ErrorString();
    }

    // The untrimmed text is kept for the comparison below, so a path recorded with blanks around
    // it is written again without them.
    const QString recordedPrior = ini.ReadString(kDatabases, kPriorYear, QString());
    const QString prior = recordedPrior.trimmed();
    // A recorded file that exists replaces the prior-year path held so far; one that is missing
    // leaves that path in force.
    if (!prior.isEmpty() && isFile(prior))
        SetPriorYearDatabase(prior);
    if (!SessionState().PriorYearDatabase.isEmpty() && SessionState().PriorYearDatabase != recordedPrior) {
        // WriteString is called first, so this write is tried even after an earlier one failed;
        // the first error is the one reported.
        if (!ini.WriteString(kDatabases, kPriorYear, SessionState().PriorYearDatabase) && result.WriteError.isEmpty())
            result.WriteError = ini.ErrorString();
    }
    return result;
}

// ---- Colours and fonts ----

namespace {

// The system colours by their index, as palette roles.
constexpr QPalette::ColorRole systemColorRoles[] = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Mid,             // 10 active border
    QPalette::Midlight,        // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlighted text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::Text,            // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 dark shadow
    QPalette::Midlight,        // 22 light
    QPalette::ToolTipText,     // 23 info text
    QPalette::ToolTipBase,     // 24 info background
};

// Marks a setting as an index into systemColorRoles instead of a colour value.
constexpr quint32 kSystemColorFlag = 0x80000000u;

} // namespace

// Plain values hold red in the lowest byte: 16776960 is 0xFFFF00, so red 0, green 255 and blue
// 255, which is cyan. With the flag set, 0x80000018 has index 24 and gives the info background. An
// index past the table falls back to the window colour.
QColor ColorFromSetting(int value)
{
    // Unsigned, so that the top bit can be tested and the shifts bring in zeros; a flagged setting
    // is negative as an int.
    const quint32 bits = static_cast<quint32>(value);
    if (bits & kSystemColorFlag) {
        const quint32 index = bits & 0xFFu;
        const QPalette::ColorRole role =
            index < std::size(systemColorRoles) ? systemColorRoles[index] : QPalette::Window;
        // Looked up at each call, so a changed palette shows the next time the colour is asked
        // for.
        return QGuiApplication::palette().color(QPalette::Active, role);
    }
    return QColor(bits & 0xFFu, (bits >> 8) & 0xFFu, (bits >> 16) & 0xFFu);
}

// Packs the bytes the way ColorFromSetting takes them apart: red 255, green 128 and blue 0 give
// 255 + 32768 = 33023. Alpha is dropped and the system flag is not set, so a system colour that is
// read and stored again becomes a fixed one.
int ColorSetting(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

// Each style is set or cleared, so 0 removes all four and 10 (2 + 8) gives underline and bold.
// FontStyleBits must use the same bit values.
void ApplyFontStyleBits(QFont& font, int bits)
{
    font.setStrikeOut(bits & 1);
    font.setUnderline(bits & 2);
    font.setItalic(bits & 4);
    font.setBold(bits & 8);
}

int FontStyleBits(const QFont& font)
{
    return (font.strikeOut() ? 1 : 0) | (font.underline() ? 2 : 0) | (font.italic() ? 4 : 0)
        | (font.bold() ? 8 : 0);
}

// Accepts a decimal number with an optional exponent and blanks around it. Empty text is 0; "1.5"
// gives 1.5, while "1,5" and "abc" give no value.
std::optional<double> ParseOffsetText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // Tested before the conversion, which would by itself also accept forms such as "inf" or
    // "nan".
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    // A point without a digit before it ("-.50") is read as "-0.50".
    QString digits = trimmed;
    const qsizetype point = digits.indexOf(u'.');
    // The first test covers a point at the start, the second a point after a sign; "5." has its
    // digit and is left as it is.
    if (point >= 0 && (point == 0 || !digits.at(point - 1).isDigit()))
        digits.insert(point, u'0');
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    // A number too large for a double, such as "1e999", matches the pattern and is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Gives up to 15 significant digits without trailing zeros, so 0.50 becomes "0.5" and 0 becomes
// "0". Large values come out with an exponent, such as "1e+20", which ParseOffsetText reads back.
QString OffsetText(double value)
{
    return QLocale::c().toString(value, 'g', 15);
}

// The GDI form printer is the fallback: it serves G and any letter other than D or L.
QString ConfiguredFormPrinter()
{
    const TPrinterSettings& s = TheSettings.Printer;
    return s.ConfigLGD == u'D' ? s.DotForm : s.ConfigLGD == u'L' ? s.LaserForm : s.GDIForm;
}
