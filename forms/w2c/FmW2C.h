#pragma once
// The W-2c window: its description, and the hooks only a correction of a
// wage statement has: the federal and the state and local page, the fetch of
// the employee's W-2, the employer state ids, the reporting-state list and
// the W-3c's box 12 amounts.
#include <QString>
#include <QStringList>
#include <memory>

#include "forms/w2c/W3CTotals.h"
#include "forms/w2c/uW3COptions.h"
#include "frame/fmFormTemplate.h"

const TFormDescription& W2CDescription();

// The amount when the trimmed code is a deferred-compensation code
// (D, E, F, G, H, S, Y, AA, BB, EE); else 0.
TCurrency W2CDeferredCompensationAmount(const QString& code, TCurrency amount);
// The amount when the trimmed code is "CC"; else 0.
TCurrency W2CCodeCCAmount(const QString& code, TCurrency amount);

class TfwW2C : public TFormTemplate {
    Q_OBJECT
public:
    enum class TPage { Federal, StateLocal };

    explicit TfwW2C(QWidget* parent = nullptr);
    ~TfwW2C() override;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    bool RefreshFilerHeader() override;

    // ---- The two pages ----
    void ShowContainer(TPage page);
    void bContainerSwapClick();
    TPage ShownPage() const { return FPage; }

    // ---- Record rules of the window ----
    // The next new row takes this row's address and Year.
    void RememberNewRecordDefaults();
    // A blank state clears its id; else a blank id takes the client's id for the state.
    void FillStateId(const QString& stateField, const QString& idField);
    // The client's state ids as the drop-down items of the four id boxes.
    void LoadStateIdLists();
    // The W-3c options' reporting states: an empty entry, then the states of the non-void rows.
    void ListReportingStates();
    static TCurrency DeferredCompensationAmount(const QString& code, TCurrency amount)
    {
        return W2CDeferredCompensationAmount(code, amount);
    }
    static TCurrency CodeCCAmount(const QString& code, TCurrency amount) { return W2CCodeCCAmount(code, amount); }

    // ---- The fetch of the employee's W-2 ----
    void FetchOriginalW2();
    void FetchDialogUserButton1Click();
    TTable FetchTable;
    std::unique_ptr<TLookupDialog> FetchDialog;
    // Stands in for the fetch dialog's modal run when set (tests choose the row there).
    std::function<bool(TLookupDialog&)> OnFetchDialog;

    // ---- File > "Electronic Reporting..." (Ctrl+E) into the EFW2C "W2REPORT" ----
    void muMainFileMagMediaClick() override;

    // ---- File > Import > "ASCII Text File..." ----
    void ImportTextFile();

    // ---- Printing and the W-3c (FmW2CPrint.cpp) ----
    void muMainFilePrintFormsClick() override;
    const TW3CTotals& W3CTotals() const { return FW3cTotals; }
    int W3CFormCount() const { return FW3cFormCount; }

    // ---- The listings: control report, register, state and local wages ----
    void ControlReportClick();
    void RegisterListingClick();
    void StateWageReportClick();

    TfmW3COptions* W3COptions() const { return FW3COptions.get(); }
    const QStringList& StateIdList() const { return FStateIds; }

protected:
    QString EntryFocusControl() override;
    void NewRecordStarting() override { ShowContainer(TPage::Federal); }
    void ControlDoubleClicked(QWidget* control) override;
    void BuildPrintAddress() override;
    bool SummaryOptionsAccepted() override;
    void PrepareSummaryTotals() override;
    QString OwnTokenValue(const QString& token) override;
    TCurrency OwnAmountValue(const QString& key) override;
    void TotalsCounted(const TTotalsResult& result) override;
    QString TotalsReportingState() override;

private:
    void PlaceControls();
    void BuildButtons();
    void ConnectTools();
    void ConnectEntry();
    void ShowEmployerBlock();
    void ShowEmptyTableHint();
    bool OpenFetchTable();
    void CloseFetchTable();
    void CopyFetchedW2(bool amounts);
    void ControlFocusOut(QWidget* control);
    bool EditingRow() const;
    void ConnectReports();

    TPage FPage = TPage::Federal;
    std::unique_ptr<TfmW3COptions> FW3COptions;
    QStringList FStateIds;
    TW3CTotals FW3cTotals{};
    int FW3cFormCount = 0;
    QToolButton* bContainerSwap = nullptr;
};

// The open W-2c window, while there is one.
extern TfwW2C* fwW2C;
