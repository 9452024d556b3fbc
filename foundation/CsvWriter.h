#pragma once
// Comma-separated files the program writes (client export, activity file, form
// backup, print-and-mail, form export): one rule for all of them, because other
// programs read these files back.
//
// A value holding a blank, a control character, a double quote or a comma is
// enclosed in double quotes with inner quotes doubled; a line of one empty value
// is written as two double quotes; lines end with CR LF; text is Latin-1.

#include <QFile>
#include <QString>
#include <QStringList>

// The line without its line end.
QString JoinCsvLine(const QStringList& values);

// The reader of what JoinCsvLine writes: a quoted value keeps its blanks,
// commas, line breaks and doubled quotes (one quote each); an unquoted value
// ends at a blank or a comma. Never fails: whatever the text, values come out.
QStringList SplitQuotedCsvLine(const QString& line);
// The records of a whole file: lines end with CR LF, CR or LF outside quotes;
// empty lines carry no record.
QList<QStringList> SplitQuotedCsvText(const QString& text);

// Writes comma lines to a file. Every write error, also one that only shows when
// the last bytes are flushed at close, makes Close() return false, so a caller
// never reports a file as written when the disk was full.
class TCsvWriter
{
public:
    TCsvWriter() = default;
    ~TCsvWriter();
    TCsvWriter(const TCsvWriter&) = delete;
    TCsvWriter& operator=(const TCsvWriter&) = delete;

    // Creates or truncates the file, readable and writable by the owner and
    // the group alone (it holds returns); false when it cannot be opened.
    bool Open(const QString& fileName);
    // False once any write has failed; later lines are not written.
    bool WriteLine(const QStringList& values);
    // Flushes and closes; false when anything written since Open failed.
    bool Close();
    bool IsOpen() const { return m_file.isOpen(); }
    bool Failed() const { return m_failed; }
    int LinesWritten() const { return m_lines; }

private:
    QFile m_file;
    bool m_failed = false;
    int m_lines = 0;
};
