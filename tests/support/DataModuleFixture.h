#pragma once
// A data module on a data file of its own, with last year's file beside it,
// and the main window's services recorded instead of shown.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/FWDMod.h"

class TDataModuleFixture {
public:
    TDataModuleFixture();
    ~TDataModuleFixture();

    QString ThisYearPath() const { return FDir.filePath(QStringLiteral("FW2012.abs")); }
    QString PriorYearPath() const { return FDir.filePath(QStringLiteral("FW2011.ABS")); }

    // A setup for a start by user with session; the notices land in Notices.
    TDataModuleSetup Setup(const QString& session = QStringLiteral("{SESSION-1}"),
                           const QString& lastSession = QString(),
                           const QString& user = QStringLiteral("preparer"));
    TFWDM& Start(const TDataModuleSetup& setup);
    TFWDM& Start() { return Start(Setup()); }
    // This year's file as a first start leaves it: its fixed tables made and
    // seeded, copied from a file made once for this build of the test program.
    // A start then finds them instead of making them again; the window tests
    // start so, the tests of the first start itself do not.
    void CopyFixedTables();
    void Stop() { FModule.reset(); }
    TFWDM& Module() { return *FModule; }

    // Last year's file with its fixed tables, created on first use.
    TDatabase& PriorYear();
    void ClosePriorYear() { FPriorYear.reset(); }

    std::vector<std::pair<QString, QString>> Notices; // title, text
    QStringList PaneTexts;
    int SavedSessions = 0;

private:
    QTemporaryDir FDir;
    std::unique_ptr<TFWDM> FModule;
    std::unique_ptr<TDatabase> FPriorYear;
};

// Rows of a table of db, counted through the layer.
int RowCount(TDatabase& db, const QString& tableName);
