/*
 * Builds the window's three tabbed pages and the button row beneath them. The constructor calls
 * FormCreate, which reopens the table, creates the binder and only then the pages, because each
 * page hands the binder to the builder that makes its controls. Edits from the builder are tied to
 * a named field of the row. The masked edits come from SecretEdit instead and stay outside the
 * binder, so clear text cannot reach the row through it. Web addresses, help and the message pane
 * are reached through FServices.
 */
#include "clients/uTransmitter.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/BoundControls.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PictureMask.h"
#include "foundation/PelmSystem.h"

namespace {

// Pictures: ten digits and up to five of an extension, or seven digits; a
// ZIP code of up to nine digits; a TIN of nine.
const QString kTransmitterPhonePicture = QStringLiteral("*10#[#[#][#][#][#]],*7#");
// The brackets make each of the nine digits optional, so 12345 and 123456789 both fit, as does an
// edit left blank.
const QString kTransmitterZipPicture = QStringLiteral("*9[#]");
// No part is optional here: eight digits are still an incomplete number. The transmitter's TIN and
// the submitter's EIN share this picture.
const QString kTransmitterTinPicture = QStringLiteral("#########");

// The name and address edits, which capitalise word starts when the user asks.
constexpr const char* kTransmitterCapitalising[] = {
    "edName1", "edName2", "edAddress", "edCity", "edCompanyName1", "edCompanyName2", "edCompanyAddress",
    "edCompanyCity", "edContactName", "edSubmitterName", "edSubmitterDeliveryAddress",
    "edSubmitterLocationAddress", "edSubmitterCity", "edSubmitterContact"};

// Makes a label that starts hidden. The explicit hide matters: Qt shows the children of a window
// along with it unless they were hidden by name, so without it the note would appear as soon as
// its page does. Whoever wants the note seen has to show it.
QLabel* TransmitterNote(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    label->hide();
    return label;
}

// Underlines a link-like button while the mouse is over it.
class TTransmitterHoverUnderline : public QObject {
public:
    using QObject::QObject;

    // Install this on widgets only, since the watched object is cast to QWidget without a check.
    // The font is copied, changed and set again, so the rest of the button's font is kept.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            auto* widget = static_cast<QWidget*>(watched);
            QFont font = widget->font();
            font.setUnderline(event->type() == QEvent::Enter);
            widget->setFont(font);
        }
        // False lets the event go on to the button, which still needs Enter and Leave for its own
        // hover drawing.
        return false;
    }
};

// An address block of six edits: name, name continued, street, city, state, ZIP.
struct TTransmitterAddressEdits {
    // The three arrays run in parallel: entry i of each describes the same edit.
    // AddTransmitterAddress relies on the order, treating 4 as the state and 5 as the ZIP code, so
    // all six entries have to be filled and kept in place.
    const char* Names[6];
    const char* Fields[6];
    const char* Hints[6];
};

// Adds the six edits of one block to the form as rows, in array order. The edits are not returned;
// a caller that needs one finds it by its object name afterwards.
void AddTransmitterAddress(TBoundControlBuilder& make, QFormLayout* form, const TTransmitterAddressEdits& block,
                           const QStringList& labels)
{
    for (int i = 0; i < 6; ++i) {
        // State (4) and ZIP code (5) are made with the upper flag. It only matters for the state,
        // as the ZIP picture takes digits alone.
        const bool upper = i >= 4;
        TDBEdit* edit = make.Edit(block.Names[i], block.Fields[i], upper,
                                  i == 5 ? kTransmitterZipPicture : QString(), QLatin1StringView(block.Hints[i]));
        // QStringList::value gives an empty string past the end of the list, so a caller may pass
        // fewer than six labels or none. With an empty label the form layout adds the row without
        // a label text.
        form->addRow(labels.value(i), edit);
    }
}

} // namespace

// Everything is built here, before the caller can use the SetFocus setters. Those flags are
// therefore still false during FormCreate and can only take effect later, when the window is
// shown.
TfmTransmitterInformation::TfmTransmitterInformation(const TClientServices& services, QWidget* parent)
    : QDialog(parent), FServices(services)
{
    setObjectName(QStringLiteral("fmTransmitterInformation"));
    setWindowTitle(QStringLiteral("Transmitter / Submitter Information"));
    resize(552, 380);
    FormCreate();
}

TfmTransmitterInformation::~TfmTransmitterInformation()
{
    // The service is optional, so it is tested before the call. Members are destroyed after this
    // body has run, which is why FServices can still be used.
    if (FServices.ShowMessagePane)
        FServices.ShowMessagePane(QString());
}

// Puts the window together in a fixed order: table, binder, pages, buttons, then the steps that
// look up or use the finished controls. Moving one of the later steps forward would make it work
// on pointers that are still null or miss controls not yet made.
void TfmTransmitterInformation::FormCreate()
{
    // Re-read the row: another station may have changed it since the start.
    FWDM->Transmitter.Close();
    FWDM->Transmitter.Open();
    // Has to exist before the first Build call, because the pages pass its bare pointer to their
    // control builders. The window owns it.
    FBinder = std::make_unique<TDBBinder>(&FWDM->Transmitter);
    FBinder->OnStateChange = [this] { StateChanged(); };
    // A null field means that the change concerns the row as a whole rather than one field, and
    // the masked edits are then loaded again, as the binder does not know them. While
    // FWritingSecret is set the reload is skipped; otherwise storing a secret could overwrite the
    // edit the user is typing in.
    FBinder->OnDataChange = [this](const TField* field) {
        if (!field && !FWritingSecret)
            LoadSecrets();
    };

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    BuildTransmitterPage();
    BuildSubmitterPage();
    BuildBrowserPage();
    BuildButtons();

    // The option is read once, so a change to it takes effect the next time the window is created.
    const bool capitalize = ClientServiceFlag(FServices.CapitalizeFirst);
    for (const char* name : kTransmitterCapitalising)
        findChild<TDBEdit*>(QLatin1StringView(name))->SetCapitalizeFirst(capitalize);
    // Runs after all pages are built, since findChildren only sees controls that exist by now. The
    // search goes through all levels, so the masked edits inside the group boxes are reached as
    // well.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    FocusBuddiesOnLabelClick(this);
    // The timer is only prepared here, not started. Each tick flips the label, so at 500 ms a full
    // cycle of shown and hidden takes one second. The label comes from BuildBrowserPage and must
    // exist before the first tick.
    tmCaseSensitiveBlink = new QTimer(this);
    tmCaseSensitiveBlink->setObjectName(QStringLiteral("tmCaseSensitiveBlink"));
    tmCaseSensitiveBlink->setInterval(500);
    connect(tmCaseSensitiveBlink, &QTimer::timeout, this,
            [this] { lbPasswordIsCaseSensitive->setVisible(!lbPasswordIsCaseSensitive->isVisible()); });
    // Starts with false, in step with cbIRSTEST, which is unchecked when built. The masked edits
    // have to exist by this point.
    BindSecrets(false);
    // Called once by hand so that the controls match the state of the row from the start, without
    // waiting for the binder to report a change.
    StateChanged();
    UpdateRollForward();
}

namespace {

// A form row of several controls: its label's key goes to the first.
QLabel* TransmitterRowLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    // The form layout sets a buddy by itself only when the field is a single widget. For a row
    // whose field is a layout it does not, so the shortcut in the label would lead nowhere without
    // this.
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Fills the first tab: numbers at the top left, the transmitter's address at the top right, the
// contact below left and the company below right. The edits other methods need are kept in members
// as they are made or looked up by name.
QWidget* TfmTransmitterInformation::BuildTransmitterPage()
{
    QWidget* page = BoundControlPage(PageControl, "tabTransmitter", QStringLiteral("Transmitter (IRS)"), 772);
    TBoundControlBuilder make(page, FBinder.get());
    auto* grid = new QGridLayout(page);

    auto* top = new QFormLayout;
    edTIN = make.Edit("edTIN", "TIN", false, kTransmitterTinPicture,
                      QStringLiteral("Taxpayer Identification Number (TIN) of the~organization transmitting the "
                                     "electronic files to IRS"));
    edTCC = make.Edit("edTCC", "TCC", true, QString(), QStringLiteral("Transmitter Control Code~assigned by IRS/MCC"));
    sbPrint4419 = new QToolButton(page);
    sbPrint4419->setObjectName(QStringLiteral("sbPrint4419"));
    sbPrint4419->setText(QStringLiteral("4419"));
    BoundControlHint(sbPrint4419, QStringLiteral("Need a TCC?~Click here to Print Form 4419"));
    connect(sbPrint4419, &QToolButton::clicked, this, [this] { RunClientHandler([this] { sbPrint4419Click(); }); });
    auto* tcc = new QHBoxLayout;
    // The edit and the button share one form row, which is why the label is made by
    // TransmitterRowLabel below.
    tcc->addWidget(edTCC);
    tcc->addWidget(sbPrint4419);
    top->addRow(QStringLiteral("T&IN:"), edTIN);
    top->addRow(TransmitterRowLabel(page, QStringLiteral("&TCC:"), edTCC), tcc);
    const char* needTcc[3] = {"Do you need a TCC?", "Click on the printer to", "apply for one today!"};
    for (int i = 0; i < 3; ++i) {
        lbNeedTcc[i] = TransmitterNote(page, "lbNeedTcc", QLatin1StringView(needTcc[i]));
        // Replaces the shared name given by TransmitterNote with one of its own. Names count from
        // 1 and the array from 0, so lbNeedTcc[0] is called lbNeedTcc1.
        lbNeedTcc[i]->setObjectName(QStringLiteral("lbNeedTcc%1").arg(i + 1));
        top->addRow(lbNeedTcc[i]);
    }
    top->addRow(make.Check("chForeignEntity", QStringLiteral("&Foreign"), "ForeignEntity",
                           QStringLiteral("Foreign address indicator")));
    grid->addLayout(top, 0, 0);

    // BoundControlGroup points this at the layout of the group it has just made. The variable is
    // reused for each group on the page, so the rows of one group must be added before the next
    // group is created, or they would land in the wrong box.
    QFormLayout* form = nullptr;
    grid->addWidget(BoundControlGroup(page, QStringLiteral(" &Name, street address, city, state, and ZIP code "), form),
                    0, 1);
    AddTransmitterAddress(make, form,
                          {{"edName1", "edName2", "edAddress", "edCity", "edState", "edZip"},
                           {"Name1", "Name2", "Address", "City", "State", "Zip"},
                           {"Transmitter's name", "Transmitter's name continued~(if required)",
                            "Transmitter's street address", "Transmitter's city", "Transmitter's state",
                            "Transmitter's ZIP code~(9 digit optional)"}},
                          {QStringLiteral("Name:"), QString(), QStringLiteral("Street:"), QStringLiteral("City"),
                           QStringLiteral("ST"), QStringLiteral("ZIP Code")});
    // The helper does not hand back its edits, so the one needed later is fetched by name. A name
    // that differs from the block above would leave the member null.
    edName1 = page->findChild<TDBEdit*>(QStringLiteral("edName1"));

    gbTransmitterCorrespondence = BoundControlGroup(
        page, QStringLiteral(" &Company associated with problem media or electronic files "), form);
    gbTransmitterCorrespondence->setObjectName(QStringLiteral("gbTransmitterCorrespondence"));
    // No labels are passed: the rows follow the same order as the transmitter's block above, and
    // the hints name each edit.
    AddTransmitterAddress(make, form,
                          {{"edCompanyName1", "edCompanyName2", "edCompanyAddress", "edCompanyCity", "edCompanyState",
                            "edCompanyZip"},
                           {"CompanyName1", "CompanyName2", "CompanyAddress", "CompanyCity", "CompanyState",
                            "CompanyZip"},
                           {"Company's name", "Company's name continued~(if required)", "Company's street address",
                            "Company's city", "Company's state", "Company's ZIP code~(9 digit optional)"}},
                          {});
    edCompanyName1 = page->findChild<TDBEdit*>(QStringLiteral("edCompanyName1"));
    bCompanyIsTransmitter = new QPushButton(QStringLiteral("Co&py name and address above"), gbTransmitterCorrespondence);
    bCompanyIsTransmitter->setObjectName(QStringLiteral("bCompanyIsTransmitter"));
    BoundControlHint(bCompanyIsTransmitter,
                     QStringLiteral("Click here if the company associated~with problem media is the transmitter"));
    // Starts hidden, so the copy is offered only once other code shows the button.
    bCompanyIsTransmitter->hide();
    connect(bCompanyIsTransmitter, &QPushButton::clicked, this,
            [this] { RunClientHandler([this] { bCompanyIsTransmitterClick(); }); });
    form->addRow(bCompanyIsTransmitter);
    grid->addWidget(gbTransmitterCorrespondence, 1, 1);

    grid->addWidget(BoundControlGroup(page, QStringLiteral(" C&ontact name, 10-digit telephone with extension, and "
                                                           "e-mail "),
                                      form),
                    1, 0);
    form->addRow(QStringLiteral("Name:"),
                 make.Edit("edContactName", "ContactName", false, QString(),
                           QStringLiteral("Name of the person to be contacted~if IRS/MCC encounters problems with~"
                                          "magnetic or electronic media")));
    // With the hint's example 8005550100123, the first ten digits 8005550100 are the number and
    // the remaining 123 fill three of the five optional extension places.
    form->addRow(QString(), make.Edit("edContactTelephone", "ContactTelephone", false, kTransmitterPhonePicture,
                                      QStringLiteral("Contact's telephone with optional extension~(unformatted, "
                                                     "for example 8005550100123)")));
    form->addRow(QStringLiteral("E-Mail:"), make.Edit("edContactEMail", "ContactEmail", false, QString(),
                                                      QStringLiteral("Contact's electronic mail / Internet address")));

    auto* links = new QHBoxLayout;
    // The first entry names std::pair so that the type of the list can be deduced; the second
    // entry takes the same type from it.
    for (const auto& [name, hint] : {std::pair{"Image1", "Click here to visit the IRS website"},
                                     {"Image3", "PELM is an approved IRS e-file for business provider"}}) {
        auto* link = new QToolButton(page);
        link->setObjectName(QLatin1StringView(name));
        link->setText(QStringLiteral("IRS"));
        BoundControlHint(link, QLatin1StringView(hint));
        // Worked out here and captured as a plain flag, so the click handler picks its address
        // without comparing names. An entry added to the list would open the e-file page unless
        // this test is extended.
        const bool home = QLatin1StringView(name) == QLatin1StringView("Image1");
        connect(link, &QToolButton::clicked, this,
                [this, home] { OpenAddress(home ? FServices.IrsHomePage : FServices.IrsEfilePage); });
        links->addWidget(link);
    }
    grid->addLayout(links, 2, 0);
    return page;
}

// Fills the second tab in the same way as the first: one reused form pointer, one binder. The
// address rows are written out singly because this block has a delivery and a location line and
// only one name, which the six-edit helper does not fit.
QWidget* TfmTransmitterInformation::BuildSubmitterPage()
{
    QWidget* page = BoundControlPage(PageControl, "tabSubmitter", QStringLiteral("Submitter (SSA)"), 774);
    TBoundControlBuilder make(page, FBinder.get());
    auto* grid = new QGridLayout(page);
    auto* top = new QFormLayout;
    edEIN = make.Edit("edSubmitterEIN", "EIN", false, kTransmitterTinPicture,
                      QStringLiteral("Employer Identification Number (EIN) of the~organization submitting the "
                                     "electronic files to SSA"));
    // The same PIN field is shown again on the browser page, read-only, so this is the place where
    // it is entered.
    edPIN = make.Edit("edPIN", "PIN", true, QString(),
                      QStringLiteral("User Identification Number~assigned by Social Security Administration"));
    auto* apply = new QPushButton(QStringLiteral("Apply"), page);
    apply->setObjectName(QStringLiteral("sbApplyForPIN"));
    BoundControlHint(apply, QStringLiteral("Need a User Id?~Click here to register online"));
    connect(apply, &QPushButton::clicked, this, [this] { OpenAddress(FServices.SsaBsoPage); });
    auto* employer = new QPushButton(QStringLiteral("Employer Information"), page);
    employer->setObjectName(QStringLiteral("RzLabel1"));
    employer->setFlat(true);
    // The filter is a child of the button it watches, so Qt deletes both together and nobody has
    // to keep a pointer to it.
    employer->installEventFilter(new TTransmitterHoverUnderline(employer));
    BoundControlHint(employer, QStringLiteral("Employer W-2 Filing Instructions & Information website"));
    connect(employer, &QPushButton::clicked, this, [this] { OpenAddress(FServices.SsaEmployerPage); });
    auto* pin = new QHBoxLayout;
    pin->addWidget(edPIN);
    pin->addWidget(apply);
    top->addRow(QStringLiteral("E&IN:"), edEIN);
    top->addRow(TransmitterRowLabel(page, QStringLiteral("&User Id:"), edPIN), pin);
    top->addRow(employer);
    grid->addLayout(top, 0, 0);

    QFormLayout* form = nullptr;
    grid->addWidget(BoundControlGroup(page, QStringLiteral(" Submitter's &name, street address, city, state, and ZIP "
                                                           "code "),
                                      form),
                    0, 1);
    edSubmitterName = make.Edit("edSubmitterName", "SubmitterName", false, QString(),
                                QStringLiteral("Name of the organization to receive~notification of unprocessable data"));
    edSubmitterName->setMaxLength(51);
    form->addRow(edSubmitterName);
    form->addRow(make.Edit("edSubmitterDeliveryAddress", "SubmitterDeliveryAddress", false, QString(),
                           QStringLiteral("Street or Post Office Box")));
    TDBEdit* location = make.Edit("edSubmitterLocationAddress", "SubmitterLocationAddress", false, QString(),
                                  QStringLiteral("Attention to, Suite number, Room number, etc."));
    location->setMaxLength(21);
    form->addRow(location);
    form->addRow(make.Edit("edSubmitterCity", "SubmitterCity", false, QString(), QStringLiteral("Submitter's city")));
    form->addRow(make.Edit("edSubmitterState", "SubmitterState", true, QString(), QStringLiteral("Submitter's state")));
    form->addRow(make.Edit("edSubmitterZip", "SubmitterZip", true, kTransmitterZipPicture,
                           QStringLiteral("Submitter's ZIP code~(9 digit optional)")));

    grid->addWidget(BoundControlGroup(page, QStringLiteral(" P&erson associated with problem media or electronic "
                                                           "files "),
                                      form),
                    1, 1);
    edSubmitterContact = make.Edit("edSubmitterContact", "SubmitterContact", false, QString(),
                                   QStringLiteral("Name of the person to be contacted~by SSA concerning processing "
                                                  "problems"));
    form->addRow(edSubmitterContact);
    form->addRow(make.Edit("edSubmitterTelephone", "SubmitterTelephone", false, kTransmitterPhonePicture,
                           QStringLiteral("Contact's telephone with optional extension~(unformatted, for example "
                                          "8005550100123)")));
    // Unlike the telephone pictures this one has no optional part: 3 + 3 + 4 makes exactly ten
    // digits, with no extension and no seven-digit form.
    form->addRow(make.Edit("edSubmitterFax", "SubmitterFax", false, QStringLiteral("*3{#}*3{#}*4{#}")));
    form->addRow(make.Edit("edSubmitterEmail", "SubmitterEmail", false, QString(),
                           QStringLiteral("Contact's electronic mail / Internet address")));

    // Captions and stored values pair up by position: Self-Prepared is second in both lists and so
    // stands for L in the row. Reordering one list without the other would change the meaning of
    // rows already stored.
    TDBRadioGroup* preparer = make.Radio("gbPreparerCode", QStringLiteral(" Preparer &code "),
                                         {QStringLiteral("Accounting Firm"), QStringLiteral("Self-Prepared"),
                                          QStringLiteral("Service Bureau"), QStringLiteral("Parent Company"),
                                          QStringLiteral("Other")},
                                         {QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("S"),
                                          QStringLiteral("P"), QStringLiteral("O")},
                                         "PreparerCode", 2);
    BoundControlHint(preparer, QStringLiteral("Identifies the preparer of magnetic or electronic media"));
    preparer->setEnabled(false);
    TDBRadioGroup* method = make.Radio("gbPreferredMethod", QStringLiteral(" Preferred &method of notification "),
                                       {QStringLiteral("Internet E-Mail"), QStringLiteral("Postal Service")},
                                       {QStringLiteral("1"), QStringLiteral("2")}, "PreferredMethod", 1);
    method->setEnabled(false);
    grid->addWidget(preparer, 1, 0);
    grid->addWidget(method, 2, 0);
    return page;
}

// Makes a masked edit that is deliberately not bound to a field, as a bound one would put clear
// text into the row. The width caps the number of characters, and an empty picture means any
// characters are accepted. The window is only the first parent; adding the edit to a form layout
// moves it into that group.
QLineEdit* TfmTransmitterInformation::SecretEdit(const char* name, int width, const QString& picture)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1StringView(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(width);
    if (!picture.isEmpty())
        edit->setValidator(new TPictureValidator(picture, edit));
    return edit;
}

// Fills the third tab: the two portal logins side by side, with the browser choice and the fill-in
// password across both columns below. Only the two user ids go through the binder; the passwords,
// the IRS PIN and the browser choice are handled by methods of the window.
QWidget* TfmTransmitterInformation::BuildBrowserPage()
{
    QWidget* page = BoundControlPage(PageControl, "tabBrowser", QStringLiteral("Integrated Browser"), 3360);
    TBoundControlBuilder make(page, FBinder.get());
    auto* grid = new QGridLayout(page);

    QFormLayout* form = nullptr;
    gbIRSFIRE = BoundControlGroup(page, QStringLiteral(" &IRS FIRE Login Information "), form);
    gbIRSFIRE->setObjectName(QStringLiteral("gbIRSFIRE"));
    edIRSUserID = make.Edit("edIRSUserID", "TUID", false, QString(),
                            QStringLiteral("Must be the same as that used on the IRS FIRE System"));
    edIRSPassword = SecretEdit("edIRSPassword", 8, QString());
    edIRSPIN = SecretEdit("edIRSPIN", 10, QStringLiteral("##########"));
    // Takes over the hint of the user id edit, which therefore has to be built, with its hint,
    // before this loop.
    for (QLineEdit* edit : {edIRSPassword, edIRSPIN})
        BoundControlHint(edit, edIRSUserID->toolTip());
    cbIRSTEST = new QCheckBox(QStringLiteral("IRS TEST"), gbIRSFIRE);
    cbIRSTEST->setObjectName(QStringLiteral("cbIRSTEST"));
    // The clicked signal comes from the user's action only. Setting the box from code with
    // setChecked does not run the handler, so code can restore its state without side effects.
    connect(cbIRSTEST, &QCheckBox::clicked, this, [this] { RunClientHandler([this] { cbIRSTESTClick(); }); });
    lbPasswordIsCaseSensitive = TransmitterNote(gbIRSFIRE, "lbPasswordIsCaseSensitive",
                                                QStringLiteral("Password is case sensitive"));
    form->addRow(QStringLiteral("User Id:"), edIRSUserID);
    form->addRow(QStringLiteral("Password:"), edIRSPassword);
    form->addRow(QStringLiteral("PIN: "), edIRSPIN);
    form->addRow(cbIRSTEST, lbPasswordIsCaseSensitive);
    grid->addWidget(gbIRSFIRE, 0, 0);

    QGroupBox* ssa = BoundControlGroup(page, QStringLiteral(" &SSA BSO Login Information "), form);
    // Bound to the PIN field of the submitter page, so both edits show one value. It cannot be
    // typed in here.
    auto* ssaUser = make.Edit("dbtextSSAUserId", "PIN", true, QString(),
                              QStringLiteral("User Id used on the SSA Business Services Online (BSO)."));
    ssaUser->setReadOnly(true);
    ssaUser->ReadOnlyField = true;
    edSSAPassword = SecretEdit("edSSAPassword", 8, QString());
    BoundControlHint(edSSAPassword,
                     QStringLiteral("Must be the same as that used on the SSA Business Services Online (BSO)."));
    form->addRow(QStringLiteral("User Id:"), ssaUser);
    form->addRow(QStringLiteral("Password:"), edSSAPassword);
    grid->addWidget(ssa, 0, 1);

    rgBrowserToUse = new QGroupBox(
        QStringLiteral(" &When connecting to IRS FIRE or SSA Business Services Online (BSO) "), page);
    rgBrowserToUse->setObjectName(QStringLiteral("rgBrowserToUse"));
    // The two buttons exclude each other because they share a parent, so no button group is
    // needed. Neither is checked at this point; the choice is set elsewhere.
    auto* choices = new QVBoxLayout(rgBrowserToUse);
    for (const auto& [name, caption] : {std::pair{"rbIntegratedBrowser", "Use Formwell's integrated browser"},
                                        {"rbDefaultBrowser", "Use my computer's default web browser"}}) {
        auto* item = new QRadioButton(QLatin1StringView(caption), rgBrowserToUse);
        item->setObjectName(QLatin1StringView(name));
        // Reacts to clicks and not to toggled, so choosing a button from code does not count as a
        // choice by the user. A click on the button already chosen does call the handler again.
        connect(item, &QRadioButton::clicked, this, [this] { rgBrowserToUseClick(); });
        choices->addWidget(item);
    }
    grid->addWidget(rgBrowserToUse, 1, 0, 1, 2);

    gbSecurity = BoundControlGroup(page, QStringLiteral(" &Fill-in Security "), form);
    gbSecurity->setObjectName(QStringLiteral("gbSecurity"));
    edCurrentPassword = SecretEdit("edCurrentPassword", 20, QString());
    edNewPassword = SecretEdit("edNewPassword", 20, QString());
    edVerifyPassword = SecretEdit("edVerifyPassword", 20, QString());
    for (QLineEdit* edit : {edCurrentPassword, edNewPassword, edVerifyPassword}) {
        // Typed in capitals, as the comparison upper-cases both sides.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            // Setting the text moves the cursor to the end, so its place is saved and put back.
            // Typing b between A and C gives AbC with the cursor at 2; the text becomes ABC and
            // the cursor returns to 2 instead of jumping to 3. The textEdited signal is not sent
            // for setText, so this does not call itself.
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        });
        // While all three edits are empty, Tab passes over the submit button; one character in any
        // of them brings it into the tab order. This listens to textChanged, which also fires when
        // code clears the edits, so the button drops out again then. The button is created after
        // this loop, which works because the member is read only when the text changes.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            bSubmitPassword->setFocusPolicy(edCurrentPassword->text().isEmpty() && edNewPassword->text().isEmpty()
                                                    && edVerifyPassword->text().isEmpty()
                                                ? Qt::ClickFocus
                                                : Qt::StrongFocus);
        });
    }
    bSubmitPassword = new QPushButton(QStringLiteral("Submit Password"), gbSecurity);
    bSubmitPassword->setObjectName(QStringLiteral("bSubmitPassword"));
    // The starting value for three empty edits, since no textChanged has fired yet to set it.
    bSubmitPassword->setFocusPolicy(Qt::ClickFocus);
    connect(bSubmitPassword, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bSubmitPasswordClick(); }); });
    lbFillInNote = TransmitterNote(gbSecurity, "lbFillInNote",
                                   QStringLiteral("If a password is specified, it will be required by the Fill-in "
                                                  "feature of the integrated browser."));
    form->addRow(QStringLiteral("Current Password:"), edCurrentPassword);
    form->addRow(QStringLiteral("New Password:"), edNewPassword);
    form->addRow(QStringLiteral("Verify Password:"), edVerifyPassword);
    form->addRow(bSubmitPassword, lbFillInNote);
    grid->addWidget(gbSecurity, 2, 0, 1, 2);
    return page;
}

// Adds the button row under the tabs. It needs the layout that FormCreate has already given the
// window, and the pages have to be in that layout first for the buttons to end up below them.
void TfmTransmitterInformation::BuildButtons()
{
    auto* row = new QHBoxLayout;
    const auto button = [this, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1StringView(name));
        // A push button inside a dialog is auto-default unless told otherwise, so Enter in an edit
        // could press one of these.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    bImport = button("bImport", QStringLiteral("&Roll Forward"));
    BoundControlHint(bImport, QStringLiteral("Roll forward prior year transmitter and submitter information"));
    // The stretch keeps the roll-forward button at the left edge and pushes the ones created after
    // it to the right. The order of the calls is the order on screen.
    row->addStretch();
    bOkay = button("bOkay", QStringLiteral("OK"));
    bCancel = button("bCancel", QStringLiteral("Cancel"));
    bApply = button("bApply", QStringLiteral("&Apply"));
    bHelp = button("bHelp", QStringLiteral("&Help"));
    // Disabled at first, as nothing has been edited when the window opens.
    bApply->setEnabled(false);
    connect(bImport, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bImportClick(); }); });
    connect(bOkay, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bOkayClick(); }); });
    // Goes to the window's own reject. Closing the window by its frame ends in the same method, as
    // QDialog calls it from its close event, so both ways out behave alike.
    connect(bCancel, &QPushButton::clicked, this, &TfmTransmitterInformation::reject);
    connect(bApply, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bApplyClick(); }); });
    // Looks up the topic at the moment of the click, so the help follows the tab in front. A page
    // without the helpTopic property yields 0. The service is optional, and without it the button
    // does nothing.
    connect(bHelp, &QPushButton::clicked, this, [this] {
        if (FServices.ShowHelpTopic)
            FServices.ShowHelpTopic(PageControl->currentWidget()->property("helpTopic").toInt());
    });
    // The cast holds because FormCreate installs a QVBoxLayout; another kind of layout there would
    // have to be matched here.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

#include "moc_uTransmitter.cpp"
