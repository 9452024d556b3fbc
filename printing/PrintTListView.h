#pragma once
// Prints the rows of a report-style list as a table: a centred title, a
// shaded header row, one line per item, optional grid and row separators, as
// many pages as needed, in landscape when the table is too wide for portrait.
#include <QString>

class QPrinter;
class QTreeWidget;

// padding: each column is padded by the width of (padding + 1) letters "W".
// False when the printer could not start the job: nothing was printed.
bool PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& list, bool rowSeparators,
                   bool grid, int padding, bool centreFirstColumn);
