#pragma once
// Steering the PDF printer from a print run: one file per record, combined
// files, or a protected file, through the values the PDF printer reads when a
// job starts.
#include <QString>

// The job the PDF values take effect on: ended before and begun again after
// the values change, so that the next record's pages go to their own file.
class TPdfJobControl {
public:
    virtual ~TPdfJobControl() = default;
    virtual bool Printing() const = 0;
    virtual void EndJob() = 0;
    virtual void BeginJob() = 0;
};

struct TPdfOutputRequest {
    bool On = false;
    bool PerRecord = false;
    bool Combine = false;
    QString Folder;
    QString Name; // from the record; a name unfit for a file becomes "UNKNOWN"
};

struct TSecuredPdfOutputRequest {
    bool On = false;
    QString Folder;
    QString Password; // handed to the PDF printer in memory, never stored
    QString Name;
};

// The file for a name from record data: folder + name + ".pdf", or
// folder + "UNKNOWN.pdf" (unusable set) for a name that is no plain file name
// of that folder.
QString PdfOutputFile(const QString& folder, const QString& name, bool& unusable);

void SetPdfOutput(const TPdfOutputRequest& request, TPdfJobControl* job);
void SetSecuredPdfOutput(const TSecuredPdfOutputRequest& request);
