#pragma once
// The pop-up in which the user makes a box of a form window a tab stop or not.
// One instance lives from the program's start to its end.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfmCustomizeTabStops : public QDialog {
    Q_OBJECT
public:
    explicit TfmCustomizeTabStops(QWidget* parent = nullptr);
    ~TfmCustomizeTabStops() override;

    // The box's caption; empty shows "(no caption)".
    void SetBoxCaption(const QString& caption);
    // Forgets the last choice, so the next SetCurrentTabStop preselects.
    void ClearChoice();
    // Chooses the item of the box's current state when none is chosen yet.
    void SetCurrentTabStop(bool tabStop);
    // At the point, kept on the screen.
    void SetPosition(const QPoint& point);
    bool IsTabStop() const;
    // The item chosen: 0 tab stop, 1 not; -1 none.
    int ItemIndex() const;

    QLabel* Label2;
    QGroupBox* rgFieldName;
    QRadioButton* rbTabStop;
    QRadioButton* rbNoTabStop;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* FItems;
};

extern TfmCustomizeTabStops* fmCustomizeTabStops;
