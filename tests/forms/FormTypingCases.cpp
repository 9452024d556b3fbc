#include "FormTypingCases.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The recipient block every information return shares: TIN, name, street,
// a state typed in small letters and a ZIP code with its extension.
std::vector<TTypedBox> RecipientHeadAnd(std::initializer_list<TTypedBox> own)
{
    std::vector<TTypedBox> boxes = {
        {"edTIN", "41-2345678", "TIN", "412345678"},   {"edName1", "JANE DOE", "Name1", "JANE DOE"},
        {"edStreet", "1 MAIN ST", "Street", "1 MAIN ST"}, {"coState", "il", "State", "IL"},
        {"edZip", "80010", "Zip", "80010"},            {"edZipExt", "1234", "ZipExt", "1234"},
    };
    boxes.insert(boxes.end(), own);
    return boxes;
}

// The wage statements' employee: a split name and no TIN type.
std::vector<TTypedBox> EmployeeAnd(const char* ssnBox, const char* ssnField, std::initializer_list<TTypedBox> own)
{
    std::vector<TTypedBox> boxes = {
        {ssnBox, "412345678", ssnField, "412345678"},   {"edFirstName", "JANE", "FirstName", "JANE"},
        {"edLastName", "DOE", "LastName", "DOE"},       {"edStreet", "1 MAIN ST", "Street", "1 MAIN ST"},
        {"edZip", "80010", "Zip", "80010"},
    };
    boxes.insert(boxes.end(), own);
    return boxes;
}

bool InALimitCheck(const TFormDescription& form, const char* field)
{
    for (const TLimitCheck& check : form.Rules.LimitChecks)
        if (qstrcmp(check.Field, field) == 0 || qstrcmp(check.LimitField, field) == 0)
            return true;
    return false;
}

// The second amount of a pair only one of which may be given stays empty.
bool LeftForItsPair(const TFormDescription& form, const char* field)
{
    for (const TPlacedSaveCheck& placed : form.Rules.PlacedSaveChecks)
        if (placed.Check.Kind == TSaveCheckKind::OneAmountOnly && placed.Check.Fields.size() == 2
            && qstrcmp(placed.Check.Fields[1], field) == 0)
            return true;
    return false;
}

// An amount a save check keeps at most another's (1099-R: the taxable amount
// within the gross) is typed no higher: the two swap their values, or the
// first is left out when the other takes none.
void KeepAmountsWithinTheirLimits(const TFormDescription& form, std::vector<TTypedAmount>& amounts)
{
    const auto typedFor = [&amounts](const char* field) {
        return std::find_if(amounts.begin(), amounts.end(),
                            [field](const TTypedAmount& amount) { return qstrcmp(amount.Field, field) == 0; });
    };
    std::vector<TSaveCheck> checks(form.Rules.SaveChecks.begin(), form.Rules.SaveChecks.end());
    for (const TPlacedSaveCheck& placed : form.Rules.PlacedSaveChecks)
        checks.push_back(placed.Check);
    for (const TSaveCheck& check : checks) {
        if (check.Kind != TSaveCheckKind::AmountAbove || check.Fields.size() < 2)
            continue;
        const auto above = typedFor(check.Fields[0]);
        const auto limit = typedFor(check.Fields[1]);
        if (above == amounts.end() || above->Stored <= (limit == amounts.end() ? 0 : limit->Stored))
            continue;
        if (limit == amounts.end()) {
            amounts.erase(above);
            continue;
        }
        std::swap(above->Typed, limit->Typed);
        std::swap(above->Stored, limit->Stored);
        std::swap(above->Shown, limit->Shown);
    }
}

// Boxes of a window's first page; a window with pages shows its first after New.
bool OnTheFirstPage(const TBoxRow& box)
{
    return box.Page <= 1;
}

const std::vector<TTypingCase>& TypingCases()
{
    static const std::vector<TTypingCase> cases = {
        {0, RecipientHeadAnd({})},  // 1099-MISC
        {1, RecipientHeadAnd({})},  // 1099-DIV
        {2, RecipientHeadAnd({})},  // 1099-INT
        {3, RecipientHeadAnd({{"edMCC", "5411", "MCC", "5411"}})}, // 1099-K
        {4, RecipientHeadAnd({{"edDescription1", "zero coupon", "Description1", "ZERO COUPON"}})}, // 1099-OID
        // The insured's SSN, name, street and state are required as the policyholder's are.
        {15, RecipientHeadAnd({{"edInsTIN", "987654321", "InsTIN", "987654321"},
                               {"edInsName1", "JOHN DOE", "InsName1", "JOHN DOE"},
                               {"edInsStreet", "2 ELM ST", "InsStreet", "2 ELM ST"},
                               {"coInsState", "oh", "InsState", "OH"}})}, // 1099-LTC
        {6, RecipientHeadAnd({{"dtAcquired", "03152012", "Acquired", "3/15/2012"},
                              {"edDescription1", "lot 7", "Description1", "LOT 7"}})}, // 1099-A
        // Box 2a takes an amount below, which needs one of its marks.
        {7, RecipientHeadAnd({{"dtSale", "03152012", "Sale", "3/15/2012"},
                              {"edQtySold", "100", "QtySold", "100"},
                              {"chGP", "", "Gp", "True"}})}, // 1099-B
        {8, RecipientHeadAnd({{"dtCanceled", "03152012", "Canceled", "3/15/2012"},
                              {"edDescription1", "car loan", "Description1", "CAR LOAN"}})}, // 1099-C
        // Box 3 takes eight digits: the ninth typed is refused.
        {9, RecipientHeadAnd({{"edBox1", "03152012", "TransactionDate", "3/15/2012"},
                              {"edBox3", "123456789", "Shares", "12345678"},
                              {"edBox4", "common", "Classes", "COMMON"}})}, // 1099-CAP
        // The amounts put .50 into box 2, which then needs its tax year in box 3.
        {10, RecipientHeadAnd({{"edBox3", "2011", "Box3", "2011"}})}, // 1099-G
        // Box 1 takes the first amount typed, so the months stay within it.
        {11, RecipientHeadAnd({{"edMonths", "12", "Months", "12"}})}, // 1099-H
        {12, RecipientHeadAnd({{"edDistCode", "5", "DistCode", "5"}})}, // 1099-Q
        // The date of closing is typed with a two-digit year over the carried 01/01/2012.
        {14, RecipientHeadAnd({{"edClosing", "061512", "Closing", "6/15/2012"},
                               {"edDescription1", "12 oak ln", "Description1", "12 OAK LN"}})}, // 1099-S
        // A distribution code is required; "g4" is typed as the picture takes it.
        // The type of credit is typed in capitals.
        {5, RecipientHeadAnd({{"edBox10Type", "merger", "Box10Type", "MERGER"}})}, // 1099-PATR
        {13, RecipientHeadAnd({{"edDistCode", "g4", "DistCode", "G4"}})}, // 1099-R
        // The code box takes one of the six codes: the "7" typed first is refused.
        {16, RecipientHeadAnd({{"edDistributionCode", "73", "DistributionCode", "3"}})}, // 1099-SA
        // The amounts put one into box 13a, which then needs its year; the RMD
        // date may be as late as the second year after the tax year.
        {23, RecipientHeadAnd({{"ed13b", "2012", "Box13b", "2012"},
                               {"ed12a", "12312014", "Box12a", "12/31/2014"}})}, // 5498
        // The wager type is chosen by its first letter and stored as its code; the date won is required.
        {28, RecipientHeadAnd({{"coBox3Type", "s", "Box3Type", "7"},
                               {"dtBox4", "06152012", "Box4", "6/15/2012"},
                               {"edBox5", "race 7", "Box5", "RACE 7"}})}, // W-2G
        {24, RecipientHeadAnd({})}, // 5498-ESA
        {25, RecipientHeadAnd({})}, // 5498-SA
        {18, RecipientHeadAnd({{"edBox2b", "ford", "Box2b", "FORD"}})}, // 1098-C
        {26, EmployeeAnd("edTIN", "TIN", {{"coState", "il", "State", "IL"}})}, // W-2
        {27, EmployeeAnd("edSSN", "SSN", {}), // W-2c
         {"You can retrieve an employee's W-2 by double clicking in the name or address area!"}},
        {17, RecipientHeadAnd({{"edDesc1", "unit 4b", "Desc1", "UNIT 4B"}})}, // 1098
        // The e-mail's domain takes no hyphen: the "-" typed is refused; the account is in capitals.
        {19, RecipientHeadAnd({{"chBox2", "", "Box2", "True"},
                               {"edAccount", "ln-77a", "Account", "LN-77A"},
                               {"edEmail", "jane@mail-1.com", "Email", "jane@mail1.com"}})}, // 1098-E
        // Box 2 is left empty: payments received or amounts billed, not both.
        {20, RecipientHeadAnd({{"chHalftime", "", "Halftime", "True"}})}, // 1098-T
        // A grant years before the calendar's first year is kept as typed.
        {21, RecipientHeadAnd({{"dtOptionGranted", "06152008", "OptionGranted", "6/15/2008"},
                               {"edSharesTransferred", "12.5", "SharesTransferred", "12.5"},
                               {"edOther2", "acme corp", "Other2", "ACME CORP"},
                               {"edAccount", "a100", "Account", "A100"}})}, // 3921
        {22, RecipientHeadAnd({{"dtTransferDate", "09302012", "TransferDate", "9/30/2012"},
                               {"edSharesTransferred", "40.125", "SharesTransferred", "40.125"}})}, // 3922
    };
    return cases;
}

} // namespace

const TTypingCase* TypingCaseOfRow(int row)
{
    for (const TTypingCase& typing : TypingCases())
        if (typing.Row == row)
            return &typing;
    return nullptr;
}

std::size_t FreeAmountBoxes(const TFormDescription& form)
{
    std::size_t count = 0;
    for (const TBoxRow& box : form.Boxes)
        count += box.Kind == TBoxKind::Amount && !InALimitCheck(form, box.Field) && !LeftForItsPair(form, box.Field)
                 && OnTheFirstPage(box);
    return count;
}

std::vector<TTypedAmount> AmountsToType(const TFormDescription& form)
{
    std::vector<TTypedAmount> amounts;
    for (const TBoxRow& box : form.Boxes)
        if (box.Kind == TBoxKind::Amount && !InALimitCheck(form, box.Field) && !LeftForItsPair(form, box.Field)
            && OnTheFirstPage(box) && amounts.size() < std::size(kAmountsTyped)) {
            const TAmountTyped& typed = kAmountsTyped[amounts.size()];
            amounts.push_back({box.Control, box.Field, typed.Typed, typed.Stored, typed.Shown});
        }
    KeepAmountsWithinTheirLimits(form, amounts);
    return amounts;
}

