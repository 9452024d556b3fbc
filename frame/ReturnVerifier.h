#pragma once
// The checks of Verify: what the IRS needs of the filer and of every return
// that is not void, each finding one line of the warning log, in a fixed
// order, then the rows of the form's description. It reads and never writes;
// the window walks the rows and shows the log.
#include <QString>
#include <functional>

#include "frame/FormDescription.h"

class TDataSet;

// The filer's fields that Verify reads.
struct TVerifyClient {
    QString Id, Tin, Name1, Street1, City, State, Zip;
    bool Foreign = false;
    bool CorporateApplies = false;
    QString CorporateName1, CorporateStreet1, CorporateCity, CorporateState, CorporateZip;
    bool CorporateForeign = false;
    bool CorrectedReturns = false;
    bool Cfsp = false; // takes part in the Combined Federal/State Filing program
};

class TReturnVerifier {
public:
    using TLineSink = std::function<void(const QString& line)>;

    TReturnVerifier(const TFormDescription& form, const TVerifyClient& client, TLineSink addLine);

    void CheckFiler();
    // A void row is skipped and counts nowhere.
    void CheckRow(TDataSet& row);
    // An empty line and the missing-TIN percentage, when a TIN was missing.
    void AddMissingTinSummary();

    int NonVoidRows() const { return FNonVoid; }
    int MissingTins() const { return FMissingTins; }

private:
    void CheckFilerAddress();
    void CheckCorporateAddress();
    void CheckRowIdentity(TDataSet& row, int id);
    void CheckRowAddress(TDataSet& row, int id);
    void CheckLimits(TDataSet& row, int id);
    void CheckAccountAndCfsp(TDataSet& row, int id);
    void CheckAccount(TDataSet& row, int id);
    void CheckCfsp(TDataSet& row, int id);
    // A shared finding the form's rows place themselves; false: it runs in its own place.
    bool PlacedByRows(TVerifyRowKind kind) const;
    void CheckNegativeAmounts(TDataSet& row, int id);
    void AddClientLine(const char* format);
    void AddRowLine(int id, const QString& text);

    const TFormDescription& FForm;
    TVerifyClient FClient;
    TLineSink FAddLine;
    int FNonVoid = 0;
    int FMissingTins = 0;
};
