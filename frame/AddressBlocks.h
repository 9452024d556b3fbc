#pragma once
// The recipient and street address blocks of the print layouts: six lines,
// empty lines dropped and the block padded back to six.
#include <QString>

class TDataSet;

struct TRecipientAddressRecord {
    QString Lines[6];
};

// The address fields of a return, as the form tables name them.
struct TRecipientAddressFields {
    QString Name1, Name2, Street, Street2, Apartment, Street3, City, State, Zip, ZipExt;
    bool Foreign = false;
};

// From the current record; a field the table lacks reads empty.
TRecipientAddressFields ReadRecipientAddressFields(TDataSet& table);

TRecipientAddressRecord BuildRecipientAddress(const TRecipientAddressFields& fields,
                                              bool suppressApartment, bool aptOnStreet);
// Without the name lines (W-2 layouts); the foreign lines stand for the city line.
TRecipientAddressRecord BuildStreetAddress(const TRecipientAddressFields& fields,
                                           const QString& foreign1, const QString& foreign2);
