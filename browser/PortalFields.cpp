/*
 * Holds the tables that translate between transmitter row fields and portal page fields, and the
 * functions that apply them. PortalFillFields goes from row to page; CapturePageForms goes from
 * page to TCapturedLogins, and PortalLoginStores names the row field each captured login returns
 * to. All of it is driven by the modes passed in, and nothing here keeps state beyond constant
 * lists.
 */
#include "browser/PortalFields.h"

namespace {

// ContactTelephone as the FIRE pages take it: ten digits and an extension.
constexpr int kPortalFieldsTelephoneWidth = 15;

// Pairs a page field with the login it feeds, as a pointer to member, so one loop serves both
// portals. Several page fields may feed the same login.
struct TPortalFieldsReading {
    const char* PageField;
    QString TCapturedLogins::*Captured;
};

// The order matters: for each login the "New" field stands after the current one, so a newly
// chosen value overwrites the old one read just before.
const TPortalFieldsReading kPortalFieldsFireReadings[] = {
    {"txtFullName", &TCapturedLogins::UserId},     {"txtUserid", &TCapturedLogins::UserId},
    {"txtPassword", &TCapturedLogins::Password},   {"txtNewPassword", &TCapturedLogins::Password},
    {"txtPin", &TCapturedLogins::Pin},             {"txtNewPin", &TCapturedLogins::Pin},
};

const TPortalFieldsReading kPortalFieldsSsaReadings[] = {
    {"password", &TCapturedLogins::SsaPassword},
    {"passwordNew", &TCapturedLogins::SsaPassword},
    {"passwordNew2", &TCapturedLogins::SsaPassword},
};

template <size_t N>
void PortalFieldsRead(const TPortalFieldsReading (&readings)[N], const QHash<QString, QString>& form,
                      TCapturedLogins& captured)
{
    for (const TPortalFieldsReading& reading : readings) {
        const QString value = form.value(QLatin1String(reading.PageField)).trimmed();
        QString& login = captured.*reading.Captured;
        // The page script reports a missing field as an empty string, so the blank test keeps a
        // login captured on an earlier page when this page does not show it.
        if (!value.isEmpty() && value != login.trimmed())
            login = value;
    }
}

void PortalFieldsAdd(QList<TPortalFieldValue>& fields, const char* pageField, const QString& value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty())
        fields.append({QLatin1String(pageField), trimmed});
}

} // namespace

// Membership decides both directions: TfwBrowser::ReadRecord opens these fields and StoreLogin
// seals them. Names are compared with case.
const QStringList& SealedTransmitterFields()
{
    static const QStringList fields{QStringLiteral("TPSWD"), QStringLiteral("TPIN"), QStringLiteral("TTPSWD"),
                                    QStringLiteral("TTPIN"), QStringLiteral("SPSWD")};
    return fields;
}

const QStringList& PortalLoginFields()
{
    static const QStringList fields{QStringLiteral("TTUID"), QStringLiteral("TTPSWD"), QStringLiteral("TUID"),
                                    QStringLiteral("TPSWD"), QStringLiteral("TTPIN"),  QStringLiteral("TPIN"),
                                    QStringLiteral("SPSWD")};
    return fields;
}

// TfwBrowser::ReadRecord loads just these fields. One that PortalFillFields asks for but that is
// not listed here reads as empty and is silently left out of the fill.
const QStringList& PortalRecordFields()
{
    static const QStringList fields = PortalLoginFields()
        + QStringList{QStringLiteral("PIN"),         QStringLiteral("Name1"),
                      QStringLiteral("Address"),     QStringLiteral("City"),
                      QStringLiteral("State"),       QStringLiteral("Zip"),
                      QStringLiteral("ContactName"), QStringLiteral("ContactTelephone"),
                      QStringLiteral("ContactEmail"), QStringLiteral("TCC"),
                      QStringLiteral("TIN")};
    return fields;
}

QList<TPortalFieldValue> PortalFillFields(const TBrowserModes& modes, const TPortalRecord& record)
{
    QList<TPortalFieldValue> fields;
    const auto value = [&record](const char* field) { return record.value(QLatin1String(field)); };
    if (modes.Fire || modes.FireTest) {
        // Test mode has Fire on as well, so FireTest alone picks the set of logins.
        const bool test = modes.FireTest;
        const QString password = value(test ? "TTPSWD" : "TPSWD");
        const QString pin = value(test ? "TTPIN" : "TPIN");
        // Padded or cut to exactly 15 characters, so the slices below have fixed places.
        // "5551234567" gives 555, 123, 4567 and a blank extension, which is then dropped;
        // "555123456789" gives the extension 89.
        const QString phone = value("ContactTelephone")
                                  .leftJustified(kPortalFieldsTelephoneWidth, u' ', true);
        PortalFieldsAdd(fields, "txtUserid", value(test ? "TTUID" : "TUID"));
        PortalFieldsAdd(fields, "txtPassword", password);
        // The stored password fills the old-password field too, while the new one is left for the
        // user; what is typed there comes back through the capture table.
        PortalFieldsAdd(fields, "txtOLDPassword", password);
        PortalFieldsAdd(fields, "txtCompany", value("Name1"));
        PortalFieldsAdd(fields, "txtAddress", value("Address"));
        PortalFieldsAdd(fields, "txtCity", value("City"));
        PortalFieldsAdd(fields, "txtState", value("State"));
        PortalFieldsAdd(fields, "txtZipCode", value("Zip"));
        PortalFieldsAdd(fields, "txtPhone", phone.mid(0, 3));
        PortalFieldsAdd(fields, "txtPhone2", phone.mid(3, 3));
        PortalFieldsAdd(fields, "txtPhone3", phone.mid(6, 4));
        PortalFieldsAdd(fields, "txTextension", phone.mid(10, 5));
        PortalFieldsAdd(fields, "txtContact", value("ContactName"));
        PortalFieldsAdd(fields, "txtEmail", value("ContactEmail"));
        PortalFieldsAdd(fields, "txtTCC", value("TCC"));
        PortalFieldsAdd(fields, "txtEIN", value("TIN"));
        PortalFieldsAdd(fields, "txtPIN", pin);
        PortalFieldsAdd(fields, "txtOLDPIN", pin);
    }
    if (modes.Ssa) {
        PortalFieldsAdd(fields, "userID", value("PIN"));
        PortalFieldsAdd(fields, "Password", value("SPSWD"));
        // The page script ticks a check box or radio button for this word and clears it for other
        // text.
        PortalFieldsAdd(fields, "Accept", QStringLiteral("CHECKED"));
    }
    return fields;
}

// Built once from the two reading tables, so a field added to a table is watched by the page
// script without a further change.
const QStringList& CapturedPageFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (const TPortalFieldsReading& reading : kPortalFieldsFireReadings)
            names << QLatin1String(reading.PageField);
        for (const TPortalFieldsReading& reading : kPortalFieldsSsaReadings)
            names << QLatin1String(reading.PageField);
        return names;
    }();
    return fields;
}

void CapturePageForms(const TBrowserModes& modes, const TPageForms& forms, TCapturedLogins& captured)
{
    // Later forms win over earlier ones: if form 1 has txtPin 1111 and form 2 has 2222, Pin ends
    // as 2222. Blank fields in form 2 would leave 1111.
    for (const QHash<QString, QString>& form : forms) {
        if (modes.Fire || modes.FireTest)
            PortalFieldsRead(kPortalFieldsFireReadings, form, captured);
        if (modes.Ssa)
            PortalFieldsRead(kPortalFieldsSsaReadings, form, captured);
    }
}

QList<TLoginStore> PortalLoginStores(const TBrowserModes& modes)
{
    QList<TLoginStore> stores;
    // Tested before Fire because both are on in test mode; the other order would write test logins
    // over the production ones.
    if (modes.FireTest) {
        stores = {{&TCapturedLogins::UserId, QStringLiteral("TTUID"), QStringLiteral("IRS FIRE TEST user id")},
                  {&TCapturedLogins::Password, QStringLiteral("TTPSWD"), QStringLiteral("IRS FIRE TEST password")},
                  {&TCapturedLogins::Pin, QStringLiteral("TTPIN"), QStringLiteral("IRS FIRE TEST PIN")}};
    } else if (modes.Fire) {
        stores = {{&TCapturedLogins::UserId, QStringLiteral("TUID"), QStringLiteral("IRS FIRE user id")},
                  {&TCapturedLogins::Password, QStringLiteral("TPSWD"), QStringLiteral("IRS FIRE password")},
                  {&TCapturedLogins::Pin, QStringLiteral("TPIN"), QStringLiteral("IRS FIRE PIN")}};
    }
    if (modes.Ssa)
        stores.append(TLoginStore{&TCapturedLogins::SsaPassword, QStringLiteral("SPSWD"), QStringLiteral("SSA BSO password")});
    return stores;
}
