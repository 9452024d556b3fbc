#pragma once
// The text import of the form windows as a plain engine: one return per
// line of comma-separated text, the form's exact columns, the client id
// last. The first pass checks every line and writes nothing; the second
// writes the lines into the form table. Both read the file line by line.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "foundation/Money.h"
#include "frame/FormDescription.h"

class QIODevice;
class TTable;

// The columns of a form's line: the shared recipient columns its table has
// (no CFSP or account column where the table has none), then its own; or the
// form's own whole line.
QList<TImportColumn> TextImportColumns(const TFormDescription& form);

// The next line of the file without its line end (Latin-1); false at the end.
bool ReadImportLine(QIODevice& file, QString& line);

// An amount column: a decimal number with "." and an optional sign, in
// units of 1/10000. An empty column or any other text is refused (EFwError).
TCurrency ReadImportAmount(const QString& text);

// A strict whole-number column: digits with an optional sign that fit 32
// bits. An empty column or any other text is refused (EFwError).
int ReadImportWhole(const QString& text);

// A decimal column: digits with an optional sign and "."; nothing for any other text.
std::optional<double> ReadImportDecimal(const QString& text);
// ... trimmed; an empty column or any other text is refused (EFwError).
double ReadImportStrictDecimal(const QString& text);

// A date column of line lineNumber as the import rewrites it (ImportDateText),
// read month/day/year; no date for an empty column when blankAllowed. Any
// other text that is no date raises EBadImportData; a date beyond
// DateBoxLast() is refused with its message (EAbort) unless anyLatest.
QDate ReadImportDate(const QString& column, bool blankAllowed, int lineNumber, bool anyLatest = false);

// The first-pass checks of one split line. Raises EBadImportFile for a wrong
// column count on line 1, else EBadImportData with the text of the fault.
void CheckImportLine(const TFormDescription& form, const QStringList& fields, int lineNumber);

struct TTextImportCounts {
    int Lines = 0;
    int ClientLines = 0;   // the last column is the active client
    bool HasClientIds = false;
};

// The first pass. When a line fails, `Lines` is its number.
void CheckImportFile(QIODevice& file, const TFormDescription& form, const QString& clientId,
                     TTextImportCounts& counts);

struct TTextImportRun {
    QString ClientId;
    bool FilterByClient = false;
    bool Rollup = false;
    std::function<bool(const QString& state)> IsCfspState;
    std::function<void()> Step;   // after each line read
    std::function<void()> Posted; // after each row posted
    std::function<void()> Skipped; // after each line whose unique key was on file (TFormTextImport::UniqueKey)
    QString ClientState;          // the active client's state, for the hooks
    // A line of a form's own columns that found no place: its number, its
    // text as read and the log's line. The row it had begun is cancelled.
    std::function<void(int number, const QString& text, const QString& logLine)> Overflowed;
};

// The line a form's hooks work on (TTextImportHooks), the row in insert or edit.
struct TTextImportLine {
    TTable& Table;
    QStringList& Fields;   // split; the TIN column without blanks
    const TTextImportRun& Run;
    bool Inserted = false;
    bool Overflow = false; // set by a hook: the line's data finds no place
    QVariantList NameKey;  // set by the name step: the name index's values as stored
    QString LogName;       // set by a hook: the name the overflow log shows
};

// The sum of fixed-point units rounded to whole cents, halves to the even cent.
TCurrency RoundToCentsHalfEven(TCurrency units);

// The text of a file of lines without a place: Latin-1, CR LF, readable by
// the owner only (it holds TINs). Raises EFwError when it cannot be written.
void WriteOverflowFile(const QString& path, const QStringList& lines);

// The second pass into the open table (switched to IX_TIN to find the row
// of a rolled-up line). A line that fails leaves the row it had
// begun cancelled and the error goes on; the rows posted before it stay.
// Returns the number of rows posted (a line that found no place is not).
int WriteImportLines(QIODevice& file, TTable& table, const TFormDescription& form, const TTextImportRun& run);
