/*
 * Shows the state of the program's data file as it was when the window was built. The constructor
 * creates the controls and then has FormCreate fill them from the database; the labels are not
 * refreshed afterwards. Without a connection FormCreate stops early and starts the timer, which
 * from then on only makes the picture blink. Each change of picture goes through ShowIcon, which
 * keeps the icon id, the image and its hint in step.
 */
#include "foundation/AboutDB.h"

#include "foundation/AutoSize.h"
#include "platform/Database.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

TAboutFormwellDB* AboutFormwellDB = nullptr;

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside the unnamed
// one below.
static void initAboutDBResources() { Q_INIT_RESOURCE(resources); }

namespace {

const QString kAboutDbProgramAlias = QStringLiteral("FW2012");

// Ids other than 34 to 36, among them 37, give the connected picture.
QString StatePictureOf(int iconId)
{
    switch (iconId) {
    case 34: return QStringLiteral(":/icons/db-offline-dim.svg");
    case 35: return QStringLiteral(":/icons/db-offline.svg");
    case 36: return QStringLiteral(":/icons/db-restricted.svg");
    default: return QStringLiteral(":/icons/db-connected.svg");
    }
}

QPixmap StatePixmap(int iconId)
{
    initAboutDBResources();
    QPixmap pixmap(32, 32);
    // A new pixmap holds undefined pixels. Cleared first, it stays simply empty if the picture
    // cannot be loaded.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(StatePictureOf(iconId));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap;
}

} // namespace

TAboutFormwellDB::TAboutFormwellDB(TDatabase& database, const QString& password, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutFormwellDB"));
    setWindowTitle(QStringLiteral("About Formwell's Database"));
    // Shown modally by its command, which owns it: closing does not free it.
    BuildControls();
    // FormCreate writes to the labels, so BuildControls has to come before it.
    AboutFormwellDB = this;
    FormCreate(database, password);
}

TAboutFormwellDB::~TAboutFormwellDB()
{
    // A later window may have taken the pointer over; only the window it names may clear it.
    if (AboutFormwellDB == this)
        AboutFormwellDB = nullptr;
}

QLabel* TAboutFormwellDB::AddLabel(const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

void TAboutFormwellDB::BuildControls()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The window takes the background colour of entry fields in place of the usual dialog grey or
    // theme colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    setPalette(palette);
    ProductName = AddLabel("ProductName", QStringLiteral("SQLite"), {56, 10, 200, 16});
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = AddLabel("Version", QStringLiteral("Version: "), {56, 28, 50, 16});
    Label2 = AddLabel("Label2", QString(), {106, 28, 250, 16});
    Label1 = AddLabel("Label1", QString(), {300, 10, 140, 16});
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddLabel("Label8", QStringLiteral("Folder:"), {10, 56, 60, 16});
    Label9 = AddLabel("Label9", QString(), {72, 56, 370, 16});
    AddLabel("Label10", QStringLiteral("File:"), {10, 74, 60, 16});
    Label11 = AddLabel("Label11", QString(), {72, 74, 370, 16});
    AddLabel("Label5", QStringLiteral("Alias: "), {10, 92, 60, 16});
    Label3 = AddLabel("Label3", QString(), {72, 92, 100, 16});
    AddLabel("Label4", QStringLiteral("Tables:"), {10, 110, 60, 16});
    Label6 = AddLabel("Label6", QString(), {72, 110, 40, 16});
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7 = AddLabel("Label7", QString(), {120, 110, 250, 16});
    Image1 = AddLabel("Image1", QString(), {10, 10, 32, 32});
    Image1->setScaledContents(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("RzButton1"));
    ok->setGeometry(366, 118, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    AutoSize1 = new TAutoSize(this);
    AutoSize1->move(449, 149);   // a client area of 451 by 151
    connect(&Timer1, &QTimer::timeout, this, &TAboutFormwellDB::Timer1Timer);
    // Only the interval is set here; FormCreate starts the timer when there is no connection.
    Timer1.setInterval(1000);
}

void TAboutFormwellDB::FormCreate(TDatabase& database, const QString& password)
{
    // The last four characters of the alias are the year in the title: "FW2012" gives "2012".
    setWindowTitle(QStringLiteral("About Formwell's %1 Database").arg(kAboutDbProgramAlias.right(4)));
    Label1->clear();
    Label6->clear();
    Label7->clear();
    // "Network Ready" needs a real file that is not held exclusively; a database in memory never
    // shows it.
    const bool multiUser = !database.inMemory() && !database.exclusive();
    Label2->setText(database.versionText() + (multiUser ? QStringLiteral(" (Network Ready)") : QString()));
    Label3->setText(kAboutDbProgramAlias);
    const QFileInfo file(database.fileName());
    Label9->setText(QDir::toNativeSeparators(file.absolutePath()) + QDir::separator());
    ShowFileSize(database.fileName());
    Label9->setToolTip(Label9->text());
    // The smaller font is used once the folder's text is wider than half its label, that is over
    // 185 of the 370 pixels. The tooltip carries the full path in any case.
    if (2 * Label9->fontMetrics().horizontalAdvance(Label9->text()) > Label9->width()) {
        QFont small = Label9->font();
        small.setPointSize(8);
        Label9->setFont(small);
    }
    // connected() is asked first, so a closed database is not asked for its transaction. This line
    // is filled before the early return below and thus appears without a connection too.
    Label11->setText(file.fileName()
                     + (database.connected() && database.inTransaction()
                            ? QStringLiteral("  [ In Transaction ]")
                            : QStringLiteral(" [ No Transactions Pending ]")));
    // Leaving here keeps the table count blank, as tableNames() is asked only of an open
    // connection.
    if (!database.connected()) {
        ShowIcon(35, QStringLiteral("You are not connected|"));
        if (password.isEmpty())
            Label1->setText(QStringLiteral("(NOT AUTHORIZED)"));
        Timer1.start();
        return;
    }
    ShowIcon(37, QStringLiteral("You are connected|"));
    // Read-only is tested before exclusive, so a database that is both reads "(READ ONLY)". Either
    // one replaces the connected icon set just above.
    if (database.isReadOnly()) {
        Label1->setText(QStringLiteral("(READ ONLY)"));
        ShowIcon(36, QStringLiteral("You are connected|"));
    } else if (database.exclusive()) {
        Label1->setText(QStringLiteral("(EXCLUSIVE)"));
        ShowIcon(36, QStringLiteral("You are connected|"));
    }
    Label6->setText(QString::number(database.tableNames().size()));
}

void TAboutFormwellDB::ShowFileSize(const QString& fileName)
{
    // A file the system will not let us read just shows no size.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file.size();
    file.close();
    // Fifteen significant digits keep the byte count a plain whole number, where the default
    // precision would turn to an exponent. A file of 1536 bytes shows "(1536 Bytes, 1.5 KB)".
    Label7->setText(QStringLiteral("(%1 Bytes, %2 KB)")
                        .arg(QString::number(double(size), 'g', 15))
                        .arg(size / 1024.0, 0, 'f', 1));
}

// The hint has the form "short|long", and only the part before the bar becomes the tooltip.
void TAboutFormwellDB::ShowIcon(int id, const QString& hint)
{
    FIconId = id;
    Image1->setPixmap(StatePixmap(id));
    Image1->setToolTip(hint.section(u'|', 0, 0));
}

void TAboutFormwellDB::Timer1Timer()
{
    // FormCreate has already shown 35, so the first tick gives 34 and the next 35. The bar added
    // to the tooltip is cut off again by ShowIcon, which leaves the text unchanged.
    ShowIcon(FBlink != 0 ? 35 : 34, Image1->toolTip() + u'|');
    FBlink = 1 - FBlink;
}

void TAboutFormwellDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    lower();
    raise();
}

void TAboutFormwellDB::closeEvent(QCloseEvent* event)
{
    // Closing does not destroy the window, so the timer would otherwise go on redrawing a hidden
    // picture.
    Timer1.stop();
    QDialog::closeEvent(event);
}

#include "moc_AboutDB.cpp"
