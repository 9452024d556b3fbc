#pragma once
// The rules a form's table applies to its return rows, whoever inserts or
// posts them (the window's commands, Totals, imports, batch tools): defaults
// of a new row, stamps and checks at save, the recipient master after a save,
// the calculated fields. A plain class over a table and a description, so a
// test drives it without a window; the window lends it its busy flags and
// moves the focus for it.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

#include "frame/FormDescription.h"
#include "platform/Table.h"

// What the rules read and set of their window.
struct TRuleWindowState {
    bool& Importing;
    bool& BatchUpdating;
    bool& Printing;
    bool& Locating;
    bool& ShowingTotals;
    bool& SaveAndInsert;
    QString& ClientId;
    QString& TinSnapshot;
    bool& TinMatchingApplies;
};

// The last posted row's address and TIN type, for the next new row.
struct TLastAddress {
    QString City, State, Zip, ZipExt, Street3, TinType;
    QString ForeignState, ForeignPostalCode, CountryCode; // the foreign set of swapped boxes
    bool Foreign = false;
    QHash<QString, bool> Marks; // the description's remembered fields
    QHash<QString, QString> Values; // the fields of the LastOrClientNumber defaults
    QHash<QString, QDate> Dates;    // the fields of the LastDate defaults; an invalid date: none
};

// The focus moves the rules ask of the window; all may be left empty.
struct TRuleControls {
    std::function<void(const QString& control)> Focus;
    std::function<void(const QString& combo)> DropDown;
    std::function<QString()> FocusedControl;
    // The notes button's picture for the current row.
    std::function<void(int image)> NotesGlyph;
    // Boxes a refused save points at, in the warning colour until the row's next change.
    std::function<void(std::span<const char* const> boxes)> MarkBoxes;
};

// A row's bulk TIN control number: 1 to 9,999,999 from one generator seeded
// once from the system's random source, drawn again while the client's table
// already holds it.
int NewBulkTinId(const TTable& table, const QString& clientId);
// That generator: every number a return is given (control numbers, account
// numbers) is drawn from it, below the bound.
quint32 DrawReturnNumber(quint32 bound);

// The master of taxpayers the form's type looks up ("1" recipients, "2"
// employees, "0" none): a pick copies a master row into the table's row
// (true when one was copied); a save copies the row into its master.
bool PickLookupMaster(const TFormDescription& form, TTable& table);
void SaveLookupMaster(const TFormDescription& form, TTable& table, int counter);

// A foreign address on one line: the city cut to 27, ", ", the state or
// province, a blank and the postal code, each trimmed.
QString ForeignCityLine(const QString& city, const QString& state, const QString& postalCode);
// The upper-cased name of a country code in the Country table, else the code as it stands.
QString ForeignCountryText(const QString& code);

// The calculated field holding TReturnRules::CheckSum.
inline const QString kCheckSumField = QStringLiteral("CheckSum");

class TReturnRules {
public:
    TReturnRules(TTable& table, const TFormDescription& description, const TRuleWindowState& state);

    // Declares the calculated fields (while the table is closed) and hooks the
    // insert, post and calculation events.
    void Attach();

    void txFormBeforeInsert();
    void txFormAfterInsert();
    void txFormBeforePost();
    void txFormAfterPost();
    void txFormCalcFields();

    void RememberLastAddress();
    // Does nothing for a correction client; else a blank field stops the save
    // with string 1006 and the focus on its control.
    void CheckRequiredField(const QString& control, const QString& caption);

    // The form's own calculated fields, run after the shared ones and before
    // the payer state ids.
    std::function<void(TDataSet& row)> OnOwnCalcFields;
    TRuleControls Controls;
    TLastAddress Last;
    bool TextImportActive = false; // a text import adds the rows

    // The sum of the form's CheckSum rows (the months), added as whole units
    // of 1/10000 so that a sum of cents never drifts from the box it is held
    // against. Kept in the calculated field kCheckSumField of a form that has
    // such rows, before the form's own calculated fields run.
    static qint64 CheckSum(const TFormDescription& form, TDataSet& row);
    static bool HasCheckSum(const TFormDescription& form);
    static bool CorrectionClient();
    static QString ClientText(const QString& field);
    static bool ClientFlag(const QString& field);
    // The client's number field; 0 without a client or such a field.
    static double ClientNumber(const QString& field);
    QString TinSnapshotOf() const;
    // The trimmed state id of the pseudo-state on the current row's state lines; empty without one.
    const QString& PseudoStateId() const { return FPseudoStateId; }

private:
    TField& Field(const QString& name) { return FTable.FieldByName(name); }
    QString Text(const QString& name) { return Field(name).AsString(); }
    void Focus(const QString& control);
    void RunSaveCheck(const TSaveCheck& check);
    void PadDeliveryPoint();
    void CheckCorrectionMark(const QString& control);
    void CheckDistinctCodes(const TSaveCheck& check);
    void CheckOwnRule(const TSaveCheck& check);
    void CheckAmountNeedsField(const TSaveCheck& check, bool negativeToo);
    void CheckAmountAbove(const TSaveCheck& check);
    void CheckAmountMarkNeedsMark(const TSaveCheck& check);
    void CheckOneAmountOnly(const TSaveCheck& check);
    void CheckTin();
    void CheckLimits();
    void CheckRequiredDate(const QString& control, const TSaveCheck& check);
    void CheckRequiredText(const QString& control, const TSaveCheck& check);
    void CheckDuplicateTin();
    QString FieldOfControl(const QString& control) const;
    // The client's state id row of a state: its id as stored and the taxable mark.
    struct TPayerStateRow {
        QString Id;
        bool Taxable = false;
        bool Found = false;
    };
    TPayerStateRow PayerStateRow(const QString& state);
    void SetInsertDefault(const TInsertDefault& value);
    bool RowFlag(const char* field); // false for no field
    void CalcEDeliveryTag();
    void CalcTaxpayerId();
    QString CalculatedName(std::span<const TNamePart> parts, int width);
    void CalcForeignAddress();
    // A field of the foreign set; a table whose foreign set is bound elsewhere has none of these.
    QString ForeignText(const char* field) const;
    void SetForeignText(const char* field, const QString& text);
    void CalcPayerState(const TPayerStatePair& pair);

    TTable& FTable;
    const TFormDescription& FDescription;
    TRuleWindowState FState;
    TTable FStateIds; // a cursor of its own on CSID, so the shared one stays put
    QString FPseudoStateId;
};
