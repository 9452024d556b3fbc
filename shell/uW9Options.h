#pragma once
// "Form W-9 Options": which W-9 requests a print run makes, for the current
// line of the bulk TIN results or for every line of the chosen result codes.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TStatusPane;

class TfmW9Options : public QDialog {
    Q_OBJECT
public:
    explicit TfmW9Options(QWidget* parent = nullptr);

    // The current line's recipient, and its code followed by its TIN.
    void SetRecipient(const QString& name);
    void SetSelectedResult(const QString& codeAndTin);

    bool SelectedRecipientOnly() const;
    bool ResponseCodes1To3() const;
    bool ResponseCode4() const;
    bool ResponseCode5() const;
    bool ResponseCode6() const;
    bool ResponseCode7() const;
    bool ResponseCode8() const;
    bool NothingSelected() const;
    // Item 0 "Selected Recipient Only" to 6 "Response Code 8".
    bool ItemChecked(int item) const;

    static constexpr int ItemCount = 7;

    TStatusPane* paneSelectedRecipient = nullptr;
    QLabel* lbSelectedRecipient = nullptr;
    QGroupBox* cbResponses = nullptr;
    std::array<QCheckBox*, ItemCount> Items{};
    QGroupBox* gbResponseCodes = nullptr;
    std::array<QLabel*, 8> CodeLabels{}; // lb1 to lb8
    QPushButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ItemClicked(int item);
};
