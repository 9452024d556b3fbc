#pragma once
// The postal service's ZIP code lookup page for a return's address, opened in
// the browser; the postal-service help item when it cannot be opened.
#include <QString>
#include <QUrl>
#include <functional>

struct TAddressToVerify {
    QString Street, Street2, Apartment, City, State, Zip;
};

// The lookup page on the host (an installation setting), every field
// percent-encoded in its own parameter.
QUrl AddressLookupUrl(const QString& host, const TAddressToVerify& address);

// openUrl: the main window's web link; fallback: its postal-service help item.
void VerifyAddress(const QString& host, const TAddressToVerify& address,
                   const std::function<bool(const QUrl&)>& openUrl, const std::function<void()>& fallback);
