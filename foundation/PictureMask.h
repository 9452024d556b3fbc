#pragma once
// Input pictures of the entry boxes, such as "{*9#}" (nine digits) or
// "{(*3{#}) ,*3{#}-, }*3{#}-*4{#}" (a telephone):
//   #  a digit            ?  a letter           &  a letter, upper-cased
//   @  any character      ;x the character x itself
//   *n x  exactly n times x     * x  x any number of times
//   [ ]  optional         { }  grouping         ,  alternatives, the first that fits wins
// Any other character stands for itself. A literal that is the only thing the
// picture can take next is filled in as the user types past it, so 2175551234
// typed into the telephone above becomes 217-555-1234.
#include <QString>
#include <QValidator>
#include <memory>

class TPictureMask {
public:
    // Raises std::invalid_argument for a picture that does not parse.
    explicit TPictureMask(const QString& picture);
    ~TPictureMask();
    TPictureMask(const TPictureMask&) = delete;
    TPictureMask& operator=(const TPictureMask&) = delete;

    enum class TFit { Complete, Partial, Refused };
    // Fits text to the picture: fills in the literals typed past and the
    // cases the picture asks for. Partial: a beginning of a fitting text.
    TFit Fit(QString& text) const;
    // One text that fits, with 9 for a digit, A for a letter and X for any
    // character ("(999) 999-9999"), and the words that say so.
    QString Example() const;
    // "'217' is not complete: type it as (999) 999-9999, 9 being a digit."
    QString IncompleteMessage(const QString& text) const;
    const QString& Picture() const { return FPicture; }

    struct TProgram;

private:
    QString FPicture;
    std::unique_ptr<TProgram> FProgram;
};

// Lets an edit take only what fits its picture (and its maximum length).
class TPictureValidator : public QValidator {
    Q_OBJECT
public:
    TPictureValidator(const QString& picture, QObject* parent);
    const TPictureMask& Mask() const { return FMask; }
    State validate(QString& input, int& position) const override;

private:
    TPictureMask FMask;
};
