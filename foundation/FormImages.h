#pragma once
// The form images of Windows printing: SVG drawings of the official forms,
// kept by name in the read-only form-image file (table "Forms"). Text elements
// that begin with "~" are the tokens the print runs fill from a return.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSvgRenderer;
class TDatabase;
class TTable;

// Telephone number of technical support shown in the fatal database boxes.
// An installation setting; this is its value until the settings carry one.
inline const QString SupportTelephone = QStringLiteral("1-800-555-0142");

// The folder of the form images and laser overlays: FORMS/2012 below the
// program folder, or next to the executable when the program folder has no
// form-image file.
QString FormsFolder(const QString& programDir);
QString FormsFolder(const QString& programDir, const QString& executableDir);
// The form-image file GDIFORMS.ABS of that folder.
QString FormImageFilePath(const QString& programDir);

// One form image, owned by its caller.
class TFormImage {
public:
    bool IsEmpty() const { return FSvg.isEmpty(); }
    void Clear() { FSvg.clear(); }
    void LoadFromBytes(const QByteArray& svg) { FSvg = svg; }
    // The SVG document, as QSvgRenderer::load takes it.
    const QByteArray& Svg() const { return FSvg; }
    // A renderer of the document; check isValid() before playing it.
    std::unique_ptr<QSvgRenderer> Renderer() const;

private:
    QByteArray FSvg;
};

// The connection to the form-image file and its "Forms" table. Nothing is
// opened until the first image is asked for; then both stay open until this
// object goes.
class TFormImageFile {
public:
    TFormImageFile();
    ~TFormImageFile();
    TFormImageFile(const TFormImageFile&) = delete;
    TFormImageFile& operator=(const TFormImageFile&) = delete;

    // Where the file lies; taken at the first load.
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return FFileName; }
    // This year's connection, closed before the program ends because the
    // form-image file cannot be opened.
    void SetThisYearDatabase(TDatabase* database) { FThisYear = database; }
    bool IsOpen() const;

    // Fills image with the image named formId. When the file cannot be opened
    // the user is told and the program ends; when it lacks the image the user
    // may end the program, or go on with the image left as it was.
    void LoadFormImage(const QString& formId, TFormImage& image);

    // Ends the program at once. Tests replace it; after it returns the load
    // gives up and leaves the image as it was.
    std::function<void()> EndProgram;

private:
    bool OpenFormsTable();

    QString FFileName;
    TDatabase* FThisYear = nullptr;
    std::unique_ptr<TDatabase> ABSCYearFormsConnection;
    std::unique_ptr<TTable> GDIFORMS;
};
