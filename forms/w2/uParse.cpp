/*
 * Splits a full name into first, middle and last name, and asks the user when the split is in
 * doubt. The free ParseName does the splitting by a name format; the dialog keeps the name in its
 * edits, which serve as storage even while it is hidden. A caller sets the parts, calls the member
 * ParseName, shows the dialog if that returns false, and reads the parts back. The chosen format
 * stays in the radio buttons between names, so later names can be split without asking.
 */
#include "forms/w2/uParse.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"

// The one parser shared by its users; null until somebody creates it.
TfmParse* fmParse = nullptr;

namespace {

// The full name with commas as blanks and no run of blanks left.
QString ParseTidy(QString text)
{
    // One pass halves a run of blanks at best, hence the loop: four blanks become two, then one.
    // "Smith, John" becomes "Smith John".
    text.replace(u',', u' ');
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A comma at either end would leave an empty word.
    return text.trimmed();
}

// Here b is the index of the last word. A single word is taken as the last name. From four words
// on the split is a guess and the result is false: "Mary Ann Van Dyke" gives Mary, Ann and "Van
// Dyke" for the user to confirm.
bool ParseFirstMiddleLast(const QStringList& words, TParsedName& name)
{
    const qsizetype b = words.size() - 1;
    if (b == 0) {
        name.Last = words[0];
        return true;
    }
    name.First = words[0];
    if (b == 1) {
        name.Last = words[1];
        return true;
    }
    name.Middle = words[1];
    name.Last = words.mid(2).join(u' ');
    return b == 2;
}

// Up to three words are taken in order. Longer names are read from the end, so that the extra
// words fall to the last name: "Van Dyke Mary Ann" gives middle Ann, first Mary, last "Van Dyke",
// and false because it is a guess.
bool ParseLastFirstMiddle(const QStringList& words, TParsedName& name)
{
    const qsizetype b = words.size() - 1;
    if (b == 0) {
        name.Last = words[0];
        return true;
    }
    if (b <= 2) {
        name.Last = words[0];
        name.First = words[1];
        if (b == 2)
            name.Middle = words[2];
        return true;
    }
    name.Middle = words[b];
    name.First = words[b - 1];
    name.Last = words.mid(0, b - 1).join(u' ').trimmed();
    return false;
}

QLineEdit* ParseEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return edit;
}

QLabel* ParseRedLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

} // namespace

// True means the parts can be used as they are. That holds without any splitting when there is no
// full name, or when first and last name are both given; the full name is then ignored.
bool ParseName(TParsedName& name, TNameFormat format)
{
    if (name.Full.trimmed().isEmpty())
        return true;
    if (!name.First.trimmed().isEmpty() && !name.Last.trimmed().isEmpty())
        return true;
    // Left before the parts are cleared, so a name given in part survives until a format is known.
    if (format == TNameFormat::None)
        return false;
    name.First.clear();
    name.Middle.clear();
    name.Last.clear();
    name.Full = ParseTidy(name.Full);
    // Splitting an empty text still yields one empty word, so the words[0] of both routines
    // exists.
    const QStringList words = name.Full.split(u' ');
    return format == TNameFormat::FirstMiddleLast ? ParseFirstMiddleLast(words, name)
                                                  : ParseLastFirstMiddle(words, name);
}

TfmParse::TfmParse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmParse"));
    setWindowTitle(QStringLiteral("Formwell Name Parsing Utility"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto* explain = new QWidget(this);
    FExplain = explain;
    auto* lines = new QVBoxLayout(explain);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(ParseRedLine(QStringLiteral("In order to parse a \"Full name\" into its First, Middle, and Last "
                                                 "components, Formwell must"), explain));
    lines->addWidget(ParseRedLine(QStringLiteral("know the \"Name format\" to be assumed, e.g. FIRST MIDDLE LAST or "
                                                 "LAST FIRST MIDDLE."), explain));
    lines->addWidget(ParseRedLine(QStringLiteral("Using the \"Full name\" shown below as a reference, indicate the "
                                                 "\"Name format\" to be  used."), explain));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("The full name specified below may not have parsed properly.  Verify the "
                                       "accuracy of the First, \nMiddle, and Last names, correcting them if "
                                       "necessary.  Click the \"Accept\" button to accept \nthese values.  Click the "
                                       "\"Abort\" button to terminate this import session."));
    // The memo takes the place of the explanation once a format is picked; a similar height keeps
    // the dialog from jumping.
    Memo1->setMaximumHeight(explain->sizeHint().height() + 8);
    Memo1->hide();

    auto* results = new QGroupBox(QStringLiteral(" Parsing results "), this);
    Fullname = ParseEdit("Fullname", results);
    Fullname->setStyleSheet(QStringLiteral("color: white; background: red"));
    Fullname->setToolTip(QStringLiteral("Name to be parsed..."));
    Firstname = ParseEdit("Firstname", results);
    Middlename = ParseEdit("Middlename", results);
    Lastname = ParseEdit("Lastname", results);
    auto* edits = new QFormLayout;
    edits->addRow(QStringLiteral("Full name:"), Fullname);
    edits->addRow(QStringLiteral("First:"), Firstname);
    edits->addRow(QStringLiteral("Middle:"), Middlename);
    edits->addRow(QStringLiteral("Last:"), Lastname);
    NameFormat = new QGroupBox(QStringLiteral(" Name format "), results);
    NameFormat->setObjectName(QStringLiteral("NameFormat"));
    NameFormat->setToolTip(QStringLiteral("Name format to be assumed during this import session"));
    // Needed for the background that bAcceptClick sets to mark the box.
    NameFormat->setAutoFillBackground(true);
    rbFirstMiddleLast = new QRadioButton(QStringLiteral("First Middle Last"), NameFormat);
    rbFirstMiddleLast->setObjectName(QStringLiteral("rbFirstMiddleLast"));
    rbLastFirstMiddle = new QRadioButton(QStringLiteral("Last First Middle"), NameFormat);
    rbLastFirstMiddle->setObjectName(QStringLiteral("rbLastFirstMiddle"));
    FFormats = new QButtonGroup(this);
    // The button ids are the TNameFormat values, which Format casts back.
    FFormats->addButton(rbFirstMiddleLast, int(TNameFormat::FirstMiddleLast));
    FFormats->addButton(rbLastFirstMiddle, int(TNameFormat::LastFirstMiddle));
    auto* formats = new QVBoxLayout(NameFormat);
    formats->addWidget(rbFirstMiddleLast);
    formats->addWidget(rbLastFirstMiddle);
    bReformat = new QPushButton(QStringLiteral("Reformat"), results);
    bReformat->setObjectName(QStringLiteral("bReformat"));
    auto* side = new QVBoxLayout;
    side->addWidget(NameFormat);
    side->addWidget(bReformat);
    side->addStretch();
    auto* inside = new QHBoxLayout(results);
    inside->addLayout(edits);
    inside->addLayout(side);

    bAccept = new QPushButton(QStringLiteral("Accept"), this);
    bAccept->setObjectName(QStringLiteral("bAccept"));
    bAccept->setDefault(true);
    bAbort = new QPushButton(QStringLiteral("Abort"), this);
    bAbort->setObjectName(QStringLiteral("bAbort"));
    bAbort->setToolTip(QStringLiteral("Terminates this import session"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bAccept);
    buttons->addWidget(bAbort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explain);
    layout->addWidget(Memo1);
    layout->addWidget(results);
    layout->addLayout(buttons);

    // idClicked comes from clicks, not from setChecked, so ResetParser does not set off a
    // reformat.
    connect(FFormats, &QButtonGroup::idClicked, this, &TfmParse::NameFormatClick);
    connect(bReformat, &QPushButton::clicked, this, &TfmParse::bReformatClick);
    connect(bAccept, &QPushButton::clicked, this, &TfmParse::bAcceptClick);
    connect(bAbort, &QPushButton::clicked, this, [this] { done(kParseAbortResult); });
    // Has to come after the widgets and the button group are made, since it uses them.
    ResetParser();
}

// Forgets the name format, so the next name that needs splitting asks again. The name edits keep
// their text.
void TfmParse::ResetParser()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the two calls.
    FFormats->setExclusive(false);
    rbFirstMiddleLast->setChecked(false);
    rbLastFirstMiddle->setChecked(false);
    FFormats->setExclusive(true);
    FSuffix.clear();
    Memo1->hide();
    FExplain->show();
}

void TfmParse::SetFullName(const QString& text) { Fullname->setText(text); }
void TfmParse::SetFirstName(const QString& text) { Firstname->setText(text); }
void TfmParse::SetMiddleName(const QString& text) { Middlename->setText(text); }
void TfmParse::SetLastName(const QString& text) { Lastname->setText(text); }
QString TfmParse::FullName() const { return Fullname->text().trimmed(); }
QString TfmParse::FirstName() const { return Firstname->text().trimmed(); }
QString TfmParse::MiddleName() const { return Middlename->text().trimmed(); }
QString TfmParse::LastName() const { return Lastname->text().trimmed(); }

// checkedId is -1 while no button is checked, so TNameFormat::None has to be -1.
TNameFormat TfmParse::Format() const { return TNameFormat(FFormats->checkedId()); }

// Writes all four parts back even when the result is false, so that the dialog opens with the
// guess filled in, ready to be corrected.
bool TfmParse::ParseName()
{
    TParsedName name{Fullname->text(), Firstname->text(), Middlename->text(), Lastname->text()};
    // The qualifier picks the free function, which the member of the same name hides here.
    const bool stands = ::ParseName(name, Format());
    Fullname->setText(name.Full);
    Firstname->setText(name.First);
    Middlename->setText(name.Middle);
    Lastname->setText(name.Last);
    return stands;
}

// Centres the dialog each time it is shown: half its own size is taken off the middle of the
// usable screen area. Focus goes to Accept, so Enter confirms the split.
void TfmParse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    Prompter().Beep(TBeepKind::Default);
    bAccept->setFocus();
}

void TfmParse::NameFormatClick()
{
    // An empty palette brings back the inherited colours and so removes the mark set by
    // bAcceptClick.
    NameFormat->setPalette(QPalette());
    FExplain->hide();
    Memo1->show();
    bReformatClick();
}

// The parts are cleared first because ParseName leaves a name alone when first and last are
// filled; without this, switching the format would change nothing.
void TfmParse::bReformatClick()
{
    Firstname->clear();
    Middlename->clear();
    Lastname->clear();
    if (Format() == TNameFormat::None) {
        // Without a format this does not accept anything: bAcceptClick shows its message, marks
        // the format box and returns with the dialog still open.
        bAcceptClick();
        return;
    }
    ParseName();
}

// A format is required even when the parts were typed by hand, because the following names are
// split by it too. Only then does the dialog close with Accepted.
void TfmParse::bAcceptClick()
{
    if (Format() == TNameFormat::None) {
        ShowMessageBox(QStringLiteral("Specify the \"Name Format\" to be used during this session!"), QString(), mbOK,
                       mbDefFirst, mbIconInformation);
        QPalette marked = NameFormat->palette();
        marked.setColor(QPalette::Window, palette().color(QPalette::Base));
        NameFormat->setPalette(marked);
        return;
    }
    done(QDialog::Accepted);
}

#include "moc_uParse.cpp"
