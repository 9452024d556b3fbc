// The Electronic Reporting command of the four 1099 windows: which returns
// reach the writer and with what, in which order the writer is called, and
// the window and its table as they were afterwards; then a whole run through
// the real dialog and writer against a file laid out by hand, a second
// client appended, and the file imported back into empty clients.
#include <QCheckBox>
#include <cmath>
#include <functional>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "FormTypingCases.h"
#include "FormsTestSupport.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/MagBase.h"
#include "efile/SelDrive.h"
#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "frame/EfileRun.h"
#include "foundation/Errors.h"
#include "foundation/StrTable.h"
#include "foundation/fmErrorLog.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"

namespace {

// What the command handed the writer for one payee.
struct TRecordedPayee {
    QString Tin, Name, Corrected, Address, Zip;
    int StateCode = 0;
    std::array<TCurrency, IrstaxAmountCount> Amounts{};
    TCurrency StateTax = 0, LocalTax = 0;
    QVariantHash Fields;
};

struct TRecording {
    QStringList Calls;
    QList<TRecordedPayee> Payees;
    QString TransmitterTin, PayerTin, PayerName, PaymentYear;
    bool CombinedFederalState = false;
    int FailAtPayee = 0; // throws at this payee; 0: never
};

class TRecordingWriter : public TMagBase {
public:
    explicit TRecordingWriter(TRecording& recording) : FRecording(recording) {}
    ~TRecordingWriter() override { FRecording.Calls << QStringLiteral("freed"); }
    void Open() override
    {
        FRecording.Calls << QStringLiteral("Open");
        FileName = FileName.isEmpty() ? QStringLiteral("IRSTAX") : FileName;
    }
    void CloseFile() override { FRecording.Calls << QStringLiteral("CloseFile"); }
    void WritePayer() override
    {
        FRecording.Calls << QStringLiteral("WritePayer");
        FRecording.TransmitterTin = TransmitterTin;
        FRecording.PayerTin = PayerTin;
        FRecording.PayerName = PayerName1;
        FRecording.PaymentYear = PaymentYear;
        FRecording.CombinedFederalState = CombinedFederalState;
    }
    void WritePayee() override
    {
        FRecording.Calls << QStringLiteral("WritePayee");
        if (FRecording.FailAtPayee == FRecording.Payees.size() + 1)
            throw EFwError(QStringLiteral("Failed to write to IRSTAX"));
        TRecordedPayee payee{PayeeTin, PayeeName1, CorrectedIndicator, PayeeAddress, PayeeZip, StateCode, Amounts,
                             StateTaxWithheld, LocalTaxWithheld, {}};
        for (const char* name : {"SecondTinNotice", "DirectSales", "SpecialData", "ForeignCountry", "Cusip",
                                 "FilerType", "TransactionType", "TransactionCount", "PseNamePhone", "Mcc",
                                 "Responsible", "Acquired", "Description", "Box2", "Box3", "Box7", "Halftime",
                                 "Graduate"})
            if (FormField(QLatin1String(name)).isValid())
                payee.Fields.insert(QLatin1String(name), FormField(QLatin1String(name)));
        FRecording.Payees << payee;
    }
    void WriteCRecord() override { FRecording.Calls << QStringLiteral("WriteCRecord"); }
    void WriteKRecords() override { FRecording.Calls << QStringLiteral("WriteKRecords"); }
    void WriteFRecord() override { FRecording.Calls << QStringLiteral("WriteFRecord"); }

private:
    TRecording& FRecording;
};

// The file as written, checked byte for byte against its golden file (a
// difference is named field by field).
QByteArray ExpectGolden(const QString& file, const char* golden)
{
    const QByteArray expected = FileBytes(QStringLiteral(FW_EFILE_GOLDEN "/") + QLatin1String(golden));
    const QByteArray written = FileBytes(file);
    if (expected.isEmpty())
        ADD_FAILURE() << "no golden file " << golden;
    else if (const QString difference = IrstaxDifference(written, expected); !difference.isEmpty())
        ADD_FAILURE() << difference.toStdString();
    return written;
}

class EfileCommandTest : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Acme Corp"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("NameControl"), QStringLiteral("ACME"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("5 Main St"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("Dallas"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("State"), QStringLiteral("TX"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Zip"), QStringLiteral("75201"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"),
                       QStringLiteral("(214) 555-0199"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
        FillTestTransmitterRow(Module().Transmitter);
        SetTestVendor();
        saved = EfileWriterFactory();
    }
    void TearDown() override
    {
        EfileWriterFactory() = saved;
        SetTestVendor(false);
        FormWindowTest::TearDown();
    }
    void Record(TRecording& recording)
    {
        EfileWriterFactory() = [&recording](const QString&) { return std::make_unique<TRecordingWriter>(recording); };
    }
    // The output dialog as the user fills it: folder, file type, states and foreign box.
    void ChooseOptions(int fileType, const QStringList& excludedStates = {}, bool excludeForeign = false)
    {
        const QString path = folder.path();
        prompter.OnDialog([=](QDialog& dialog) {
            auto& drive = static_cast<TfmSelectDrive&>(dialog);
            drive.FormShow();
            drive.SetDestinationFolder(path);
            drive.SetFileType(fileType);
            for (int i = 0; i < drive.StateList->count(); ++i)
                if (excludedStates.contains(drive.StateList->item(i)->text().left(2)))
                    drive.StateList->item(i)->setCheckState(Qt::Checked);
            drive.cbExcludeForeign->setChecked(excludeForeign);
            drive.bOkayClick();
            return drive.result();
        });
    }
    // Every stored value of every row, in table order.
    QStringList Dump(TTable& table)
    {
        QStringList rows;
        TTable copy(&Module().ZOZEVidiRuroBase);
        copy.SetTableName(table.TableName());
        copy.Open();
        for (copy.First(); !copy.Eof(); copy.Next()) {
            QStringList values;
            for (const QString& name : copy.FieldNames())
                values << copy.FieldByName(name).AsString();
            rows << values.join(u'|');
        }
        return rows;
    }

    // ACME's 1099-MISC rows of the whole run: some stay out (void, not
    // marked, New York excluded, the G and C corrections), the rest go out
    // foreign, with Combined Federal/State codes 06 and 34, Oregon's special
    // data and a negative amount.
    void AddMiscRunReturns()
    {
        Module().Csid.Append();
        Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OR"));
        Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("OR-1234567"));
        Module().Csid.Post();
        AddReturns(0, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "NY"}, {"Rents", 10.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "FORE"}, {"Name1", "Foreign Payee"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"Rents", 100.0}},
                    {{"TIN", "100000005"}, {"Name1", "Gee Corr"}, {"Mag", true}, {"CorrectedG", true}, {"State", "TX"}},
                    {{"TIN", "100000006"}, {"Name1", "Cee Corr"}, {"Mag", true}, {"CorrectedC", true}, {"State", "TX"}},
                    {{"TIN", "100000007"}, {"TINType", "SSN"}, {"NameControl", "CALI"}, {"Name1", "Cali Fornia"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"Rents", 100.0}, {"State1IncomeTax", 5.0}, {"State2IncomeTax", 2.5}},
                    {{"TIN", "100000008"}, {"TINType", "SSN"}, {"NameControl", "JERS"}, {"Name1", "Jersey Payee"},
                     {"Mag", true}, {"Street", "8 Shore Rd"}, {"City", "Newark"}, {"State", "NJ"}, {"Zip", "07101"},
                     {"CFSP", "NJ"}, {"Nonemployee", 2000.0}},
                    {{"TIN", "555666777"}, {"TINType", "SSN"}, {"NameControl", "OREG"}, {"Name1", "Oregon Payee"},
                     {"Mag", true}, {"Street", "9 Pine St"}, {"City", "Salem"}, {"State", "OR"}, {"Zip", "97301"},
                     {"State1", "OR"}, {"Royalties", 300.0}},
                    {{"TIN", "100000010"}, {"TINType", "EIN"}, {"NameControl", "-o'n"}, {"Name1", "O'Neil & Sons"},
                     {"Name2", "Negative Case"}, {"Account", "acct-9"}, {"Mag", true}, {"Street", "10 Low Rd"},
                     {"Apartment", "2B"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"}, {"ZipExt", "1234"},
                     {"Other", -50.0}, {"Medical", 12.3456}, {"SecondTINNotice", true},
                     {"DirectSalesIndicator", true}}});
    }
    // ACME's 1099-A rows, one of each kind: some stay out (void, not marked,
    // New York excluded, the G and C corrections), all of them without the
    // date the IRS requires; the rest go out foreign, with an EIN and a long
    // description, and with a negative balance.
    void AddARunReturns()
    {
        AddReturns(6, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "NY"}, {"Balance", 10.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "FORE"}, {"Name1", "Foreign Payee"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Acquired", QDate(2012, 3, 15)},
                     {"Responsible", true}, {"Description1", "ABCDEFGHIJ"}, {"Description2", ""},
                     {"Balance", 100.0}, {"FairMarket", 80.0}, {"Email", "fore@example.com"}},
                    {{"TIN", "100000005"}, {"Name1", "Gee Corr"}, {"Mag", true}, {"CorrectedG", true}, {"State", "TX"}},
                    {{"TIN", "100000006"}, {"Name1", "Cee Corr"}, {"Mag", true}, {"CorrectedC", true}, {"State", "TX"}},
                    {{"TIN", "100000007"}, {"TINType", "EIN"}, {"NameControl", "BAYP"}, {"Name1", "Bay Parcel Llc"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Acquired", QDate(2012, 7, 1)},
                     {"Description1", "Lot 7 Bay Avenue Fresno"}, {"Description2", "Parcel 12-345-678"},
                     {"Balance", 2500.0}, {"FairMarket", 1800.5}},
                    {{"TIN", "100000008"}, {"TINType", "SSN"}, {"NameControl", "-o'n"}, {"Name1", "O'Neil & Sons"},
                     {"Name2", "Negative Case"}, {"Account", "acct-9"}, {"Mag", true}, {"Street", "10 Low Rd"},
                     {"Apartment", "2B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"ZipExt", "1234"}, {"Acquired", QDate(2012, 12, 31)},
                     {"Description1", "  Truck  "}, {"Description2", "  Blue "}, {"Balance", -50.0},
                     {"FairMarket", 12.3456}, {"Printed", true}}});
    }
    // ACME's 1099-C rows: the same that stay out as of 1099-A; a foreign
    // debtor with the lower-case code b, liable, and the description lines
    // MORTGAGE, an empty line and LOAN 2; a description longer than 39; an
    // apartment, second street and delivery point, a negative amount and no code.
    void AddCRunReturns()
    {
        AddReturns(8, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "NY"}, {"Amount", 10.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "FORE"}, {"Name1", "Foreign Payee"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Canceled", QDate(2012, 3, 15)}, {"Liable", true},
                     {"ECode", "b"}, {"Description1", "MORTGAGE"}, {"Description2", ""}, {"Description3", "LOAN 2"},
                     {"Amount", 100.0}, {"Interest", 5.0}, {"FairMarket", 80.0}, {"Email", "fore@example.com"}},
                    {{"TIN", "100000005"}, {"Name1", "Gee Corr"}, {"Mag", true}, {"CorrectedG", true}, {"State", "TX"}},
                    {{"TIN", "100000006"}, {"Name1", "Cee Corr"}, {"Mag", true}, {"CorrectedC", true}, {"State", "TX"}},
                    {{"TIN", "100000007"}, {"TINType", "EIN"}, {"NameControl", "BAYP"}, {"Name1", "Bay Parcel Llc"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Canceled", QDate(2012, 7, 1)}, {"Description1", "Credit line 7 Bay Avenue"},
                     {"Description2", "Fresno parcel"}, {"Description3", "12-345-678"}, {"Amount", 2500.0},
                     {"FairMarket", 1800.5}},
                    {{"TIN", "100000008"}, {"TINType", "SSN"}, {"NameControl", "-o'n"}, {"Name1", "O'Neil & Sons"},
                     {"Name2", "Negative Case"}, {"Account", "acct-9"}, {"Mag", true}, {"Street", "10 Low Rd"},
                     {"Apartment", "2B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"ZipExt", "1234"}, {"Canceled", QDate(2012, 12, 31)},
                     {"ECode", "I"}, {"Description1", "  Auto loan  "}, {"Amount", -50.0}, {"Interest", 12.3456},
                     {"Printed", true}}});
    }
    // ACME's 1099-CAP rows: the same that stay out as of 1099-A; a foreign
    // shareholder with 1500 shares; a class of 12 characters and the most
    // shares eight digits hold; an apartment, second street and delivery
    // point, a negative amount, no shares and no class.
    void AddCapRunReturns()
    {
        AddReturns(9, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "NY"}, {"Receipts", 10.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "FORE"}, {"Name1", "Foreign Payee"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"TransactionDate", QDate(2012, 3, 15)},
                     {"Receipts", 100.0}, {"Shares", 1500}, {"Classes", "Common"}, {"Email", "fore@example.com"}},
                    {{"TIN", "100000005"}, {"Name1", "Gee Corr"}, {"Mag", true}, {"CorrectedG", true}, {"State", "TX"}},
                    {{"TIN", "100000006"}, {"Name1", "Cee Corr"}, {"Mag", true}, {"CorrectedC", true}, {"State", "TX"}},
                    {{"TIN", "100000007"}, {"TINType", "EIN"}, {"NameControl", "BAYP"}, {"Name1", "Bay Parcel Llc"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"TransactionDate", QDate(2012, 7, 1)}, {"Receipts", 2500.0}, {"Shares", 99999999},
                     {"Classes", "Class B Pref"}},
                    {{"TIN", "100000008"}, {"TINType", "SSN"}, {"NameControl", "-o'n"}, {"Name1", "O'Neil & Sons"},
                     {"Name2", "Negative Case"}, {"Account", "acct-9"}, {"Mag", true}, {"Street", "10 Low Rd"},
                     {"Apartment", "2B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"ZipExt", "1234"}, {"TransactionDate", QDate(2012, 12, 31)},
                     {"Receipts", -50.0}, {"Shares", 0}, {"Classes", ""}, {"Printed", true}}});
    }
    // One field of ACME's 1099-A return of the TIN, changed in the table.
    void SetAReturnField(const QString& tin, const QString& field, const QVariant& value)
    {
        TTable returns(&Module().ZOZEVidiRuroBase);
        returns.SetTableName(QStringLiteral("T004ACME"));
        returns.Open();
        for (returns.First(); !returns.Eof(); returns.Next())
            if (returns.FieldByName(QStringLiteral("TIN")).AsString() == tin) {
                returns.Edit();
                returns.FieldByName(field).SetValue(value);
                returns.Post();
            }
    }
    // ACME's 1099-B rows: some stay out as the 1099-A ones do; a foreign
    // sale, Oregon's and Vermont's special data with their state tax,
    // futures with losses and no dates, and a return imported with both
    // marks of each pair.
    void AddBRunReturns()
    {
        for (const auto& [state, id] : {std::pair{"OR", "12-345 67"}, std::pair{"VT", "12-34 5678"}}) {
            Module().Csid.Append();
            Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
            Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
            Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
            Module().Csid.Post();
        }
        AddReturns(7, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "NY"}, {"Stocks", 10.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "FORE"}, {"Name1", "Foreign Payee"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Sale", QDate(2012, 3, 15)},
                     {"Acquisition", QDate(2011, 1, 10)}, {"LongTerm", true}, {"Gp", true}, {"Stocks", 1000.0},
                     {"Cost", 800.0}, {"Federal", 280.0}, {"Cusip", "123456AB7"}, {"Description", "100 sh Acme Corp"},
                     {"QtySold", 100}, {"Symbol", "ACME"}, {"Email", "fore@example.com"}},
                    {{"TIN", "100000005"}, {"Name1", "Gee Corr"}, {"Mag", true}, {"CorrectedG", true}, {"State", "TX"}},
                    {{"TIN", "100000006"}, {"Name1", "Cee Corr"}, {"Mag", true}, {"CorrectedC", true}, {"State", "TX"}},
                    {{"TIN", "100000007"}, {"TINType", "SSN"}, {"NameControl", "OREG"}, {"Name1", "Oregon Payee"},
                     {"Mag", true}, {"Street", "9 Pine St"}, {"City", "Salem"}, {"State", "OR"}, {"Zip", "97301"},
                     {"Noncovered", true}, {"ShortTerm", true}, {"Gplc", true}, {"LossNotAllowed", true},
                     {"Sale", QDate(2012, 6, 30)}, {"Acquisition", QDate(2012, 1, 5)}, {"Stocks", 500.0},
                     {"Cost", 600.0}, {"Wash", 20.0}, {"QtySold", 50}, {"ReportingState", "OR"}, {"StateTax", 25.0}},
                    {{"TIN", "100000008"}, {"TINType", "EIN"}, {"NameControl", "VERM"}, {"Name1", "Vermont Barter Co"},
                     {"Mag", true}, {"Street", "1 Main St"}, {"City", "Burlington"}, {"State", "VT"}, {"Zip", "05401"},
                     {"Sale", QDate(2012, 9, 1)}, {"Bartering", 250.0}, {"ReportingState", "VT"}, {"StateTax", 10.0}},
                    {{"TIN", "100000009"}, {"TINType", "SSN"}, {"NameControl", "FUTU"}, {"Name1", "Futures Trader"},
                     {"Mag", true}, {"Street", "3 Pit Ln"}, {"City", "Chicago"}, {"State", "IL"}, {"Zip", "60604"},
                     {"Description", "Regulated futures"}, {"Profit", -1234.56}, {"UnrealLastYear", 100.0},
                     {"UnrealThisYear", -50.0}, {"Aggregate", -1384.56}},
                    {{"TIN", "100000010"}, {"TINType", "SSN"}, {"NameControl", "-o'n"}, {"Name1", "O'Neil & Sons"},
                     {"Name2", "Both Marks"}, {"Account", "acct-10"}, {"Mag", true}, {"Street", "10 Low Rd"},
                     {"Apartment", "2B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"ZipExt", "1234"}, {"SecondTINNotice", true},
                     {"ShortTerm", true}, {"LongTerm", true}, {"Gp", true}, {"Gplc", true}, {"Noncovered", true},
                     {"NoncoveredReported", true}, {"Sale", QDate(2012, 12, 31)}, {"Acquisition", QDate(2012, 12, 3)},
                     {"Stocks", 75.5}, {"Cost", 80.0}, {"QtySold", 1234567}, {"Symbol", "xyz"},
                     {"Cusip", "987654ZZ1"}, {"Description", "widgets"}, {"ReportingState", "TX"},
                     {"Printed", true}}});
    }
    // ACME's 1099-G rows: two domestic returns in California, one in New
    // York, which takes no part in the combined filing, and a foreign one of
    // California's; box 8, the filer's-use box and state tax on the first, an
    // EIN and an apartment on the second; the years of box 2 as stored.
    void AddGRunReturns()
    {
        AddReturns(10, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"Box1", 1000.0}, {"Box2", 250.0}, {"Box3", "2011"}, {"Box4", 100.0},
                     {"Box8", true}, {"BlankBox", 12.34}, {"State1", "CA"}, {"State1IncomeTax", 50.0}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYG"}, {"Name1", "Bay Grant Llc"},
                     {"Account", "gr-2"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"CFSP", "CA"},
                     {"Box2", 120.0}, {"Box3", "2010"}, {"Box5", 300.0}, {"Box6", 5000.0}, {"Box7", 1200.5},
                     {"Box9", 75.25}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "COLE"}, {"Name1", "Cole New York"},
                     {"Mag", true}, {"Street", "3 Park Ave"}, {"City", "New York"}, {"State", "NY"},
                     {"Zip", "10016"}, {"Box1", 400.0}, {"Box4", 40.0}, {"State1", "NY"}, {"State1IncomeTax", 20.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"Box1", 600.0}, {"Box2", 60.0},
                     {"Box3", "2009"}}});
    }
    // ACME's 1099-H rows: a void and an unmarked one stay out; five months
    // of an SSN, all twelve of an EIN with an apartment, second street and
    // delivery point, and a foreign return with a negative December.
    void AddHRunReturns()
    {
        AddReturns(11, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"}},
                    {{"TIN", "100000002"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"HCTCAdvance", 600.0}, {"Months", 5}, {"Jan", 120.0}, {"Feb", 120.0}, {"Mar", 120.0},
                     {"Apr", 120.0}, {"May", 120.0}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000004"}, {"TINType", "EIN"}, {"NameControl", "BAYH"}, {"Name1", "Bay Health Llc"},
                     {"Name2", "Plan Office"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"}, {"State", "CA"},
                     {"Zip", "95354"}, {"ZipExt", "1234"}, {"HCTCAdvance", 1234.56}, {"Months", 12},
                     {"Jan", 100.0}, {"Feb", 100.0}, {"Mar", 100.0}, {"Apr", 100.0}, {"May", 100.0}, {"Jun", 100.0},
                     {"Jul", 100.0}, {"Aug", 100.0}, {"Sep", 100.0}, {"Oct", 100.0}, {"Nov", 100.0},
                     {"Dec", 134.56}, {"Printed", true}},
                    {{"TIN", "100000005"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"HCTCAdvance", -50.0}, {"Months", 1},
                     {"Dec", -50.0}}});
    }
    // ACME's 1099-OID rows: two domestic returns in California, which takes
    // part in the combined filing, one in New York, which does not, one in
    // Oregon with its special data and a foreign one of California's; every
    // box and the second TIN notice on the first, an EIN, an account, an
    // apartment and descriptions beyond 39 characters on the second.
    void AddOidRunReturns()
    {
        Module().Csid.Append();
        Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OR"));
        Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("OR-1234567"));
        Module().Csid.Post();
        AddReturns(4, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"Original", 1000.0}, {"Other", 250.0}, {"Early", 12.5}, {"Federal", 100.0},
                     {"OriginalUS", 300.0}, {"Investment", 45.67}, {"Description1", "US Treasury Bond 2020 "},
                     {"Description2", "  Series A"}, {"SecondTINNotice", true}, {"State1", "CA"},
                     {"State1IncomeTax", 12.34}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYO"}, {"Name1", "Bay Oid Llc"},
                     {"Account", "oid-2"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"CFSP", "CA"},
                     {"Original", 2000.0}, {"Investment", 15.0}, {"Description1", "Municipal zero coupon note"},
                     {"Description2", "due 2030 series B"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "COLE"}, {"Name1", "Cole New York"},
                     {"Mag", true}, {"Street", "3 Park Ave"}, {"City", "New York"}, {"State", "NY"},
                     {"Zip", "10016"}, {"Original", 400.0}, {"Federal", 40.0}, {"Description2", "Note 9"},
                     {"State1", "NY"}, {"State1IncomeTax", 20.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"Original", 600.0}, {"Other", 60.0}},
                    {{"TIN", "100000005"}, {"TINType", "SSN"}, {"NameControl", "OREG"}, {"Name1", "Oregon Payee"},
                     {"Mag", true}, {"Street", "9 Pine St"}, {"City", "Salem"}, {"State", "OR"}, {"Zip", "97301"},
                     {"Original", 500.0}, {"OriginalUS", 50.0}, {"Description1", "Oregon zero"}, {"State1", "OR"},
                     {"State1IncomeTax", 25.0}}});
    }
    // ACME's 1099-PATR rows: two domestic returns in California and one in
    // Arizona, which take part in the combined filing, one in New York, which
    // does not, and a foreign one of California's; every box, the second TIN
    // notice and a type of credit on the first, an EIN, an account, an
    // apartment and amount A on the second, a type of credit without its
    // amount on the Arizona one.
    void AddPatrRunReturns()
    {
        AddReturns(5, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"Patronage", 1000.0}, {"NonPatronage", 200.0}, {"PerUnitRetain", 30.0},
                     {"Federal", 40.0}, {"Redemption", 5.5}, {"DomesticDeduction", 60.0}, {"InvestmentCredit", 7.25},
                     {"WorkOpportunityCredit", 8.75}, {"PatronAMTAdjustment", 9.99}, {"Box10", 123.45},
                     {"Box10Type", "Small ethanol"}, {"SecondTINNotice", true}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYC"}, {"Name1", "Bay Coop Llc"},
                     {"Name2", "Member Office"}, {"Account", "patr-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"},
                     {"ZipExt", "1234"}, {"CFSP", "CA"}, {"Patronage", 2000.0}, {"Box10", 250.0},
                     {"Box10Type", "Energy credit"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "COLE"}, {"Name1", "Cole New York"},
                     {"Mag", true}, {"Street", "3 Park Ave"}, {"City", "New York"}, {"State", "NY"},
                     {"Zip", "10016"}, {"Patronage", 400.0}, {"Federal", 40.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"NonPatronage", 600.0},
                     {"Box10", 60.0}},
                    {{"TIN", "100000005"}, {"TINType", "EIN"}, {"NameControl", "EAST"}, {"Name1", "East Grain Coop"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"CFSP", "AZ"}, {"PerUnitRetain", 300.0}, {"Federal", 30.0}, {"Box10Type", "Wind credit"}}});
    }
    // ACME's 1099-LTC rows: a domestic insured with a nine-digit ZIP and both
    // second lines (never reported), per diem, chronically ill and certified;
    // an EIN holder with an account and an apartment, reimbursed and
    // terminally ill without a date; a foreign holder and insured, whose
    // stored city is not written, certified in 2011.
    void AddLtcRunReturns()
    {
        AddReturns(15, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 1500.0}, {"Box2", 250.0}, {"PerDiem", true}, {"Qualified", true},
                     {"InsTIN", "200000001"}, {"InsName1", "Ina Alta"}, {"InsName2", "Care of Alta"},
                     {"InsStreet", "8 Bay Ave"}, {"InsStreet2", "Unit 2"}, {"InsCity", "Fresno"},
                     {"InsState", "CA"}, {"InsZip", "936501234"}, {"Chronic", true},
                     {"Certified", QDate(2012, 3, 15)}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYL"}, {"Name1", "Bay Ltc Llc"},
                     {"Name2", "Claims Office"}, {"Account", "ltc-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"},
                     {"ZipExt", "1234"}, {"Box1", 2000.0}, {"Reimbursed", true}, {"Terminal", true},
                     {"InsTIN", "200000002"}, {"InsName1", "Ivo Bay"}, {"InsStreet", "21 Farm Rd"},
                     {"InsCity", "Modesto"}, {"InsState", "CA"}, {"InsZip", "95354"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", 300.0}, {"Qualified", true},
                     {"InsTIN", "200000003"}, {"InsName1", "Iris Dufort"}, {"InsStreet", "4 Rue Royale"},
                     {"InsStreet3", "Paris 75008 France"}, {"InsCity", "Lyon"},
                     {"Certified", QDate(2011, 11, 30)}}});
    }
    // ACME's 1099-R rows, one per code of the writer's reordering: A7, 7A,
    // 81, 18, 1B, G4 and 7. An IRA/SEP gross repeated in amount A, a
    // negative IRA/SEP gross written as none in both; New York beside Oregon,
    // whose special data stands; Arizona's code 04 and California's 06; both
    // state lines' and localities' taxes summed; a percentage of 100 left
    // out, 50 and 40 written; box 11; a foreign return of California's.
    void AddRRunReturns()
    {
        Module().Csid.Append();
        Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OR"));
        Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("OR-1234567"));
        Module().Csid.Post();
        AddReturns(13, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"DistCode", "A7"}, {"IRASEP", true}, {"TotalDist", true}, {"YourPct", 100},
                     {"Gross", 5000.0}, {"Taxable", 5000.0}, {"Federal", 500.0}, {"State1", "CA"},
                     {"State1Tax", 100.0}, {"Local1Tax", 25.0}, {"Local1", "Fresno"}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYR"}, {"Name1", "Bay Retire Llc"},
                     {"Account", "r-2"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"CFSP", "CA"},
                     {"DistCode", "7A"}, {"OtherPct", 10}, {"YourPct", 50}, {"Gross", 2000.0}, {"Taxable", 1500.0},
                     {"Capital", 200.0}, {"Employee", 500.0}, {"NetUnreal", 300.0}, {"Other", 50.0},
                     {"TotalEmployee", 800.0}, {"State1", "CA"}, {"State1Tax", 40.0}, {"State1Dist", 2000.0},
                     {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "COLE"}, {"Name1", "Cole New York"},
                     {"Mag", true}, {"Street", "3 Park Ave"}, {"City", "New York"}, {"State", "NY"},
                     {"Zip", "10016"}, {"DistCode", "81"}, {"Gross", 1200.0}, {"Taxable", 1200.0},
                     {"Federal", 120.0}, {"State1", "NY"}, {"State1Tax", 60.0}, {"State1Dist", 1200.0},
                     {"Local1Tax", 30.0}, {"Local1", "NYC"}, {"Local1Dist", 1200.0}, {"State2", "OR"},
                     {"State2Tax", 20.0}, {"State2Dist", 400.0}, {"Local2Tax", 5.0}, {"Local2", "Portland"},
                     {"Local2Dist", 400.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "DAVI"}, {"Name1", "Davis Oregon"},
                     {"Mag", true}, {"Street", "9 Pine St"}, {"City", "Salem"}, {"State", "OR"}, {"Zip", "97301"},
                     {"DistCode", "18"}, {"IRASEP", true}, {"Gross", -10.0}, {"State1", "OR"}},
                    {{"TIN", "100000005"}, {"TINType", "EIN"}, {"NameControl", "EAST"}, {"Name1", "East Roth Plan"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"CFSP", "AZ"}, {"DistCode", "1B"}, {"YourPct", 40}, {"RothDate", "2008"}, {"Gross", 3000.0},
                     {"Taxable", 1000.0}, {"InRothRollover", 400.0}, {"State1", "AZ"}, {"State1Tax", 30.0}},
                    {{"TIN", "100000006"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"DistCode", "G4"},
                     {"TotalDist", true}, {"Gross", 800.0}},
                    {{"TIN", "100000007"}, {"TINType", "SSN"}, {"NameControl", "FINN"}, {"Name1", "Finn Seven"},
                     {"Mag", true}, {"Street", "4 Oak Ln"}, {"City", "Sacramento"}, {"State", "CA"},
                     {"Zip", "95814"}, {"CFSP", "CA"}, {"DistCode", "7"}, {"TaxableNotDetermined", true},
                     {"Gross", 900.0}, {"Federal", 90.0}, {"State1", "CA"}, {"State1Tax", 18.0},
                     {"Local1Tax", 9.0}}});
    }
    // ACME's 1099-Q rows: a negative earnings amount with the transfer, private
    // program and beneficiary marks, an FMV and a code (never reported); an
    // EIN with an account and an apartment, state program; a foreign
    // Coverdell ESA; a return imported with the private and Coverdell marks.
    void AddQRunReturns()
    {
        AddReturns(12, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 1500.0}, {"Box2", -150.0}, {"Box3", 1650.0}, {"Box4", true}, {"Box5P", true},
                     {"Box6", true}, {"FMV", 900.0}, {"DistCode", "1"}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYQ"}, {"Name1", "Bay Tuition Llc"},
                     {"Name2", "Plan Office"}, {"Account", "q-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"},
                     {"ZipExt", "1234"}, {"Box1", 2000.0}, {"Box2", 25.0}, {"Box3", 1975.0}, {"Box5S", true},
                     {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", 300.0}, {"Box5C", true}, {"Box6", true},
                     {"FMV", 5000.0}, {"DistCode", "4"}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Both Marks"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", 100.0}, {"Box2", -25.0}, {"Box3", 125.0}, {"Box4", true}, {"Box5P", true},
                     {"Box5C", true}}});
    }
    // ACME's 1099-S rows: a void and an unmarked one stay out; four full
    // description lines, one only in its third line with blanks around it, a
    // foreign transferor, box 4 on two, an apartment, a second name and account.
    void AddSRunReturns()
    {
        AddReturns(14, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Closing", QDate(2012, 5, 1)}, {"Description1", "Void Lot"}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"},
                     {"Closing", QDate(2012, 5, 1)}, {"Description1", "Unmarked Lot"}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALDE"}, {"Name1", "Alder Homes"},
                     {"Mag", true}, {"Street", "300 Congress Ave"}, {"Apartment", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"Closing", QDate(2012, 6, 15)}, {"Receive", true},
                     {"Description1", "Lot 12 Block 4 Alder Creek"}, {"Description2", "Subdivisions Phase II"},
                     {"Description3", "Travis County Texas"}, {"Description4", "Parcel 0044-12"},
                     {"Gross", 250000.0}, {"Tax", 1234.56}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Shore Llc"},
                     {"Name2", "Escrow Dept"}, {"Account", "esc-2"}, {"Mag", true}, {"Street", "7 Bay Ave"},
                     {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"}, {"ZipExt", "1234"},
                     {"Closing", QDate(2012, 11, 30)}, {"Description3", "  12 Shore Dr Fresno CA  "},
                     {"Gross", 180000.0}, {"Tax", 0.0}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Closing", QDate(2012, 1, 1)},
                     {"Description1", "Cabin Lot 3"}, {"Description2", "Lake Road"}, {"Gross", 95000.5},
                     {"Tax", 410.25}, {"Email", "dufo@example.com"}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Condo"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"Apartment", "4B"}, {"City", "Phoenix"},
                     {"State", "AZ"}, {"Zip", "85001"}, {"Closing", QDate(2012, 12, 31)}, {"Receive", true},
                     {"Description1", "Unit 4B 1 Elm St Phoenix"}, {"Description2", "AZ"}, {"Gross", 120000.0},
                     {"Tax", 0.0}}});
    }
    // ACME's 1099-SA rows: a void and an unmarked one stay out; each box 5
    // kind, distribution codes 1, 2, 4 and 6; an EIN with an account, an
    // apartment, a second street and a delivery point (never reported); a
    // foreign holder's FMV; an FMV with a fraction of a cent.
    void AddSaRunReturns()
    {
        AddReturns(16, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}, {"DistributionCode", "1"}, {"Box5HSA", true}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"},
                     {"DistributionCode", "1"}, {"Box5HSA", true}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 1500.0}, {"Box2", 25.0}, {"DistributionCode", "1"}, {"Box5HSA", true},
                     {"Email", "alta@example.com"}, {"Notes", "call first"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Savings Llc"},
                     {"Name2", "Plan Office"}, {"Account", "sa-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"},
                     {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"Box1", 2000.0},
                     {"DistributionCode", "2"}, {"Box5Archer", true}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", 300.0}, {"Box4", 5000.0},
                     {"DistributionCode", "4"}, {"Box5MSA", true}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Estate"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", 100.0}, {"Box4", 12.3456}, {"DistributionCode", "6"}, {"Box5HSA", true}}});
    }
    // ACME's 5498-ESA rows: box 1 alone, both boxes with an EIN, an account
    // and an apartment, box 2 alone on a foreign return; a VOID row and one
    // not marked for the e-file stay out.
    void AddEsaRunReturns()
    {
        AddReturns(24, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Box2", 5.0}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 2000.0}, {"Email", "alta@example.com"}, {"Notes", "call first"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Savings Llc"},
                     {"Name2", "Plan Office"}, {"Account", "esa-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"},
                     {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"Box1", 500.0}, {"Box2", 1200.0},
                     {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box2", 300.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Estate"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", 100.0}, {"Box2", 25.5}}});
    }
    // ACME's 5498-SA rows: each kind of account alone, all three and none,
    // each of the five boxes on some return, a foreign return.
    void AddMsaContribRunReturns()
    {
        AddReturns(25, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}, {"Box6HSA", true}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Box6HSA", true}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box2", 1500.0}, {"Box5", 20000.0}, {"Box6HSA", true}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Savings Llc"},
                     {"Name2", "Plan Office"}, {"Account", "sa-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"},
                     {"Box1", 1000.0}, {"Box2", 1000.0}, {"Box3", 250.0}, {"Box5", 8000.0}, {"Box6Archer", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box4", 5000.0}, {"Box5", 300.0}, {"Box6MSA", true}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Estate"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", 100.0}, {"Box5", 12.34}, {"Box6HSA", true}, {"Box6Archer", true}, {"Box6MSA", true}},
                    {{"TIN", "100000005"}, {"TINType", "SSN"}, {"NameControl", "FOXT"}, {"Name1", "Fox Trust"},
                     {"Mag", true}, {"Street", "9 Oak Ln"}, {"City", "Boise"}, {"State", "ID"}, {"Zip", "83702"},
                     {"Box2", 50.0}}});
    }
    // ACME's 5498 rows: two California returns (code 06) and an Arizona one
    // (04) for the state totals; a foreign return whose CFSP state gives no
    // code; a Wisconsin return with no CFSP state, so no code and no state
    // total; each kind of IRA and the RMD mark, an RMD date of 2013 and one
    // of 2012, a postponed contribution of 2011 with a seven-character code
    // typed in lower case, repayments with their code.
    void AddLRunReturns()
    {
        AddReturns(23, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"CFSP", "CA"}, {"IRA", 5000.0}, {"FairMarket", 25000.0}, {"LifeInsurance", 100.0},
                     {"IRAInd", true}, {"RMDInd", true}, {"Box12a", QDate(2013, 4, 1)}, {"Box12b", 1200.0},
                     {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYR"}, {"Name1", "Bay Retire Llc"},
                     {"Account", "ira-2"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"CFSP", "CA"},
                     {"Rollover", 2000.0}, {"RothIRAConversion", 1500.0}, {"Rechar", 300.0}, {"SEP", 4000.0},
                     {"SEPInd", true}, {"Box13a", 500.0}, {"Box13b", "2011"}, {"Box13c", "eo13496"},
                     {"Box14a", 250.0}, {"Box14b", "QR"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Roth"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"CFSP", "AZ"}, {"FairMarket", 12000.0}, {"SIMPLE", 1000.0}, {"RothIRA", 5000.0},
                     {"SIMPLEInd", true}, {"RothIRAInd", true}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"CFSP", "CA"}, {"IRA", 3000.0},
                     {"FairMarket", 9000.0}, {"IRAInd", true}},
                    {{"TIN", "100000005"}, {"TINType", "SSN"}, {"NameControl", "WISC"}, {"Name1", "Wisconsin Blank"},
                     {"Mag", true}, {"Street", "5 Lake Dr"}, {"City", "Madison"}, {"State", "WI"}, {"Zip", "53703"},
                     {"IRA", 1000.0}, {"RMDInd", true}, {"Box12a", QDate(2012, 12, 31)}, {"Box12b", 400.0},
                     {"Box13b", "2012"}, {"Box13c", "FD"}}});
    }
    // ACME's 1098 rows: a void one and one not marked for the file; interest
    // and points, an EIN with an account, a second name line and a refund,
    // a foreign return, a fraction of a cent; apartments on three of them;
    // amounts the layout has no place for (the apportioned ones).
    void AddT98RunReturns()
    {
        AddReturns(17, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Interest", 50.0}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Interest", 60.0}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"Apartment", "4B"}, {"City", "Fresno"}, {"State", "CA"},
                     {"Zip", "93650"}, {"OwnedFrom", QDate(2012, 1, 1)}, {"OwnedTo", QDate(2012, 12, 31)},
                     {"TotalShares", 10.0}, {"MntPaidPct", 100.0}, {"Interest", 1500.0}, {"PointsPaid", 25.0},
                     {"RETax", 500.0}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Savings Llc"},
                     {"Name2", "Loan Office"}, {"Account", "98-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "12C"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"},
                     {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"Interest", 2000.0}, {"Refund", 12.34},
                     {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"}, {"Apartment", "7"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Interest", 300.0}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Estate"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Interest", 100.0}, {"PointsPaid", 12.3456}, {"Refund", 5.0}, {"Amortization", 40.0},
                     {"CapitalReserve", 9.0}}});
    }
    // ACME's 3921 or 3922 rows (row 21 or 22): a void and an unmarked one
    // stay out; dates on the first return and none on the second, shares of
    // 10.5 and 10.4, box 6 with an empty middle line and one past 40
    // characters, an EIN with an account and an apartment, a foreign
    // employee with a negative price.
    void AddStockOptionRunReturns(int row)
    {
        const bool box6 = row == 21;
        AddReturns(row, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"SharePrice", 50.0}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Cali"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"OptionGranted", QDate(2011, 4, 15)}, {"OptionExercised", QDate(2012, 6, 30)},
                     {"SharePrice", 10.5}, {"SharesTransferred", 10.5}, {"Email", "alta@example.com"}}});
        SetStockOptionRunFields(row, QStringLiteral("100000001"),
                                box6 ? std::initializer_list<std::pair<const char*, QVariant>>{
                                           {"FMV", 20.0}, {"Other1", "Acme Corp"}, {"Other3", "1 Main St"}}
                                     : std::initializer_list<std::pair<const char*, QVariant>>{
                                           {"FMVG", 1.0}, {"FMVE", 2.0}, {"SharePriceDetermined", 3.25},
                                           {"TransferDate", QDate(2012, 9, 30)}});
        AddReturns(row, QStringLiteral("ACME"),
                   {{{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Savings Llc"},
                     {"Name2", "Plan Office"}, {"Account", "so-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"},
                     {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"SharePrice", 2000.0},
                     {"OptionGranted", QDate(2010, 3, 1)}, {"SharesTransferred", 10.4}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"SharePrice", -5.0},
                     {"OptionGranted", QDate(2012, 1, 2)}, {"SharesTransferred", 1.0}}});
        if (box6)
            SetStockOptionRunFields(row, QStringLiteral("100000002"),
                                    {{"Other1", "ABCDEFGHIJKLMNOPQRSTUVWXY"}, {"Other2", "0123456789ABCDE"},
                                     {"Other4", "Z"}});
    }
    void SetStockOptionRunFields(int row, const QString& tin,
                                 std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("TIN")).AsString() == tin) {
                table.Edit();
                for (const auto& [field, value] : values)
                    table.FieldByName(QLatin1String(field)).SetValue(value);
                table.Post();
            }
    }
    // ACME's 1098-C rows: a void and an unmarked one stay out; a sold car
    // with its date of sale, an EIN donor given goods whose descriptions run
    // past their stretches, a foreign donor's airplane with the religious
    // and $500 marks, a car of the $500 mark
    // sold at the year's end.
    void AddT98CRunReturns()
    {
        AddReturns(18, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", QDate(2012, 5, 1)}, {"Box3", "VOIDVIN"}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"},
                     {"Box1", QDate(2012, 5, 1)}, {"Box3", "UNMARKED"}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALDE"}, {"Name1", "Alder Donor"},
                     {"Mag", true}, {"Street", "300 Congress Ave"}, {"Apartment", "12"}, {"City", "Austin"},
                     {"State", "TX"}, {"Zip", "78701"}, {"Box1", QDate(2012, 3, 15)}, {"Box2a", "2004"},
                     {"Box2b", "FORD"}, {"Box2c", "TAURUS"}, {"Box3", "1FAFP55U04A123456"}, {"Box4a", true},
                     {"Box4b", QDate(2012, 4, 20)}, {"Box4c", 2500.0}, {"Email", "alde@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "EIN"}, {"NameControl", "BAYD"}, {"Name1", "Bay Donor Llc"},
                     {"Name2", "Fleet Office"}, {"Mag", true}, {"Street", "20 Farm Rd"}, {"Apartment", "4B"},
                     {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"},
                     {"Box1", QDate(2012, 11, 30)}, {"Box2a", "2010"}, {"Box2b", "CHEVROLET"}, {"Box2c", "SILVERADO"},
                     {"Box3", "1GCEK19T0YE123456"}, {"Box5a", true},
                     {"Box5c", "Engine rebuilt, new transmission, for meal delivery"}, {"Box6a", true},
                     {"Box6b", 300.0}, {"Box6cDesc", "Meal vouchers and a tote bag"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", QDate(2012, 8, 14)}, {"Box2a", "1999"},
                     {"Box2b", "CESSNA"},
                     {"Box2c", "172 SKYHAWK"}, {"Box3", "C-GABC"}, {"Box5b", true}, {"Box6a", true}, {"Box6c", true},
                     {"Box6cDesc", "Prayer service"}, {"Box7", true}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Donor"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", QDate(2012, 12, 31)}, {"Box2a", "2008"}, {"Box2b", "HONDA"}, {"Box2c", "CIVIC"},
                     {"Box3", "2HGFA16568H123456"}, {"Box4a", true}, {"Box4b", QDate(2012, 12, 31)},
                     {"Box4c", 1234.56}, {"Box7", true}}});
    }
    // ACME's 1098-T rows: payments with a negative prior-year adjustment and
    // a changed reporting method; billing with the other amounts and a name
    // line, account, apartment and second street line; a foreign student; a
    // VOID row and one not marked for the e-file stay out.
    void AddT98TRunReturns()
    {
        AddReturns(20, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Box1", 5.0}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Student"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 4500.0}, {"Box4", -120.0}, {"Box5", 1000.0}, {"Halftime", true}, {"Box3", true},
                     {"Email", "alta@example.com"}, {"Notes", "call first"}},
                    {{"TIN", "100000002"}, {"TINType", "SSN"}, {"NameControl", "BAYS"}, {"Name1", "Bay Scholar"},
                     {"Name2", "c/o Parent"}, {"Account", "t-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"Street2", "Rear"}, {"DeliveryPoint", "12"}, {"City", "Modesto"},
                     {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"}, {"Box2", 3200.5}, {"Box6", 50.0},
                     {"Box10", 75.25}, {"Graduate", true}, {"Box7", true}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", 800.0}, {"Halftime", true},
                     {"Graduate", true}},
                    {{"TIN", "100000004"}, {"TINType", "SSN"}, {"NameControl", "EAST"}, {"Name1", "East Student"},
                     {"Mag", true}, {"Street", "1 Elm St"}, {"City", "Phoenix"}, {"State", "AZ"}, {"Zip", "85001"},
                     {"Box1", 100.0}}});
    }
    // ACME's 1098-E rows: interest with the origination mark, a second name
    // line, account and apartment, a foreign borrower with the mark, cents.
    void AddT98ERunReturns()
    {
        AddReturns(19, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Box1", 5.0}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "ALTA"}, {"Name1", "Alta Borrower"},
                     {"Mag", true}, {"Street", "7 Bay Ave"}, {"City", "Fresno"}, {"State", "CA"}, {"Zip", "93650"},
                     {"Box1", 1234.56}, {"Box2", true}, {"Email", "alta@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "SSN"}, {"NameControl", "BAYB"}, {"Name1", "Bay Borrower"},
                     {"Name2", "c/o Parent"}, {"Account", "e-2"}, {"Mag", true}, {"Street", "20 Farm Rd"},
                     {"Apartment", "4B"}, {"City", "Modesto"}, {"State", "CA"}, {"Zip", "95354"}, {"ZipExt", "1234"},
                     {"Box1", 600.0}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "DUFO"}, {"Name1", "Dufort Foreign"},
                     {"Mag", true}, {"Foreign", true}, {"Street", "12 King St W"},
                     {"Street3", "Toronto ON M5V 2T6 Canada"}, {"Box1", 50.1}, {"Box2", true}}});
    }
    // ACME's window through the real dialog and writer, the states excluded
    // (New York unless told); returns the file's path.
    QString WriteMiscRun(int row = 0, const QStringList& excluded = {QStringLiteral("NY")})
    {
        TFormTemplate* window = OpenForm(row);
        EXPECT_NE(window, nullptr);
        if (!window)
            return QString();
        ChooseOptions(0, excluded);
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        Close(window);
        return folder.filePath(QStringLiteral("IRSTAX"));
    }
    // Client BETA's one return appended to the file after the list of the
    // filers in it, which is returned ("name|payees").
    QStringList AppendSecondClient()
    {
        AddClient(QStringLiteral("BETA"), {{"TIN", "444555666"}, {"TaxYear", "2012"}, {"Name1", "Beta LLC"},
                                          {"NameControl", "BETA"}, {"City", "Waco"}, {"State", "TX"},
                                          {"Zip", "76701"}});
        SessionState().ActiveClientId = QStringLiteral("BETA");
        AddReturns(0, QStringLiteral("BETA"), {{{"TIN", "200000001"}, {"Name1", "Beta Payee"}, {"Mag", true},
                                                {"State", "TX"}, {"Rents", 1.0}}});
        TFormTemplate* window = OpenForm(0);
        EXPECT_NE(window, nullptr);
        if (!window)
            return {};
        prompter.Clear();
        ChooseOptions(0);
        QStringList filers;
        prompter.OnDialog([&filers](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                filers << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(4);
            return int(QDialog::Accepted);
        });
        prompter.Answer(idYes); // the dialog's question about the existing file
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        Close(window);
        return filers;
    }
    // Every row of a table, field by field, in table order.
    QList<QVariantHash> ReadRows(const QString& tableName)
    {
        QList<QVariantHash> rows;
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(tableName);
        table.Open();
        for (table.First(); !table.Eof(); table.Next()) {
            QVariantHash row;
            for (const QString& name : table.FieldNames())
                row.insert(name, table.FieldByName(name).Value());
            rows << row;
        }
        return rows;
    }
    // A new client of the TIN without returns, its 1099-MISC window, the
    // IRSTAX import of the file with payment amounts; the rows it made.
    QList<QVariantHash> ImportInto(const QString& clientId, const QString& tin, const QString& file, int row = 0)
    {
        AddClient(clientId, {{"TIN", tin}, {"TaxYear", "2012"}, {"Name1", "Copy " + clientId}});
        SessionState().ActiveClientId = clientId;
        AddReturns(row, clientId, {});
        TFormTemplate* window = OpenForm(row);
        EXPECT_NE(window, nullptr);
        if (!window)
            return {};
        prompter.Clear();
        AnswerIrstaxImport(prompter, file, true);
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
        EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
        Close(window);
        return ReadRows(FormTypeRow(row).TablePrefix + clientId);
    }

    TEfileWriterFactory saved;
    QTemporaryDir folder;
};

QStringList RecordedTins(const TRecording& recording)
{
    QStringList tins;
    for (const TRecordedPayee& payee : recording.Payees)
        tins << payee.Tin + payee.Corrected;
    return tins;
}

} // namespace

TEST_F(EfileCommandTest, OnlyMarkedReturnsOfTheChosenKindReachTheWriter)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "Plain"}, {"Mag", true}, {"State", "TX"}},
                {{"TIN", "100000002"}, {"Name1", "Void"}, {"Mag", true}, {"Void", true}},
                {{"TIN", "100000003"}, {"Name1", "Not marked"}, {"Mag", false}},
                {{"TIN", "100000004"}, {"Name1", "New Yorker"}, {"Mag", true}, {"State", "ny"}},
                {{"TIN", "100000005"}, {"Name1", "Abroad"}, {"Mag", true}, {"Foreign", true}, {"State", "TX"}},
                {{"TIN", "100000006"}, {"Name1", "Gee"}, {"Mag", true}, {"CorrectedG", true}},
                {{"TIN", "100000007"}, {"Name1", "Cee"}, {"Mag", true}, {"CorrectedC", true}},
                {{"TIN", "100000008"}, {"Name1", "Both"}, {"Mag", true}, {"CorrectedG", true}, {"CorrectedC", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().First();
    window->Returns().Next(); // on the second record
    const TBookmark position = window->Returns().GetBookmark();
    const QStringList before = Dump(window->Returns());

    TRecording originals;
    Record(originals);
    ChooseOptions(0, {QStringLiteral("NY")}, true);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    EXPECT_EQ(RecordedTins(originals), QStringList{QStringLiteral("100000001")});
    EXPECT_EQ(originals.Calls, (QStringList{"Open", "WritePayer", "WritePayee", "WriteCRecord", "WriteKRecords",
                                            "WriteFRecord", "CloseFile", "freed"}));
    EXPECT_EQ(originals.TransmitterTin, "111222333");
    EXPECT_EQ(originals.PayerName, "ACME CORP");
    EXPECT_TRUE(originals.CombinedFederalState);
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::InfoAt);
    EXPECT_TRUE(prompter.Last().Text.contains("has been successfully written to"));

    // The foreign box off, the state list empty: both come in.
    TRecording all;
    Record(all);
    ChooseOptions(0);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    EXPECT_EQ(RecordedTins(all), (QStringList{"100000001", "100000004", "100000005"}));

    // A correction client: each correction file takes its mark; both marks go out as "G".
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    for (const auto& [type, want] : {std::pair{1, QStringList{"100000006G", "100000008G"}},
                                     std::pair{2, QStringList{"100000007C", "100000008G"}}}) {
        TRecording corrections;
        Record(corrections);
        ChooseOptions(type);
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        EXPECT_EQ(RecordedTins(corrections), want) << type;
    }
    EXPECT_EQ(window->Returns().GetBookmark(), position);
    EXPECT_EQ(Dump(window->Returns()), before);
}

TEST_F(EfileCommandTest, EachFormHandsItsAmountsAndFieldsToItsWriter)
{
    struct TForm {
        int Row;
        std::vector<std::pair<char, const char*>> Amounts;
    };
    const std::vector<TForm> forms{
        {0, {{'1', "Rents"}, {'2', "Royalties"}, {'3', "Other"}, {'4', "Federal"}, {'5', "Fishing"}, {'6', "Medical"},
             {'7', "Nonemployee"}, {'8', "Substitute"}, {'A', "CropInsurance"}, {'B', "ExcessGoldenParachute"},
             {'C', "AttorneyFees"}, {'D', "Box15a"}, {'E', "Box15b"}}},
        {2, {{'1', "InterestIncome"}, {'2', "Early"}, {'3', "InterestOnBonds"}, {'4', "Federal"}, {'5', "Investment"},
             {'6', "ForeignTax"}, {'8', "TaxExempt"}, {'9', "PrivateActivity"}}},
        {1, {{'1', "Ordinary"}, {'2', "QualifiedDividends"}, {'3', "Capital"}, {'6', "S1250"}, {'7', "S1202"},
             {'8', "Collectibles"}, {'9', "Nondividend"}, {'A', "Federal"}, {'B', "Investment"}, {'C', "ForeignTax"},
             {'D', "Cash"}, {'E', "NonCash"}, {'F', "Exempt"}, {'G', "Private"}}},
        {3, {{'1', "Gross"}, {'5', "Jan"}, {'6', "Feb"}, {'7', "Mar"}, {'8', "Apr"}, {'9', "May"}, {'A', "Jun"},
             {'B', "Jul"}, {'C', "Aug"}, {'D', "Sep"}, {'E', "Oct"}, {'F', "Nov"}, {'G', "Dec"}}},
    };
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), true);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KTPP"), true);
    for (const TForm& form : forms) {
        AddReturns(form.Row, QStringLiteral("ACME"),
                   {{{"TIN", "123456789"}, {"Name1", "Payee"}, {"Mag", true}, {"Street", "1 Elm St"},
                     {"Apartment", "2B"}, {"Zip", "75201"}, {"ZipExt", "1234"}, {"State", "CA"},
                     {"CFSP", "CA"}, {"Notes", "kept"}}});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(form.Row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        table.First();
        table.Edit();
        int value = 1;
        for (const auto& [code, field] : form.Amounts)
            table.FieldByName(QLatin1String(field)).SetAsCurrency(TCurrency(value++) * kCurrencyScale);
        const auto set = [&](const char* field, const QVariant& v) {
            if (TField* found = table.FindField(QLatin1String(field)))
                found->SetValue(v);
        };
        set("SecondTINNotice", true);
        set("DirectSalesIndicator", true);
        set("ForeignCountry", "Canada");
        set("CUSIP", "912828XYZ");
        set("State1", "OR");
        set("State1IncomeTax", 5.0);
        set("State2IncomeTax", 2.5);
        set("StateTax", 4.0);
        set("TypePC", true);
        set("TypeTP", true);
        set("NumTrx", 42);
        set("PSEName", "Card Processor Incorporated of America");
        set("PSEPhone", "(800) 555-1212");
        set("MCC", "5812");
        table.Post();

        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr) << form.Row;
        TRecording recording;
        Record(recording);
        ChooseOptions(0);
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        ASSERT_EQ(recording.Payees.size(), 1) << form.Row;
        const TRecordedPayee& payee = recording.Payees[0];
        std::array<TCurrency, IrstaxAmountCount> want{};
        value = 1;
        for (const auto& [code, field] : form.Amounts)
            want[code <= '9' ? code - '1' : 9 + code - 'A'] = TCurrency(value++) * kCurrencyScale;
        EXPECT_EQ(payee.Amounts, want) << form.Row;
        EXPECT_EQ(payee.StateCode, 6) << form.Row; // California takes part under code 06
        EXPECT_EQ(payee.Address, "1 ELM ST 2B") << form.Row;
        EXPECT_EQ(payee.Zip, "752011234") << form.Row;
        EXPECT_EQ(payee.LocalTax, 0);
        if (form.Row == 0) {
            EXPECT_EQ(payee.StateTax, 75000);
            EXPECT_EQ(payee.Fields.value("SecondTinNotice"), true);
            EXPECT_EQ(payee.Fields.value("DirectSales"), true);
        } else if (form.Row == 3) {
            EXPECT_EQ(payee.StateTax, 0);
            EXPECT_EQ(payee.Fields.value("FilerType"), "2"); // a third party files as "2", as an EPF does
            EXPECT_EQ(payee.Fields.value("TransactionType"), "2");
            EXPECT_EQ(payee.Fields.value("TransactionCount"), 42);
            EXPECT_EQ(payee.Fields.value("Mcc"), "5812");
            EXPECT_EQ(payee.Fields.value("SpecialData"), "");
        } else {
            EXPECT_EQ(payee.StateTax, 40000) << form.Row;
            EXPECT_EQ(payee.Fields.value("SecondTinNotice"), true) << form.Row;
            EXPECT_EQ(payee.Fields.value("ForeignCountry"), "Canada") << form.Row;
        }
        if (form.Row == 2) {
            EXPECT_EQ(payee.Fields.value("Cusip"), "912828XYZ");
        }
        // The walk reads the fields the records need, every field where one
        // of them is calculated from others (the 1099-K PSE name); the window
        // reads them all again afterwards.
        const TFormDescription& description = *FormDescriptionOfRow(form.Row);
        const QStringList read = IrsReturnFields(description.Efile, window->Returns());
        EXPECT_EQ(read.isEmpty(), form.Row == 3) << form.Row;
        EXPECT_FALSE(read.contains("Notes")) << form.Row;
        EXPECT_TRUE(window->Returns().ReadFields().isEmpty()) << form.Row;
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Notes")).AsString(), "kept") << form.Row;
        Close(window);
    }
}

// The student forms: their amount codes (1098-T's code 6 zero, box 10 as 7),
// their marks as they stand, no state code, tax or combined filing whatever
// the client's mark, the street with its apartment.
TEST_F(EfileCommandTest, TheStudentFormsHandTheirAmountsAndMarksToTheirWriters)
{
    struct TCase {
        int Row;
        std::vector<std::pair<const char*, QVariant>> Values;
        std::array<TCurrency, IrstaxAmountCount> Amounts;
        std::vector<std::pair<const char*, QVariant>> Fields;
    };
    const TCurrency unit = kCurrencyScale;
    const TCase cases[] = {
        {20,
         {{"Box1", 1500.0}, {"Box2", 0.0}, {"Box4", -25.0}, {"Box5", 300.0}, {"Box6", 10.0}, {"Box10", 40.0},
          {"Halftime", true}, {"Box7", true}, {"Box3", true}},
         {1500 * unit, 0, -25 * unit, 300 * unit, 10 * unit, 0, 40 * unit},
         {{"Halftime", true}, {"Graduate", false}, {"Box7", true}, {"Box3", true}, {"SpecialData", ""}}},
        {19, {{"Box1", 123.45}, {"Box2", true}}, {1234500}, {{"Box2", true}, {"SpecialData", ""}}},
        {19, {{"Box1", 5.0}}, {5 * unit}, {{"Box2", false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        QFile::remove(folder.filePath(QStringLiteral("IRSTAX")));
        const QString table = FormTypeRow(c.Row).TablePrefix + QStringLiteral("ACME");
        AddReturns(c.Row, QStringLiteral("ACME"),
                   {{{"TIN", "123456789"}, {"Name1", "Student"}, {"Mag", true}, {"Street", "1 Elm St"},
                     {"Apartment", "2B"}, {"Zip", "75201"}, {"ZipExt", "1234"}, {"State", "CA"}}});
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(table);
        rows.Open();
        rows.Last();
        rows.Edit();
        for (const auto& [field, value] : c.Values)
            rows.FieldByName(QLatin1String(field)).SetValue(value);
        rows.Post();
        rows.Close();
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        TRecording recording;
        Record(recording);
        ChooseOptions(0);
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        ASSERT_FALSE(recording.Payees.isEmpty());
        const TRecordedPayee& payee = recording.Payees.last();
        EXPECT_EQ(payee.Amounts, c.Amounts);
        EXPECT_EQ(payee.StateCode, 0);
        EXPECT_EQ(payee.StateTax, 0);
        EXPECT_EQ(payee.LocalTax, 0);
        EXPECT_FALSE(recording.CombinedFederalState);
        EXPECT_EQ(payee.Address, "1 ELM ST 2B");
        for (const auto& [field, value] : c.Fields)
            EXPECT_EQ(payee.Fields.value(QLatin1String(field)), value) << field;
        Close(window);
    }
}

TEST_F(EfileCommandTest, AFailedRunFreesTheWriterAndPutsTheWindowBack)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "One"}, {"Mag", true}},
                {{"TIN", "100000002"}, {"Name1", "Two"}, {"Mag", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().Last();
    const TBookmark position = window->Returns().GetBookmark();
    TRecording recording;
    recording.FailAtPayee = 2;
    Record(recording);
    ChooseOptions(0);
    EXPECT_THROW(window->muMainFileMagMediaClick(), EFwError);
    EXPECT_EQ(recording.Calls, (QStringList{"Open", "WritePayer", "WritePayee", "WritePayee", "CloseFile", "freed"}));
    for (const TPromptRequest& request : prompter.Requests())
        EXPECT_NE(request.Kind, TPromptKind::InfoAt); // no success message
    EXPECT_EQ(window->Returns().GetBookmark(), position);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);

    // A client without a TIN is stopped before anything is opened.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QString());
    TRecording none;
    Record(none);
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort);
    EXPECT_TRUE(none.Calls.isEmpty());
    EXPECT_TRUE(prompter.Last().Text.startsWith("A Taxpayed ID is required for\r\n\r\nAcme Corp"));
}

TEST_F(EfileCommandTest, AMiscRunWritesTheFileLaidOutByHandAndASecondClientAppends)
{
    AddMiscRunReturns();
    const QString file = WriteMiscRun();
    const QByteArray written = ExpectGolden(file, "irstax_misc.bin");

    // A second client appended after the list of the filers in the file.
    EXPECT_EQ(AppendSecondClient(), QStringList{QStringLiteral("ACME CORP|5")});
    const QList<QByteArray> records = IrstaxRecords(file);
    EXPECT_EQ(IrstaxTypes(records), "TABBBBBCKKABCF");
    EXPECT_EQ(FileBytes(file).mid(750, written.size() - 1500), written.mid(750, written.size() - 1500));
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(IrstaxField(records[i], 500, 8), QString::asprintf("%08d", i + 1));
    EXPECT_EQ(IrstaxField(records[10], 53, 8), "BETA LLC");
    EXPECT_EQ(IrstaxField(records[0], 296, 8), "00000006");
    EXPECT_EQ(IrstaxField(records[13], 2, 8), "00000002");
}

namespace {

// A form's returns e-filed through its window and imported into an empty
// client of the payer's TIN: the payees written, and the codes and marks
// the layout keeps beside the shared fields and the amounts.
struct TEfileRoundTrip {
    int Row;
    std::function<void()> Add; // ACME's returns
    QStringList Excluded;      // the states left out of the run
    QStringList Tins;          // the payees written, in order
    std::vector<const char*> Kept; // compared as stored
    bool Appended = false;         // client BETA's run appended to the file
    // The form's own checks of the file and of a source row and its copy.
    std::function<void(const QString& file)> File = [](const QString&) {};
    std::function<void(const QVariantHash& source, const QVariantHash& row)> Compare = {};
};

} // namespace

TEST_F(EfileCommandTest, TheImportReadsTheAppendedFileBackIntoEmptyClients)
{
    const auto money = [](const QVariantHash& from, const char* field) {
        return from.value(QLatin1String(field)).value<TCurrency>();
    };
    const TEfileRoundTrip trips[] = {
        {0, [this] { AddMiscRunReturns(); }, {QStringLiteral("NY")},
         {"100000004", "100000007", "100000008", "100000010", "555666777"},
         {"SecondTINNotice", "DirectSalesIndicator"},
         true,
         [this](const QString& file) {
             // A client of the appended client's TIN gets its one payee.
             const QList<QVariantHash> second = ImportInto(QStringLiteral("BETA2"), QStringLiteral("444555666"), file);
             ASSERT_EQ(second.size(), 1);
             EXPECT_EQ(second[0].value("TIN").toString(), "200000001");
             EXPECT_EQ(second[0].value("Name1").toString(), "BETA PAYEE");
             EXPECT_EQ(second[0].value("Rents").value<TCurrency>(), kCurrencyScale);
         },
         [&money](const QVariantHash& source, const QVariantHash& row) {
             EXPECT_EQ(money(row, "State1IncomeTax"), money(source, "State1IncomeTax") + money(source, "State2IncomeTax"));
             if (source.value("TIN").toString() == u"100000007") {
                 EXPECT_EQ(row.value("State1").toString(), "CA"); // its state tax came with code 06
             }
         }},
        {16, [this] { AddSaRunReturns(); }, {}, {"100000001", "100000002", "100000003", "100000004"},
         {"DistributionCode", "Box5HSA", "Box5Archer", "Box5MSA"}},
        {18, [this] { AddT98CRunReturns(); }, {}, {"100000001", "100000002", "100000003", "100000004"},
         {"Box1", "Box2a", "Box2b", "Box2c", "Box3", "Box4a", "Box4b", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"}},
        {24, [this] { AddEsaRunReturns(); }, {}, {"100000001", "100000002", "100000003", "100000004"}, {}},
        {25, [this] { AddMsaContribRunReturns(); }, {},
         {"100000001", "100000002", "100000003", "100000004", "100000005"}, {"Box6MSA", "Box6HSA", "Box6Archer"}},
        {23, [this] { AddLRunReturns(); }, {}, {"100000001", "100000002", "100000003", "100000004", "100000005"},
         {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd", "Box12a", "Box13b", "Box14b"}},
        // Shares go out whole, box 6 as one text of 40 split at 575-599 and
        // 600-614 on the way back; its third and fourth lines are lost.
        {21, [this] { AddStockOptionRunReturns(21); }, {}, {"100000001", "100000002", "100000003"},
         {"OptionGranted", "OptionExercised"}, false, [](const QString&) {},
         [](const QVariantHash& source, const QVariantHash& row) {
             EXPECT_EQ(row.value("SharesTransferred").toDouble(),
                       std::floor(source.value("SharesTransferred").toDouble() + 0.5));
             QStringList lines;
             for (const char* line : {"Other1", "Other2", "Other3", "Other4"})
                 lines << source.value(QLatin1String(line)).toString().trimmed().toUpper();
             const QString joined = lines.join(u' ').trimmed().left(40).leftJustified(40);
             EXPECT_EQ(row.value("Other1").toString(), joined.left(25).trimmed());
             EXPECT_EQ(row.value("Other2").toString(), joined.mid(25).trimmed());
             EXPECT_EQ(row.value("Other3").toString(), QString());
             EXPECT_EQ(row.value("Other4").toString(), QString());
         }},
        {22, [this] { AddStockOptionRunReturns(22); }, {}, {"100000001", "100000002", "100000003"},
         {"OptionGranted", "OptionExercised", "TransferDate"}, false, [](const QString&) {},
         [](const QVariantHash& source, const QVariantHash& row) {
             EXPECT_EQ(row.value("SharesTransferred").toDouble(),
                       std::floor(source.value("SharesTransferred").toDouble() + 0.5));
         }},
        {17,
         [this] {
             AddT98RunReturns();
             SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), true);
         },
         {}, {"100000001", "100000002", "100000003", "100000004"}, {}},
        {20, [this] { AddT98TRunReturns(); }, {}, {"100000001", "100000002", "100000003", "100000004"},
         {"Halftime", "Graduate", "Box7", "Box3"}},
        {19, [this] { AddT98ERunReturns(); }, {}, {"100000001", "100000002", "100000003"}, {"Box2"}},
    };
    for (const TEfileRoundTrip& trip : trips) {
        const TFormDescription& form = *FormDescriptionOfRow(trip.Row);
        SCOPED_TRACE(QString(FormTypeRow(trip.Row).FormName).toStdString());
        QFile::remove(folder.filePath(QStringLiteral("IRSTAX")));
        SessionState().ActiveClientId = QStringLiteral("ACME");
        trip.Add();
        const QString file = WriteMiscRun(trip.Row, trip.Excluded);
        if (trip.Appended)
            AppendSecondClient(); // the copy gets ACME's payees only

        // A client of ACME's TIN gets the payees written for ACME, and only those.
        const QString copy = QStringLiteral("COPY%1").arg(trip.Row);
        const QList<QVariantHash> imported = ImportInto(copy, QStringLiteral("999888777"), file, trip.Row);
        QHash<QString, QVariantHash> byTin;
        for (const QVariantHash& row : imported)
            byTin.insert(row.value("TIN").toString(), row);
        QStringList tins = byTin.keys();
        tins.sort();
        // Void, not marked, an excluded state, the G and the C corrections stay out.
        EXPECT_EQ(tins, trip.Tins);
        EXPECT_EQ(imported.size(), trip.Tins.size());
        int compared = 0;
        for (const QVariantHash& source : ReadRows(FormTypeRow(trip.Row).TablePrefix + QStringLiteral("ACME"))) {
            const QString tin = source.value("TIN").toString();
            if (!byTin.contains(tin))
                continue;
            ++compared;
            const QVariantHash& row = byTin[tin];
            const auto text = [&](const char* field) { return row.value(QLatin1String(field)).toString(); };
            const auto upper = [&](const char* field) { return source.value(QLatin1String(field)).toString().toUpper(); };
            const bool foreign = source.value("Foreign").toBool();
            SCOPED_TRACE(tin.toStdString());
            EXPECT_EQ(text("TINType"), source.value("TINType").toString());
            EXPECT_EQ(text("NameControl"), CleanPayeeNameControl(source.value("NameControl").toString()));
            EXPECT_EQ(text("Name1"), upper("Name1"));
            EXPECT_EQ(text("Name2"), upper("Name2"));
            EXPECT_EQ(text("Account"), upper("Account"));
            const bool streetAlone = form.Efile.StreetAloneFlag
                                     && ClientField(QStringLiteral("ACME"), QLatin1String(form.Efile.StreetAloneFlag))
                                            == u"True";
            EXPECT_EQ(text("Street"), streetAlone ? upper("Street") : (upper("Street") + u' ' + upper("Apartment")).trimmed());
            EXPECT_EQ(row.value("Foreign").toBool(), foreign);
            EXPECT_EQ(text("Street3"), foreign ? upper("Street3") : QString());
            EXPECT_EQ(text("City"), foreign ? QString() : upper("City"));
            EXPECT_EQ(text("State"), foreign ? QString() : upper("State"));
            EXPECT_EQ(text("Zip"), foreign ? QString() : upper("Zip"));
            EXPECT_EQ(text("ZipExt"), foreign ? QString() : upper("ZipExt"));
            if (HasColumn(form, "CFSP")) {
                EXPECT_EQ(text("CFSP"), foreign ? QString() : upper("CFSP"));
            }
            // Not in the layout.
            for (const char* lost : {"Street2", "DeliveryPoint", "Email", "Notes", "Apartment"})
                EXPECT_EQ(text(lost), QString()) << lost;
            for (const char* mark : {"Printed", "CorrectedG", "CorrectedC", "Void"})
                EXPECT_FALSE(row.value(QLatin1String(mark)).toBool()) << mark;
            EXPECT_TRUE(row.value("Mag").toBool());
            for (const TEfileAmount& amount : form.Efile.Amounts) {
                // Whole cents, of the magnitude unless the layout keeps the sign.
                const TCurrency value = money(source, amount.Field);
                const TCurrency cents = (value < 0 ? -value : value) / kUnitsPerCent * kUnitsPerCent;
                EXPECT_EQ(money(row, amount.Field), cents) << amount.Field;
            }
            for (const char* kept : trip.Kept) {
                // A mark never set reads as false.
                const QVariant was = source.value(QLatin1String(kept)), now = row.value(QLatin1String(kept));
                if (now.typeId() == QMetaType::Bool)
                    EXPECT_EQ(now.toBool(), was.toBool()) << kept;
                else
                    EXPECT_EQ(now.toString(), was.toString()) << kept;
            }
            if (trip.Compare)
                trip.Compare(source, row);
        }
        EXPECT_EQ(compared, trip.Tins.size());
        trip.File(file);
    }
}

namespace {

// The stretches of a payee record a return typed as its typing case fills: a
// domestic address, amounts as whole cents of their magnitude.
void ExpectIrstaxRoundTrip(const TFormDescription& form, const QVariantHash& typed, const QVariantHash& imported)
{
    std::vector<TIrstaxField> stretches(RecipientIrstaxFields().begin(), RecipientIrstaxFields().end());
    stretches.insert(stretches.end(), form.IrstaxImport.Fields.begin(), form.IrstaxImport.Fields.end());
    for (const TEfileAmount& amount : form.Efile.Amounts)
        stretches.push_back({0, 0, amount.Field, TIrstaxReader::Amount});
    // The lines of a joined fill come back as their joined text cut in turn
    // to the stretches that read them, whichever line was typed.
    QHash<QString, QString> joined;
    for (const TEfileFill& fill : form.Efile.Fields) {
        if (fill.Kind != TEfileFillKind::Joined)
            continue;
        const QStringList sources = QString::fromLatin1(fill.Source).split(u',');
        QStringList lines;
        for (const QString& source : sources)
            lines << typed.value(source).toString().trimmed();
        QString text = lines.join(u' ').trimmed().toUpper();
        for (const TIrstaxField& stretch : form.IrstaxImport.Fields) {
            if (!sources.contains(QLatin1String(stretch.Field)))
                continue;
            const int width = stretch.Last - stretch.First + 1;
            joined.insert(QLatin1String(stretch.Field), text.left(width).trimmed());
            text = text.mid(width);
        }
    }
    for (const TIrstaxField& stretch : stretches) {
        if (stretch.When == TIrstaxWhen::Foreign)
            continue;
        const QString field = QLatin1String(stretch.Field);
        const QVariant source = typed.value(field);
        const QVariant read = imported.value(field);
        switch (stretch.Reader) {
        case TIrstaxReader::Text:
        case TIrstaxReader::Untrimmed:
        case TIrstaxReader::LeadingKept: {
            const QString text = joined.contains(field) ? joined.value(field) : source.toString().toUpper().trimmed();
            EXPECT_EQ(read.toString().trimmed(), field == u"NameControl" ? CleanPayeeNameControl(text) : text)
                << stretch.Field;
            break;
        }
        case TIrstaxReader::Flag:
            EXPECT_EQ(read.toBool(), source.toBool()) << stretch.Field;
            break;
        case TIrstaxReader::Amount: {
            // Only the types of return that report losses keep the sign.
            const bool signedAmounts = qstrcmp(form.Efile.TypeOfReturn, "B") == 0 || qstrcmp(form.Efile.TypeOfReturn, "Q") == 0;
            const TCurrency value = source.value<TCurrency>();
            EXPECT_EQ(read.value<TCurrency>(), (value < 0 && !signedAmounts ? -value : value) / kUnitsPerCent * kUnitsPerCent)
                << stretch.Field;
            break;
        }
        case TIrstaxReader::Whole:
        case TIrstaxReader::StrictWhole:
            EXPECT_EQ(read.toInt(), source.toInt()) << stretch.Field;
            break;
        case TIrstaxReader::Date:
        case TIrstaxReader::DateOrBlank:
        case TIrstaxReader::DateOrKept:
            EXPECT_EQ(read.toDate(), source.toDate()) << stretch.Field;
            break;
        case TIrstaxReader::Decimal:
            EXPECT_DOUBLE_EQ(read.toDouble(), source.toDouble()) << stretch.Field;
            break;
        case TIrstaxReader::StrictDecimal: // the shares go out whole, rounded half up
            EXPECT_DOUBLE_EQ(read.toDouble(), std::floor(source.toDouble() + 0.5)) << stretch.Field;
            break;
        }
    }
}

} // namespace

// Every registered form with an IRS writer: a return typed into its window
// as its typing case says, written to IRSTAX, imported into a second client
// and compared field by field.
TEST_F(EfileCommandTest, EveryFormsTypedReturnComesBackThroughItsIrstaxFile)
{
    DesktopSettings().ImpliedDecimal = false;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), true);
    int forms = 0;
    for (const TRegisteredForm& registered : FormDescriptions()) {
        const TFormDescription& form = registered.Description();
        const int row = form.Identity.Row;
        if (!form.Efile.WriterClass || FormTypeRow(row).Facts & FormTypeFiledWithSsa)
            continue;
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        ++forms;
        const TTypingCase* typing = TypingCaseOfRow(row);
        ASSERT_NE(typing, nullptr);
        SessionState().ActiveClientId = QStringLiteral("ACME");
        DesktopSettings().AutoInsert = false; // the runs read the preferences again
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        PressKeys(window, "muMainFileNew");
        for (const TTypedBox& box : typing->Boxes)
            TypeInto(window, box.Control, QLatin1String(box.Typed));
        for (const TTypedAmount& amount : AmountsToType(form))
            TypeInto(window, amount.Control, QLatin1String(amount.Typed));
        PressKeys(window, "muMainFileSaveChanges");
        ASSERT_EQ(Rows(row), 1) << prompter.Texts().join(u'|').toStdString();
        prompter.Clear();
        ChooseOptions(0);
        ShowMenu(window, QStringLiteral("muMainFile"));
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        Close(window);
        const QString file = folder.filePath(QStringLiteral("IRSTAX"));
        ASSERT_TRUE(QFile::exists(file)) << prompter.Texts().join(u'|').toStdString();

        const QList<QVariantHash> imported =
            ImportInto(QStringLiteral("COPY%1").arg(row), QStringLiteral("999888777"), file, row);
        ASSERT_EQ(imported.size(), 1) << prompter.Texts().join(u'|').toStdString();
        const QList<QVariantHash> typed = ReadRows(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        ASSERT_EQ(typed.size(), 1);
        ExpectIrstaxRoundTrip(form, typed[0], imported[0]);
        QFile::remove(file);
    }
    EXPECT_GE(forms, 4);
}

TEST_F(EfileCommandTest, ADefaultInstallationStopsBeforeWritingUntilItsVendorBlockIsFilled)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "Plain"}, {"Mag", true}, {"State", "TX"}, {"Rents", 1.0}}});
    SetTestVendor(false);
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort); // before the counts and the dialog
    EXPECT_EQ(prompter.Requests().size(), 1);
    EXPECT_TRUE(prompter.Last().Text.contains("VendorName, VendorAddress, VendorCity, VendorState, VendorZip, "
                                              "VendorContactName, VendorContactPhone"))
        << prompter.Last().Text.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("IRSTAX"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral(".IRSTAX.undo"))));

    // Software produced in-house names no vendor.
    IniFile(ZirIniPath()).WriteString(InstallationSection, VendorIndicatorKey, QStringLiteral("I"));
    ChooseOptions(0);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    const QByteArray t = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX"))).value(0);
    EXPECT_EQ(IrstaxField(t, 518, 231), QStringLiteral("I").leftJustified(231));
    Close(window);
}

TEST_F(EfileCommandTest, StreetAndApartmentAreJoinedTrimmedAndACutOneIsNamedInTheWarningLog)
{
    const QString longStreet = QStringLiteral("1234 North Longwood Boulevard Building C"); // 40 characters
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "Only Apartment"}, {"Mag", true}, {"State", "TX"}, {"Street", ""},
                 {"Apartment", "2B"}},
                {{"TIN", "100000002"}, {"Name1", "Padded"}, {"Mag", true}, {"State", "TX"}, {"Street", " 10 Low Rd "},
                 {"Apartment", " 4 "}},
                {{"TIN", "100000003"}, {"Name1", "Long One"}, {"Mag", true}, {"State", "TX"}, {"Street", longStreet},
                 {"Apartment", "1204"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    ChooseOptions(0);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    const QList<QByteArray> records = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX")));
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[2], 368, 40), QStringLiteral("2B").leftJustified(40));
    EXPECT_EQ(IrstaxField(records[3], 368, 40), QStringLiteral("10 LOW RD 4").leftJustified(40));
    EXPECT_EQ(IrstaxField(records[4], 368, 40), longStreet.toUpper());
    EXPECT_EQ(IrstaxField(records[4], 408, 40), QString(40, u' '));

    // Only the cut one is in the log, which the run shows at its end.
    TfmErrorLog& log = window->WarningLog();
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(log.Text().count(QStringLiteral("do not fit in the 40 positions")), 1);
    EXPECT_TRUE(log.Text().contains("Client ACME, 1099-MISC, recipient LONG ONE (TIN 100000003): street and apartment "
                                    "do not fit in the 40 positions of the IRSTAX mailing address; written as \""
                                    + longStreet.toUpper() + "\""))
        << log.Text().toStdString();
    EXPECT_EQ(IrsMailingAddress(QStringLiteral("  "), QStringLiteral(" ")), "");
    Close(window);
}

// 1099-A hands its writer the liability flag, the date and the description's
// two lines joined; the first line alone fills its ten characters.
TEST_F(EfileCommandTest, AnAcquisitionHandsItsWriterTheFlagTheDateAndTheJoinedDescription)
{
    AddARunReturns();
    TFormTemplate* window = OpenForm(6);
    ASSERT_NE(window, nullptr);
    TRecording recording;
    Record(recording);
    ChooseOptions(0, {QStringLiteral("NY")});
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    EXPECT_FALSE(recording.CombinedFederalState); // a CFSP client, but 1099-A is no combined form
    ASSERT_EQ(RecordedTins(recording), (QStringList{"100000004", "100000007", "100000008"}));
    const QVariantHash& foreign = recording.Payees[0].Fields;
    EXPECT_EQ(foreign.value("Responsible"), true);
    EXPECT_EQ(foreign.value("Acquired").toDate(), QDate(2012, 3, 15));
    EXPECT_EQ(foreign.value("Description"), "ABCDEFGHIJ");
    EXPECT_EQ(recording.Payees[1].Fields.value("Acquired").toDate(), QDate(2012, 7, 1));
    EXPECT_EQ(recording.Payees[1].Fields.value("Description"), "Lot 7 Bay Avenue Fresno Parcel 12-345-678");
    EXPECT_EQ(recording.Payees[2].Fields.value("Description"), "Truck Blue");
    EXPECT_EQ(recording.Payees[2].Address, "10 LOW RD 2B");
    EXPECT_EQ(recording.Payees[2].Amounts[1], -500000); // the writer makes it positive
    for (const TRecordedPayee& payee : recording.Payees)
        EXPECT_EQ(payee.StateCode, 0);
}

// A CFSP client's 1099-A run: the file laid out by hand, no K record, a
// blank position 6; imported back with one date blanked, the file is refused.
TEST_F(EfileCommandTest, AnAcquisitionRunWritesTheFileLaidOutByHand)
{
    AddARunReturns();
    const QString file = WriteMiscRun(6);
    const QByteArray written = ExpectGolden(file, "irstax_1099a.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    EXPECT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[3], 548, 8), "20120701");

    // The publication requires the date: the whole file is refused, nothing is stored.
    QByteArray blanked = written;
    blanked.replace(3 * IrstaxRecordLength + 547, 8, "        ");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("blank")));
    const QString blankFile = folder.filePath(QStringLiteral("blank/IRSTAX"));
    QFile out(blankFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(blanked);
    out.close();
    AddClient(QStringLiteral("COPY"), {{"TIN", "999888777"}, {"TaxYear", "2012"}});
    SessionState().ActiveClientId = QStringLiteral("COPY");
    AddReturns(6, QStringLiteral("COPY"), {});
    TFormTemplate* window = OpenForm(6);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, blankFile, true);
    try {
        window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->trigger(); // the error reaches the default message
        ADD_FAILURE() << "a file with a blank acquisition date was taken";
    } catch (const EFwError& error) {
        EXPECT_EQ(error.Message(), u"'  /  /    ' is not a valid date");
    }
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    EXPECT_EQ(Rows(6, QStringLiteral("COPY")), 0);
}

// Every row of a table as its fields' texts, by upper-case name.
QList<QHash<QString, QString>> EfileCommandTexts(const QString& tableName)
{
    QList<QHash<QString, QString>> rows;
    TTable table(&FWDM->ZOZEVidiRuroBase);
    table.SetTableName(tableName);
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        QHash<QString, QString> row;
        for (const QString& name : table.FieldNames())
            row.insert(name.toUpper(), table.FieldByName(name).AsString());
        rows << row;
    }
    return rows;
}

using TEfileRow = QHash<QString, QString>;

// The rows of a table by their TIN.
QHash<QString, TEfileRow> EfileRowsByTin(const QString& tableName)
{
    QHash<QString, TEfileRow> byTin;
    for (const TEfileRow& row : EfileCommandTexts(tableName))
        byTin.insert(row.value("TIN"), row);
    return byTin;
}

// Each return of the source table paired with the one of its TIN read back:
// every field but the lost ones (and a foreign payee's city, state and ZIP,
// which are its foreign line) comes back, texts upper-cased and a flag never
// set false (a number never set 0 where `zeroUnset`); `check` looks at the
// rest. Returns how many were paired.
int CompareReadBack(const QString& sourceTable, const QHash<QString, TEfileRow>& byTin, const QSet<QString>& lost,
                    bool zeroUnset, const std::function<void(const TEfileRow& source, const TEfileRow& row)>& check)
{
    const QSet<QString> domestic{"CITY", "STATE", "ZIP", "ZIPEXT"};
    int compared = 0;
    for (const TEfileRow& source : EfileCommandTexts(sourceTable)) {
        const QString tin = source.value("TIN");
        if (!byTin.contains(tin))
            continue;
        ++compared;
        SCOPED_TRACE(tin.toStdString());
        const TEfileRow row = byTin.value(tin);
        const bool foreign = source.value("FOREIGN") == u"True";
        for (auto field = source.cbegin(); field != source.cend(); ++field) {
            if (lost.contains(field.key()) || (foreign && domestic.contains(field.key())))
                continue;
            const QString read = row.value(field.key());
            const bool unset = read == u"False" || (zeroUnset && read == u"0");
            const QString want = field.value().isEmpty() && unset ? read : field.value();
            EXPECT_EQ(read.toUpper(), want.toUpper()) << field.key().toStdString();
        }
        check(source, row);
    }
    return compared;
}

// Imported back into an empty client, the returns come back but for what
// the layout loses: street and apartment together, the description split
// 26 and 13, no second street, delivery point, e-mail, printed mark or stamps.
TEST_F(EfileCommandTest, AnAcquisitionFileComesBackButForWhatItsLayoutLoses)
{
    AddARunReturns();
    const QString file = WriteMiscRun(6);
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 6).size(), 3);
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(QStringLiteral("T004COPY"));
    // What the layout loses, checked below one by one; every other field comes back.
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "DESCRIPTION1", "DESCRIPTION2", "CREATEDATE", "CREATEUSER", "UPDATEDATE",
                             "UPDATEUSER", "BULKTINID", "BALANCE", "FAIRMARKET", "NAMECONTROL", "APARTMENT",
                             "SUMMARY"};
    const int compared = CompareReadBack(QStringLiteral("T004ACME"), byTin, lost, false, [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        for (const char* amount : {"BALANCE", "FAIRMARKET"}) // whole cents of the magnitude
            EXPECT_EQ(row.value(amount),
                      QString::number(qRound64(qAbs(source.value(amount).toDouble()) * 10000) / 100 / 100.0))
                << amount;
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const QString description = (source.value("DESCRIPTION1").trimmed() + u' ' + source.value("DESCRIPTION2").trimmed())
                                        .trimmed()
                                        .toUpper()
                                        .left(39)
                                        .leftJustified(39);
        EXPECT_EQ(row.value("DESCRIPTION1"), description.left(26));
        EXPECT_EQ(row.value("DESCRIPTION2"), description.mid(26));
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("SUMMARY"), "True"); // a new return's default
        EXPECT_EQ(row.value("ID"), "COPY");
        EXPECT_NE(row.value("BULKTINID"), source.value("BULKTINID"));
    });
    EXPECT_EQ(compared, 3);
}

// A return restored without its date would go out with 548-555 blank, a file
// the IRS refuses: the run stops before it opens the file and names the
// return. A new file is not left behind, an existing one keeps its earlier
// transmittal byte for byte; voided, the return is skipped and the run ends.
TEST_F(EfileCommandTest, AChosenAcquisitionWithoutItsDateStopsTheRunAndNothingIsWritten)
{
    AddARunReturns();
    SetAReturnField(QStringLiteral("100000007"), QStringLiteral("Acquired"), QVariant());
    TFormTemplate* window = OpenForm(6);
    ASSERT_NE(window, nullptr);
    const QString file = folder.filePath(QStringLiteral("IRSTAX"));
    const auto runStopped = [&] {
        prompter.Clear();
        ChooseOptions(0, {QStringLiteral("NY")});
        EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort); // after the message
        EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
        EXPECT_EQ(prompter.Last().Text, u"The 1099-A of BAY PARCEL LLC (TIN 100000007) has no date in box 1, which "
                                        u"the IRS requires. Enter the date and run Electronic Reporting again. "
                                        u"Nothing was written.");
        for (const TPromptRequest& request : prompter.Requests())
            EXPECT_NE(request.Kind, TPromptKind::InfoAt); // no success message
        EXPECT_EQ(prompter.Dialogs().size(), 1); // the output dialog alone: no list of the filers
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    };

    runStopped();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QByteArray earlier = FileBytes(QStringLiteral(FW_EFILE_GOLDEN "/irstax_misc.bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FW_EFILE_GOLDEN "/irstax_misc.bin"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    runStopped();
    EXPECT_EQ(FileBytes(file), earlier);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("IRSTAX")});

    // Voided, the return without its date is skipped, as the void ones of every run are.
    SetAReturnField(QStringLiteral("100000007"), QStringLiteral("Void"), true);
    window->Returns().Refresh();
    prompter.Clear();
    ChooseOptions(0, {QStringLiteral("NY")});
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the filers already in the file
    prompter.Answer(idYes);
    window->muMainFileMagMediaClick();
    const QList<QByteArray> records = IrstaxRecords(file);
    EXPECT_EQ(IrstaxTypes(records), IrstaxTypes(IrstaxRecords(QStringLiteral(FW_EFILE_GOLDEN "/irstax_misc.bin"))).chopped(1) + "ABBCF");
    ASSERT_GE(records.size(), 4);
    EXPECT_EQ(IrstaxField(records[records.size() - 4], 12, 9), "100000004");
    EXPECT_EQ(IrstaxField(records[records.size() - 3], 12, 9), "100000008");
    Close(window);
}

// A 1099-B run of a CFSP client through the window: the file laid out by
// hand, losses signed, the later mark of each pair, Oregon's and Vermont's
// special data, state tax at 723 and no K record.
TEST_F(EfileCommandTest, ASaleRunWritesTheFileLaidOutByHand)
{
    AddBRunReturns();
    const QString file = WriteMiscRun(7);
    ExpectGolden(file, "irstax_1099b.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "B 234579ABC       ");
    EXPECT_EQ(IrstaxField(records[5], 151, 12), "-00000123456");
    EXPECT_EQ(IrstaxField(records[5], 548, 8), "        ");
    EXPECT_EQ(IrstaxField(records[6], 544, 4), "2222");
    EXPECT_EQ(IrstaxField(records[3], 663, 20), "01234567100000007OR ");
    EXPECT_EQ(IrstaxField(records[3], 723, 12), "000000002500");
    EXPECT_EQ(IrstaxField(records[4], 663, 11), "12-34 5678 ");
    EXPECT_EQ(IrstaxField(records[6], 617, 13), "0000001234567");
}

// Imported back into an empty client, the returns come back but for what
// the 2012 layout loses: the reporting state (the recipient's with state
// tax, else none), the second street, delivery point and e-mail, the
// apartment put into the street, the first mark of a pair both set.
TEST_F(EfileCommandTest, ASaleFileComesBackButForWhatThe2012LayoutLoses)
{
    AddBRunReturns();
    const QString file = WriteMiscRun(7);
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 7).size(), 5);
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(QStringLiteral("T00BCOPY"));
    // What the layout loses, checked below one by one; every other field comes back.
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "REPORTINGSTATE", "SHORTTERM", "GP", "NONCOVERED"};
    const int compared = CompareReadBack(QStringLiteral("T00BACME"), byTin, lost, true, [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        const bool stateTax = source.value("STATETAX") != u"0" && !source.value("STATETAX").isEmpty();
        EXPECT_EQ(row.value("REPORTINGSTATE"), stateTax ? source.value("STATE") : QString());
        // Of a pair both set only the later mark is in the record.
        for (const auto& [first, second] : {std::pair{"SHORTTERM", "LONGTERM"}, std::pair{"GP", "GPLC"},
                                            std::pair{"NONCOVERED", "NONCOVEREDREPORTED"}}) {
            const bool both = source.value(first) == u"True" && source.value(second) == u"True";
            EXPECT_EQ(row.value(first), both ? u"False" : (source.value(first) == u"True" ? u"True" : u"False"))
                << first;
        }
    });
    EXPECT_EQ(compared, 5);
    EXPECT_EQ(byTin.value("100000010").value("REPORTINGSTATE"), ""); // no state tax
    EXPECT_EQ(byTin.value("100000007").value("REPORTINGSTATE"), "OR");
    EXPECT_EQ(byTin.value("100000009").value("PROFIT"), "-1234.56");
}

// A CFSP client's 1099-C run through the window: the file laid out by hand,
// the three description lines joined, the code upper-cased, no K record.
TEST_F(EfileCommandTest, ACancellationRunWritesTheFileLaidOutByHand)
{
    AddCRunReturns();
    const QString file = WriteMiscRun(8);
    ExpectGolden(file, "irstax_1099c.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "5 237             ");
    EXPECT_EQ(IrstaxField(records[2], 547, 1), "B");
    EXPECT_EQ(IrstaxField(records[2], 556, 39), QByteArray("MORTGAGE  LOAN 2").leftJustified(39));
    EXPECT_EQ(IrstaxField(records[2], 595, 1), "1");
    EXPECT_EQ(IrstaxField(records[3], 547, 1), " ");
    EXPECT_EQ(IrstaxField(records[3], 556, 39), "CREDIT LINE 7 BAY AVENUE FRESNO PARCEL ");
    EXPECT_EQ(IrstaxField(records[3], 595, 1), " ");
    EXPECT_EQ(IrstaxField(records[4], 67, 12), "000000005000"); // made positive
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(IrstaxField(records[i], 663, 86), QByteArray(86, ' ')) << i;
}

// Imported back into an empty client: the descriptions split 26/13 with the
// third empty, the code upper-cased, the apartment in the street; the second
// street, delivery point and e-mail lost.
TEST_F(EfileCommandTest, ACancellationFileComesBackButForWhatItsLayoutLoses)
{
    AddCRunReturns();
    const QString file = WriteMiscRun(8);
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 8).size(), 3);
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(QStringLiteral("T005COPY"));
    // What the layout loses, checked below one by one; every other field comes back.
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "DESCRIPTION1", "DESCRIPTION2", "DESCRIPTION3", "CREATEDATE", "CREATEUSER",
                             "UPDATEDATE", "UPDATEUSER", "BULKTINID", "AMOUNT", "INTEREST", "FAIRMARKET",
                             "NAMECONTROL", "APARTMENT", "SUMMARY", "ECODE"};
    const int compared = CompareReadBack(QStringLiteral("T005ACME"), byTin, lost, false, [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        for (const char* amount : {"AMOUNT", "INTEREST", "FAIRMARKET"}) // whole cents of the magnitude
            EXPECT_EQ(row.value(amount),
                      QString::number(qRound64(qAbs(source.value(amount).toDouble()) * 10000) / 100 / 100.0))
                << amount;
        EXPECT_EQ(row.value("ECODE"), source.value("ECODE").toUpper());
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const QString description = (source.value("DESCRIPTION1").trimmed() + u' ' + source.value("DESCRIPTION2").trimmed()
                                     + u' ' + source.value("DESCRIPTION3").trimmed())
                                        .trimmed()
                                        .toUpper()
                                        .left(39)
                                        .leftJustified(39);
        EXPECT_EQ(row.value("DESCRIPTION1"), description.left(26).trimmed());
        EXPECT_EQ(row.value("DESCRIPTION2"), description.mid(26).trimmed());
        for (const char* gone : {"DESCRIPTION3", "APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(byTin.value("100000004").value("DESCRIPTION1"), "MORTGAGE  LOAN 2");
}

// A chosen 1099-C without the date of its identifiable event stops the run
// before anything is written.
TEST_F(EfileCommandTest, AChosenCancellationWithoutItsDateStopsTheRun)
{
    AddCRunReturns();
    TTable returns(&Module().ZOZEVidiRuroBase);
    returns.SetTableName(QStringLiteral("T005ACME"));
    returns.Open();
    for (returns.First(); !returns.Eof(); returns.Next())
        if (returns.FieldByName(QStringLiteral("TIN")).AsString() == u"100000007") {
            returns.Edit();
            returns.FieldByName(QStringLiteral("Canceled")).Clear();
            returns.Post();
        }
    returns.Close();
    TFormTemplate* window = OpenForm(8);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    ChooseOptions(0, {QStringLiteral("NY")});
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort);
    EXPECT_TRUE(prompter.Last().Text.startsWith(u"The 1099-C of BAY PARCEL LLC (TIN 100000007) has no date in box 1"))
        << prompter.Last().Text.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    Close(window);
}

// A CFSP client's 1099-CAP run through the window: the file laid out by
// hand, 1500 shares in eight digits, a long class cut to ten, no K record.
TEST_F(EfileCommandTest, ACapitalChangeRunWritesTheFileLaidOutByHand)
{
    AddCapRunReturns();
    const QString file = WriteMiscRun(9);
    ExpectGolden(file, "irstax_1099cap.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "P 2               ");
    EXPECT_EQ(IrstaxField(records[2], 608, 18), "00001500COMMON    ");
    EXPECT_EQ(IrstaxField(records[3], 608, 18), "99999999CLASS B PR");
    EXPECT_EQ(IrstaxField(records[4], 67, 12), "000000005000"); // made positive
    EXPECT_EQ(IrstaxField(records[4], 608, 18), "00000000          ");
}

// Imported back into an empty client: the class cut to ten characters, the
// apartment in the street; the second street, delivery point and e-mail lost.
TEST_F(EfileCommandTest, ACapitalChangeFileComesBackButForWhatItsLayoutLoses)
{
    AddCapRunReturns();
    const QString file = WriteMiscRun(9);
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 9).size(), 3);
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(QStringLiteral("T00PCOPY"));
    // What the layout loses, checked below one by one; every other field comes back.
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "RECEIPTS",
                             "CLASSES", "NAMECONTROL", "APARTMENT", "SUMMARY"};
    const int compared = CompareReadBack(QStringLiteral("T00PACME"), byTin, lost, false, [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("RECEIPTS"), QString::number(qAbs(source.value("RECEIPTS").toDouble())));
        EXPECT_EQ(row.value("CLASSES"), source.value("CLASSES").toUpper().left(10).leftJustified(10));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(byTin.value("100000007").value("CLASSES"), "CLASS B PR");
    EXPECT_EQ(byTin.value("100000007").value("SHARES"), "99999999");
}

// Box 3 takes eight digits, a restored table any number: more shares than
// the payee record holds stop the run naming the return, before anything is written.
TEST_F(EfileCommandTest, ACapitalChangeRunStopsOnMoreSharesThanEightDigitsHold)
{
    AddCapRunReturns();
    TTable returns(&Module().ZOZEVidiRuroBase);
    returns.SetTableName(QStringLiteral("T00PACME"));
    returns.Open();
    for (returns.First(); !returns.Eof(); returns.Next())
        if (returns.FieldByName(QStringLiteral("TIN")).AsString() == u"100000007") {
            returns.Edit();
            returns.FieldByName(QStringLiteral("Shares")).SetAsInteger(100000000);
            returns.Post();
        }
    returns.Close();
    TFormTemplate* window = OpenForm(9);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    ChooseOptions(0, {QStringLiteral("NY")});
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"The Shares of payee BAY PARCEL LLC (TIN 100000007) (100000000) is too large for the "
                                    u"IRSTAX file.")
        << prompter.Last().Text.toStdString();
    for (const TPromptRequest& request : prompter.Requests())
        EXPECT_NE(request.Kind, TPromptKind::InfoAt); // no success message
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("IRSTAX"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral(".IRSTAX.undo"))));
    Close(window);
}

// A CFSP client's 1099-G run through the window: the file laid out by hand,
// the payer a combined federal/state filer, code 06 on the two domestic
// California returns and their state total, no code on the New York and the
// foreign return; the filer's-use box never filed.
TEST_F(EfileCommandTest, AGovernmentPaymentsRunWritesTheFileLaidOutByHand)
{
    AddGRunReturns();
    const QString file = WriteMiscRun(10, {});
    ExpectGolden(file, "irstax_1099g.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCKF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), "1");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "F 1245679         ");
    EXPECT_EQ(IrstaxField(records[2], 547, 5), "12011");
    EXPECT_EQ(IrstaxField(records[2], 723, 26), "00000000500000000000000006");
    EXPECT_EQ(IrstaxField(records[3], 747, 2), "06");
    EXPECT_EQ(IrstaxField(records[4], 723, 26), "000000002000000000000000  ");
    EXPECT_EQ(IrstaxField(records[5], 547, 5), " 2009");
    EXPECT_EQ(IrstaxField(records[5], 747, 2), "  ");
    EXPECT_EQ(IrstaxField(records[7], 2, 8), "00000002");
    EXPECT_EQ(IrstaxField(records[7], 747, 2), "06");
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the CFSP state of the foreign return, which carries no code,
// box 10a without state tax or without a code, the filer's-use box; a year
// of box 2 stored as "0" is filed and read back as "0".
TEST_F(EfileCommandTest, AGovernmentPaymentsFileComesBackButForWhatItsLayoutLoses)
{
    AddGRunReturns();
    TTable returns(&Module().ZOZEVidiRuroBase);
    returns.SetTableName(FormTypeRow(10).TablePrefix + QStringLiteral("ACME"));
    returns.Open();
    for (returns.First(); !returns.Eof(); returns.Next())
        if (returns.FieldByName(QStringLiteral("TIN")).AsString() == u"100000004") {
            returns.Edit();
            returns.FieldByName(QStringLiteral("Box3")).SetAsString(QStringLiteral("0"));
            returns.Post();
        }
    returns.Close();
    const QString file = WriteMiscRun(10, {});
    EXPECT_EQ(IrstaxField(IrstaxRecords(file)[5], 548, 4), "0   ");
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 10).size(), 4);
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(FormTypeRow(10).TablePrefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "CFSP", "STATE1", "BLANKBOX"};
    const int compared = CompareReadBack(FormTypeRow(10).TablePrefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("CFSP"), foreign ? QString() : source.value("CFSP"));
        const bool stateTax = row.value("STATE1INCOMETAX") != u"0";
        EXPECT_EQ(row.value("STATE1"), stateTax ? row.value("CFSP") : QString());
        EXPECT_EQ(row.value("BLANKBOX"), "0");
    });
    EXPECT_EQ(compared, 4);
    EXPECT_EQ(byTin.value("100000001").value("STATE1"), "CA");
    EXPECT_EQ(byTin.value("100000003").value("STATE1"), "");
    EXPECT_EQ(byTin.value("100000004").value("BOX3"), "0");
    EXPECT_EQ(byTin.value("100000001").value("BOX8"), "True");
}

// A 1099-H run through the window: the file laid out by hand, type of
// return J with the amount codes 1 to D, no account number, the months
// eligible in two digits at 547, no state code and no K record.
TEST_F(EfileCommandTest, AHealthCoverageRunWritesTheFileLaidOutByHand)
{
    AddHRunReturns();
    const QString file = WriteMiscRun(11, {});
    ExpectGolden(file, "irstax_1099h.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "J 123456789ABCD   ");
    EXPECT_EQ(IrstaxField(records[2], 547, 2), "05");
    EXPECT_EQ(IrstaxField(records[3], 547, 2), "12");
    EXPECT_EQ(IrstaxField(records[4], 547, 2), "01");
    EXPECT_EQ(IrstaxField(records[3], 55, 12), "000000123456"); // box 1, code 1
    EXPECT_EQ(IrstaxField(records[3], 199, 12), "000000013456"); // December, code D
    EXPECT_EQ(IrstaxField(records[4], 55, 12), "000000005000"); // made positive
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(IrstaxField(records[i], 21, 20), QByteArray(20, ' ')) << i;
        EXPECT_EQ(IrstaxField(records[i], 211, 36), QByteArray(36, '0')) << i; // codes E to G
        EXPECT_EQ(IrstaxField(records[i], 663, 86), QByteArray(86, ' ')) << i;
    }
}

// Read back into an empty client: box 1, the months eligible and each month
// come back, negatives as their magnitude; the apartment in the street; the
// second street, delivery point and e-mail lost.
TEST_F(EfileCommandTest, AHealthCoverageFileComesBackButForWhatItsLayoutLoses)
{
    AddHRunReturns();
    const QString file = WriteMiscRun(11, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 11).size(), 3);
    const QString prefix = FormTypeRow(11).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "HCTCADVANCE", "DEC"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        for (const char* amount : {"HCTCADVANCE", "DEC"})
            EXPECT_EQ(row.value(amount), QString::number(qAbs(source.value(amount).toDouble()))) << amount;
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(byTin.value("100000004").value("MONTHS"), "12");
    EXPECT_EQ(byTin.value("100000005").value("DEC"), "50");
}

// A 1099-OID run through the window: the file laid out by hand, type of
// return D with the amount codes 1 to 4, 6 and 7; the payer a combined
// federal/state filer, code 06 on the two domestic California returns and
// their state total, none on the New York, Oregon and foreign returns; the
// descriptions joined and cut to 39, Oregon's special data.
TEST_F(EfileCommandTest, AnOriginalIssueDiscountRunWritesTheFileLaidOutByHand)
{
    AddOidRunReturns();
    const QString file = WriteMiscRun(4, {});
    ExpectGolden(file, "irstax_1099oid.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBBCKF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), "1");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "D 123467          ");
    EXPECT_EQ(IrstaxField(records[2], 544, 1), "2");
    EXPECT_EQ(IrstaxField(records[2], 547, 39), QByteArray("US TREASURY BOND 2020 SERIES A").leftJustified(39));
    EXPECT_EQ(IrstaxField(records[2], 723, 26), "00000000123400000000000006");
    EXPECT_EQ(IrstaxField(records[3], 544, 1), " ");
    EXPECT_EQ(IrstaxField(records[3], 547, 39), "MUNICIPAL ZERO COUPON NOTE DUE 2030 SER");
    EXPECT_EQ(IrstaxField(records[3], 586, 77), QByteArray(77, ' '));
    EXPECT_EQ(IrstaxField(records[4], 547, 39), QByteArray("NOTE 9").leftJustified(39)); // no blank before it
    EXPECT_EQ(IrstaxField(records[4], 723, 26), "000000002000000000000000  ");
    EXPECT_EQ(IrstaxField(records[5], 747, 2), "  "); // foreign: no code
    EXPECT_EQ(IrstaxField(records[6], 663, 60), QByteArray("01234567100000005OR").leftJustified(60));
    EXPECT_EQ(IrstaxField(records[8], 2, 8), "00000002");
    EXPECT_EQ(IrstaxField(records[8], 747, 2), "06");
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, the description
// regrouped 26 and 13, box 8 only where state tax and a code came back, the
// CFSP state of the foreign return, which carries no code.
TEST_F(EfileCommandTest, AnOriginalIssueDiscountFileComesBackButForWhatItsLayoutLoses)
{
    AddOidRunReturns();
    const QString file = WriteMiscRun(4, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 4).size(), 5);
    const QString prefix = FormTypeRow(4).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "CFSP", "STATE1", "DESCRIPTION1", "DESCRIPTION2"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const QString description = (source.value("DESCRIPTION1").trimmed() + u' ' + source.value("DESCRIPTION2").trimmed())
                                        .trimmed()
                                        .toUpper()
                                        .left(39);
        EXPECT_EQ(row.value("DESCRIPTION1"), description.left(26).trimmed());
        EXPECT_EQ(row.value("DESCRIPTION2"), description.mid(26).trimmed());
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("CFSP"), foreign ? QString() : source.value("CFSP"));
        const bool stateTax = row.value("STATE1INCOMETAX") != u"0";
        EXPECT_EQ(row.value("STATE1"), stateTax ? row.value("CFSP") : QString());
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 5);
    EXPECT_EQ(byTin.value("100000001").value("STATE1"), "CA");
    EXPECT_EQ(byTin.value("100000001").value("SECONDTINNOTICE"), "True");
    EXPECT_EQ(byTin.value("100000001").value("STATE1INCOMETAX"), "12.34");
    EXPECT_EQ(byTin.value("100000002").value("DESCRIPTION2"), "DUE 2030 SER");
    EXPECT_EQ(byTin.value("100000003").value("STATE1"), ""); // New York carries no code
    EXPECT_EQ(byTin.value("100000005").value("STATE1"), "");
}

// A 1099-PATR run through the window: the file laid out by hand, type of
// return 7 with the amount codes 1 to 9 and A; the payer a combined
// federal/state filer, codes 06 and 04 with their state totals, none on the
// New York and the foreign return; the second TIN notice at 544, state and
// local tax zero, no special data, no type of credit anywhere.
TEST_F(EfileCommandTest, APatronageRunWritesTheFileLaidOutByHand)
{
    AddPatrRunReturns();
    const QString file = WriteMiscRun(5, {});
    const QByteArray written = ExpectGolden(file, "irstax_1099patr.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBBCKKF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), "1");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "7 123456789A      ");
    EXPECT_EQ(IrstaxField(records[2], 55, 120),
              "000000100000000000020000000000003000000000004000000000000550000000006000"
              "000000000725000000000875000000000999000000012345");
    EXPECT_EQ(IrstaxField(records[2], 544, 1), "2");
    EXPECT_EQ(IrstaxField(records[2], 545, 178), QByteArray(178, ' ')); // no special data
    EXPECT_EQ(IrstaxField(records[2], 723, 26), "00000000000000000000000006");
    EXPECT_EQ(IrstaxField(records[3], 163, 12), "000000025000");
    EXPECT_EQ(IrstaxField(records[3], 544, 1), " ");
    EXPECT_EQ(IrstaxField(records[4], 747, 2), "  "); // New York takes no part
    EXPECT_EQ(IrstaxField(records[5], 747, 2), "  "); // foreign: no code
    EXPECT_EQ(IrstaxField(records[6], 163, 12), "000000000000"); // a type of credit without its amount
    EXPECT_EQ(IrstaxField(records[6], 747, 2), "04");
    EXPECT_EQ(IrstaxField(records[8], 747, 2), "04");
    EXPECT_EQ(IrstaxField(records[9], 2, 8), "00000002");
    EXPECT_EQ(IrstaxField(records[9], 747, 2), "06");
    for (const char* type : {"SMALL ETHANOL", "ENERGY CREDIT", "WIND CREDIT"})
        EXPECT_FALSE(written.contains(type)) << type;
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, box 10's type of credit,
// the CFSP state of the foreign return, which carries no code; every box and
// the second TIN notice come back whole.
TEST_F(EfileCommandTest, APatronageFileComesBackButForWhatItsLayoutLoses)
{
    AddPatrRunReturns();
    const QString file = WriteMiscRun(5, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 5).size(), 5);
    const QString prefix = FormTypeRow(5).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "CFSP", "BOX10TYPE"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("CFSP"), foreign ? QString() : source.value("CFSP"));
        for (const char* gone : {"BOX10TYPE", "APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 5);
    EXPECT_EQ(byTin.value("100000001").value("SECONDTINNOTICE"), "True");
    EXPECT_EQ(byTin.value("100000001").value("BOX10"), "123.45");
    EXPECT_EQ(byTin.value("100000001").value("PATRONAMTADJUSTMENT"), "9.99");
    EXPECT_EQ(byTin.value("100000005").value("CFSP"), "AZ");
    EXPECT_EQ(byTin.value("100000003").value("CFSP"), "");
}

// A 1099-LTC run through the window: the file laid out by hand, type of
// return T with the amount codes 1 and 2; no combined federal/state code and
// no K record though the payer files so; the insured's first name and street
// lines only, a foreign insured's line at 637 with nothing after it, blanks
// at 689-696 without a date certified, state and local tax zero.
TEST_F(EfileCommandTest, ALongTermCareRunWritesTheFileLaidOutByHand)
{
    AddLtcRunReturns();
    const QString file = WriteMiscRun(15, {});
    ExpectGolden(file, "irstax_1099ltc.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "T 12              ");
    EXPECT_EQ(IrstaxField(records[2], 547, 10), "1200000001");
    EXPECT_EQ(IrstaxField(records[2], 557, 80), QByteArray("INA ALTA").leftJustified(40) + QByteArray("8 BAY AVE").leftJustified(40));
    EXPECT_EQ(IrstaxField(records[2], 677, 21), "CA9365012341201203151");
    EXPECT_EQ(IrstaxField(records[3], 547, 1), "2");
    EXPECT_EQ(IrstaxField(records[3], 688, 10), "2         ");
    EXPECT_EQ(IrstaxField(records[4], 637, 51), QByteArray("PARIS 75008 FRANCE").leftJustified(51));
    EXPECT_EQ(IrstaxField(records[4], 547, 1), " ");
    EXPECT_EQ(IrstaxField(records[4], 688, 10), " 201111301");
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(IrstaxField(records[i], 698, 51), QByteArray(25, ' ') + QByteArray(24, '0') + "  ") << i;
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, the insured's second
// name and street lines, a foreign insured's city; the insured's block, its
// marks, the contract mark and the date certified come back whole.
TEST_F(EfileCommandTest, ALongTermCareFileComesBackButForWhatItsLayoutLoses)
{
    AddLtcRunReturns();
    const QString file = WriteMiscRun(15, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 15).size(), 3);
    const QString prefix = FormTypeRow(15).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "INSNAME2", "INSSTREET2", "INSCITY"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("INSCITY"), foreign ? QString() : source.value("INSCITY").toUpper());
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL", "INSNAME2", "INSSTREET2"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(byTin.value("100000001").value("INSZIP"), "936501234");
    EXPECT_EQ(byTin.value("100000002").value("CERTIFIED"), "");
    EXPECT_EQ(byTin.value("100000003").value("INSSTREET3"), "PARIS 75008 FRANCE");
    EXPECT_EQ(byTin.value("100000003").value("INSSTATE"), "");
}

// A 1099-R run through the window: the file laid out by hand, type of return
// 9 with the amount codes 1 to 6, 8, 9, A and B; the stored codes reordered
// by the writer, amount A the gross of an IRA/SEP return and none for a
// negative gross, Oregon's special data behind New York, the two lines' state
// and local taxes summed, codes 04 and 06 with their state totals.
TEST_F(EfileCommandTest, ADistributionRunWritesTheFileLaidOutByHand)
{
    AddRRunReturns();
    const QString file = WriteMiscRun(13, {});
    ExpectGolden(file, "irstax_1099r.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBBBBCKKF");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "9 12345689AB      ");
    const char* const codes[] = {"7A", "7A", "18", "81", "B1", "G4", "7 "}; // stored A7, 7A, 81, 18, 1B, G4, 7
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(IrstaxField(records[2 + i], 545, 2), codes[i]) << i;
    EXPECT_EQ(IrstaxField(records[2], 55, 12), "000000500000");
    EXPECT_EQ(IrstaxField(records[2], 163, 12), "000000500000"); // amount A
    EXPECT_EQ(IrstaxField(records[2], 547, 5), " 11  "); // 100 percent is left out
    EXPECT_EQ(IrstaxField(records[3], 550, 2), "50");
    EXPECT_EQ(IrstaxField(records[4], 663, 60), QByteArray("01234567100000003OR").leftJustified(60));
    EXPECT_EQ(IrstaxField(records[4], 723, 26), "000000008000000000003500  ");
    EXPECT_EQ(IrstaxField(records[5], 55, 12), "000000000000"); // gross -10.00
    EXPECT_EQ(IrstaxField(records[5], 163, 12), "000000000000");
    EXPECT_EQ(IrstaxField(records[6], 550, 6), "402008");
    EXPECT_EQ(IrstaxField(records[6], 175, 12), "000000040000"); // amount B
    EXPECT_EQ(IrstaxField(records[7], 747, 2), "  "); // foreign: no code
    EXPECT_EQ(IrstaxField(records[8], 547, 1), "1");
    EXPECT_EQ(IrstaxField(records[10], 747, 2), "04");
    EXPECT_EQ(IrstaxField(records[11], 707, 36), "000000000000015800000000000000003400");
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the code as the writer reordered it, one state line holding
// both lines' taxes with the state of the CF/SF code, no distributions,
// localities or box 8 percentage, 100 percent as none, a negative gross as 0.
TEST_F(EfileCommandTest, ADistributionFileComesBackButForWhatItsLayoutLoses)
{
    AddRRunReturns();
    const QString file = WriteMiscRun(13, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 13).size(), 7);
    const QString prefix = FormTypeRow(13).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "CFSP", "DISTCODE", "STATE1", "STATE1TAX", "STATE1DIST",
                             "LOCAL1", "LOCAL1TAX", "LOCAL1DIST", "STATE2", "STATE2TAX", "STATE2DIST", "LOCAL2",
                             "LOCAL2TAX", "LOCAL2DIST", "OTHERPCT", "YOURPCT", "GROSS"};
    const auto sum = [](const TEfileRow& row, const char* a, const char* b) {
        return row.value(a).toDouble() + row.value(b).toDouble();
    };
    const QHash<QString, QString> reordered{{"A7", "7A"}, {"7A", "7A"}, {"81", "18"}, {"18", "81"},
                                            {"1B", "B1"}, {"G4", "G4"}, {"7", "7"}};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [&](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        EXPECT_EQ(row.value("DISTCODE"), reordered.value(source.value("DISTCODE")));
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("CFSP"), foreign ? QString() : source.value("CFSP"));
        EXPECT_EQ(row.value("STATE1"), row.value("CFSP"));
        EXPECT_EQ(row.value("STATE1TAX").toDouble(), sum(source, "STATE1TAX", "STATE2TAX"));
        EXPECT_EQ(row.value("LOCAL1TAX").toDouble(), sum(source, "LOCAL1TAX", "LOCAL2TAX"));
        EXPECT_EQ(row.value("GROSS").toDouble(), qMax(0.0, source.value("GROSS").toDouble()));
        const int percent = source.value("YOURPCT").toInt();
        EXPECT_EQ(row.value("YOURPCT").toInt(), percent == 100 ? 0 : percent);
        for (const char* gone : {"STATE1DIST", "LOCAL1DIST", "STATE2TAX", "STATE2DIST", "LOCAL2TAX", "LOCAL2DIST",
                                 "OTHERPCT"})
            EXPECT_EQ(row.value(gone), "0") << gone;
        for (const char* gone : {"LOCAL1", "STATE2", "LOCAL2", "APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
    });
    EXPECT_EQ(compared, 7);
    EXPECT_EQ(byTin.value("100000001").value("DISTCODE"), "7A");
    EXPECT_EQ(byTin.value("100000003").value("DISTCODE"), "18");
    EXPECT_EQ(byTin.value("100000003").value("STATE1"), ""); // New York carries no code
    EXPECT_EQ(byTin.value("100000003").value("STATE1TAX"), "80");
    EXPECT_EQ(byTin.value("100000004").value("GROSS"), "0");
    EXPECT_EQ(byTin.value("100000005").value("STATE1"), "AZ");
    EXPECT_EQ(byTin.value("100000005").value("ROTHDATE"), "2008");
}

// A 1099-Q run through the window: the file laid out by hand, type of return
// Q with the amount codes 1 to 3; the earnings and their total signed; no
// combined federal/state mark, code or K record though the payer files so;
// the marks at 547-549, 548 the last box 5 mark set; FMV and code not written.
TEST_F(EfileCommandTest, ATuitionRunWritesTheFileLaidOutByHand)
{
    AddQRunReturns();
    const QString file = WriteMiscRun(12, {});
    ExpectGolden(file, "irstax_1099q.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "Q 123             ");
    EXPECT_EQ(IrstaxField(records[2], 55, 36), "000000150000-00000015000000000165000");
    const char* const marks[] = {"111", " 2 ", " 31", "13 "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IrstaxField(records[2 + i], 544, 6), QByteArray("   ") + marks[i]) << i;
        EXPECT_EQ(IrstaxField(records[2 + i], 550, 199), QByteArray(199, ' ')) << i;
    }
    EXPECT_EQ(IrstaxField(records[5], 67, 12), "-00000002500");
    EXPECT_EQ(IrstaxField(records[6], 16, 54), "000000000000390000-00000000000015000000000000000375000");
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, no FMV or code, one box 5
// mark of a return that had two; the negative earnings come back negative.
TEST_F(EfileCommandTest, ATuitionFileComesBackButForWhatItsLayoutLoses)
{
    AddQRunReturns();
    const QString file = WriteMiscRun(12, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 12).size(), 4);
    const QString prefix = FormTypeRow(12).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "FMV", "DISTCODE", "BOX5P"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("NAMECONTROL"), CleanPayeeNameControl(source.value("NAMECONTROL")));
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const bool privateOnly = source.value("BOX5P") == u"True" && source.value("BOX5C") != u"True";
        EXPECT_EQ(row.value("BOX5P"), privateOnly ? u"True" : u"False");
        EXPECT_EQ(row.value("FMV"), "0");
        for (const char* gone : {"DISTCODE", "APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 4);
    EXPECT_EQ(byTin.value("100000001").value("BOX2"), "-150");
    EXPECT_EQ(byTin.value("100000004").value("BOX2"), "-25");
    EXPECT_EQ(byTin.value("100000004").value("BOX5P"), "False");
    EXPECT_EQ(byTin.value("100000004").value("BOX5C"), "True");
}

// A CFSP client's 1099-S run through the window: the file laid out by hand,
// type of return S with the amount codes 2 and 5, no combined federal/state
// mark, code or K record; four full lines give their first 39 characters and
// a description only in line 3 stands alone, left-aligned; the state and
// local tax withheld written as zeros.
TEST_F(EfileCommandTest, ARealEstateRunWritesTheFileLaidOutByHand)
{
    AddSRunReturns();
    const QString file = WriteMiscRun(14, {});
    ExpectGolden(file, "irstax_1099s.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "S 25              ");
    EXPECT_EQ(IrstaxField(records[2], 547, 48), "120120615LOT 12 BLOCK 4 ALDER CREEK SUBDIVISIONS");
    EXPECT_EQ(IrstaxField(records[3], 547, 48), QByteArray(" 2012113012 SHORE DR FRESNO CA").leftJustified(48));
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(IrstaxField(records[i], 595, 128), QByteArray(128, ' ')) << i;
        EXPECT_EQ(IrstaxField(records[i], 723, 26), QByteArray(24, '0') + "  ") << i;
    }
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, the four lines as the
// first 39 characters of their join split 26 and 13.
TEST_F(EfileCommandTest, ARealEstateFileComesBackButForWhatItsLayoutLoses)
{
    AddSRunReturns();
    const QString file = WriteMiscRun(14, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 14).size(), 4);
    const QString prefix = FormTypeRow(14).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "DESCRIPTION1", "DESCRIPTION2", "DESCRIPTION3",
                             "DESCRIPTION4"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        QStringList lines;
        for (const char* line : {"DESCRIPTION1", "DESCRIPTION2", "DESCRIPTION3", "DESCRIPTION4"})
            lines << source.value(line).trimmed();
        const QString description = lines.join(u' ').trimmed().toUpper().left(39);
        EXPECT_EQ(row.value("DESCRIPTION1"), description.left(26).trimmed());
        EXPECT_EQ(row.value("DESCRIPTION2"), description.mid(26).trimmed());
        EXPECT_EQ(row.value("DESCRIPTION3"), "");
        EXPECT_EQ(row.value("DESCRIPTION4"), "");
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 4);
    EXPECT_EQ(byTin.value("100000001").value("DESCRIPTION1"), "LOT 12 BLOCK 4 ALDER CREEK");
    EXPECT_EQ(byTin.value("100000001").value("DESCRIPTION2"), "SUBDIVISIONS");
    EXPECT_EQ(byTin.value("100000002").value("DESCRIPTION1"), "12 SHORE DR FRESNO CA");
    EXPECT_EQ(byTin.value("100000002").value("CLOSING"), "11/30/2012");
}

// A chosen return without its date of closing (restored so, or imported
// while the last date was empty) would go out with 548-555 blank, which the
// IRS refuses: the run stops before the file is written and names it.
TEST_F(EfileCommandTest, AChosenRealEstateReturnWithoutItsDateStopsTheRun)
{
    AddSRunReturns();
    TTable returns(&Module().ZOZEVidiRuroBase);
    returns.SetTableName(FormTypeRow(14).TablePrefix + QStringLiteral("ACME"));
    returns.Open();
    for (returns.First(); !returns.Eof(); returns.Next())
        if (returns.FieldByName(QStringLiteral("TIN")).AsString() == u"100000004") {
            returns.Edit();
            returns.FieldByName(QStringLiteral("Closing")).Clear();
            returns.Post();
        }
    returns.Close();
    TFormTemplate* window = OpenForm(14);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    ChooseOptions(0, {});
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"The 1099-S of EAST CONDO (TIN 100000004) has no date in box 1, which the IRS "
                                    u"requires. Enter the date and run Electronic Reporting again. Nothing was written.");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("IRSTAX"))));
    Close(window);
}

// A CFSP client's 1099-SA run through the window: the file laid out by hand,
// type of return M with the amount codes 1, 2 and 4, no combined
// federal/state mark, code or K record; the distribution code at 545, the
// MA MSA, HSA and Archer marks at 547-549; the taxes withheld as zeros; the
// notice of the file written word for word.
TEST_F(EfileCommandTest, ASavingsDistributionRunWritesTheFileLaidOutByHand)
{
    AddSaRunReturns();
    TFormTemplate* window = OpenForm(16);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    ChooseOptions(0, {});
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    const QString file = folder.filePath(QStringLiteral("IRSTAX"));
    EXPECT_TRUE(prompter.Told(LoadStrFmt(554, {QStringLiteral("1099-SA - ACME"), QDir::toNativeSeparators(file)})))
        << prompter.Texts().join(u'|').toStdString();
    Close(window);
    ExpectGolden(file, "irstax_1099sa.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "M 124             ");
    EXPECT_EQ(IrstaxField(records[3], 21, 20), QByteArray("SA-2").leftJustified(20));
    const char* const placed[] = {" 1  1 ", " 2   1", " 4 1  ", " 6  1 "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IrstaxField(records[2 + i], 544, 6), placed[i]) << i;
        EXPECT_EQ(IrstaxField(records[2 + i], 723, 26), QByteArray(24, '0') + "  ") << i;
    }
    EXPECT_EQ(IrstaxField(records[2], 55, 48), "000000150000000000002500000000000000000000000000");
    EXPECT_EQ(IrstaxField(records[5], 91, 12), "000000001234");

    // A client without a TIN is stopped before anything is asked.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QString());
    window = OpenForm(16);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    EXPECT_THROW(window->muMainFileMagMediaClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"A Taxpayed ID is required for\r\n\r\nAcme Corp\r\n\r\nSee Edit Filer \"ACME\" on "
                                    u"the 'File' menu.");
    Close(window);
}

// The 5498-ESA and 5498-SA runs through their windows and the real dialog:
// the files laid out by hand, the amount codes of each type of return, no
// combined federal/state mark, and nothing of a return's own at 544-748 but
// the 5498-SA's kinds of account.
TEST_F(EfileCommandTest, The5498EsaAndSaRunsWriteTheFilesLaidOutByHand)
{
    struct TRun {
        int Row;
        std::function<void()> Add;
        const char* Golden;
        const char* Types;
        const char* Codes;                // 26-43 of the payer record
        std::vector<const char*> Own;     // 544-549 of each payee record
        const char* FirstAmounts;         // 55-114 of the first payee record
    };
    const TRun runs[] = {
        {24, [this] { AddEsaRunReturns(); }, "irstax_5498esa.bin", "TABBBBCF", "V 12              ",
         {"      ", "      ", "      ", "      "}, "000000200000000000000000000000000000000000000000000000000000"},
        {25, [this] { AddMsaContribRunReturns(); }, "irstax_5498sa.bin", "TABBBBBCF", "K 12345           ",
         {"    1 ", "     1", "   1  ", "   111", "      "},
         "000000000000000000150000000000000000000000000000000002000000"},
    };
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.Golden);
        QFile::remove(folder.filePath(QStringLiteral("IRSTAX")));
        run.Add();
        TFormTemplate* window = OpenForm(run.Row);
        ASSERT_NE(window, nullptr);
        prompter.Clear();
        ChooseOptions(0, {});
        Trigger(window, QStringLiteral("muMainFileMagMedia"));
        const QString file = folder.filePath(QStringLiteral("IRSTAX"));
        const QString named = QString(FormTypeRow(run.Row).FormName) + QStringLiteral(" - ACME");
        EXPECT_TRUE(prompter.Told(LoadStrFmt(554, {named, QDir::toNativeSeparators(file)})))
            << prompter.Texts().join(u'|').toStdString();
        Close(window);
        ExpectGolden(file, run.Golden);
        const QList<QByteArray> records = IrstaxRecords(file);
        ASSERT_EQ(IrstaxTypes(records), run.Types);
        EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
        EXPECT_EQ(IrstaxField(records[1], 26, 18), run.Codes);
        EXPECT_EQ(IrstaxField(records[3], 21, 20), QByteArray(run.Row == 24 ? "ESA-2" : "SA-2").leftJustified(20));
        EXPECT_EQ(IrstaxField(records[2], 55, 60), run.FirstAmounts);
        for (int i = 0; i < int(run.Own.size()); ++i) {
            EXPECT_EQ(IrstaxField(records[2 + i], 544, 6), run.Own[i]) << i;
            EXPECT_EQ(IrstaxField(records[2 + i], 550, 199), QByteArray(199, ' ')) << i;
        }
    }
}

// A CFSP client's 5498 run through the window: the file laid out by hand,
// type of return L with the amount codes 1 to 6, 8, 9 and A to D; the kind
// of IRA and RMD marks at 547-551, the year, code and repayment code at
// 552-565, the RMD date at 566-573; codes 06 and 04 with their state totals,
// none for the foreign return nor for the one without a CFSP state.
TEST_F(EfileCommandTest, AnIraContributionRunWritesTheFileLaidOutByHand)
{
    AddLRunReturns();
    const QString file = WriteMiscRun(23, {});
    ExpectGolden(file, "irstax_5498.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBBCKKF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), "1");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "L 12345689ABCD    ");
    EXPECT_EQ(IrstaxField(records[2], 544, 30), "   1   1              20130401");
    EXPECT_EQ(IrstaxField(records[3], 544, 30), "    1   2011EO13496 QR        ");
    EXPECT_EQ(IrstaxField(records[6], 544, 30), "       12012FD        20121231");
    EXPECT_EQ(IrstaxField(records[2], 127, 12), "000000000000"); // code 7 stays zero
    const char* const codes[] = {"06", "06", "04", "  ", "  "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(IrstaxField(records[2 + i], 747, 2), codes[i]) << i;
        EXPECT_EQ(IrstaxField(records[2 + i], 723, 24), QByteArray(24, ' ')) << i;
    }
    EXPECT_EQ(IrstaxField(records[8], 2, 8), "00000001");
    EXPECT_EQ(IrstaxField(records[9], 2, 8), "00000002");
}

// The student forms' runs through their windows, a CFSP client's: the files
// laid out by hand, no combined federal/state mark, code or K record; 1098-T
// type 8 with the codes 1-5 and 7, box 10 at code 7, its four marks at
// 547-550 (half-time, graduate, box 7, box 3); 1098-E type 2 with code 1 and
// its mark at 547; negative amounts positive, the apartment after the street.
TEST_F(EfileCommandTest, TheStudentFormsRunsWriteTheFilesLaidOutByHand)
{
    struct TCase {
        int Row;
        std::function<void()> Add;
        const char* Golden;
        const char* Types;
        const char* Codes; // A record 26-43
        std::vector<const char*> Marks; // 547-550 of each B record
    };
    const TCase cases[] = {
        {20, [this] { AddT98TRunReturns(); }, "irstax_1098t.bin", "TABBBBCF", "8 123457          ",
         {"1  1", " 11 ", "11  ", "    "}},
        {19, [this] { AddT98ERunReturns(); }, "irstax_1098e.bin", "TABBBCF", "2 1               ",
         {"1   ", "    ", "1   "}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Golden);
        QFile::remove(folder.filePath(QStringLiteral("IRSTAX")));
        c.Add();
        const QString file = WriteMiscRun(c.Row, {});
        ExpectGolden(file, c.Golden);
        const QList<QByteArray> records = IrstaxRecords(file);
        ASSERT_EQ(IrstaxTypes(records), QLatin1String(c.Types));
        EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
        EXPECT_EQ(IrstaxField(records[1], 26, 18), QLatin1String(c.Codes));
        for (std::size_t i = 0; i < c.Marks.size(); ++i) {
            EXPECT_EQ(IrstaxField(records[2 + int(i)], 547, 4), QLatin1String(c.Marks[i])) << i;
            EXPECT_EQ(IrstaxField(records[2 + int(i)], 747, 2), "  ") << i;
        }
    }
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, the CFSP state of the
// foreign return and of none; the dates, marks and codes come back whole.
TEST_F(EfileCommandTest, AnIraContributionFileComesBackButForWhatItsLayoutLoses)
{
    AddLRunReturns();
    const QString file = WriteMiscRun(23, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 23).size(), 5);
    const QString prefix = FormTypeRow(23).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "CFSP"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        const bool foreign = source.value("FOREIGN") == u"True";
        EXPECT_EQ(row.value("CFSP"), foreign ? QString() : source.value("CFSP"));
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 5);
    EXPECT_EQ(byTin.value("100000001").value("BOX12A"), "4/1/2013");
    EXPECT_EQ(byTin.value("100000003").value("BOX12A"), "");
    EXPECT_EQ(byTin.value("100000002").value("BOX13C"), "EO13496");
    EXPECT_EQ(byTin.value("100000002").value("BOX14B"), "QR");
    EXPECT_EQ(byTin.value("100000003").value("CFSP"), "AZ");
    EXPECT_EQ(byTin.value("100000005").value("CFSP"), "");
}

// A CFSP client's 1098 run through the window, the apartments kept off the
// file: the file laid out by hand, type of return 3 with the amount codes 1,
// 2, 3 and 5, code 5 zero; interest, points and refund, nothing of the
// apportioned amounts; 544-748 blank; no combined federal/state mark, code
// or K record. Without the client's mark the street and apartment go together.
TEST_F(EfileCommandTest, AMortgageInterestRunWritesTheFileLaidOutByHand)
{
    AddT98RunReturns();
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), true);
    const QString file = WriteMiscRun(17, {});
    ExpectGolden(file, "irstax_1098.bin");
    QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 6, 1), " ");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "3 1235            ");
    const char* const streets[] = {"7 BAY AVE", "20 FARM RD", "12 KING ST W", "1 ELM ST"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(IrstaxField(records[2 + i], 368, 40), QByteArray(streets[i]).leftJustified(40)) << i;
        EXPECT_EQ(IrstaxField(records[2 + i], 91, 24), QByteArray(24, '0')) << i; // codes 4 and 5
        EXPECT_EQ(IrstaxField(records[2 + i], 544, 205), QByteArray(205, ' ')) << i;
    }
    EXPECT_EQ(IrstaxField(records[5], 55, 36), "000000010000000000001234000000000500");

    QFile::remove(file);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), false);
    records = IrstaxRecords(WriteMiscRun(17, {}));
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    const char* const joined[] = {"7 BAY AVE 4B", "20 FARM RD 12C", "12 KING ST W 7", "1 ELM ST"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(IrstaxField(records[2 + i], 368, 40), QByteArray(joined[i]).leftJustified(40)) << i;
}

// A 1098-C run through the window: the file laid out by hand, type of return
// X with the amount codes 4 and 6 and no account; the marks, the vehicle,
// its id and the description cut to 39 at 546-662, "2" at 660 where no goods
// were given, no date at 652-659 for an empty box 1; the date of sale and the
// goods' description cut to 16 at 723-746, where other forms put the taxes.
TEST_F(EfileCommandTest, ADonatedVehicleRunWritesTheFileLaidOutByHand)
{
    AddT98CRunReturns();
    const QString file = WriteMiscRun(18, {});
    ExpectGolden(file, "irstax_1098c.bin");
    const QList<QByteArray> records = IrstaxRecords(file);
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCF");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "X 46              ");
    EXPECT_EQ(IrstaxField(records[2], 21, 20), QByteArray(20, ' '));
    EXPECT_EQ(IrstaxField(records[2], 546, 117),
              QByteArray("1  2004FORD         TAURUS                1FAFP55U04A123456").leftJustified(106) + "201203152  ");
    EXPECT_EQ(IrstaxField(records[3], 613, 50), "ENGINE REBUILT, NEW TRANSMISSION, FOR M201211301  ");
    EXPECT_EQ(IrstaxField(records[3], 723, 26), QByteArray(8, ' ') + "MEAL VOUCHERS AN  ");
    EXPECT_EQ(IrstaxField(records[4], 652, 11), "20120814111");
    EXPECT_EQ(IrstaxField(records[5], 723, 26), QByteArray("20121231").leftJustified(26));
}

// Read back into an empty client, the returns come back but for what the
// layout loses: the street and apartment together, box 5c cut to 39 and
// the goods' description to 16.
TEST_F(EfileCommandTest, ADonatedVehicleFileComesBackButForWhatItsLayoutLoses)
{
    AddT98CRunReturns();
    const QString file = WriteMiscRun(18, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 18).size(), 4);
    const QString prefix = FormTypeRow(18).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "STREET2", "DELIVERYPOINT", "EMAIL", "PRINTED",
                             "CREATEDATE", "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "NAMECONTROL",
                             "APARTMENT", "SUMMARY", "BOX5C", "BOX6CDESC"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        EXPECT_EQ(row.value("BOX5C"), source.value("BOX5C").toUpper().left(39).trimmed());
        EXPECT_EQ(row.value("BOX6CDESC"), source.value("BOX6CDESC").toUpper().left(16).trimmed());
        for (const char* gone : {"APARTMENT", "STREET2", "DELIVERYPOINT", "EMAIL"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("PRINTED"), "False");
        EXPECT_EQ(row.value("ID"), "COPY");
    });
    EXPECT_EQ(compared, 4);
    EXPECT_EQ(byTin.value("100000002").value("BOX5C"), "ENGINE REBUILT, NEW TRANSMISSION, FOR M");
    EXPECT_EQ(byTin.value("100000003").value("BOX1"), "8/14/2012");
    EXPECT_EQ(byTin.value("100000002").value("BOX4B"), "");
    EXPECT_EQ(byTin.value("100000004").value("BOX4B"), "12/31/2012");
}

namespace {

// ACME's W-2G rows: a void and an unmarked one stay out; an Oregon keno win
// with the first ID, state tax and an apartment; a Vermont horse race with
// only the second ID; a Texas slot win whose first ID has blanks around it.
class EfileCommandWinnings : public EfileCommandTest {
protected:
    void AddW2GRunReturns()
    {
        StoreStateId(QStringLiteral("OR"), QStringLiteral("OR 12-3456789"));
        StoreStateId(QStringLiteral("VT"), QStringLiteral("VT-0042"));
        AddReturns(28, QStringLiteral("ACME"),
                   {{{"TIN", "100000009"}, {"Name1", "Void Guy"}, {"Mag", true}, {"Void", true}, {"State", "TX"},
                     {"Box1", 50.0}, {"Box3Type", "7"}, {"Box4", QDate(2012, 5, 1)}},
                    {{"TIN", "100000008"}, {"Name1", "No Mark"}, {"Mag", false}, {"State", "TX"}, {"Box1", 60.0},
                     {"Box3Type", "7"}, {"Box4", QDate(2012, 5, 1)}},
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"NameControl", "OREG"}, {"Name1", "Oregon Winner"},
                     {"Mag", true}, {"Street", "12 Main St"}, {"Apartment", "4B"}, {"City", "Portland"},
                     {"State", "OR"}, {"Zip", "97201"}, {"Box1", 1500.0}, {"Box2", 375.0}, {"Box3Type", "5"},
                     {"Box3Amount", 2.0}, {"Box4", QDate(2012, 6, 15)}, {"Box5", "TRX-0001"}, {"Box6", "R7"},
                     {"Box7", 1200.0}, {"Box8", "C12"}, {"Box10", "W3"}, {"Box11", "DL 12345"}, {"Box13", "OR"},
                     {"Box14", 50.0}, {"Email", "oreg@example.com"}},
                    {{"TIN", "100000002"}, {"TINType", "SSN"}, {"NameControl", "VERM"}, {"Name1", "Vermont Winner"},
                     {"Mag", true}, {"Street", "3 Elm St"}, {"City", "Burlington"}, {"State", "VT"}, {"Zip", "05401"},
                     {"Box1", 800.0}, {"Box3Type", "1"}, {"Box4", QDate(2012, 12, 31)}, {"Box6", "RACE12"},
                     {"Box12", "PASSPORT 77"}, {"Box13", "VT"}, {"Printed", true}},
                    {{"TIN", "100000003"}, {"TINType", "SSN"}, {"NameControl", "TEXA"}, {"Name1", "Texas Winner"},
                     {"Mag", true}, {"Street", "9 Oak Rd"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"},
                     {"Box1", 1300.0}, {"Box3Type", "7"}, {"Box4", QDate(2012, 3, 2)}, {"Box11", " ID9 "},
                     {"Box12", "SECOND"}, {"Box13", "TX"}}});
    }
    void StoreStateId(const QString& state, const QString& id)
    {
        TTable ids(&Module().ZOZEVidiRuroBase);
        ids.SetTableName(QStringLiteral("CSID"));
        ids.Open();
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(state);
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(id);
        ids.Post();
    }
};

} // namespace

// A W-2G run through the window, checked against Publication 1220 position by
// position: type of return W with the amount codes 1, 2 and 7; the account
// from the first ID trimmed, else the second; wager, date won, transaction,
// race, cashier, window and both IDs at 547-615; Oregon's special data of 19
// characters, Vermont's state id, none for Texas; the state tax at 723-734
// and no K record.
TEST_F(EfileCommandWinnings, AWinningsRunWritesTheFileLaidOutByPublication1220)
{
    AddW2GRunReturns();
    const QList<QByteArray> records = IrstaxRecords(WriteMiscRun(28, {}));
    ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
    EXPECT_EQ(IrstaxField(records[1], 26, 18), "W 127             ");
    struct TPosition {
        int Position, Width;
        const char* Oregon;
        const char* Vermont;
        const char* Texas;
    };
    const TPosition positions[] = {
        {12, 9, "100000001", "100000002", "100000003"},
        {21, 20, "DL 12345", "PASSPORT 77", "ID9"},
        {55, 12, "000000150000", "000000080000", "000000130000"},
        {67, 12, "000000037500", "000000000000", "000000000000"},
        {79, 48, "", "", ""}, // codes 3 to 6
        {127, 12, "000000120000", "000000000000", "000000000000"},
        {368, 40, "12 MAIN ST 4B", "3 ELM ST", "9 OAK RD"},
        {448, 40, "PORTLAND", "BURLINGTON", "AUSTIN"},
        {547, 1, "5", "1", "7"},
        {548, 8, "20120615", "20121231", "20120302"},
        {556, 15, "TRX-0001", "", ""},
        {571, 5, "R7", "RACE1", ""},
        {576, 5, "C12", "", ""},
        {581, 5, "W3", "", ""},
        {586, 15, "DL 12345", "", " ID9"},
        {601, 15, "", "PASSPORT 77", "SECOND"},
        {663, 60, "23456789100000001OR", "VT-0042", ""},
        {723, 12, "000000005000", "000000000000", "000000000000"},
        {735, 12, "000000000000", "000000000000", "000000000000"},
    };
    for (const TPosition& at : positions) {
        const char* const values[] = {at.Oregon, at.Vermont, at.Texas};
        for (int i = 0; i < 3; ++i) {
            QByteArray want(values[i]);
            want = want.isEmpty() && at.Position == 79 ? QByteArray(48, '0') : want.leftJustified(at.Width);
            EXPECT_EQ(IrstaxField(records[2 + i], at.Position, at.Width), QString::fromLatin1(want))
                << "position " << at.Position << " return " << i;
        }
    }
}

// Read back into an empty client, the winnings come back but for what the
// layout loses: the street and apartment together, the wager's amount and
// box 13's state, the e-mail, the marks and the stamps.
TEST_F(EfileCommandWinnings, AWinningsFileComesBackButForWhatItsLayoutLoses)
{
    AddW2GRunReturns();
    const QString file = WriteMiscRun(28, {});
    ASSERT_EQ(ImportInto(QStringLiteral("COPY"), QStringLiteral("999888777"), file, 28).size(), 3);
    const QString prefix = FormTypeRow(28).TablePrefix;
    const QHash<QString, TEfileRow> byTin = EfileRowsByTin(prefix + QStringLiteral("COPY"));
    const QSet<QString> lost{"COUNTER", "ID", "STREET", "APARTMENT", "EMAIL", "PRINTED", "CREATEDATE",
                             "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINID", "SUMMARY", "BOX3AMOUNT", "BOX13",
                             "BOX11"};
    const int compared = CompareReadBack(prefix + QStringLiteral("ACME"), byTin, lost, true,
                                         [](const TEfileRow& source, const TEfileRow& row) {
        EXPECT_EQ(row.value("STREET"), (source.value("STREET").toUpper() + u' ' + source.value("APARTMENT").toUpper()).trimmed());
        EXPECT_EQ(row.value("BOX11"), source.value("BOX11").trimmed());
        for (const char* gone : {"APARTMENT", "EMAIL", "BOX13"})
            EXPECT_EQ(row.value(gone), "") << gone;
        EXPECT_EQ(row.value("BOX3AMOUNT"), "0");
        EXPECT_EQ(row.value("PRINTED"), "False");
    });
    EXPECT_EQ(compared, 3);
    EXPECT_EQ(byTin.value("100000001").value("BOX4"), "6/15/2012");
    EXPECT_EQ(byTin.value("100000002").value("BOX6"), "RACE1");
}

// The 3921 and 3922 runs through their windows: the files laid out by hand,
// types of return N and Z with their amount codes, no K record; the dates
// as YYYYMMDD and blanks for none (after a return with one), shares of 10.5
// and 10.4 as 11 and 10, the 3921's box 6 joined by single blanks and cut to
// 40, nothing at 723-748; a second run writes the same file and changes no row.
TEST_F(EfileCommandTest, TheStockOptionRunsWriteTheFilesLaidOutByHand)
{
    struct TRun {
        int Row;
        const char* Golden;
        const char* Codes;                // 26-43 of the payer record
        std::vector<const char*> Own;     // from 547 of each payee record: dates and shares
        int SharePrice;                   // the price's amount code stretch
    };
    const TRun runs[] = {
        {21, "irstax_3921.bin", "N 34              ",
         {"201104152012063000000011", "20100301        00000010", "20120102        00000001"}, 79},
        {22, "irstax_3922.bin", "Z 3458            ",
         {"20110415201206300000001120120930", "20100301        00000010        ", "20120102        00000001        "}, 103},
    };
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.Golden);
        QFile::remove(folder.filePath(QStringLiteral("IRSTAX")));
        AddStockOptionRunReturns(run.Row);
        const QString file = WriteMiscRun(run.Row, {});
        const QByteArray written = ExpectGolden(file, run.Golden);
        const QList<QByteArray> records = IrstaxRecords(file);
        ASSERT_EQ(IrstaxTypes(records), "TABBBCF");
        EXPECT_EQ(IrstaxField(records[1], 26, 18), run.Codes);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(IrstaxField(records[2 + i], 547, int(strlen(run.Own[i]))), run.Own[i]) << i;
            EXPECT_EQ(IrstaxField(records[2 + i], 723, 26), QByteArray(26, ' ')) << i;
        }
        if (run.Row == 21) {
            EXPECT_EQ(IrstaxField(records[2], 571, 44), QByteArray("    ACME CORP  1 MAIN ST").leftJustified(44));
            EXPECT_EQ(IrstaxField(records[3], 575, 40), "ABCDEFGHIJKLMNOPQRSTUVWXY 0123456789ABCD");
        }
        EXPECT_EQ(IrstaxField(records[4], run.SharePrice, 12), "000000000500"); // a negative price written positive

        const QString table = FormTypeRow(run.Row).TablePrefix + QStringLiteral("ACME");
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(table);
        rows.Open();
        const QStringList before = Dump(rows);
        QFile::remove(file);
        WriteMiscRun(run.Row, {});
        EXPECT_EQ(FileBytes(file), written);
        EXPECT_EQ(Dump(rows), before);
    }
}
