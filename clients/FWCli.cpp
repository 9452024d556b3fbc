/*
 * Builds the Client Management dialog, in which a client's row is edited on tabbed pages. The
 * constructor runs FormCreate, which makes the binders first, has the Build methods create the
 * pages with controls bound through ClientDS, then adds buttons and layout, loads rows and lists,
 * and connects events last. The tables belong to the shared data module FWDM, which must exist
 * before the dialog is created. ClientDS calls Authorize before an edit. While the dialog lives it
 * replaces the data module's state-id change handler, and the destructor puts the saved one back.
 */
#include "clients/FWCli.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/BoundControls.h"
#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "foundation/Application.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmRecords.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"
#include "foundation/wwDBUCEdit.h"

namespace {

// The pictures of the edits: letters and digits; a year from 1900 to 2012;
// nine digits; a telephone as (217) 555-1234, 217-555-1234 or " 555-1234".
const QString kFWCliIdPicture = QStringLiteral("*{#,&}");
// A year takes one of two branches: 19 and two digits, or 20 followed by either 0 and a digit or 1
// and one of 0, 1, 2. So 1987, 2005 and 2012 fit, while 2013 fails at its last digit; a later year
// is accepted only once its digit is in the last list.
const QString kFWCliYearPicture = QStringLiteral("19{##},20[0{#},1[0,1,2]]");
const QString kFWCliNineDigits = QStringLiteral("{*9#}");
// The first group picks the lead-in, "(217) ", "217-" or a single blank, and the rest is the same
// for all three: three digits, a dash, four digits. The third choice is the blank itself, which is
// why a number without an area code starts with a space.
const QString kFWCliPhonePicture = QStringLiteral("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}");
// An amount: a sign, digits and up to four decimals.
const QString kFWCliMoneyPicture = QStringLiteral("[-]*#[.*4[#]]");


} // namespace

// ---- Creation -------------------------------------------------------------------------------------

TfwClient::TfwClient(TfwLocateClient& clientRegister, QWidget* parent)
    : QDialog(parent), FRegister(clientRegister), FServices(clientRegister.Services())
{
    // The callbacks and settings come from the register that opens the dialog, so both windows
    // work with the same services. The size set here is only the starting one; the layouts built
    // in FormCreate decide how the space is shared out.
    setObjectName(QStringLiteral("fwClient"));
    setWindowTitle(QStringLiteral("Client Management"));
    resize(579, 337);
    FormCreate();
}

// The handler installed by FormCreate captures this, so leaving it in the data module would make
// the next state-id change call into a destroyed dialog. FWDM is tested because the data module
// may be gone before the dialog is. The timer stops first, so no further tick comes during the
// teardown.
TfwClient::~TfwClient()
{
    Timer1->stop();
    // The data module's state-id handler is put back however the dialog ends.
    if (FWDM)
        FWDM->CsidDS.OnDataChange = FSavedStateIdsHandler;
    StateTable.Close();
}

// The order of the steps matters. The binders come before the pages, because each builder takes
// ClientDS.get() at once; the tab widget comes before the Build methods, which add to it; rows and
// lists are loaded after the controls that show them exist; event wiring and the first button
// update come last, when there is nothing left to create.
void TfwClient::FormCreate()
{
    // The binder points into the data module's own Client table and does not copy it, so other
    // code working on that table shares its current row with this dialog.
    ClientDS = std::make_unique<TDBBinder>(&FWDM->Client);
    // The hook sits on the binder rather than on single controls, so the edits, boxes and radio
    // groups bound through ClientDS share one Authorize step. A new control on these pages is
    // covered as soon as it is bound through the same binder.
    ClientDS->OnBeforeEdit = [this] { Authorize(); };
    // State ids are rows of a second table and so need a binder of their own. AutoEdit is switched
    // off here but left as it is on ClientDS.
    StateIdsDS = std::make_unique<TDBBinder>(&FWDM->Csid);
    StateIdsDS->AutoEdit = false;

    auto* top = new QWidget(this);
    BuildTopPanel(top);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The order of these calls is the order of the tabs, because each call appends its page;
    // Build1098Pages appends two. PgUp and PgDn follow the same order.
    BuildGeneralPage();
    BuildCorporatePage();
    BuildContactsPage();
    BuildStateIdPage();
    BuildW2Page();
    Build1098Pages();
    BuildCustomizePage();
    // The two pages are built and then hidden, not left out, so their controls exist and stay
    // bound for code that uses them. The index is looked up from the page widget, so adding or
    // moving a tab does not hide the wrong one. StepDialogPage passes over hidden tabs.
    PageControl->setTabVisible(PageControl->indexOf(tab1098TInstructions), false);
    PageControl->setTabVisible(PageControl->indexOf(tabCustomize1099), false);

    bOkay = new QPushButton(QStringLiteral("OK"), this);
    bOkay->setObjectName(QStringLiteral("bOkay"));
    // The button named bCancel carries the caption "Close"; code and style sheets find it by the
    // object name, not by its text.
    bCancel = new QPushButton(QStringLiteral("Close"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bApply = new QPushButton(QStringLiteral("&Apply"), this);
    bApply->setObjectName(QStringLiteral("bApply"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bNotes = new QPushButton(QStringLiteral("&Notes"), this);
    bNotes->setObjectName(QStringLiteral("bNotes"));
    bPassword = new QPushButton(QStringLiteral("&Password"), this);
    bPassword->setObjectName(QStringLiteral("bPassword"));
    BoundControlHint(bPassword, QStringLiteral("Change this client's \"Master\" password"));
    PaintBox = new QLabel(this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setStyleSheet(QStringLiteral("color: grey;"));
    bPrevTab = new QPushButton(QStringLiteral("<"), this);
    bPrevTab->setObjectName(QStringLiteral("bPrevTab"));
    BoundControlHint(bPrevTab, QStringLiteral("Prior tab~(Page Up)"));
    bNextTab = new QPushButton(QStringLiteral(">"), this);
    bNextTab->setObjectName(QStringLiteral("bNextTab"));
    BoundControlHint(bNextTab, QStringLiteral("Next tab~(Page Down)"));

    auto* side = new QVBoxLayout;
    // The list type is spelled out because the elements are both QPushButton and QLabel pointers,
    // from which the compiler could not deduce a common type. The order in the list is the order
    // from top to bottom, and the stretch added afterwards keeps the column packed at the top.
    for (QWidget* widget : std::initializer_list<QWidget*>{bOkay, bCancel, bApply, bHelp, bNotes, bPassword, PaintBox, DBText2})
        side->addWidget(widget);
    side->addStretch();
    auto* tabs = new QHBoxLayout;
    tabs->addStretch();
    tabs->addWidget(bPrevTab);
    tabs->addWidget(bNextTab);
    auto* left = new QVBoxLayout;
    left->addWidget(top);
    // The stretch factor gives extra height to the pages, while the top panel and the row of tab
    // arrows keep theirs.
    left->addWidget(PageControl, 1);
    left->addLayout(tabs);
    auto* layout = new QHBoxLayout(this);
    // Only the left part has a stretch factor, so widening the dialog widens the pages and leaves
    // the button column as it is.
    layout->addLayout(left, 1);
    layout->addLayout(side);

    Timer1 = new QTimer(this);
    // An interval of 1000 ms runs Timer1Timer about once a second. Ticks are delivered by the
    // event loop, so starting the timer before the rest of the setup does not by itself run the
    // handler in the middle of it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfwClient::Timer1Timer);
    Timer1->start();

    // Capitalising the first letters follows the preference where the edit is not upper case.
    for (TDBEdit* edit : {edName1, edName2, edStreet1, edStreet2, edCity, edForeignState, edCorporateName1,
                          edCorporateName2, edCorporateStreet1, edCorporateStreet2, edCorporateCity,
                          edContactForQuestions, edContact, edPSEName})
        edit->SetCapitalizeFirst(ClientServiceFlag(FServices.CapitalizeFirst));

    // The rows are read again after the controls were bound, so the pages show the present
    // contents of the tables and not what was loaded before the dialog opened. The client row
    // comes first, then the state ids, each as a separate step.
    LocCliQuietly([] { FWDM->Client.Refresh(); });
    LocCliQuietly([] { FWDM->Csid.Refresh(); });
    // Sets the opening page outright, so it stays General even if the order in which the pages are
    // built changes.
    PageControl->setCurrentWidget(tabGeneral);
    RzDBLabel1->hide();
    LocCliQuietly([this] {
        // Database, table, index and the read-only flag describe what Open is to open, so they are
        // set before it. The index decides the order in which the states are read, and read-only
        // fits a list that this dialog only looks things up in.
        StateTable.SetDatabase(&FWDM->ZOZEVidiRuroBase);
        StateTable.SetTableName(QStringLiteral("States"));
        StateTable.SetIndexName(QStringLiteral("IX_NAME"));
        StateTable.SetReadOnly(true);
        StateTable.Open();
    });
    // Both combos were made together with their pages, before StateTable was opened, so their
    // lists are filled again at this point. Moving these calls above the Open would load the state
    // list too early.
    coState->ReloadItems();
    coCountryCode->ReloadItems();

    // The old handler must be saved before the next line overwrites it, since the destructor needs
    // it. The new one replaces the old and does not call it, so whatever the saved handler does is
    // suspended while the dialog lives. If two such dialogs were alive at once, they would have to
    // end in reverse order for the right handler to come back.
    FSavedStateIdsHandler = FWDM->CsidDS.OnDataChange;
    FWDM->CsidDS.OnDataChange = [this](TDataSource&, const TField*) { UpdateStateIdButtons(); };
    // Cleared at the end of loading, so the dialog starts out unauthorized whatever the steps
    // above have done.
    FAuthorized = false;
    // The shared key rule (Enter as Tab, advance when full) for every edit.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    // Wiring follows building and loading, so these connections are not there to react to the
    // values set during setup. UpdateButtons then sets the buttons once for the state the dialog
    // opens in.
    WireEvents();
    UpdateButtons();
}

// Creates the strip above the tabs, which stays in view whichever page is shown. The id and the
// year are bound through the same binder as the pages, so they belong to the same client row.
void TfwClient::BuildTopPanel(QWidget* panel)
{
    // The builder holds two pointers and owns nothing; the controls belong to their parent widget,
    // so it may go out of scope when the method ends.
    TBoundControlBuilder make(panel, ClientDS.get());
    edID = make.Edit("edID", "Id", true, kFWCliIdPicture,
                     QStringLiteral("A unique alphanumeric identifier assigned to each client|"));
    // FormCreate later installs the same filter on all line edits it finds. Qt keeps one entry for
    // each filter object, so a second installation does not deliver an event twice.
    edID->installEventFilter(this);
    edTaxYear = make.Edit("edTaxYear", "TaxYear", false, kFWCliYearPicture,
                          QStringLiteral("Indicates the tax year to be reported|"));
    RzDBLabel1 = new QLabel(panel);
    RzDBLabel1->setObjectName(QStringLiteral("RzDBLabel1"));
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Client ID"), panel));
    layout->addWidget(edID);
    auto* yearLabel = new QLabel(QStringLiteral("Reporting &Year"), panel);
    // A horizontal box layout does not link labels to fields the way a form layout does for text
    // captions, so the buddy is set by hand; without it Alt+Y would not reach the year.
    yearLabel->setBuddy(edTaxYear);
    layout->addWidget(yearLabel);
    layout->addWidget(edTaxYear);
    // The label takes the width left over in the row; FormCreate hides it at the start.
    layout->addWidget(RzDBLabel1, 1);
}

// Fills the first page with four groups: name, identification, indicators and address. The builder
// creates the controls as children of the page, and adding them to a group's form layout moves
// them into that group box, so hiding or disabling a group also affects its controls.
void TfwClient::BuildGeneralPage()
{
    tabGeneral = BoundControlPage(PageControl, "tabGeneral", QStringLiteral("General"), 1400);
    TBoundControlBuilder make(tabGeneral, ClientDS.get());
    QFormLayout* form = nullptr;
    auto* name = BoundControlGroup(tabGeneral, QStringLiteral(" Filer's &Name "), form);
    edName1 = make.Edit("edName1", "Name1", false, {}, QStringLiteral("Name line 1|"));
    edName2 = make.Edit("edName2", "Name2", false, {}, QStringLiteral("Name line 2~(or transfer agent)|"));
    chTransferAgent = make.Check("chTransferAgent", QStringLiteral("&Transfer Agent (on name line 2 above)"),
                                 "TransferAgent");
    edNameControl = make.Edit("edNameControl", "NameControl", true, {},
                              QStringLiteral("The Filer's Name Control can be obtained only from the mail label on "
                                             "the Package 1099 that is mailed to most payers each December.|"));
    // The name control gets the filter here as well as in the general pass of FormCreate; as with
    // edID, it stays a single entry.
    edNameControl->installEventFilter(this);
    form->addRow(edName1);
    form->addRow(edName2);
    form->addRow(chTransferAgent);
    form->addRow(QStringLiteral("Filer's Name Control"), edNameControl);

    QFormLayout* idForm = nullptr;
    auto* identification = BoundControlGroup(tabGeneral, QStringLiteral(" &Identification "), idForm);
    // The builder has no combo method, so this control is named, hinted and bound by hand. The two
    // lists are the shown texts and the stored values; they are equal here, so the field holds
    // just what the user sees. An added type has to go into both lists at the same position.
    coTINType = new TDBComboBox({QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")},
                                {QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")}, identification);
    coTINType->setObjectName(QStringLiteral("coTINType"));
    BoundControlHint(coTINType, QStringLiteral("SSN=Social Security~EIN=Employer ID~N/A=Not Available|"));
    coTINType->SetDataField(ClientDS.get(), QStringLiteral("TINType"));
    edTIN = make.Edit("edTIN", "TIN", false, kFWCliNineDigits, QStringLiteral("Enter as 9 digits~(no dashes)|"));
    edRTN = make.Edit("edRTN", "RTN", true, {},
                      QStringLiteral("Optional Routing and Transit Number~to be printed only on Form 1099-INT|"));
    edOfficeCode = make.Edit("edOfficeCode", "OfficeCode", true, {},
                             QStringLiteral("Optional office code for filer's with multiple locations~(Code is "
                                            "reported to IRS when filing electronically)|"));
    chPSE = make.Check("chPSE", QStringLiteral("PSE"), "T99KPSE",
                       QStringLiteral("If checked, the filer is a Payment Settlement Entity (PSE)~See instructions "
                                      "for Form 1099-K|"));
    chEPF = make.Check("chEPF", QStringLiteral("EPF"), "T99KEPF",
                       QStringLiteral("If checked, the filer is an Electronic Payment Facilitator (EPF)~See "
                                      "instructions for Form 1099-K|"));
    chTPP = make.Check("chTPP", QStringLiteral("TPP"), "T99KTPP",
                       QStringLiteral("If checked, the filer is a Third Party Payer (TPP)~See instructions for Form "
                                      "1099-K|"));
    idForm->addRow(QStringLiteral("TIN Type"), coTINType);
    idForm->addRow(QStringLiteral("Taxpayer ID"), edTIN);
    // The doubled "&&" shows as one "&"; a single one would mark the next character as a shortcut
    // key instead.
    idForm->addRow(QStringLiteral("Routing && Transit"), edRTN);
    idForm->addRow(QStringLiteral("Office"), edOfficeCode);
    // The three payer flags are separate fields that share one line. Adding the layout without a
    // caption makes it span both columns of the form.
    auto* kRow = new QHBoxLayout;
    kRow->addWidget(chPSE);
    kRow->addWidget(chEPF);
    kRow->addWidget(chTPP);
    idForm->addRow(kRow);

    QFormLayout* indicatorForm = nullptr;
    auto* indicators = BoundControlGroup(tabGeneral, QStringLiteral(" Indi&cators "), indicatorForm);
    chCFSP = make.Check("chCFSP", QStringLiteral("Combined Fed/State Filer"), "CFSP",
                        QStringLiteral("Indicates participation in the Combined Federal/State Filing Program|"));
    chCorrectedReturns = make.Check("chCorrectedReturns", QStringLiteral("Corrected Returns Only"), "CorrectedReturns",
                                    QStringLiteral("Indicates a Correction Client|"));
    chFinalReturn = make.Check("chFinalReturn", QStringLiteral("Final Return"), "FinalReturn",
                               QStringLiteral("Indicates that all returns for this filer are final returns|"));
    chTerminateBusiness = make.Check("chTerminateBusiness", QStringLiteral("Terminating Business"), "MMREFTermBusiness",
                                     QStringLiteral("Indicates if this filer has terminated business in 2012|"));
    chForeign = make.Check("chForeign", QStringLiteral("Foreign Address"), "Foreign",
                           QStringLiteral("Indicates a foreign address|"));
    chInactive = make.Check("chInactive", QStringLiteral("Filer Is Not Active"), "InActive",
                            QStringLiteral("Indicates if this filer is inactive for reporting year 2012|"));
    for (QWidget* box : std::initializer_list<QWidget*>{chCFSP, chCorrectedReturns, chFinalReturn, chTerminateBusiness, chForeign,
                                                         chInactive})
        indicatorForm->addRow(box);

    QFormLayout* addressForm = nullptr;
    gbAddress = BoundControlGroup(tabGeneral, QStringLiteral(" Filer's A&ddress "), addressForm);
    edStreet1 = make.Edit("edStreet1", "Street1", false, {},
                          QStringLiteral("Filer's delivery address~(Street or P.O. Box)|"));
    edStreet2 = make.Edit("edStreet2", "Street2", false, {},
                          QStringLiteral("Filer's location address~(Suite, room number, etc.)|"));
    edCity = make.Edit("edCity", "City");
    // A caption given as text gets a label made inside the form layout. This one is created by
    // hand and kept in lbCity, so other methods can reach it, for instance to change its text or
    // hide it.
    lbCity = new QLabel(QStringLiteral("City"), gbAddress);
    lbCity->setObjectName(QStringLiteral("lbCity"));
    edState = make.Edit("edState", "State", true);
    edZip = make.Edit("edZip", "Zip", true);
    edZipExt = make.Edit("edZipExt", "ZipExt", true);
    for (TDBEdit* edit : {edState, edZip, edZipExt})
        edit->setProperty("Tag", 65535); // passes the focus on once full
    const QString ssaHint = QStringLiteral("This value is used for SSA electronic filing~(you must still enter an "
                                           "address above)|");
    // The foreign state, postal code and country go into fields of their own and do not replace
    // City, State and Zip. The shared hint tells the user that the address above is still needed.
    edForeignState = make.Edit("edForeignState", "MMREFForeignState", false, {}, ssaHint);
    edPostalCode = make.Edit("edPostalCode", "MMREFPostalCode", false, {}, ssaHint);
    // The combo takes its choices from the data module's Country table, while the value picked
    // goes to the client's MMREFCountryCode field. It is bound here, and its list is read again by
    // ReloadItems in FormCreate.
    coCountryCode = new TDBLookupCombo(&FWDM->Country, QStringLiteral("Code"), QStringLiteral("Country"), gbAddress);
    coCountryCode->setObjectName(QStringLiteral("coCountryCode"));
    BoundControlHint(coCountryCode, QStringLiteral("Country code|"));
    coCountryCode->SetDataField(ClientDS.get(), QStringLiteral("MMREFCountryCode"));
    addressForm->addRow(edStreet1);
    addressForm->addRow(edStreet2);
    addressForm->addRow(lbCity, edCity);
    auto* csz = new QHBoxLayout;
    // Each box wide enough to show all it takes: a 5-digit ZIP was cut to 4.
    for (const auto& [edit, sample] : {std::pair{edState, "WW"}, std::pair{edZip, "000000"}, std::pair{edZipExt, "00000"}}) {
        // The width is measured, not fixed: the sample text in the edit's own font, plus the frame
        // and margins that the current style adds through sizeFromContents. The ZIP sample has six
        // digits, one more than a 5-digit ZIP, to leave some room, and "WW" allows for two of the
        // widest letters. It is measured once, so a font changed later does not alter the minimum.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        const QSize text(edit->fontMetrics().horizontalAdvance(QLatin1String(sample)), edit->fontMetrics().height());
        edit->setMinimumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, edit).width());
        csz->addWidget(edit);
    }
    addressForm->addRow(QStringLiteral("ST / Zip / Ext."), csz);
    addressForm->addRow(QStringLiteral("Foreign State or Province"), edForeignState);
    addressForm->addRow(QStringLiteral("Postal Code"), edPostalCode);
    addressForm->addRow(QStringLiteral("CC"), coCountryCode);
    lbForeignNote = new QLabel(QStringLiteral("For a foreign address, check the 'Foreign Address'\n"
                                              "indicator and enter the City, Postal Code & Country."),
                               tabGeneral);
    lbForeignNote->setObjectName(QStringLiteral("lbForeignNote"));

    // Filer data goes down the left column and indicators and address down the right. The note on
    // foreign addresses sits in row 2, column 1, directly below the address group it explains.
    auto* grid = new QGridLayout(tabGeneral);
    grid->addWidget(name, 0, 0);
    grid->addWidget(identification, 1, 0);
    grid->addWidget(indicators, 0, 1);
    grid->addWidget(gbAddress, 1, 1);
    grid->addWidget(lbForeignNote, 2, 1);
}

// Builds the page for the entity that owns the taxpayer id when it is not the filer. The fields
// mirror those of the General page but are stored under their own Corporate names, so neither page
// overwrites the other. The controls go straight into the page's form layout, without groups.
void TfwClient::BuildCorporatePage()
{
    tabCorporate = BoundControlPage(PageControl, "tabCorporate", QStringLiteral("Corporate"), 1410);
    TBoundControlBuilder make(tabCorporate, ClientDS.get());
    // The taxpayer id is a label and not an edit, because it is entered on the General page and
    // only shown here. It is created without text, so it stays blank until other code fills it.
    lbCorpTIN = new QLabel(tabCorporate);
    lbCorpTIN->setObjectName(QStringLiteral("lbCorpTIN"));
    edCorporateName1 = make.Edit("edCorporateName1", "CorporateName1", false, {}, QStringLiteral("Corporate name line 1|"));
    edCorporateName2 = make.Edit("edCorporateName2", "CorporateName2", false, {},
                                 QStringLiteral("Corporate name line 2~(or transfer agent)|"));
    // Alt+T is also the shortcut of the transfer agent box on the General page. The two do not
    // clash, because Qt ignores shortcuts of widgets that are not visible and only one page is
    // shown at a time.
    chCorporateTransferAgent = make.Check("chCorporateTransferAgent",
                                          QStringLiteral("&Transfer Agent (on name line 2 above)"),
                                          "CorporateTransferAgent");
    edCorporateStreet1 = make.Edit("edCorporateStreet1", "CorporateStreet1");
    edCorporateStreet2 = make.Edit("edCorporateStreet2", "CorporateStreet2");
    edCorporateCity = make.Edit("edCorporateCity", "CorporateCity");
    lbCorporateCity = new QLabel(QStringLiteral("City"), tabCorporate);
    edCorporateState = make.Edit("edCorporateState", "CorporateState", true);
    edCorporateZip = make.Edit("edCorporateZip", "CorporateZip", true);
    edCorporateZipExt = make.Edit("edCorporateZipExt", "CorporateZipExt", true);
    chCorporateForeign = make.Check("chCorporateForeign", QStringLiteral("Foreign address"), "CorporateForeign");
    chCorporateApplies = make.Check("chCorporateApplies", QStringLiteral("Report to IRS"), "CorporateApplies",
                                    QStringLiteral("Reports Corporate information to the IRS, when checked.|"));
    auto* note = new QLabel(QStringLiteral("The Corporate page identifies the entity of the taxpayer id shown when "
                                           "it differs from the filer of the General page. With \"Report to IRS\" "
                                           "checked, electronic filing reports the corporate information in place "
                                           "of the general information."),
                            tabCorporate);
    note->setObjectName(QStringLiteral("memoCorporateInfo"));
    // Without word wrap the long text would stay on one line and force the page to that width.
    note->setWordWrap(true);
    auto* form = new QFormLayout(tabCorporate);
    form->addRow(QStringLiteral("Taxpayer ID"), lbCorpTIN);
    form->addRow(QStringLiteral("Name"), edCorporateName1);
    // The empty caption keeps the second name line in the field column, under the first. The check
    // box in the next row is added without a caption and therefore spans both columns.
    form->addRow(QString(), edCorporateName2);
    form->addRow(chCorporateTransferAgent);
    form->addRow(QStringLiteral("Address"), edCorporateStreet1);
    form->addRow(QString(), edCorporateStreet2);
    form->addRow(lbCorporateCity, edCorporateCity);
    auto* csz = new QHBoxLayout;
    csz->addWidget(edCorporateState);
    csz->addWidget(edCorporateZip);
    csz->addWidget(edCorporateZipExt);
    form->addRow(QStringLiteral("ST / Zip / Ext."), csz);
    form->addRow(chCorporateForeign);
    form->addRow(chCorporateApplies);
    form->addRow(note);
}

// Holds two separate sets of contact data: one for information returns, in the fields ending in
// ForQuestions, and one for the W-3, in Telephone and Contact. Fax with e-mail and the payment
// settlement entity have groups of their own. The four telephone numbers share one picture, so
// they are stored in the same forms.
void TfwClient::BuildContactsPage()
{
    tabContacts = BoundControlPage(PageControl, "tabContacts", QStringLiteral("Contacts"), 1420);
    TBoundControlBuilder make(tabContacts, ClientDS.get());
    QFormLayout* returnsForm = nullptr;
    auto* returns = BoundControlGroup(tabContacts, QStringLiteral(" &Information Returns "), returnsForm);
    edTelephoneForQuestions = make.Edit("edTelephoneForQuestions", "TelephoneForQuestions", false, kFWCliPhonePicture);
    edContactForQuestions = make.Edit("edContactForQuestions", "ContactForQuestions");
    chPrintContact = make.Check("chPrintContact", QStringLiteral("Print contact after telephone"), "PrintContact",
                                QStringLiteral("If checked, the contact name prints directly after the telephone "
                                               "number on Information Returns|"));
    chPrintTelephone = make.Check("chPrintTelephone", QStringLiteral("Always print telephone number"), "PrintTelephone",
                                  QStringLiteral("If checked, the telephone number prints on all Information Returns, "
                                                 "even when not required by IRS|"));
    returnsForm->addRow(QStringLiteral("Phone:"), edTelephoneForQuestions);
    returnsForm->addRow(QStringLiteral("Contact:"), edContactForQuestions);
    returnsForm->addRow(chPrintContact);
    returnsForm->addRow(chPrintTelephone);
    QFormLayout* w3Form = nullptr;
    auto* w3 = BoundControlGroup(tabContacts, QStringLiteral(" &W-3 Contact Information "), w3Form);
    w3->setObjectName(QStringLiteral("gbW3ContactInformation"));
    edTelephone = make.Edit("edTelephone", "Telephone", false, kFWCliPhonePicture);
    edContact = make.Edit("edContact", "Contact");
    // The button stands in the W-3 group because that is where the copy goes: from
    // edTelephoneForQuestions and edContactForQuestions to edTelephone and edContact. It is only
    // created here; no click is connected in this method.
    bCopyContactInformation = new QPushButton(QStringLiteral("&Copy contact information above"), w3);
    bCopyContactInformation->setObjectName(QStringLiteral("bCopyContactInformation"));
    BoundControlHint(bCopyContactInformation, QStringLiteral("Click here to copy the contact and telephone above|"));
    w3Form->addRow(QStringLiteral("Phone:"), edTelephone);
    w3Form->addRow(QStringLiteral("Contact:"), edContact);
    w3Form->addRow(bCopyContactInformation);
    QFormLayout* faxForm = nullptr;
    auto* fax = BoundControlGroup(tabContacts, QStringLiteral(" &E-Mail && Fax Information (1096, W-3) "), faxForm);
    edFax = make.Edit("edFax", "Fax", false, kFWCliPhonePicture);
    edEmail = make.Edit("edEmail", "EMail");
    faxForm->addRow(QStringLiteral("Fax:"), edFax);
    faxForm->addRow(QStringLiteral("E-Mail:"), edEmail);
    QFormLayout* pseForm = nullptr;
    auto* pse = BoundControlGroup(tabContacts, QStringLiteral(" &Payment Settlement Entity Information"), pseForm);
    edPSEName = make.Edit("edPSEName", "T99KPSEName");
    edPSEPhone = make.Edit("edPSEPhone", "T99KPSEPhone", false, kFWCliPhonePicture);
    pseForm->addRow(QStringLiteral("Name:"), edPSEName);
    pseForm->addRow(QStringLiteral("Phone:"), edPSEPhone);
    auto* grid = new QGridLayout(tabContacts);
    grid->addWidget(returns, 0, 0);
    grid->addWidget(w3, 0, 1);
    grid->addWidget(fax, 1, 0);
    grid->addWidget(pse, 1, 1);
}

// Builds the employer settings for Forms W-2 and W-3. The choices stored as one-letter or
// one-digit codes are radio groups, and the other values are check boxes and edits.
void TfwClient::BuildW2Page()
{
    tabW2 = BoundControlPage(PageControl, "tabW2", QStringLiteral("W-2 Setup"), 1440);
    TBoundControlBuilder make(tabW2, ClientDS.get());
    QFormLayout* form = nullptr;
    auto* extra = BoundControlGroup(tabW2, QStringLiteral(" Additional E&mployer Information "), form);
    chW2ComputeFICA = make.Check("chW2ComputeFICA", QStringLiteral("Compute FICA"), "W2ComputeFICA",
                                 QStringLiteral("Indicates whether or not to compute FICA|"));
    edW2EstablishmentNumber = make.Edit("edW2EstablishmentNumber", "W2EstablishmentNumber", true);
    edW3OtherEIN = make.Edit("edW3OtherEIN", "W3OtherEIN", false, kFWCliNineDigits,
                             QStringLiteral("Enter as 9 digits~(no dashes)|"));
    chW2SetControl = make.Check("chW2SetControl", QStringLiteral("Assign employee \"Control\" numbers"), "W2SetControl",
                                QStringLiteral("Indicates whether or not employee Control numbers can be automatically "
                                               "assigned|"));
    chW2SuppressName = make.Check("chW2SuppressName", QStringLiteral("Suppress printing employee's full name"),
                                  "W2SuppressFullName");
    form->addRow(chW2ComputeFICA);
    form->addRow(QStringLiteral("Est #"), edW2EstablishmentNumber);
    form->addRow(QStringLiteral("Other EIN"), edW3OtherEIN);
    form->addRow(chW2SetControl);
    form->addRow(chW2SuppressName);
    // Captions and codes are matched by position: the fifth caption, "Railroad (CT-1)", belongs to
    // the fifth code, "X", and the seventh, "Regular (944)", to "F". A choice must be added or
    // moved in both lists alike, or clients already stored would show the wrong kind of payer.
    rgEmployerCode = make.Radio("rgEmployerCode", QStringLiteral(" Kind of &Payer "),
                                {QStringLiteral("Agriculture (943)"), QStringLiteral("Household"),
                                 QStringLiteral("Military"), QStringLiteral("MQGE"), QStringLiteral("Railroad (CT-1)"),
                                 QStringLiteral("Regular (941)"), QStringLiteral("Regular (944)")},
                                {QStringLiteral("A"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("Q"),
                                 QStringLiteral("X"), QStringLiteral("R"), QStringLiteral("F")},
                                "W2TypeOfEmployer");
    // A code has a meaning only within its own field. "S" is State/Local here but American Samoa
    // in the tax jurisdiction below, and "N" is "None apply" here but the N. Mariana Islands
    // there.
    rgEmployerKind = make.Radio("rgEmployerKind", QStringLiteral(" Kind of &Employer "),
                                {QStringLiteral("Federal govt."), QStringLiteral("State/Local"),
                                 QStringLiteral("State/Local (501c)"), QStringLiteral("501c non-govt."),
                                 QStringLiteral("None apply")},
                                {QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("Y"), QStringLiteral("T"),
                                 QStringLiteral("N")},
                                "W2KindOfEmployer");
    // "Other" is stored as "?", a value of its own, so it can be told apart from a field that was
    // never filled. The agent group below does the same for "Does not apply".
    rgTaxJurisdiction = make.Radio("rgTaxJurisdiction", QStringLiteral(" Tax &Jurisdiction "),
                                   {QStringLiteral("Virgin Islands"), QStringLiteral("Guam"),
                                    QStringLiteral("American Samoa"), QStringLiteral("N. Mariana Islands"),
                                    QStringLiteral("Puerto Rico"), QStringLiteral("Other")},
                                   {QStringLiteral("V"), QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("N"),
                                    QStringLiteral("P"), QStringLiteral("?")},
                                   "MMREFTaxCode");
    QFormLayout* sickForm = nullptr;
    auto* sick = BoundControlGroup(tabW2, QStringLiteral(" Third-Party &Sick Pay Information "), sickForm);
    chW3ThirdPartyIndicator = make.Check("chW3ThirdPartyIndicator", QStringLiteral("Filer is a third-party sick pay payer"),
                                         "W3ThirdPartySickPayPayer");
    // With the money picture -1250.75 and 0.1234 can be entered, while 0.12345 is refused at its
    // fifth decimal.
    edW3ThirdPartySickPayWH = make.Edit("edW3ThirdPartySickPayWH", "W3ThirdPartySickPayWH", false, kFWCliMoneyPicture);
    sickForm->addRow(chW3ThirdPartyIndicator);
    sickForm->addRow(QStringLiteral("Income tax withheld"), edW3ThirdPartySickPayWH);
    rgAgentInformation = make.Radio("rgAgentInformation", QStringLiteral(" A&gent Information "),
                                    {QStringLiteral("2678 Agent"), QStringLiteral("Common Paymaster"),
                                     QStringLiteral("3504 Agent"), QStringLiteral("Does not apply")},
                                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("?")},
                                    "MMREFAgentIndicator");
    QFormLayout* agentForm = nullptr;
    // The group has no caption and is kept as a member, so both agent EINs can be hidden or
    // disabled in one call. It stands in the row below the agent choice to which it belongs.
    gbAgentEins = BoundControlGroup(tabW2, QString(), agentForm);
    edMMREFAgentForEIN = make.Edit("edMMREFAgentForEIN", "MMREFAgentForEIN", false, kFWCliNineDigits);
    edMMREFAgentEIN = make.Edit("edMMREFAgentEIN", "MMREFAgentEIN", false, kFWCliNineDigits);
    agentForm->addRow(QStringLiteral("Agent For EIN"), edMMREFAgentForEIN);
    agentForm->addRow(QStringLiteral("Agent's EIN"), edMMREFAgentEIN);
    auto* grid = new QGridLayout(tabW2);
    grid->addWidget(extra, 0, 0);
    grid->addWidget(rgEmployerCode, 0, 1);
    grid->addWidget(rgEmployerKind, 1, 0);
    grid->addWidget(rgTaxJurisdiction, 1, 1);
    grid->addWidget(sick, 2, 0);
    grid->addWidget(rgAgentInformation, 2, 1);
    grid->addWidget(gbAgentEins, 3, 1);
}

// Builds two tabs, the cooperative setup and the 1098-T instructions. FormCreate hides the second
// one, and for that it needs tab1098TInstructions to be set here first.
void TfwClient::Build1098Pages()
{
    tab1098 = BoundControlPage(PageControl, "tab1098", QStringLiteral("1098 Setup"), 1450);
    TBoundControlBuilder make(tab1098, ClientDS.get());
    QFormLayout* form = nullptr;
    auto* coop = BoundControlGroup(tab1098, QStringLiteral(" 1098 &Cooperative Information  "), form);
    // The five amounts are the totals of the whole cooperative, not the share of one payer; they
    // share the money picture, so negative values and up to four decimals can be entered.
    edT98TotalShares = make.Edit("edT98TotalShares", "T98TotalShares", false, kFWCliMoneyPicture);
    edT98MortgageInterest = make.Edit("edT98MortgageInterest", "T98MortgageInterest", false, kFWCliMoneyPicture);
    edT98RealEstateTaxes = make.Edit("edT98RealEstateTaxes", "T98RealEstateTaxes", false, kFWCliMoneyPicture);
    edT98Amortization = make.Edit("edT98Amortization", "T98Amortization", false, kFWCliMoneyPicture);
    edCapitalReserve = make.Edit("edCapitalReserve", "T98CapitalReserve", false, kFWCliMoneyPicture);
    form->addRow(QStringLiteral("Total shares:"), edT98TotalShares);
    form->addRow(QStringLiteral("Mortgage interest:"), edT98MortgageInterest);
    form->addRow(QStringLiteral("Real estate taxes:"), edT98RealEstateTaxes);
    form->addRow(QStringLiteral("Amortization:"), edT98Amortization);
    form->addRow(QStringLiteral("Capital reserve:"), edCapitalReserve);
    QFormLayout* printForm = nullptr;
    auto* print = BoundControlGroup(tab1098, QStringLiteral(" 1098 &Print Options "), printForm);
    // The two options work in opposite senses: checking this one leaves the apartment number out,
    // while checking the next one adds the ownership dates to the form.
    chT98SuppressApartment = make.Check("chT98SuppressApartment", QStringLiteral("Suppress printing apartment number"),
                                        "T98SuppressApartment",
                                        QStringLiteral("Indicates whether or not the apartment number should print on "
                                                       "Form 1098|"));
    chT98PrintOwnership = make.Check("chT98PrintOwnership", QStringLiteral("Print apartment ownership information"),
                                     "T98PrintOwnership",
                                     QStringLiteral("Indicates whether or not dates of ownership should print on Form "
                                                    "1098|"));
    printForm->addRow(chT98SuppressApartment);
    printForm->addRow(chT98PrintOwnership);
    auto* note = new QLabel(QStringLiteral("A filer that receives payments from payers in a cooperative enters these "
                                           "five amounts; the 1098 form window apportions them to each payer for "
                                           "the current reporting year through its Apportion command."),
                            tab1098);
    note->setObjectName(QStringLiteral("memoT98Instructions"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(tab1098);
    layout->addWidget(coop);
    layout->addWidget(print);
    layout->addWidget(note);

    tab1098TInstructions = BoundControlPage(PageControl, "tab1098TInstructions", QStringLiteral("1098-T Instructions"), 1960);
    // The builder has no memo method, so the memo is named and bound by hand, to the same client
    // row as the other controls. It takes all the spare height of its page.
    memo1098TInstructions = new TDBMemo(tab1098TInstructions);
    memo1098TInstructions->setObjectName(QStringLiteral("memo1098TInstructions"));
    memo1098TInstructions->SetDataField(ClientDS.get(), QStringLiteral("1098TInstructions"));
    auto* tLayout = new QVBoxLayout(tab1098TInstructions);
    tLayout->addWidget(new QLabel(QStringLiteral("NOTE: Instructions print on Copy B of Form 1098-T, provided the GDI "
                                                 "interface is used."),
                                  tab1098TInstructions));
    tLayout->addWidget(memo1098TInstructions, 1);
}

// Lays out the pressure seal forms in the left column and the forms with one recipient to a page
// in the right, with the instructions option beneath both. FormCreate hides this tab, but its
// controls are created and bound all the same.
void TfwClient::BuildCustomizePage()
{
    tabCustomize1099 = BoundControlPage(PageControl, "tabCustomize1099", QStringLiteral("Customize"), 2320);
    TBoundControlBuilder make(tabCustomize1099, ClientDS.get());
    // The lambda makes a framed, centred label that stands for a sheet or a form number. It
    // returns the label, so each call can set the member of the same name.
    const auto panel = [this](const char* name) {
        auto* label = new QLabel(tabCustomize1099);
        label->setObjectName(QLatin1StringView(name));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    pnPSealUp = panel("pnPSealUp");
    pnPSealDown = panel("pnPSealDown");
    lbPSFormNumber = panel("lbPSFormNumber");
    pnOneDown = panel("pnOneDown");
    lbOneUpFormNumber = panel("lbOneUpFormNumber");
    // QLabel has no clicked signal, so the dialog sees mouse clicks on these labels through its
    // event filter. Only the four labels listed act as order links; pnPSealDown is not among them
    // and gets neither hint nor filter.
    for (QLabel* link : {pnPSealUp, lbPSFormNumber, pnOneDown, lbOneUpFormNumber}) {
        BoundControlHint(link, QStringLiteral("Click to order this form online~(requires an Internet connection)|"));
        link->installEventFilter(this);
    }
    chSuppressInstructions = make.Check("chSuppressInstructions", QStringLiteral("Suppress Instructions"),
                                        "SuppressInstructionsA");
    auto* grid = new QGridLayout(tabCustomize1099);
    grid->addWidget(new QLabel(QStringLiteral("Pressure Seal Forms"), tabCustomize1099), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("One Recipient/Page"), tabCustomize1099), 0, 1);
    grid->addWidget(pnPSealUp, 1, 0);
    grid->addWidget(pnPSealDown, 2, 0);
    grid->addWidget(lbPSFormNumber, 3, 0);
    grid->addWidget(pnOneDown, 2, 1);
    grid->addWidget(lbOneUpFormNumber, 3, 1);
    grid->addWidget(chSuppressInstructions, 4, 0, 1, 2);
    // The handler is called once by hand, because the events are wired only later and nothing else
    // would bring the page in line with the box at this point. It comes last so that the labels
    // and the check box exist.
    chSuppressInstructionsClick();
}

#include "moc_FWCli.cpp"
