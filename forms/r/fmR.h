#pragma once
// The 1099-R form (distributions from pensions, annuities, retirement plans,
// IRAs and insurance contracts): its description, and the window's hooks
// left: the box 2b arrow, the box 10 notice page
// and the recipient instructions.
#include <functional>

#include "frame/fmFormTemplate.h"

class QLabel;
class QUrl;

const TFormDescription& RDescription();

class TfwR : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwR(QWidget* parent = nullptr);

    void FormCreate() override;
    void pn10DblClick();
    void muMainFilePrintInstructionsClick();
    // FORMS/2012/RI2012.PDF of the program's forms folder.
    static QString InstructionsFile();

    // Opens a document in the desktop's viewer without waiting; false when none starts.
    std::function<bool(const QUrl&)> OpenDocument;

protected:
    void ControlDoubleClicked(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build2bArrow();
    void Show2bArrow(const QString& arrow);
    QLabel* lb2bDirection = nullptr;
};
