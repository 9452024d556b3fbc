// The text import of the form windows: the amount reader and the first-pass
// checks of each form, the whole command from a file through the window
// (filtering, rollup, erase, the commit rule), and random lines.
#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

#include "FormsTestSupport.h"
#include "foundation/Errors.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "forms/a/fmA.h"
#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "foundation/StrTable.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/TextImport.h"
#include "frame/uASCImportDialog.h"
#include "frame/uTwoPass.h"
#include "platform/Abort.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

using FormTextImport = FormWindowTest;

// By form-type row: 0 1099-MISC, 1 1099-DIV, 2 1099-INT, 3 1099-K.
const TFormDescription& TextImportForm(int row)
{
    // The pointer is dereferenced unchecked, so the row must be one that has a form description.
    return *FormDescriptionOfRow(row);
}

// Moves the table to the first row holding the value; false when none does.
bool TextImportFind(TTable& rows, const char* field, const QString& value)
{
    // On success the cursor stays on the row found, and the callers read its other fields straight
    // away. On false the table is left at its end, so no field may be read then without moving
    // first.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QLatin1String(field)).AsString() == value)
            return true;
    return false;
}

// A line that passes every check of the form: amounts 1 (0 for the second
// of an either-or pair), flags empty.
QStringList TextImportLineOf(const TFormDescription& form,
                             std::initializer_list<std::pair<const char*, QString>> values = {})
{
    // The line is built in the order of the form's own column list, so field i of the result
    // belongs to columns[i]. A column added to a form gets a default here without a change to the
    // tests.
    const QList<TImportColumn> columns = TextImportColumns(form);
    // Two nonzero amounts of an either-or pair would make the form's BothAmounts check refuse the
    // default line. The second one is therefore found through the form's checks and given 0.
    const auto isSecondOfPair = [&form](const char* field) {
        for (const TImportLineCheck& check : form.TextImport.LineChecks)
            if (check.Kind == TImportCheckKind::BothAmounts && qstrcmp(check.Second, field) == 0)
                return true;
        return false;
    };
    QStringList fields;
    for (const TImportColumn& column : columns) {
        QString value;
        // The values have to suit each other as well as their own column: SSN is accepted only
        // beside a nine-digit TIN. Readers without a case here, the client id among them, leave
        // the column empty.
        switch (column.Reader) {
        case TImportReader::Amount: value = QLatin1String(isSecondOfPair(column.Field) ? "0" : "1"); break;
        case TImportReader::TinType: value = QStringLiteral("SSN"); break;
        case TImportReader::Tin: value = QStringLiteral("123456789"); break;
        case TImportReader::Whole:
        case TImportReader::StrictWhole:
        case TImportReader::StrictDecimal: value = QStringLiteral("2"); break;
        case TImportReader::Date: value = QStringLiteral("031512"); break;
        default: break;
        }
        if (qstrcmp(column.Field, "Name1") == 0)
            value = QStringLiteral("JANE DOE");
        fields << value;
    }
    // The overrides are matched by field name, except that ClientId finds its column by reader. A
    // name the form lacks changes nothing and raises no error, so a misspelt field silently tests
    // the default line.
    for (const auto& [field, value] : values) {
        const QString name = QLatin1String(field);
        for (int i = 0; i < columns.size(); ++i)
            if (name == QLatin1String(columns[i].Field) || (name == u"ClientId" && columns[i].Reader == TImportReader::ClientId))
                fields[i] = value;
    }
    return fields;
}

QStringList TextImportLine(int row, std::initializer_list<std::pair<const char*, QString>> values = {})
{
    return TextImportLineOf(TextImportForm(row), values);
}

// Fields are joined without any quoting, so a value holding a comma would shift the columns after
// it.
QByteArray TextImportText(const QList<QStringList>& lines)
{
    QString text;
    for (const QStringList& line : lines)
        text += line.join(u',') + QStringLiteral("\r\n");
    return text.toLatin1();
}

// The file of the folder holding the bytes; its path.
QString TextImportFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    // The QFile closes when the function returns, which flushes the bytes before the import opens
    // the path. Writing a name a second time replaces the old content, and some tests rely on that
    // to change the file.
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Scripts the answers in the order the command asks: the file, the import options, a yes, then the
// two-pass window. The handlers cast the dialog unchecked, so that order has to match the
// command's. Tests whose lines carry no client id pass nullopt for the filter, and no handler for
// the options is scripted.
void TextImportAnswerDialogs(TScriptedPrompter& prompter, const QString& file, bool rollup, bool erase,
                             std::optional<bool> filter)
{
    prompter.AnswerFile(file);
    if (filter)
        prompter.OnDialog([on = *filter](QDialog& dialog) {
            // The box is set after show(), so anything the dialog does on being shown is over
            // before the answer is given. A disabled box is left unchecked even when the test asks
            // for the filter.
            auto& options = static_cast<TfmASCImportDialog&>(dialog);
            options.show();
            options.cbFiltered->setChecked(on && options.cbFiltered->isEnabled());
            options.hide();
            return int(QDialog::Accepted);
        });
    prompter.Answer(idYes);
    prompter.OnDialog([rollup, erase](QDialog& dialog) {
        auto& pass = static_cast<TfmTwoPass&>(dialog);
        pass.show();
        (rollup ? pass.rbRollup : pass.rbAppend)->setChecked(true);
        pass.chEraseExisting->setChecked(erase);
        pass.hide();
        return int(QDialog::Accepted);
    });
}

// A line with a year column: the 1099-G table's box 3, the year of box 2.
constexpr int kYearRow = 10;
// The last entry of Box3 names the amount the year belongs to. That link is what lets an empty
// year be filled in when Box2 is not 0.
constexpr TFormField kYearFields[] = {
    {"Box1", F::Amount},
    {"Box2", F::Amount},
    {"Box3", F::Text, U::TaxYear, 0, 0, 0, nullptr, {}, {}, 0, "Box2"},
};
const TFormDescription kYearForm = WithFieldTable<kYearFields>({.Identity = {.Row = kYearRow}});

} // namespace

// Amounts are counted in ten-thousandths, so 12.5 becomes 125000. A fifth decimal is rounded:
// 1.00005 is 10000.5 units and gives 10001. Fourteen digits before the point still fit, fifteen
// are refused.
TEST(TextImportReaders, AmountsAreExactAndAnEmptyColumnIsRefused)
{
    const std::vector<std::pair<QString, qint64>> good{
        {"0", 0}, {"12.5", 125000}, {"-3.25", -32500}, {"+1", 10000}, {".5", 5000}, {"7.", 70000},
        {"1.00005", 10001}, {"0.0001", 1}, {"99999999999999.9999", 999999999999999999},
    };
    for (const auto& [text, units] : good)
        EXPECT_EQ(ReadImportAmount(text), units) << text.toStdString();
    // A bare sign or point is refused because it has no digit, while ".5" and "7." above pass. The
    // empty text is an error and not 0, which is why a blank amount column can stop an import.
    for (const char* bad : {"", " ", "abc", "1,000", "$5", "1e3", "-", ".", "1.2.3", "--1", "123456789012345"})
        EXPECT_THROW(ReadImportAmount(QLatin1String(bad)), EFwError) << bad;
}

// A strict whole number stops the line where the plain one leaves the field.
TEST(TextImportReaders, AStrictWholeNumberIsReadOrRefusedWithTheConversionError)
{
    // 2147483647 is the largest 32-bit integer. The next number up is among the refused ones
    // below, so an overflow must be an error and not wrap to a negative value. Leading zeros do
    // not mean octal: "007" is 7.
    const std::pair<const char*, int> good[] = {{"0", 0}, {"100", 100}, {"-5", -5}, {"+7", 7}, {"007", 7},
                                                {"2147483647", 2147483647}};
    for (const auto& [text, number] : good)
        EXPECT_EQ(ReadImportWhole(QLatin1String(text)), number) << text;
    for (const char* bad : {"", " ", "1.5", "1,000", "12a", "2147483648", "- 1", "1 2"}) {
        // The exception is caught by hand because the message is compared too. It must quote the
        // text as it was given, blanks included.
        try {
            ReadImportWhole(QLatin1String(bad));
            ADD_FAILURE() << "took " << bad;
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(bad)));
        }
    }
}

TEST(TextImportReaders, EachFormHasItsColumnCount)
{
    // Each count covers the shared columns, the form's own and the client id. For 1099-MISC that
    // is 15 shared columns and 24 of the form, 39 in all. A file made for another count is refused
    // at its first line, so a change here changes which files users can import.
    const std::pair<int, int> counts[] = {{0, 39}, {2, 31}, {1, 36}, {3, 37}, {19, 19}, {20, 27}};
    for (const auto& [row, count] : counts) {
        EXPECT_EQ(TextImportColumns(TextImportForm(row)).size(), count) << row;
        EXPECT_NO_THROW(CheckImportLine(TextImportForm(row), TextImportLine(row), 1)) << row;
    }
}

TEST(TextImportReaders, TheSharedColumnsAreThoseTheTableHasWithTheTinChecksWhereTheyFall)
{
    // Form is a reference, so the altered descriptions below are locals that outlive the table of
    // cases.
    struct TCase {
        const char* Name;
        const TFormDescription& Form;
        QStringList Shared; // the shared columns, in order
        bool TinTypeChecked = true;
    };
    // The order is part of the file format, since columns are found by position. CFSP and Account
    // stand at the end, so a form without them is tested with a shorter head of the same list: 14
    // names without CFSP, 13 without both.
    const QStringList all = {"Name1", "Name2", "Street", "Street2", "City", "State", "Zip", "DeliveryPoint",
                             "Foreign", "Street3", "TINType", "TIN", "NameControl", "Account", "CFSP"};
    TFormDescription noAccount = ADescription(); // a table as 1099-H's
    noAccount.Columns.Account = false;
    // The card checks are not an exemption from the TIN type check.
    TFormDescription cardsWithTinType = TextImportForm(3);
    cardsWithTinType.TextImport.TinTypeChecked = true;
    const TCase cases[] = {
        {"every column", TextImportForm(0), all},
        {"no CFSP (1099-A), any TIN type", ADescription(), all.mid(0, 14), false},
        {"no CFSP and no account: the first 13", noAccount, all.mid(0, 13), false},
        {"1099-K: its card checks and any TIN type", TextImportForm(3), all, false},
        {"card checks with the TIN type checked", cardsWithTinType, all, true},
        {"the winner's head", WinnerHeadDescription(),
         {"Name1", "Name2", "Street", "City", "State", "Zip", "Foreign", "Street3", "TINType", "TIN", "NameControl"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QList<TImportColumn> columns = TextImportColumns(c.Form);
        QStringList shared;
        for (qsizetype i = 0; i < c.Shared.size(); ++i)
            shared << QLatin1String(columns[i].Field);
        // Only the head of the column list is compared by name. The size check after it makes sure
        // that nothing but the form's own columns follows.
        EXPECT_EQ(shared, c.Shared);
        // The form's own columns, then the client id last.
        EXPECT_EQ(columns.size(), c.Shared.size() + c.Form.TextImport.Columns.size());
        EXPECT_EQ(columns.last().Reader, TImportReader::ClientId);
        EXPECT_NO_THROW(CheckImportLine(c.Form, TextImportLineOf(c.Form), 1));
        // One column more or less is the wrong count.
        QStringList longer = TextImportLineOf(c.Form);
        longer << QString();
        EXPECT_THROW(CheckImportLine(c.Form, longer, 1), EBadImportFile);
        // Gives the message of a refused line, or an empty string when the line passes. Only
        // EBadImportData is caught, so an error of another kind fails the test instead of passing
        // for a message.
        const auto message = [&](std::initializer_list<std::pair<const char*, QString>> values) {
            try {
                CheckImportLine(c.Form, TextImportLineOf(c.Form, values), 2);
            } catch (const EBadImportData& error) {
                return error.Message();
            }
            return QString();
        };
        // The TIN here is still the default nine digits, so the unknown type is the only thing
        // wrong. A form that does not check the type lets the line through.
        EXPECT_EQ(message({{"TINType", "XYZ"}}), c.TinTypeChecked ? LoadStrFmt(1024, {QStringLiteral("XYZ")}) : QString());
        // The length of the TIN is checked in every case of the table, also where the type itself
        // is not. Four digits do not go with SSN, while N/A goes with an empty TIN.
        EXPECT_EQ(message({{"TIN", "1234"}}), LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("1234")}));
        EXPECT_EQ(message({{"TINType", "N/A"}, {"TIN", ""}}), QString());
    }
}

// The eleven years before the tax year pass, and 0; an empty column passes as the last.
TEST(TextImportReaders, AYearColumnTakesTheEarlierTaxYearsOrZero)
{
    // The bounds follow from the tax year 2012: 2012 less 11 is 2001 and 2012 less 1 is 2011. Text
    // that is no whole number gets the other message, and that includes "2011.0". An empty message
    // means that the line passes.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"2001", ""},
        {"2011", ""},
        {"0", ""},
        {"2000", "Tax year 2000 is out of range 2001 - 2011"},
        {"2012", "Tax year 2012 is out of range 2001 - 2011"},
        {"-5", "Tax year -5 is out of range 2001 - 2011"},
        {"abc", "Cannot validate tax year: abc"},
        {"2011.0", "Cannot validate tax year: 2011.0"},
        {"20 11", "Cannot validate tax year: 20 11"},
    };
    for (const auto& [year, message] : cases) {
        const QStringList line = TextImportLineOf(kYearForm, {{"Box3", QLatin1String(year)}});
        try {
            CheckImportLine(kYearForm, line, 2);
            EXPECT_STREQ(message, "") << year;
        } catch (const EBadImportData& error) {
            EXPECT_EQ(error.Message(), QLatin1String(message)) << year;
        }
    }
}

TEST(TextImportReaders, FirstPassChecksGiveThePartsMessages)
{
    struct TCase {
        int Row;
        QStringList Line;
        int LineNumber;
        bool BadFile;
        QString Message; // empty: the line passes
    };
    QStringList shortLine = TextImportLine(0);
    shortLine.removeLast();
    const std::vector<TCase> cases{
        {0, shortLine, 1, true, LoadStr(1023)},
        {0, shortLine, 2, false, QStringLiteral("Bad schema")},
        {0, {}, 3, false, QStringLiteral("Bad schema")}, // an empty line
        {0, TextImportLine(0, {{"TINType", "ssn"}}), 4, false,
         QStringLiteral("Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)")},
        {3, TextImportLine(3, {{"TINType", "ssn"}}), 4, false, QString()},
        {2, TextImportLine(2, {{"TINType", "N/A"}}), 5, false,
         QStringLiteral("TIN Type \"N/A\" cannot be used with TIN \"123456789\"")},
        {1, TextImportLine(1, {{"TIN", "12345678"}}), 6, false,
         QStringLiteral("TIN Type \"SSN\" cannot be used with TIN \"12345678\"")},
        {1, TextImportLine(1, {{"TIN", "123 45 6789"}}), 7, false, QString()},
        {0, TextImportLine(0, {{"TINType", "N/A"}, {"TIN", ""}}), 8, false, QString()},
        {3, TextImportLine(3, {{"MCC", "12a"}}), 9, false, QStringLiteral("Unacceptable merchant category code: \"12a\"")},
        {3, TextImportLine(3, {{"MCC", "12345"}}), 9, false,
         QStringLiteral("Unacceptable merchant category code: \"12345\"")},
        {3, TextImportLine(3, {{"MCC", ""}}), 9, false, QString()},
        {3, TextImportLine(3, {{"TypePC", "X"}, {"TypeTP", "X"}}), 10, false,
         QStringLiteral("Payment card <-> Third party conflict")},
        {3, TextImportLine(3, {{"TypePC", "X"}, {"TypeTP", "x"}}), 10, false, QString()},
        // 1098-T: payments received or amounts billed, never both; box 2 is read only beside a box 1.
        {20, TextImportLine(20, {{"Box1", "1500"}, {"Box2", "200"}}), 11, false,
         QStringLiteral("Report either Box 1 or Box 2, not both")},
        {20, TextImportLine(20, {{"Box1", "1500.00"}, {"Box2", "0"}}), 11, false, QString()},
        {20, TextImportLine(20, {{"Box1", "0"}, {"Box2", "200"}}), 11, false, QString()},
        {20, TextImportLine(20, {{"Box1", "0"}, {"Box2", "abc"}}), 11, false, QString()},
        {20, TextImportLine(20, {{"TINType", "SSN"}, {"TIN", "12-3456789"}}), 12, false,
         QStringLiteral("TIN Type \"SSN\" cannot be used with TIN \"12-3456789\"")},
        {19, TextImportLine(19, {{"Box1", "1500"}, {"Box2", "X"}}), 11, false, QString()},
    };
    for (const TCase& c : cases) {
        // The line passes only if no exception comes, and then the case must have no message.
        // BadFile tells which of the two exception types is due, because the message alone would
        // not show a mix-up.
        try {
            CheckImportLine(TextImportForm(c.Row), c.Line, c.LineNumber);
            EXPECT_TRUE(c.Message.isEmpty()) << c.Message.toStdString();
        } catch (const EBadImportFile& error) {
            EXPECT_TRUE(c.BadFile) << c.Message.toStdString();
            EXPECT_EQ(error.Message(), c.Message);
        } catch (const EBadImportData& error) {
            EXPECT_FALSE(c.BadFile) << c.Message.toStdString();
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

// The 1098-T's box 1 column is an amount on every line: an empty or bad one
// stops the first pass with the conversion error, as does a bad box 2 beside a box 1.
TEST(TextImportReaders, TheTuitionPaymentsColumnIsReadOnEveryLine)
{
    // In the first two cases box 1 is at fault, being empty or not a number. In the third it is a
    // nonzero 5, so box 2 is read as well and its empty text is refused.
    const std::pair<const char*, const char*> cases[] = {{"", "1"}, {"12a", "0"}, {"5", ""}};
    for (const auto& [box1, box2] : cases) {
        try {
            CheckImportLine(TextImportForm(20), TextImportLine(20, {{"Box1", box1}, {"Box2", box2}}), 2);
            ADD_FAILURE() << box1 << "," << box2;
        } catch (const EBadImportData&) {
            // This handler stands before the one for EFwError because that is the base type and
            // would take this error too. The conversion error has to arrive as it is, not as a
            // data error with a line of its own.
            ADD_FAILURE() << box1 << "," << box2;
        } catch (const EFwError& error) {
            EXPECT_TRUE(error.Message().endsWith(u"is not a valid amount")) << error.Message().toStdString();
        }
    }
}

// A TIN type in lower case would be e-filed with a blank type position: every
// registered form refuses it but those whose own rules leave the type unchecked.
TEST(TextImportReaders, EveryFormButTheListedOnesRefusesALowerCaseTinType)
{
    // The list works both ways: the test fails when a form outside it lets "ssn" through, and also
    // when a form inside it begins to refuse the type. A new form that leaves the type unchecked
    // has to be named here.
    const QSet<QString> unchecked = {QStringLiteral("1099-A"), QStringLiteral("1099-K"), QStringLiteral("1099-LTC"),
                                     QStringLiteral("1099-Q"), QStringLiteral("1099-S")};
    for (const TRegisteredForm& registered : FormDescriptions()) {
        const TFormDescription& form = registered.Description();
        if (!form.TextImport.OwnColumns.empty())
            continue; // a line of its own columns has no TIN type
        const QString name = FormTypeRow(form.Identity.Row).FormName;
        QString message;
        try {
            CheckImportLine(form, TextImportLineOf(form, {{"TINType", "ssn"}}), 2);
        } catch (const EBadImportData& error) {
            message = error.Message();
        }
        EXPECT_EQ(message == LoadStrFmt(1024, {QStringLiteral("ssn")}), !unchecked.contains(name)) << name.toStdString();
    }
}

TEST_F(FormTextImport, RollupAddsAmountsFiltersTheClientAndReadsEachColumn)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "555555555"}, {"Name1", "ON FILE"}, {"Rents", 10.0},
                                            {"State1", "NY"}, {"Email", "old@example.com"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The lines cover the filter and the match by TIN together. " acme " counts as ACME, so blanks
    // around the client id and its case do not matter, and the line for OTHER is dropped. "123 45
    // 6789" and "123456789" are one TIN and meet in one row. The two lines without a TIN have
    // nothing to match on and stay two rows.
    const QString path = TextImportFile(folder, "misc.txt", TextImportText({
        TextImportLine(0, {{"Name1", "FIRST"}, {"TIN", "123 45 6789"}, {"Zip", "12345-6789"}, {"Foreign", "x"},
                           {"CFSP", "ZZ"}, {"Rents", "100.25"}, {"ClientId", " acme "}}),
        TextImportLine(0, {{"Name1", "SECOND"}, {"TIN", "123456789"}, {"Rents", "0.75"},
                           {"Email", "jane@example.com"}, {"ClientId", "ACME"}}),
        TextImportLine(0, {{"Name1", "OTHER CLIENT"}, {"TIN", "999999999"}, {"ClientId", "OTHER"}}),
        TextImportLine(0, {{"Name1", "NO TIN"}, {"TINType", "N/A"}, {"TIN", ""}, {"Zip", "1234"},
                           {"ClientId", "ACME"}}),
        TextImportLine(0, {{"Name1", "NO TIN"}, {"TINType", "N/A"}, {"TIN", ""}, {"ClientId", "ACME"}}),
        TextImportLine(0, {{"TIN", "555555555"}, {"Name1", "CHANGED"}, {"Rents", "5"}, {"State1", "CA"},
                           {"Email", "new@example.com"}, {"ClientId", "ACME"}}),
    }));

    prompter.Clear();
    TextImportAnswerDialogs(prompter, path, true, false, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The command must leave the window usable: out of the importing state and back on its default
    // index.
    EXPECT_FALSE(window->State().Importing);
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");

    // The rows are read through a second table, not the window's own, so the test sees what was
    // stored. The table name is the form's prefix T00A followed by the client.
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("T00AACME"));
    rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
    rows.Open();
    EXPECT_EQ(rows.RecordCount(), 4); // the file's one TIN, two without a TIN, and the row on file
    ASSERT_TRUE(TextImportFind(rows, "TIN", QStringLiteral("123456789")));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), "FIRST");
    // 100.25 and 0.75 add up to 101.00, stored as 1010000. Federal was not set on either line, so
    // it holds the default 1 twice, stored as 20000.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Rents")).AsCurrency(), 1010000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Federal")).AsCurrency(), 20000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Zip")).AsString(), "12345");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ZipExt")).AsString(), "6789");
    // The line had a small "x" for Foreign and the code "ZZ" for CFSP. Neither stops the import;
    // the flag stays off and the code is stored blank.
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CFSP")).AsString().trimmed(), "");
    // The name comes from the first line and the e-mail from the second, because the first line
    // had none.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Email")).AsString(), "jane@example.com");
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("Mag")).AsBoolean());
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("CreateUser")).AsString().isEmpty()); // stamped
    // For a row that was on file before the import, the text fields are kept, the amounts are
    // added (10 and 5 give 150000) and a new e-mail replaces the old one.
    ASSERT_TRUE(TextImportFind(rows, "TIN", QStringLiteral("555555555")));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), "ON FILE");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("State1")).AsString(), "NY");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Rents")).AsCurrency(), 150000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Email")).AsString(), "new@example.com");
    EXPECT_FALSE(TextImportFind(rows, "TIN", QStringLiteral("999999999")));
    int noTin = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Name1")).AsString() == u"NO TIN") {
            ++noTin;
            EXPECT_EQ(rows.FieldByName(QStringLiteral("ZipExt")).AsString(), "");
        }
    EXPECT_EQ(noTin, 2);
}

// A new row's empty year takes the last year when its amount is not 0; "0" stays "0".
TEST_F(FormTextImport, AnEmptyYearOfAnAmountIsStoredAsTheLastYear)
{
    // No returns are added; the call is made for the client's table, which is opened below by
    // prefix and client name and must start empty.
    AddReturns(kYearRow, QStringLiteral("ACME"), {});
    const std::pair<const char*, const char*> lines[][2] = {
        {{"Box2", "5"}, {"Box3", ""}},     {{"Box2", "0"}, {"Box3", ""}},  {{"Box2", "-5"}, {"Box3", ""}},
        {{"Box2", "5"}, {"Box3", "0"}},    {{"Box2", "5"}, {"Box3", "2005"}},
    };
    // Entry i is the year expected for line i. A negative amount counts as an amount, so -5 also
    // takes 2011, while an amount of 0 leaves the year blank. A year that was typed is kept, even
    // a 0.
    const char* const stored[] = {"2011", "", "2011", "0", "2005"};
    QStringList text;
    for (const auto& line : lines)
        text << TextImportLineOf(kYearForm, {line[0], line[1]}).join(u',');
    // The QBuffer reads from this array without owning it, so the array has to live as long as the
    // buffer.
    QByteArray bytes = (text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTable table(&Module().ZOZEVidiRuroBase);
    table.SetTableName(FormTypeRow(kYearRow).TablePrefix + QStringLiteral("ACME"));
    table.Open();
    // All five lines carry the same default TIN. Five rows therefore also show that a run with
    // default settings appends and does not roll up.
    EXPECT_EQ(WriteImportLines(file, table, kYearForm, {}), 5);
    int i = 0;
    for (table.First(); !table.Eof(); table.Next(), ++i)
        EXPECT_EQ(table.FieldByName(QStringLiteral("Box3")).AsString(), stored[i]) << i;
    EXPECT_EQ(i, 5);
}

TEST_F(FormTextImport, InterestRollupKeepsTheRowButANewEmail)
{
    // The row has the TIN that the default line carries, so both lines of the file meet it. Unlike
    // on 1099-MISC, the 99 and the default 1 are not added and the 10.0 stays 100000. The first
    // line's empty e-mail does not wipe the old address.
    AddReturns(2, QStringLiteral("ACME"), {{{"TIN", "123456789"}, {"Name1", "KEPT"}, {"InterestIncome", 10.0},
                                            {"Email", "old@example.com"}}});
    TFormTemplate* window = OpenForm(2);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path =
        TextImportFile(folder, "int.txt",
                       TextImportText({TextImportLine(2, {{"Name1", "NEW"}, {"InterestIncome", "99"}}),
                                       TextImportLine(2, {{"Email", "new@example.com"}})}));
    TextImportAnswerDialogs(prompter, path, true, false, std::nullopt);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("T006ACME"));
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), "KEPT");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("InterestIncome")).AsCurrency(), 100000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Email")).AsString(), "new@example.com");
}

// A rolled-up 1098-T line adds its amounts to the student's return, also in a
// later run; a 1098-E line whose TIN is on file keeps the return's box 1 and
// takes only its differing e-mail.
TEST_F(FormTextImport, TuitionRollupAddsItsAmountsAndLoanInterestKeepsThem)
{
    struct Run {
        std::vector<std::pair<const char*, const char*>> Box1AndEmail; // one line each
    };
    struct Case {
        int Row;
        const char* Table;
        std::vector<Run> Runs;
        TCurrency Box1;
        const char* Name1;
        const char* Email;
    };
    // For the 1098-T, 100, 50 and 20 over two runs give 170, stored as 1700000, and the empty
    // e-mail of the last run keeps the address. For the 1098-E the first run creates the return
    // with 10. The 99 and the 5 of the second run are ignored, and the new address survives the
    // empty one after it.
    const Case cases[] = {
        {20, "T008ACME", {{{{"100", ""}, {"50", "jane@example.com"}}}, {{{"20", ""}}}}, 1700000, "LINE 1",
         "jane@example.com"},
        {19, "T002ACME", {{{{"10", "old@example.com"}}}, {{{"99", "new@example.com"}, {"5", ""}}}}, 100000, "LINE 1",
         "new@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        int line = 0;
        for (const Run& run : c.Runs) {
            QList<QStringList> lines;
            for (const auto& [box1, email] : run.Box1AndEmail)
                lines << TextImportLine(c.Row, {{"Name1", QStringLiteral("LINE %1").arg(++line)},
                                                {"Box1", QLatin1String(box1)}, {"Email", QLatin1String(email)}});
            const QString path = TextImportFile(folder, "lines.txt", TextImportText(lines));
            prompter.Clear();
            TextImportAnswerDialogs(prompter, path, true, false, std::nullopt);
            Trigger(window, QStringLiteral("muMainFileImportText"));
        }
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(QLatin1String(c.Table));
        rows.Open();
        // One row after all runs means that a later run found the return of the earlier one
        // instead of adding its own.
        ASSERT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Box1")).AsCurrency(), c.Box1);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), QLatin1String(c.Name1));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("Email")).AsString(), QLatin1String(c.Email));
        Close(window);
    }
}

TEST_F(FormTextImport, ABadAmountKeepsTheLinesBeforeItAndNoHalfRowAlsoAfterErase)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ERASED"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    QList<QStringList> lines;
    // The third line has an empty amount. For this form the first pass does not read Rents, so the
    // error comes only in the second pass, when the old row is erased and two lines are written.
    for (int i = 1; i <= 5; ++i)
        lines << TextImportLine(0, {{"Name1", QStringLiteral("LINE %1").arg(i)},
                                    {"Rents", i == 3 ? QString() : QStringLiteral("1")}});
    const QString path = TextImportFile(folder, "misc.txt", TextImportText(lines));
    TextImportAnswerDialogs(prompter, path, false, true, std::nullopt);
    // The handler is called directly and not through the menu, so that the exception reaches this
    // check.
    EXPECT_THROW(window->muMainFileImportTextClick(), EFwError);
    EXPECT_FALSE(window->State().Importing);
    // A transaction left open by the failure would hold up the next command, so the error path has
    // to end it.
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("T00AACME"));
    rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
    rows.Open();
    QStringList names;
    for (rows.First(); !rows.Eof(); rows.Next())
        names << rows.FieldByName(QStringLiteral("Name1")).AsString();
    EXPECT_EQ(names, (QStringList{"LINE 1", "LINE 2"}));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
}

TEST_F(FormTextImport, ABadFirstLineIsReportedAndNothingIsImported)
{
    TFormTemplate* window = OpenForm(1);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = TextImportFile(folder, "div.txt", "NAME1,TIN\r\n");
    prompter.Clear();
    prompter.AnswerFile(path);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(prompter.Last().Caption, "Import failed!");
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1010, {path, QStringLiteral("1099-DIV")}));
    EXPECT_EQ(Rows(1), 0);

    // A header with the form's columns fails the TIN-type check on line 1.
    const QStringList header = TextImportLine(1, {{"TINType", "TINTYPE"}});
    TextImportFile(folder, "div.txt", TextImportText({header, TextImportLine(1)}));
    prompter.Clear();
    prompter.AnswerFile(path);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(prompter.Last().Text,
              LoadStrFmt(1011, {path, LoadStrFmt(1024, {QStringLiteral("TINTYPE")}), QStringLiteral("1")}));
    // The second line of the file is a good one, yet it is not written either: writing begins only
    // after the first pass has accepted the lines.
    EXPECT_EQ(Rows(1), 0);
}

// Random and broken lines: the checks either pass or give an import error,
// and a line that passes is written whole or not at all.
TEST_F(FormTextImport, RandomLinesNeverBreakTheImport)
{
    // 1099-K, 1099-A with its date column, 1099-B with blank dates and a strict quantity,
    // 1099-C with its date and its listed event code, 1099-CAP with a blank date and a limited share count,
    // 1099-OID with its flags, descriptions and state tax,
    // 3921 with its dates that may be empty and its strict share count.
    for (const int row : {3, 4, 6, 7, 8, 9, 21}) {
    TFormTemplate* window = OpenForm(row);
    ASSERT_NE(window, nullptr);
    const TFormDescription& form = TextImportForm(row);
    // The scope sits in an optional so that it can be ended by hand before the window it refers to
    // is closed.
    std::optional<TTaxChild::TImportingScope> importing(std::in_place, *window); // as during an import: the checks of a save are off
    // The fixed seed gives each form the same sequence on every run, so a failure can be repeated.
    QRandomGenerator random(20121231);
    // The alphabet favours what the readers treat specially: commas and quotes for the splitting,
    // digits, signs and points for the numbers, letters of the flags and TIN types, and the
    // no-break space and tab. All of it fits Latin-1, so writing the line as bytes loses nothing.
    const QString alphabet = QStringLiteral("X,\" 0123456789.-abcSENA/\xa0\t");
    int passed = 0;
    for (int i = 0; i < 3000; ++i) {
        QStringList fields = TextImportLine(row);
        QString line;
        // Every third line is pure noise of up to 199 characters, which seldom has the right
        // column count. The others start from a valid line and get one to four fields replaced by
        // up to five random characters, so they come far enough to test the single readers.
        if (i % 3 == 0) {
            for (int n = int(random.bounded(200)); n > 0; --n)
                line += alphabet.at(int(random.bounded(alphabet.size())));
        } else {
            for (int n = int(random.bounded(4)); n >= 0; --n) {
                QString value;
                for (int k = int(random.bounded(6)); k > 0; --k)
                    value += alphabet.at(int(random.bounded(alphabet.size())));
                fields[int(random.bounded(fields.size()))] = value;
            }
            line = fields.join(u',');
        }
        QStringList split;
        SplitCsvLine(line, split);
        try {
            // The line number alternates between 1 and 2, so both kinds of error for a wrong
            // column count come up.
            CheckImportLine(form, split, 1 + i % 2);
        } catch (const EFwError&) {
            continue; // EBadImportFile or EBadImportData
        } catch (const EAbort&) {
            continue; // a date beyond the latest, told in its box
        }
        ++passed;
        QByteArray bytes = line.toLatin1() + "\r\n";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The count is compared only when the write fails, since it must then be unchanged. After
        // a success it may stay the same as well, because a rolled-up line can go into an existing
        // row.
        const int before = window->Returns().RecordCount();
        TTextImportRun run;
        run.ClientId = QStringLiteral("ACME");
        run.Rollup = i % 2 == 0;
        try {
            WriteImportLines(buffer, window->Returns(), form, run);
        } catch (const EFwError&) {
            EXPECT_EQ(window->Returns().RecordCount(), before);
        } catch (const EDatabaseError&) {
            EXPECT_EQ(window->Returns().RecordCount(), before);
        }
        // Whether the write succeeded or failed, no insert or edit may be left pending, or the
        // next line would start in the middle of it.
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    }
    importing.reset();
    // Guards the test itself: if nearly every line were refused by the checks, the writing part
    // would go untested without anyone noticing.
    EXPECT_GT(passed, 100);
    Close(window);
    }
}
