/*
 * Declares a modal dialog that edits one client row and its state ids through two separate
 * binders. A caller constructs it on a register reference, sets the mode, calls Execute and
 * afterwards can read Authorized. Page builders fill the widget pointers, and handlers then work
 * on those widgets, the binders and a few private flags that carry state from one handler to the
 * next. In copy mode, state ids pass through an in-memory list on their way to the new client.
 * Escape, the window's close button and Cancel are separate ways in, with FormCloseQuery holding
 * the rule on whether the dialog may close.
 */
#pragma once
// The client dialog: adds, edits or copies one client (filer) on the data
// module's Client row, with the client's state ids and master password.
// Created by the register per use, given its mode, run modally and freed.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "clients/ClientServices.h"
#include "platform/DataSource.h"
#include "platform/Table.h"

// Pointer and unique_ptr members need only these declarations, while TTable and TClientServices
// are members by value and so need their full headers above.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TDBBinder;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupCombo;
class TDBMemo;
class TDBRadioGroup;
class TTableNoteSource;
class TfwLocateClient;
class TfmGetPasswordDlg;
class TfmPasswordDlg;

// The notices shown while a state id of these states is typed.
struct TStateIdNotice {
    // The three pointers own nothing, so they must point to text that outlives the entry, such as
    // string literals.
    const char* State;
    const char* Title;
    const char* Text;
};
// Returns a reference, so the list has to outlive the call; callers read it in place and cannot
// change it.
const std::vector<TStateIdNotice>& FWCliStateNotices();

class TfwClient : public QDialog {
    Q_OBJECT
public:
    // The values are explicit and have gaps, so neither count on consecutive numbers nor loop from
    // one to the next. ModeEdit and AbortResult are both 3: compare Mode() with the former and the
    // result of Execute with the latter. AbortResult also stays clear of QDialog's own Rejected
    // (0) and Accepted (1).
    enum TMode : int { ModeNew = 0, ModeEdit = 3, ModeCopy = 5 };
    // The result of a dialog closed by its timer.
    static constexpr int AbortResult = 3;

    explicit TfwClient(TfwLocateClient& clientRegister, QWidget* parent = nullptr);
    // Defined out of line because the unique_ptr members hold types that are only declared here;
    // destroying them needs the complete types.
    ~TfwClient() override;

    // Call this before Execute, which prepares the pages from the mode. It takes a plain int, so
    // the compiler does not stop a value such as 4 that matches no TMode.
    void SetMode(int mode);
    int Mode() const { return FMode; }
    // Prepares the pages for the mode and runs the dialog modally.
    int Execute();
    bool Authorized() const { return FAuthorized; }

    // Handlers.
    void FormShow();
    // The handlers are ordinary methods, not declared under a slots section, so connect them by
    // member pointer or lambda; a string-based SLOT() lookup would not find them.
    void SaveClient();
    void bOkayClick();
    void bApplyClick();
    void bCancelClick();
    void edIDExit();
    void coTINTypeChange();
    void chForeignClick();
    void chCorporateForeignClick();
    // The argument is an index, not a check state. Qt's check-state signal also carries an int, so
    // wiring it straight here would compile, but Qt::Checked is 2 and would be taken for TPP
    // whichever box was clicked.
    void ExclusiveK(int checked); // 0 PSE, 1 EPF, 2 TPP
    void bCopyContactInformationClick();
    void bNotesClick();
    void PageControlChange();
    void chSuppressInstructionsClick();
    // Wire buttons to this through a lambda that passes the wanted value. A direct connection to
    // clicked(bool) would hand over the button's checked state, which is false for a button that
    // is not checkable.
    void OpenVendorForm(bool pressureSeal);
    // Qt delivers timeouts from whichever event loop is running, so this can be called while
    // another modal dialog is open on top of this one.
    void Timer1Timer();
    // State ids and the master password.
    void UpdateStateIdButtons();
    void CsidGridDblClick();
    void coStateExit();
    void bSaveCsidClick();
    void bDeleteCsidClick();
    void edStateIDEnter();
    void edStateIDExit();
    void bPasswordClick();
    void Authorize();
    // Copies the register's current client into the inserted row.
    void CopyFromSource();
    // The id is passed in because the copied entries hold no client id of their own. One list
    // entry with state, state id and indicator becomes a state id for newId, not for the client it
    // was read from.
    void WriteCopiedStateIds(const QString& newId);
    // The closing rule; true when the dialog may close.
    bool FormCloseQuery();
    void UpdateButtons();

    // QDialog's default handling of both Escape and the window's close button ends in reject(), so
    // this override also sees exits that did not come from the Cancel button. Calls to accept() or
    // done() do not pass through it.
    void reject() override;

    std::unique_ptr<TDBBinder> ClientDS;
    std::unique_ptr<TDBBinder> StateIdsDS;

    // Top panel.
    TDBEdit* edID = nullptr;
    TDBEdit* edTaxYear = nullptr;
    QLabel* RzDBLabel1 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* tabGeneral = nullptr;
    QWidget* tabCorporate = nullptr;
    QWidget* tabContacts = nullptr;
    QWidget* tabStateID = nullptr;
    QWidget* tabW2 = nullptr;
    QWidget* tab1098 = nullptr;
    QWidget* tab1098TInstructions = nullptr;
    QWidget* tabCustomize1099 = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bHelp = nullptr;
    QPushButton* bNotes = nullptr;
    QPushButton* bPassword = nullptr;
    QPushButton* bPrevTab = nullptr;
    QPushButton* bNextTab = nullptr;
    QLabel* PaintBox = nullptr;
    QLabel* DBText2 = nullptr;

    // General.
    TDBEdit* edName1 = nullptr;
    TDBEdit* edName2 = nullptr;
    TDBCheckBox* chTransferAgent = nullptr;
    TDBEdit* edNameControl = nullptr;
    TDBComboBox* coTINType = nullptr;
    TDBEdit* edTIN = nullptr;
    TDBEdit* edRTN = nullptr;
    TDBEdit* edOfficeCode = nullptr;
    TDBCheckBox* chPSE = nullptr;
    TDBCheckBox* chEPF = nullptr;
    TDBCheckBox* chTPP = nullptr;
    TDBCheckBox* chCFSP = nullptr;
    TDBCheckBox* chCorrectedReturns = nullptr;
    TDBCheckBox* chFinalReturn = nullptr;
    TDBCheckBox* chTerminateBusiness = nullptr;
    TDBCheckBox* chForeign = nullptr;
    TDBCheckBox* chInactive = nullptr;
    TDBEdit* edStreet1 = nullptr;
    TDBEdit* edStreet2 = nullptr;
    TDBEdit* edCity = nullptr;
    QLabel* lbCity = nullptr;
    TDBEdit* edState = nullptr;
    TDBEdit* edZip = nullptr;
    TDBEdit* edZipExt = nullptr;
    TDBEdit* edForeignState = nullptr;
    TDBEdit* edPostalCode = nullptr;
    TDBLookupCombo* coCountryCode = nullptr;
    QGroupBox* gbAddress = nullptr;
    QLabel* lbForeignNote = nullptr;

    // Corporate.
    QLabel* lbCorpTIN = nullptr;
    TDBEdit* edCorporateName1 = nullptr;
    TDBEdit* edCorporateName2 = nullptr;
    TDBCheckBox* chCorporateTransferAgent = nullptr;
    TDBEdit* edCorporateStreet1 = nullptr;
    TDBEdit* edCorporateStreet2 = nullptr;
    TDBEdit* edCorporateCity = nullptr;
    QLabel* lbCorporateCity = nullptr;
    TDBEdit* edCorporateState = nullptr;
    TDBEdit* edCorporateZip = nullptr;
    TDBEdit* edCorporateZipExt = nullptr;
    TDBCheckBox* chCorporateForeign = nullptr;
    TDBCheckBox* chCorporateApplies = nullptr;

    // Contacts.
    TDBEdit* edTelephoneForQuestions = nullptr;
    TDBEdit* edContactForQuestions = nullptr;
    TDBCheckBox* chPrintContact = nullptr;
    TDBCheckBox* chPrintTelephone = nullptr;
    TDBEdit* edTelephone = nullptr;
    TDBEdit* edContact = nullptr;
    QPushButton* bCopyContactInformation = nullptr;
    TDBEdit* edFax = nullptr;
    TDBEdit* edEmail = nullptr;
    TDBEdit* edPSEName = nullptr;
    TDBEdit* edPSEPhone = nullptr;

    // W-2 setup.
    TDBCheckBox* chW2ComputeFICA = nullptr;
    TDBEdit* edW2EstablishmentNumber = nullptr;
    TDBEdit* edW3OtherEIN = nullptr;
    TDBCheckBox* chW2SetControl = nullptr;
    TDBCheckBox* chW2SuppressName = nullptr;
    TDBRadioGroup* rgEmployerCode = nullptr;
    TDBRadioGroup* rgEmployerKind = nullptr;
    TDBRadioGroup* rgTaxJurisdiction = nullptr;
    TDBCheckBox* chW3ThirdPartyIndicator = nullptr;
    TDBEdit* edW3ThirdPartySickPayWH = nullptr;
    TDBRadioGroup* rgAgentInformation = nullptr;
    QGroupBox* gbAgentEins = nullptr;
    TDBEdit* edMMREFAgentForEIN = nullptr;
    TDBEdit* edMMREFAgentEIN = nullptr;

    // 1098 setup, 1098-T instructions, customize.
    TDBEdit* edT98TotalShares = nullptr;
    TDBEdit* edT98MortgageInterest = nullptr;
    TDBEdit* edT98RealEstateTaxes = nullptr;
    TDBEdit* edT98Amortization = nullptr;
    TDBEdit* edCapitalReserve = nullptr;
    TDBCheckBox* chT98SuppressApartment = nullptr;
    TDBCheckBox* chT98PrintOwnership = nullptr;
    TDBMemo* memo1098TInstructions = nullptr;
    TDBCheckBox* chSuppressInstructions = nullptr;
    QLabel* pnPSealUp = nullptr;
    QLabel* pnPSealDown = nullptr;
    QLabel* lbPSFormNumber = nullptr;
    QLabel* pnOneDown = nullptr;
    QLabel* lbOneUpFormNumber = nullptr;

    // State ids.
    TDBGrid* CsidGrid = nullptr;
    TDBLookupCombo* coState = nullptr;
    // The id field and the indicator box are plain Qt widgets, unlike the data-aware ones around
    // them. What is typed here stays in the widget until code reads it, and moving to another row
    // does not by itself refresh it.
    QLineEdit* edStateID = nullptr;
    QCheckBox* chStateIndicator = nullptr;
    QLabel* lbStateIndicator = nullptr;
    QPushButton* bSaveCsid = nullptr;
    QPushButton* bDeleteCsid = nullptr;

    QTimer* Timer1 = nullptr;
    // The states in name order, for the state combo.
    TTable StateTable;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Sees events only for objects on which this dialog was installed as a filter. Returning true
    // consumes the event, so the watched widget never gets it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds its own copies of the values, so an entry stays valid after the table it was read from
    // moves to another row.
    struct TCopiedStateId {
        QString State;
        QString StateId;
        bool Indicator = false;
    };

    void FormCreate();
    void BuildTopPanel(QWidget* panel);
    void BuildGeneralPage();
    void BuildCorporatePage();
    void BuildContactsPage();
    void BuildStateIdPage();
    void BuildW2Page();
    void Build1098Pages();
    void BuildCustomizePage();
    // Has to run after the pages are built: connecting from a null widget only logs a Qt warning
    // and leaves the handler unconnected.
    void WireEvents();
    void ClientDSStateChange();
    void ClientDSDataChange(const class TField* field);
    void ApplyForeignLayout();
    // Separate from ApplyForeignLayout because the corporate page has no country combo, foreign
    // state or postal code field to switch to; it has only the city, state and zip widgets.
    void ApplyCorporateForeignLayout();
    void ApplyCorporateDefaults();
    void ShowModePicture();
    void ShowPage(QWidget* page, QWidget* focus);
    void StepPage(int direction);
    void InsertNewClient();
    void CancelClient();
    bool Editing() const;
    void DeleteUnsavedStateIds(const QString& id);
    bool ClientIdOnFile(const QString& id) const;
    void CheckBeforeSave();

    // Held by reference, so the register must outlive the dialog. It is declared before FServices
    // and is therefore initialised first.
    TfwLocateClient& FRegister;
    TClientServices FServices;
    int FMode = ModeNew;
    bool FCloseRequest = false;
    // Empty until assigned, and calling an empty std::function throws std::bad_function_call, so
    // test it before use.
    std::function<void(TDataSource&, const TField*)> FSavedStateIdsHandler;
    bool FAuthorized = false;
    // The save and click handlers take no arguments, so a flag like this keeps its value from one
    // call to the next until code resets it, including when a handler leaves early.
    bool FApplyOnly = false;
    bool FStateIdNoticeShown = false;
    // Entries left from an earlier copy would be written again with the next one, so the list must
    // hold only the current source client's ids when it is written out.
    std::vector<TCopiedStateId> FCopyList;
    std::unique_ptr<TTableNoteSource> FNoteSource;
    // This pointer and the next start empty and own what they are given, so check them before use
    // and do not delete the object elsewhere.
    std::unique_ptr<TfmGetPasswordDlg> FOwnGetPassword;
    std::unique_ptr<TfmPasswordDlg> FOwnPassword;
};
