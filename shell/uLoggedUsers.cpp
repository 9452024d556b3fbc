/*
 * Shows the rows of the ActiveUsers table in a read-only grid, reloads them every second and
 * colours those of the current session. Verify takes the same table exclusively for a moment and
 * deletes the rows of the other sessions. The timer, the grid and Verify share the one table
 * object of the data module, so its open mode decides whether a tick may read it, and Verify has
 * to hand it back open and shared before the grid is filled again.
 */
#include "shell/uLoggedUsers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "platform/EngineError.h"
#include "shell/uDownloadServicePack.h"

namespace {

// One grid column: the table field it reads, its width in average characters and its heading.
struct TLoggedUsersColumn {
    const char* Field;
    int Width; // characters
    const char* Title;
};
// The array order is the column order, and RefreshGrid looks up each Field by name, so the names
// must match the table. The widths add up to 24 + 15 + 19 + 46 = 104 characters; the dialog is
// made 110 wide to leave some room.
constexpr TLoggedUsersColumn kLoggedUsersColumns[] = {
    {"UserID", 24, "Logged User"},
    {"ClientID", 15, "Active Client"},
    {"LogonDate", 19, "Logon Date"},
    {"MyGuid", 46, "Session ID"},
};

} // namespace

TfmLoggedUsers::TfmLoggedUsers(TFWDM& module, const QString& sessionId, QWidget* parent)
    : QDialog(parent), FModule(module), FSessionId(sessionId)
{
    setObjectName(QStringLiteral("fmLoggedUsers"));
    setWindowTitle(QStringLiteral("Users Currently Working in Formwell"));
    wwDBGrid1 = new QTableWidget(0, int(std::size(kLoggedUsersColumns)), this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->verticalHeader()->hide();
    const int charWidth = fontMetrics().averageCharWidth();
    for (int column = 0; column < int(std::size(kLoggedUsersColumns)); ++column) {
        auto* title = new QTableWidgetItem(QLatin1String(kLoggedUsersColumns[column].Title));
        title->setTextAlignment(Qt::AlignCenter);
        wwDBGrid1->setHorizontalHeaderItem(column, title);
        // With an average character of 7 pixels, the first column becomes 24 * 7 = 168 pixels
        // wide.
        wwDBGrid1->setColumnWidth(column, kLoggedUsersColumns[column].Width * charWidth);
    }
    Legend = new QLabel(QStringLiteral(" INDICATES YOUR SESSION "), this);
    Legend->setObjectName(QStringLiteral("Legend"));
    Legend->setStyleSheet(QStringLiteral("background-color: aqua;"));
    Legend->setAlignment(Qt::AlignCenter);
    bVerify = new QPushButton(QStringLiteral("&Verify"), this);
    bVerify->setObjectName(QStringLiteral("bVerify"));
    bVerify->setToolTip(QStringLiteral("Verifies the integrity of all logged users and active sessions"));
    bClose = new QPushButton(QStringLiteral("&Close"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    connect(bVerify, &QPushButton::clicked, this, [this] { bVerifyClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Legend);
    buttons->addStretch();
    buttons->addWidget(bVerify);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1, 1);
    layout->addLayout(buttons);
    resize(110 * charWidth, 300);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // A tick that comes while bVerifyClick holds the table exclusively is skipped, so the grid
    // does not walk the table in the middle of a verification.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (!FModule.ActiveUsers.Exclusive())
            RefreshGrid();
    });
    // Fills the grid before the window appears; the timer starts in showEvent and its first tick
    // comes a second later.
    RefreshGrid();
}

TfmLoggedUsers::~TfmLoggedUsers()
{
    Timer1->stop();
}

void TfmLoggedUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

// Rebuilds the grid from nothing, so a closed table leaves it empty. The walk moves the cursor of
// the shared table and leaves it at the end; code that needs a certain current row must position
// the table itself.
void TfmLoggedUsers::RefreshGrid()
{
    TTable& users = FModule.ActiveUsers;
    wwDBGrid1->setRowCount(0);
    if (!users.Active())
        return;
    users.Refresh();
    int row = 0;
    for (users.First(); !users.Eof(); users.Next(), ++row) {
        wwDBGrid1->insertRow(row);
        // Only the stored value is trimmed, so FSessionId has to arrive without surrounding blanks
        // to match.
        const bool mine = users.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed() == FSessionId;
        for (int column = 0; column < int(std::size(kLoggedUsersColumns)); ++column) {
            TField& field = users.FieldByName(QLatin1String(kLoggedUsersColumns[column].Field));
            // Dates get a fixed 24-hour form whatever the locale: 5 March 2024, 2:07:09 pm reads
            // "03/05/2024 14:07:09", the 19 characters the column is sized for.
            const QString text = field.DataType() == TFieldType::DateTime
                ? field.AsDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                : field.AsString();
            auto* item = new QTableWidgetItem(text);
            // The same colour as the legend's aqua; the black text stays readable on it under a
            // dark theme too.
            if (mine) {
                item->setBackground(QColor(Qt::cyan));
                item->setForeground(QColor(Qt::black));
            }
            wwDBGrid1->setItem(row, column, item);
        }
    }
    // row now holds the number of rows; with none or one there is nothing to tell apart.
    Legend->setVisible(row > 1);
}

// An exclusive open succeeds only when no other session has the table open, and that is what makes
// the other rows leftovers that may go.
void TfmLoggedUsers::bVerifyClick()
{
    Prompter().Beep(TBeepKind::Default);
    if (!ConfirmProceed(QStringLiteral("Verification requires exclusive access to Formwell!")))
        return;
    TTable& users = FModule.ActiveUsers;
    {
        // However the verification ends, the table is open shared again.
        const auto shared = qScopeGuard([&users] {
            users.Close();
            users.SetExclusive(false);
            users.Open();
        });
        TScopedCursor cursor(Qt::WaitCursor);
        // The mode is switched only while the table is closed, here and in the guard above: close,
        // set, open.
        users.Close();
        users.SetExclusive(true);
        try {
            users.Open();
        } catch (const EEngineError&) {
            // Takes the wait cursor away before the message. The deletion below needs exclusive
            // access, so this branch relies on ErrorAbort not returning.
            cursor.Restore();
            ErrorAbort(QStringLiteral("Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again"));
        }
        FModule.ABSWorkQuery.Close();
        // Keeps the row of this session, which is still running.
        FModule.ABSWorkQuery.SetSQL(QStringLiteral("DELETE FROM ActiveUsers WHERE MyGuid <> :SessionId"));
        FModule.ABSWorkQuery.ParamByName(QStringLiteral("SessionId")).SetAsString(FSessionId);
        FModule.ABSWorkQuery.ExecSQL();
    }
    // Stands after the block because the guard has to reopen the table in shared mode first.
    RefreshGrid();
    ShowMessageBox(QStringLiteral("Completed successfully!"), QStringLiteral("Session Verification"), mbOK, mbDefFirst,
                   mbIconInformation);
}

#include "moc_uLoggedUsers.cpp"
