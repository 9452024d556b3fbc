#pragma once
// Reading IRSTAX files back in the tests: records, fields by position, a
// writer filled with one transmitter and one payer, and a device that fails.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include "efile/EfileSession.h"
#include "efile/MagBase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

// The 750-byte records of a file, in order.
inline QList<QByteArray> IrstaxRecords(const QString& path)
{
    const QByteArray bytes = FileBytes(path);
    QList<QByteArray> records;
    for (qsizetype at = 0; at + 750 <= bytes.size(); at += 750)
        records << bytes.mid(at, 750);
    return records;
}

// Positions from 1, as the layout numbers them.
inline QString IrstaxField(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width));
}

inline QString IrstaxTypes(const QList<QByteArray>& records)
{
    QString types;
    for (const QByteArray& record : records)
        types += QChar::fromLatin1(record.at(0));
    return types;
}

// One named stretch of a record; a golden comparison names the field of a difference.
struct TIrstaxLayoutField {
    char Type;
    int Position;
    int Width;
    const char* Name;
};
// Where two files differ: record, positions and field; empty when they are equal.
QString IrstaxDifference(const QByteArray& actual, const QByteArray& expected);

// Makes the device of a run fail once this many bytes were written to it:
// the temporary file of a new file, or the file itself when appending.
template <typename TDevice>
class TFailingDevice : public TDevice {
public:
    TFailingDevice(const QString& name, qint64 limit) : TDevice(name), FLimit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (FWritten + length > FLimit)
            return -1;
        FWritten += length;
        return TDevice::writeData(data, length);
    }

private:
    qint64 FLimit;
    qint64 FWritten = 0;
};

// Installs a failing device for the scope.
class TScopedFailingDevice {
public:
    explicit TScopedFailingDevice(qint64 limit)
    {
        TEfileSession::DeviceFactory() = [limit](const QString& name, bool append) -> std::unique_ptr<QFileDevice> {
            if (append)
                return std::make_unique<TFailingDevice<QFile>>(name, limit);
            return std::make_unique<TFailingDevice<QSaveFile>>(name, limit);
        };
    }
    ~TScopedFailingDevice() { TEfileSession::DeviceFactory() = nullptr; }
};

class TScriptedPrompter;
// The next append dialog answered Append; its rows ("caption|cell|..."), and
// whether it showed that the filer is already in the file, kept where asked.
void AcceptAppendDialog(TScriptedPrompter& prompter, QStringList* rows = nullptr, bool* onFile = nullptr);

class TTable;
// The transmitter row of the data module with the values of the tests, every
// field the output dialog checks filled.
void FillTestTransmitterRow(TTable& transmitter);
// The same row's SSA submitter values, every one the SSA dialogs check filled.
void FillTestSubmitterRow(TTable& transmitter);

// The vendor block of the tests' installation (ZIR.INI), or, with false, the
// default installation's blank one.
void SetTestVendor(bool filled = true);
// The transmitter and payer of most tests, with the tests' vendor block.
void FillTestTransmitterAndPayer(TMagBase& writer);
// One domestic payee with a name, TIN and the first amount.
void FillTestPayee(TMagBase& writer, const QString& name, const QString& tin, TCurrency amount1);
// Writes a whole run of payees (name, TIN, first amount, state code) to the folder.
void WriteTestRun(TMagBase& writer, const QString& folder,
                  const QList<std::tuple<QString, QString, TCurrency, int>>& payees);
