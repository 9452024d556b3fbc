/*
 * Runs the backup and restore dialog, with a third page for errors that is shown only when there
 * are some. The Backup page turns the ticked files into a list for Backupfile1; the Restore page
 * reads an archive's description and then has it restored or verified. Backupfile1 reports back
 * through callbacks set in the constructor, which move the progress bars, collect error text and
 * choose where a file is restored. FMode says which operation is running and steers the callbacks,
 * the headings and the buttons. The backup id must be set before the source, because filling the
 * file list already builds the default title from it.
 */
#include "shell/fwBack.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WindowTeardown.h"
#include "shell/Main.h"
#include "shell/uDownloadServicePack.h"

namespace {

// Holds the file's full path; the item's visible text is the path relative to the source folder.
constexpr int kBackPathRole = Qt::UserRole;

QStringList BackMountedRoots()
{
    QStringList roots;
    // Volumes that are not ready are left out, so an empty drive is not offered. The sort gives a
    // steady order to choose from.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

// Shows the volume a folder lies on, without acting on the change.
void BackSelectRootOf(QComboBox* drives, const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    int best = -1;
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = QDir::cleanPath(drives->itemText(i));
        // The added "/" makes whole folder names match: "/media/usb" holds "/media/usb/save" but
        // not "/media/usb2". The root "/" already ends in one and must not become "//".
        const bool holds = path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
        // Several roots can hold a folder, and the longest is the volume it lies on: for
        // "/media/usb/save", "/media/usb" wins over "/". If none holds it, best stays -1 and no
        // drive is shown.
        if (holds && (best < 0 || root.size() > QDir::cleanPath(drives->itemText(best)).size()))
            best = i;
    }
    // Otherwise a handler connected to the combo box would replace the folder by the bare root.
    const QSignalBlocker blocker(drives);
    drives->setCurrentIndex(best);
}

QString BackStartFolder()
{
    // The folder of the last confirmed backup comes first, then the program's backup folder, and
    // the current directory when neither exists.
    if (QFileInfo(UtilityFolders().BackupFolder).isDir())
        return UtilityFolders().BackupFolder;
    if (QFileInfo(ProgramFolders().BackupDir).isDir())
        return ProgramFolders().BackupDir;
    return QDir::currentPath();
}

QPushButton* BackButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, push buttons are auto-default, so Enter in the title or folder field could
    // press one of them and start an operation.
    button->setAutoDefault(false);
    return button;
}

// Returns the widget with its own type, so it can be created, named and stored in one expression.
template <typename T>
T* BackNamed(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfwBackup::TfwBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fwBackup"));
    setWindowTitle(QStringLiteral("Formwell Backup/Restore Utility"));
    PageControl = BackNamed(new QTabWidget(this), "PageControl");
    // The order of the pages matters twice. Their positions 0, 1 and 2 are used as numbers
    // throughout the class, and BuildRestorePage adds its menu action to the destination field
    // that BuildBackupPage creates.
    PageControl->addTab(BuildBackupPage(), QStringLiteral("Backup"));
    PageControl->addTab(BuildRestorePage(), QStringLiteral("Restore"));
    auto* errors = new QWidget(this);
    meErrors = BackNamed(new QPlainTextEdit(errors), "meErrors");
    meErrors->setReadOnly(true);
    (new QVBoxLayout(errors))->addWidget(meErrors);
    PageControl->addTab(errors, QStringLiteral("Errors"));
    PageControl->setTabVisible(2, false);
    // Connected after the pages are added, so adding them does not set it off. Going to the
    // Restore page reads the folder again, and an archive just made there shows up.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            RefreshArchiveList();
    });
    (new QVBoxLayout(this))->addWidget(PageControl);
    Backupfile1.OnError = [this](const QString& text) { AddError(text); };
    // A verification has no bar of its own and uses the one on the Restore page.
    Backupfile1.OnProgress = [this](int percent) {
        (FMode == TMode::Backup ? BackupProgress : RestoreProgress)->setValue(percent);
    };
    Backupfile1.OnVerifyFile = [this] {
        ++FVerifyCount;
        // The count comes from the chosen archive's description, and the test avoids a division by
        // zero. With 20 files, the fifth one sets the bar to 25.
        if (FArchiveFileCount > 0)
            RestoreProgress->setValue(FVerifyCount * 100 / FArchiveFileCount);
    };
    Backupfile1.OnRestoreFile = [this](QString& target) { return RestoreTarget(target); };
    resize(620, 460);
}

TfwBackup::~TfwBackup()
{
    // Has to happen here: the child widgets are deleted by the base class destructor, after this
    // class's own members are gone, and a signal raised then must not reach handlers that use
    // those members.
    DisconnectWindowHandlers(this);
}

QWidget* TfwBackup::BuildBackupPage()
{
    auto* page = new QWidget(this);
    lbSourcePath = BackNamed(new QLabel(page), "lbSourcePath");
    FileListBox = BackNamed(new QListWidget(page), "FileListBox");
    FileListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    popupSelectAll = BackNamed(new QAction(QStringLiteral("Select All"), FileListBox), "popupSelectAll");
    popupResetAll = BackNamed(new QAction(QStringLiteral("Reset All"), FileListBox), "popupResetAll");
    popupRefresh = BackNamed(new QAction(QStringLiteral("Refresh"), FileListBox), "popupRefresh");
    FileListBox->addActions({popupSelectAll, popupResetAll, popupRefresh});
    connect(popupSelectAll, &QAction::triggered, this, [this] { SelectAll(); });
    connect(popupResetAll, &QAction::triggered, this, [this] { ResetAll(); });
    connect(popupRefresh, &QAction::triggered, this, [this] { BuildFileList(); });
    // A single tick recounts everything. Code that changes many items blocks the list's signals
    // and counts once at the end.
    connect(FileListBox, &QListWidget::itemChanged, this, [this] { CountFiles(); });
    gsUnselected = BackNamed(new QLabel(page), "gsUnselected");
    gsUnselected->setToolTip(QStringLiteral("Total files excluded from this backup"));
    gsSelected = BackNamed(new QLabel(page), "gsSelected");
    gsSelected->setToolTip(QStringLiteral("Total files selected for backup"));
    tsBytesSelected = BackNamed(new QLabel(page), "tsBytesSelected");
    tsBytesSelected->setToolTip(QStringLiteral("Total uncompressed bytes selected for backup"));
    edTitle = BackNamed(new QLineEdit(page), "edTitle");
    // textEdited is sent for the user's typing only, so the setText below does not call this
    // again. setText moves the cursor to the end, hence the saved position, without which typing
    // in the middle of a title would jump.
    connect(edTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = edTitle->cursorPosition();
        edTitle->setText(text.toUpper());
        edTitle->setCursorPosition(at);
        UpdateBackupButtons();
    });
    coDestinationDrive = BackNamed(new QComboBox(page), "coDestinationDrive");
    coDestinationDrive->addItems(BackMountedRoots());
    // A plain line edit despite its name, so a folder can be typed in that lies below the drive's
    // root.
    DestinationDirListBox = BackNamed(new QLineEdit(BackStartFolder(), page), "DestinationDirListBox");
    BackSelectRootOf(coDestinationDrive, DestinationDirListBox->text());
    // Choosing a drive puts its root in the folder field, replacing any deeper folder there. It is
    // connected after the first selection, so the start folder survives.
    connect(coDestinationDrive, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        if (!root.isEmpty())
            DestinationDirListBox->setText(root);
    });
    BackupProgress = BackNamed(new QProgressBar(page), "BackupProgress");
    bBackup = BackButton(page, "bBackup", QStringLiteral("&Backup"));
    bHelp = BackButton(page, "bHelp", QStringLiteral("&Help"));
    bClose = BackButton(page, "bClose", QStringLiteral("Close"));
    connect(bBackup, &QPushButton::clicked, this, [this] { bBackupClick(); });
    connect(bHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    connect(bClose, &QPushButton::clicked, this, [this] { reject(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Source path:"), lbSourcePath);
    form->addRow(QStringLiteral("Title:"), edTitle);
    form->addRow(QStringLiteral(" &Destination drive "), coDestinationDrive);
    form->addRow(QStringLiteral("Folder:"), DestinationDirListBox);
    auto* counts = new QHBoxLayout;
    for (QLabel* label : {gsSelected, gsUnselected, tsBytesSelected})
        counts->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackupProgress, 1);
    for (QPushButton* button : {bBackup, bHelp, bClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(FileListBox, 1);
    layout->addLayout(counts);
    layout->addLayout(buttons);
    return page;
}

QWidget* TfwBackup::BuildRestorePage()
{
    auto* page = new QWidget(this);
    coSourceDrive = BackNamed(new QComboBox(page), "coSourceDrive");
    coSourceDrive->addItems(BackMountedRoots());
    coSourceDrive->setToolTip(QStringLiteral("Drive containing the archive to be restored"));
    SourceDirListBox = BackNamed(new QLineEdit(BackStartFolder(), page), "SourceDirListBox");
    // Covers a typed folder; text set by code does not send editingFinished, so such code calls
    // RefreshArchiveList itself.
    connect(SourceDirListBox, &QLineEdit::editingFinished, this, [this] { RefreshArchiveList(); });
    BackSelectRootOf(coSourceDrive, SourceDirListBox->text());
    // A drive drives its folder list, which drives the archive list.
    connect(coSourceDrive, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        if (root.isEmpty())
            return;
        SourceDirListBox->setText(root);
        RefreshArchiveList();
    });
    ArchiveListBox = BackNamed(new QListWidget(page), "ArchiveListBox");
    // Follows the current row rather than clicks, so moving with the arrow keys also reads the
    // archive.
    connect(ArchiveListBox, &QListWidget::currentRowChanged, this, [this] { ArchiveListBoxClick(); });
    ArchiveListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    popupDelete = BackNamed(new QAction(QStringLiteral("Delete..."), ArchiveListBox), "popupDelete");
    ArchiveListBox->addAction(popupDelete);
    connect(popupDelete, &QAction::triggered, this, [this] { DeleteArchiveClick(); });
    edArchiveTitle = BackNamed(new QLineEdit(page), "edArchiveTitle");
    edArchiveTitle->setReadOnly(true);
    gsFiles = BackNamed(new QLabel(QStringLiteral("0"), page), "gsFiles");
    gsSize = BackNamed(new QLabel(QStringLiteral("0 kb"), page), "gsSize");
    meContents = BackNamed(new QPlainTextEdit(page), "meContents");
    meContents->setReadOnly(true);
    rbOriginal = BackNamed(new QRadioButton(QStringLiteral("Original"), page), "rbOriginal");
    rbOtherDrive = BackNamed(new QRadioButton(QStringLiteral("Other drive"), page), "rbOtherDrive");
    rbOriginal->setChecked(true);
    coRestoreDestination = BackNamed(new QComboBox(page), "coRestoreDestination");
    coRestoreDestination->setEditable(true);
    coRestoreDestination->addItems(BackMountedRoots());
    coRestoreDestination->setEnabled(false);
    connect(rbOtherDrive, &QRadioButton::toggled, coRestoreDestination, &QWidget::setEnabled);
    RestoreProgress = BackNamed(new QProgressBar(page), "RestoreProgress");
    bRefresh = BackButton(page, "bRefresh", QStringLiteral("&Refresh"));
    bVerify = BackButton(page, "bVerify", QStringLiteral("&Verify"));
    bRestore = BackButton(page, "bRestore", QStringLiteral("&Restore"));
    bRestoreHelp = BackButton(page, "bRestoreHelp", QStringLiteral("&Help"));
    bRestoreClose = BackButton(page, "bRestoreClose", QStringLiteral("Close"));
    connect(bRestoreHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
    // One action serves both folder fields and changes both at once, so it belongs to the dialog
    // and not to either field.
    popupDefaultFolder = BackNamed(new QAction(QStringLiteral("Default Folder"), this), "popupDefaultFolder");
    connect(popupDefaultFolder, &QAction::triggered, this, [this] { DefaultFolderClick(); });
    for (QLineEdit* folderList : {DestinationDirListBox, SourceDirListBox}) {
        folderList->setContextMenuPolicy(Qt::ActionsContextMenu);
        folderList->addAction(popupDefaultFolder);
    }
    connect(bRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    // The filter gives these three widgets F5, and the archive list also Delete; see eventFilter.
    for (QWidget* list : std::initializer_list<QWidget*>{coSourceDrive, SourceDirListBox, ArchiveListBox})
        list->installEventFilter(this);
    connect(bVerify, &QPushButton::clicked, this, [this] { bVerifyClick(); });
    connect(bRestore, &QPushButton::clicked, this, [this] { bRestoreClick(); });
    connect(bRestoreClose, &QPushButton::clicked, this, [this] { reject(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Source:"), coSourceDrive);
    form->addRow(QStringLiteral("Folder:"), SourceDirListBox);
    form->addRow(QStringLiteral("Title:"), edArchiveTitle);
    auto* destination = new QGroupBox(QStringLiteral(" &Destination drive "), page);
    auto* destinationLayout = new QHBoxLayout(destination);
    destinationLayout->addWidget(rbOriginal);
    destinationLayout->addWidget(rbOtherDrive);
    destinationLayout->addWidget(coRestoreDestination, 1);
    auto* counts = new QHBoxLayout;
    counts->addWidget(gsFiles);
    counts->addWidget(gsSize);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RestoreProgress, 1);
    for (QPushButton* button : {bRefresh, bVerify, bRestore, bRestoreHelp, bRestoreClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(ArchiveListBox);
    layout->addLayout(counts);
    layout->addWidget(meContents, 1);
    layout->addWidget(destination);
    layout->addLayout(buttons);
    // Comes last because it uses the labels, the contents field and the buttons made above. Verify
    // and Restore start disabled until an archive has been read.
    ClearArchiveDisplay();
    return page;
}

void TfwBackup::DefaultFolderClick()
{
    const QString folder = BackStartFolder();
    DestinationDirListBox->setText(folder);
    SourceDirListBox->setText(folder);
    RefreshArchiveList();
}

void TfwBackup::HelpClick()
{
    // Without a help handler the button does nothing.
    if (ShowHelpTopic)
        ShowHelpTopic(HelpTopic());
}

int TfwBackup::HelpTopic() const
{
    // The Errors page shares the topic of the Backup page.
    return PageControl && PageControl->currentIndex() == 1 ? 1350 : 1340;
}

void TfwBackup::SetBackupId(const QString& id)
{
    // Only stores the id. A default title already in the field is not rebuilt, so this belongs
    // before SetSource.
    FBackupId = id;
}

void TfwBackup::SetSource(const QString& filePath)
{
    // The source is the folder that contains the given file: "/data/fw/main.db" gives "/data/fw".
    // All files below it are offered, not just that one.
    FSourceFolder = QFileInfo(filePath).absolutePath();
    // As it is: on this system a folder's name is case-sensitive.
    lbSourcePath->setText(QDir::toNativeSeparators(FSourceFolder));
    BuildFileList();
}

void TfwBackup::SetBackupOnly(bool backupOnly)
{
    // Hiding a tab keeps its position, so the Errors page stays number 2.
    PageControl->setTabVisible(1, !backupOnly);
}

void TfwBackup::BuildFileList()
{
    const QSignalBlocker blocker(FileListBox);
    FileListBox->clear();
    QStringList names;
    // Takes hidden files and those in subfolders too. The iterator promises no order, which is why
    // the names are sorted before they are shown.
    QDirIterator files(FSourceFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(FSourceFolder).relativeFilePath(path);
        // The engine's side files belong to a running session, not to the data.
        if (!IsDataSideFile(relative) && !QFileInfo(path).isSymLink())
            names << relative;
    }
    names.sort();
    for (const QString& name : names) {
        // Passing the list as parent appends the item to it and gives the list ownership.
        auto* item = new QListWidgetItem(name, FileListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(kBackPathRole, QDir(FSourceFolder).filePath(name));
    }
    // Emptied so that CountFiles, finding all files ticked and no title, puts in a fresh default
    // for the new list.
    edTitle->clear();
    CountFiles();
}

void TfwBackup::CountFiles()
{
    int checked = 0;
    int unchecked = 0;
    qint64 bytes = 0;
    for (int row = 0; row < FileListBox->count(); ++row) {
        const QListWidgetItem* item = FileListBox->item(row);
        if (item->checkState() == Qt::Checked) {
            ++checked;
            // A file that has vanished since the list was built still counts as selected but adds
            // no bytes.
            const QFileInfo file(item->data(kBackPathRole).toString());
            if (file.exists())
                bytes += file.size();
        } else {
            ++unchecked;
        }
    }
    gsUnselected->setText(QString::number(unchecked));
    gsSelected->setText(QString::number(checked));
    // Whole kilobytes, rounded down: 2047 bytes show as "1 kb".
    tsBytesSelected->setText(QString::number(bytes / 1024) + QStringLiteral(" kb"));
    popupSelectAll->setEnabled(unchecked > 0);
    popupResetAll->setEnabled(checked > 0);
    // Only a full selection gets a default title, since that title says FULLSAVE, and it never
    // replaces one that is there. With some files left out and the title cleared, the user has to
    // type one before Backup is enabled.
    if (unchecked == 0 && edTitle->text().trimmed().isEmpty())
        edTitle->setText(DefaultTitle());
    UpdateBackupButtons();
}

QString TfwBackup::DefaultTitle() const
{
    return u'(' + QDate::currentDate().toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(") ") + QStringLiteral(" - ")
        + FBackupId + QStringLiteral(" FULLSAVE");
}

QString TfwBackup::ArchiveName() const
{
    // One file left out makes it a partial save. With id A1 on 12/31/2012 the names are
    // "FWA1PARTIALSAVE" and "FWA1FULLSAVE_123112"; the partial name has no date, so it is proposed
    // again on other days.
    for (int row = 0; row < FileListBox->count(); ++row)
        if (FileListBox->item(row)->checkState() != Qt::Checked)
            return QStringLiteral("FW") + FBackupId + QStringLiteral("PARTIALSAVE");
    return QStringLiteral("FW") + FBackupId + QStringLiteral("FULLSAVE_") + QDate::currentDate().toString(QStringLiteral("MMddyy"));
}

void TfwBackup::SelectAll()
{
    const QSignalBlocker blocker(FileListBox);
    for (int row = 0; row < FileListBox->count(); ++row) {
        QListWidgetItem* item = FileListBox->item(row);
        const bool side = IsDataSideFile(item->text());
        item->setCheckState(side ? Qt::Unchecked : Qt::Checked);
        if (side)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    CountFiles();
}

void TfwBackup::ResetAll()
{
    // Blocked so that the count runs once for the list, not once per row. An existing title is
    // kept, but with nothing selected Backup is disabled.
    const QSignalBlocker blocker(FileListBox);
    for (int row = 0; row < FileListBox->count(); ++row)
        FileListBox->item(row)->setCheckState(Qt::Unchecked);
    CountFiles();
}

void TfwBackup::UpdateBackupButtons()
{
    // The number selected is read from the label, so CountFiles must have written it before this
    // runs.
    const bool enabled = coDestinationDrive->count() > 0 && !edTitle->text().trimmed().isEmpty()
        && FileListBox->count() > 0 && gsSelected->text() != u"0" && FMode == TMode::Idle;
    bBackup->setEnabled(enabled);
    bBackup->setToolTip(enabled ? QStringLiteral("Backup selected files to destination drive") : QString());
}

void TfwBackup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QSignalBlocker blocker(FileListBox);
    // Goes from the end because taking a row shifts those after it. takeItem hands the item over
    // to the caller, hence the delete.
    for (int row = FileListBox->count() - 1; row >= 0; --row) {
        const QListWidgetItem* item = FileListBox->item(row);
        if (!(item->flags() & Qt::ItemIsEnabled) && item->checkState() != Qt::Checked)
            delete FileListBox->takeItem(row);
    }
    CountFiles();
}

void TfwBackup::StartErrors(TMode mode)
{
    // Set before the operation starts, because the heading of the first error and the progress
    // callback depend on it. The callers put it back to Idle through a scope guard.
    FMode = mode;
    meErrors->clear();
    PageControl->setTabVisible(2, false);
}

void TfwBackup::AddError(const QString& text)
{
    // The heading is written together with the first error, so an empty field means that there
    // were none; ShowErrors relies on that.
    if (meErrors->toPlainText().isEmpty())
        meErrors->appendPlainText(FMode == TMode::Backup    ? QStringLiteral("Errors During Backup")
                                  : FMode == TMode::Restore ? QStringLiteral("Errors During Restore")
                                                            : QStringLiteral("Errors During Verify"));
    meErrors->appendPlainText(text);
}

void TfwBackup::ShowErrors()
{
    if (meErrors->toPlainText().isEmpty())
        return;
    // The page has to be visible before it can be made current. It stays until the next operation
    // starts.
    PageControl->setTabVisible(2, true);
    ShowMessageBox(QStringLiteral("There were errors during this operation!"), windowTitle(), mbOK, mbDefFirst, mbIconStop);
    PageControl->setCurrentIndex(2);
}

void TfwBackup::SetBusy(bool busy)
{
    // The two Close buttons are not in the list: during a run they are the way to cancel, and
    // their captions change below.
    for (QWidget* control : std::initializer_list<QWidget*>{edTitle, bBackup, bHelp, bRestoreHelp, coDestinationDrive,
                                                            bRestore, bVerify,
                                                            rbOriginal, rbOtherDrive, coSourceDrive, SourceDirListBox,
                                                            bRefresh, ArchiveListBox})
        control->setEnabled(!busy);
    // Handled apart because it also depends on the choice of "Other drive"; enabling it with the
    // rest would open it while "Original" is chosen.
    coRestoreDestination->setEnabled(!busy && rbOtherDrive->isChecked());
    bClose->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    bRestoreClose->setText(bClose->text());
    // Keeps the user on the page whose progress is running.
    PageControl->tabBar()->setEnabled(!busy);
    if (!busy) {
        BackupProgress->setValue(0);
        RestoreProgress->setValue(0);
        // These two work out the buttons again from the title, the selection and the archive,
        // because the loop above has enabled them without looking at any of that.
        UpdateBackupButtons();
        ArchiveListBoxClick();
    }
}

void TfwBackup::bBackupClick()
{
    StartErrors(TMode::Backup);
    // Runs on every way out, including a cancelled file dialog and an exception.
    const auto idle = qScopeGuard([this] { FMode = TMode::Idle; });
    QStringList files;
    for (int row = 0; row < FileListBox->count(); ++row) {
        const QListWidgetItem* item = FileListBox->item(row);
        if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled))
            files << item->data(kBackPathRole).toString();
    }
    // Brings the counts and sizes up to date with the files as they are now.
    CountFiles();
    if (files.isEmpty())
        return;
    const QString folder = DestinationDirListBox->text().trimmed();
    TFileRequest request;
    request.Kind = TFileDialogKind::SaveFile;
    request.Caption = QStringLiteral("Enter a name for this archive below...");
    request.Filter = QStringLiteral("Backup Archives (*.BCK *.bck)");
    request.DefaultSuffix = QStringLiteral("BCK");
    request.Directory = folder;
    request.FileName = QDir(folder).filePath(ArchiveName());
    QString chosen;
    if (!Prompter().AskFile(request, chosen))
        return;
    // Only the name is taken: the archive goes into the window's folder.
    QString name = QFileInfo(chosen).fileName();
    // "SAVE" becomes "SAVE.BCK", while a name with any other suffix keeps it. RefreshArchiveList
    // shows only names that end in .bck.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".BCK");
    if (ShowMessageBox(QStringLiteral("This backup will be saved in\r\n\r\nArchive Specification = ") + name
                           + QStringLiteral("\r\n\r\nin folder\r\n\r\n") + folder,
                       QStringLiteral("Confirm"), mbOKCancel, mbDefFirst, mbIconQuestion)
        != idOK)
        return;
    // Remembered only after the confirmation; BackStartFolder offers it from then on.
    UtilityFolders().BackupFolder = folder;
    SetBusy(true);
    bool success = false;
    {
        // The block ends the busy cursor before the result is shown.
        TScopedCursor cursor(Qt::BusyCursor);
        success = Backupfile1.Backup(files, FSourceFolder, QDir(folder).filePath(name), edTitle->text().trimmed());
    }
    // Tells the outcome of the latest attempt, so a failure after a success sets it back to false.
    BackupTaken = success;
    if (success)
        ShowMessageBox(QStringLiteral("Backup successful."), windowTitle(), mbOK, mbDefFirst, mbIconInformation);
    else
        ShowMessageBox(QStringLiteral("Backup failed or aborted!"), windowTitle(), mbOK, mbDefFirst, mbIconStop);
    SetBusy(false);
    bClose->setFocus();
    ShowErrors();
}

// ---- Restore page -----------------------------------------------------------------------

void TfwBackup::RefreshArchiveList()
{
    // Clearing and filling the list could change the current row and make ArchiveListBoxClick read
    // an archive halfway through.
    const QSignalBlocker blocker(ArchiveListBox);
    ArchiveListBox->clear();
    const QDir folder(SourceDirListBox->text().trimmed());
    // QDir matches name filters without regard to case unless told otherwise, so files ending in
    // ".BCK" are found as well.
    QStringList archives = folder.entryList({QStringLiteral("*.bck")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ArchiveListBox->addItems(archives);
    ArchiveListBox->setToolTip(archives.isEmpty() ? QString()
                                                  : QStringLiteral("Archives found in folder\n") + folder.absolutePath());
    // After a new reading no archive is chosen, so the details of the earlier one must go, along
    // with its Verify and Restore buttons.
    ClearArchiveDisplay();
}

void TfwBackup::RefreshClick()
{
    const QString drive = coSourceDrive->currentText();
    {
        // With signals on, refilling the drives would put a root into the folder field. A drive
        // that is no longer mounted gives -1 and leaves none chosen, while the folder text stays.
        const QSignalBlocker blocker(coSourceDrive);
        coSourceDrive->clear();
        coSourceDrive->addItems(BackMountedRoots());
        coSourceDrive->setCurrentIndex(coSourceDrive->findText(drive));
    }
    RefreshArchiveList();
    coSourceDrive->setFocus();
}

void TfwBackup::DeleteArchiveClick()
{
    const QString archive = SelectedArchive();
    if (archive.isEmpty() || !ConfirmQuestion(QStringLiteral("Okay to delete\r\n") + archive))
        return;
    const bool removed = QFile::remove(archive);
    if (!removed)
        ErrorAbort(QStringLiteral("Unable to delete ") + archive);
    RefreshArchiveList();
}

bool TfwBackup::eventFilter(QObject* watched, QEvent* event)
{
    // During an operation the keys get their ordinary treatment, so the lists cannot be reloaded
    // or an archive deleted under it.
    if (event->type() != QEvent::KeyPress || FMode != TMode::Idle)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_F5 && watched == ArchiveListBox) {
        // The archive list is read again, with nothing chosen.
        RefreshArchiveList();
        if (ArchiveListBox->count() > 0)
            ArchiveListBox->setFocus();
        else
            SourceDirListBox->setFocus();
        return true;
    }
    // In the drive or folder field F5 also reads the mounted volumes again; in the archive list it
    // reads only the folder. Returning true stops the key from going further.
    if (key == Qt::Key_F5) {
        RefreshClick();
        return true;
    }
    if (key == Qt::Key_Delete && watched == ArchiveListBox && ArchiveListBox->currentItem()) {
        DeleteArchiveClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TfwBackup::SelectedArchive() const
{
    const QListWidgetItem* item = ArchiveListBox->currentItem();
    // Joins the name to the folder now in the field, so the list must have been read from that
    // same folder. Empty when nothing is chosen, which the callers test.
    return item ? QDir(SourceDirListBox->text().trimmed()).filePath(item->text()) : QString();
}

void TfwBackup::ClearArchiveDisplay()
{
    edArchiveTitle->clear();
    gsFiles->setText(QStringLiteral("0"));
    gsSize->setText(QStringLiteral("0 kb"));
    meContents->clear();
    bVerify->setEnabled(false);
    bRestore->setEnabled(false);
}

void TfwBackup::ArchiveListBoxClick()
{
    const QString archive = SelectedArchive();
    // With no archive chosen the blank record has neither title nor problem, so the display is
    // cleared and no refusal is shown.
    const TBackupArchiveInfo info = archive.isEmpty() ? TBackupArchiveInfo() : TBackupFile::ReadInfo(archive);
    // Why Restore stays disabled is said where the contents would be.
    const QString refusal = info.Problem.isEmpty() ? QString() : QStringLiteral("This archive cannot be restored:\n") + info.Problem;
    // An empty title stands for no usable description. It also leaves edArchiveTitle empty, which
    // RunArchiveCheck takes as nothing to work on.
    if (info.Title.isEmpty()) {
        ClearArchiveDisplay();
        meContents->setPlainText(refusal);
        return;
    }
    edArchiveTitle->setText(info.Title);
    gsFiles->setText(QString::number(info.FileCount));
    gsSize->setText(QString::number(info.TotalSize / 1024) + QStringLiteral(" kb"));
    // Each entry with the folder it goes back to.
    QStringList lines;
    for (const TBackupEntry& entry : info.Entries)
        lines << entry.Folder + u'/' + entry.Name + QStringLiteral(", ") + QString::number(entry.Size) + QStringLiteral(" bytes");
    if (lines.isEmpty())
        lines << QStringLiteral("Contents unavailable");
    if (!refusal.isEmpty())
        lines << QString() << refusal;
    meContents->setPlainText(lines.join(u'\n'));
    // Kept for the verification, where it is the total behind the percentage and the number in the
    // closing message.
    FArchiveFileCount = info.FileCount;
    const bool enabled = FMode == TMode::Idle;
    bVerify->setEnabled(enabled);
    // An archive with a problem can still be verified, but not restored.
    bRestore->setEnabled(enabled && info.Problem.isEmpty());
    bVerify->setToolTip(QStringLiteral("Verify the integrity of the selected archive"));
    bRestore->setToolTip(QStringLiteral("Restore the selected archive"));
}

// The root "Other drive" restores under, a name without a leading "/" taken
// as one; empty for the stored paths, which the root of the file system gives too.
QString TfwBackup::OtherDriveRoot() const
{
    if (!rbOtherDrive->isChecked())
        return QString();
    // "mnt/usb/" becomes "/mnt/usb". Empty text becomes "/", which counts as no other root, so it
    // restores to the stored paths just as "Original" does.
    const QString root = QDir::cleanPath(u'/' + coRestoreDestination->currentText().trimmed());
    return root == u"/" ? QString() : root;
}

bool TfwBackup::RestoreTarget(QString& target)
{
    // Another root: the stored absolute path is recreated under it.
    target = OtherDriveRoot() + target;
    // Overwritten for each file, so the closing message names the folder of the last one. For root
    // "/mnt/usb" and stored path "/data/fw/a.db" that is "/mnt/usb/data/fw".
    FRestoreFolder = QFileInfo(target).absolutePath();
    return true;
}

void TfwBackup::bRestoreClick()
{
    RunArchiveCheck(TMode::Restore);
}

void TfwBackup::bVerifyClick()
{
    RunArchiveCheck(TMode::Verify);
}

void TfwBackup::RunArchiveCheck(TMode mode)
{
    const bool restore = mode == TMode::Restore;
    const QString archive = SelectedArchive();
    // Covers both no selection and an archive whose description could not be read.
    if (archive.isEmpty() || edArchiveTitle->text().isEmpty())
        return;
    Prompter().Beep(TBeepKind::Default);
    if (ShowMessageBox(restore ? QStringLiteral("Click OK to restore the selected archive.")
                               : QStringLiteral("Click OK to verify the selected archive."),
                       restore ? QStringLiteral("Restore") : QStringLiteral("Verify"), mbOKCancel, mbDefFirst,
                       mbIconQuestion)
        != idOK)
        return;
    StartErrors(mode);
    const auto idle = qScopeGuard([this] { FMode = TMode::Idle; });
    // Reset before the run, because the callbacks add to these while it goes on and a second run
    // would continue from the first one's values.
    FVerifyCount = 0;
    FRestoreFolder.clear();
    // Also locks the destination choice, so the root worked out below and the one RestoreTarget
    // asks for with each file are the same.
    SetBusy(true);
    bool success = false;
    {
        TScopedCursor cursor(Qt::BusyCursor);
        // Only inside the chosen root, or inside this installation's folders.
        const QString root = OtherDriveRoot();
        Backupfile1.RestoreFolders = root.isEmpty() ? QStringList() : QStringList{root};
        Backupfile1.RecordFolder = ProgramFolders().ProgramDir;
        success = restore ? Backupfile1.Restore(archive) : Backupfile1.Verify(archive);
    }
    // Added after the run, so the advice follows the errors reported during it, and before
    // ShowErrors, which shows them together.
    if (restore && Backupfile1.RefusedOutside())
        AddError(rbOtherDrive->isChecked()
                     ? QStringLiteral("Under \"/\" the stored folders are the original ones: to restore this archive to "
                                      "another place, choose another root for \"Other drive\".")
                     : QStringLiteral("To restore this archive to another place, choose \"Other drive\"."));
    const int files = Backupfile1.FilesHandled();
    if (restore && success)
        ShowMessageBox(QStringLiteral("Restore complete!\r\n\r\n") + QString::number(files) + QStringLiteral(" file")
                           + (files == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" restored to folder")
                           + QStringLiteral("\r\n") + FRestoreFolder,
                       windowTitle(), mbOK, mbDefFirst, mbIconInformation);
    else if (restore)
        ShowMessageBox(QStringLiteral("Restore failed or aborted!"), windowTitle(), mbOK, mbDefFirst, mbIconStop);
    else if (success)
        ShowMessageBox(QStringLiteral("Verification complete. ") + QString::number(FArchiveFileCount)
                           + QStringLiteral(" files verified."),
                       windowTitle(), mbOK, mbDefFirst, mbIconInformation);
    else
        ShowMessageBox(QStringLiteral("Verification failed or aborted!"), windowTitle(), mbOK, mbDefFirst, mbIconStop);
    // Must come before SetBusy(false), which ends in ArchiveListBoxClick, and that enables Verify
    // and Restore only when the mode is Idle. The scope guard would be too late for this.
    FMode = TMode::Idle;
    SetBusy(false);
    bRestoreClose->setFocus();
    ShowErrors();
}

void TfwBackup::reject()
{
    // Escape and both Close buttons, also while they read Cancel, end up here. During a run the
    // user is asked first: refusing leaves the dialog open and the operation running, agreeing
    // cancels it and closes the dialog.
    if (Backupfile1.Busy()) {
        const QString what = FMode == TMode::Backup    ? QStringLiteral("backup")
                             : FMode == TMode::Restore ? QStringLiteral("restore")
                                                       : QStringLiteral("verification");
        if (!ConfirmQuestion(QStringLiteral("Cancel this ") + what + QStringLiteral(" and exit")))
            return;
        Backupfile1.Cancel();
    }
    QDialog::reject();
}

#include "moc_fwBack.cpp"
