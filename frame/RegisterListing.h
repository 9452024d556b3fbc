#pragma once
// Register listings: one line pair per recipient with name, taxpayer id and
// address, over a form window's table in its current order, with the hash of
// the taxpayer ids; the 1099 listing's special modes list only the records
// without a TIN, with a TIN matching error, or without a CFSP code. And the
// question how a control report or listing is output.
#include <QString>
#include <functional>

#include "platform/Report.h"

class TTable;
class TfmControlReportDlg;

struct TRegisterClient {
    QString Name1, ClientId, TaxYear, Tin, TinType;
    bool SuppressDashes = false;
};

class TrptRegister {
public:
    TrptRegister(TTable& table, const TRegisterClient& client, const QString& title);
    virtual ~TrptRegister() = default;

    TReport Report;
    qint64 FHashOfTin = 0;

    TTable& DataSet() const { return FTable; }
    // "Sorting Preference" until the data set's index names one.
    QString SubTitle();
    QString TaxpayerIdText() const;

protected:
    TReportLabel* Label(const char* name);

    TTable& FTable;
    TRegisterClient FClient;
};

class Trpt1099Register : public TrptRegister {
public:
    Trpt1099Register(TTable& table, const TRegisterClient& client,
                     const QString& title = QStringLiteral("1099 Register Listing"));
    // The data set is unfiltered again when the listing goes.
    ~Trpt1099Register() override;

    void SetMissingTinMode(bool on);
    void SetTinErrorMode(bool on);
    void SetCfspExceptionMode(bool on);
    bool MissingTinMode() const { return FMissingTinMode; }
    bool TinErrorMode() const { return FTinErrorMode; }
    bool CfspExceptionMode() const { return FCfspExceptionMode; }

    // After printing or previewing: the notice when nothing was listed.
    void ReportAfterPreview(const std::function<void()>& hideNotice,
                            const std::function<void(const QString&, const QString&)>& showNotice);

    // The mark of the child band: "(G)", "(C)" or "VOID", the later winning.
    static QString VoidMark(bool correctedG, bool correctedC, bool isVoid);
    // Everything up to and including the first blank, then the mode's name.
    static QString ModeTitle(const QString& title, const QString& mode);

private:
    void SwitchMode(const QString& name, const QString& filter, bool childBand);

    bool FMissingTinMode = false;
    bool FTinErrorMode = false;
    bool FCfspExceptionMode = false;
};

// The report output choice: true "Print now (no preview)", false "Preview";
// anything but OK ends the command silently.
enum class TReportOutputKind { ControlReport, RegisterListing, MissingTinRegister, CfspExceptionRegister,
                               TinErrorRegister };
bool AskReportOutput(TfmControlReportDlg& dialog, TReportOutputKind kind, const QString& formName,
                     bool* truncateTins = nullptr);
