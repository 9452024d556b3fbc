/*
 * Asks where the IRSTAX file goes and which returns it takes, and accepts when the transmitter's
 * data and the folder's file fit. The transmitter groups, the state list, the folder group and
 * ArrangeOutputDialog are pieces that do not depend on the IRS dialog. Showing the dialog resets
 * most choices, loads the saved folder and reads the first 750 characters of the IRSTAX file there
 * for the year and test flag. Changes to the year, the states or the foreign box go through
 * UpdateOkButton. bOkayClick reads the file again before accepting, and RecipientChoice hands out
 * the chosen filter.
 */
#include "efile/SelDrive.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "efile/Reconciliation.h"
#include "foundation/EfileFolders.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/SeedData.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "platform/Table.h"

// Points to the first dialog constructed while that one exists; a second one leaves it alone.
TfmSelectDrive* fmSelectDrive = nullptr;

namespace {

const QString kSelDriveFolderValue = QStringLiteral("IRSTAXDIR");
constexpr int kSelDriveHelp = 2680;

// Checked from the top, the first empty field being the one reported. The number picks the group
// box whose title starts the message: 0 the transmitter's, 1 the correspondence one, in the order
// bOkayClick passes them.
constexpr TTransmitterRequirement kSelDriveChecks[] = {
    {"TIN", 0, ": Taxpayer ID (TIN)"},
    {"TCC", 0, ": TCC Number"},
    {"Name1", 0, ": Name"},
    {"CompanyName1", 1, ": Name"},
    {"CompanyAddress", 1, ": Address"},
    {"CompanyCity", 1, ": City"},
    {"CompanyState", 1, ": State"},
    {"CompanyZip", 1, ": Zip Code"},
    {"ContactName", 1, ": Contact"},
    {"ContactTelephone", 1, ": Contact telephone"},
};

// Each row gives a label's object name, the transmitter table's field it shows and the caption to
// its left; an empty caption leaves that column blank.
constexpr TTransmitterLabel kSelDriveTransmitterLabels[] = {
    {"lbgbTransmitterInformationName1", "Name1", ""},
    {"lbgbTransmitterInformationName2", "Name2", ""},
    {"lbgbTransmitterInformationAddress", "Address", ""},
    {"lbgbTransmitterInformationCity", "City", ""},
    {"lbgbTransmitterInformationState", "State", ""},
    {"lbgbTransmitterInformationZipCode", "ZipCode", ""},
    {"lbgbTransmitterInformationTIN", "TIN", "TIN:"},
    {"lbgbTransmitterInformationTCC", "TCC", "TCC:"},
};
constexpr TTransmitterLabel kSelDriveCorrespondenceLabels[] = {
    {"lbgbReturnIRSCompanyName1", "CompanyName1", ""},
    {"lbgbReturnIRSCompanyName2", "CompanyName2", ""},
    {"lbgbReturnIRSCompanyAddress", "CompanyAddress", ""},
    {"lbgbReturnIRSCompanyCity", "CompanyCity", ""},
    {"lbgbReturnIRSCompanyState", "CompanyState", ""},
    {"lbgbReturnIRSCompanyZipCode", "CompanyZipCode", ""},
    {"lbgbReturnIRSContactName", "ContactName", "Contact:"},
    {"lbgbReturnIRSContactTelephone", "ContactTelephone", "Telephone:"},
};

// Fewer than 750 characters means there is no complete first record, which the callers treat as no
// file.
QString SelDriveIrstaxHead(const QString& folder)
{
    return ReadFileHead(AddTrailingBackslash(folder) + QStringLiteral("IRSTAX"), 750);
}

} // namespace

// ---- The shared pieces ----

TTransmitterGroup::TTransmitterGroup(const QString& caption, const char* name,
                                     std::span<const TTransmitterLabel> labels, const char* editName,
                                     const QString& editRequest, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    // The row being filled. A label marked Beside joins it; any other label closes it with a
    // stretch, which packs its values to the left, and starts the next row.
    QHBoxLayout* line = nullptr;
    int row = -1;
    for (const TTransmitterLabel& label : labels) {
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(label.Name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FLabels.append({QLatin1String(label.Field), value});
        if (label.Beside && line) {
            line->addWidget(value);
            continue;
        }
        if (line)
            line->addStretch();
        line = new QHBoxLayout;
        line->setSpacing(5);
        line->addWidget(value);
        grid->addLayout(line, ++row, 1);
        if (*label.Caption)
            grid->addWidget(new QLabel(QLatin1String(label.Caption), this), row, 0);
    }
    if (line)
        line->addStretch();
    FEdit = new QPushButton(QStringLiteral("Edit"), this);
    FEdit->setObjectName(QLatin1String(editName));
    grid->addWidget(FEdit, row + 1, 1, Qt::AlignRight);
    // Edited is looked up at each click, so the dialog may set it after construction; without a
    // handler the labels keep their old text.
    connect(FEdit, &QPushButton::clicked, this, [this, editRequest] {
        if (auto* main = MainWindow())
            main->OpenTransmitterWindow(editRequest);
        if (Edited)
            Edited();
    });
}

// A closed table or a field it does not have gives an empty label, not an error.
void TTransmitterGroup::Refresh()
{
    TTable* transmitter = OutputDialogTransmitter();
    for (const auto& [field, label] : FLabels)
        label->setText(transmitter && transmitter->FindField(field) ? transmitter->FieldByName(field).AsString().trimmed()
                                                                    : QString());
}

TTable* OutputDialogTransmitter() { return FWDM && FWDM->Transmitter.Active() ? &FWDM->Transmitter : nullptr; }

// Without an open transmitter table each value counts as empty, so the first requirement fails.
// With CompanyCity blank, the IRS dialog's message names "Correspondence Information: City". The
// groups must include an entry for each Group number used, as the index is not checked.
void CheckTransmitterRequirements(std::span<const TTransmitterRequirement> requirements,
                                  std::initializer_list<const QGroupBox*> groups)
{
    TTable* transmitter = OutputDialogTransmitter();
    for (const TTransmitterRequirement& check : requirements) {
        const QString value = transmitter ? TrimText(transmitter->FieldByName(QLatin1String(check.Field)).AsString())
                                          : QString();
        if (!value.isEmpty())
            continue;
        const QGroupBox* group = *(groups.begin() + check.Group);
        ErrorAbortFmtById(1028, {group->title().trimmed() + QLatin1String(check.Item)});
    }
}

// A checked state is an excluded one. The text has to begin with the two-letter code, because
// ExcludedStates and ItemOfState cut the code back out of its first two characters.
TEfileStateList::TEfileStateList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("StateList"));
    setSortingEnabled(true);
    for (const TStateRow& state : StateRows()) {
        auto* item = new QListWidgetItem(QLatin1String(state.Id) + QStringLiteral("  (") + QLatin1String(state.Name)
                                         + u')');
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        addItem(item);
    }
    StateListPopup = new QMenu(this);
    StateListPopup->setObjectName(QStringLiteral("StateListPopup"));
    StateListPopupCheckAll = StateListPopup->addAction(QStringLiteral("Exclude ALL States"));
    StateListPopupCheckAll->setObjectName(QStringLiteral("StateListPopupCheckAll"));
    StateListPopupUnCheckAll = StateListPopup->addAction(QStringLiteral("Include ALL States"));
    StateListPopupUnCheckAll->setObjectName(QStringLiteral("StateListPopupUnCheckAll"));
    connect(StateListPopupCheckAll, &QAction::triggered, this, [this] { SetAllStates(true); });
    connect(StateListPopupUnCheckAll, &QAction::triggered, this, [this] { SetAllStates(false); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TEfileStateList::ShowPopup);
    connect(this, &QListWidget::itemChanged, this, &TEfileStateList::ChecksChanged);
}

void TEfileStateList::ShowPopup(const QPoint& position)
{
    // The item right-clicked becomes the current one, which the menu may name.
    if (QListWidgetItem* item = itemAt(position))
        setCurrentItem(item);
    StateListPopup->popup(viewport()->mapToGlobal(position));
}

void TEfileStateList::SetAllStates(bool checked)
{
    {
        // Holds back itemChanged for the single lines, so listeners recount once and not for each
        // state. The block must end before the emit below, or ChecksChanged would be held back
        // too.
        const QSignalBlocker quiet(this);
        for (int i = 0; i < count(); ++i)
            item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    viewport()->update();
    emit ChecksChanged();
}

int TEfileStateList::CountExcludedStates() const
{
    int checked = 0;
    for (int i = 0; i < count(); ++i)
        checked += item(i)->checkState() == Qt::Checked ? 1 : 0;
    return checked;
}

int TEfileStateList::CountIncludedStates() const { return count() - CountExcludedStates(); }

QSet<QString> TEfileStateList::ExcludedStates() const
{
    QSet<QString> codes;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            codes.insert(item(i)->text().left(2));
    return codes;
}

// Takes the code in either case and with blanks around it: " ny" looks for the line beginning
// "NY". The result is nullptr when there is none.
QListWidgetItem* TEfileStateList::ItemOfState(const QString& code) const
{
    const QString wanted = code.trimmed().toUpper();
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().left(2) == wanted)
            return item(i);
    return nullptr;
}

TEfileFolderGroup::TEfileFolderGroup(const QString& fileName, const QString& valueName, QWidget* dialog)
    : QGroupBox(QStringLiteral(" &Destination Folder "), dialog),
      FTitle(QStringLiteral("Select a folder for ") + fileName),
      FValueName(valueName)
{
    setObjectName(QStringLiteral("gbDriveInfo"));
    edDestinationFolder = new QLineEdit(this);
    edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
    edDestinationFolder->setReadOnly(true);
    bFolder = new QToolButton(this);
    bFolder->setObjectName(QStringLiteral("bFolder"));
    bFolder->setText(QStringLiteral("..."));
    bFolder->setToolTip(FTitle);
    bExplore = new QToolButton(this);
    bExplore->setObjectName(QStringLiteral("bExplore"));
    bExplore->setText(QStringLiteral("Explore"));
    bExplore->setToolTip(QStringLiteral("Explore the selected folder"));
    // Belongs to the dialog and not to this group, since it is laid out at the dialog's foot; the
    // textChanged connection below keeps it equal to the edit.
    statbarDestinationFolder = new QLabel(dialog);
    statbarDestinationFolder->setObjectName(QStringLiteral("statbarDestinationFolder"));
    statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for ") + fileName);
    statbarDestinationFolder->setFrameShape(QFrame::StyledPanel);
    connect(bFolder, &QToolButton::clicked, this, &TEfileFolderGroup::ChooseFolder);
    connect(bExplore, &QToolButton::clicked, this, &TEfileFolderGroup::Explore);
    connect(edDestinationFolder, &QLineEdit::textChanged, statbarDestinationFolder, &QLabel::setText);
    FGrid = new QGridLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(edDestinationFolder, 1);
    line->addWidget(bFolder);
    line->addWidget(bExplore);
    // Row 0 spans all columns; a dialog puts its own controls in the rows below through Grid().
    FGrid->addLayout(line, 0, 0, 1, -1);
}

// A saved folder that is gone gives way to the default one, which is created if need be. The
// setting itself is not rewritten here.
void TEfileFolderGroup::LoadFolderSetting(const QString& defaultFolder)
{
    QString folder = EfileFolder(FValueName, defaultFolder);
    if (!QFileInfo(folder).isDir()) {
        EnsureDirectory(defaultFolder);
        folder = defaultFolder;
    }
    SetFolder(folder);
}

void TEfileFolderGroup::SaveFolderSetting() const { SaveEfileFolder(FValueName, FFolder); }

// Keeps the folder with forward slashes and no trailing one, so on Windows "C:\EFILE\" is held as
// "C:/EFILE"; a lone "/" stays. FolderDialogClosed is not raised here: the caller has to reread
// whatever depends on the folder.
void TEfileFolderGroup::SetFolder(const QString& folder)
{
    FFolder = QDir::fromNativeSeparators(folder);
    while (FFolder.size() > 1 && FFolder.endsWith(u'/'))
        FFolder.chop(1);
    edDestinationFolder->setText(FFolder);
    edDestinationFolder->setToolTip(FFolder);
}

// Ends in a separator, so that FilePath can append a bare file name.
QString TEfileFolderGroup::GetDestinationFolder() const { return AddTrailingBackslash(FFolder); }

QString TEfileFolderGroup::FilePath(const QString& name) const { return GetDestinationFolder() + name; }

void TEfileFolderGroup::ChooseFolder()
{
    TFileRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Caption = FTitle;
    request.Directory = FFolder;
    QString chosen;
    // The new folder is saved right away, not on OK, so Cancel in the dialog does not undo it.
    if (Prompter().AskFile(request, chosen) && !chosen.isEmpty()) {
        SetFolder(chosen);
        SaveFolderSetting();
    }
    // Raised after a canceled choice as well, so the dialog rereads the folder's file either way.
    emit FolderDialogClosed();
}

void TEfileFolderGroup::Explore() const
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QDesktopServices::openUrl(QUrl::fromLocalFile(FFolder));
    QGuiApplication::restoreOverrideCursor();
}

void TEfileFolderGroup::mousePressEvent(QMouseEvent* event)
{
    edDestinationFolder->setFocus(Qt::MouseFocusReason);
    QGroupBox::mousePressEvent(event);
}

// Call it last: the key rules installed at the end reach only controls that already exist. The
// columns share the width 3 to 2.
void ArrangeOutputDialog(QDialog& dialog, QLayout* left, QLayout* right, std::initializer_list<QPushButton*> buttons,
                         QWidget* statusBar)
{
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(columns);
    layout->addLayout(row);
    layout->addWidget(statusBar);
    InstallReconciliationKeys(dialog);
}

// ---- The IRS dialog ----

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
    if (!fmSelectDrive)
        fmSelectDrive = this;
    // UpdateOkButton uses bOkay, which is created after these steps, so none of them may change
    // the year, a state's check or the foreign box once it is connected.
    BuildTransmitterGroups();
    BuildDestination();
    BuildStateList();
    BuildFileType();

    bOkay = new QPushButton(QStringLiteral("OK"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bOkay->setDefault(true);
    connect(bOkay, &QPushButton::clicked, this, &TfmSelectDrive::bOkayClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, [this] {
        if (ShowHelpTopic)
            ShowHelpTopic(kSelDriveHelp);
    });
    auto* left = new QVBoxLayout;
    left->addWidget(gbTransmitterInformation);
    left->addWidget(gbReturnIRS);
    left->addWidget(gbDriveInfo);
    auto* right = new QVBoxLayout;
    right->addWidget(StateList, 1);
    right->addWidget(rgPayerFileIndicator);
    right->addWidget(cbExcludeForeign);
    ArrangeOutputDialog(*this, left, right, {bOkay, bCancel, bHelp}, gbDriveInfo->statbarDestinationFolder);
}

TfmSelectDrive::~TfmSelectDrive()
{
    if (fmSelectDrive == this)
        fmSelectDrive = nullptr;
}

void TfmSelectDrive::BuildTransmitterGroups()
{
    gbTransmitterInformation = new TTransmitterGroup(QStringLiteral("Transmitter Information"),
                                                     "gbTransmitterInformation", kSelDriveTransmitterLabels,
                                                     "bEditTransmitter", QString(), this);
    gbTransmitterInformation->EditButton()->setToolTip(QStringLiteral("Edit transmitter information"));
    gbReturnIRS = new TTransmitterGroup(QStringLiteral("Correspondence Information"), "gbReturnIRS",
                                        kSelDriveCorrespondenceLabels, "bEditCorrespondenceInformation",
                                        QStringLiteral("bEditCorrespondenceInformation"), this);
    gbReturnIRS->EditButton()->setToolTip(QStringLiteral("Edit correspondence information"));
    // Both groups show the same table, so an edit through either button refreshes both.
    gbTransmitterInformation->Edited = gbReturnIRS->Edited = [this] { RefreshTransmitter(); };
}

void TfmSelectDrive::BuildDestination()
{
    gbDriveInfo = new TEfileFolderGroup(QStringLiteral("IRSTAX"), kSelDriveFolderValue, this);
    edReportingYear = new QLineEdit(gbDriveInfo);
    edReportingYear->setObjectName(QStringLiteral("edReportingYear"));
    edReportingYear->setReadOnly(true);
    edReportingYear->setMaxLength(4);
    cbTestMedia = new QCheckBox(QStringLiteral("&Test File"), gbDriveInfo);
    cbTestMedia->setObjectName(QStringLiteral("cbTestMedia"));
    cbTestMedia->setToolTip(QStringLiteral("Indicates a test file, when checked"));
    bFetchTransmitterRecord = new QPushButton(QStringLiteral("Refresh"), gbDriveInfo);
    bFetchTransmitterRecord->setObjectName(QStringLiteral("bFetchTransmitterRecord"));
    lbCFSP = new QLabel(QStringLiteral("[ COMBINED FED/STATE FILER ]"), gbDriveInfo);
    lbCFSP->setObjectName(QStringLiteral("lbCFSP"));
    lbCFSP->hide();
    // A newly chosen folder may hold another IRSTAX file, so its year and test flag are read
    // again.
    connect(gbDriveInfo, &TEfileFolderGroup::FolderDialogClosed, this, &TfmSelectDrive::RefreshDestination);
    connect(bFetchTransmitterRecord, &QPushButton::clicked, this, &TfmSelectDrive::LoadExistingFileOptions);
    QGridLayout* grid = gbDriveInfo->Grid();
    grid->addWidget(new QLabel(QStringLiteral("Year:"), gbDriveInfo), 1, 0);
    grid->addWidget(edReportingYear, 1, 1);
    grid->addWidget(cbTestMedia, 1, 2);
    grid->addWidget(bFetchTransmitterRecord, 1, 3);
    grid->addWidget(lbCFSP, 2, 0, 1, 4);
}

void TfmSelectDrive::BuildStateList()
{
    StateList = new TEfileStateList(this);
    StateList->setToolTip(QStringLiteral("(Check each state to exclude)|Right click for more options"));
    // The states and the foreign box together decide whether anyone is left to report, so each one
    // updates OK.
    connect(StateList, &TEfileStateList::ChecksChanged, this, &TfmSelectDrive::UpdateOkButton);
    cbExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
    cbExcludeForeign->setObjectName(QStringLiteral("cbExcludeForeign"));
    cbExcludeForeign->setToolTip(QStringLiteral("Foreign entities will be excluded, if checked"));
    connect(cbExcludeForeign, &QCheckBox::toggled, this, &TfmSelectDrive::UpdateOkButton);
}

void TfmSelectDrive::BuildFileType()
{
    rgPayerFileIndicator = new QGroupBox(QStringLiteral(" T&ype of File "), this);
    rgPayerFileIndicator->setObjectName(QStringLiteral("rgPayerFileIndicator"));
    rbOriginals = new QRadioButton(QStringLiteral("Originals"), rgPayerFileIndicator);
    rbCorrectionG = new QRadioButton(QStringLiteral("Correction (G)"), rgPayerFileIndicator);
    rbCorrectionC = new QRadioButton(QStringLiteral("Correction (C)"), rgPayerFileIndicator);
    lbOriginals = new QLabel(rgPayerFileIndicator);
    lbCorrectedG = new QLabel(rgPayerFileIndicator);
    lbCorrectedC = new QLabel(rgPayerFileIndicator);
    rbOriginals->setObjectName(QStringLiteral("rbOriginals"));
    rbCorrectionG->setObjectName(QStringLiteral("rbCorrectionG"));
    rbCorrectionC->setObjectName(QStringLiteral("rbCorrectionC"));
    lbOriginals->setObjectName(QStringLiteral("lbOriginals"));
    lbCorrectedG->setObjectName(QStringLiteral("lbCorrectedG"));
    lbCorrectedC->setObjectName(QStringLiteral("lbCorrectedC"));
    lbOriginals->setToolTip(QStringLiteral("Original returns available for reporting"));
    lbCorrectedG->setToolTip(QStringLiteral("Corrected (G) returns available for reporting"));
    lbCorrectedC->setToolTip(QStringLiteral("Corrected (C) returns available for reporting"));
    // The ids follow the rows: 0 originals, 1 correction G, 2 correction C. FileType and
    // SetFileType use these numbers. Nothing is checked at first, so bOkayClick can tell that no
    // choice was made.
    FFileTypes = new QButtonGroup(this);
    auto* grid = new QGridLayout(rgPayerFileIndicator);
    const QList<std::pair<QRadioButton*, QLabel*>> rows{
        {rbOriginals, lbOriginals}, {rbCorrectionG, lbCorrectedG}, {rbCorrectionC, lbCorrectedC}};
    for (int i = 0; i < rows.size(); ++i) {
        FFileTypes->addButton(rows[i].first, i);
        grid->addWidget(rows[i].first, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    connect(FFileTypes, &QButtonGroup::idClicked, this, [this] { rgPayerFileIndicator->setStyleSheet(QString()); });
    // A group box gets no event when the focus leaves its buttons, so the filter watches each
    // button.
    for (QAbstractButton* item : FFileTypes->buttons())
        item->installEventFilter(this);
}

bool TfmSelectDrive::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && FFileTypes->buttons().contains(qobject_cast<QAbstractButton*>(watched))) {
        // Qt has already moved the focus when FocusOut arrives, so this is the new holder. Going
        // from one radio button to another is not leaving the group; losing the focus to another
        // program is.
        const QWidget* now = QApplication::focusWidget();
        if (!now || !rgPayerFileIndicator->isAncestorOf(now))
            rgPayerFileIndicatorExit();
    }
    return QDialog::eventFilter(watched, event);
}

// Compares the chosen type with the active client's CorrectedReturns mark and merely advises; the
// choice stands. Does nothing without a choice, an open client table or the client's row. Looking
// the client up changes the shared table's index and current row.
void TfmSelectDrive::rgPayerFileIndicatorExit()
{
    if (FileType() < 0 || !FWDM || !FWDM->Client.Active())
        return;
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        return;
    const bool correctionClient = client.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean();
    // Equal values are the mismatch: a client marked for corrections (true) with an originals file
    // (true), or one marked for originals (false) with a correction file (false).
    if (correctionClient == IsOriginalFile())
        ShowMessageBox(QStringLiteral("Confirm your choice for \"Type of File\"\r\n\r\nFiler has been marked for %1 "
                                      "returns only!")
                           .arg(correctionClient ? QStringLiteral("CORRECTED") : QStringLiteral("ORIGINAL")),
                       QStringLiteral("Suggestion..."), mbOK, mbDefFirst, mbIconInformation);
}

void TfmSelectDrive::SetFileTypeEnabled(int item, bool enabled)
{
    if (QAbstractButton* button = FFileTypes->button(item))
        button->setEnabled(enabled);
}

bool TfmSelectDrive::FileTypeEnabled(int item) const
{
    const QAbstractButton* button = FFileTypes->button(item);
    return button && button->isEnabled();
}

// A number without a button, such as -1, clears the choice.
void TfmSelectDrive::SetFileType(int item)
{
    QAbstractButton* button = FFileTypes->button(item);
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked; lift it to clear them all.
    FFileTypes->setExclusive(false);
    for (QAbstractButton* each : FFileTypes->buttons())
        each->setChecked(false);
    FFileTypes->setExclusive(true);
}

int TfmSelectDrive::FileType() const { return FFileTypes->checkedId(); }

QString TfmSelectDrive::GetDestinationFolder() const { return gbDriveInfo->GetDestinationFolder(); }

bool TfmSelectDrive::IsTestFile() const { return cbTestMedia->isChecked(); }

// True leaves the recipient out. For a foreign one the foreign box alone decides and the state is
// ignored; otherwise " ny" is compared as "NY" with the excluded codes.
bool TIrsRecipientChoice::Excluded(const QString& state, bool foreign) const
{
    if (foreign)
        return ExcludeForeign;
    return !ExcludedStates.isEmpty() && ExcludedStates.contains(state.trimmed().toUpper());
}

// The result is a copy of the choices, unaffected by later clicks in the dialog.
TIrsRecipientChoice TfmSelectDrive::RecipientChoice() const
{
    TIrsRecipientChoice choice;
    choice.FileType = FileType();
    choice.ExcludeForeign = cbExcludeForeign->isChecked();
    choice.ExcludedStates = StateList->ExcludedStates();
    return choice;
}

bool TfmSelectDrive::IsRecipientExcluded(const QString& state, bool foreign) const
{
    return RecipientChoice().Excluded(state, foreign);
}

void TfmSelectDrive::SetTestFile(bool testFile) { cbTestMedia->setChecked(testFile); }

void TfmSelectDrive::SetReportingYear(const QString& year)
{
    ReportingYear = year;
    edReportingYear->setText(year);
    // The red ground for a year other than 2012 is a warning; bOkayClick makes its own comparison,
    // with DefaultReportingYear.
    edReportingYear->setStyleSheet(year != u"2012" ? QStringLiteral("background: #ff0000") : QString());
    UpdateOkButton();
}

void TfmSelectDrive::CheckAllStates(bool checked) { StateList->SetAllStates(checked); }

// Excluding all states still leaves foreign recipients, and the other way round; OK is barred only
// when both are out, or when the year is not four characters long.
void TfmSelectDrive::UpdateOkButton()
{
    bOkay->setEnabled(ReportingYear.size() == 4
                      && !(StateList->CountIncludedStates() == 0 && cbExcludeForeign->isChecked()));
}

void TfmSelectDrive::RefreshTransmitter()
{
    gbTransmitterInformation->Refresh();
    gbReturnIRS->Refresh();
}

// SetFolder does not announce the change, so the file is reread here. The folder is not saved as
// the setting.
void TfmSelectDrive::SetDestinationFolder(const QString& folder)
{
    gbDriveInfo->SetFolder(folder);
    RefreshDestination();
}

void TfmSelectDrive::RefreshDestination() { LoadExistingFileOptions(); }

void TfmSelectDrive::LoadExistingFileOptions()
{
    TWaitCursor cursor;
    const QString head = SelDriveIrstaxHead(gbDriveInfo->Folder());
    // Counted from 1, characters 2 to 5 of the first record give the year and character 28 the
    // test flag, "T" for a test file. Without a full record the default year and an unchecked box
    // apply. Either way the preparer's own tick in the test box is overwritten.
    if (head.size() == 750) {
        SetReportingYear(head.mid(1, 4));
        SetTestFile(head.at(27) == u'T');
    } else {
        SetReportingYear(DefaultReportingYear);
        SetTestFile(false);
    }
}

// The order matters: the folder must be known before RefreshDestination reads the file in it, and
// that call fills in the year and test box cleared before it. The type of file is not reset, so an
// earlier choice stays.
void TfmSelectDrive::FormShow()
{
    raise();
    RefreshTransmitter();
    gbDriveInfo->LoadFolderSetting(ProgramFolders().IrsDir);
    CheckAllStates(false);
    ReportingYear.clear();
    cbTestMedia->setChecked(false);
    rgPayerFileIndicator->setStyleSheet(QString());
    cbExcludeForeign->setChecked(false);
    gbDriveInfo->edDestinationFolder->setFocus();
    RefreshDestination();
    ShowCfspFiler();
}

// Hides the label first, so an early return leaves none from the client before. It shows when the
// form type has the combined filing fact and the active client's CFSP mark is set. Like
// rgPayerFileIndicatorExit, it moves the shared client table to the active client.
void TfmSelectDrive::ShowCfspFiler()
{
    lbCFSP->hide();
    lbCFSP->setToolTip(QString());
    if (!FormTypeHasFact(FormName, FormTypeCombinedFiling) || !FWDM || !FWDM->Client.Active())
        return;
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (client.FindKey({SessionState().ActiveClientId}) && client.FieldByName(QStringLiteral("CFSP")).AsBoolean()) {
        lbCFSP->setToolTip(QStringLiteral("|Client \"") + SessionState().ActiveClientId
                           + QStringLiteral("\" is a combined federal/state filer"));
        lbCFSP->show();
    }
}

// Runs at every show, so a dialog used again starts from the folder's present state.
void TfmSelectDrive::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmSelectDrive::hideEvent(QHideEvent* event)
{
    lbCFSP->hide();
    lbCFSP->setToolTip(QString());
    QDialog::hideEvent(event);
}

void TfmSelectDrive::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        LoadExistingFileOptions();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Each check ends the click when it fails, so accept is reached only when all have passed: a type
// of file, the file's year, consent to append and the transmitter's required fields.
void TfmSelectDrive::bOkayClick()
{
    if (FileType() < 0) {
        rgPayerFileIndicator->setStyleSheet(QStringLiteral("QGroupBox { background: #ffffe1 }"));
        rgPayerFileIndicator->setFocus();
        ErrorAbortById(1037);
    }
    TWaitCursor cursor;
    // The table may have been changed elsewhere while the dialog was up, so the checks use reread
    // data.
    if (TTable* transmitter = OutputDialogTransmitter())
        transmitter->Refresh();
    RefreshTransmitter();
    // The file is read again and not taken from the screen, as it may have changed since the
    // folder was shown.
    const QString head = SelDriveIrstaxHead(gbDriveInfo->Folder());
    const bool exists = head.size() == 750;
    const QString fileYear = exists ? head.mid(1, 4) : DefaultReportingYear;
    // An existing file can be extended only for the default year: a 2011 file stops here when that
    // year is 2012. With no file the two are equal by construction.
    if (fileYear != DefaultReportingYear)
        ErrorAbortFmtById(1027, {GetDestinationFolder(), fileYear, DefaultReportingYear, fileYear});
    SetReportingYear(fileYear);
    if (exists) {
        // Keeps the dialog, which stays on top, from taking clicks while the question is open.
        setEnabled(false);
        const int answer = ShowMessageBox(QStringLiteral("An IRSTAX transmittal file exists in folder \r\n\r\n")
                                              + GetDestinationFolder()
                                              + QStringLiteral("\r\n\r\nand can, at your option, be appended.\r\n\r\n"
                                                               "Do you want to continue?"),
                                          QStringLiteral("Confirm..."), mbYesNo, mbDefFirst, mbIconQuestion);
        setEnabled(true);
        if (answer != idYes)
            Abort();
    }
    // The order of the groups has to match the numbers in kSelDriveChecks.
    CheckTransmitterRequirements(kSelDriveChecks, {gbTransmitterInformation, gbReturnIRS});
    accept();
}

#include "moc_SelDrive.cpp"
