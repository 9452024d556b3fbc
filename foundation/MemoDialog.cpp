/*
 * Builds a new notes window for each run, hands it the properties and reports whether OK closed
 * it.
 */
#include "foundation/MemoDialog.h"

#include <QApplication>

TMemoDialog::TMemoDialog(QObject* parent) : QObject(parent) {}

bool TMemoDialog::Execute()
{
    TMemodg window(QApplication::activeWindow());
    window.Setup(RegIniFile, Caption, HelpContext, FDataSet, NoteField, ReadOnly);
    return window.exec() == QDialog::Accepted;
}

#include "moc_MemoDialog.cpp"
