#pragma once
// The steps the print-run tests of the system printer share: Print Forms
// with the setup confirmed and the dialog's boxes set by the test, the PDF
// options of a per-recipient copy, and the folder the PDFs go to.
#include <QCheckBox>
#include <QTemporaryDir>
#include <functional>

#include "FormsTestSupport.h"
#include "printing/GDIprt.h"
#include "printing/PrintDialogSupport.h"
#include "printing/uPDFOptions.h"

class GdiPrintRunTest : public FormWindowTest {
protected:
    // Print Forms with the setup confirmed; `press` sets the dialog's boxes and presses Print.
    void PrintForms(TFormTemplate* w, const std::function<void(TGDIDlg&)>& press)
    {
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
        prompter.OnDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TGDIDlg&>(shown);
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                box->setChecked(false);
            press(dialog);
            return int(QDialog::Rejected);
        });
        Trigger(w, QStringLiteral("muMainFilePrintForms"));
    }
    static void Check(QCheckBox* box)
    {
        if (!box->isChecked())
            box->click();
    }
    // The PDF options of a per-recipient copy: the whole run one file.
    void AnswerPdfOptionsOneFile()
    {
        prompter.OnDialog([](QDialog& options) {
            dynamic_cast<TfmPDFOptions&>(options).chSingleFile->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
    QString File(const QString& name) const { return dir.filePath(name); }

    TInstantClock clock;
    QTemporaryDir dir;
};
