/*
 * Reduces an address to a lower-case host with its port, 443 left out, and admits an https page
 * when that entry equals one from the list.
 */
#include "foundation/PortalHosts.h"

#include <QRegularExpression>

#include "foundation/DesktopLinks.h"

namespace {

constexpr int kPortalHostsHttpsPort = 443;

QString PortalHostsEntryOf(const QUrl& url)
{
    // FullyEncoded gives an international host name in its ASCII form, so one host has one
    // spelling.
    QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return QString();
    if (host.contains(u':'))
        host = u'[' + host + u']'; // an IPv6 address, written as in an origin
    const int port = url.port(kPortalHostsHttpsPort);
    return port == kPortalHostsHttpsPort ? host : host + u':' + QString::number(port);
}

} // namespace

QString PortalHostEntry(const QString& address)
{
    return address.trimmed().isEmpty() ? QString() : PortalHostsEntryOf(HttpsUrl(address));
}

QStringList PortalHostList(const QString& setting)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    QStringList hosts;
    for (const QString& entry : setting.split(separators, Qt::SkipEmptyParts))
        hosts << entry.toLower();
    return hosts;
}

// Whole entries are compared, case included, so hosts must be in lower case, as PortalHostList
// returns them.
bool PortalPageAllowed(const QUrl& page, const QStringList& hosts)
{
    if (!page.isValid() || page.scheme() != QLatin1String("https"))
        return false;
    const QString entry = PortalHostsEntryOf(page);
    return !entry.isEmpty() && hosts.contains(entry);
}

QString PortalOrigin(const QUrl& page)
{
    return QStringLiteral("https://") + PortalHostsEntryOf(page);
}
