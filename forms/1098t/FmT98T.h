#pragma once
// The 1098-T window (tuition statement, from an educational institution or
// insurer to each student): its description, and the Student Instructions
// command, which edits the filer's additional copy B instructions.
#include "frame/fmFormTemplate.h"

const TFormDescription& T98TDescription();

class TfwT98T : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwT98T(QWidget* parent = nullptr);

    // The client dialog on its 1098-T instructions page, then the filer header again.
    void muMainFileStudentInstructionsClick();
};
