#pragma once
// What the raw engines' tests share: a file-port printer, the active client
// "ACME" with a full payer block, returns filled from a form's own layout
// tables, the two dialogs set up as Print Forms sets them, and the text
// every item of the tables must show for the return the window stands on.
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "FormsTestSupport.h"
#include "RawStreamReader.h"
#include "foundation/AmountMask.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "frame/AddressBlocks.h"
#include "frame/RawFormRuns.h"
#include "frame/RawLayout.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/PelmPrt.h"
#include "support/FakePrintSystem.h"
#include "support/TestHelpers.h"

// One finished job of the file port.
struct TRawJob {
    QString Name;
    QByteArray Bytes;
};

class RawLayoutsTest : public FormWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The returns of a form: `count` recipients, every box of the layouts filled.
    void AddFilledReturns(int row, int count, const std::function<void(int, QVariantHash&)>& adjust = {});
    // The window of a form, on its first return.
    TFormTemplate* OpenFilled(int row, int count, const std::function<void(int, QVariantHash&)>& adjust = {});

    // Print Forms' part for each engine: the payer block, the printer object,
    // the dialog filled, then `choose` ticks the boxes and Print is pressed.
    // True when the run ended without an error.
    // `make` builds a dialog of the test's own kind.
    using TMakeDotMatrixDlg = std::function<std::unique_ptr<TDotMatrixDlg>(QWidget*)>;
    using TMakeLaserDlg = std::function<std::unique_ptr<TLaserDlg>(QWidget*)>;
    bool RunDotMatrix(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose,
                      const TMakeDotMatrixDlg& make = {});
    bool RunLaser(TFormTemplate& window, const std::function<void(TLaserDlg&)>& choose,
                  const TMakeLaserDlg& make = {});
    QString LastMessage;   // of the dialog, when the run ended
    QString LastError;     // of the exception that left the run
    bool PrinterSuppressZeros = false; // the printer's, when the run ended
    QString Queue;         // the printer the runs print on

    // The payer block as Print Forms fills it, and the one the layouts print.
    void FillPayerBlock(TFormTemplate& window, bool narrow);
    void FillDialog(TFormTemplate& window, TPrintOptionsDlg& dialog);
    bool PressPrint(TFormTemplate& window, TPrintOptionsDlg& dialog, const std::function<void()>& run);

    // Returns of the window marked printed.
    static int PrintedCount(TFormTemplate& window);
    QList<TRawJob> Jobs() const;
    QString OverlayPath(const QString& file) const;
    // A stored overlay whose PCL is a reset and a marker text.
    QByteArray WriteOverlay(const QString& file);

    // What an item shows for the current return of `window`; `noApartment`:
    // the recipient block leaves its apartment line out.
    QString ExpectedText(const TRawItem& item, TFormTemplate& window, bool truncate, bool noApartment = false) const;
    QString ExpectedPayerLine(int line) const { return ExpectedPayer.Lines[line - 1]; }

    // Every item of a dot-matrix form in the lines from `first`: its text at
    // its column, and nothing printed outside the items.
    void ExpectDotMatrixForm(const QStringList& lines, int first, std::span<const TRawItem> items,
                             TFormTemplate& window);
    // The moves of one form (from `at`) against the items that apply.
    void ExpectLaserForm(const QList<TPclMove>& moves, int at, std::span<const TRawItem> items,
                         TFormTemplate& window, int slot, int linesPerForm, bool overlay, bool fedCopyA,
                         bool truncate, float rowAdjust = 0, float columnAdjust = 0);
    static int ApplicableCount(std::span<const TRawItem> items, bool overlay, bool fedCopyA);

    TFakePrintSystem prints;
    QTemporaryDir port;
    TClientAddressRecord ExpectedPayer; // the block the layouts must print
};
