#pragma once
// The writer of the IRS Publication 1220 file "IRSTAX": one transmitter
// record, payer blocks of one form type each (A, B..., C, K...), and the end
// of transmission. It owns the record buffer, the counters, the sequence
// numbers and the totals; a form's writer adds the form's own positions of
// the payee record. A run appends to an existing file after the user has
// seen the filers already in it.
//
// The caller fills the public fields before the call that uses them and keeps
// the calling order: SetFolder, Open, WritePayer, WritePayee per return,
// WriteCRecord, WriteKRecords, WriteFRecord, CloseFile. The file changes only
// when WriteFRecord completes the run.
#include <QByteArray>
#include <QAnyStringView>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

#include "efile/EfileSession.h"
#include "efile/FixedRecord.h"
#include "foundation/Money.h"

class TfrmAppend;

inline constexpr int IrstaxRecordLength = 750;
inline constexpr int IrstaxAmountCount = 16;
inline constexpr int IrstaxStateCodes = 100; // Combined Federal/State codes 0-99

// The amount code of payment amount n (0-based): "1".."9", "A".."G".
QChar IrstaxAmountCode(int index);
// The name control as the payee record takes it: upper case, letters,
// digits and "-" only, no blanks inside, no "-" in front.
QString CleanPayeeNameControl(const QString& nameControl);
// The same in place, on the bytes themselves when they are plain ASCII.
void CleanPayeeNameControl(TFixedText& nameControl);
// The payer's name control: letters, digits, "-" and "&", nothing else.
QString CleanPayerNameControl(const QString& nameControl);
// The special data of the states that ask for it: Oregon and Vermont.
QString BuildStateSpecialData(const QString& state, const QString& stateId, const QString& tin);

// Module > View/Print a Transmittal's Filers > IRSTAX: the filers of a file,
// listed with Close alone; the file is only read.
void ShowIrstaxFilers(const QString& fileName);

class TMagBase {
public:
    TMagBase();
    virtual ~TMagBase();
    TMagBase(const TMagBase&) = delete;
    TMagBase& operator=(const TMagBase&) = delete;

    void SetFolder(const QString& folder);
    void SetViewOnly(bool viewOnly) { ViewOnly = viewOnly; }
    // Opens or creates the file; an existing one is scanned and its filers
    // shown. Cancel there, or on the retry box, aborts silently.
    virtual void Open();
    // Stops the run, before anything is written, when the vendor settings
    // leave the T record incomplete; the message names the settings to fill.
    void CheckVendor() const;
    // Drops a run that did not reach WriteFRecord and releases the file.
    virtual void CloseFile();
    virtual void WritePayer();
    virtual void WritePayee();
    virtual void WriteCRecord();
    virtual void WriteKRecords();
    // The trailer, then the transmitter record again; completes the run.
    virtual void WriteFRecord();

    // The form writer's own fields by name, reset for every return. A writer
    // that names its fields refuses any other name (EFwError): a misspelt
    // one would leave its positions blank without a word.
    void SetFormField(QAnyStringView name, QVariant value);
    // The names a writer takes; empty: any.
    const QSet<QString>& FormFieldNames() const { return FFormFieldNames; }
    QVariant FormField(QAnyStringView name) const;
    // The slot of a form field, found once for all the returns of a run;
    // -1 when a writer that names its fields has none of that name.
    int FormFieldSlot(QAnyStringView name);
    void SetFormFieldAt(int slot, QVariant value)
    {
        TFormFieldValue& field = FFormFields[size_t(slot)];
        field.Value = std::move(value);
        field.Set = true;
        field.IsText = false;
    }
    // The same without a QVariant made: a value of the type the slot held
    // for the last return takes its room.
    template <class T>
    void SetFormFieldValueAt(int slot, T&& value)
    {
        TFormFieldValue& field = FFormFields[size_t(slot)];
        field.Value.setValue(std::forward<T>(value));
        field.Set = true;
        field.IsText = false;
    }
    // A text as UTF-8, kept as bytes: most texts go from the row into the
    // record without becoming a QString; FormFieldAt makes one when asked.
    void SetFormFieldTextAt(int slot, QByteArrayView utf8)
    {
        TFormFieldValue& field = FFormFields[size_t(slot)];
        field.Text.Assign(utf8);
        field.Set = true;
        field.IsText = true;
        field.HasValue = false;
    }
    const QVariant& FormFieldAt(int slot) const
    {
        const TFormFieldValue& field = FFormFields[size_t(slot)];
        if (!field.Set)
            return FNoFormField;
        if (field.IsText && !field.HasValue) {
            field.Value = field.Text.Text();
            field.HasValue = true;
        }
        return field.Value;
    }
    bool IsFormFieldSetAt(int slot) const { return FFormFields[size_t(slot)].Set; }
    // The bytes of a slot set by SetFormFieldTextAt; null for any other.
    const TFixedText* FormFieldTextAt(int slot) const
    {
        const TFormFieldValue& field = FFormFields[size_t(slot)];
        return field.Set && field.IsText ? &field.Text : nullptr;
    }
    // Values are reset, names kept: the next return sets the same names again.
    void ClearFormFields()
    {
        for (TFormFieldValue& field : FFormFields)
            field.Set = false;
    }

    // ---- Fields ----
    QString FileName;
    int PayerCount = 0;
    int PayerPayeeCount = 0;
    int SequenceNumber = 0;
    bool ViewOnly = false;
    TFixedRecord RecordBuffer{IrstaxRecordLength, QByteArrayLiteral("\r\n")};
    struct TStateTotal {
        qint64 Count = 0;
        std::array<TCurrency, IrstaxAmountCount> Amounts{};
        TCurrency StateTax = 0;
        TCurrency LocalTax = 0;
    };
    std::array<TStateTotal, IrstaxStateCodes> StateTotals{};

    QString PaymentYear;
    bool PriorYearData = false;
    QString TransmitterTin, Tcc;
    bool TestFile = false, ForeignTransmitter = false;
    QString TransmitterName, TransmitterName2, CompanyName, CompanyName2, CompanyAddress, CompanyCity,
        CompanyState, CompanyZip;
    int TotalPayees = 0;
    QString ContactName, ContactPhone, ContactEmail;

    QString APaymentYear, PayerTin, PayerNameControl;
    bool LastFiling = false, CombinedFederalState = false;
    QString TypeOfReturn;
    QString AmountCodes;
    bool ForeignPayer = false;
    QString PayerName1, PayerName2;
    bool TransferAgent = false;
    QString PayerAddress, PayerForeignCityStateZip, PayerCity, PayerState, PayerZip, PayerPhone;

    QString BPaymentYear, CorrectedIndicator, OfficeCode;
    // A payee's texts as UTF-8: most come from the row as it is stored.
    TFixedText PayeeNameControl, PayeeTinType, PayeeTin, AccountNumber;
    std::array<TCurrency, IrstaxAmountCount> Amounts{};
    bool ForeignPayee = false;
    TFixedText PayeeName1, PayeeName2, PayeeForeignCityStateZip, PayeeAddress, PayeeCity, PayeeState, PayeeZip;
    TCurrency StateTaxWithheld = 0;
    TCurrency LocalTaxWithheld = 0;
    int StateCode = 0;
    std::array<TCurrency, IrstaxAmountCount> PayerTotals{};

    // The active client's TIN, for the append list's mark.
    QString ActiveClientTin;
    // The maker of the software (installation settings), in the T record:
    // "V" with the vendor block, or "I" (in-house) with none.
    QString VendorIndicator = QStringLiteral("V");
    QString VendorName, VendorAddress, VendorCity, VendorState, VendorZip, VendorContactName, VendorContactPhone;

protected:
    // A writer that names its fields adds each once; the slot finds its value.
    int AddFormField(const QString& name);
    // The payee record's common part and the totals; a form writer adds its
    // positions after calling it.
    virtual void BuildBRecord();
    virtual void BuildKRecord(int stateCode);
    void BuildTRecord();
    void BuildARecord();
    void BuildCRecord();
    void BuildFRecord();
    void WriteTRecord();
    void WriteRecord();
    void PutField(int position, int width, const QString& text) { RecordBuffer.Put(position, width, text); }
    void PutField(int position, int width, const TFixedText& text) { RecordBuffer.Put(position, width, text); }
    // A whole number zero-filled; one that is below zero or too wide for its
    // field stops the run with what names it ("The Months of payee ...").
    // Inline, as PutCents: every record has a few, and what is called (and
    // made a std::function) only when the run stops.
    template <class TWhat>
    void PutWhole(int position, int width, qint64 number, const TWhat& what)
    {
        if (number < 0 || IsWiderThan(quint64(number), width))
            StopWhole(number, what);
        RecordBuffer.PutZeroFilled(position, width, quint64(number));
    }
    // A count of the file (payees, records, the sequence number), as PutWhole.
    void PutCount(int position, int width, qint64 count);
    // Whole cents of an amount; an amount too wide for its field stops the
    // run with what names it ("The amount of code 1 of payee ...").
    QString CentsField(TCurrency amount, int width, const std::function<QString()>& what) const;
    template <class TWhat>
    void PutCents(int position, int width, TCurrency amount, const TWhat& what)
    {
        if (IsWiderThan(CentsMagnitude(amount), amount < 0 ? width - 1 : width))
            CheckCentsWidth(amount, width, what);
        RecordBuffer.PutCents(position, width, amount);
    }
    void ClearTotals();
    void AddFilerRow(TfrmAppend& dialog, const QByteArray& aRecord, int bCount, int gCount, int cCount);
    bool OpenFile();

private:
    struct TIrstaxFiler {
        QByteArray Payer; // the A record
        int B = 0, G = 0, C = 0;
    };
    struct TIrstaxScan {
        QList<TIrstaxFiler> Filers;
        int Transmitters = 0, Payers = 0, Payees = 0, Sequence = 0;
        qint64 OutOfOrder = 0; // the first record out of the order T A B... C K... F, from 1
    };
    void ReadPayerBlocks(TIrstaxScan& scan);
    void CheckCentsWidth(TCurrency amount, int width, const std::function<QString()>& what) const;
    [[noreturn]] void StopWhole(qint64 number, const std::function<QString()>& what) const;
    void NextRecord();
    void ScanExisting();
    void PutTotals(int position, const std::array<TCurrency, IrstaxAmountCount>& totals);
    void PutCityStateZip(int position, bool foreign, const TFixedText& foreignLine, const TFixedText& city,
                         const TFixedText& state, const TFixedText& zip);
    void BuildTotalsRecord(char type, qint64 payees, const std::array<TCurrency, IrstaxAmountCount>& totals);

    // A writer has a few form fields: a search of them costs less than a hash.
    struct TFormFieldValue {
        QString Name;
        mutable QVariant Value; // kept while not Set, for the room of the next value
        bool Set = false;
        bool IsText = false;          // set as bytes, held in Text
        mutable bool HasValue = false; // Value made from Text
        TFixedText Text;
    };
    int FindFormField(QAnyStringView name) const;
    QSet<QString> FFormFieldNames; // filled by a writer that names its fields
    std::vector<TFormFieldValue> FFormFields;
    mutable size_t FFormFieldNext = 0; // where the next search starts
    const QVariant FNoFormField;
    TEfileSession FSession;
};
