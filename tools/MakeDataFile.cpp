// fw-make-datafile <path>: writes a new data file holding every fixed table
// and the rows of the constant tables, as a first start of the program leaves it.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "foundation/FixedTables.h"
#include "foundation/SeedData.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "fw-make-datafile: %s\n", qPrintable(message));
    return 1;
}

void makeDataFile(const QString& path)
{
    TDatabase db(path);
    db.open();
    CreateMissingFixedTables(db);
    SeedConstantTables(db);
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return fail(QStringLiteral("usage: fw-make-datafile <path of the new data file>"));
    const QString path = args.at(1);
    // Never add tables to a file that is already there: it may be someone's data.
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already; give the path of a new file").arg(path));

    try {
        makeDataFile(path);
    } catch (const EDatabaseError& e) {
        QFile::remove(path);   // a half-made file would pass for a good one
        return fail(e.Message());
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
