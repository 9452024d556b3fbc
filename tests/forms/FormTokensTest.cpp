// The "~" tokens of the form images, filled from a return of each of the
// four windows: one table of (form, token, return, settings, text printed).
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QVariant>

#include "FormsTestSupport.h"
#include "foundation/IntelligentMailBarcode.h"
#include "frame/FormTokens.h"
#include "platform/FormImagePlayer.h"

namespace {

using TFields = std::vector<std::pair<const char*, QVariant>>;

struct TTokenCase {
    int Row;             // form-type row: 0 MISC, 1 DIV, 2 INT, 3 K, 4 OID, 5 PATR, 6 A, 7 B, 8 C, 9 CAP,
                         // 10 G, 11 H, 12 Q, 14 S, 15 LTC, 16 SA, 17 1098, 19 1098-E, 20 1098-T, 21 3921,
                         // 22 3922, 23 5498
    const char* Token;   // as the image writes it
    TFields Return;
    const char* Printed;
    bool SuppressZero = false;
    bool Truncate = false;
    bool EDeliveryPort = false;
    TFields Client = {};
    bool Uncut = false; // the image is a mailer's
};

class FormTokens : public FormWindowTest {
protected:
    void CloseAll()
    {
        for (int row : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 19, 20, 21, 22, 28})
            if (TTaxChild* open = main->FormWindowOfRow(row))
                Close(open);
    }
    QString Fill(const TTokenCase& c)
    {
        for (const auto& [field, value] : c.Client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
        std::initializer_list<std::pair<const char*, QVariant>> none{};
        AddReturns(c.Row, QStringLiteral("ACME"), {none});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(c.Row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        table.Last();
        table.Edit();
        for (const auto& [field, value] : c.Return)
            table.FieldByName(QLatin1String(field)).SetValue(value);
        table.Post();
        table.Close();
        TFormTemplate* w = OpenForm(c.Row);
        EXPECT_NE(w, nullptr);
        w->Returns().Last();
        w->BuildRecipientAddress(false, false);
        w->BuildSecondAddress();
        DesktopSettings().SuppressZero = c.SuppressZero;
        w->Grid().SetSettings({c.SuppressZero, true, 0});
        TFormTokenSources sources = w->PrintSources();
        sources.TruncateTin = c.Truncate;
        sources.EDeliveryPort = c.EDeliveryPort;
        sources.Uncut = c.Uncut;
        return FormTokenText(w->Form().Printing.Tokens, QString::fromLatin1(c.Token), sources);
    }
};

const TTokenCase kTokenCases[] = {
    // Keys are upper-cased and whole; anything else prints as written.
    {0, "~r.2", {{"Name1", "JANE DOE"}}, "JANE DOE"},
    {0, "~R.1 ", {{"Name1", "JANE DOE"}}, "~R.1 "},
    {0, "~NOSUCH", {}, "~NOSUCH"},
    {0, "Rents", {}, "Rents"},
    // Amounts through their masks, zeros by the setting.
    {0, "~1", {{"Rents", 1234.5}}, "    1234.50"},
    {0, "~1", {{"Rents", -12.34}}, "(    12.34)"},
    {0, "~1", {{"Rents", 0.0}}, "       0.00"},
    {0, "~1", {{"Rents", 0.0}}, "", true},
    {0, "~15A", {{"Box15a", 5.0}}, "        5.00"},
    {1, "~1A", {{"Ordinary", 99.99}}, "      99.99"},
    {3, "~1", {{"Gross", 1.0}}, "        1.00"},
    {3, "~5L", {{"Dec", 7.0}}, "       7.00"},
    // Check boxes of the tax font.
    {0, "~9", {{"DirectSalesIndicator", true}}, "+"},
    {0, "~C", {{"CorrectedG", false}}, ","},
    {0, "~2TIN", {{"SecondTINNotice", true}}, "+"},
    {3, "~2TIN", {}, "~2TIN"},
    {3, "~E", {}, "+", false, false, false, {{"T99KPSE", false}, {"T99KEPF", false}, {"T99KTPP", true}}},
    {3, "~E", {}, "+", false, false, false, {{"T99KPSE", false}, {"T99KEPF", true}, {"T99KTPP", false}}},
    {3, "~E", {}, ",", false, false, false, {{"T99KPSE", true}, {"T99KEPF", false}, {"T99KTPP", false}}},
    {3, "~P", {}, "+", false, false, false, {{"T99KPSE", true}, {"T99KEPF", false}, {"T99KTPP", false}}},
    {3, "~PC", {{"TypePC", true}}, "+"},
    // State and number cut to 15; DIV's state number to 13.
    {0, "~17A", {{"State1", "NY"}}, "NY/"},
    {0, "~17B", {}, ""},
    {1, "~13", {}, ""},
    // TINs: masked only when the dialog truncates.
    {0, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "123-45-6789"},
    {0, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    {0, "~RTIN", {{"TIN", "123456789"}, {"TINType", "EIN"}}, "12-3456789", false, true},
    {0, "~FTIN", {}, "98-7654321", false, false, false, {{"TIN", "987654321"}, {"TINType", "EIN"}}},
    // 1099-K's transactions: empty for none whatever the zero setting.
    {3, "~3", {{"NumTrx", 0}}, ""},
    {3, "~3", {{"NumTrx", 0}}, "", true},
    {3, "~3", {{"NumTrx", 1250}}, "1250"},
    {2, "~RTN", {}, "021000021", false, false, false, {{"RTN", "021000021"}}},
    {2, "~10", {{"CUSIP", "123456AB7"}}, "123456AB7"},
    // Texts as stored; a null text prints nothing.
    {0, "~OA", {{"Account", "  A-1 "}}, "  A-1 "},
    {0, "~OA", {}, ""},
    // Foreign recipients: no bars, the foreign line in the block.
    {0, "~ADFT", {{"Foreign", true}, {"Zip", "12207"}}, ""},
    {0, "~R.4", {{"Name1", "JANE"}, {"Street", "1 RUE"}, {"Foreign", true}, {"Street3", "PARIS FRANCE"}}, "PARIS FRANCE"},
    // 1099-A: the date of box 1, amounts through their mask and the zero rule, box 5's check.
    {6, "~1", {{"Acquired", QDate(2012, 3, 15)}}, "03/15/2012"},
    {6, "~1", {{"Acquired", QVariant()}}, ""},
    {6, "~2", {{"Balance", 1234.5}}, "      1234.50"},
    {6, "~2", {{"Balance", -12.34}}, "(      12.34)"},
    {6, "~4", {{"FairMarket", 0.0}}, "         0.00"},
    {6, "~4", {{"FairMarket", 0.0}}, "", true},
    {6, "~5", {{"Responsible", true}}, "+"},
    {6, "~5", {{"Responsible", false}}, ","},
    {6, "~6.1", {{"Description1", "LOT 7 BLOCK 2"}}, "LOT 7 BLOCK 2"},
    {6, "~6.2", {{"Description2", "SPRINGFIELD"}}, "SPRINGFIELD"},
    {6, "~OA", {{"Account", "L-100"}}, "L-100"},
    {6, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "123-45-6789"},
    {6, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    {6, "~7", {}, "~7"},
    // 1099-S: box 1's date, empty without one; the amounts of boxes 2 and 5; box 3's four
    // lines and a fifth the image may hold, always empty; box 4's check.
    {14, "~1", {{"Closing", QDate(2012, 6, 15)}}, "06/15/2012"},
    {14, "~1", {{"Closing", QVariant()}}, ""},
    {14, "~2", {{"Gross", 250000.0}}, "  250000.00"},
    {14, "~2", {{"Gross", 0.0}}, "", true},
    {14, "~3.1", {{"Description1", "1200 MAIN STREET"}}, "1200 MAIN STREET"},
    {14, "~3.4", {{"Description4", "ALBANY COUNTY"}}, "ALBANY COUNTY"},
    {14, "~3.5", {{"Description4", "ALBANY COUNTY"}}, ""},
    // 1098: the amounts through their mask; box 4 the window's lines, moved down as it keeps
    // them; the lender's telephone whatever the client's choice.
    {17, "~1", {{"Interest", 1234.5}}, "      1234.50"},
    {17, "~3", {{"Refund", 0.0}}, "", true},
    {17, "~4.1", {{"Desc1", "UNIT 4B"}}, ""},
    {17, "~4.3", {{"Desc1", "UNIT 4B"}}, "UNIT 4B"},
    {17, "~F.6", {}, "Telephone: 217-555-0100", false, false, false, {{"PrintTelephone", false}, {"TelephoneForQuestions", "217-555-0100"}}},
    // 5498: the amounts with eight integer digits, box 7's kinds and box 11 as checks, box 12a's
    // date or nothing, boxes 13b, 13c and 14b as stored.
    {23, "~1", {{"IRA", 5000.0}}, "    5000.00"},
    {23, "~4", {{"Rechar", -12.5}}, "(    12.50)"},
    {23, "~5", {{"FairMarket", 0.0}}, "", true},
    {23, "~7A", {{"IRAInd", true}}, "+"},
    {23, "~7D", {{"RothIRAInd", false}}, ","},
    {23, "~11", {{"RMDInd", true}}, "+"},
    {23, "~12A", {{"Box12a", QDate(2013, 4, 1)}}, "04/01/2013"},
    {23, "~12A", {{"Box12a", QVariant()}}, ""},
    {23, "~13B", {{"Box13b", "2011"}}, "2011"},
    {23, "~14B", {{"Box14b", "QR"}}, "QR"},
    {14, "~4", {{"Receive", true}}, "+"},
    {14, "~4", {{"Receive", false}}, ","},
    {14, "~5", {{"Tax", -12.34}}, "(    12.34)"},
    {14, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    // 1099-B: the dates of boxes 1a and 1b, the count of box 1e empty at zero whatever
    // the zero rule, box 2a with eight integer digits and the others nine, losses in parentheses.
    {7, "~1A", {{"Sale", QDate(2012, 6, 1)}}, "06/01/2012"},
    {7, "~1B", {{"Acquisition", QVariant()}}, ""},
    {7, "~1E", {{"QtySold", 1500}}, "1500"},
    {7, "~1E", {{"QtySold", 0}}, ""},
    {7, "~1E", {{"QtySold", QVariant()}}, ""},
    {7, "~2A", {{"Stocks", 12345678.9}}, "12345678.90"},
    {7, "~2A", {{"Stocks", -1234.56}}, "(  1234.56)"},
    {7, "~3", {{"Cost", 123456789.0}}, "123456789.00"},
    {7, "~9", {{"Profit", -1234.56}}, "(   1234.56)"},
    {7, "~15", {{"StateTax", 0.0}}, "", true},
    {7, "~1CS", {{"ShortTerm", true}}, "+"},
    {7, "~1CL", {{"LongTerm", false}}, ","},
    {7, "~2X", {{"Gp", true}}, "+"},
    {7, "~2Y", {{"Gplc", true}}, "+"},
    {7, "~2B", {{"LossNotAllowed", true}}, "+"},
    {7, "~6A", {{"Noncovered", false}}, ","},
    {7, "~6B", {{"NoncoveredReported", true}}, "+"},
    {7, "~2TIN", {{"SecondTINNotice", true}}, "+"},
    {7, "~CUSIP", {{"Cusip", "037833100"}}, "037833100"},
    {7, "~1D", {{"Symbol", "AAPL"}}, "AAPL"},
    {7, "~8", {{"Description", "100 SH APPLE INC"}}, "100 SH APPLE INC"},
    {7, "~13", {{"ReportingState", "NY"}}, "NY"},
    {7, "~16", {}, "~16"},
    // 1099-C: the date of box 1 or nothing, amounts with eight integer digits, the code of box 6 or nothing.
    {8, "~1", {{"Canceled", QDate(2012, 5, 1)}}, "05/01/2012"},
    {8, "~1", {{"Canceled", QVariant()}}, ""},
    {8, "~2", {{"Amount", 12345678.9}}, "12345678.90"},
    {8, "~2", {{"Amount", -1234.56}}, "(  1234.56)"},
    {8, "~3", {{"Interest", 250.5}}, "     250.50"},
    {8, "~7", {{"FairMarket", 0.0}}, "       0.00"},
    {8, "~7", {{"FairMarket", 0.0}}, "", true},
    {8, "~4.1", {{"Description1", "MORTGAGE"}}, "MORTGAGE"},
    {8, "~4.2", {{"Description2", "123 ELM ST"}}, "123 ELM ST"},
    {8, "~4.3", {{"Description3", "LOAN 2"}}, "LOAN 2"},
    {8, "~5", {{"Liable", true}}, "+"},
    {8, "~5", {{"Liable", false}}, ","},
    {8, "~6", {{"ECode", "D"}}, "D"},
    {8, "~6", {{"ECode", ""}}, ""},
    {8, "~OA", {{"Account", "C-100"}}, "C-100"},
    {8, "~4", {}, "~4"},
    // 1099-CAP: the date of sale or nothing, the shares right-aligned in eight places, the classes as typed.
    {9, "~1", {{"TransactionDate", QDate(2012, 6, 30)}}, "06/30/2012"},
    {9, "~1", {{"TransactionDate", QVariant()}}, ""},
    {9, "~2", {{"Receipts", 12345678.9}}, "12345678.90"},
    {9, "~2", {{"Receipts", -1234.56}}, "(  1234.56)"},
    {9, "~3", {{"Shares", 1500}}, "    1500"},
    {9, "~3", {{"Shares", 99999999}}, "99999999"},
    {9, "~3", {{"Shares", 0}}, "        "}, // every digit a leading zero
    {9, "~3", {{"Shares", 0}}, "", true},
    {9, "~4", {{"Classes", "COMMON A"}}, "COMMON A"},
    {9, "~5", {}, "~5"},
    {9, "~6.1", {}, "~6.1"},
    {9, "~6.2", {}, "~6.2"},
    // 1099-G: amounts with eight integer digits, the year of box 2 as stored, box 8's check,
    // the filer's-use title and amount only when there is interest, whatever the zero rule.
    {10, "~1", {{"Box1", 1234.5}}, "    1234.50"},
    {10, "~2", {{"Box2", -12.34}}, "(    12.34)"},
    {10, "~3", {{"Box3", "2011"}}, "2011"},
    {10, "~3", {{"Box3", "0"}}, "0"},
    {10, "~4", {{"Box4", 0.0}}, "       0.00"},
    {10, "~9", {{"Box9", 0.0}}, "", true},
    {10, "~8", {{"Box8", true}}, "+"},
    {10, "~8", {{"Box8", false}}, ","},
    {10, "~10A", {{"State1", "CA"}}, "CA"},
    {10, "~11", {{"State1IncomeTax", 75.0}}, "      75.00"},
    {10, "~BLANKTITLE", {{"BlankBox", 25.0}}, "INTEREST INCOME"},
    {10, "~BLANKTITLE", {{"BlankBox", -5.0}}, "INTEREST INCOME"},
    {10, "~BLANKTITLE", {{"BlankBox", 0.0}}, ""},
    {10, "~BLANKTITLE", {}, ""},
    {10, "~BLANK", {{"BlankBox", 25.0}}, "      25.00"},
    {10, "~BLANK", {{"BlankBox", 1500.0}}, "    1500.00"},
    {10, "~BLANK", {{"BlankBox", 0.0}}, ""},
    {10, "~BLANK", {{"BlankBox", 0.0}}, "", true},
    {10, "~OA", {{"Account", "G-100"}}, "G-100"},
    {10, "~6.1", {}, "~6.1"},
    // 1099-H: box 2 right-justified in two, its 0 too; the months with box 1's mask; no account.
    {11, "~1", {{"HCTCAdvance", 600.0}}, "     600.00"},
    {11, "~2", {{"Months", 5}}, " 5"},
    {11, "~2", {{"Months", 12}}, "12"},
    {11, "~2", {{"Months", 0}}, " 0", true},
    {11, "~3", {{"Jan", 50.0}}, "      50.00"},
    {11, "~14", {{"Dec", -7.5}}, "(     7.50)"},
    {11, "~8", {{"Jun", 0.0}}, "", true},
    {11, "~15", {}, "~15"},
    {11, "~C", {{"CorrectedG", true}}, "+"},
    {11, "~OA", {}, ""},
    // 1099-OID: amounts with eight integer digits, both description lines, the second TIN notice.
    {4, "~1", {{"Original", 1234.5}}, "    1234.50"},
    {4, "~2", {{"Other", -20.0}}, "(    20.00)"},
    {4, "~3", {{"Early", 3.0}}, "       3.00"},
    {4, "~4", {{"Federal", 0.0}}, "", true},
    {4, "~5.1", {{"Description1", "BOND 2020"}}, "BOND 2020"},
    {4, "~5.2", {{"Description2", "SERIES B"}}, "SERIES B"},
    {4, "~6", {{"OriginalUS", 6.0}}, "       6.00"},
    {4, "~7", {{"Investment", 7.0}}, "       7.00"},
    {4, "~8", {{"State1", "NJ"}}, "NJ"},
    {4, "~10", {{"State1IncomeTax", 10.0}}, "      10.00"},
    {4, "~2TIN", {{"SecondTINNotice", true}}, "+"},
    {4, "~5", {}, "~5"},
    {4, "~11", {}, "~11"},
    // 1099-LTC: the insured's SSN follows the truncation box, the insured's block closes up with a 9-digit ZIP as 5-4.
    {15, "~1", {{"Box1", 1234.5}}, "    1234.50"},
    {15, "~2", {{"Box2", 0.0}}, "", true},
    {15, "~3A", {{"PerDiem", true}}, "+"},
    {15, "~3B", {}, ","},
    {15, "~4", {{"Qualified", true}}, "+"},
    {15, "~5A", {{"Chronic", false}}, ","},
    {15, "~5B", {{"Terminal", true}}, "+"},
    {15, "~ITIN", {{"InsTIN", "123456789"}}, "123-45-6789"},
    {15, "~ITIN", {{"InsTIN", "123456789"}}, "XXX-XX-6789", false, true},
    {15, "~RTIN", {{"TIN", "987654321"}, {"TINType", "SSN"}}, "XXX-XX-4321", false, true},
    {15, "~I.2", {{"InsName1", "PAT DOE"}, {"InsStreet", "1 ELM ST"}}, "1 ELM ST"},
    {15, "~I.3", {{"InsName1", "PAT DOE"}, {"InsStreet", "1 ELM ST"}, {"InsCity", "DAYTON"}, {"InsState", "OH"},
                  {"InsZip", "454021234"}}, "DAYTON OH 45402-1234"},
    {15, "~I.3", {{"InsName1", "PAT DOE"}, {"InsStreet", "1 ELM ST"}, {"InsCity", "DAYTON"}, {"InsState", "OH"},
                  {"InsStreet3", "PARIS 75001"}, {"Foreign", true}}, "PARIS 75001"},
    {15, "~I.1", {{"Name1", "HOLDER"}}, ""},
    {15, "~DATE", {{"Certified", QDate(2012, 6, 15)}}, "06/15/2012"},
    {15, "~DATE", {}, ""},
    // 1099-PATR: the ten boxes with eight integer digits, box 10's type as stored, the second TIN notice.
    {5, "~1", {{"Patronage", 1234.5}}, "    1234.50"},
    {5, "~2", {{"NonPatronage", -20.0}}, "(    20.00)"},
    {5, "~3", {{"PerUnitRetain", 3.0}}, "       3.00"},
    {5, "~4", {{"Federal", 0.0}}, "", true},
    {5, "~5", {{"Redemption", 5.0}}, "       5.00"},
    {5, "~6", {{"DomesticDeduction", 6.0}}, "       6.00"},
    {5, "~7", {{"InvestmentCredit", 7.0}}, "       7.00"},
    {5, "~8", {{"WorkOpportunityCredit", 8.0}}, "       8.00"},
    {5, "~9", {{"PatronAMTAdjustment", 9.0}}, "       9.00"},
    {5, "~10A", {{"Box10", 0.0}, {"Box10Type", "BIODIESEL"}}, "", true},
    {5, "~10B", {{"Box10Type", "small emp hlthc"}}, "small emp hlthc"},
    {5, "~2TIN", {{"SecondTINNotice", true}}, "+"},
    {5, "~10", {}, "~10"},
    // 1099-Q: box 2 may be negative; the FMV with its tag and the distribution code with its words
    // only when there is one, whatever the zero rule; no second TIN notice.
    {12, "~1", {{"Box1", 1500.0}}, "    1500.00"},
    {12, "~2", {{"Box2", -150.0}}, "(   150.00)"},
    {12, "~3", {{"Box3", 0.0}}, "", true},
    {12, "~4", {{"Box4", true}}, "+"},
    {12, "~5.1", {{"Box5P", true}, {"Box5C", true}}, "+"},
    {12, "~5.2", {{"Box5P", true}}, ","},
    {12, "~5.3", {{"Box5P", true}, {"Box5C", true}}, "+"},
    {12, "~6", {{"Box6", false}}, ","},
    {12, "~FMV", {{"FMV", 2500.0}}, "    2500.00 (FMV)"},
    {12, "~FMV", {{"FMV", -3.5}}, "(     3.50) (FMV)"},
    {12, "~FMV", {{"FMV", 0.0}}, ""},
    {12, "~FMV", {{"FMV", 0.0}}, "", true},
    {12, "~DCODE", {{"DistCode", "2"}}, "DISTRIBUTION CODE 2"},
    {12, "~DCODE", {{"DistCode", " "}}, ""},
    {12, "~DCODE", {}, ""},
    {12, "~2TIN", {}, "~2TIN"},
    // 1099-SA: amounts through their mask and the zero rule, the code as stored, box 5's
    // marks in the window's order: HSA, Archer MSA, MA MSA.
    {16, "~1", {{"Box1", 1500.0}}, "    1500.00"},
    {16, "~2", {{"Box2", -12.5}}, "(    12.50)"},
    {16, "~4", {{"Box4", 0.0}}, "", true},
    {16, "~4", {{"Box4", 0.0}}, "       0.00"},
    {16, "~3", {{"DistributionCode", "4"}}, "4"},
    {16, "~5A", {{"Box5HSA", true}}, "+"},
    {16, "~5A", {{"Box5Archer", true}}, ","},
    {16, "~5B", {{"Box5Archer", true}}, "+"},
    {16, "~5C", {{"Box5MSA", true}, {"Box5HSA", false}}, "+"},
    {16, "~5C", {{"Box5HSA", true}}, ","},
    {16, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    // 1098-C: dates as written or nothing, box 6a's yes and no boxes opposite each other.
    {18, "~1", {{"Box1", QVariant()}}, ""},
    {18, "~4B", {{"Box4b", QDate(2012, 3, 4)}}, "03/04/2012"},
    {18, "~4C", {{"Box4c", -12.5}}, "(    12.50)"},
    {18, "~6AY", {{"Box6a", true}}, "+"},
    {18, "~6AN", {{"Box6a", true}}, ","},
    {18, "~6AY", {{"Box6a", false}}, ","},
    {18, "~6AN", {{"Box6a", false}}, "+"},
    {18, "~2B", {{"Box2b", "CHEVROLET X"}}, "CHEVROLET X"},
    // 1098-E: box 1 in the 13-character mask, box 2's check.
    {19, "~1", {{"Box1", 1234.5}}, "      1234.50"},
    {19, "~1", {{"Box1", 0.0}}, "", true},
    {19, "~2", {{"Box2", true}}, "+"},
    {19, "~2", {{"Box2", false}}, ","},
    {19, "~RTIN", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    // 1098-T: amounts in the 12-character mask, zeros by the rule, the four checks.
    {20, "~1", {{"Box1", 1234.5}}, "     1234.50"},
    {20, "~2", {{"Box2", -1234.5}}, "(   1234.50)"},
    {20, "~10", {{"Box10", 0.0}}, "        0.00"},
    {20, "~10", {{"Box10", 0.0}}, "", true},
    {20, "~5", {{"Box5", 12.0}}, "       12.00"},
    {20, "~3", {{"Box3", true}}, "+"},
    {20, "~7", {{"Box7", false}}, ","},
    {20, "~8", {{"Halftime", true}}, "+"},
    {20, "~9", {{"Graduate", true}}, "+"},
    // 3921 and 3922: dates only when set, the shares' fraction judged in single precision,
    // box 6 closed up, box 8 empty for zero whatever the zero rule, the telephone by the client's choice.
    {21, "~1", {{"OptionGranted", QDate(2010, 5, 6)}}, "05/06/2010"},
    {21, "~2", {{"OptionExercised", QVariant()}}, ""},
    {21, "~3", {{"SharePrice", 12.5}}, "        12.50"},
    {21, "~4", {{"FMV", 0.0}}, "", true},
    {21, "~5", {{"SharesTransferred", 100.0}}, "      100"},
    {21, "~5", {{"SharesTransferred", 100.5}}, "      100.500"},
    {21, "~5", {{"SharesTransferred", 100.00000001}}, "      100"},
    {21, "~6.1", {{"Other1", " "}, {"Other2", "ACME CORP"}, {"Other3", "1 MAIN ST"}, {"Other4", "12-3456789"}},
     "ACME CORP"},
    {21, "~6.3", {{"Other1", " "}, {"Other2", "ACME CORP"}, {"Other3", "1 MAIN ST"}, {"Other4", "12-3456789"}},
     "12-3456789"},
    {21, "~6.4", {{"Other1", " "}, {"Other2", "ACME CORP"}, {"Other3", "1 MAIN ST"}, {"Other4", "12-3456789"}}, ""},
    {21, "~F.6", {}, "", false, false, false, {{"PrintTelephone", false}, {"TelephoneForQuestions", "555-0100"}}},
    {21, "~F.6", {}, "Telephone: 555-0100", false, false, false,
     {{"PrintTelephone", true}, {"TelephoneForQuestions", "555-0100"}}},
    {21, "~PDFZORVEL", {{"Name1", "JANE"}}, ""},
    {22, "~3", {{"FMVG", 7.25}}, "         7.25"},
    {22, "~5", {{"SharePrice", -1.0}}, "(       1.00)"},
    {22, "~6", {{"SharesTransferred", 1000.0}}, "     1000"},
    {22, "~7", {{"TransferDate", QVariant()}}, ""},
    {22, "~7", {{"TransferDate", QDate(2012, 7, 1)}}, "07/01/2012"},
    {22, "~8", {{"SharePriceDetermined", 0.0}}, ""},
    {22, "~8", {{"SharePriceDetermined", 5.0}}, "         5.00"},
    {22, "~F.6", {}, "", false, false, false, {{"PrintTelephone", false}, {"TelephoneForQuestions", "555-0100"}}},
    // W-2G: the filer's TIN and telephone, the winner's street with the apartment cut to 35
    // but on the mailer, the city line whole, no barcode, no TIN tokens of the 1099s, dates
    // only when set, the state pair only with a state.
    {28, "~F.6", {}, "98-7654321", false, false, false, {{"TINType", "EIN"}, {"TIN", "987654321"}}},
    {28, "~F.7", {}, "(702) 555-0100", false, false, false, {{"TelephoneForQuestions", "(702) 555-0100"}}},
    {28, "~R.3", {{"Street", "12 MAIN ST  "}, {"Apartment", "4B"}}, "12 MAIN ST # 4B"},
    {28, "~R.3", {{"Street", "12 MAIN ST"}, {"Apartment", " "}}, "12 MAIN ST"},
    {28, "~R.3", {{"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}}, "1234 EXTRAORDINARILY LONG BLVD W # "},
    {28, "~R.3", {{"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}}, "1234 EXTRAORDINARILY LONG BLVD W # 400B", false, false, false, {}, true},
    {28, "~R.4", {{"City", "NORTH LAS VEGAS"}, {"State", "NV"}, {"Zip", "89101"}, {"ZipExt", "1234"}},
     "NORTH LAS VEGAS NV 89101-1234"},
    {28, "~R.4", {{"Foreign", true}, {"Street3", "TORONTO ON M5V 2T6"}, {"City", "X"}}, "TORONTO ON M5V 2T6"},
    {28, "~ADFT", {{"Zip", "89101"}}, "~ADFT"},
    {28, "~FTIN", {}, "~FTIN"},
    {28, "~RTIN", {}, "~RTIN"},
    {28, "~OA", {}, "~OA"},
    {28, "~1", {{"Box1", 1234.5}}, "    1234.50"},
    {28, "~14", {{"Box14", 0.0}}, "", true},
    {28, "~4", {{"Box4", QVariant()}}, ""},
    {28, "~4", {{"Box4", QDate(2012, 5, 6)}}, "05/06/2012"},
    {28, "~9", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "XXX-XX-6789", false, true},
    {28, "~9", {{"TIN", "123456789"}, {"TINType", "SSN"}}, "123-45-6789"},
    {28, "~13", {{"Box13", " "}}, ""},
    {28, "~C", {{"CorrectedG", true}}, "+"},
    // The e-delivery tag only on the e-delivery program's port.
    {0, "~PDFZORVEL", {{"Name1", "JANE"}, {"TIN", "123456789"}, {"Email", "j@x.org"}}, "", false, false, false,
     {{"TIN", "987654321"}, {"Name1", "ACME"}}},
};

TEST_F(FormTokens, EachTokenPrintsItsValueFromTheReturn)
{
    for (const TTokenCase& c : kTokenCases) {
        SCOPED_TRACE(QStringLiteral("row %1 %2").arg(c.Row).arg(QLatin1String(c.Token)).toStdString());
        EXPECT_EQ(Fill(c), QLatin1String(c.Printed));
        CloseAll();
        Module().Client.Refresh();
    }
}

TEST_F(FormTokens, LongStateNumbersAreCutAndTheETagShowsOnTheEDeliveryPort)
{
    TTable& ids = Module().Csid;
    for (const char* state : {"NY", "NJ"}) {
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("12345678901234567890"));
        ids.Post();
    }
    EXPECT_EQ(Fill({0, "~17A", {{"State1", "NY"}}, ""}), "NY/123456789012");
    CloseAll();
    EXPECT_EQ(Fill({1, "~13", {{"ReportingState", "NJ"}}, ""}), "1234567890123");
    CloseAll();
    EXPECT_EQ(Fill({7, "~14", {{"ReportingState", "NJ"}}, ""}), "123456789012345") << "the 1099-B's box 14 as it stands";
    CloseAll();
    EXPECT_EQ(Fill({10, "~10B", {{"State1", "NJ"}}, ""}), "123456789012345") << "the 1099-G's box 10b as it stands";
    CloseAll();
    EXPECT_EQ(Fill({4, "~9", {{"State1", "NJ"}}, ""}), "123456789012345") << "the 1099-OID's box 9 as it stands";
    CloseAll();
    const QString tag = Fill({0, "~PDFZORVEL", {{"Name1", "JANE"}, {"TIN", "123456789"}, {"Email", "j@x.org"}}, "",
                              false, false, true, {{"TIN", "987654321"}, {"Name1", "ACME"}}});
    EXPECT_TRUE(tag.contains(QStringLiteral("j@x.org"))) << "tag: " << tag.toStdString();
}

TEST_F(FormTokens, TheImagesTextsReachTheWindowVerbatim)
{
    auto* w = qobject_cast<TFormTemplate*>(Open(0));
    ASSERT_NE(w, nullptr);
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 50\">"
                           "<text x=\"1\" y=\"10\">~R.1 </text><text x=\"1\" y=\"20\">  two  blanks</text></svg>";
    QImage page(200, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    QStringList seen;
    ASSERT_TRUE(PlayFormImage(svg, painter, QRectF(0, 0, 200, 100), [&](const TFormImageText& element, QPainter& p) {
        seen << element.Text;
        return w->PlayFormTemplateRecord(element, p);
    }));
    EXPECT_EQ(seen, (QStringList{"~R.1 ", "  two  blanks"}));
}

TEST_F(FormTokens, TheBarcodeTokenDrawsBarsInsteadOfText)
{
    ImbBarcodeId = QStringLiteral("00");
    ImbServiceTypeId = QStringLiteral("270");
    ImbMailerId = QStringLiteral("123456");
    const QString bars = Fill({0, "~ADFT", {{"Zip", "12207"}, {"ZipExt", "0001"}, {"DeliveryPoint", "01"}}, ""});
    EXPECT_EQ(bars.size(), 65);
    auto* w = qobject_cast<TFormTemplate*>(main->FormWindowOfRow(0));
    QImage page(400, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    TFormImageText element;
    element.Text = QStringLiteral("~adft");
    element.Position = {10, 50};
    element.Font.setPixelSize(20);
    element.Color = Qt::black;
    EXPECT_EQ(w->PlayFormTemplateRecord(element, painter), std::nullopt);
    painter.end();
    EXPECT_EQ(page.pixelColor(11, 40), QColor(Qt::black)); // the first bar, where every kind has ink
    EXPECT_EQ(page.pixelColor(9, 40), QColor(Qt::white));
    ImbBarcodeId.clear();
    ImbServiceTypeId.clear();
    ImbMailerId.clear();
}

} // namespace
