/*
 * Takes the user from a typed or browsed path to a launcher on the desktop. Both ways of entry end
 * in the edit, whose change signal enables OK; OK then compares the file's version values with a
 * fixed table before it writes the link. A failed check and a missing desktop folder both throw
 * EFwError, which Button1Click catches and shows. Construction has an order: resources first, then
 * the controls, then the fixed window size, which is read from one of those controls.
 */
#include "setup/uFWCS2012.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "foundation/AutoSize.h"
#include "foundation/Errors.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/VerInfo.h"
#include "foundation/WaitCursor.h"

// Q_INIT_RESOURCE declares an outside function and so must stand outside any namespace; within one
// it would name a symbol that does not exist.
static void InitSetupResources() { Q_INIT_RESOURCE(setup); }

namespace {

// What the located file must carry, in the order checked; the file's value
// is upper-cased before the comparison and in the message.
struct TRequiredValue {
    // The key handed to TVerInfoRes::GetValue.
    int Key;
    // Must be in upper case: only the file's value is converted, so a small letter here would
    // never match.
    const char* Value;
    const char* Message; // %1: the value read
};
constexpr TRequiredValue kRequiredValues[] = {
    {viCompanyName, "PELM", "Company \"%1\" unknown"},
    {viOriginalFileName, "FW2012.EXE", "Original filename \"%1\" unknown"},
    {viInternalName, "FW2012", "Internal name \"%1\" unknown"},
    {viProductVersion, "21.00", "Incorrect version %1"},
};

// The designed client area: the size marker's right and bottom edges.
constexpr QPoint kMarkerPosition(404, 126);
const QColor kCream(0xFF, 0xFB, 0xF0);

// The last four characters of "FW2012" make this "Formwell 2012", which names the link, its file
// and the title of the success box.
QString ShortcutName()
{
    return QStringLiteral("Formwell ") + RightText(QStringLiteral("FW2012"), 4);
}

// Linux has no share names to put in place of a drive: the path is made
// absolute and clean. Symbolic links stay, or the launcher would name one
// machine's mount point.
QString ProgramPathOf(const QString& typed)
{
    // A relative path is taken from the current directory, and "/srv/fw/../fw/FW2012" becomes
    // "/srv/fw/FW2012".
    return QDir::cleanPath(QFileInfo(typed).absoluteFilePath());
}

// The folder with exactly one slash at its end: "/srv/fw/FW2012" gives "/srv/fw/", and a program
// in the root gives "/", which already ends in one.
QString FolderOf(const QString& program)
{
    const QString folder = QFileInfo(program).path();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The picture is scaled to fit the rectangle with its proportions kept, so one that is not square
// may leave part of a square label empty. The parent owns the label.
QLabel* MakePicture(QWidget* parent, const char* name, const QString& resource, QRect geometry)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setPixmap(QPixmap(resource).scaled(geometry.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setGeometry(geometry);
    picture->setAttribute(Qt::WA_TranslucentBackground);
    return picture;
}

// The label is sized to its text at once, because CreateControls reads its right edge to place the
// next control before the window is ever shown.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint position)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(position);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QPoint position)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(position, QSize(75, 25)));
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// Stops at the first value that differs. A file that matches on company and both names but has
// product version "20.00" passes three entries and throws "Incorrect version 20.00".
void CheckProgramVersion(const QString& fileName)
{
    const TVerInfoRes info(fileName);
    for (const TRequiredValue& required : kRequiredValues) {
        // Case in the file does not matter: "fw2012.exe" is compared as "FW2012.EXE".
        const QString value = info.GetValue(required.Key).toUpper();
        if (value != QLatin1String(required.Value))
            throw EFwError(QString::fromLatin1(required.Message).arg(value));
    }
}

// A window of fixed size: no maximize button.
constexpr Qt::WindowFlags kFormFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, kFormFlags)
{
    // Has to come before the first ":/setup/" path is used, which is the window icon below.
    InitSetupResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kSetupTitle));
    setWindowIcon(QIcon(QStringLiteral(":/setup/icon.png")));
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    // Set before the controls are made: they inherit this font, and the labels are measured with
    // it.
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kCream);
    setPalette(colours);
    setAutoFillBackground(true);
    CreateControls();
    FormCreate();
}

void TForm1::CreateControls()
{
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Click on the"), QPoint(11, 41));
    // The picture stands inside the sentence, after its first words in
    // whatever width the desktop's font gives them.
    const int pictureLeft = std::max(73, Label1->geometry().right() + 3);
    // If Label1 ends at x = 80, the picture starts at 83 and ends at 92, and Label3 starts at 98.
    // If Label1 ends at 65, the designed positions 73 and 89 hold.
    Image2 = MakePicture(this, "Image2", QStringLiteral(":/setup/find.png"), QRect(pictureLeft, 42, 10, 10));
    Image2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter picks up the mouse release.
    Image2->installEventFilter(this);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("to locate FW2012 on the server, then click OK."),
                       QPoint(std::max(89, Image2->geometry().right() + 6), 41));
    Image1 = MakePicture(this, "Image1", QStringLiteral(":/setup/server.png"), QRect(364, 5, 32, 32));

    RzButtonEdit1 = new QLineEdit(this);
    RzButtonEdit1->setObjectName(QStringLiteral("RzButtonEdit1"));
    RzButtonEdit1->setGeometry(10, 64, 386, 21);
    QAction* find = RzButtonEdit1->addAction(QIcon(QStringLiteral(":/setup/find.png")), QLineEdit::TrailingPosition);
    find->setObjectName(QStringLiteral("RzButtonEdit1Button"));
    find->setToolTip(QStringLiteral("Locate the server copy of FW2012"));
    connect(find, &QAction::triggered, this, &TForm1::RzButtonEdit1ButtonClick);
    // textChanged also fires for setText, so a browsed path enables OK just as a typed one does.
    connect(RzButtonEdit1, &QLineEdit::textChanged, this, &TForm1::RzButtonEdit1Change);

    Button1 = MakeButton(this, "Button1", QStringLiteral("OK"), QPoint(237, 93));
    // The edit starts empty and has not signalled a change yet, so the matching state is set by
    // hand.
    Button1->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Cancel"), QPoint(319, 93));
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    RzPanel1 = new QLabel(QStringLiteral("Tax Form Preparation Software"), this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setGeometry(11, 92, 196, 27);
    RzPanel1->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    RzPanel1->setFont(bold);
    RzPanel1->setStyleSheet(QStringLiteral("QLabel#RzPanel1 { border: 1px solid #A0A0A0; border-radius: 4px; }"));

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    // Qt's own dialog, which can be kept above this window.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setNameFilter(QStringLiteral("Formwell (FW2012)"));

    AutoSize1 = new TAutoSize(this);
    AutoSize1->setObjectName(QStringLiteral("AutoSize1"));
    // FormCreate adds the marker's own size to this position to get the window's size, so the
    // marker has to exist before FormCreate runs.
    AutoSize1->move(kMarkerPosition);

    setTabOrder(RzButtonEdit1, Button1);
    setTabOrder(Button1, Button2);
    RzButtonEdit1->setFocus();
}

void TForm1::FormCreate()
{
    // The marker gives the designed size; the window keeps it.
    setFixedSize(kMarkerPosition.x() + AutoSize1->width(), kMarkerPosition.y() + AutoSize1->height());
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the first showing only; a later one leaves the window where the user put it.
    if (!FPlaced) {
        FPlaced = true;
        if (const QScreen* shown = screen()) {
            // The frame includes the title bar, so the whole window is centred and not just its
            // client area.
            QRect frame = frameGeometry();
            frame.moveCenter(shown->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    Prompter().Beep(TBeepKind::Default);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid only for mouse events. Acting on the
    // release, and for the left button alone, makes the picture work like a button.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RzButtonEdit1ButtonClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::RzButtonEdit1ButtonClick()
{
    OpenDialog1->setWindowTitle(QStringLiteral("Locate FW2012 on the server and click Open"));
    OpenDialog1->setDirectory(QCoreApplication::applicationDirPath());
    const TPromptAsker asker(this);
    // A cancelled dialog leaves the path in the edit as it was.
    if (Prompter().RunDialog(*OpenDialog1) != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    RzButtonEdit1->setText(OpenDialog1->selectedFiles().constFirst());
}

void TForm1::RzButtonEdit1Change()
{
    // A path of nothing but blanks counts as empty.
    Button1->setEnabled(!RzButtonEdit1->text().trimmed().isEmpty());
}

void TForm1::Button1Click()
{
    const TPromptAsker asker(this);
    try {
        // Throws before anything is written, so a rejected file leaves no launcher behind.
        CheckProgramVersion(RzButtonEdit1->text());
        // On false the user has already been told, and both buttons keep their state for another
        // try.
        if (!CreateProgramShortcut(TSpecialFolder::Desktop, QStringLiteral("your desktop")))
            return;
        Button2->setText(QStringLiteral("Close"));
        // The same launcher cannot be made twice in a row, but editing the path enables OK again
        // through RzButtonEdit1Change.
        Button1->setEnabled(false);
    } catch (const EFwError& error) {
        ShowMessageBox(error.Message(), QString::fromLatin1(kSetupTitle), mbOK, mbDefFirst, mbIconStop);
    }
}

void TForm1::Button2Click()
{
    // The last window closed ends the program, as the close box does.
    close();
}

bool TForm1::CreateProgramShortcut(TSpecialFolder folder, const QString& folderWords)
{
    const QString name = ShortcutName();
    const QString program = ProgramPathOf(RzButtonEdit1->text());
    const TWaitCursor wait;
    QString place;
    // This failure is thrown and shown by Button1Click, while a link that cannot be written is
    // reported below and returned as false.
    if (!GetSpecialFolderPath(place, folder))
        throw EFwError(QStringLiteral("Unable to locate the folder for ") + folderWords);
    // With the desktop at "/home/desk" the link file is "/home/desk/Formwell 2012.lnk".
    const bool written = CreateShellLink(name, program, FolderOf(program), QString(), ProgramIconFile(program),
                                         place + u'/' + name + QStringLiteral(".lnk"), 0);
    if (written)
        ShowMessageBox(QStringLiteral("A shortcut has been successfully created on ") + folderWords + u'.',
                       QStringLiteral("Setup for ") + name + QStringLiteral(" is complete..."), mbOK, mbDefFirst,
                       mbIconInformation);
    else
        ShowMessageBox(QStringLiteral("Unable to create a shortcut on ") + folderWords + u'.',
                       QStringLiteral("Information"), mbOK, mbDefFirst, mbIconInformation);
    return written;
}

#include "moc_uFWCS2012.cpp"
