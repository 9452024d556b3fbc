#pragma once
// What the writers of the SSA files (EFW2 and EFW2C "W2REPORT") share: how a
// run opens its file, the amounts the SSA takes, and what the list of an
// existing file reads back.
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "efile/EfileSession.h"
#include "efile/FixedRecord.h"

enum class TSsaOpen { Retry, Viewed, New, Append };

// Opens the run's file in the session. Viewing takes no lock and creates
// nothing; a run takes the lock (a Retry / Cancel box when it cannot) and
// starts a new file when there is none or anew is set, else appends to a
// sound file once scan has shown its filers. A file too small to view or not
// sound to append to stops the command as corrupt.
TSsaOpen SsaOpenRun(TEfileSession& session, const QString& fileName, bool viewOnly, bool anew,
                    const std::function<void()>& scan);

// The SSA takes a submitter record only with the software vendor code of
// the installation's software beside software code "99": a code that is
// blank or not four digits stops the run, naming the setting and where it
// is set, before anything is written.
void CheckSsaSoftwareVendor(const QString& code);

// The number in a count field of a scanned record; a field that holds none
// stops the command naming the file, the positions, the record and the field.
int SsaRecordCount(const QString& fileName, QByteArrayView record, int typeLength, int position, int width,
                   const char* name);

// Stops the run on an amount SsaPutCents refuses, naming the file.
[[noreturn]] void SsaRefuseCents(TCurrency amount, int width, const QString& fileName,
                                 const std::function<QString()>& what);

// Whole cents into the record. The SSA takes no signed amounts: a negative
// one stops the run, as one too wide does; what names the amount and its owner.
// Inline: it runs for every amount of every record, and what and the file's
// name are made only when the amount is refused.
template <typename TWhat>
void SsaPutCents(TFixedRecord& record, int position, int width, TCurrency amount, const QString& fileName,
                 const TWhat& what)
{
    if (amount < 0 || IsWiderThan(CentsMagnitude(amount), width))
        SsaRefuseCents(amount, width, fileName, what);
    record.PutCents(position, width, amount);
}

// An indicator's "1" or "0" into a blank record: one byte, nothing to
// upper-case or pad; nothing for a field of no width.
inline void SsaPutFlag(TFixedRecord& record, int position, int width, bool flag)
{
    if (width > 0)
        record.PutBytes(position, flag ? "1" : "0");
}

// The employment code of an employer record as the list of a file shows it.
QString SsaEmploymentKind(char code);
