#pragma once
// Splits full names into their parts during the W-2 import.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

enum class TNameFormat { None = -1, FirstMiddleLast = 0, LastFirstMiddle = 1 };

struct TParsedName {
    QString Full;
    QString First;
    QString Middle;
    QString Last;
};

// Splits name.Full by the format; true when the names stand without the
// user's check. The full name is tidied in place (commas and double blanks).
bool ParseName(TParsedName& name, TNameFormat format);

// The parser window's result when the user ends the import.
constexpr int kParseAbortResult = 3;

class TfmParse : public QDialog {
    Q_OBJECT
public:
    explicit TfmParse(QWidget* parent = nullptr);

    // Forgets the chosen name format (at the start of every import).
    void ResetParser();
    void SetFullName(const QString& text);
    void SetFirstName(const QString& text);
    void SetMiddleName(const QString& text);
    void SetLastName(const QString& text);
    QString FullName() const;
    QString FirstName() const;
    QString MiddleName() const;
    QString LastName() const;
    QString FSuffix;
    TNameFormat Format() const;
    // The split of the edits' names; false when the user must check it.
    bool ParseName();

    QLineEdit* Fullname;
    QLineEdit* Firstname;
    QLineEdit* Middlename;
    QLineEdit* Lastname;
    QGroupBox* NameFormat;
    QRadioButton* rbFirstMiddleLast;
    QRadioButton* rbLastFirstMiddle;
    QPushButton* bReformat;
    QPushButton* bAccept;
    QPushButton* bAbort;
    QPlainTextEdit* Memo1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NameFormatClick();
    void bReformatClick();
    void bAcceptClick();

    QButtonGroup* FFormats;
    QWidget* FExplain;
};

extern TfmParse* fmParse;
