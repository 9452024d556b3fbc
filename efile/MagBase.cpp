/*
 * Builds the fixed-width records of an IRSTAX file one at a time in a shared buffer and passes
 * them to the session, which keeps them pending until the commit. Opening a file that already has
 * content scans its records, so that the payer count, payee total and sequence number carry on
 * from what is there. Payee records add to payer and state totals as they are built; the C and K
 * records print those totals, and the next A record clears them. Hence a payer's C and K records
 * must be written before the next payer is begun. The F record closes the run, after which the T
 * record is built again with the final payee total.
 */
#include "efile/MagBase.h"

#include <QDialog>
#include <QLabel>
#include <QVarLengthArray>

#include "efile/Appfrm.h"
#include "efile/ReturnTypes.h"
#include "efile/Wait.h"
#include "foundation/Errors.h"
#include "foundation/InstallSettings.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"

namespace {

const QString kMagBaseCaption = QStringLiteral("Electronic Reporting");

// A file that does not begin with its T record is read, and named so by the scan.
TEfileLayout MagBaseLayout() { return {IrstaxRecordLength, 3000, nullptr, "F"}; }

// Takes its text by value: KeepDigits edits this copy and the caller's string stays as it was.
QString MagBaseDigits(QString text)
{
    KeepDigits(text);
    return text;
}

// The sequence number of a record read back; nothing when it is no number.
void MagBaseTakeSequence(const QByteArray& record, int& sequence)
{
    bool ok = false;
    // Offset 499 counts from 0; it is position 500, where the Build methods put the sequence
    // number.
    const int value = record.mid(499, 8).trimmed().toInt(&ok);
    if (ok)
        sequence = value;
}

// Positions count from 1 as in the Put calls, so position 26 with width 2 reads bytes 25 and 26.
// Latin-1 gives one character per byte, which keeps the widths true.
QString MagBaseTrimmed(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width)).trimmed();
}

} // namespace

// Index 8 gives "9", index 9 gives "A" and index 15, the last amount, gives "G".
QChar IrstaxAmountCode(int index)
{
    return index < 9 ? QChar(u'1' + index) : QChar(u'A' + (index - 9));
}

QString CleanPayeeNameControl(const QString& nameControl)
{
    // "-O'Brien & Co" becomes "-O BRIEN & CO", loses its "&", then the leading "-", and last its
    // blanks: "OBRIENCO".
    QString text = nameControl.toUpper();
    for (QChar& c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u' ' && c != u'&' && c != u'-')
            c = u' ';
    // "&" goes without leaving a blank, so the hyphens on both sides of it meet: "-&-AB" loses
    // both and gives "AB".
    text.remove(u'&');
    text = text.trimmed();
    while (text.startsWith(u'-'))
        text.remove(0, 1);
    // A name control is one word: blanks left inside it are removed too.
    text.remove(u' ');
    return text;
}

namespace {

// Capitals and digits alone: a name control that is kept as it is.
bool MagBaseIsCleanNameControl(QByteArrayView text)
{
    // An empty text passes as well, and the caller then leaves it as it is.
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

// Must give the same result as the QString version for ASCII text. Two cases leave early: a text
// with nothing to change, and one with other characters, whose upper case and length cannot be
// worked out byte by byte ("ß" becomes "SS").
void CleanPayeeNameControl(TFixedText& nameControl)
{
    const QByteArrayView text = nameControl.Bytes();
    if (MagBaseIsCleanNameControl(text))
        return; // as most are
    if (!IsAsciiText(text)) {
        nameControl = CleanPayeeNameControl(nameControl.Text());
        return;
    }
    // Blanks mark where the other characters were: they end the leading "-".
    QVarLengthArray<char, 32> kept;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        const bool word = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (c != '&')
            kept.append(word ? c : ' ');
    }
    qsizetype from = 0;
    // Blanks are skipped before hyphens, in the order in which the QString version trims first and
    // then strips "-".
    while (from < kept.size() && kept[from] == ' ')
        ++from;
    while (from < kept.size() && kept[from] == '-')
        ++from;
    // Closes the gaps within the same array; "to" never passes "i", so no character is overwritten
    // before it is read. "-o'brien" is held as "-O BRIEN": "from" is 1, "to" ends at 7, and the 6
    // characters between them are "OBRIEN".
    qsizetype to = from;
    for (qsizetype i = from; i < kept.size(); ++i)
        if (kept[i] != ' ')
            kept[to++] = kept[i];
    nameControl.Assign(QByteArrayView(kept.constData() + from, to - from));
}

// Unlike the payee's version this keeps "&" and a leading "-", and a dropped character simply
// closes up: "-A&B c" gives "-A&BC".
QString CleanPayerNameControl(const QString& nameControl)
{
    QString kept;
    for (QChar c : nameControl.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'&')
            kept += c;
    return kept;
}

// For Oregon the state number is cut to its digits and padded to 8 places, then the TIN is padded
// to 9: "12-345" with "123456789" gives "00012345123456789OR". Vermont takes the state number
// unchanged, and other states get an empty string.
QString BuildStateSpecialData(const QString& state, const QString& stateId, const QString& tin)
{
    const QString code = state.trimmed().toUpper();
    if (code == u"OR")
        return PadLeftZeros(8, MagBaseDigits(stateId)) + PadLeftZeros(9, tin) + QStringLiteral("OR");
    if (code == u"VT")
        return stateId;
    return QString();
}

void ShowIrstaxFilers(const QString& fileName)
{
    TMagBase viewer;
    viewer.SetViewOnly(true);
    viewer.FileName = fileName;
    // Closing the list without acceptance raises EAbort from ScanExisting, which is the normal way
    // out here; other exceptions go on to the caller.
    try {
        viewer.Open();
    } catch (const EAbort&) {
        // Close ends the listing.
    }
}

// The vendor settings are read once, here. CheckVendor and BuildTRecord work from these fields and
// do not read the settings again.
TMagBase::TMagBase() : FSession(MagBaseLayout())
{
    const TInstallSettings installation = LoadInstallSettings();
    VendorIndicator = installation.VendorIndicator;
    VendorName = installation.VendorName;
    VendorAddress = installation.VendorAddress;
    VendorCity = installation.VendorCity;
    VendorState = installation.VendorState;
    VendorZip = installation.VendorZip;
    VendorContactName = installation.VendorContactName;
    VendorContactPhone = installation.VendorContactPhone;
}

// In a destructor the call reaches this class's CloseFile, not an override in a form's writer. It
// also runs after an explicit CloseFile, so discarding and unlocking must bear being done twice.
TMagBase::~TMagBase() { CloseFile(); }

void TMagBase::CheckVendor() const
{
    if (VendorIndicator == u"I")
        return;
    if (VendorIndicator != u"V")
        ErrorAbort(QStringLiteral("The installation setting VendorIndicator is \"%1\": it must be \"V\" "
                                  "(software from a vendor) or \"I\" (software produced in-house).\r\n\r\n"
                                  "Set it in section [Installation] of ZIR.INI. Nothing was written.")
                       .arg(VendorIndicator));
    // Pairs the setting's key with the field it was loaded into, so that the message can list all
    // the blank settings at once under the names the user has to look for.
    const std::pair<QLatin1StringView, const QString*> required[] = {
        {VendorNameKey, &VendorName},   {VendorAddressKey, &VendorAddress},         {VendorCityKey, &VendorCity},
        {VendorStateKey, &VendorState}, {VendorZipKey, &VendorZip},                 {VendorContactNameKey, &VendorContactName},
        {VendorContactPhoneKey, &VendorContactPhone},
    };
    QStringList blank;
    for (const auto& [key, value] : required)
        if (value->trimmed().isEmpty())
            blank << QString(key);
    if (blank.isEmpty())
        return;
    ErrorAbort(QStringLiteral("The IRS transmitter record must name the vendor of this software "
                              "(VendorIndicator \"V\"), but these installation settings are blank:\r\n\r\n%1\r\n\r\n"
                              "Fill them in section [Installation] of ZIR.INI, or set VendorIndicator to \"I\" "
                              "when the software is produced in-house. Nothing was written.")
                   .arg(blank.join(QStringLiteral(", "))));
}

// An empty folder leaves FileName alone, which keeps a name set directly by the caller.
void TMagBase::SetFolder(const QString& folder)
{
    if (!folder.isEmpty())
        FileName = AddTrailingBackslash(folder) + QStringLiteral("IRSTAX");
}

void TMagBase::Open()
{
    // OpenFile returns false only when the user chose Retry; Cancel leaves the loop by an
    // exception.
    while (!OpenFile()) {
    }
    PayerPayeeCount = 0;
}

bool TMagBase::OpenFile()
{
    // Reset on each attempt. A count of 0 is also what later makes WritePayer begin with a T
    // record; the scan of an existing file replaces it.
    PayerCount = 0;
    TotalPayees = 0;
    TWaitCursor cursor;
    if (ViewOnly) {
        // Looking creates nothing and takes no lock.
        if (!TEfileSession::Settle(FileName))
            ErrorAbort(TEfileSession::InUseText(FileName));
        if (!FSession.IsSound(FileName))
            ErrorAbort(FileName + QStringLiteral(" is corrupt"));
        ScanExisting();
        return true;
    }
    if (!FSession.Lock(FileName)) {
        if (ShowMessageBox(QStringLiteral("Cannot create ") + FileName, kMagBaseCaption, mbRetryCancel, mbDefFirst,
                           mbIconExclamation)
            != idRetry)
            Abort();
        return false;
    }
    // Tested after the lock is held. With no content there are no filers to show, and the session
    // begins a new file.
    if (TEfileSession::ExistingSize(FileName) == 0) {
        FSession.Begin(false);
        return true;
    }
    // Appending to a file that does not end in its trailer would overwrite a payee.
    if (!FSession.IsSound(FileName)) {
        FSession.Unlock();
        ErrorAbort(FileName + QStringLiteral(" is corrupt"));
    }
    // The scan and its dialog come before Begin, so a Cancel there ends the run before appending
    // has started. The lock is then still held until CloseFile or the destructor releases it.
    ScanExisting();
    FSession.Begin(true);
    return true;
}

// Every record of the file from its start: its type character keeps the
// order T, then payer blocks A B... C K..., then F; a record out of that
// order is kept as the first fault. Reading the record starts in order is
// cheap beside the run, and no block is taken for granted.
void TMagBase::ReadPayerBlocks(TIrstaxScan& scan)
{
    // Names what may come next. A misplaced record still moves the state on, but its index is
    // already kept as the fault.
    enum { ExpectT, ExpectA, InBlock, AfterBlock, AfterF } order = ExpectT;
    TfrmFWWait wait;
    wait.SetMaximum(TEfileSession::ExistingSize(FileName) / IrstaxRecordLength);
    wait.show();
    TIrstaxFiler filer;
    qint64 index = 0;
    FSession.ForEachRecord(FileName, [&](const QByteArray& record) {
        wait.Step();
        ++index;
        const char type = record.at(0);
        bool fits = false;
        switch (type) {
        case 'T':
            ++scan.Transmitters;
            fits = order == ExpectT;
            order = ExpectA;
            break;
        case 'A':
            // A payer may follow the T record or a finished block; an A inside an open block means
            // that the C record before it is absent.
            fits = order == ExpectA || order == AfterBlock;
            order = InBlock;
            ++scan.Payers;
            // Copies the bytes, so the filer does not depend on the record handed to this
            // callback, and sets its three counts back to 0 for the new block.
            filer = {QByteArray(record.constData(), record.size())};
            break;
        case 'B':
            fits = order == InBlock;
            ++scan.Payees;
            ++filer.B;
            // Byte 5 is position 6, where BuildBRecord puts the corrected indicator. G and C
            // returns are counted in B as well.
            filer.G += record.at(5) == 'G' ? 1 : 0;
            filer.C += record.at(5) == 'C' ? 1 : 0;
            break;
        case 'C':
            fits = order == InBlock;
            order = AfterBlock;
            // A filer is listed only when its C record arrives, since its counts are complete only
            // then.
            scan.Filers << filer;
            break;
        case 'K':
            fits = order == AfterBlock;
            break;
        case 'F':
            // F needs a finished block before it, so a file of just T and F is out of order.
            fits = order == AfterBlock;
            order = AfterF;
            break;
        default:
            break;
        }
        if (!fits && scan.OutOfOrder == 0)
            scan.OutOfOrder = index;
        // F is left out because appended records take its place. If the last K record is number 12
        // and F is 13, the scan ends at 12 and the next record written becomes 13.
        if (type != 'F' && fits)
            MagBaseTakeSequence(record, scan.Sequence);
    });
    // Catches a file that stops before its F record; the fault is then put on the last record
    // read. With no records at all the index is 0, and the test for a missing T record reports it
    // instead.
    if (order != AfterF && scan.OutOfOrder == 0)
        scan.OutOfOrder = index;
}

void TMagBase::ScanExisting()
{
    TIrstaxScan scan;
    // Starts from the present number, which stays in force if no record read gives a valid one.
    scan.Sequence = SequenceNumber;
    ReadPayerBlocks(scan);
    // Appending to a file of another order would leave a transmittal the IRS refuses.
    if (scan.Transmitters == 0)
        ErrorAbort(QStringLiteral("Transmitter record not found"));
    // The T counts are tested before the order: a missing or second T record is also out of order
    // and would otherwise get only the general message.
    if (scan.Transmitters > 1)
        ErrorAbort(QStringLiteral("Too many Transmitter records"));
    if (scan.OutOfOrder > 0)
        ErrorAbort(FileName + QStringLiteral(" is corrupt"));
    // Taken over only after the tests have passed. The payer count is now above 0, so WritePayer
    // adds no second T record, and both totals go on to cover the whole file.
    PayerCount = scan.Payers;
    TotalPayees = scan.Payees;
    SequenceNumber = scan.Sequence;
    TfrmAppend dialog;
    for (const TIrstaxFiler& filer : scan.Filers)
        AddFilerRow(dialog, filer.Payer, filer.B, filer.G, filer.C);
    dialog.setWindowTitle(FileName);
    dialog.lbARecords->setText(QStringLiteral("Total filers: ") + QString::number(PayerCount));
    dialog.SetViewOnly(ViewOnly);
    // Anything but acceptance ends the run, also when only viewing, where ShowIrstaxFilers catches
    // the exception.
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        Abort();
}

void TMagBase::AddFilerRow(TfrmAppend& dialog, const QByteArray& aRecord, int bCount, int gCount, int cCount)
{
    const QString type = MagBaseTrimmed(aRecord, 26, 2);
    QString mark;
    // Marks a block of the active client's TIN and of the form type now being written, but only if
    // it holds original returns alone; one G or C return in it prevents the mark.
    if (gCount == 0 && cCount == 0 && !TypeOfReturn.isEmpty() && type == TypeOfReturn
        && QString::fromLatin1(aRecord.mid(11, 9)) == ActiveClientTin) {
        mark = QStringLiteral("==> ");
        dialog.ShowFilerOnFile();
    }
    // Zero G and C counts are shown as blanks, while the B count is shown even when it is 0.
    const auto count = [](int n) { return n == 0 ? QString() : QString::number(n); };
    dialog.AddRow({mark + MagBaseTrimmed(aRecord, 53, 40),
                   aRecord.at(5) == '1' ? QStringLiteral("CFSP") : QString(), MagBaseTrimmed(aRecord, 2, 4),
                   ReturnTypeForm(type), QString::number(bCount), count(gCount), count(cCount)});
}

void TMagBase::CloseFile()
{
    // Pending records are dropped while the lock is still held, and only then is the file
    // released.
    FSession.Discard();
    FSession.Unlock();
}

// Must come before the first Put of a record, since it clears the buffer. BuildTRecord sets the
// number to 0 first, so T is record 1.
void TMagBase::NextRecord()
{
    ++SequenceNumber;
    RecordBuffer.Clear();
}

void TMagBase::WriteRecord() { FSession.Write(RecordBuffer.Bytes()); }

void TMagBase::WriteTRecord()
{
    BuildTRecord();
    WriteRecord();
}

void TMagBase::WritePayer()
{
    // The T record has to be built before the A record because it restarts the sequence: in a new
    // file T is 1 and the first payer is 2.
    if (PayerCount == 0)
        WriteTRecord();
    BuildARecord();
    ++PayerCount;
    WriteRecord();
}

void TMagBase::WritePayee()
{
    // Both counts are raised before the record is built. BuildBRecord is virtual, so a form's
    // writer adds its own positions before the record is written.
    ++PayerPayeeCount;
    ++TotalPayees;
    BuildBRecord();
    WriteRecord();
}

void TMagBase::WriteCRecord()
{
    BuildCRecord();
    WriteRecord();
}

void TMagBase::WriteKRecords()
{
    // Only states that had payees get a record, in ascending order of code. Code 0 gets none, as
    // BuildBRecord counts codes from 1 up.
    for (int code = 0; code < IrstaxStateCodes; ++code)
        if (StateTotals[code].Count != 0) {
            BuildKRecord(code);
            WriteRecord();
        }
}

void TMagBase::WriteFRecord()
{
    // F is built first because it needs the running sequence number, which BuildTRecord restarts.
    // The T record at the start is then replaced, as its payee total is known only now; when
    // appending, it also takes this run's transmitter fields. Commit comes last, so a stop in any
    // earlier step leaves the run uncommitted.
    BuildFRecord();
    WriteRecord();
    BuildTRecord();
    FSession.Rewrite(0, RecordBuffer.Bytes());
    FSession.Commit();
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
void TMagBase::CheckCentsWidth(TCurrency amount, int width, const std::function<QString()>& what) const
{
    ::CheckCentsWidth(amount, width, QStringLiteral("IRSTAX"), what);
}

QString TMagBase::CentsField(TCurrency amount, int width, const std::function<QString()>& what) const
{
    CheckCentsWidth(amount, width, what);
    return FixedToCentsField(amount, width);
}

// A whole number that PutWhole cannot write.
void TMagBase::StopWhole(qint64 number, const std::function<QString()>& what) const
{
    // PutWhole stops for two reasons, and the sign tells them apart. The text of "what" is made
    // only here, so ordinary records do not pay for it.
    if (number < 0)
        ErrorAbort(what() + QStringLiteral(" is %1: a number below zero cannot be written to the IRSTAX file")
                                .arg(number));
    ErrorAbort(what() + QStringLiteral(" (%1) is too large for the IRSTAX file").arg(number));
}

void TMagBase::PutCount(int position, int width, qint64 count)
{
    // The message reads the record type back from position 1, so the type must be put before any
    // count. A count too large at position 2, width 8, of a C record is reported as positions 2-9
    // of the C record.
    PutWhole(position, width, count, [this, position, width] {
        return QStringLiteral("The count at positions %1-%2 of the %3 record")
            .arg(position)
            .arg(position + width - 1)
            .arg(RecordBuffer.Text(1, 1));
    });
}

void TMagBase::ClearTotals()
{
    StateTotals.fill({});
    PayerTotals.fill(0);
}

void TMagBase::BuildTRecord()
{
    // Restarts the sequence, so this may be called only before the first payer or after the F
    // record has been built.
    SequenceNumber = 0;
    NextRecord();
    PutField(1, 1, QStringLiteral("T"));
    PutField(2, 4, PaymentYear);
    PutField(6, 1, PriorYearData ? QStringLiteral("P") : QString());
    PutField(7, 9, TransmitterTin);
    PutField(16, 5, Tcc);
    PutField(28, 1, TestFile ? QStringLiteral("T") : QString());
    PutField(29, 1, ForeignTransmitter ? QStringLiteral("1") : QString());
    PutField(30, 40, TransmitterName);
    PutField(70, 40, TransmitterName2);
    PutField(110, 40, CompanyName);
    PutField(150, 40, CompanyName2);
    PutField(190, 40, CompanyAddress);
    PutField(230, 40, CompanyCity);
    PutField(270, 2, CompanyState);
    PutField(272, 9, CompanyZip);
    PutCount(296, 8, TotalPayees);
    PutField(304, 40, ContactName);
    PutField(344, 15, ContactPhone);
    PutField(359, 50, ContactEmail);
    PutCount(500, 8, SequenceNumber);
    PutField(518, 1, VendorIndicator);
    if (VendorIndicator != u"V")
        return; // in-house software names no vendor
    PutField(519, 40, VendorName);
    PutField(559, 40, VendorAddress);
    PutField(599, 40, VendorCity);
    PutField(639, 2, VendorState);
    PutField(641, 9, VendorZip);
    PutField(650, 40, VendorContactName);
    PutField(690, 15, MagBaseDigits(VendorContactPhone));
}

void TMagBase::BuildARecord()
{
    PayerPayeeCount = 0;
    // A known form type sets the amount codes and overrides what the caller gave; for an unknown
    // type the field keeps its present value.
    if (const TReturnType* type = FindReturnType(TypeOfReturn))
        AmountCodes = QLatin1String(type->AmountCodes);
    PayerPhone = MagBaseDigits(PayerPhone);
    NextRecord();
    PutField(1, 1, QStringLiteral("A"));
    PutField(2, 4, APaymentYear);
    PutField(6, 1, CombinedFederalState ? QStringLiteral("1") : QString());
    PutField(12, 9, PayerTin);
    PutField(21, 4, CleanPayerNameControl(PayerNameControl));
    PutField(25, 1, LastFiling ? QStringLiteral("1") : QString());
    PutField(26, 2, TypeOfReturn);
    PutField(28, 16, AmountCodes);
    PutField(52, 1, ForeignPayer ? QStringLiteral("1") : QString());
    PutField(53, 40, PayerName1);
    PutField(93, 40, PayerName2);
    // This mark is written as "0" when not set, where the other marks of this record put an empty
    // text.
    PutField(133, 1, TransferAgent ? QStringLiteral("1") : QStringLiteral("0"));
    PutField(134, 40, PayerAddress);
    // Once a payer: its texts are made UTF-8 here.
    PutCityStateZip(174, ForeignPayer, PayerForeignCityStateZip, PayerCity, PayerState, PayerZip);
    PutField(225, 15, PayerPhone);
    PutCount(500, 8, SequenceNumber);
    // Done when a new payer begins, not after the C record, because the K records still need the
    // state totals.
    ClearTotals();
}

// A domestic city, state and ZIP, or in their 51 places the foreign line.
void TMagBase::PutCityStateZip(int position, bool foreign, const TFixedText& foreignLine, const TFixedText& city,
                               const TFixedText& state, const TFixedText& zip)
{
    // Both forms fill the same 51 places, 40 + 2 + 9: positions 174-224 for a payer and 448-498
    // for a payee.
    if (foreign) {
        PutField(position, 51, foreignLine);
        return;
    }
    PutField(position, 40, city);
    PutField(position + 40, 2, state);
    PutField(position + 42, 9, zip);
}

void TMagBase::BuildBRecord()
{
    // Changes the public field itself, so the caller sees the cleaned name control afterwards.
    CleanPayeeNameControl(PayeeNameControl);
    // Compared by its one character: a payee record asks for every return.
    const bool signedAmounts = TypeOfReturn.size() == 1 && (TypeOfReturn.front() == u'B' || TypeOfReturn.front() == u'Q');
    NextRecord();
    // Marks of plain ASCII go in as bytes.
    RecordBuffer.PutBytes(1, "B");
    PutField(2, 4, BPaymentYear);
    PutField(6, 1, CorrectedIndicator);
    PutField(7, 4, PayeeNameControl);
    // A type other than EIN or SSN puts nothing in position 11.
    const QByteArrayView tinType = PayeeTinType.Bytes();
    if (tinType == "EIN" || tinType == "SSN")
        RecordBuffer.PutBytes(11, tinType == "EIN" ? "1" : "2");
    PutField(12, 9, PayeeTin);
    PutField(21, 20, AccountNumber);
    PutField(41, 4, OfficeCode);
    // Most amounts are zero: their stretch is zeros in one fill, then the others go over it.
    RecordBuffer.PutZeroFilled(55, 12 * IrstaxAmountCount, 0);
    // Amount i starts at 55 + 12 * i: code "3" (i = 2) takes positions 79-90, and the last one
    // ends at 246, just before the foreign mark.
    for (int i = 0; i < IrstaxAmountCount; ++i) {
        // Only types B and Q keep a minus sign. The sign is dropped in Amounts itself, so the
        // totals below add the same figure as the record shows: -25.00 is written and summed as
        // 25.00.
        if (!signedAmounts && Amounts[i] < 0)
            Amounts[i] = -Amounts[i];
        if (Amounts[i] == 0)
            continue;
        PutCents(55 + 12 * i, 12, Amounts[i], [this, i] {
            return QStringLiteral("The amount of code %1 of payee %2 (TIN %3)")
                .arg(IrstaxAmountCode(i), PayeeName1.Text().trimmed(), PayeeTin.Text());
        });
    }
    if (ForeignPayee)
        RecordBuffer.PutBytes(247, "1");
    PutField(248, 40, PayeeName1);
    PutField(288, 40, PayeeName2);
    PutField(368, 40, PayeeAddress);
    PutCityStateZip(448, ForeignPayee, PayeeForeignCityStateZip, PayeeCity, PayeeState, PayeeZip);
    PutCount(500, 8, SequenceNumber);

    // Summed after the amounts have been put, so one too wide for its field stops the run before
    // it reaches a total. This method must run once per payee, or the totals count the payee
    // twice.
    for (int i = 0; i < IrstaxAmountCount; ++i)
        PayerTotals[i] += Amounts[i];
    // Code 0 and codes outside the table add to no state; the test also keeps the index within the
    // array.
    if (StateCode > 0 && StateCode < IrstaxStateCodes) {
        TStateTotal& state = StateTotals[StateCode];
        ++state.Count;
        for (int i = 0; i < IrstaxAmountCount; ++i)
            state.Amounts[i] += Amounts[i];
        state.StateTax += StateTaxWithheld;
        state.LocalTax += LocalTaxWithheld;
    }
}

void TMagBase::PutTotals(int position, const std::array<TCurrency, IrstaxAmountCount>& totals)
{
    // Totals are 18 wide, against 12 in a payee record, to leave room for sums. From position 16
    // the sixteen of them end at 303.
    for (int i = 0; i < IrstaxAmountCount; ++i)
        PutCents(position + 18 * i, 18, totals[i],
                 [i] { return QStringLiteral("The total of amount code %1").arg(IrstaxAmountCode(i)); });
}

// C and K records: a payee count and the 16 totals.
void TMagBase::BuildTotalsRecord(char type, qint64 payees, const std::array<TCurrency, IrstaxAmountCount>& totals)
{
    NextRecord();
    PutField(1, 1, QString(QChar::fromLatin1(type)));
    PutCount(2, 8, payees);
    PutTotals(16, totals);
    PutCount(500, 8, SequenceNumber);
}

void TMagBase::BuildCRecord() { BuildTotalsRecord('C', PayerPayeeCount, PayerTotals); }

void TMagBase::BuildKRecord(int stateCode)
{
    const TStateTotal& state = StateTotals[stateCode];
    // This starts the record and clears the buffer, so the tax totals and the state code must be
    // put after it. The code is zero-filled to two places: 6 becomes "06".
    BuildTotalsRecord('K', state.Count, state.Amounts);
    PutCents(707, 18, state.StateTax, [] { return QStringLiteral("The state tax total"); });
    PutCents(725, 18, state.LocalTax, [] { return QStringLiteral("The local tax total"); });
    PutCount(747, 2, stateCode);
}

void TMagBase::BuildFRecord()
{
    NextRecord();
    PutField(1, 1, QStringLiteral("F"));
    PutCount(2, 8, PayerCount);
    PutField(10, 21, Zeros(21));
    PutCount(50, 8, TotalPayees);
    PutCount(500, 8, SequenceNumber);
    // A later WritePayer would thus begin with a T record again. TotalPayees is kept, since
    // WriteFRecord still needs it for the T record.
    PayerCount = 0;
}

int TMagBase::FindFormField(QAnyStringView name) const
{
    // A run sets the same names in the same order for every return: the
    // search starts after the last one found.
    const size_t count = FFormFields.size();
    // With no fields the loop does not run, so nothing is divided by zero. The start may equal the
    // count after a hit on the last field; the remainder brings it back to 0, so with 3 fields the
    // search after the third begins at the first.
    for (size_t n = 0; n < count; ++n) {
        const size_t i = (FFormFieldNext + n) % count;
        if (QAnyStringView::equal(FFormFields[i].Name, name)) {
            FFormFieldNext = i + 1;
            return int(i);
        }
    }
    return -1;
}

int TMagBase::AddFormField(const QString& name)
{
    // From the first name added, the writer refuses names not in this set. Adding a name twice
    // gives its existing slot.
    FFormFieldNames.insert(name);
    const int found = FindFormField(name);
    if (found >= 0)
        return found;
    // Slots are indexes and stay valid as fields are added, but references and pointers got from
    // FormFieldAt or FormFieldTextAt may not outlive this growth of the vector.
    FFormFields.push_back({name, QVariant(), false});
    return int(FFormFields.size() - 1);
}

void TMagBase::SetFormField(QAnyStringView name, QVariant value)
{
    const int found = FindFormField(name);
    if (found >= 0) {
        SetFormFieldAt(found, std::move(value));
        return;
    }
    // Reached only for a name with no slot. A writer that names no fields gets a new one, already
    // set.
    if (!FFormFieldNames.isEmpty())
        throw EFwError(QStringLiteral("The e-file writer has no field '") + name.toString() + u'\'');
    FFormFields.push_back({name.toString(), std::move(value), true});
}

int TMagBase::FormFieldSlot(QAnyStringView name)
{
    const int found = FindFormField(name);
    // A caller must test for -1 before using the slot, because the slot methods index the vector
    // without a check.
    if (found >= 0 || !FFormFieldNames.isEmpty())
        return found;
    FFormFields.push_back({name.toString(), QVariant(), false});
    return int(FFormFields.size() - 1);
}

QVariant TMagBase::FormField(QAnyStringView name) const
{
    const int found = FindFormField(name);
    // An unknown name and a field not set for this return look alike here: both give an invalid
    // QVariant.
    return found >= 0 ? FormFieldAt(found) : QVariant();
}
