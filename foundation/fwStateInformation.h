#pragma once
// The small reference window of the states with their CFSP and FIPS codes.
// One instance lives from the program's start to its end; it lists the shared
// States table by name, and a letter key jumps to the first state of that letter.
// The grid stands for the table: choosing a row moves the table's cursor there.
#include <QWidget>
#include <memory>

class QTableWidget;
class TAutoSize;
class TTable;

class TfwStateInformation : public QWidget {
    Q_OBJECT
public:
    explicit TfwStateInformation(QWidget* parent = nullptr);
    ~TfwStateInformation() override;

    static constexpr int HelpContext = 171;

    // The data module's States table, which the grid shows; the window puts it
    // in name order. Without one, the window opens its own on `database`.
    void SetStatesTable(TTable* states);
    void OpenStatesTable(class TDatabase& database);
    TTable* States() const { return FStates; }

    QTableWidget* StateGrid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void PlaceFromSettings();
    void LoadGrid();
    void SelectCurrentState();
    bool StateGridKeyPress(QChar key);
    void StateGridRowChanged(int row);

    TTable* FStates = nullptr;
    std::unique_ptr<TTable> FOwnStates;
    TAutoSize* AutoSize1 = nullptr;
    bool FLoading = false;
};

extern TfwStateInformation* fwStateInformation;
