#include "forms/1098c/T98CFiles.h"

#include "forms/1098c/VehicleText.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// Pass 1 names a date that does not read by its box, after the TIN checks.
constexpr TImportLineCheck kT98CDateChecks[] = {
    {.Kind = TImportCheckKind::Date, .Field = "Box1", .Text = "Invalid Contribution Date (", .After = ")"},
    {.Kind = TImportCheckKind::Date, .Field = "Box4b", .Text = "Invalid Date of Sale (", .After = ")"},
};

constexpr TImportUniqueKey kT98CUniqueVins{
    .Field = "Box3", .Index = "IX_VIN", .Title = "VINs Suppressed", .CountText = "Duplicate VINs ="};

// The stored fields in the form's order, the vehicle's year, make and model last.
constexpr const char* kT98CBackupFields[] = {
    "Id", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag", "Foreign", "TINType", "TIN", "Name1",
    "Name2", "NameControl", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt",
    "DeliveryPoint", "Box1", "Box3", "Box4a", "Box4b", "Box4c", "Box5a", "Box5b", "Box5c", "Box6a", "Box6b", "Box6c",
    "Box6cDesc", "Box7", "CreateDate", "UpdateDate", "CreateUser", "UpdateUser", "BulkTinResult", "BulkTinId",
    "Email", "W9Date", "Notes", "Box2a", "Box2b", "Box2c",
};

void T98CStoreVehicle(TDataSet& row, const QString& text)
{
    const TVehicleText vehicle = SplitVehicleText(text);
    const auto store = [&row](const char* name, const QString& value) {
        TField& field = row.FieldByName(QLatin1String(name));
        field.SetAsString(field.Size() > 0 ? value.left(field.Size()) : value);
    };
    store("Box2a", vehicle.Year);
    store("Box2b", vehicle.Make);
    store("Box2c", vehicle.Model);
}

// Last year's table holds the vehicle as one "Make, Model, Year" text.
void T98CRollVehicle(TDataSet& source, TDataSet& target, bool initialize)
{
    if (!initialize)
        T98CStoreVehicle(target, source.FieldByName(QStringLiteral("Box2")).AsString());
}

// A 2011 payee record holds the vehicle as one text at 549-587.
void T98CIrstaxVehicle(TDataSet& row, const QString& record, bool /*amounts*/)
{
    if (record.mid(1, 4) == u"2011")
        T98CStoreVehicle(row, record.mid(548, 39));
}

} // namespace

void AddT98CFiles(TFormDescription& form)
{
    form.TextImport.LineChecks = kT98CDateChecks;
    form.TextImport.UniqueKey = kT98CUniqueVins;
    form.Exchange.BackupFields = kT98CBackupFields;
    form.RollForward.OwnStep = T98CRollVehicle;
    form.IrstaxImport.OwnStep = T98CIrstaxVehicle;
}
