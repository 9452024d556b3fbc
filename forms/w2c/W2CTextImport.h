#pragma once
// The W-2c text import as plain functions: one W-2c per line of 98
// comma-separated columns, appended for the active client. The first pass
// checks and counts; the second stores each line into a new row.
#include <QStringList>

class QIODevice;
class TTable;

inline constexpr int kW2CImportColumns = 98;

// The first-pass checks of one split line: EBadImportFile for a wrong
// column count on line 1, else EBadImportData with the fault's text; a
// year of four characters that is no number raises EFwError.
void CheckW2CImportLine(const QStringList& fields, int lineNumber);
// The first pass: `lines` counts the lines read, the failing one included.
void CheckW2CImportFile(QIODevice& file, int& lines);
// The columns of a checked line into the row being inserted; then the
// pairs reporting no change are cleared (the social security and Medicare
// pairs only when the employer is not of kind "Q").
void StoreW2CImportLine(TTable& row, const QStringList& fields, bool employerQ);
