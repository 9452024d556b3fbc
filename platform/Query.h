#pragma once
// An SQL statement with named parameters (:name). ExecSQL runs it and returns
// the rows it changed; Open runs a SELECT and gives its rows as a read-only
// dataset with the same field access as a table. Parameter values are always
// bound, never written into the statement text.
#include "platform/DataSet.h"

#include <QVariant>
#include <memory>
#include <vector>

class TDatabase;

class TParam {
public:
    explicit TParam(const QString& name) : FName(name) {}
    const QString& Name() const { return FName; }

    void SetAsString(const QString& value);
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsBoolean(bool value);          // bound as 1 or 0
    void SetAsCurrency(qint64 units);       // bound as whole units of 1/10000
    void SetAsFloat(double value);
    void SetAsDate(const QDate& value);     // bound as ISO text, like the stored dates
    void SetAsDateTime(const QDateTime& value);
    void SetAsBlob(const QByteArray& value);
    void SetValue(const QVariant& value);
    void Clear();                           // NULL
    const QVariant& Value() const { return FValue; }

private:
    QString FName;
    QVariant FValue;
};

class TQuery : public TDataSet {
public:
    explicit TQuery(TDatabase* database = nullptr);
    ~TQuery() override;

    void SetDatabase(TDatabase* database);
    TDatabase* Database() const { return FDatabase; }
    void SetSQL(const QString& sql);        // closes the query; parameters are re-read
    const QString& SQL() const { return FSql; }
    TParam& ParamByName(const QString& name);   // raises when the text has no such parameter
    int ParamCount() const { return int(FParams.size()); }

    int ExecSQL();                          // rows inserted, updated or deleted
    int RowsAffected() const { return FRowsAffected; }

protected:
    void DoOpen(std::vector<TFieldDef>& dataFields) override;
    void DoClose() override;
    bool DoFirst() override;
    bool DoLast() override;
    bool DoNext() override;
    bool DoPrior() override;
    int DoRecordCount() override;
    bool DoRefresh() override;
    TBookmark DoBookmark() const override;
    bool DoGotoBookmark(const TBookmark& bookmark) override;
    bool DoBookmarkValid(const TBookmark& bookmark) override;
    QString DisplayName() const override;

private:
    std::unique_ptr<class TDbStatement> Prepare();
    bool LoadRow(int row);

    TDatabase* FDatabase = nullptr;
    QString FSql;
    std::vector<TParam> FParams;
    int FRowsAffected = 0;
    std::vector<TRecordBuffer> FRows;
    int FRow = -1;
};
