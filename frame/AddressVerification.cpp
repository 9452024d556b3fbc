/*
 * Builds the ZIP code lookup URL for an address and hands it to the caller's openUrl.
 * VerifyAddress calls the fallback when the URL is invalid or has no host, or when openUrl is
 * missing or returns false.
 */
#include "frame/AddressVerification.h"

#include "foundation/Pelm.h"
#include "foundation/StrTable.h"

#include <QApplication>
#include <QCursor>
#include <QUrlQuery>

QUrl AddressLookupUrl(const QString& host, const TAddressToVerify& address)
{
    const QString street2 = TrimText(address.Street2);
    const QString secondary = street2.isEmpty() ? TrimText(address.Apartment) : street2;
    // Each value encoded whole, so "&" or "#" in an address stays inside its parameter.
    const auto encode = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    const QString pathAndQuery = LoadStrFmt(141, {encode(secondary), encode(address.Street), encode(address.City),
                                                  encode(address.State), encode(address.Zip)});
    // setPath would take a "?" as part of the path and encode it, so the text is split there.
    // StrictMode keeps the percent codes made by encode as they are.
    const qsizetype mark = pathAndQuery.indexOf(u'?');
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(TrimText(host));
    url.setPath(u'/' + pathAndQuery.left(mark));
    url.setQuery(pathAndQuery.mid(mark + 1), QUrl::StrictMode);
    return url;
}

void VerifyAddress(const QString& host, const TAddressToVerify& address,
                   const std::function<bool(const QUrl&)>& openUrl, const std::function<void()>& fallback)
{
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    const QUrl url = AddressLookupUrl(host, address);
    const bool opened = url.isValid() && !url.host().isEmpty() && openUrl && openUrl(url);
    // Restored before the fallback runs, so the busy cursor does not stay on during it.
    QApplication::restoreOverrideCursor();
    if (!opened && fallback)
        fallback();
}
