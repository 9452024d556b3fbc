#pragma once
// A progress bar counted in parts: the caller sets the total and how many
// parts are complete, or advances it by one.
#include <QProgressBar>

class TPartsProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TPartsProgressBar(QWidget* parent = nullptr);

    int TotalParts() const { return FTotalParts; }
    int PartsComplete() const { return FPartsComplete; }
    void SetTotalParts(int total);
    void SetPartsComplete(int parts);
    void IncPartsByOne();
    // Every part complete.
    void Fill();

signals:
    // After every change of the total or of the parts complete.
    void PartsChanged();

private:
    void ShowParts();

    int FTotalParts = 0;
    int FPartsComplete = 0;
};
