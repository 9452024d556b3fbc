/*
 * Holds the built-in rows as static text and writes them into tables that are still empty. Each
 * seeder passes a row-writing function to seedWhenEmpty, which decides whether to write at all,
 * puts the work into a transaction and cleans up after a failure. SeedConstantTables opens the
 * four tables one after another and runs their seeders. The CFSPPS rows have no list of their own:
 * they are the state rows that carry a CFSP code, so a change to StateList reaches both tables.
 */
#include "foundation/SeedData.h"

#include "platform/Database.h"
#include "platform/Table.h"

namespace {

// Code, one blank, name; names longer than the Country field are cut by the field.
const char* const CountryList[] = {
    "AA Aruba",
    "AC Antigua and Barbuda",
    "AF Afghanistan",
    "AG Algeria",
    "AJ Azerbaijan",
    "AL Albania",
    "AM Armenia",
    "AN Andorra",
    "AO Angola",
    "AR Argentina",
    "AS Australia",
    "AT Ashmore and Cartier Islands",
    "AU Austria",
    "AV Anguilla",
    "AX Akrotiri Sovereign Base Area",
    "AY Antarctica",
    "BF Bahamas",
    "BA Bahrain",
    "FQ Baker Island",
    "BG Bangladesh",
    "BB Barbados",
    "BS Bassas da India",
    "BO Belarus",
    "BE Belgium",
    "BH Belize",
    "BN Benin",
    "BD Bermuda",
    "BT Bhutan",
    "BL Bolivia",
    "BK Bosnia-Herzegovina",
    "BC Botswana",
    "BV Bouvet Island",
    "BR Brazil",
    "IO British Indian Ocean Territory",
    "BX Brunei",
    "BU Bulgaria",
    "UV Burkina Faso",
    "BM Burma",
    "BY Burundi",
    "CB Cambodia",
    "CM Cameroon",
    "CA Canada",
    "CV Cape Verde",
    "CJ Cayman Islands",
    "CT Central African Republic",
    "CD Chad",
    "CI Chile",
    "CH China",
    "KT Christmas Island",
    "IP Clipperton Island",
    "CK Cocos (Keeling) Islands",
    "CO Colombia",
    "CN Comoros",
    "CG Democratic Republic of the Congo",
    "CF Republic of the Congo",
    "CW Cook Islands",
    "CR Coral Sea Islands Territory",
    "CS Costa Rica",
    "IV Cote d'Ivoire",
    "HR Croatia",
    "CU Cuba",
    "UC Curacao",
    "CY Cyprus",
    "EZ Czech Republic",
    "DA Denmark",
    "DX Dhekelia Sovereign Base Area",
    "DJ Djibouti",
    "DO Dominica",
    "DR Dominican Republic",
    "EC Ecuador",
    "EG Egypt",
    "ES El Salvador",
    "EK Equatorial Guinea",
    "ER Eritrea",
    "EN Estonia",
    "ET Ethiopia",
    "EU Europa Island",
    "FK Falkland Islands/Islas Malvinas",
    "FO Faroe Islands",
    "FJ Fiji",
    "FI Finland",
    "FR France",
    "FG French Guiana",
    "FP French Polynesia",
    "FS French Southern and Antarctic Land",
    "GB Gabon",
    "GA Gambia",
    "GZ Gaza Strip",
    "GG Georgia",
    "GM Germany",
    "GH Ghana",
    "GI Gibraltar",
    "GO Glorioso Islands",
    "GR Greece",
    "GL Greenland",
    "GJ Grenada",
    "GP Guadeloupe",
    "GT Guatemala",
    "GK Guernsey",
    "GV Guinea",
    "PU Guinea-Bissau",
    "GY Guyana",
    "HA Haiti",
    "HM Heard Island and McDonald Island",
    "HO Honduras",
    "HK Hong Kong",
    "HQ Howland Island",
    "HU Hungary",
    "IC Iceland",
    "IN India",
    "ID Indonesia",
    "IR Iran",
    "IZ Iraq",
    "EI Ireland",
    "IS Israel",
    "IT Italy",
    "JM Jamaica",
    "JN Jan Mayan",
    "JA Japan",
    "DQ Jarvis Island",
    "JE Jersey",
    "JQ Johnston Atoll",
    "JO Jordan",
    "JU Juan de Nova Island",
    "KZ Kazakhstan",
    "KE Kenya",
    "KQ Kingman Reef",
    "KR Kiribati",
    "KN North Korea",
    "KS South Korea",
    "KV Kosovo",
    "KU Kuwait",
    "KG Kyrgyzstan",
    "LA Laos",
    "LG Latvia",
    "LE Lebanon",
    "LT Lesotho",
    "LI Liberia",
    "LY Libya",
    "LS Liechtenstein",
    "LH Lithuania",
    "LU Luxembourg",
    "MC Macau",
    "MK Macedonia",
    "MA Madagascar",
    "MI Malawi",
    "MY Malaysia",
    "MV Maldives",
    "ML Mali",
    "MT Malta",
    "IM Man, Isle of",
    "RM Marshall Islands",
    "MB Martinique",
    "MR Mauritania",
    "MP Mauritius",
    "MF Mayotte",
    "MX Mexico",
    "FM Micronesia, Federated States of",
    "MQ Midway Islands",
    "MD Moldova",
    "MN Monaco",
    "MG Mongolia",
    "MJ Montenegro",
    "MH Montserrat",
    "MO Morocco",
    "MZ Mozambique",
    "WA Nambia",
    "NR Nauru",
    "BQ Navassa Island",
    "NP Nepal",
    "NL Netherlands",
    "NC New Caledonia",
    "NZ New Zealand",
    "NU Nicaragua",
    "NG Niger",
    "NI Nigeria",
    "NE Niue",
    "NM No Mans Land",
    "NF Norfolk Island",
    "NO Norway",
    "MU Oman",
    "PK Pakistan",
    "PS Palau",
    "LQ Palmyra Atoll",
    "PM Panama",
    "PP Papua New Guinea",
    "PF Paracel Islands",
    "PA Paraguay",
    "PE Peru",
    "RP Philippines",
    "PC Pitcairn Island",
    "PL Poland",
    "PO Portugal",
    "QA Qatar",
    "RE Reunion",
    "RO Romania",
    "RS Russia",
    "RW Rwanda",
    "TB St Barthelemy",
    "SH St Helena",
    "SC St Kitts and Nevis",
    "ST St Lucia",
    "RN St Martin",
    "SB St Pierre and Miquelon",
    "VC St Vincent and the Grenadines",
    "WS Samoa",
    "SM San Marino",
    "TP Sao Tome and Principe",
    "SA Saudi Arabia",
    "SG Senegal",
    "RI Serbia",
    "SE Seychelles",
    "SL Sierra Leone",
    "SN Singapore",
    "NN Sint Maarten",
    "LO Slovakia",
    "SI Slovenia",
    "BP Solomon Islands",
    "SO Somalia",
    "SF South Africa",
    "SX South Georgia & Sandwich Islands",
    "SP Spain",
    "PG Spratly Islands",
    "CE Sri Lanka",
    "OD South Sudan",
    "SU Sudan",
    "NS Suriname",
    "SV Svalbard",
    "WZ Swaziland",
    "SW Sweden",
    "SZ Switzerland",
    "SY Syria",
    "TW Taiwan",
    "TI Tajikistan",
    "TZ Tanzania",
    "TH Thailand",
    "TT Timor-Leste",
    "TO Togo",
    "TL Tokelau",
    "TN Tonga",
    "TD Trinidad and Tobago",
    "TE Tromelin Island",
    "TS Tunisia",
    "TU Turkey",
    "TX Turkmenistan",
    "TK Turks and Caicos Islands",
    "TV Tuvalu",
    "UG Uganda",
    "UP Ukraine",
    "AE United Arab Emirates",
    "UK United Kingdom",
    "UY Uruguay",
    "UZ Uzbekistan",
    "NH Vanuatu",
    "VT Vatican City",
    "VE Venezuela",
    "VM Vietnam",
    "VI Virgin Islands, British",
    "WQ Wake Island",
    "WF Wallis and Futuna",
    "WE West Bank",
    "WI Western Sahara",
    "YM Yemen",
    "ZA Zambia",
    "ZI Zimbabwe",
};

// The two code columns are not interchangeable: Colorado has 07 and 08, Connecticut 08 and 09.
// Codes are text so that leading zeros survive. The rows are not strictly sorted by Id (Alabama
// stands before Alaska), and the lists derived from them keep this order. Each row needs all four
// strings, with "" for a missing code, because the readers dereference the pointers without a null
// test.
const TStateRow StateList[] = {
    {"99", "NJ FLI P.P. #", "", ""},
    {"AA", "Military P.O. AA", "", ""},
    {"AE", "Military P.O. AE", "", ""},
    {"AP", "Military P.O. AP", "", ""},
    {"AL", "Alabama", "01", "01"},
    {"AK", "Alaska", "", "02"},
    {"AZ", "Arizona", "04", "04"},
    {"AR", "Arkansas", "05", "05"},
    {"AS", "American Samoa", "", ""},
    {"CA", "California", "06", "06"},
    {"CO", "Colorado", "07", "08"},
    {"CT", "Connecticut", "08", "09"},
    {"DC", "Dist. of Columbia", "11", "11"},
    {"DE", "Delaware", "10", "10"},
    {"FM", "Fed. of Micronesia", "", ""},
    {"FL", "Florida", "", "12"},
    {"GA", "Georgia", "13", "13"},
    {"GU", "Guam", "", ""},
    {"HI", "Hawaii", "15", "15"},
    {"IA", "Iowa", "19", "19"},
    {"ID", "Idaho", "16", "16"},
    {"IL", "Illinois", "", "17"},
    {"IN", "Indiana", "18", "18"},
    {"KS", "Kansas", "20", "20"},
    {"KY", "Kentucky", "", "21"},
    {"LA", "Louisiana", "22", "22"},
    {"MA", "Massachusetts", "25", "25"},
    {"MD", "Maryland", "24", "24"},
    {"ME", "Maine", "23", "23"},
    {"MH", "Marshall Islands", "", ""},
    {"MI", "Michigan", "", "26"},
    {"MN", "Minnesota", "27", "27"},
    {"MO", "Missouri", "29", "29"},
    {"MS", "Mississippi", "28", "28"},
    {"MT", "Montana", "30", "30"},
    {"NE", "Nebraska", "31", "31"},
    {"NC", "North Carolina", "37", "37"},
    {"ND", "North Dakota", "38", "38"},
    {"MP", "N. Mariana Islands", "", ""},
    {"NH", "New Hampshire", "", "33"},
    {"NJ", "New Jersey", "34", "34"},
    {"NM", "New Mexico", "35", "35"},
    {"NV", "Nevada", "", "32"},
    {"NY", "New York", "", "36"},
    {"OH", "Ohio", "39", "39"},
    {"OK", "Oklahoma", "", "40"},
    {"OR", "Oregon", "", "41"},
    {"PA", "Pennsylvania", "", "42"},
    {"PR", "Puerto Rico", "", ""},
    {"RI", "Rhode Island", "", "44"},
    {"SC", "South Carolina", "45", "45"},
    {"SD", "South Dakota", "", "46"},
    {"TN", "Tennessee", "", "47"},
    {"TX", "Texas", "", "48"},
    {"UT", "Utah", "49", "49"},
    {"VA", "Virginia", "51", "51"},
    {"VI", "Virgin Islands (US)", "", ""},
    {"VT", "Vermont", "", "50"},
    {"WA", "Washington", "", "53"},
    {"WI", "Wisconsin", "55", "55"},
    {"WV", "West Virginia", "", "54"},
    {"WY", "Wyoming", "", "56"},
};

// The indicia row of a new file: a permit imprint the preparer edits.
const struct {
    // Must match a column of Indicia, since SetIndiciaSeedValues looks each field up by this name.
    const char* Field;
    const char* Text;
} IndiciaSeedTexts[] = {
    {"Line1", "FIRST-CLASS MAIL"},
    {"Line2", "U.S. POSTAGE"},
    {"Line3", "PAID"},
    {"Line4", "CITY, STATE"},
    {"Line5", "PERMIT NO. XXXXX"},
    {"IMBBID", "00"},
    {"IMBSID", "700"},
    {"IMBMID", ""},
};

QString latin1(const char* text)
{
    // The lists are written in plain ASCII. An accented letter saved as UTF-8 in this source would
    // be read here as two wrong characters.
    return QString::fromLatin1(text);
}

void appendStateRow(TTable& table, const TStateRow& row)
{
    // Serves both States and CFSPPS, so both tables need these four columns. If setting a field or
    // posting throws, the unfinished row is left for seedWhenEmpty to cancel.
    table.Append();
    table.FieldByName(QStringLiteral("Id")).SetAsString(latin1(row.Id));
    table.FieldByName(QStringLiteral("Name")).SetAsString(latin1(row.Name));
    table.FieldByName(QStringLiteral("CFSP")).SetAsString(latin1(row.CFSP));
    table.FieldByName(QStringLiteral("FIPSCode")).SetAsString(latin1(row.FIPSCode));
    table.Post();
}

// The cursor still lists the rows the rollback took away.
void forgetRolledBackRows(TTable& table)
{
    try {
        table.Refresh();
    } catch (...) {
        // The original failure is the one worth reporting.
    }
}

// Writes the rows of an empty table in one transaction; a failure leaves the
// table as empty as it was, so the next start seeds it again.
template <typename WriteRows>
bool seedWhenEmpty(TTable& table, WriteRows writeRows)
{
    // A single existing row is enough to leave the table alone, and the cursor is not moved in
    // that case.
    if (!table.IsEmpty())
        return false;
    TDatabase& db = *table.Database();
    // When the caller already has a transaction running, nothing is committed or rolled back here.
    // Rows posted before a failure then stay in that transaction, and the caller has to roll it
    // back when the exception arrives.
    const bool ownTransaction = !db.inTransaction();
    if (ownTransaction)
        db.startTransaction();
    try {
        // The commit stands inside the try block too, so a failing commit is handled like a
        // failing row.
        writeRows(table);
        if (ownTransaction)
            db.commit();
    } catch (...) {
        // Drops a row that was appended but not yet posted when the exception came, so that the
        // table does not stay in insert mode.
        table.Cancel();
        if (ownTransaction) {
            // The rollback has to precede the refresh; otherwise the refresh would read the same
            // rows back into the cursor.
            db.rollback();
            forgetRolledBackRows(table);
        }
        // Passes the original exception on, so a failed seeding never looks like the false
        // returned for a table that already had rows.
        throw;
    }
    // Writing leaves the cursor at the last row added; callers get the table positioned at the
    // start.
    table.First();
    return true;
}

} // namespace

const std::vector<QString>& CountryEntries()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language makes this initialization happen once even if several threads call
    // at the same time.
    static const std::vector<QString> entries = [] {
        std::vector<QString> list;
        for (const char* entry : CountryList)
            list.push_back(latin1(entry));
        return list;
    }();
    return entries;
}

QString CountryEntryCode(const QString& entry)
{
    // "AA Aruba" gives "AA".
    return entry.left(2);
}

QString CountryEntryName(const QString& entry)
{
    // Skips the two code letters and the blank by position instead of splitting at blanks, so
    // names with blanks or commas stay whole: "IM Man, Isle of" gives "Man, Isle of". An entry of
    // three characters or fewer gives an empty name.
    return entry.mid(3);
}

const std::vector<TStateRow>& StateRows()
{
    // Copies the pointers, not the texts. The texts are string literals that last as long as the
    // program, so copied rows stay valid too.
    static const std::vector<TStateRow> rows(std::begin(StateList), std::end(StateList));
    return rows;
}

std::vector<TStateRow> CFSPStateRows()
{
    std::vector<TStateRow> rows;
    // The test looks at the first character of the code, which is the terminating zero when the
    // code is empty. Alabama with "01" is kept; Alaska with "" is left out although it has a FIPS
    // code.
    for (const TStateRow& row : StateRows())
        if (*row.CFSP)
            rows.push_back(row);
    return rows;
}

QStringList CFSPStateIds()
{
    // The result begins AL, AZ, AR, because Alaska between the first two has no CFSP code.
    QStringList ids;
    for (const TStateRow& row : CFSPStateRows())
        ids << latin1(row.Id);
    return ids;
}

void SetIndiciaSeedValues(TDataSet& indicia)
{
    // Only fills in fields. The caller must have put the dataset into insert mode and must post
    // the row afterwards, as SeedIndicia does.
    indicia.FieldByName(QStringLiteral("Active")).SetAsBoolean(false);
    for (const auto& seed : IndiciaSeedTexts)
        indicia.FieldByName(latin1(seed.Field)).SetAsString(latin1(seed.Text));
}

bool SeedCountry(TTable& country)
{
    // "AG Algeria" becomes a row with Code "AG" and Country "Algeria". Each row is posted by
    // itself, but all of them belong to the one transaction of seedWhenEmpty.
    return seedWhenEmpty(country, [](TTable& table) {
        for (const QString& entry : CountryEntries()) {
            table.Append();
            table.FieldByName(QStringLiteral("Code")).SetAsString(CountryEntryCode(entry));
            table.FieldByName(QStringLiteral("Country")).SetAsString(CountryEntryName(entry));
            table.Post();
        }
    });
}

bool SeedStates(TTable& states)
{
    // Writes every state row, including those with neither code, such as Guam.
    return seedWhenEmpty(states, [](TTable& table) {
        for (const TStateRow& row : StateRows())
            appendStateRow(table, row);
    });
}

bool SeedCFSPPS(TTable& cfspps)
{
    // Writes the filtered rows with both codes, so Colorado is stored here with CFSP "07" and
    // FIPSCode "08", just as in States.
    return seedWhenEmpty(cfspps, [](TTable& table) {
        for (const TStateRow& row : CFSPStateRows())
            appendStateRow(table, row);
    });
}

bool SeedIndicia(TTable& indicia)
{
    return seedWhenEmpty(indicia, [](TTable& table) {
        // Unlike the other seeders this one writes a single row, filled between Insert and Post
        // because the fields can only be set while the row is being edited.
        table.Insert();
        SetIndiciaSeedValues(table);
        table.Post();
    });
}

void SeedConstantTables(TDatabase& db)
{
    // Pairs each table name with its seeder; a further constant table needs one more line here.
    const struct {
        const char* Table;
        bool (*Seed)(TTable&);
    } seeders[] = {
        {"Country", SeedCountry},
        {"States", SeedStates},
        {"CFSPPS", SeedCFSPPS},
        {"Indicia", SeedIndicia},
    };
    // Without a transaction of the caller, each table is committed by itself. If CFSPPS fails,
    // Country and States keep their rows, Indicia is not reached and the exception goes to the
    // caller; a later call skips the filled tables and goes on with the empty ones.
    for (const auto& seeder : seeders) {
        // Declared inside the loop, so the table object is also destroyed when a seeder throws
        // before Close is reached.
        TTable table(&db);
        table.SetTableName(latin1(seeder.Table));
        table.Open();
        // The result is ignored because a table that already has rows is the normal case after the
        // first start.
        seeder.Seed(table);
        table.Close();
    }
}
