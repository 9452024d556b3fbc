#pragma once
// The IRS e-file run of a form window: the returns of its table, in the
// table's order, chosen by the output dialog and copied into the writer of
// the form type, with the transmitter and the active client as payer. The
// window prepares the run and puts itself back afterwards.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frame/FormDescription.h"

class TField;
class TFixedText;
class TMagBase;
class TTable;
class TfmSelectDrive;
struct TIrsRecipientChoice;

// The active client's fields, read once: other windows move the client table during a run.
using TEfileClient = QHash<QString, QVariant>;
TEfileClient EfileClientSnapshot(TTable& client);

// Makes the writer of a class; tests put a writer of their own in.
using TEfileWriterFactory = std::function<std::unique_ptr<TMagBase>(const QString& className)>;
TEfileWriterFactory& EfileWriterFactory();

// A walk that reads only the fields its records need; the table reads every
// field again when the scope ends.
class TEfileReadScope {
public:
    TEfileReadScope(TTable& table, const QStringList& fields);
    ~TEfileReadScope();
    TEfileReadScope(const TEfileReadScope&) = delete;
    TEfileReadScope& operator=(const TEfileReadScope&) = delete;

private:
    TTable& FTable;
};

// The fields of the returns a run reads, found once: a table finds a field
// by name with a search, a run reads some forty of them per return.
class TEfileRowFields {
public:
    explicit TEfileRowFields(TTable& table) : FTable(table) {}
    TField& Field(const char* name);
    QString Text(const char* name);
    // The UTF-8 of Text without a QString: the stored bytes, valid until the
    // table moves or the same name is read again.
    QByteArrayView Bytes(const char* name);
    bool Flag(const char* name);
    // The texts of a literal list of names parted by commas, its fields
    // found at the first read.
    QStringList Texts(const char* names);
    // False for a common column the table lacks (CFSP, the account number).
    bool Has(const char* name);
    // The field of a name, found once; null when the table has none.
    TField* Find(const char* name);
    // The fields of a literal list of names parted by commas, found at the
    // first call (raises for a name the table lacks).
    const std::vector<TField*>& List(const char* names);

private:
    struct TSlot {
        const char* Name = nullptr;
        TField* Field = nullptr; // null: the table has no such field
        QByteArray Converted;    // Bytes of a value that is not stored as text
    };
    TSlot& Slot(const char* name);
    TSlot& Found(TSlot& slot, const char* name);

    TTable& FTable;
    // Names are literals: their addresses pick a slot, which saves the
    // search for every one of the forty reads of a return. Names past half
    // the table are kept by address in a map.
    std::array<TSlot, 256> FSlots{}; // a power of two
    int FSlotsUsed = 0;
    std::unordered_map<const char*, TSlot> FMore;
    std::unordered_map<const char*, std::vector<TField*>> FLists;
};

// The Combined Federal/State codes of the participating states, looked up once each.
class TCfspCodes {
public:
    explicit TCfspCodes(TTable& participants) : FParticipants(participants) {}
    // The code of a state as the row holds it (UTF-8); 0 when it does not take part.
    int Code(QByteArrayView state);

private:
    int LookUp(QByteArrayView state);
    TTable& FParticipants;
    QHash<QByteArray, int> FCodes;
    std::vector<int> FTwoBytes; // the code + 1 of a state of two bytes; 0: not looked up
};

struct TEfileRun {
    TTable* Returns = nullptr;   // the window's table
    TTable* Client = nullptr;    // the active client's row
    TTable* Transmitter = nullptr;
    TTable* Participants = nullptr; // CFSPPS
    const TFormEfile* Efile = nullptr;
    QString FormName;
    const TfmSelectDrive* Options = nullptr;
    std::function<void(const QString& title, const QString& text)> Notify;
    std::function<void(int total)> MeterStart;
    std::function<void()> MeterStep;
    QString ClientId;
    // A line of the run's warning log, shown when the run ends.
    std::function<void(const QString& line)> Warn;
};

// Writes the run and returns the file's path once its last record is written.
// A cancel aborts silently; a failure ends the command; the file is changed
// only by a completed run.
QString WriteIrstax(const TEfileRun& run);

// Before anything is written: a chosen return without a date the form's
// IRS layout requires (RequiredDates) stops the run with a message naming
// the return and the box. Reads only those dates and what the choice needs.
void CheckIrsRequiredDates(TTable& returns, const TFormEfile& efile, const TfmSelectDrive& options,
                           const QString& formName);

// The payee records of a run: the returns of the table in its order that the
// options choose, read through the fields the run needs (IrsReturnFields);
// step is called for every return.
// IrsReturnFields: the fields of a return the run reads; the payer's state
// ids are calculated from their state fields. Empty (every field) when the
// run reads another calculated field, whose sources only the window knows.
// cutAddress hears of every payee whose street and apartment do not fit in
// the 40 positions of the mailing address (the value written is cut).
void WriteIrsPayees(TMagBase& writer, TTable& returns, const TEfileClient& client, const TFormEfile& efile,
                    const TfmSelectDrive& options, TCfspCodes& codes, const std::function<void()>& step,
                    const std::function<void(const QString& recipient, const QString& written)>& cutAddress = {});
QStringList IrsReturnFields(const TFormEfile& efile, TTable& returns);

// The steps of the run, one return or one record kind each.
void FillIrsTransmitter(TMagBase& writer, TTable& transmitter, const TfmSelectDrive& options);
void FillIrsPayer(TMagBase& writer, const TEfileClient& client, const TFormEfile& efile);
// Street and apartment, each trimmed, joined by one blank; upper case.
QString IrsMailingAddress(const QString& street, const QString& apartment);
// The same from the row's UTF-8 into the writer's field.
void IrsMailingAddress(TFixedText& address, QByteArrayView street, QByteArrayView apartment);
bool IsIrsReturnChosen(TEfileRowFields& row, const TIrsRecipientChoice& choice);
void FillIrsPayee(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TFormEfile& efile,
                  TCfspCodes& codes);
