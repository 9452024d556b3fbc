#pragma once
// The options of the IRSTAX import of the form windows: what was found for
// the active client, and whether payment amounts come along (always offered
// ticked). The W-2 window's EFW2 import options derive from it.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The captions of an import's options: the IRSTAX import's, or a derived dialog's.
struct TImportOptionsTexts {
    const char* Caption = "IRSTAX Import Options";
    const char* FileLabel = "IRSTAX File Specification:";
    const char* FirstCount = "Total \"A\" Records:";
    const char* SecondCount = "Total \"B\" Records:";
    const char* Amounts = "Include payment amount information";
    const char* Lines[3] = {"General recipient information (name, address, taxpayer id) will be ",
                            "imported. Payment amount information will not be imported unless",
                            "the \"Include payment amount information\" indicator is checked."};
};

class TfmIRSTAX : public QDialog {
    Q_OBJECT
public:
    explicit TfmIRSTAX(QWidget* parent = nullptr);

    void SetFileSpec(const QString& fileName);
    void SetARecordCount(int count);
    void SetBRecordCount(int count);
    bool IncludePaymentInfo() const;

    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label3;
    QCheckBox* chIncludePaymentInfo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    TfmIRSTAX(const TImportOptionsTexts& texts, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Derived options dialogs add their controls here, above the buttons.
    QVBoxLayout* OptionsLayout() const { return FOptions; }

private:
    QString FFileSpec;
    QString FFileLabel;
    QVBoxLayout* FOptions;
};

extern TfmIRSTAX* fmIRSTAX;
