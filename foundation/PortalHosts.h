#pragma once
// Which pages may receive the transmitter's logins and give values back: the
// hosts of one agency portal, named exactly by the installation. A page
// passes only over https, on a host of the list and on its port.
#include <QString>
#include <QStringList>
#include <QUrl>

// The entry of an address: its host, lower case, with ":port" when the
// address names a port other than 443; empty for an address without a host.
QString PortalHostEntry(const QString& address);

// The entries of a setting: host names (or "host:port") separated by blanks,
// commas or semicolons, lower case.
QStringList PortalHostList(const QString& setting);

// True when the page is https on a host of the list. An entry without a port
// allows 443 only. No wildcard, no parent domain: "fire.irs.gov" does not
// admit "fire.irs.gov.example.com" nor "www.fire.irs.gov".
bool PortalPageAllowed(const QUrl& page, const QStringList& hosts);

// "https://host" or "https://host:port", as a page's script sees its origin.
QString PortalOrigin(const QUrl& page);

// The portal a visit of the integrated browser is for.
enum class TPortal { Fire, FireTest, Bso };
struct TPortalVisit {
    TPortal Portal = TPortal::Fire;
    QString TransmittalPath; // the folder to upload from, shown and copied
    QUrl StartUrl;
};
