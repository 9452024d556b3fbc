#pragma once
// The Preferences dialog: the user's desktop switches, balloon hints, focus
// colours, printers, per-form print offsets and the postal data of the
// pressure-seal forms.
//
// The hint look, the focus colours, the printer names and the offsets act on
// the running program as soon as they change; everything else waits for
// Apply. The opener reloads the stored settings afterwards, which undoes the
// live changes that were never applied.
#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

#include "shell/Ef_Edit.h"
#include "foundation/MainWindowServices.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDBBinder;
class TDBCheckBox;
class TDBEdit;
class TEnhLabel;
class TLEDCheckBox;
class TfwMain;

// The 16 standard colours in a 4 by 4 grid: the left button or "F" picks the
// foreground, the right button or "B" the background.
class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);
    static const std::array<QColor, 16>& GridColors();
    int ForegroundIndex() const { return FForeground; }
    int BackgroundIndex() const { return FBackground; }
    void SetForegroundIndex(int index);
    void SetBackgroundIndex(int index);
    QColor ForegroundColor() const { return GridColors()[FForeground]; }
    QColor BackgroundColor() const { return GridColors()[FBackground]; }
    QSize sizeHint() const override;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int CellAt(const QPoint& point) const;
    int FForeground = 0;
    int FBackground = 0;
    int FCursor = 0;
};

class TfwPreferences : public QDialog {
    Q_OBJECT
public:
    enum TPage { Desktop, FocusColors, Printers, Offsets, PostalServices };

    explicit TfwPreferences(TfwMain* main, QWidget* parent = nullptr);
    ~TfwPreferences() override;

    // Opens the other programs' pages (forms catalogue, postal bulletin board).
    std::function<void(const QUrl&)> OpenUrl;
    // Opens a topic of the program's help; nothing when unset.
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;

    void SetPage(int page);
    bool Modified() const;

    // Commands, as their buttons run them. Apply ends through ErrorAbort when
    // a check fails.
    void bApplyClick();
    void bOkayClick();
    void bCancelClick();
    void bPrintClipRectangleClick();
    void bPELMFormsClick();
    void bHintFontClick();
    void RzURLLabel1Click();
    // The offset edits are left: the typed text is stored or refused.
    void OffsetEditExit(TLblEdit* edit);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabDesktop = nullptr;
    QWidget* TabFocusColors = nullptr;
    QWidget* TabPrinters = nullptr;
    QWidget* TabLaserOffsets = nullptr;
    QWidget* TabUSPS = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bHelp = nullptr;

    // Desktop: the General check boxes by name, then the hints.
    QCheckBox* GeneralBox(const QString& name) const;
    QCheckBox* chWantBackground = nullptr;
    QCheckBox* chAutoSelect = nullptr;
    QCheckBox* chEnterIsTab = nullptr;
    QCheckBox* chAutomaticReturn = nullptr;
    QGroupBox* gbHints = nullptr;
    TLblComboBox* coHintShape = nullptr;
    std::array<QToolButton*, 4> sbStyle{}; // UR, UL, LR, LL: pictures 0 to 3
    QLabel* lbPosition = nullptr;
    QSlider* trackbarShowTime = nullptr;
    QSlider* trackbarHideTime = nullptr;
    QLabel* lbShowTime = nullptr;
    QLabel* lbHideTime = nullptr;
    QPushButton* bHintFont = nullptr;
    TLblComboBox* HintColorCombo = nullptr;
    QLabel* lbTestHints = nullptr;
    TLEDCheckBox* chHintsDisabled = nullptr;

    // Focus colours.
    TColorGrid* ColorGrid = nullptr;
    QLineEdit* edCurrentSetting = nullptr;
    TLEDCheckBox* chFocusDisabled = nullptr;

    // Printers.
    QGroupBox* rgConfigureFor = nullptr;
    QButtonGroup* ConfigureForGroup = nullptr;
    TLblComboBox* coReportPrinter = nullptr;
    TLblComboBox* coFormPrinter = nullptr;
    QCheckBox* chAdjustClipping = nullptr;
    QCheckBox* chNewJobPerPage = nullptr;
    QSpinBox* edBatchSize = nullptr;
    QSpinBox* edVReg = nullptr;
    QLabel* lbBatchSize = nullptr;
    QLabel* lbVReg = nullptr;
    QGroupBox* gbW2DotMatrix = nullptr;
    QRadioButton* rbW21Wide = nullptr;
    QRadioButton* rbW22Wide = nullptr;
    QSpinBox* edColumnOffset = nullptr;
    QLabel* lbColumnOffset = nullptr;
    QCheckBox* chAutomaticRelease = nullptr;
    QCheckBox* chAutomaticDownload = nullptr;
    QPushButton* bPrintClipRectangle = nullptr;
    QPushButton* bPELMForms = nullptr;

    // Offsets.
    QListWidget* listSupportedForms = nullptr;
    QGroupBox* rgPrinterType = nullptr;
    QButtonGroup* PrinterTypeGroup = nullptr;
    TLblEdit* edLaserRowOffset = nullptr;
    TLblEdit* edLaserColumnOffset = nullptr;

    // US Postal Services, bound to the Indicia row.
    TDBEdit* edIMBMID = nullptr;
    TDBEdit* edIMBSID = nullptr;
    TDBEdit* edIMBBID = nullptr;
    std::array<TDBEdit*, 5> edIndiciaLine{};
    TDBCheckBox* cbPrintIndicia = nullptr;
    QLabel* lbIMBMID = nullptr;
    QLabel* lbIMBSID = nullptr;
    QLabel* lbIMBBID = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDesktopPage();
    void BuildHintsGroup(QWidget* page);
    void BuildFocusColorsPage();
    void BuildPrintersPage();
    void BuildOffsetsPage();
    void BuildPostalPage();
    void BuildButtons();
    void FormCreate();
    void FormShow();

    void MarkModified();
    void UpdateHintsGroup();
    void ApplyHintLook();
    void TrackBarsChanged();
    void ColorGridChanged();
    void HintColorChanged();
    void UpdateFocusCaption();
    void rgConfigureForClick();
    void PrinterChosen(bool reportList);
    void ShowSelectedOffsets();
    void rgPrinterTypeClick();
    void TabLaserOffsetsShow();
    void UpdateBatchSpinner();
    void UpdateIdLabels();
    void CancelIndiciaEdit();
    void Guarded(const std::function<void()>& command);
    QChar Configuration() const;
    bool ShowingGdiOffsets() const;

    TfwMain* FMain;
    TDBBinder* FIndicia = nullptr;
    QList<QCheckBox*> FGeneralBoxes;
    bool FLoading = true;
    bool FApplied = false;
};
