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
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <span>

#include "foundation/EfileFolders.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "platform/Table.h"

TfmSelectDrive* fmSelectDrive = nullptr;

namespace {

const QString kSelDriveFolderValue = QStringLiteral("IRSTAXDIR");
constexpr int kSelDriveHelp = 2680;

struct TSelDriveCheck {
    const char* Field;
    bool Correspondence; // else the transmitter group
    const char* Item;
};
constexpr TSelDriveCheck kSelDriveChecks[] = {
    {"TIN", false, ": Taxpayer ID (TIN)"},
    {"TCC", false, ": TCC Number"},
    {"Name1", false, ": Name"},
    {"CompanyName1", true, ": Name"},
    {"CompanyAddress", true, ": Address"},
    {"CompanyCity", true, ": City"},
    {"CompanyState", true, ": State"},
    {"CompanyZip", true, ": Zip Code"},
    {"ContactName", true, ": Contact"},
    {"ContactTelephone", true, ": Contact telephone"},
};

struct TSelDriveLabel {
    const char* Field;
    const char* Caption;
};
constexpr TSelDriveLabel kSelDriveTransmitterLabels[] = {
    {"Name1", ""}, {"Name2", ""}, {"Address", ""}, {"City", ""}, {"State", ""}, {"ZipCode", ""},
    {"TIN", "TIN:"}, {"TCC", "TCC:"},
};
constexpr TSelDriveLabel kSelDriveCorrespondenceLabels[] = {
    {"CompanyName1", ""}, {"CompanyName2", ""}, {"CompanyAddress", ""}, {"CompanyCity", ""},
    {"CompanyState", ""}, {"CompanyZipCode", ""}, {"ContactName", "Contact:"}, {"ContactTelephone", "Telephone:"},
};

QString SelDriveIrstaxHead(const QString& folder)
{
    return ReadFileHead(AddTrailingBackslash(folder) + QStringLiteral("IRSTAX"), 750);
}

TTable* SelDriveTransmitter() { return FWDM && FWDM->Transmitter.Active() ? &FWDM->Transmitter : nullptr; }

} // namespace

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
    if (!fmSelectDrive)
        fmSelectDrive = this;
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
    statbarDestinationFolder = new QLabel(this);
    statbarDestinationFolder->setObjectName(QStringLiteral("statbarDestinationFolder"));
    statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for IRSTAX"));

    auto* left = new QVBoxLayout;
    left->addWidget(gbTransmitterInformation);
    left->addWidget(gbReturnIRS);
    left->addWidget(gbDriveInfo);
    auto* right = new QVBoxLayout;
    right->addWidget(StateList, 1);
    right->addWidget(rgPayerFileIndicator);
    right->addWidget(cbExcludeForeign);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->addWidget(statbarDestinationFolder);
}

TfmSelectDrive::~TfmSelectDrive()
{
    if (fmSelectDrive == this)
        fmSelectDrive = nullptr;
}

void TfmSelectDrive::BuildTransmitterGroups()
{
    const auto group = [this](const QString& caption, const char* name, std::span<const TSelDriveLabel> labels,
                              QPushButton*& edit, const char* editName, const QString& hint) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const TSelDriveLabel& label : labels) {
            auto* value = new QLabel(box);
            value->setObjectName(QStringLiteral("lb") + QLatin1String(name) + QLatin1String(label.Field));
            if (*label.Caption)
                grid->addWidget(new QLabel(QLatin1String(label.Caption), box), row, 0);
            grid->addWidget(value, row++, 1);
            FTransmitterLabels.append({QLatin1String(label.Field), value});
        }
        edit = new QPushButton(QStringLiteral("Edit"), box);
        edit->setObjectName(QLatin1String(editName));
        edit->setToolTip(hint);
        grid->addWidget(edit, row, 1, Qt::AlignRight);
        return box;
    };
    gbTransmitterInformation = group(QStringLiteral("Transmitter Information"), "gbTransmitterInformation",
                                     kSelDriveTransmitterLabels, bEditTransmitter, "bEditTransmitter",
                                     QStringLiteral("Edit transmitter information"));
    gbReturnIRS = group(QStringLiteral("Correspondence Information"), "gbReturnIRS", kSelDriveCorrespondenceLabels,
                        bEditCorrespondenceInformation, "bEditCorrespondenceInformation",
                        QStringLiteral("Edit correspondence information"));
    connect(bEditTransmitter, &QPushButton::clicked, this, [this] { EditTransmitter(QString()); });
    connect(bEditCorrespondenceInformation, &QPushButton::clicked, this,
            [this] { EditTransmitter(QStringLiteral("bEditCorrespondenceInformation")); });
}

void TfmSelectDrive::BuildDestination()
{
    gbDriveInfo = new QGroupBox(QStringLiteral(" &Destination Folder "), this);
    gbDriveInfo->setObjectName(QStringLiteral("gbDriveInfo"));
    edDestinationFolder = new QLineEdit(gbDriveInfo);
    edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
    edDestinationFolder->setReadOnly(true);
    bFolder = new QToolButton(gbDriveInfo);
    bFolder->setObjectName(QStringLiteral("bFolder"));
    bFolder->setText(QStringLiteral("..."));
    bExplore = new QToolButton(gbDriveInfo);
    bExplore->setObjectName(QStringLiteral("bExplore"));
    bExplore->setText(QStringLiteral("Explore"));
    bExplore->setToolTip(QStringLiteral("Explore the selected folder"));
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
    connect(bFolder, &QToolButton::clicked, this, &TfmSelectDrive::bFolderClick);
    connect(bExplore, &QToolButton::clicked, this, &TfmSelectDrive::bExploreClick);
    connect(bFetchTransmitterRecord, &QPushButton::clicked, this, &TfmSelectDrive::LoadExistingFileOptions);
    auto* grid = new QGridLayout(gbDriveInfo);
    grid->addWidget(edDestinationFolder, 0, 0, 1, 3);
    grid->addWidget(bFolder, 0, 3);
    grid->addWidget(bExplore, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Year:"), gbDriveInfo), 1, 0);
    grid->addWidget(edReportingYear, 1, 1);
    grid->addWidget(cbTestMedia, 1, 2);
    grid->addWidget(bFetchTransmitterRecord, 1, 3, 1, 2);
    grid->addWidget(lbCFSP, 2, 0, 1, 5);
}

void TfmSelectDrive::BuildStateList()
{
    StateList = new QListWidget(this);
    StateList->setObjectName(QStringLiteral("StateList"));
    StateList->setSortingEnabled(true);
    StateList->setToolTip(QStringLiteral("(Check each state to exclude)|Right click for more options"));
    StateList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* all = new QAction(QStringLiteral("Exclude ALL States"), StateList);
    auto* none = new QAction(QStringLiteral("Include ALL States"), StateList);
    StateList->addActions({all, none});
    connect(all, &QAction::triggered, this, [this] { CheckAllStates(true); });
    connect(none, &QAction::triggered, this, [this] { CheckAllStates(false); });
    connect(StateList, &QListWidget::itemChanged, this, &TfmSelectDrive::UpdateOkButton);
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
    for (QAbstractButton* item : FFileTypes->buttons())
        item->installEventFilter(this);
}

bool TfmSelectDrive::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && FFileTypes->buttons().contains(qobject_cast<QAbstractButton*>(watched))) {
        const QWidget* now = QApplication::focusWidget();
        if (!now || !rgPayerFileIndicator->isAncestorOf(now))
            rgPayerFileIndicatorExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSelectDrive::rgPayerFileIndicatorExit()
{
    if (FileType() < 0 || !FWDM || !FWDM->Client.Active())
        return;
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        return;
    const bool correctionClient = client.FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean();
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

QString TfmSelectDrive::GetDestinationFolder() const { return AddTrailingBackslash(FFolder); }

bool TfmSelectDrive::IsTestFile() const { return cbTestMedia->isChecked(); }

bool TIrsRecipientChoice::Excluded(const QString& state, bool foreign) const
{
    if (foreign)
        return ExcludeForeign;
    return !ExcludedStates.isEmpty() && ExcludedStates.contains(state.trimmed().toUpper());
}

TIrsRecipientChoice TfmSelectDrive::RecipientChoice() const
{
    TIrsRecipientChoice choice;
    choice.FileType = FileType();
    choice.ExcludeForeign = cbExcludeForeign->isChecked();
    for (int i = 0; i < StateList->count(); ++i) {
        const QListWidgetItem* item = StateList->item(i);
        if (item->checkState() == Qt::Checked)
            choice.ExcludedStates.insert(item->text().left(2));
    }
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
    edReportingYear->setStyleSheet(year != u"2012" ? QStringLiteral("background: #ff0000") : QString());
    UpdateOkButton();
}

void TfmSelectDrive::FillStateList()
{
    if (StateList->count() > 0 || !FWDM || !FWDM->States.Active())
        return;
    TTable& states = FWDM->States;
    const QSignalBlocker quiet(StateList);
    for (states.First(); !states.Eof(); states.Next()) {
        auto* item = new QListWidgetItem(states.FieldByName(QStringLiteral("Id")).AsString() + QStringLiteral("  (")
                                         + states.FieldByName(QStringLiteral("Name")).AsString().trimmed() + u')');
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        StateList->addItem(item);
    }
}

void TfmSelectDrive::CheckAllStates(bool checked)
{
    {
        const QSignalBlocker quiet(StateList);
        for (int i = 0; i < StateList->count(); ++i)
            StateList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    UpdateOkButton();
}

void TfmSelectDrive::UpdateOkButton()
{
    bool allStates = StateList->count() > 0;
    for (int i = 0; i < StateList->count() && allStates; ++i)
        allStates = StateList->item(i)->checkState() == Qt::Checked;
    bOkay->setEnabled(ReportingYear.size() == 4 && !(allStates && cbExcludeForeign->isChecked()));
}

void TfmSelectDrive::RefreshTransmitter()
{
    TTable* transmitter = SelDriveTransmitter();
    for (const auto& [field, label] : FTransmitterLabels)
        label->setText(transmitter && transmitter->FindField(field) ? transmitter->FieldByName(field).AsString()
                                                                    : QString());
}

void TfmSelectDrive::EditTransmitter(const QString& requestedBy)
{
    if (auto* main = MainWindow())
        main->OpenTransmitterWindow(requestedBy);
    RefreshTransmitter();
}

void TfmSelectDrive::SetDestinationFolder(const QString& folder)
{
    FFolder = QDir::fromNativeSeparators(folder);
    RefreshDestination();
}

void TfmSelectDrive::RefreshDestination()
{
    edDestinationFolder->setText(FFolder);
    edDestinationFolder->setToolTip(FFolder + u'|');
    statbarDestinationFolder->setText(FFolder);
    LoadExistingFileOptions();
}

void TfmSelectDrive::LoadExistingFileOptions()
{
    TWaitCursor cursor;
    const QString head = SelDriveIrstaxHead(FFolder);
    if (head.size() == 750) {
        SetReportingYear(head.mid(1, 4));
        SetTestFile(head.at(27) == u'T');
    } else {
        SetReportingYear(DefaultReportingYear);
        SetTestFile(false);
    }
}

void TfmSelectDrive::FormShow()
{
    raise();
    FillStateList();
    RefreshTransmitter();
    QString folder = EfileFolder(kSelDriveFolderValue, ProgramFolders().IrsDir);
    if (!QFileInfo(folder).isDir()) {
        EnsureDirectory(ProgramFolders().IrsDir);
        folder = ProgramFolders().IrsDir;
    }
    FFolder = QDir::fromNativeSeparators(folder);
    CheckAllStates(false);
    ReportingYear.clear();
    cbTestMedia->setChecked(false);
    rgPayerFileIndicator->setStyleSheet(QString());
    cbExcludeForeign->setChecked(false);
    edDestinationFolder->setFocus();
    RefreshDestination();
    ShowCfspFiler();
}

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

void TfmSelectDrive::bFolderClick()
{
    TFileRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Caption = QStringLiteral("Select a folder for IRSTAX");
    request.Directory = FFolder;
    QString chosen;
    if (!Prompter().AskFile(request, chosen) || chosen.isEmpty())
        return;
    SaveEfileFolder(kSelDriveFolderValue, chosen);
    SetDestinationFolder(chosen);
}

void TfmSelectDrive::bExploreClick() { QDesktopServices::openUrl(QUrl::fromLocalFile(FFolder)); }

void TfmSelectDrive::CheckTransmitter()
{
    TTable* transmitter = SelDriveTransmitter();
    for (const TSelDriveCheck& check : kSelDriveChecks) {
        const QString value = transmitter ? TrimText(transmitter->FieldByName(QLatin1String(check.Field)).AsString())
                                          : QString();
        if (!value.isEmpty())
            continue;
        const QGroupBox* group = check.Correspondence ? gbReturnIRS : gbTransmitterInformation;
        ErrorAbortFmtById(1028, {group->title().trimmed() + QLatin1String(check.Item)});
    }
}

void TfmSelectDrive::bOkayClick()
{
    if (FileType() < 0) {
        rgPayerFileIndicator->setStyleSheet(QStringLiteral("QGroupBox { background: #ffffe1 }"));
        rgPayerFileIndicator->setFocus();
        ErrorAbortById(1037);
    }
    TWaitCursor cursor;
    if (TTable* transmitter = SelDriveTransmitter())
        transmitter->Refresh();
    RefreshTransmitter();
    const QString head = SelDriveIrstaxHead(FFolder);
    const bool exists = head.size() == 750;
    const QString fileYear = exists ? head.mid(1, 4) : DefaultReportingYear;
    if (fileYear != DefaultReportingYear)
        ErrorAbortFmtById(1027, {GetDestinationFolder(), fileYear, DefaultReportingYear, fileYear});
    SetReportingYear(fileYear);
    if (exists) {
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
    CheckTransmitter();
    accept();
}
