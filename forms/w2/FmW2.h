#pragma once
// The W-2 window: its description, and the hooks only a wage statement has:
// Compute FICA, the box 12, box 1, New Jersey box 14, state-line and Indiana
// reactions of field entry, the box 11 switch, and the queries the W-2's
// printing, reports and e-file read.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "forms/w2/W2Fica.h"
#include "frame/fmFormTemplate.h"

class QToolButton;
class TFormImage;

const TFormDescription& W2Description();

// ---- Queries, as plain functions of their values ----

// The amount of the last slot whose code equals `code` exactly; zero when none.
TCurrency Box12Amount(const TBox12Codes& codes, const TBox12Amounts& amounts, const QString& code);
// With a code: true unless the client's tax jurisdiction code starts with it;
// without one: true unless it starts with G, N, P, S or V. An empty client code is none of them.
bool IsOutsideJurisdiction(const QString& clientCode, const QString& code);
// A box 14 line the roll forward carries: "DE " or "DS " first.
bool IsCarriedBox14Line(const QString& text);
// True when the state-id table holds a row of the client (ids compared trimmed).
bool HasClientStateIds(TTable& stateIds, const QString& clientId);
// The New Jersey box 14 defaults, lines A to C.
QStringList NewJerseyBox14Defaults();

class TfwW2 : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwW2(QWidget* parent = nullptr);
    ~TfwW2() override;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    bool RefreshFilerHeader() override;

    // ---- Compute FICA ----
    // Sets the two working sums; the sum of the FICA base codes' amounts.
    TCurrency SumBox12ForFica();
    void ComputeFicaWages();
    void ComputeMedicareTax();
    void ComputeSocialSecurityTax();
    // The client computes FICA and is neither a CT-1 nor an MQGE employer.
    bool FicaEnabled() const;
    void bUpdateFICAClick();
    void muMainToolsComputeFICAClick();
    TCurrency FBox12CodeHTotal = 0;
    TCurrency FBox12AaBbEeTotal = 0;

    // ---- Field entry ----
    void co12Exit(int slot);
    void ed12Exit(int slot);
    void chRETClick();
    void edWagesChange();
    void coStateExit();
    void coState1Exit();
    void coState2Exit();
    void edLocalEnter(int line);
    void edLocalExit();
    // The box 11 switch: to the "Not Sec 457" panel, or back.
    void bNonqualSwitchClick(bool toNot457);
    bool FNonqualTabStop = true;
    bool FNonqualNot457TabStop = true;

    // ---- Queries of the current row and the active client ----
    // The plan number of the pseudo-state "99" of the current row.
    QString FFliPlanNumber();
    TCurrency Box12Amount(const QString& code);
    bool IsVirginIslands() const;
    bool IsGuam() const;
    bool IsAmericanSamoa() const;
    bool IsNorthernMarianaIslands() const;
    bool IsPuertoRico() const;
    bool IsOutsideJurisdiction(const QString& code) const;
    static bool IsCarriedBox14Line(const QString& text) { return ::IsCarriedBox14Line(text); }
    bool HasClientStateIds() const;

    // ---- The state and local wage report ----
    void muMainFileStateWageReportClick();

    // ---- The SSA e-file and its import ----
    void muMainFileMagMediaClick() override;
    void muMainFileImportW2REPORTClick();

    // ---- Dot-matrix printing (FmW2DotMatrix.cpp) ----
    void PrepareDotMatrix(TDotMatrixDlg& dialog) override;

    // ---- W-3 totals: what the last Totals run left, for the W-3 printing ----
    // The W-3 printing sets FW3TotalsMode, runs muMainFileTotalsClick, then reads these.
    int FW3FormCount = 0;
    std::array<TCurrency, 16> FW3BoxTotals{}; // [1] box 1 to [15] box 19 (W2Totals' rows); [0] unused
    QString FW3StateCode;    // box 15
    QString FW3StateId;
    QString FW3SickPayRecap; // box 13
    bool& FW3TotalsMode;     // the template's transmittal mode, cleared by every run

    // ---- Fields of the imports and the printing ----
    bool& FTextImportActive; // the rules' text-import flag
    bool FImportLineOverflow = false;
    bool FPaperSwitched = false;
    QStringList FImportFields;
    std::unique_ptr<TFormImage> FFormImage;

protected:
    // ---- Printing (FmW2Print.cpp) ----
    bool BeforeCopyPasses(bool singleRecord) override;
    bool ReturnPassesFilter() override;
    void BuildPrintAddress() override;
    void PrepareSummaryTotals() override;
    void PrepareSummaryAlignment() override;
    QString OwnTokenValue(const QString& token) override;
    TCurrency OwnAmountValue(const QString& box) override;

    void DataSourceStateChange() override;
    void TotalsCounted(const TTotalsResult& result) override;
    // The foreign boxes show the foreign line and country of a browsed row.
    void ControlHovered(QWidget* control) override;

private:
    void PlaceControls();
    void BuildButtons();
    void ConnectEntry();
    void NQPlansOf(TDataSet& row);
    bool EditingRow() const;
    bool EntryBusy() const;
    void MarkStateWages(int line, bool marked);
    void ClearStateLine(int line);
    TBox12Codes Box12Codes();
    TBox12Amounts Box12Amounts();
    void ShowForeignHint(QWidget* control);
    void ShowEmployerIdHint(QWidget* panel);
    void ControlFocusOut(QWidget* control);
    void ControlFocusIn(QWidget* control);
    void FocusMoved(QWidget* from, QWidget* to);

    QToolButton* bUpdateFICA = nullptr;
    QToolButton* bNonqualTo457 = nullptr;
    QToolButton* bNonqualToNot457 = nullptr;
};

// The open W-2 window, while there is one.
extern TfwW2* fwW2;
