#pragma once
// The 1098-C window (a donated motor vehicle, boat or airplane, from the
// donee to the donor): its description, and its own hooks: box 7's warning
// colour and the vehicle's make, model and year joined for the Locate grid.
#include "frame/fmFormTemplate.h"

class TfmT98cDateRange;

const TFormDescription& T98CDescription();

class TfwT98C : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwT98C(QWidget* parent = nullptr);

protected:
    // Line 3 of the control report's header: the date ranges of the run.
    void ControlReportMade(TrptControl& report) override;
    // The date ranges asked and put on the table as its filter.
    bool ControlReportLimited() override;
    void ControlReportUnlimited() override;
    void FocusColoursPainted(QWidget* now) override;
    void ControlHovered(QWidget* control) override;

private:
    void FillVehicle(TDataSet& row);
    // Yellow with its hint while box 7 is set, focus or not; else white without one.
    void ShowBox7Warning();

    // Kept while the window lives: a second report offers the last ranges.
    TfmT98cDateRange* FDateRange = nullptr;
};
