#pragma once
// The "Tip of the Day" window: one tip at a time, the next on request.
#include <QColor>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TTipForm : public QDialog {
public:
    explicit TTipForm(QWidget* parent = nullptr);

    void SetHeader(const QString& header);
    void SetTipBackground(const QColor& color);
    void SetTips(const QStringList& tips);
    QStringList Tips() const { return m_tips; }
    // The index of the tip shown (16 bits, as it is stored).
    void SetTipIndex(quint16 index);
    quint16 TipIndex() const { return m_index; }

    void FormShow();
    void bNextTipClick();

    QLabel* lbHeader;
    QFrame* pnTip;
    QLabel* imgTip;
    QLabel* TipText;
    QCheckBox* chShowTips;
    QPushButton* bNextTip;
    QPushButton* bClose;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTip();

    QStringList m_tips;
    quint16 m_index = 0;
};
