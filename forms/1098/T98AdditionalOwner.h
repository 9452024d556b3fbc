#pragma once
// A further owner of a co-operative apartment starts as a copy of a return's
// apartment, address, shares, period and description. The values are kept as
// the fields hold them, never through text, so a third of a share stays a third.
#include <QString>
#include <QVariant>
#include <array>

class TDataSet;

inline constexpr std::array<const char*, 18> kT98OwnerFields = {
    "Foreign", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
    "TotalShares", "OwnedFrom", "OwnedTo", "MntPaidPct", "Desc1", "Desc2", "Desc3", "Desc4"};

using TT98OwnerValues = std::array<QVariant, kT98OwnerFields.size()>;

TT98OwnerValues T98OwnerValuesOf(TDataSet& row);
// Into the row in the list's order.
void T98SetOwnerValues(TDataSet& row, const TT98OwnerValues& values);

// Why a further owner cannot be added, in the order of the tests; empty when it can.
QString T98OwnerRefusal(bool browsing, int records, double shares, bool isVoid);
