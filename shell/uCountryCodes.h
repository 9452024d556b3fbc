#pragma once
// The list of the FIPS 10-4 country codes, for the codes of foreign addresses.
// One instance lives from the program's start to its end; it lists the shared
// Country table in its name order, and a letter key jumps to that letter.
#include <QWidget>

class QTableWidget;
class TTable;

class TfwCountryCodes : public QWidget {
    Q_OBJECT
public:
    explicit TfwCountryCodes(QWidget* parent = nullptr);
    ~TfwCountryCodes() override;

    // The table the grid shows; the data module's Country table unless set.
    void SetCountryTable(TTable* country);
    void LoadGrid();
    // A letter moves to the first country at or after it; false for other keys.
    bool CountryGridKeyPress(QChar key);

    QTableWidget* CountryGrid = nullptr;

signals:
    // Shown or hidden, so the Help menu's check mark follows.
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTable* Country() const;
    void SelectCurrentCountry();

    TTable* FCountry = nullptr;
};

extern TfwCountryCodes* fwCountryCodes;
