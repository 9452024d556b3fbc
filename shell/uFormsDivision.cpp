/*
 * Builds and runs an always-on-top dialog that lists supplies and the ordering contacts, and that
 * closes on a click on nearly any part of it. One event filter, installed on the labels, the panel
 * and the picture, turns a mouse release into accept or, on the red line, into opening a PDF.
 * Showing the dialog clears the red pane of the main window and raises a notice, done withdraws
 * the notice, and the destructor turns the pane red again. The main window pointer may be null, so
 * each use of it is guarded.
 */
#include "shell/uFormsDivision.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "shell/Main.h"

// Null while no window exists: the constructor sets it and the destructor clears it.
TfmFormsDivision* fmFormsDivision = nullptr;

namespace {

const char* const kFormsDivisionSupplies[] = {
    "Laser Forms",       "Laser Kits",           "Companion Envelopes",    "Continuous Forms", "Pressure Seal Forms",
    "Presentation Folders", "Presentation Envelopes", "Labor Law Posters", "Laser Checks",
};

} // namespace

TfmFormsDivision::TfmFormsDivision(QWidget* parent) : QDialog(parent)
{
    fmFormsDivision = this;
    setObjectName(QStringLiteral("fmFormsDivision"));
    setWindowTitle(QStringLiteral("Formwell Forms Division"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnWhite"));
    // A plain child widget does not paint its own palette background by default, so without this
    // the white set below would not show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* lines = new QVBoxLayout(panel);
    const TInstallSettings install = LoadInstallSettings();
    QStringList texts{QStringLiteral("Formwell\u2122 carries"), QStringLiteral("a complete line of")};
    for (const char* supply : kFormsDivisionSupplies)
        texts << QStringLiteral("\u2022 ") + QLatin1String(supply);
    texts << QStringLiteral("Place your order online at") << install.WebSiteAddress
          << QStringLiteral("or call PELM today at") << install.OrderPhoneNumber;
    for (const QString& text : texts) {
        auto* label = new QLabel(text, panel);
        label->installEventFilter(this);
        lines->addWidget(label);
    }
    lbImportant = new QLabel(QStringLiteral("Important: Please Read."), panel);
    lbImportant->setObjectName(QStringLiteral("lbImportant"));
    lbImportant->setStyleSheet(QStringLiteral("color: red; font-weight: bold; text-decoration: underline;"));
    lbImportant->setCursor(Qt::PointingHandCursor);
    lbImportant->installEventFilter(this);
    lines->addWidget(lbImportant);
    panel->installEventFilter(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imPicture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(64, 64));
    picture->installEventFilter(this);

    chShowAtStartup = new QCheckBox(QStringLiteral("&Show this window at startup"), this);
    chShowAtStartup->setObjectName(QStringLiteral("chShowAtStartup"));
    // The box starts checked each time, whatever the stored setting says; done reads it and acts
    // only when it has been unchecked.
    chShowAtStartup->setChecked(true);

    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(panel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(chShowAtStartup);
}

TfmFormsDivision::~TfmFormsDivision()
{
    // A second window made during this one's life has taken the pointer over, and must not lose it
    // when this one goes.
    if (fmFormsDivision == this)
        fmFormsDivision = nullptr;
    if (fwMain)
        fwMain->SetFormsDivisionPaneRed(true);
}

void TfmFormsDivision::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    if (!fwMain)
        return;
    fwMain->SetFormsDivisionPaneRed(false);
    // showEvent can run more than once for the same window; the unique connection keeps one
    // balloon click from calling accept several times. done removes the connection.
    connect(fwMain, &TfwMain::TrayBalloonClicked, this, &QDialog::accept, Qt::UniqueConnection);
    // Without a tray icon the notice consists of its title alone.
    fwMain->ShowNotification(QStringLiteral("Need tax forms or envelopes?"),
                             fwMain->TrayIconVisible()
                                 ? QStringLiteral("Click \"Order Forms\" when shown to the left in red.")
                                 : QString());
}

// Accepting, rejecting and the close box all end up here, so the notice and the balloon connection
// are cleaned up however the user leaves.
void TfmFormsDivision::done(int result)
{
    // Unchecking turns the offer off; checking never turns it on here.
    if (!chShowAtStartup->isChecked())
        DesktopSettings().FormsDivision2012 = false;
    if (fwMain) {
        disconnect(fwMain, &TfwMain::TrayBalloonClicked, this, &QDialog::accept);
        fwMain->ShowNotification(QString(), QString());
    }
    QDialog::done(result);
}

// Any mouse button counts. The check box has no filter, so clicking it does not close the window.
bool TfmFormsDivision::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lbImportant)
            lbImportantClick();
        else
            accept();
        // Ends the event here; passed on, a click on the red line would travel from the label to
        // the panel, whose filter would close the window.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmFormsDivision::lbImportantClick()
{
    const QString file = QDir(ProgramFolders().UserGuideDir).filePath(QStringLiteral("PELMForms.PDF"));
    // The file is handed to the desktop only if it exists; a missing file and a failed hand-over
    // give the same message.
    if (!QFileInfo::exists(file) || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ErrorAbortFmt(QStringLiteral("Failed to open Acrobat Reader for file\r\n\r\n%s\r\n\r\nIf you need to install "
                                     "Acrobat Reader, select\r\n\r\n\"User Manuals & IRS Instructions\" on the 'Help' menu"),
                      {file});
}

#include "moc_uFormsDivision.cpp"
