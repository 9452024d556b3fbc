/*
 * Collects the choices for a roll forward and does none of the work itself. The constructor shows
 * the facts about last year's table and builds the check boxes with their defaults; Begin and
 * Cancel only end the dialog as accepted or rejected. The boxes are public members, so their
 * states can be read after the dialog closes, as long as the object still exists. The database
 * label acts like a link through the event filter, which shows the full path when it is clicked.
 */
#include "clients/RollCli.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/HelpTopics.h"

namespace {

// The parent owns the box, so nothing has to delete it. The name becomes the object name and the
// caption is what the user sees; the boxes appear in the order of the calls.
QCheckBox* RollCliCheck(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

} // namespace

TfwRollClientDlg::TfwRollClientDlg(const QString& priorYear, const QString& tableName, const QString& databasePath,
                                   int records, QWidget* parent)
    : QDialog(parent), FPriorYear(priorYear), FDatabasePath(databasePath)
{
    setObjectName(QStringLiteral("fwRollClientDlg"));
    setWindowTitle(QStringLiteral("Roll Forward Client Register"));
    auto* layout = new QVBoxLayout(this);
    auto* facts = new QFormLayout;
    Label2 = new QLabel(tableName, this);
    // Only the file name is shown here; the full path is in the tooltip and in the message that
    // eventFilter opens.
    Label4 = new QLabel(QFileInfo(databasePath).fileName(), this);
    Label6 = new QLabel(QString::number(records), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label4->setToolTip(priorYear + QStringLiteral(" Database Location:\n") + databasePath);
    Label4->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so hovering and clicking are caught by this filter.
    Label4->installEventFilter(this);
    facts->addRow(QStringLiteral("File Name: "), Label2);
    facts->addRow(QStringLiteral("Database: "), Label4);
    facts->addRow(QStringLiteral("Records:"), Label6);
    layout->addLayout(facts);

    // Four boxes start ticked: the first three exclusions and the carrying over of passwords.
    // Leaving out filers marked for corrections only and erasing notes must be chosen by the user.
    chExcludeTerminated = RollCliCheck(this, layout, "chExcludeTerminated",
                                       QStringLiteral("Exclude filers who terminated business last year."), true);
    chExcludeFinalReturn = RollCliCheck(this, layout, "chExcludeFinalReturn",
                                        QStringLiteral("Exclude filers who filed a final return last year."), true);
    chExcludeTaxReportPrior =
        RollCliCheck(this, layout, "chExcludeTaxReportPrior",
                     QStringLiteral("Exclude filers with a tax reporting year prior to %1.").arg(priorYear), true);
    chExcludeCorrectedReturns = RollCliCheck(this, layout, "chExcludeCorrectedReturns",
                                             QStringLiteral("Exclude filers marked for corrected returns only."), false);
    chDoNotCopyNotes =
        RollCliCheck(this, layout, "chDoNotCopyNotes", QStringLiteral("Erase each filer's note register."), false);
    chMaintainSecurity =
        RollCliCheck(this, layout, "chMaintainSecurity",
                     QStringLiteral("(SECURITY)  Roll forward passwords used in %1.").arg(priorYear), true);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setProperty("helpTopic", 1320);
    ConnectHelpButton(*bHelp);
    OKBtn->setDefault(true);
    buttons->addStretch();
    for (QPushButton* button : {OKBtn, CancelBtn, bHelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfwRollClientDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label4) {
        QFont font = Label4->font();
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            font.setUnderline(event->type() == QEvent::Enter);
            // Setting the font sends the label another event, which comes back through this
            // filter. It is neither Enter nor Leave, so the calls do not repeat without end.
            Label4->setFont(font);
        }
        if (event->type() == QEvent::MouseButtonRelease)
            ShowMessageBox(FDatabasePath, FPriorYear + QStringLiteral(" Database Location"), mbOK, mbDefFirst,
                           mbIconInformation);
    }
    // The event is passed on even when it was handled above, so the label keeps its normal
    // behaviour, its tooltip included.
    return QDialog::eventFilter(watched, event);
}

#include "moc_RollCli.cpp"
