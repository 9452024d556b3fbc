#pragma once
// The notes editor that a form window carries: opens the "Notes" window on
// the note field of its record.
#include <QObject>
#include <QPointer>
#include <QString>

#include "foundation/Memodlg.h"

class TMemoDialog : public QObject {
    Q_OBJECT
public:
    explicit TMemoDialog(QObject* parent = nullptr);

    // The record; a source that is destroyed is dropped.
    TNoteSource* DataSet() const { return FDataSet; }
    void SetDataSet(TNoteSource* dataSet) { FDataSet = dataSet; }

    QString NoteField;
    QString Caption;    // the window's caption when not empty
    int HelpContext = 0;
    QString RegIniFile; // settings key of the font preferences
    bool ReadOnly = false;

    // Shows the notes window modally; true when it was closed with OK. The
    // text is left in the record's field for the caller to post.
    bool Execute();

private:
    QPointer<TNoteSource> FDataSet;
};
