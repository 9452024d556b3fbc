#pragma once
// The recipient and street address blocks of the print layouts: six lines,
// empty lines dropped and the block padded back to six.
#include <QString>

class TDataSet;

// Where a copy's recipient block puts the apartment.
enum class TApartmentPlace {
    ByEngine, // on a line of its own, or left out where the form's engine leaves it out
    OnStreet, // after the street: " APT " and the apartment
    LeftOut,
};

struct TRecipientAddressRecord {
    QString Lines[6];
};

// The address fields of a return, as the form tables name them.
struct TRecipientAddressFields {
    QString Name1, Name2, Street, Street2, Apartment, Street3, City, State, Zip, ZipExt;
    bool Foreign = false;
};

// The table's fields of a second person's block (the 1099-LTC's insured);
// the Foreign flag is the recipient's. A ZIP of more than five characters
// carries its extension.
struct TAddressFieldNames {
    const char* Name1;
    const char* Name2;
    const char* Street;
    const char* Street2;
    const char* Street3;
    const char* City;
    const char* State;
    const char* Zip;
};

// From the current record; a field the table lacks reads empty.
TRecipientAddressFields ReadRecipientAddressFields(TDataSet& table);
TRecipientAddressFields ReadAddressFields(TDataSet& table, const TAddressFieldNames& names);

TRecipientAddressRecord BuildRecipientAddress(const TRecipientAddressFields& fields,
                                              bool suppressApartment, bool aptOnStreet);
// A second person's block: no apartment, the city line without a width
// limit, lines closed up and never moved down.
TRecipientAddressRecord BuildInsuredAddress(const TRecipientAddressFields& fields);
// Without the name lines (W-2 layouts); the foreign lines stand for the city line.
TRecipientAddressRecord BuildStreetAddress(const TRecipientAddressFields& fields,
                                           const QString& foreign1, const QString& foreign2);
