/*
 * Takes a TIN matching response from text file to posted result codes. ReadBulkTinResponse refuses
 * the whole file at the first bad line, so ParseBulkTinLine can split the accepted lines without
 * checking them again. LoadResponseFile stores the parsed lines in a memory table, and LoadGrid
 * rebuilds the grid from that table after a sort or filter change. Posting and the properties box
 * read the grid back instead of the table, so they see just the rows shown. SetSourceFile has to
 * run before LoadResponseFile, which uses the source name in errors and labels. FPosting and
 * FPrinting hold the buttons and the closing of the window while work is under way.
 */
#include "shell/uBulkTINReport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>
#include <sys/stat.h>
#include <zip.h>

#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/MemTable.h"
#include "platform/Query.h"
#include "shell/BulkTinRequest.h"
#include "foundation/PelmSystem.h"
#include "foundation/QRPrev.h"
#include "shell/Main.h"
#include "shell/RBulkTin.h"
#include "foundation/ProgramSettings.h"
#include "shell/uDownloadServicePack.h"
#include "frame/PrintJob.h"
#include "platform/GroupFiles.h"

// The position in the array is the response code itself, so the order must not change. The range
// tests '0' to '8' and 0 to 8 below depend on these nine entries.
const std::array<QString, 9> BulkTinResultDescriptions = {
    QStringLiteral("0: Matches IRS records"),
    QStringLiteral("1: Missing or invalid TIN"),
    QStringLiteral("2: TIN has not been issued"),
    QStringLiteral("3: TIN does not match IRS records"),
    QStringLiteral("4: Invalid TIN matching request"),
    QStringLiteral("5: Duplicate TIN matching request"),
    QStringLiteral("6: TIN Matches IRS SSN records"),
    QStringLiteral("7: TIN Matches IRS EIN records"),
    QStringLiteral("8: Matches IRS SSN and EIN records"),
};

namespace {

// The account field of a response line packs three values: 7 characters of id, 4 of form id, then
// the client id. The minimum of 12 is 7 + 4 + 1, so an account that is unpacked holds at least one
// character of client id.
constexpr int kBulkTinReportAccountIdLength = 7;
constexpr int kBulkTinReportAccountMinimum = 12;

// True when the line ends in a semicolon and a single digit from 0 to 8. "...;3" passes; "...;9"
// and "...;13" do not, the latter because the character before the last is a digit.
bool BulkTinReportValidCode(const QString& line)
{
    // The size test comes first because at() must not be called with a negative position.
    if (line.size() < 2 || line.at(line.size() - 2) != u';')
        return false;
    const QChar code = line.back();
    return code >= u'0' && code <= u'8';
}

// Gives an empty text for an empty, non-numeric or out-of-range code, so the array is not indexed
// outside its bounds.
QString BulkTinReportDescription(const QString& code)
{
    bool number = false;
    const int value = code.toInt(&number);
    return number && value >= 0 && value <= 8 ? BulkTinResultDescriptions[value] : QString();
}

// The result table's columns as the grid shows them.
struct TBulkTinReportColumn {
    const char* Title;
    const char* Index; // the index a title click switches to; nullptr: none
};
// The order must match the cells array in LoadGrid and the fixed column numbers used by ColourRow,
// ResultAt and popupPropertiesClick. Index names must exist among the IndexDefs set in
// LoadResponseFile.
constexpr TBulkTinReportColumn kBulkTinReportColumns[] = {
    {"Client ID", "IX_CLIENTID"}, {"Tax Form", nullptr},     {"Recipient", "IX_RECIPIENT"},
    {"Type", nullptr},            {"Taxpayer ID", "IX_TIN"}, {"Bulk TIN Test Results", "IX_RESULTCODE"},
};
// Position of "Bulk TIN Test Results" in the table above; ColourRow paints this cell.
constexpr int kBulkTinReportResultColumn = 5;

// Accepts a plain file name only. The name is joined to the archive's folder, so a separator, a
// dot name or a drive colon could lead elsewhere: "../a.txt" is refused for its slash. Folder
// entries end in a slash and are refused as well.
bool BulkTinReportSafeEntryName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u".."
        && !name.contains(u':');
}

// Tells whether an archive entry is a symbolic link. When the attributes can't be read the answer
// is true, so the extraction skips an entry whose kind is unknown.
bool BulkTinReportIsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    // For entries made on Unix the upper 16 bits of the external attributes hold the file mode; on
    // other systems those bits have no such meaning, hence the system test first.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

} // namespace

// Returns an empty text for a well-formed line, otherwise the problems joined together.
// "1;123456789;NAME;ACCOUNT;0" has a valid code, a known type and four semicolons, so it yields
// nothing. "4;123456789;NAME;ACCOUNT;0" yields "(INVALID TIN TYPE 4;) ".
QString BulkTinLineProblems(const QString& line)
{
    QString problems;
    const bool validCode = BulkTinReportValidCode(line);
    // Lines under three characters get no code message; the delimiter count below still reports
    // them, an empty line as "(BAD DELIMITER COUNT = 0)".
    if (line.size() >= 3 && !validCode)
        problems += QStringLiteral("(INVALID RESPONSE CODE ") + line.right(2) + QStringLiteral(") ");
    // The type is judged only after the code has passed, so a line with a bad code is reported for
    // the code and not for its type too.
    if (validCode && !(line.startsWith(u"1;") || line.startsWith(u"2;") || line.startsWith(u"3;")))
        problems += QStringLiteral("(INVALID TIN TYPE ") + line.left(2) + QStringLiteral(") ");
    const int delimiters = int(line.count(u';'));
    // Four semicolons make the five fields that ParseBulkTinLine picks by position: type, TIN,
    // recipient, account and result code. A semicolon inside a name would shift them, and is
    // caught here.
    if (delimiters != 4)
        problems += QStringLiteral("(BAD DELIMITER COUNT = ") + QString::number(delimiters) + u')';
    return problems;
}

// Reads the text file and returns its trimmed lines, or throws EFwError; there is no partial
// result. The source file is used for messages and for the Missing-TIN test, and may be the same
// file as the text file.
TBulkTinResponse ReadBulkTinResponse(const QString& textFile, const QString& sourceFile)
{
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EFwError(QStringLiteral("Failed to open: \r\n") + textFile + QStringLiteral("\r\n\r\nFrom source: \r\n")
                       + sourceFile);
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a cut-off
    // read from a complete one.
    if (file.error() != QFileDevice::NoError)
        throw EFwError(QStringLiteral("Failed to open: \r\n") + textFile + QStringLiteral("\r\n\r\nFrom source: \r\n")
                       + sourceFile);
    // Latin-1 maps each byte to one character, so decoding can't fail and field widths count
    // bytes.
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A closing line end leaves one empty last element, which is dropped. Just one is: a further
    // blank line at the end stays and is rejected as a bad record. An empty file splits into a
    // single empty element, so it ends up in the "is empty" error.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw EFwError(u'\'' + textFile + QStringLiteral("' is empty"));

    const QFileInfo info(textFile);
    TBulkTinResponse response;
    // Counts the type 3 lines. If they make up the whole file it is a Missing-TIN response,
    // whatever its name. The list is not empty by this point, so zero can't equal zero.
    int typeThree = 0;
    for (int number = 1; number <= lines.size(); ++number) {
        // Trimming comes before the check because the code is looked for at the very end of the
        // line; a trailing blank would make it invalid.
        const QString line = lines[number - 1].trimmed();
        const QString problems = BulkTinLineProblems(line);
        if (line.size() < 3 || !problems.isEmpty())
            throw EFwError(QStringLiteral("Unable to process results from\r\n\r\nFile specification: ") + info.fileName()
                           + QStringLiteral("\r\nin folder: ") + info.absolutePath() + QStringLiteral("\r\n\r\n")
                           + problems + QStringLiteral(" (RECORD ") + QString::number(number) + u')');
        if (line.startsWith(u"3;"))
            ++typeThree;
        response.Lines << line;
    }
    // Our own Missing-TIN file also holds SSN and EIN lines without a TIN.
    response.MissingTinMode = typeThree == response.Lines.size()
        || QFileInfo(sourceFile).fileName().startsWith(QStringLiteral("MISSING_TIN"), Qt::CaseInsensitive)
        || info.fileName().startsWith(QStringLiteral("MISSING_TIN"), Qt::CaseInsensitive);
    return response;
}

// Splits a line that BulkTinLineProblems has passed. With the account "0000042ABCDACME" the id is
// 42, the form id "ABCD" and the client id "ACME". The cuts to 9, 40, 8 and 4 characters match the
// field widths of the memory table.
TBulkTinResult ParseBulkTinLine(const QString& line)
{
    const QStringList fields = line.split(u';');
    TBulkTinResult result;
    result.TinType = line.left(1);
    result.Tin = fields.value(1).left(9);
    result.Recipient = fields.value(2).toUpper().left(40);
    const QString account = fields.value(3).toUpper();
    result.ResultCode = fields.value(4);
    // A shorter account is no error: client and form id stay empty, so posting leaves the form
    // tables alone and updates Recipient only.
    if (account.size() >= kBulkTinReportAccountMinimum) {
        result.ClientId = account.mid(11).left(8);
        result.FormId = account.mid(7, 4);
        bool number = false;
        const qint64 id = account.left(kBulkTinReportAccountIdLength).toLongLong(&number);
        // An id part that isn't a number becomes 0 and the rest of the line is kept.
        result.BulkTinId = number ? id : 0;
    }
    return result;
}

// Used for the grid and for the TINType value in the posting statements, so changing these words
// changes which records are matched. Type 3 falls through to "N/A".
QString BulkTinTypeOfTin(const QString& tinTypeCode)
{
    if (tinTypeCode == u"1")
        return QStringLiteral("EIN");
    if (tinTypeCode == u"2")
        return QStringLiteral("SSN");
    return QStringLiteral("N/A");
}

// The first row with this table prefix wins. An empty or unknown form id gives an empty text,
// which ColourRow marks in yellow.
QString BulkTinFormDesc(const QString& formId)
{
    if (formId.isEmpty())
        return QString();
    for (const FormType& row : FormTypeTable)
        if (row.TablePrefix == formId)
            return QString(row.FormName);
    return QString();
}

// Maps the upper-case name to the name as the database spells it. Lookups can then ignore case
// while the SQL still uses the real spelling.
QHash<QString, QString> BulkTinFormTables(TDatabase& database)
{
    QHash<QString, QString> formTables;
    for (const QString& name : BulkTinSourceTables(database.tableNames(), QString()))
        formTables.insert(name.toUpper(), name);
    return formTables;
}

// Writes the results inside one transaction. A statement the database refuses is counted in Failed
// and the run goes on; any other exception, one from step included, rolls everything back and is
// passed on. Posted counts the results tried, also those with a refused statement.
TBulkTinPostResult PostBulkTinResults(TFWDM& module, const QList<TBulkTinResult>& results,
                                      const std::function<void()>& step)
{
    TDatabase& database = module.ZOZEVidiRuroBase;
    // The table names are read once, before the transaction, rather than for each result.
    const QHash<QString, QString> formTables = BulkTinFormTables(database);

    TBulkTinPostResult outcome;
    TQuery query(&database);
    // Binds and runs one statement. withId is false for the Recipient update, which has no :id
    // parameter to set.
    const auto run = [&](const QString& sql, const TBulkTinResult& result, bool withId) {
        try {
            query.SetSQL(sql);
            query.ParamByName(QStringLiteral("code")).SetAsString(result.ResultCode);
            query.ParamByName(QStringLiteral("tintype")).SetAsString(BulkTinTypeOfTin(result.TinType));
            // The statements compare with TRIM(TIN), so the value must be trimmed too or padded
            // numbers would never match.
            query.ParamByName(QStringLiteral("tin")).SetAsString(result.Tin.trimmed());
            if (withId)
                query.ParamByName(QStringLiteral("id")).SetAsLargeInt(result.BulkTinId);
            query.ExecSQL();
        } catch (const EDatabaseError&) {
            // Catching the error here keeps one refused record from undoing the updates of the
            // others.
            ++outcome.Failed;
        }
    };
    // Started outside the try block, so that a failed start is not followed by a rollback of a
    // transaction that never began.
    module.StartTransaction();
    try {
        for (const TBulkTinResult& result : results) {
            // Code 5 marks a duplicate request, and its code is not written to the records.
            if (result.ResultCode != u"5") {
                // A form table is named form id plus client id: "ABCD" and "ACME" look up
                // "ABCDACME". Without such a table the first update is skipped and the Recipient
                // update still runs.
                const auto table = formTables.constFind((result.FormId + result.ClientId).toUpper());
                if (!result.FormId.isEmpty() && table != formTables.constEnd())
                    run(QStringLiteral("UPDATE ") + QuotedTableName(*table)
                            + QStringLiteral(" SET BulkTinResult = :code WHERE BulkTinId = :id"
                                             " AND TRIM(TINType) = :tintype AND TRIM(TIN) = :tin"),
                        result, true);
                // No id is involved here, so every Recipient record with this type and TIN gets
                // the code.
                run(QStringLiteral("UPDATE Recipient SET BulkTinResult = :code"
                                   " WHERE TRIM(TINType) = :tintype AND TRIM(TIN) = :tin"),
                    result, false);
                ++outcome.Posted;
            }
            // Called for skipped duplicates as well, so a meter sized to the number of results
            // reaches its end. An empty function is allowed.
            if (step)
                step();
        }
        // Still inside the try block, so a commit that throws also leads to the rollback.
        module.CommitTransaction();
    } catch (...) {
        module.RollbackTransaction();
        throw;
    }
    return outcome;
}

// Unpacks the entries into the folder of the archive itself. Nothing is reported: entries that are
// refused, can't be opened or break off are left out, and the trouble shows when the expected text
// file is read.
void ExtractBulkTinArchive(const QString& archivePath, const QString& password)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return; // the text file will be missing: "Failed to open"
    // Set on the archive as its default, so the plain zip_fopen_index below can open encrypted
    // entries.
    if (!password.isEmpty())
        zip_set_default_password(archive, password.toUtf8().constData());
    const QDir folder = QFileInfo(archivePath).absoluteDir();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* rawName = zip_get_name(archive, zip_uint64_t(index), 0);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        if (!BulkTinReportSafeEntryName(name) || BulkTinReportIsLink(archive, zip_uint64_t(index)))
            continue;
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
        if (!entry)
            continue; // the password does not open it
        // QSaveFile writes to a temporary file and replaces the target only on commit. An entry
        // that breaks off halfway leaves an existing file of that name as it was.
        QSaveFile target(folder.filePath(name));
        bool ok = target.open(QIODevice::WriteOnly) && SetGroupMode(target);
        char buffer[65536];
        zip_int64_t read = 0;
        while (ok && (read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            ok = target.write(buffer, read) == read;
        // zip_fread returns 0 at the end of the entry and a negative value on an error, for
        // instance damaged data. Only an end at exactly 0 counts as complete.
        ok = ok && read == 0;
        zip_fclose(entry);
        if (ok)
            target.commit();
        else
            target.cancelWriting();
    }
    // Closes the archive without writing to it; it was opened for reading only.
    zip_discard(archive);
}

// ---- The window -------------------------------------------------------------------

TfmBulkTINReport::TfmBulkTINReport(QWidget* parent) : QDialog(parent)
{
    // Builds the window with an empty grid and leaves the filling to LoadResponseFile. Column
    // count and titles come from kBulkTinReportColumns, so a new column needs an entry there.
    setObjectName(QStringLiteral("fmBulkTINReport"));
    setWindowTitle(QStringLiteral("Response File Processing"));
    resize(820, 520);

    lbFileSpec = new QLabel(this);
    lbFileSpec->setObjectName(QStringLiteral("lbFileSpec"));
    lbPath = new QLabel(this);
    lbPath->setObjectName(QStringLiteral("lbPath"));

    BulkTinGrid = new QTableWidget(0, int(std::size(kBulkTinReportColumns)), this);
    BulkTinGrid->setObjectName(QStringLiteral("BulkTinGrid"));
    BulkTinGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BulkTinGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    BulkTinGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    BulkTinGrid->verticalHeader()->hide();
    QStringList titles;
    for (const TBulkTinReportColumn& column : kBulkTinReportColumns)
        titles << QLatin1String(column.Title);
    BulkTinGrid->setHorizontalHeaderLabels(titles);
    BulkTinGrid->horizontalHeader()->setStretchLastSection(true);
    connect(BulkTinGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { BulkTinGridTitleClick(column); });
    BulkTinGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    popupProperties = new QAction(QStringLiteral("Properties"), BulkTinGrid);
    popupProperties->setObjectName(QStringLiteral("popupProperties"));
    BulkTinGrid->addAction(popupProperties);
    connect(popupProperties, &QAction::triggered, this, [this] { popupPropertiesClick(); });
    // The row is -1 when the grid is emptied, and a new row may have no item yet, so both are
    // tested. NaturalOrderPane is created further down; that is in time because the grid has no
    // rows, and thus no current cell, until the constructor is done.
    connect(BulkTinGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* item = row >= 0 ? BulkTinGrid->item(row, 0) : nullptr;
        NaturalOrderPane->setText(item ? QStringLiteral("ID # ") + item->data(Qt::UserRole).toString() : QString());
    });

    cbSuppressIRSMatches = new QCheckBox(QStringLiteral("&Suppress IRS Matches"), this);
    cbSuppressIRSMatches->setObjectName(QStringLiteral("cbSuppressIRSMatches"));
    // Connected to clicked, which setChecked does not emit. LoadResponseFile can therefore clear
    // the box without loading the grid an extra time.
    connect(cbSuppressIRSMatches, &QCheckBox::clicked, this, [this] { cbSuppressIRSMatchesClick(); });

    const auto button = [this](QPushButton*& target, const char* name, const QString& caption) {
        target = new QPushButton(caption, this);
        target->setObjectName(QLatin1String(name));
        // Without this, Enter in the dialog could press one of the buttons, Post among them.
        target->setAutoDefault(false);
    };
    button(bPrint, "bPrint", QStringLiteral("&Print"));
    button(bPrintW9, "bPrintW9", QStringLiteral("Print &W-9"));
    button(bPost, "bPost", QStringLiteral("P&ost"));
    button(bHelp, "bHelp", QStringLiteral("&Help"));
    button(bClose, "bClose", QStringLiteral("&Close"));
    connect(bPrintW9, &QPushButton::clicked, this, [this] { bPrintW9Click(); });
    connect(bPrint, &QPushButton::clicked, this, [this] { bPrintClick(); });
    connect(bPost, &QPushButton::clicked, this, [this] { bPostClick(); });
    // Goes through reject like the Esc key, so the rules for a running post or print apply to
    // both.
    connect(bClose, &QPushButton::clicked, this, [this] { reject(); });

    RecordCountPane = new QLabel(this);
    RecordCountPane->setObjectName(QStringLiteral("RecordCountPane"));
    RecordCountPane->setToolTip(QStringLiteral("Total response records"));
    FileNamePane = new QLabel(this);
    FileNamePane->setObjectName(QStringLiteral("FileNamePane"));
    FileNamePane->setToolTip(QStringLiteral("Internal response file\n(used by Formwell)"));
    NaturalOrderPane = new QLabel(this);
    NaturalOrderPane->setObjectName(QStringLiteral("NaturalOrderPane"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbFileSpec);
    layout->addWidget(lbPath);
    layout->addWidget(BulkTinGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbSuppressIRSMatches);
    buttons->addStretch();
    for (QPushButton* b : {bPrint, bPrintW9, bPost, bHelp, bClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    auto* panes = new QHBoxLayout;
    for (QLabel* pane : {RecordCountPane, FileNamePane, NaturalOrderPane})
        panes->addWidget(pane);
    layout->addLayout(panes);
}

// Clears the notice in the main window and deletes the memory table. Both may be absent: fwMain
// when there is no main window, the table when no file was loaded.
TfmBulkTINReport::~TfmBulkTINReport()
{
    if (fwMain)
        fwMain->ShowNotification(QString(), QString());
    if (tbBulkTin)
        tbBulkTin->DeleteTable();
}

// Names the file the operator chose when the text to read is another one, such as a file unpacked
// from it. Call it before LoadResponseFile.
void TfmBulkTINReport::SetSourceFile(const QString& fileName)
{
    FSourceFile = fileName;
}

// Fills a new memory table from the file and shows it sorted by TIN. Errors from reading are
// passed on to the caller, with the window's labels already changed.
void TfmBulkTINReport::LoadResponseFile(const QString& fileName)
{
    FResponseFile = fileName;
    const QFileInfo info(fileName);
    lbFileSpec->setText(QStringLiteral("Response File: ") + info.fileName());
    lbPath->setText(QStringLiteral("Path (Folder): ") + info.absolutePath());
    // Collects the digits after the first dot of the name: "abc.12.txt" gives "12.txt" and then
    // "12". A name without digits there leaves the number empty.
    const QString afterDot = info.fileName().section(u'.', 1);
    FResponseNumber.clear();
    for (QChar c : afterDot)
        if (c.isDigit())
            FResponseNumber += c;

    // Read before the table is replaced, so a rejected file leaves an earlier table in place.
    const TBulkTinResponse response = ReadBulkTinResponse(fileName, FSourceFile.isEmpty() ? fileName : FSourceFile);
    tbBulkTin = std::make_unique<TMemTable>();
    // A random number padded to eight digits plus "B", for example "00000042B". The range ends at
    // 99999999, so the name keeps its length of nine.
    tbBulkTin->SetTableName(QStringLiteral("%1B").arg(QRandomGenerator::global()->bounded(100000000), 8, 10, QChar(u'0')));
    // COUNTER is numbered by the table as lines are appended, so it keeps the order of the file;
    // sorting by IX_PRIMARY brings that order back.
    tbBulkTin->FieldDefs = {
        {QStringLiteral("COUNTER"), TFieldType::AutoInc},   {QStringLiteral("TINTYPE"), TFieldType::String, 1},
        {QStringLiteral("TIN"), TFieldType::String, 9},      {QStringLiteral("RECIPIENT"), TFieldType::String, 40},
        {QStringLiteral("CLIENTID"), TFieldType::String, 8}, {QStringLiteral("FORMID"), TFieldType::String, 4},
        {QStringLiteral("BULKTINID"), TFieldType::Integer},  {QStringLiteral("RESULTCODE"), TFieldType::String, 1},
    };
    // The later fields of an index order the rows that tie on the first one: IX_CLIENTID groups a
    // client's records by form, then by recipient.
    tbBulkTin->IndexDefs = {
        {QStringLiteral("IX_PRIMARY"), {QStringLiteral("COUNTER")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_CLIENTID"), {QStringLiteral("CLIENTID"), QStringLiteral("FORMID"), QStringLiteral("RECIPIENT")}, ixCaseInsensitive},
        {QStringLiteral("IX_RECIPIENT"), {QStringLiteral("RECIPIENT"), QStringLiteral("TIN"), QStringLiteral("RESULTCODE")}, ixCaseInsensitive},
        {QStringLiteral("IX_RESULTCODE"), {QStringLiteral("RESULTCODE"), QStringLiteral("RECIPIENT")}, ixCaseInsensitive},
        {QStringLiteral("IX_TIN"), {QStringLiteral("TIN"), QStringLiteral("RESULTCODE")}, ixCaseInsensitive},
    };
    tbBulkTin->CreateTable();
    tbBulkTin->SetIndexName(QStringLiteral("IX_PRIMARY"));
    tbBulkTin->Open();
    for (const QString& line : response.Lines) {
        const TBulkTinResult result = ParseBulkTinLine(line);
        tbBulkTin->Append();
        tbBulkTin->FieldByName(QStringLiteral("TINTYPE")).SetAsString(result.TinType);
        tbBulkTin->FieldByName(QStringLiteral("TIN")).SetAsString(result.Tin);
        tbBulkTin->FieldByName(QStringLiteral("RECIPIENT")).SetAsString(result.Recipient);
        tbBulkTin->FieldByName(QStringLiteral("CLIENTID")).SetAsString(result.ClientId);
        tbBulkTin->FieldByName(QStringLiteral("FORMID")).SetAsString(result.FormId);
        tbBulkTin->FieldByName(QStringLiteral("BULKTINID")).SetAsLargeInt(result.BulkTinId);
        tbBulkTin->FieldByName(QStringLiteral("RESULTCODE")).SetAsString(result.ResultCode);
        tbBulkTin->Post();
    }
    FileNamePane->setText(tbBulkTin->TableName());
    // Cleared before SortBy, because LoadGrid reads the box to decide which rows to leave out.
    cbSuppressIRSMatches->setChecked(false);
    SortBy(QStringLiteral("IX_TIN"));
    // When the lines came from another file, the label shows the name of that source, in bold, and
    // the path label keeps the folder of the text file.
    if (!FSourceFile.isEmpty() && FSourceFile != fileName) {
        lbFileSpec->setText(QStringLiteral("Response File: ") + QFileInfo(FSourceFile).fileName());
        QFont bold = lbFileSpec->font();
        bold.setBold(true);
        lbFileSpec->setFont(bold);
    }
}

// Only stores the mode. The title and the suppress box follow when the window is shown, so set it
// before that.
void TfmBulkTINReport::SetMissingTinMode(bool missingTinMode)
{
    FMissingTinMode = missingTinMode;
}

// Applies the Missing-TIN mode. Post is disabled here as well as in LoadGrid because the file may
// have been loaded before the mode was set.
void TfmBulkTINReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FMissingTinMode) {
        setWindowTitle(QStringLiteral("Missing TIN Response Processing"));
        bPost->setEnabled(false);
        cbSuppressIRSMatches->setEnabled(false);
    }
}

// Remembers the index even without a table. The name is set before LoadGrid runs, which makes the
// title of the sorted column bold from it.
void TfmBulkTINReport::SortBy(const QString& indexName)
{
    FIndexName = indexName;
    if (tbBulkTin)
        tbBulkTin->SetIndexName(indexName);
    LoadGrid();
}

// Rebuilds the grid from the memory table in its current index order, then sets the buttons to
// match. Selection is lost and goes to the first row.
void TfmBulkTINReport::LoadGrid()
{
    BulkTinGrid->setRowCount(0);
    if (!tbBulkTin)
        return;
    const bool suppress = cbSuppressIRSMatches->isChecked();
    // Counts the rows shown, not the records read. A suppressed match does not advance it, so the
    // grid has no gaps.
    int row = 0;
    for (tbBulkTin->First(); !tbBulkTin->Eof(); tbBulkTin->Next()) {
        TBulkTinResult result;
        result.TinType = tbBulkTin->FieldByName(QStringLiteral("TINTYPE")).AsString();
        result.Tin = tbBulkTin->FieldByName(QStringLiteral("TIN")).AsString();
        result.Recipient = tbBulkTin->FieldByName(QStringLiteral("RECIPIENT")).AsString();
        result.ClientId = tbBulkTin->FieldByName(QStringLiteral("CLIENTID")).AsString();
        result.FormId = tbBulkTin->FieldByName(QStringLiteral("FORMID")).AsString();
        result.BulkTinId = tbBulkTin->FieldByName(QStringLiteral("BULKTINID")).AsLargeInt();
        result.ResultCode = tbBulkTin->FieldByName(QStringLiteral("RESULTCODE")).AsString();
        if (suppress && result.ResultCode == u"0")
            continue;
        BulkTinGrid->insertRow(row);
        const QString cells[] = {result.ClientId, BulkTinFormDesc(result.FormId), result.Recipient,
                                 BulkTinTypeOfTin(result.TinType), result.Tin,
                                 BulkTinReportDescription(result.ResultCode)};
        for (int column = 0; column < int(std::size(cells)); ++column)
            BulkTinGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
        QTableWidgetItem* first = BulkTinGrid->item(row, 0);
        // The first cell carries the raw values that the visible cells show translated or not at
        // all: the counter, then from +1 to +4 the type code, form id, internal id and result
        // code. ResultAt and popupPropertiesClick read them by these same offsets.
        first->setData(Qt::UserRole, tbBulkTin->FieldByName(QStringLiteral("COUNTER")).AsInteger());
        first->setData(Qt::UserRole + 1, result.TinType);
        first->setData(Qt::UserRole + 2, result.FormId);
        first->setData(Qt::UserRole + 3, result.BulkTinId);
        first->setData(Qt::UserRole + 4, result.ResultCode);
        // Comes after the cells are filled, since ColourRow changes existing items and reads their
        // texts.
        ColourRow(row, result);
        ++row;
    }
    for (int column = 0; column < int(std::size(kBulkTinReportColumns)); ++column) {
        QTableWidgetItem* title = BulkTinGrid->horizontalHeaderItem(column);
        QFont font = title->font();
        // Columns without an index are never bold. In file order no title is, because no column
        // names IX_PRIMARY.
        font.setBold(kBulkTinReportColumns[column].Index && FIndexName == QLatin1String(kBulkTinReportColumns[column].Index));
        title->setFont(font);
    }
    RecordCountPane->setText(QStringLiteral("Records: ") + QString::number(row));
    const bool any = row > 0;
    // The flags are tested here too because the grid can be reloaded, by a sort or the suppress
    // box, while posting is processing events; the buttons must not come back early.
    bPost->setEnabled(any && !FMissingTinMode && !FPosting && !FPrinting);
    bPrint->setEnabled(any && !FPosting && !FPrinting);
    bPrintW9->setEnabled(any && !FPosting && !FPrinting);
    popupProperties->setEnabled(any);
    if (any)
        BulkTinGrid->selectRow(0);
}

// Colours the result by code: green for 0, red with white text for 1 to 3, red with yellow text
// for 4 and 5, yellow for the rest, which are 6 to 8 in a checked file. An unknown form and a type
// of "N/A" are marked yellow too.
void TfmBulkTINReport::ColourRow(int row, const TBulkTinResult& result)
{
    QTableWidgetItem* cell = BulkTinGrid->item(row, kBulkTinReportResultColumn);
    QFont bold = cell->font();
    bold.setBold(true);
    cell->setFont(bold);
    const QString& code = result.ResultCode;
    if (code == u"0") {
        cell->setBackground(QColor(Qt::green));
        cell->setForeground(QColor(Qt::black));
    } else if (code == u"1" || code == u"2" || code == u"3") {
        cell->setBackground(QColor(Qt::red));
        cell->setForeground(QColor(Qt::white));
    } else if (code == u"4" || code == u"5") {
        cell->setBackground(QColor(Qt::red));
        cell->setForeground(QColor(Qt::yellow));
    } else {
        cell->setBackground(QColor(Qt::yellow));
        cell->setForeground(QColor(Qt::black));
    }
    if (BulkTinGrid->item(row, 1)->text().isEmpty())
        BulkTinGrid->item(row, 1)->setBackground(QColor(Qt::yellow));
    if (BulkTinGrid->item(row, 3)->text() == u"N/A") {
        BulkTinGrid->item(row, 3)->setBackground(QColor(Qt::yellow));
        BulkTinGrid->item(row, 3)->setForeground(QColor(Qt::black));
    }
}

// Reads the rows in the order shown. Suppressed matches are missing from the list, which is why
// bPostClick refuses to run with the suppress box checked.
QList<TBulkTinResult> TfmBulkTINReport::ShownResults() const
{
    QList<TBulkTinResult> results;
    for (int row = 0; row < BulkTinGrid->rowCount(); ++row)
        results << ResultAt(row);
    return results;
}

// Turns a row back into the result it was made from. The row must exist; the items are used
// without a null test.
TBulkTinResult TfmBulkTINReport::ResultAt(int row) const
{
    const QTableWidgetItem* first = BulkTinGrid->item(row, 0);
    TBulkTinResult result;
    result.ClientId = first->text();
    result.Recipient = BulkTinGrid->item(row, 2)->text();
    result.Tin = BulkTinGrid->item(row, 4)->text();
    result.TinType = first->data(Qt::UserRole + 1).toString();
    result.FormId = first->data(Qt::UserRole + 2).toString();
    result.BulkTinId = first->data(Qt::UserRole + 3).toLongLong();
    result.ResultCode = first->data(Qt::UserRole + 4).toString();
    return result;
}

QString TfmBulkTINReport::ShownFileName() const
{
    return QFileInfo(FSourceFile.isEmpty() ? FResponseFile : FSourceFile).fileName();
}

int TfmBulkTINReport::RecordCount() const
{
    return BulkTinGrid->rowCount();
}

// Also takes away the red that bPostClick gives the box when it refuses to post.
void TfmBulkTINReport::cbSuppressIRSMatchesClick()
{
    cbSuppressIRSMatches->setStyleSheet(QString());
    LoadGrid();
}

// A first click sorts by the column, a second click on the same title returns to file order.
// Columns without an index ignore the click.
void TfmBulkTINReport::BulkTinGridTitleClick(int column)
{
    const char* index = kBulkTinReportColumns[column].Index;
    if (!index)
        return;
    const QString name = QLatin1String(index);
    SortBy(FIndexName == name ? QStringLiteral("IX_PRIMARY") : name);
}

void TfmBulkTINReport::popupPropertiesClick()
{
    const int row = BulkTinGrid->currentRow();
    if (row < 0)
        return;
    const QTableWidgetItem* first = BulkTinGrid->item(row, 0);
    const QString type = BulkTinTypeOfTin(first->data(Qt::UserRole + 1).toString());
    ShowMessageBox(QStringLiteral("Record ID: ") + first->data(Qt::UserRole).toString()
                       + QStringLiteral("\r\nRecipient: ") + BulkTinGrid->item(row, 2)->text()
                       + QStringLiteral("\r\nTIN: ") + FormatTaxpayerId(type, BulkTinGrid->item(row, 4)->text(), false)
                       + QStringLiteral("\r\nInternal Key: ") + first->data(Qt::UserRole + 3).toString()
                       + QStringLiteral("\r\nClient: ") + first->text()
                       + QStringLiteral("\r\nForm: ") + BulkTinGrid->item(row, 1)->text()
                       + QStringLiteral("\r\nResponse = ") + BulkTinGrid->item(row, 5)->text(),
                   QStringLiteral("Recipient Properties"), mbOK, mbDefFirst, mbIconInformation);
}

// Posts the shown results after a confirmation and reports the outcome. The order matters: collect
// the rows, lock the buttons, post, unlock, then tell the operator.
void TfmBulkTINReport::bPostClick()
{
    if (cbSuppressIRSMatches->isChecked()) {
        cbSuppressIRSMatches->setFocus();
        cbSuppressIRSMatches->setStyleSheet(QStringLiteral("color: red;"));
        ErrorAbort(QStringLiteral("Cannot post while \"IRS matches are suppressed\""));
    }
    if (ShowMessageBox(QStringLiteral("Response codes will be posted to each recipient's account.\r\n\r\nOkay to proceed?"),
                       windowTitle(), mbYesNo, mbDefFirst, mbIconQuestion)
        != idYes)
        return;
    if (!FWDM)
        return;
    // A copy taken before posting starts, so sorting or filtering the grid during the run does not
    // change what is posted.
    const QList<TBulkTinResult> results = ShownResults();
    const QString fileName = ShownFileName();
    if (fwMain) {
        fwMain->ShowProgressNotice(windowTitle(), QStringLiteral("Posting ") + fileName, 100, int(results.size()));
        fwMain->MeterStart(int(results.size()));
    }
    const int currentRow = BulkTinGrid->currentRow();
    // Must be set before the first event is processed: reject uses it to keep the window open, and
    // LoadGrid to keep the buttons disabled.
    FPosting = true;
    for (QPushButton* b : {bPost, bPrint, bPrintW9, bClose})
        b->setEnabled(false);
    // Shared by the success and the error path, so neither leaves the window locked or the meter
    // showing. The row is checked against the current count because the suppress box stays usable
    // during the run and may have shortened the grid.
    const auto finish = [&] {
        FPosting = false;
        SetPrinting(false); // Post, Print and Print W-9 back
        bClose->setEnabled(true);
        if (fwMain) {
            fwMain->MeterStart(0); // the range back to none
            fwMain->MeterHide();
        }
        if (currentRow >= 0 && currentRow < RecordCount())
            BulkTinGrid->selectRow(currentRow);
    };
    TBulkTinPostResult outcome;
    try {
        TScopedCursor cursor(Qt::WaitCursor);
        outcome = PostBulkTinResults(*FWDM, results, [] {
            if (fwMain)
                fwMain->MeterStep();
            // Lets the window and the meter repaint during the loop. It also lets clicks through,
            // which is what FPosting and the disabled buttons are there for.
            QCoreApplication::processEvents();
        });
    } catch (const std::exception& error) {
        // Unlocks the window before the message appears. An EFwError carries its text as a
        // QString; other exceptions offer only what(), read in the local encoding.
        finish();
        const auto* fw = dynamic_cast<const EFwError*>(&error);
        ErrorAbort(QStringLiteral("Posting stopped; nothing was posted.\r\n\r\n")
                   + (fw ? fw->Message() : QString::fromLocal8Bit(error.what())));
    }
    finish();
    if (fwMain) {
        if (outcome.Failed == 0)
            fwMain->ShowNotification(fileName, QStringLiteral("Posting complete"));
        else
            fwMain->ShowNotification(fileName, QStringLiteral("Posting complete; WARNING: ") + QString::number(outcome.Failed)
                                                   + QStringLiteral(" result(s) could not be posted"));
        // Posted, not sent, so the form handles it after this method has returned to the event
        // loop. Qt's queue owns the event and deletes it.
        if (QWidget* form = fwMain->ActiveFormWindow())
            QCoreApplication::postEvent(form, new QEvent(RefreshTableEvent));
    }
    if (outcome.Failed > 0)
        ShowMessageBox(QString::number(outcome.Failed)
                           + QStringLiteral(" result(s) could not be posted (the record may be in use at another"
                                            " workstation).\r\nOpen this response file again later to post them."),
                       windowTitle(), mbOK, mbDefFirst, mbIconExclamation);
}

// Previews a report of the loaded records. It is handed the memory table, the suppress setting and
// the index name, which are the same things that decide the grid's contents and order.
void TfmBulkTINReport::bPrintClick()
{
    if (FPrinting || !tbBulkTin)
        return;
    if (fwMain)
        fwMain->ShowNotification(QString(), QString());
    TPrinterInfo printer;
    const TPrinterSettings& s = PrinterSettings();
    GetPrinterInfo(s.ConfigLGD == u'L' ? s.LaserReport : s.ConfigLGD == u'D' ? s.DotReport : s.GDIReport, printer);
    const int row = BulkTinGrid->currentRow();
    TrptBulkTinResults report(*tbBulkTin, ShownFileName(),
                              cbSuppressIRSMatches->isChecked(), FIndexName);
    report.Report.OnPreview = [this](TReport& generated) { TrptPreview::CreatePreview(this, generated, ProgramPrinter()); };
    report.Report.Preview();
    if (row >= 0 && row < RecordCount())
        BulkTinGrid->selectRow(row);
}

void TfmBulkTINReport::reject()
{
    // Posting runs in one transaction: it ends before the window does.
    if (FPosting)
        return;
    // A W-9 run stops before its next line when the operator says so.
    if (FPrinting) {
        // Only the request is recorded; the window stays open in either case.
        if (ConfirmOperatorAbort())
            FAbortRequested = true;
        return;
    }
    QDialog::reject();
}

// Switches the window between printing and idle. While printing, the close button reads Cancel and
// stays enabled, since its click reaches the abort question in reject. bPostClick calls it with
// false to get the three action buttons back under the same conditions: rows present and, for
// Post, no Missing-TIN mode.
void TfmBulkTINReport::SetPrinting(bool printing)
{
    FPrinting = printing;
    bClose->setText(printing ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    const bool idle = !printing && RecordCount() > 0;
    bPost->setEnabled(idle && !FMissingTinMode);
    bPrint->setEnabled(idle);
    bPrintW9->setEnabled(idle);
}

#include "moc_uBulkTINReport.cpp"
