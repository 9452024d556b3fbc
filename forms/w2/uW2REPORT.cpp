/*
 * Supplies the captions and explanatory lines of the W2REPORT import options and hands them to
 * TfmIRSTAX, which provides the dialog itself.
 */
#include "forms/w2/uW2REPORT.h"

TfmW2REPORT* fmW2REPORT = nullptr;

namespace {

TImportOptionsTexts W2ReportOptionsTexts()
{
    TImportOptionsTexts texts;
    texts.Caption = "W2REPORT (EFW2) Import Options";
    texts.FileLabel = "W2REPORT File Specification:";
    texts.FirstCount = "Total \"RE\" Records:";
    texts.SecondCount = "Total \"RW\" Records:";
    texts.Amounts = "Include wages and withholding ";
    texts.Lines[0] = "General employee information (name, address, SSN, etc.) will be  ";
    texts.Lines[1] = "imported.  Wages and withholding will not be imported unless the";
    texts.Lines[2] = "\"Include wages and withholding \" indicator below is checked.";
    return texts;
}

} // namespace

// The texts come from a free function because they are needed before the base, and so before this
// object's own part, is constructed.
TfmW2REPORT::TfmW2REPORT(QWidget* parent) : TfmIRSTAX(W2ReportOptionsTexts(), parent)
{
    setObjectName(QStringLiteral("fmW2REPORT"));
}

#include "moc_uW2REPORT.cpp"
