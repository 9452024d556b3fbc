/*
 * Checks how settings travel between the process-wide setting structs and the user's profile file,
 * and how ZIR.INI in the program folder tells where the data files are. A test either stores texts
 * in the profile, calls LoadSettings and looks at the structs, or changes the structs, calls
 * SaveSettings for a group and reads the stored texts back. The structs outlive a test, so the
 * fixtures clear the session paths, and a test that relies on defaults has to load them first.
 * Temporary folders serve as profile and program folder, and a fixed printer list keeps most
 * results independent of the machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegSettings.h"
#include "foundation/ProgramSettings.h"
#include "support/ScopedConfigHome.h"
#include "support/QtPrinters.h"

namespace {

using Lines = std::vector<std::string>;

// The show overloads turn each setting type into text, so that settings of different types fit in
// one list and a failed comparison prints readable lines.
std::string show(bool value) { return value ? "1" : "0"; }
std::string show(int value) { return std::to_string(value); }
std::string show(quint8 value) { return std::to_string(value); }
std::string show(QChar value) { return QString(value).toStdString(); }
std::string show(const QString& value) { return value.toStdString(); }
// Seventeen significant digits tell any two different doubles apart, so a small loss in saving
// cannot hide. Short values stay short: 0.5 prints as "0.5".
std::string show(double value) { return QString::number(value, 'g', 17).toStdString(); }
// Puts a space after each value, the last one too; the row of zeros expected from a fresh profile
// is built the same way.
std::string show(const TFormOffsets& values)
{
    std::string text;
    for (double value : values)
        text += show(value) + " ";
    return text;
}

// The label is the setting's name, without its group.
std::string Label(std::string_view setting) { return std::string(setting.substr(setting.rfind('.') + 1)); }

// Turns the expression itself into the label: SHOW(UtilityFolders().BackupFolder) adds
// "BackupFolder=" and the value, as Label keeps what follows the last dot. It needs a local named
// lines where it is used.
#define SHOW(setting) lines.push_back(Label(#setting) + "=" + show(setting))

// Every loaded setting, one "Name=value" line each.
Lines Snapshot()
{
    // The order of the lines matters, because the fresh profile test compares them with a list
    // written in the same order. A new setting has to go to the same place in both.
    Lines lines;
    const TPrinterSettings& printer = PrinterSettings();
    const TDesktopSettings& desktop = DesktopSettings();
    const THintSettings& hints = HintSettings();
    SHOW(desktop.EnterIsTab); SHOW(desktop.TaskBarMessage8X6); SHOW(desktop.SSAApproved); SHOW(desktop.SuppressDashes);
    SHOW(desktop.TruncateSSN); SHOW(desktop.RealTimeMode); SHOW(desktop.DupTINAlert); SHOW(desktop.AutoSelect);
    SHOW(desktop.ConfirmDeletes); SHOW(desktop.CapitalizeFirst); SHOW(desktop.RepeatCSZ); SHOW(desktop.SuppressZero);
    SHOW(desktop.AutoMaticReturn); SHOW(desktop.ImpliedDecimal); SHOW(desktop.AutoInsert); SHOW(desktop.Background);
    SHOW(desktop.BackupReminder); SHOW(desktop.FormsDivision2012); SHOW(desktop.IntegratedBrowserDlg);
    SHOW(desktop.IntegratedBrowser); SHOW(desktop.CheckForUpdates);
    SHOW(hints.HintsEnabled); SHOW(hints.HintShape); SHOW(hints.HintCorner); SHOW(hints.HintShowDelay);
    SHOW(hints.HintHideDelay);
    SHOW(hints.BalloonColor); SHOW(hints.BalloonFontName); SHOW(hints.BalloonFontSize); SHOW(hints.BalloonFontColor);
    SHOW(hints.BalloonFontStyle);
    SHOW(FocusColorSettings().FocusBGColor); SHOW(FocusColorSettings().FocusFGColor);
    SHOW(FocusColorSettings().FocusActive);
    SHOW(printer.ConfigLGD); SHOW(printer.AdjustClipping); SHOW(printer.NewJobPerPage); SHOW(printer.BatchSize);
    SHOW(printer.VReg);
    SHOW(printer.W2Width); SHOW(printer.W2Offset); SHOW(printer.PSLOffset); SHOW(printer.PSROffset);
    SHOW(printer.DotReport); SHOW(printer.DotForm); SHOW(printer.GDIReport); SHOW(printer.GDIForm);
    SHOW(printer.LaserReport); SHOW(printer.LaserForm);
    SHOW(printer.AutoRelease); SHOW(printer.SuppressPrintSet); SHOW(printer.SuppressPrintDlg);
    SHOW(printer.SuppressControlNumber);
    SHOW(printer.AutoDownload); SHOW(printer.TimeDelay);
    SHOW(UtilityFolders().DOSDirectory); SHOW(UtilityFolders().IRSTAXDirectory);
    SHOW(UtilityFolders().TextDirectory); SHOW(UtilityFolders().ImportMappingPath);
    SHOW(UtilityFolders().AccuwagePath); SHOW(UtilityFolders().AccuW2CPath);
    SHOW(UtilityFolders().BackupFolder); SHOW(UtilityFolders().ClientBackupFolder);
    // SessionId and DatabasePath are not in the snapshot, so comparing two snapshots says nothing
    // about them; ValuesAreStoredAsTheirTexts checks the stored path.
    SHOW(UtilityFolders().PdfOutputFolder); SHOW(SessionState().LastSessionId);
    SHOW(SessionState().PriorYearDatabase);
    SHOW(PrintOffsets().RowOffsets); SHOW(PrintOffsets().ColOffsets);
    SHOW(PrintOffsets().GdiRowOffsets); SHOW(PrintOffsets().GdiColOffsets);
    return lines;
}

#undef SHOW

// Every setting away from its default (RealTimeMode too, though it is never saved).
void SetNonDefaults()
{
    // These references reach the process-wide structs, so the changes last beyond this function,
    // until a load or another test replaces them.
    TPrinterSettings& printer = PrinterSettings();
    TDesktopSettings& desktop = DesktopSettings();
    THintSettings& hints = HintSettings();
    desktop.EnterIsTab = false; desktop.TaskBarMessage8X6 = true; desktop.SSAApproved = false;
    desktop.SuppressDashes = true;
    desktop.TruncateSSN = true; desktop.RealTimeMode = false; desktop.DupTINAlert = true; desktop.AutoSelect = false;
    desktop.ConfirmDeletes = false; desktop.CapitalizeFirst = false; desktop.RepeatCSZ = true;
    desktop.SuppressZero = false;
    desktop.AutoMaticReturn = true; desktop.ImpliedDecimal = true; desktop.AutoInsert = false;
    desktop.Background = false;
    desktop.BackupReminder = false; desktop.FormsDivision2012 = false; desktop.IntegratedBrowserDlg = false;
    desktop.IntegratedBrowser = false; desktop.CheckForUpdates = true;
    hints.HintsEnabled = false; hints.HintShape = 1; hints.HintCorner = 7; hints.HintShowDelay = 4;
    hints.HintHideDelay = 85;
    // The comma and the quotes have a meaning of their own in ini files, so this name shows
    // whether such characters survive saving and loading.
    hints.BalloonColor = 255; hints.BalloonFontName = QStringLiteral("DejaVu Sans, \"Book\"");
    hints.BalloonFontSize = 11;
    hints.BalloonFontColor = 0x00FF00; hints.BalloonFontStyle = 9;
    FocusColorSettings().FocusBGColor = 65535; FocusColorSettings().FocusFGColor = 8388608;
    FocusColorSettings().FocusActive = false;
    printer.ConfigLGD = u'L'; printer.AdjustClipping = false; printer.NewJobPerPage = true; printer.BatchSize = 25;
    printer.VReg = 40;
    // The side offsets are stored in thirty-seconds. 0.5 is 16 of them and -1.25 is -40, so both
    // come back exactly.
    printer.W2Width = 2; printer.W2Offset = 2; printer.PSLOffset = 0.5; printer.PSROffset = -1.25;
    // Each name must be one that OfficePrinters lists, or loading would replace it, and must
    // differ from its current printer, or a lost value would look like a kept one.
    printer.DotReport = QStringLiteral("Dot Matrix"); printer.DotForm = QStringLiteral("PDF Writer");
    printer.GDIReport = QStringLiteral("PDF Writer"); printer.GDIForm = QStringLiteral("Dot Matrix");
    printer.LaserReport = QStringLiteral("Dot Matrix"); printer.LaserForm = QStringLiteral("PDF Writer");
    printer.AutoRelease = false; printer.SuppressPrintSet = true; printer.SuppressPrintDlg = true;
    printer.SuppressControlNumber = false;
    printer.AutoDownload = false; printer.TimeDelay = 3;
    UtilityFolders().DOSDirectory = QStringLiteral("/home/preparer/dos files");
    UtilityFolders().IRSTAXDirectory = QStringLiteral("/mnt/fire/");
    // Some ini readers take a semicolon for the start of a comment; the path must come back whole.
    UtilityFolders().TextDirectory = QStringLiteral("/home/preparer/import;text/");
    UtilityFolders().ImportMappingPath = QStringLiteral("/opt/mapper/bin/mapper");
    UtilityFolders().AccuwagePath = QStringLiteral("/opt/ssa/accuwage");
    UtilityFolders().AccuW2CPath = QStringLiteral("/opt/ssa/accuw2c");
    UtilityFolders().BackupFolder = QStringLiteral("/backups/db");
    UtilityFolders().ClientBackupFolder = QStringLiteral("/backups/forms");
    UtilityFolders().PdfOutputFolder = QStringLiteral("/home/preparer/pdf");
    // Each table gets its own formula, so a mix-up of tables or rows shows. Row 2 gets -0.5, -1,
    // 0.25 and 3.25. The steps are quarters, halves and eighths, which a double holds exactly.
    for (int row = 0; row < FormTypeCount; ++row) {
        PrintOffsets().RowOffsets[row] = row * 0.25 - 1;
        PrintOffsets().ColOffsets[row] = -row * 0.5;
        PrintOffsets().GdiRowOffsets[row] = row / 8.0;
        PrintOffsets().GdiColOffsets[row] = 1.25 + row;
    }
    // These two are written to the profile from SessionState: the path as the Database value, and
    // the session id, which a later load puts in LastSessionId and not back in SessionId.
    SessionState().DatabasePath = QStringLiteral("/srv/fw/2012DATA/FW2012.abs");
    SessionState().SessionId = QStringLiteral("{0F1E2D3C-4B5A-4978-8796-A5B4C3D2E1F0}");
}

// The first name is the current printer, the one that fills in for a name that is empty or not
// installed; the list after it holds the installed ones.
TPrinterList OfficePrinters()
{
    return {QStringLiteral("Office Laser"),
            {QStringLiteral("Office Laser"), QStringLiteral("PDF Writer"), QStringLiteral("Dot Matrix")}};
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before any LoadSettings, because the default backup, PDF and text folders
        // are built from the program folder.
        SetProgramFolders(programDir.path());
        // A prior year path set by an earlier test would outlast LoadSettings and hide the one in
        // the profile.
        SessionState().PriorYearDatabase.clear();
        SessionState().DatabasePath.clear();
        SessionState().SessionId.clear();
        SetPrinterListSource(OfficePrinters);
    }

    // An empty source hands printer lookups back to the print system, so the fixed list does not
    // reach tests of other fixtures.
    void TearDown() override { SetPrinterListSource({}); }

    // A section name may hold a backslash, as in Import\FW2012, to name a section below another.
    void Store(const char* section, const char* name, const char* value)
    {
        RegSettings reg;
        reg.WriteString(QString::fromLatin1(section), QString::fromLatin1(name), QString::fromLatin1(value));
        // Flushed before returning, so that the LoadSettings which follows finds the value in the
        // file.
        ASSERT_TRUE(reg.Flush());
    }

    // Opens the profile anew for each read, so a save made just before is seen. An absent value
    // gives "<missing>", which tells it from one stored as an empty text.
    QString Stored(const char* section, const char* name)
    {
        return RegSettings().ReadString(QString::fromLatin1(section), QString::fromLatin1(name),
                                        QStringLiteral("<missing>"));
    }

    // Without an argument this is the program folder itself; with one, the path of that subfolder,
    // whether or not it exists.
    std::string Dir(const char* sub = nullptr) const
    {
        return (sub ? QDir(programDir.path()).filePath(QString::fromLatin1(sub)) : programDir.path()).toStdString();
    }

    // Built before SetUp runs, so settings are read from and written to a profile of the test's
    // own from the start.
    TScopedConfigHome home;
    QTemporaryDir programDir;
};

TEST_F(SettingsTest, AFreshProfileLoadsEveryDefault)
{
    LoadSettings();
    // Must match what show makes of a TFormOffsets filled with zeros: "0 " once for each form
    // type.
    const std::string zeros = [] {
        std::string text;
        for (int row = 0; row < FormTypeCount; ++row)
            text += "0 ";
        return text;
    }();
    // One line for each SHOW, in Snapshot's order. The folders hang from the temporary program
    // folder, and the printers all take the current printer of OfficePrinters.
    const Lines expected = {
        "EnterIsTab=1", "TaskBarMessage8X6=0", "SSAApproved=1", "SuppressDashes=0",
        "TruncateSSN=0", "RealTimeMode=1", "DupTINAlert=0", "AutoSelect=1",
        "ConfirmDeletes=1", "CapitalizeFirst=1", "RepeatCSZ=0", "SuppressZero=1",
        "AutoMaticReturn=0", "ImpliedDecimal=0", "AutoInsert=1", "Background=1",
        "BackupReminder=1", "FormsDivision2012=1", "IntegratedBrowserDlg=1",
        "IntegratedBrowser=1", "CheckForUpdates=0",
        "HintsEnabled=1", "HintShape=0", "HintCorner=3", "HintShowDelay=1", "HintHideDelay=30",
        "BalloonColor=-2147483624", "BalloonFontName=MS Sans Serif", "BalloonFontSize=8",
        "BalloonFontColor=-2147483640", "BalloonFontStyle=0",
        "FocusBGColor=16776960", "FocusFGColor=0", "FocusActive=1",
        "ConfigLGD=G", "AdjustClipping=1", "NewJobPerPage=0", "BatchSize=1", "VReg=0",
        "W2Width=1", "W2Offset=3", "PSLOffset=0", "PSROffset=0",
        "DotReport=Office Laser", "DotForm=Office Laser", "GDIReport=Office Laser",
        "GDIForm=Office Laser", "LaserReport=Office Laser", "LaserForm=Office Laser",
        "AutoRelease=1", "SuppressPrintSet=0", "SuppressPrintDlg=0", "SuppressControlNumber=1",
        "AutoDownload=1", "TimeDelay=10",
        "DOSDirectory=" + Dir(), "IRSTAXDirectory=/", "TextDirectory=" + Dir() + "/SCHEMA/2012/",
        "ImportMappingPath=", "AccuwagePath=", "AccuW2CPath=",
        "BackupFolder=" + Dir("BACKUP"), "ClientBackupFolder=" + Dir("BACKUP"),
        "PdfOutputFolder=" + Dir("PDF"), "LastSessionId=", "PriorYearDatabase=",
        "RowOffsets=" + zeros, "ColOffsets=" + zeros, "GdiRowOffsets=" + zeros, "GdiColOffsets=" + zeros,
    };
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SettingsTest, ASavedProfileReadsBackToTheSameSettings)
{
    SetNonDefaults();
    ASSERT_TRUE(SaveSettings(QStringLiteral("*")));
    ASSERT_TRUE(SaveSettings(QStringLiteral("LastSession")));
    // Taken while the structs still hold the changed values. Two lines will rightly differ after
    // loading: RealTimeMode goes back to 1, and LastSessionId receives the id that was saved from
    // SessionId.
    Lines expected = Snapshot();
    for (std::string& line : expected) {
        if (line == "RealTimeMode=0")
            line = "RealTimeMode=1"; // loaded, never saved
        if (line == "LastSessionId=")
            line = "LastSessionId=" + SessionState().SessionId.toStdString();
    }
    QFile saved(RegSettings().FileName());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes must be read now, because RegSettings().FileName() follows the config home in
    // force and will name another file once the second one exists.
    const QByteArray bytes = saved.readAll();

    // A new profile: defaults first, then the saved file in its place.
    TScopedConfigHome other;
    // Puts the structs back to their defaults. Without this the last comparison would pass even if
    // loading did nothing, as the changed values would still be in memory; the next check proves
    // that they are gone.
    LoadSettings();
    ASSERT_NE(Snapshot(), expected);
    ASSERT_TRUE(QDir().mkpath(QDir(other.Path()).filePath(QStringLiteral("FORMWELL"))));
    QFile copy(RegSettings().FileName());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    // Closing writes out what is still buffered, so that the load below reads the complete file.
    copy.close();

    LoadSettings();
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SettingsTest, ValuesAreStoredAsTheirTexts)
{
    SetNonDefaults();
    ASSERT_TRUE(SaveSettings(QStringLiteral("*")));
    struct Case { const char* section; const char* name; const char* text; };
    // The offset texts follow from SetNonDefaults. 1099-MISC is row 0, so 0 * 0.25 - 1 gives -1;
    // 1099-INT is row 2 and gives -0.5. W3 is row 29 and -29 * 0.5 gives -14.5; 1096 is row 30 and
    // 1.25 + 30 gives 31.25. PSLOffset is 0.5 * 32 = 16. The last case expects no entry at all.
    const Case cases[] = {
        {"Desktop", "EnterIsTab", "0"},         {"Desktop", "CheckForUpdates", "1"},
        {"Hints", "Enabled", "0"},              {"Hints", "Corner", "7"},
        {"Hints", "BColor", "255"},             {"Hints", "FontStyle", "9"},
        {"FocusColors", "BGColor", "65535"},    {"FocusColors", "Active", "0"},
        {"Printer", "ConfigLGD", "L"},          {"Printer", "PSLOffset", "16"},
        {"Printer", "PSROffset", "-40"},        {"Printer", "W2Width", "2"},
        {"RowOffset", "1099-MISC", "-1"},       {"RowOffset", "1099-INT", "-0.5"},
        {"ColOffset", "W3", "-14.5"},           {"GDIColOffset", "1096", "31.25"},
        {"Import\\FW2012", "TextDirectory", "/home/preparer/import;text/"},
        {"Database", "FW2012", "/srv/fw/2012DATA/FW2012.abs"},
        {"DAZOVIR", "FW2012", "/home/preparer/pdf"},
        {"Desktop", "RealTimeMode", "<missing>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.section, c.name).toStdString(), c.text) << c.section << "\\" << c.name;
}

TEST_F(SettingsTest, EachGroupWritesOnlyItsSections)
{
    struct Case { const char* group; QStringList sections; };
    // Group names are matched by case, so "desktop" writes nothing, and neither does "Windows"
    // when no window state is passed. Import stands in two groups, as each writes values of its
    // own there.
    const Case cases[] = {
        {"LastSession", {"LastSession"}},
        {"Desktop", {"AccuW2C", "Accuwage", "ColOffset", "Desktop", "FocusColors", "GDIColOffset",
                     "GDIRowOffset", "Hints", "Import", "Printer", "RowOffset"}},
        {"Import", {"Backup", "ClientBackup", "Database", "DAZOVIR", "Import"}},
        {"Windows", {}},
        {"desktop", {}},
    };
    SetNonDefaults();
    for (const Case& c : cases) {
        // A new profile for each group, or the sections written by the group before would be
        // counted again.
        TScopedConfigHome fresh;
        ASSERT_TRUE(SaveSettings(QString::fromLatin1(c.group)));
        QStringList sections = RegSettings().ReadSections();
        // The expected lists are in order without regard to case: Database comes before DAZOVIR,
        // while a sort by character code would put the capital Z first.
        sections.sort(Qt::CaseInsensitive);
        EXPECT_EQ(sections.join(u',').toStdString(), c.sections.join(u',').toStdString()) << c.group;
    }
    TScopedConfigHome fresh;
    ASSERT_TRUE(SaveSettings(QStringLiteral("Desktop")));
    // Shows the part of Import that belongs to the Desktop group: a single value named FW2012.
    EXPECT_EQ(RegSettings().ReadSection(QStringLiteral("Import")), QStringList{QStringLiteral("FW2012")});
}

TEST_F(SettingsTest, OutOfRangePrinterValuesLoadAsZero)
{
    struct Case { const char* name; const char* stored; int loaded; };
    // A value outside the range becomes 0 and is not moved to the nearest limit: VReg 80 loads as
    // 0, not 75. The highest accepted values tried, 75 and 3, are kept as they are.
    const Case cases[] = {
        {"VReg", "80", 0},     {"VReg", "-1", 0},     {"VReg", "75", 75},
        {"W2Offset", "4", 0},  {"W2Offset", "3", 3},  {"W2Offset", "-1", 0},
    };
    for (const Case& c : cases) {
        Store("Printer", c.name, c.stored);
        LoadSettings();
        // A name other than VReg is looked up in W2Offset, so a case for a third setting would
        // need a branch of its own.
        EXPECT_EQ(QLatin1StringView(c.name) == QLatin1StringView("VReg") ? PrinterSettings().VReg : int(PrinterSettings().W2Offset), c.loaded)
            << c.name << "=" << c.stored;
    }
    // The hint corner is not limited on loading, unlike the printer values above.
    Store("Hints", "Corner", "7");
    LoadSettings();
    EXPECT_EQ(HintSettings().HintCorner, 7); // set to 3 only when a hint is shown
}

TEST_F(SettingsTest, SideOffsetsAreThirtySecondsAndComeBackTheSame)
{
    // Loading divides by 32: 16 gives 0.5 and -17 gives -0.53125. Saving multiplies by 32 again.
    // Both steps are exact in a double, so repeated loading and saving does not let the offset
    // drift.
    Store("Printer", "PSLOffset", "16");
    Store("Printer", "PSROffset", "-17");
    LoadSettings();
    EXPECT_DOUBLE_EQ(PrinterSettings().PSLOffset, 0.5);
    EXPECT_DOUBLE_EQ(PrinterSettings().PSROffset, -0.53125);
    ASSERT_TRUE(SaveSettings(QStringLiteral("Desktop")));
    EXPECT_EQ(Stored("Printer", "PSLOffset"), QStringLiteral("16"));
    EXPECT_EQ(Stored("Printer", "PSROffset"), QStringLiteral("-17"));
}

TEST_F(SettingsTest, FontStyleBitsSetTheBalloonFont)
{
    Store("Hints", "FontStyle", "9");
    LoadSettings();
    QFont font;
    // Turned on beforehand to show that applying the bits also clears styles whose bit is not set,
    // and does not merely add the others.
    font.setItalic(true);
    font.setUnderline(true);
    ApplyFontStyleBits(font, HintSettings().BalloonFontStyle);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    // The way back: 9 is 8 + 1, two bits for the two styles that are on, and the font must give
    // the same number again.
    HintSettings().BalloonFontStyle = FontStyleBits(font);
    ASSERT_TRUE(SaveSettings(QStringLiteral("Desktop")));
    EXPECT_EQ(Stored("Hints", "FontStyle"), QStringLiteral("9"));
    // Tries all sixteen combinations of the four styles. The font is used again each time, so
    // every round must also clear what the one before it set.
    for (int bits = 0; bits < 16; ++bits) {
        ApplyFontStyleBits(font, bits);
        EXPECT_EQ(FontStyleBits(font), bits);
    }
}

TEST_F(SettingsTest, ARowOfOffsetsThatAreNoNumbersLoadsAsZero)
{
    Store("RowOffset", "1099-MISC", "-.50");
    Store("ColOffset", "1099-MISC", "1.25");
    // One text that is no number spoils the whole row of its form: the 1.5 and the 2 stored below
    // for 1099-INT are valid, yet they load as 0 as well.
    Store("RowOffset", "1099-INT", "abc");
    Store("ColOffset", "1099-INT", "1.5");
    Store("GDIRowOffset", "1099-INT", "2");
    // Spaces around a number are accepted, so this loads as 2 and leaves the W3 row intact.
    Store("GDIColOffset", "W3", " 2 ");
    // An empty text counts as no number too, so the 0.75 stored next for the same form is lost to
    // 0.
    Store("GDIRowOffset", "1096", "");
    Store("ColOffset", "1096", "0.75");
    LoadSettings();
    EXPECT_DOUBLE_EQ(PrintOffsets().RowOffsets[0], -0.5);
    EXPECT_DOUBLE_EQ(PrintOffsets().ColOffsets[0], 1.25);
    EXPECT_DOUBLE_EQ(PrintOffsets().ColOffsets[2], 0);
    EXPECT_DOUBLE_EQ(PrintOffsets().GdiRowOffsets[2], 0);
    EXPECT_DOUBLE_EQ(PrintOffsets().GdiColOffsets[FormTypeW3], 2);
    EXPECT_DOUBLE_EQ(PrintOffsets().ColOffsets[FormType1096], 0);

    // Saving writes the loaded numbers and not the texts they came from: "-.50" becomes "-0.5",
    // "abc" becomes "0" and " 2 " becomes "2".
    ASSERT_TRUE(SaveSettings(QStringLiteral("Desktop")));
    EXPECT_EQ(Stored("RowOffset", "1099-MISC"), QStringLiteral("-0.5"));
    EXPECT_EQ(Stored("RowOffset", "1099-INT"), QStringLiteral("0"));
    EXPECT_EQ(Stored("GDIColOffset", "W3"), QStringLiteral("2"));
}

TEST_F(SettingsTest, AnOffsetWithoutATextFormSavesItsRowAsZero)
{
    // Loads zeros into all rows first, so that the untouched 1099-B row checked below holds 0 and
    // not a value left by an earlier test.
    LoadSettings();
    // Neither NaN nor infinity can be stored as a number. The whole row gives way, including the
    // valid 1.5 in the next line.
    PrintOffsets().RowOffsets[5] = std::nan("");
    PrintOffsets().ColOffsets[5] = 1.5;
    PrintOffsets().GdiColOffsets[6] = INFINITY;
    ASSERT_TRUE(SaveSettings(QStringLiteral("Desktop")));
    for (const char* section : {"RowOffset", "ColOffset", "GDIRowOffset", "GDIColOffset"}) {
        EXPECT_EQ(Stored(section, "1099-PATR"), QStringLiteral("0.00")) << section;
        EXPECT_EQ(Stored(section, "1099-A"), QStringLiteral("0.00")) << section;
        // An ordinary zero is stored as "0", so "0.00" above shows that those two rows took the
        // path for unusable values.
        EXPECT_EQ(Stored(section, "1099-B"), QStringLiteral("0")) << section;
    }
}

TEST_F(SettingsTest, ARemovedPrinterGivesWayToTheCurrentOne)
{
    Store("Printer", "GDIForm", "Gone Printer");
    // Printer names are compared without regard to case, and the stored spelling is kept and not
    // changed to that of the installed printer.
    Store("Printer", "GDIReport", "pdf writer");
    Store("Printer", "LaserForm", "");
    LoadSettings();
    EXPECT_EQ(PrinterSettings().GDIForm, QStringLiteral("Office Laser"));
    EXPECT_EQ(PrinterSettings().GDIReport, QStringLiteral("pdf writer"));
    EXPECT_EQ(PrinterSettings().LaserForm, QStringLiteral("Office Laser"));

    // With no printers at all there is no current one to fall back on, so even the name accepted a
    // moment ago becomes empty.
    SetPrinterListSource([] { return TPrinterList{}; });
    LoadSettings();
    EXPECT_EQ(PrinterSettings().GDIReport, QString());
    EXPECT_EQ(PrinterSettings().DotForm, QString());
}

TEST_F(SettingsTest, ThePdfPrinterCountsAsInstalled)
{
    SetPrinterListSource({}); // the print system's printers, whatever this machine has
    // The printer list need not hold this name for it to be kept; any other name not in the list
    // would give way to the current printer.
    Store("Printer", "GDIForm", "DAZOVIR");
    LoadSettings();
    EXPECT_EQ(PrinterSettings().GDIForm, QStringLiteral("DAZOVIR"));
}

TEST_F(SettingsTest, OnePrinterTypeLetterIsKept)
{
    struct Case { const char* stored; QChar loaded; };
    // Only the first letter counts, so "Dot" loads as D. An empty text has none and gives the
    // default G.
    const Case cases[] = {{"L", u'L'}, {"Dot", u'D'}, {"", u'G'}, {"G", u'G'}};
    for (const Case& c : cases) {
        Store("Printer", "ConfigLGD", c.stored);
        LoadSettings();
        EXPECT_EQ(PrinterSettings().ConfigLGD, c.loaded) << c.stored;
    }
}

TEST_F(SettingsTest, ATextDirectoryInTheBackupFolderIsNotStored)
{
    Store("Import\\FW2012", "TextDirectory", "/home/preparer/texts/");
    LoadSettings();
    // Both spellings of the backup folder must be recognised, with and without a slash at the end.
    // The save still succeeds, but leaves the path stored earlier in place.
    for (const QString& text : {ProgramFolders().BackupDir, ProgramFolders().BackupDir + u'/'}) {
        UtilityFolders().TextDirectory = text;
        ASSERT_TRUE(SaveSettings(QStringLiteral("Import")));
        EXPECT_EQ(Stored("Import\\FW2012", "TextDirectory"), QStringLiteral("/home/preparer/texts/"));
    }
    // Only the backup folder itself is held back; a folder below it is stored like any other.
    UtilityFolders().TextDirectory = ProgramFolders().BackupDir + QStringLiteral("/sub/");
    ASSERT_TRUE(SaveSettings(QStringLiteral("Import")));
    EXPECT_EQ(Stored("Import\\FW2012", "TextDirectory"), ProgramFolders().BackupDir + QStringLiteral("/sub/"));
}

TEST_F(SettingsTest, WindowStateIsWrittenForTheWindowsThatExist)
{
    TWindowStates windows;
    // Only this window's state is filled in, so the save must write no StateInfo section. The -1
    // at the end is the last form's tag and is stored as it stands.
    windows.LocateClient = TLocateClientWindowState{640, 480, QStringLiteral("ByName"), QStringLiteral("ACME01"),
                                                    QStringLiteral("PREPARER"), QStringLiteral("State = 'CA'"),
                                                    true, -1};
    ASSERT_TRUE(SaveSettings(QStringLiteral("Windows"), windows));
    EXPECT_EQ(Stored("LocateClient\\LastForm", "FW2012"), QStringLiteral("-1"));
    EXPECT_EQ(Stored("LocateClient", "Filter"), QStringLiteral("State = 'CA'"));
    EXPECT_EQ(Stored("LocateClient", "StayOnTop"), QStringLiteral("1"));
    EXPECT_EQ(Stored("LocateClient", "Width"), QStringLiteral("640"));
    EXPECT_FALSE(RegSettings().SectionExists(QStringLiteral("StateInfo")));

    // Top is the second number here, 34, so the check below would notice the two positions being
    // exchanged.
    windows.StateInfo = TStateInfoWindowState{12, 34, true};
    // The form is stored as its number, 26 for FormTypeW2. Saving with "*" includes the window
    // states that are passed in, just as "Windows" does.
    windows.LocateClient->LastFormTag = FormTypeW2;
    ASSERT_TRUE(SaveSettings(QStringLiteral("*"), windows));
    EXPECT_EQ(Stored("StateInfo", "Top"), QStringLiteral("34"));
    EXPECT_EQ(Stored("StateInfo", "Visible"), QStringLiteral("1"));
    EXPECT_EQ(Stored("LocateClient\\LastForm", "FW2012"), QStringLiteral("26"));
}

TEST_F(SettingsTest, AHandEditedProfileInOtherCaseIsReadAndNotSplit)
{
    const QString file = RegSettings().FileName();
    // The new config home has no folder for the profile yet, and opening a file for writing does
    // not create one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile conf(file);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // Each section and name is spelled in another case than the program uses, so both finding them
    // and writing to them again are put to the test.
    conf.write("[desktop]\nenteristab=0\n\n[PRINTER]\nconfiglgd=D\n\n[rowoffset]\n1099-misc=0.25\n");
    conf.close();

    LoadSettings();
    EXPECT_FALSE(DesktopSettings().EnterIsTab);
    EXPECT_EQ(PrinterSettings().ConfigLGD, QChar(u'D'));
    EXPECT_DOUBLE_EQ(PrintOffsets().RowOffsets[0], 0.25);

    // Changed so that the save has to put a new value in the entry already there; an unchanged one
    // could pass without being written.
    DesktopSettings().EnterIsTab = true;
    ASSERT_TRUE(SaveSettings(QStringLiteral("*")));
    RegSettings reg;
    const QStringList sections = reg.ReadSections();
    EXPECT_TRUE(sections.contains(QStringLiteral("desktop")));
    EXPECT_FALSE(sections.contains(QStringLiteral("Desktop")));
    // Filtering without regard to case would also find a second entry in the program's own
    // spelling, so a list of one proves that the old entry was reused.
    EXPECT_EQ(reg.ReadSection(QStringLiteral("Desktop")).filter(QStringLiteral("EnterIsTab"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("enteristab")});
    EXPECT_EQ(reg.ReadString(QStringLiteral("DESKTOP"), QStringLiteral("EnterIsTab"), QString()), QStringLiteral("1"));
    // One entry for each form type: the hand-written 1099-misc takes the place of 1099-MISC and
    // does not add to the count.
    EXPECT_EQ(reg.ReadSection(QStringLiteral("RowOffset")).size(), FormTypeCount);
}

TEST_F(SettingsTest, LastYearsDatabaseFallsBackToTheProfile)
{
    // The spaces around the path must be gone after loading.
    Store("Database", "FW2011", "  /old/FW2011.ABS ");
    LoadSettings();
    EXPECT_EQ(SessionState().PriorYearDatabase, QStringLiteral("/old/FW2011.ABS"));
    // Once a path has been chosen it holds: the next load must not bring back the one stored in
    // the profile above.
    SetPriorYearDatabase(QStringLiteral("/chosen/FW2011.ABS"));
    LoadSettings();
    EXPECT_EQ(SessionState().PriorYearDatabase, QStringLiteral("/chosen/FW2011.ABS"));
}

TEST_F(SettingsTest, SettingColoursAreBlueGreenRed)
{
    // 16776960 is 0xFFFF00. Read from the high byte down, that is blue 255, green 255 and red 0,
    // which QColor takes in the opposite order as (0, 255, 255).
    EXPECT_EQ(ColorFromSetting(16776960), QColor(0, 255, 255));
    EXPECT_EQ(ColorFromSetting(0), QColor(0, 0, 0));
    // The red byte 0x12 ends up lowest and the blue byte 0x56 highest.
    EXPECT_EQ(ColorSetting(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(ColorFromSetting(ColorSetting(QColor(0x12, 0x34, 0x56))), QColor(0x12, 0x34, 0x56));
    const QPalette palette = QGuiApplication::palette();
    // The two system colours carry no bytes of their own to split; they are looked up in the
    // application's palette.
    EXPECT_EQ(ColorFromSetting(SystemInfoBackgroundColor), palette.color(QPalette::Active, QPalette::ToolTipBase));
    EXPECT_EQ(ColorFromSetting(SystemWindowTextColor), palette.color(QPalette::Active, QPalette::Text));
}

// ---- Program folders and database locations ----

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is empty at this point: no ZIR.INI, no data file and none of the subfolders,
        // so a test makes whatever it needs.
        SetProgramFolders(programDir.path());
        SessionState().PriorYearDatabase.clear();
        SessionState().DatabasePath.clear();
    }

    // Returns the bytes untouched, line ends included, and an empty array when there is no file.
    // It looks for the capital spelling only, so a test that writes zir.ini has to ask ZirIniPath.
    QByteArray ZirIni() const
    {
        QFile file(QDir(programDir.path()).filePath(QStringLiteral("ZIR.INI")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteZirIni(const QByteArray& bytes, const char* name = "ZIR.INI")
    {
        QFile file(QDir(programDir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Makes an empty file and the folders above it, then returns the full path. Empty is enough,
    // as these tests care only whether a data file exists.
    QString MakeFile(const QString& relative)
    {
        const QString path = QDir(programDir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    QTemporaryDir programDir;
};

TEST_F(ProgramFolderTest, ProgramDirIsTheExecutablesFolderUnlessFw2012HomeNamesAnother)
{
    const QByteArray saved = qgetenv("FW2012_HOME");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // is needed to put the environment back as it was.
    const bool wasSet = qEnvironmentVariableIsSet("FW2012_HOME");
    qunsetenv("FW2012_HOME");
    EXPECT_EQ(ResolveProgramDir(), QCoreApplication::applicationDirPath());
    // The path is cleaned, with x/.. and the last slash dropped, and the folder need not exist.
    // EXPECT is used so that a failed check still reaches the lines that restore the variable.
    qputenv("FW2012_HOME", (programDir.path() + QStringLiteral("/x/../home/")).toLocal8Bit());
    EXPECT_EQ(ResolveProgramDir(), programDir.path() + QStringLiteral("/home"));
    if (wasSet)
        qputenv("FW2012_HOME", saved);
    else
        qunsetenv("FW2012_HOME");
}

TEST_F(ProgramFolderTest, SubFoldersKeepTheirNames)
{
    // The slash at the end must go, or the paths built from this folder would hold two in a row.
    SetProgramFolders(QStringLiteral("/srv/fw/"));
    EXPECT_EQ(ProgramFolders().ProgramDir, QStringLiteral("/srv/fw"));
    const TProgramFolders& dirs = ProgramFolders();
    // Pointers into the folder struct beside the names they must end in, so that one loop checks
    // them all. Only paths are compared; nothing is looked up on disk.
    const std::pair<const QString*, const char*> folders[] = {
        {&dirs.DataDir, "2012DATA"}, {&dirs.BackupDir, "BACKUP"}, {&dirs.PdfDir, "PDF"}, {&dirs.ExportDir, "EXPORT"},
        {&dirs.PmailDir, "PMAIL"}, {&dirs.TempDir, "TEMP"}, {&dirs.UserGuideDir, "USERGUIDE"},
        {&dirs.ResourcesDir, "RESOURCES"}, {&dirs.IrsDir, "IRS"}, {&dirs.SsaW2Dir, "SSA_W2"},
        {&dirs.SsaW2cDir, "SSA_W2C"}, {&dirs.BulkTinDir, "BULK_TIN"},
    };
    for (const auto& [path, name] : folders)
        EXPECT_EQ(*path, QStringLiteral("/srv/fw/") + QString::fromLatin1(name));
    EXPECT_EQ(DefaultDatabasePath(), QStringLiteral("/srv/fw/2012DATA/FW2012.abs"));
}

TEST_F(ProgramFolderTest, MissingFoldersAreCreatedAndABlockedOneIsSkipped)
{
    // The blocked folder must neither stop the others from being created nor cost the user the
    // file that stands in its way.
    MakeFile(QStringLiteral("PDF")); // a file where the folder should be
    CreateProgramFolders();
    const TProgramFolders& dirs = ProgramFolders();
    for (const QString* path : {&dirs.DataDir, &dirs.BackupDir, &dirs.ExportDir, &dirs.BulkTinDir, &dirs.SsaW2cDir})
        EXPECT_TRUE(QFileInfo(*path).isDir()) << path->toStdString();
    EXPECT_FALSE(QFileInfo(ProgramFolders().PdfDir).isDir());
}

TEST_F(ProgramFolderTest, AFirstStartRecordsTheDefaultDataFile)
{
    // With neither ZIR.INI nor a data file this is a first start. No path was recorded before, so
    // none is reported as missing, and the default one is written down.
    const TDatabaseLocations result = ReadDatabaseLocations();
    EXPECT_TRUE(result.FirstStart);
    EXPECT_TRUE(result.MissingDatabasePath.isEmpty());
    EXPECT_TRUE(result.WriteError.isEmpty());
    EXPECT_EQ(SessionState().DatabasePath, ProgramFolders().DataDir + QStringLiteral("/FW2012.abs"));
    EXPECT_EQ(ZirIni(), "[databases]\r\nFW2012=" + SessionState().DatabasePath.toUtf8() + "\r\n");

    // The data file now exists where ZIR.INI says. With the path in memory cleared, the second
    // call has to find it again and leave ZIR.INI as it was.
    MakeFile(QStringLiteral("2012DATA/FW2012.abs"));
    SessionState().DatabasePath.clear();
    const TDatabaseLocations second = ReadDatabaseLocations();
    EXPECT_FALSE(second.FirstStart);
    EXPECT_EQ(SessionState().DatabasePath, ProgramFolders().DataDir + QStringLiteral("/FW2012.abs"));
    EXPECT_EQ(ZirIni(), "[databases]\r\nFW2012=" + SessionState().DatabasePath.toUtf8() + "\r\n");
}

TEST_F(ProgramFolderTest, AMissingRecordedDataFileIsReportedAndReplaced)
{
    WriteZirIni("[databases]\r\nFW2012=/nowhere/FW2012.abs\r\n");
    const TDatabaseLocations result = ReadDatabaseLocations();
    EXPECT_EQ(result.MissingDatabasePath, QStringLiteral("/nowhere/FW2012.abs"));
    // The default location holds no data file either, so this counts as a first start although a
    // path had been recorded.
    EXPECT_TRUE(result.FirstStart);
    EXPECT_EQ(SessionState().DatabasePath, DefaultDatabasePath());
    EXPECT_EQ(ZirIni(), "[databases]\r\nFW2012=" + DefaultDatabasePath().toUtf8() + "\r\n");
}

TEST_F(ProgramFolderTest, AHandEditedZirIniIsReadWhateverItsCase)
{
    const QString current = MakeFile(QStringLiteral("shared/FW2012.abs"));
    const QString prior = MakeFile(QStringLiteral("old/FW2011.ABS"));
    // Differs from what the program writes in many ways at once: a comment line, other case,
    // spaces around names and values, and line feeds alone. The paths must still come out trimmed.
    const QByteArray bytes = "; shared files\n[DataBases]\nfw2012 = " + current.toUtf8()
        + "\nFw2011=  " + prior.toUtf8() + "  \n";
    WriteZirIni(bytes, "zir.ini");

    const TDatabaseLocations result = ReadDatabaseLocations();
    EXPECT_FALSE(result.FirstStart);
    EXPECT_EQ(SessionState().DatabasePath, current);
    EXPECT_EQ(SessionState().PriorYearDatabase, prior);
    // The existing file is found under its own spelling, and no second one in capitals may appear
    // beside it, as the last check makes sure.
    EXPECT_EQ(ZirIniPath(), QDir(programDir.path()).filePath(QStringLiteral("zir.ini")));
    QFile file(ZirIniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes); // nothing to change, nothing written
    EXPECT_FALSE(QFile::exists(QDir(programDir.path()).filePath(QStringLiteral("ZIR.INI"))));
}

TEST_F(ProgramFolderTest, APriorYearFileThatIsMissingIsDropped)
{
    const QString current = MakeFile(QStringLiteral("2012DATA/FW2012.abs"));
    const QByteArray bytes = "[databases]\r\nFW2012=" + current.toUtf8() + "\r\nFW2011=/nowhere/FW2011.ABS\r\n";
    WriteZirIni(bytes);
    ReadDatabaseLocations();
    // The missing file is dropped for this session only: its entry stays in ZIR.INI, where a
    // missing file of the current year would be replaced by the default.
    EXPECT_EQ(SessionState().PriorYearDatabase, QString());
    EXPECT_EQ(ZirIni(), bytes);
}

TEST_F(ProgramFolderTest, ThePriorYearFileOfTheProfileIsRecorded)
{
    const QString current = MakeFile(QStringLiteral("2012DATA/FW2012.abs"));
    WriteZirIni("[databases]\r\nFW2012=" + current.toUtf8() + "\r\n");
    // The test makes no such file, yet the path is taken and written to ZIR.INI. The check for
    // existence that drops a path read from ZIR.INI does not apply here.
    SetPriorYearDatabase(QStringLiteral("/server/FW2011.ABS"));
    ReadDatabaseLocations();
    EXPECT_EQ(SessionState().PriorYearDatabase, QStringLiteral("/server/FW2011.ABS"));
    EXPECT_EQ(ZirIni(), "[databases]\r\nFW2012=" + current.toUtf8() + "\r\nFW2011=/server/FW2011.ABS\r\n");
}

TEST_F(ProgramFolderTest, AnUnwritableProgramFolderIsReported)
{
    // The parent folders do not exist, so ZIR.INI cannot be created. The failure comes back as
    // text in the result, and the default path is set all the same so that the caller can decide
    // how to go on.
    SetProgramFolders(programDir.path() + QStringLiteral("/no/such/folder"));
    const TDatabaseLocations result = ReadDatabaseLocations();
    EXPECT_TRUE(result.FirstStart);
    EXPECT_EQ(SessionState().DatabasePath, DefaultDatabasePath());
    EXPECT_FALSE(result.WriteError.isEmpty());
}

} // namespace
