// fw-pack-forms <form-image file> <svg>...: packs SVG form images into the
// read-only form-image file, one row of table "Forms" per image, named by the
// file's base name ("MISB.svg" -> FormID "MISB"). The build runs it whenever an
// image changes; the file is made beside the target and moved into place only
// when complete, so a failed run never leaves a half-made file behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/FixedTables.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

namespace {

constexpr int FormIdSize = 10;   // width of Forms.FormID

struct FormImage {
    QString FormId;
    QByteArray Svg;
};

int fail(const QString& message)
{
    std::fprintf(stderr, "fw-pack-forms: %s\n", qPrintable(message));
    return 1;
}

// A file that is not an SVG document would only show up as a blank page at
// print time; refuse it here.
void checkSvg(const QString& path, const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        throw EFwError(QStringLiteral("%1 is not an SVG document").arg(path));
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        throw EFwError(QStringLiteral("%1: %2 at line %3")
                           .arg(path, xml.errorString())
                           .arg(xml.lineNumber()));
}

std::vector<FormImage> readImages(const QStringList& paths)
{
    std::vector<FormImage> images;
    QSet<QString> seen;   // IX_FORMID ignores case, so must the names
    for (const QString& path : paths) {
        const QString formId = QFileInfo(path).completeBaseName();
        if (formId.isEmpty() || formId.size() > FormIdSize)
            throw EFwError(QStringLiteral("%1: a form id has 1 to %2 characters")
                               .arg(path)
                               .arg(FormIdSize));
        if (seen.contains(formId.toUpper()))
            throw EFwError(QStringLiteral("%1: form id %2 is given twice").arg(path, formId));
        seen.insert(formId.toUpper());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EFwError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        const QByteArray svg = file.readAll();
        checkSvg(path, svg);
        images.push_back({formId, svg});
    }
    return images;
}

void writeFormImageFile(const QString& path, const std::vector<FormImage>& images)
{
    TDatabase db(path);
    db.open();
    db.createTable(FormsTableDef());
    TTable forms(&db);
    forms.SetTableName(QStringLiteral("Forms"));
    forms.Open();
    db.startTransaction();
    for (const FormImage& image : images) {
        forms.Append();
        forms.FieldByName(QStringLiteral("FormID")).SetAsString(image.FormId);
        forms.FieldByName(QStringLiteral("EMF")).SetAsBlob(image.Svg);
        forms.Post();
    }
    db.commit();
    forms.Close();
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return fail(QStringLiteral("usage: fw-pack-forms <form-image file> <svg>..."));
    const QString target = args.at(1);
    QStringList sources = args.mid(2);
    sources.sort();   // the same images always give the same rows

    try {
        const std::vector<FormImage> images = readImages(sources);
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder))
            throw EFwError(QStringLiteral("cannot make the folder %1").arg(folder));
        // Made in a scratch folder beside the target, which takes whatever
        // else the database leaves behind with it.
        QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("pack-XXXXXX")));
        if (!scratch.isValid())
            throw EFwError(QStringLiteral("cannot make a scratch folder in %1").arg(folder));
        const QString partial = scratch.filePath(QFileInfo(target).fileName());
        writeFormImageFile(partial, images);
        // rename() replaces the old file in one step.
        if (std::rename(QFile::encodeName(partial).constData(),
                        QFile::encodeName(target).constData()) != 0)
            throw EFwError(QStringLiteral("cannot replace %1").arg(target));
        std::printf("%s: %d form images\n", qPrintable(target), int(images.size()));
        return 0;
    } catch (const EFwError& e) {
        return fail(e.Message());
    } catch (const EDatabaseError& e) {
        return fail(e.Message());
    }
}
