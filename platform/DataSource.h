#pragma once
// The link between a dataset and the controls that show it: tells them when the
// record or the dataset's state changes, and lets a control start an edit when
// the user types (AutoEdit).
#include "platform/DataSet.h"

#include <functional>

class TDataSource {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return FDataSet; }
    TDataSetState State() const;

    // A bound control calls this before it changes a field: with AutoEdit a
    // browsed record is put in edit; true when the dataset is now editable.
    bool Edit();

    bool AutoEdit = true;
    // field is the changed field, or null when the whole record changed.
    std::function<void(TDataSource&, const TField* field)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;
    // Before a post: a control stores what was typed into it and not yet
    // stored, and may raise to refuse the post.
    std::function<void(TDataSource&)> OnUpdateRecord;

private:
    friend class TDataSet;
    TDataSet* FDataSet = nullptr;
};
