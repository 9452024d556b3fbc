#pragma once
// The 1099-G window (certain government payments): its description, and its
// one hook: the filer's-use amount as the print-and-mail file words it.
#include "frame/fmFormTemplate.h"

const TFormDescription& GDescription();

// "INTEREST " and the amount as "###.00" for an amount above 0 and below
// 1000; empty for any other.
QString GMailBlankBoxText(TCurrency blankBox);

class TfwG : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwG(QWidget* parent = nullptr);

    void FormCreate() override;

private:
    void MailBlankBoxOf(TDataSet& row);
};
