/*
 * Turns the address fields of a table's current record into blocks of six printed lines. The Read
 * functions copy the fields into a TRecipientAddressFields, and the Build functions work from that
 * copy and their arguments, without the table. Each builder gives every part a fixed place in a
 * list, empty where there is nothing to print, and AddressBlocksPack closes the gaps, so the place
 * in the list decides the printing order.
 */
#include "frame/AddressBlocks.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

QString AddressBlocksText(TDataSet& table, const char* name)
{
    TField* field = table.FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

// Empty lines out, order kept, padded to six.
TRecipientAddressRecord AddressBlocksPack(const QStringList& lines)
{
    TRecipientAddressRecord record;
    int at = 0;
    for (const QString& line : lines)
        if (!line.isEmpty() && at < 6)
            record.Lines[at++] = line;
    return record;
}

QString AddressBlocksCityLine(const TRecipientAddressFields& fields)
{
    return TrimText(FormatCityStateZip40(fields.City, fields.State, fields.Zip, fields.ZipExt));
}

} // namespace

TRecipientAddressFields ReadRecipientAddressFields(TDataSet& table)
{
    TRecipientAddressFields fields;
    fields.Name1 = AddressBlocksText(table, "Name1");
    fields.Name2 = AddressBlocksText(table, "Name2");
    fields.Street = AddressBlocksText(table, "Street");
    fields.Street2 = AddressBlocksText(table, "Street2");
    fields.Apartment = AddressBlocksText(table, "Apartment");
    fields.Street3 = AddressBlocksText(table, "Street3");
    fields.City = AddressBlocksText(table, "City");
    fields.State = AddressBlocksText(table, "State");
    fields.Zip = AddressBlocksText(table, "Zip");
    fields.ZipExt = AddressBlocksText(table, "ZipExt");
    TField* foreign = table.FindField(QStringLiteral("Foreign"));
    // A missing or null flag counts as a domestic address.
    fields.Foreign = foreign && !foreign->IsNull() && foreign->AsBoolean();
    return fields;
}

TRecipientAddressFields ReadAddressFields(TDataSet& table, const TAddressFieldNames& names)
{
    TRecipientAddressFields fields;
    fields.Name1 = AddressBlocksText(table, names.Name1);
    fields.Name2 = AddressBlocksText(table, names.Name2);
    fields.Street = AddressBlocksText(table, names.Street);
    fields.Street2 = AddressBlocksText(table, names.Street2);
    fields.Street3 = AddressBlocksText(table, names.Street3);
    fields.City = AddressBlocksText(table, names.City);
    fields.State = AddressBlocksText(table, names.State);
    // One field holds the ZIP and its extension.
    const QString zip = TrimText(AddressBlocksText(table, names.Zip));
    // The first five characters are the ZIP and the rest is the extension, with any hyphen kept:
    // "12345-6789" gives "12345" and "-6789". Five characters or fewer leave the extension empty.
    fields.Zip = zip.left(5);
    fields.ZipExt = zip.mid(5);
    TField* foreign = table.FindField(QStringLiteral("Foreign"));
    fields.Foreign = foreign && !foreign->IsNull() && foreign->AsBoolean();
    return fields;
}

TRecipientAddressRecord BuildRecipientAddress(const TRecipientAddressFields& fields,
                                              bool suppressApartment, bool aptOnStreet)
{
    QStringList lines{TrimText(fields.Name1), TrimText(fields.Name2), QString(),
                      TrimText(fields.Street), TrimText(fields.Street2), QString()};
    const QString apartment = TrimText(fields.Apartment);
    // Place 2 is held for an apartment line of its own, place 3 is the street. With aptOnStreet,
    // "12 Oak St" and "4" print as "12 Oak St APT 4" and place 2 stays empty, to be packed away.
    if (!suppressApartment && !apartment.isEmpty()) {
        if (aptOnStreet)
            lines[3] += QStringLiteral(" APT ") + apartment;
        else
            lines[2] = QStringLiteral("APT ") + apartment;
    }
    lines[5] = fields.Foreign ? TrimText(fields.Street3) : AddressBlocksCityLine(fields);
    TRecipientAddressRecord record = AddressBlocksPack(lines);
    if (!aptOnStreet && record.Lines[5].isEmpty()) {
        for (int i = 5; i > 0; --i)
            record.Lines[i] = record.Lines[i - 1];
        record.Lines[0].clear();
    }
    return record;
}

TRecipientAddressRecord BuildInsuredAddress(const TRecipientAddressFields& fields)
{
    const QString cityLine =
        fields.Foreign ? TrimText(fields.Street3)
                       : TrimText(FormatCityStateZipFull(fields.City, fields.State, fields.Zip, fields.ZipExt));
    return AddressBlocksPack({TrimText(fields.Name1), TrimText(fields.Name2), TrimText(fields.Street),
                              TrimText(fields.Street2), cityLine});
}

TRecipientAddressRecord BuildStreetAddress(const TRecipientAddressFields& fields,
                                           const QString& foreign1, const QString& foreign2)
{
    QStringList lines{TrimText(fields.Street), TrimText(fields.Street2), QString(), QString(), QString()};
    // The city line and the foreign lines have separate places, and only one of the two kinds is
    // filled.
    if (fields.Foreign) {
        lines[3] = TrimText(foreign1);
        lines[4] = foreign2;
    } else {
        lines[2] = AddressBlocksCityLine(fields);
    }
    return AddressBlocksPack(lines);
}
