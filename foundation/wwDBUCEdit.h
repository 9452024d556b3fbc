#pragma once
// The name and address edit: optionally capitalises the first letter of every
// word as it is typed.
#include <QLineEdit>

class TwwDBUCEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TwwDBUCEdit(QWidget* parent = nullptr);

    bool CapitalizeFirst() const { return FCapitalizeFirst; }
    void SetCapitalizeFirst(bool value);

    // `text` with every letter in [from, to) that starts a word upper-cased.
    static QString CapitalizeWordStarts(const QString& text, int from, int to);

private:
    void TextEdited();
    void RememberText();

    bool FCapitalizeFirst = false;
    QString FTextBeforeEdit;
};
