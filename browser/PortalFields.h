#pragma once
// What the agencies' portal pages take from the transmitter row and what they
// give back, as data: the fields the Fill-in button writes, the fields whose
// values are captured when the user changes a login there, and the row
// fields those captured values go to. No window and no web engine here.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The portal a page belongs to. FireTest goes with Fire.
struct TBrowserModes {
    bool Fire = false;
    bool FireTest = false;
    bool Ssa = false;
    bool Any() const { return Fire || FireTest || Ssa; }
};

// The row's values by field name, sealed ones already opened (in memory only).
using TPortalRecord = QHash<QString, QString>;

// The row fields kept sealed (passwords and PINs); the user ids are plain.
const QStringList& SealedTransmitterFields();
// The logins whose presence offers the introduction, in the order they are read.
const QStringList& PortalLoginFields();
// Every row field a fill-in reads.
const QStringList& PortalRecordFields();

// One page field and the value it takes, in the order written.
using TPortalFieldValue = QPair<QString, QString>;
// The fields to write on every form of a page: the FIRE table (test or
// production logins) and the three SSA fields. Values are trimmed, and empty
// ones are left out so the page's own text stays.
QList<TPortalFieldValue> PortalFillFields(const TBrowserModes& modes, const TPortalRecord& record);

// The logins the window remembers from the portal's account pages.
struct TCapturedLogins {
    QString UserId;
    QString Password;
    QString Pin;
    QString SsaPassword; // the SSA BSO password
};

// The values read from one page: each form's fields by name, in document order.
using TPageForms = QList<QHash<QString, QString>>;
// The page fields a capture reads (of both portals).
const QStringList& CapturedPageFields();

// Reads a left page into the captured logins: per form, each field in its
// order replaces its login when it is, trimmed, not blank and different; so a
// later field wins ("txtNewPassword" over "txtPassword").
void CapturePageForms(const TBrowserModes& modes, const TPageForms& forms, TCapturedLogins& captured);

// A captured login and the row field it is stored in at close.
struct TLoginStore {
    QString TCapturedLogins::*Captured;
    QString Field;
    QString Login; // how a message names it
};
// The fields stored for the modes: in FIRE test mode only the test fields.
QList<TLoginStore> PortalLoginStores(const TBrowserModes& modes);
