/*
 * Keeps a source and its dataset registered with each other: a change of dataset detaches from the
 * old one before it attaches to the new, and the destructor takes the same path with null.
 */
#include "platform/DataSource.h"

TDataSource::TDataSource(TDataSet* dataSet)
{
    SetDataSet(dataSet);
}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    if (FDataSet)
        FDataSet->DetachSource(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AttachSource(this);
}

TDataSetState TDataSource::State() const
{
    return FDataSet ? FDataSet->State() : TDataSetState::Inactive;
}

bool TDataSource::Edit()
{
    if (!FDataSet)
        return false;
    if (AutoEdit && FDataSet->State() == TDataSetState::Browse)
        FDataSet->Edit();
    // The state is read afresh, as Edit() may have just changed it.
    return FDataSet->State() == TDataSetState::Edit || FDataSet->State() == TDataSetState::Insert;
}
