#pragma once
// The W-3c options of a W-2c print run, owned by the W-2c window. What the
// window fills before the dialog shows: the reporting-state list.
#include <QDialog>

class QComboBox;

class TfmW3COptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmW3COptions(QWidget* parent = nullptr);
    QComboBox* coReportingState = nullptr;
};
