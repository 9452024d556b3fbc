/*
 * Drives the dialog that gathers the choices for a W2REPORT file: the destination folder, the
 * states and foreign recipients to leave out, the resubmission mark, and the submitter data that
 * must be filled in. A shared base builds the controls, and each showing resets the exclusions and
 * reloads the folder before a queued call refreshes what depends on it. OK checks the submitter
 * fields first and then asks about a file already in the folder; either step can abort, so the
 * dialog is accepted only when both pass. The choices are read back as small exclusion structs,
 * the resubmission getters and StateCode, which is filled when exactly one state is included.
 */
#include "efile/SelDriveW2.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>
#include <vector>

#include "foundation/DesktopLinks.h"
#include "foundation/InstallSettings.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"
#include "platform/Table.h"

// The first dialog constructed enters itself here, and its destructor sets this back to null.
TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

namespace {

// City, state and ZIP must stay in this order: the last two are marked Beside and share the line
// of the label before them.
constexpr TTransmitterLabel kSsaSubmitterLabels[] = {
    {"dbtName", "SubmitterName", ""},
    {"dbtDeliveryAddress", "SubmitterDeliveryAddress", ""},
    {"dbtLocationAddress", "SubmitterLocationAddress", ""},
    {"dbtCity", "SubmitterCity", ""},
    {"dbtState", "SubmitterState", "", true},
    {"dbtZip", "SubmitterZipCode", "", true},
    {"dbtSubmitterEIN", "SubmitterEIN", "EIN:"},
    {"dbtPIN", "PIN", "UID:"},
};
constexpr TTransmitterLabel kSsaContactLabels[] = {
    {"dbtContactName", "SubmitterContact", "Contact name:"},
    {"dbtEmail", "SubmitterEmail", "E-Mail:"},
    {"dbtTelephone", "SubmitterTelephone", "Telephone:"},
    {"dbtFax", "SubmitterFax", "Fax:"},
};

// Group 0 is the submitter's, 1 the correspondence's.
constexpr TTransmitterRequirement kSsaSubmitterChecks[] = {
    {"SubmitterEIN", 0, ": EIN"},
    {"PIN", 0, ": User Id"},
    {"SubmitterName", 0, ": Name"},
    {"SubmitterDeliveryAddress", 0, ": Street address"},
    {"SubmitterContact", 1, ": Contact name"},
    {"SubmitterEmail", 1, ": Contact E-Mail"},
    {"SubmitterTelephone", 1, ": Telephone"},
};
// Must be spelled as in the table above, because CheckSubmitter finds the e-mail requirement by
// this name when it has to leave it out.
const char kSsaEmailField[] = "SubmitterEmail";

// Letters typed into the identifier come out in capitals.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Accepts any text, so typing is never blocked; the work is done by changing the input in
    // place, which the edit then takes over.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Each ~ becomes a line break, so "Wage File Identifier~(WFID)|" spans two lines.
QString SsaHint(const char* hint) { return QString::fromLatin1(hint).replace(u'~', u'\n'); }

} // namespace

// The set holds upper-case codes, so the state is brought to the same form first: " ca" is looked
// up as "CA".
bool TSsaExclusions::IsChecked(const QString& state) const
{
    return ExcludedStates.contains(state.trimmed().toUpper());
}

// A blank state counts as excluded. That lets the two-state rule below treat an unused second
// state as no reason to keep the employee.
bool TSsaExclusions::IsStateExcluded(const QString& state) const
{
    return state.trimmed().isEmpty() || IsChecked(state);
}

// An employee stays in when at least one of the two states is included. With only CA checked, CA
// and blank is left out, CA and NY stays, and two blanks are left out.
bool TW2Exclusions::IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const
{
    if (ExcludeForeign && foreign)
        return true;
    // With no state checked nobody is left out by state. Without this test the blank rule would
    // drop employees who have no state at all.
    if (ExcludedStates.isEmpty())
        return false;
    return IsStateExcluded(state1) && IsStateExcluded(state2);
}

// ---- What the two SSA dialogs share ----

TSsaOutputDialog::TSsaOutputDialog(const TSsaDialogKind& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), FDefaultFolder(kind.DefaultFolder)
{
    setObjectName(QLatin1String(kind.Name));
    BuildSubmitterGroups();
    // Must exist before BuildDestination, which puts the Refresh button into its grid and connects
    // to its signal.
    gbDriveInfo = new TEfileFolderGroup(QStringLiteral("W2REPORT"), QLatin1String(kind.FolderValue), this);
    BuildDestination();
    BuildStates();
    StateList->setToolTip(SsaHint(kind.StateHint));
    BuildResubmission();
    SetHint(edWFID, SsaHint(kind.IdHint));

    bOkay = new QPushButton(QStringLiteral("OK"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    bOkay->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    connect(bOkay, &QPushButton::clicked, this, &TSsaOutputDialog::bOkayClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The topic is copied into the lambda because kind may be a temporary that is gone once
    // construction ends, while the button can be clicked much later.
    connect(bHelp, &QPushButton::clicked, this, [this, topic = kind.HelpTopic] {
        if (ShowHelpTopic)
            ShowHelpTopic(topic);
    });

    auto* left = new QVBoxLayout;
    left->addWidget(gbSubmitterInformation);
    left->addWidget(gbContactInformation);
    left->addWidget(gbDriveInfo);
    left->addWidget(gbResub);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(RzLabel1);
    // The stretch factor gives the list the spare height of the column.
    right->addWidget(StateList, 1);
    right->addWidget(chExcludeForeign);
    right->addWidget(Image2, 0, Qt::AlignLeft);
    ArrangeOutputDialog(*this, left, right, {bOkay, bCancel, bHelp}, gbDriveInfo->statbarDestinationFolder);
    FocusBuddiesOnLabelClick(this);
}

void TSsaOutputDialog::BuildSubmitterGroups()
{
    gbSubmitterInformation = new TTransmitterGroup(QStringLiteral(" Submitter Information "), "gbSubmitterInformation",
                                                   kSsaSubmitterLabels, "bEditSubmitter",
                                                   QStringLiteral("bEditSubmitter"), this);
    gbContactInformation = new TTransmitterGroup(QStringLiteral(" Correspondence Information "),
                                                 "gbContactInformation", kSsaContactLabels, "bEditSubmitterContact",
                                                 QStringLiteral("bEditSubmitterContact"), this);
    // Both groups show fields of the same Transmitter row, so closing the window from either Edit
    // button refreshes both.
    gbSubmitterInformation->Edited = gbContactInformation->Edited = [this] { RefreshSubmitter(); };
}

void TSsaOutputDialog::BuildDestination()
{
    bFetchSubmitterRecord = new QToolButton(gbDriveInfo);
    bFetchSubmitterRecord->setObjectName(QStringLiteral("bFetchSubmitterRecord"));
    bFetchSubmitterRecord->setText(QStringLiteral("Refresh"));
    SetHint(bFetchSubmitterRecord, QStringLiteral("Refresh|"));
    gbDriveInfo->Grid()->addWidget(bFetchSubmitterRecord, 1, 0, Qt::AlignRight);
    connect(bFetchSubmitterRecord, &QToolButton::clicked, this, &TSsaOutputDialog::LoadQuietly);
    // The signal also comes when no folder was chosen, so the refresh runs then too.
    connect(gbDriveInfo, &TEfileFolderGroup::FolderDialogClosed, this, [this] { RefreshDestination(); });
}

void TSsaOutputDialog::BuildStates()
{
    StateList = new TEfileStateList(this);
    RzLabel1 = new QLabel(QStringLiteral("(Check each state to exclude)"), this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setStyleSheet(QStringLiteral("color: #c00000"));
    RzLabel1->setBuddy(StateList);
    chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
    chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));
    // Whether anything is left to write depends on the states and the foreign box together, so
    // both update the OK button.
    connect(StateList, &TEfileStateList::ChecksChanged, this, &TSsaOutputDialog::UpdateOkButton);
    connect(chExcludeForeign, &QCheckBox::toggled, this, &TSsaOutputDialog::UpdateOkButton);
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("SSA Business Services Online"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    Image2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image2->setAutoRaise(true);
    Image2->setCursor(Qt::PointingHandCursor);
    SetHint(Image2, QStringLiteral("Visit the SSA Business Services Online (BSO) website|"));
    connect(Image2, &QToolButton::clicked, this, &TSsaOutputDialog::OpenBusinessServicesOnline);
}

void TSsaOutputDialog::BuildResubmission()
{
    gbResub = new QGroupBox(QStringLiteral(" &Resubmittal Info. "), this);
    gbResub->setObjectName(QStringLiteral("gbResub"));
    chWFID = new QCheckBox(QStringLiteral("Resubmission"), gbResub);
    chWFID->setObjectName(QStringLiteral("chWFID"));
    SetHint(chWFID, QStringLiteral("Indicates a resubmittal, when checked|"));
    lbWFID = new QLabel(QStringLiteral("SSA Wage File ID"), gbResub);
    lbWFID->setObjectName(QStringLiteral("lbWFID"));
    edWFID = new QLineEdit(gbResub);
    edWFID->setObjectName(QStringLiteral("edWFID"));
    // Six characters, the same length that LoadExistingFileOptions takes from the file.
    edWFID->setMaxLength(6);
    edWFID->setValidator(new TUpperCaseValidator(edWFID));
    // Eight of the wide letter W leave room for six capitals and the frame of the edit.
    edWFID->setMaximumWidth(edWFID->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    lbWFID->setBuddy(edWFID);
    connect(chWFID, &QCheckBox::toggled, this, [this](bool checked) {
        lbWFID->setEnabled(checked);
        edWFID->setEnabled(checked);
    });
    // The box starts unchecked and sends no toggled signal for that, so the label and edit are
    // disabled here once.
    lbWFID->setEnabled(false);
    edWFID->setEnabled(false);
    auto* line = new QHBoxLayout(gbResub);
    line->addWidget(chWFID);
    line->addStretch();
    line->addWidget(lbWFID);
    line->addWidget(edWFID);
}

bool TSsaOutputDialog::IsResubmission() const { return chWFID->isChecked(); }

// An identifier can stay in the edit while the box is unchecked, for example one read from a file
// without the mark; it counts only with the box checked.
QString TSsaOutputDialog::ResubmissionId() const { return IsResubmission() ? edWFID->text() : QString(); }

void TSsaOutputDialog::SetResubmission(bool resubmission, const QString& id)
{
    chWFID->setChecked(resubmission);
    edWFID->setText(id);
}

// Collects the checked states anew on each call; for many recipients, take SsaExclusions() once
// and ask that.
bool TSsaOutputDialog::IsStateExcluded(const QString& state) const { return SsaExclusions().IsStateExcluded(state); }

// A copy of the choices as they stand now; later clicks do not change it.
TSsaExclusions TSsaOutputDialog::SsaExclusions() const
{
    TSsaExclusions exclusions;
    exclusions.ExcludeForeign = chExcludeForeign->isChecked();
    exclusions.ExcludedStates = StateList->ExcludedStates();
    return exclusions;
}

// FDefaultFolder is a pointer to a member, so the default folder is looked up at each load and not
// fixed at construction.
void TSsaOutputDialog::LoadFolderSetting() { gbDriveInfo->LoadFolderSetting(ProgramFolders().*FDefaultFolder); }

void TSsaOutputDialog::SetDestinationFolder(const QString& folder)
{
    gbDriveInfo->SetFolder(folder);
    RefreshDestination();
}

void TSsaOutputDialog::LoadQuietly()
{
    // A refusal while reading ends the reading, never the dialog.
    try {
        // Only EAbort is swallowed; any other exception goes on to the caller.
        LoadExistingFileOptions();
    } catch (const EAbort&) {
    }
}

void TSsaOutputDialog::UpdateOkButton()
{
    // OK is off only when nothing could be written: no state included and foreign recipients left
    // out. With all states checked but the foreign box clear it stays on, since foreign recipients
    // remain.
    bOkay->setEnabled(!(CountIncludedStates() == 0 && chExcludeForeign->isChecked()));
}

void TSsaOutputDialog::RefreshSubmitter()
{
    gbSubmitterInformation->Refresh();
    gbContactInformation->Refresh();
}

void TSsaOutputDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSsaOutputDialog::FormShow()
{
    raise();
    RefreshSubmitter();
    LoadFolderSetting();
    SetAllStates(false);
    chExcludeForeign->setChecked(false);
    gbDriveInfo->edDestinationFolder->setFocus();
    // Needed although the foreign box is connected: clearing a box that is already clear sends no
    // signal.
    UpdateOkButton();
    // Read once the dialog is on the screen, so that a warning about the
    // file shows over it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The dialog may have been closed before the queued call runs. If it was destroyed, Qt
            // drops the call, because this is its context object.
            if (isVisible())
                RefreshDestination();
        },
        Qt::QueuedConnection);
}

void TSsaOutputDialog::keyPressEvent(QKeyEvent* event)
{
    // F5 does the same as the Refresh button. Other keys go on to QDialog, which closes the dialog
    // on Escape.
    if (event->key() == Qt::Key_F5) {
        LoadQuietly();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Rereads the Transmitter row first, so that the labels and the checks see current data. With
// emailRequired false, six of the seven requirements are tested. The first empty one ends the
// command, so code after a call can rely on the tested fields being filled.
void TSsaOutputDialog::CheckSubmitter(bool emailRequired)
{
    if (TTable* transmitter = OutputDialogTransmitter())
        transmitter->Refresh();
    RefreshSubmitter();
    std::vector<TTransmitterRequirement> checks;
    for (const TTransmitterRequirement& check : kSsaSubmitterChecks)
        if (emailRequired || qstrcmp(check.Field, kSsaEmailField) != 0)
            checks.push_back(check);
    CheckTransmitterRequirements(checks, {gbSubmitterInformation, gbContactInformation});
}

void TSsaOutputDialog::ConfirmOrAbort(const QString& text)
{
    // The dialog takes no input while the question is open. It must be enabled again before Abort,
    // which does not return and would otherwise leave it disabled. Any answer but Yes counts as a
    // refusal.
    setEnabled(false);
    const int answer = ShowMessageBox(text, QStringLiteral("Confirm..."), mbYesNo, mbDefFirst, mbIconQuestion);
    setEnabled(true);
    if (answer != idYes)
        Abort();
}

void TSsaOutputDialog::ConfirmAppend()
{
    // Without a file in the folder there is nothing to ask, and the command goes on.
    if (QFileInfo::exists(ReportFile()))
        ConfirmOrAbort(QStringLiteral("A W2REPORT transmittal file exists in folder \r\n\r\n") + GetDestinationFolder()
                       + QStringLiteral("\r\n\r\nand can, at your option, be appended.\r\n\r\n"
                                        "Do you want to continue?"));
}

void TSsaOutputDialog::OpenBusinessServicesOnline() const
{
    // Without a main window the click does nothing.
    if (auto* main = MainWindow())
        main->OpenWebLink(HttpsUrl(LoadInstallSettings().SsaBsoPage));
}

// ---- The W-2 dialog ----

TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent)
    : TSsaOutputDialog({"fmSelectDriveW2", "W2REPORTDIR", &TProgramFolders::SsaW2Dir, 2690,
                        "Wage File Identifier~(WFID)|",
                        "Right click for more options~or for specific state reporting|"},
                       parent)
{
    if (!fmSelectDriveW2)
        fmSelectDriveW2 = this;
    StateListPopupSpecificState = StateList->StateListPopup->addAction(QStringLiteral("Specific State"));
    StateListPopupSpecificState->setObjectName(QStringLiteral("StateListPopupSpecificState"));
    // The item's text names the current state, so it is set anew each time the menu opens.
    connect(StateList->StateListPopup, &QMenu::aboutToShow, this, &TfmSelectDriveW2::StateListPopupPopup);
    connect(StateListPopupSpecificState, &QAction::triggered, this,
            &TfmSelectDriveW2::StateListPopupSpecificStateClick);
}

TfmSelectDriveW2::~TfmSelectDriveW2()
{
    // Another instance may be the registered one, and its pointer must survive this destructor.
    if (fmSelectDriveW2 == this)
        fmSelectDriveW2 = nullptr;
}

TW2Exclusions TfmSelectDriveW2::Exclusions() const { return {SsaExclusions()}; }

bool TfmSelectDriveW2::IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const
{
    return Exclusions().IsEmployeeExcluded(state1, state2, foreign);
}

void TfmSelectDriveW2::StateListPopupPopup()
{
    const QListWidgetItem* current = StateList->currentItem();
    StateListPopupSpecificState->setVisible(current != nullptr);
    StateListPopupSpecificState->setEnabled(current != nullptr);
    // The item text starts with the two-letter code, so the CA item gives "CA" State Reporting in
    // the menu.
    if (current)
        StateListPopupSpecificState->setText(u'"' + current->text().left(2) + QStringLiteral("\" State Reporting"));
}

void TfmSelectDriveW2::StateListPopupSpecificStateClick()
{
    QListWidgetItem* current = StateList->currentItem();
    if (!current)
        return;
    // A check means left out, so checking all and then clearing the current item leaves one
    // included state. bOkayClick turns that into a StateCode.
    SetAllStates(true);
    current->setCheckState(Qt::Unchecked);
    UpdateOkButton();
}

void TfmSelectDriveW2::LoadExistingFileOptions()
{
    // Indexes count from 0: the mark is character 28 and the identifier characters 29 to 34. A 1
    // followed by AB1234 checks the box and fills in AB1234. A head shorter than 512 characters
    // clears both, so nothing remains from a folder read before.
    QString head;
    {
        TWaitCursor cursor;
        head = ReadFileHead(ReportFile(), 512);
    }
    // The resubmission mark and WFID of the RA record; its type is not tested.
    if (head.size() == 512)
        SetResubmission(head.at(28) == u'1', head.mid(29, 6).trimmed());
    else
        SetResubmission(false, QString());
}

void TfmSelectDriveW2::bOkayClick()
{
    // Cleared first, because an earlier OK may have left a code that no longer fits the list.
    StateCode.clear();
    // Exactly one unchecked item makes this a single-state file; the loop finds that item and
    // keeps its code.
    if (StateList->CountIncludedStates() == 1)
        for (int i = 0; i < StateList->count(); ++i)
            if (StateList->item(i)->checkState() != Qt::Checked)
                StateCode = StateList->item(i)->text().left(2);
    // Comes before the questions about files, so the user is not asked to confirm a run that
    // missing submitter data would stop. The W-2 file requires the e-mail.
    CheckSubmitter(true);
    // An empty code means several states, or none with foreign recipients still included; that
    // output goes to the common W2REPORT file, which can be appended to. A single state has a file
    // of its own, which is replaced.
    if (StateCode.isEmpty()) {
        ConfirmAppend();
    } else {
        // The old state file stays until the run's new one replaces it.
        const QString folder = GetDestinationFolder();
        // For client 12 and state CA the name is W2REPORT_12.CA, so each client and state has its
        // own file.
        const QString name = QStringLiteral("W2REPORT_") + SessionState().ActiveClientId + u'.' + StateCode;
        // The two are joined without a separator, so the folder has to end with one.
        if (QFileInfo::exists(folder + name))
            ConfirmOrAbort(QStringLiteral("A ") + name + QStringLiteral(" transmittal file already exists in folder ")
                           + QStringLiteral("\r\n\r\n") + folder
                           + QStringLiteral("\r\n\r\nand will be replaced.\r\n\r\nDo you want to continue?"));
    }
    accept();
}

#include "moc_SelDriveW2.cpp"
