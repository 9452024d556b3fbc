#pragma once
// The 1098-T window (tuition statement, from an educational institution or
// insurer to each student): its description, and the Student Instructions
// command, which edits the filer's additional copy B instructions.
#include <QStringList>

#include "frame/fmFormTemplate.h"

const TFormDescription& T98TDescription();

class TfwT98T : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwT98T(QWidget* parent = nullptr);

    // The client dialog on its 1098-T instructions page, then the filer header again.
    void muMainFileStudentInstructionsClick();

    // The filer's instructions wrapped for the instructions page, again before
    // every print run; "~INS1" to "~INS25" print its first lines.
    void PrepareInstructionLines();
    QString OwnTokenValue(const QString& token) override;
    bool BeforeCopyPasses(bool singleRecord) override;

    QStringList InstructionLines;
};
