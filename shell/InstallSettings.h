#pragma once
// The settings of one installation, shared by every user and workstation that
// runs it: section "Installation" of ZIR.INI in the program folder. A missing
// file, section or key gives the default. Nothing here is ever logged: the
// values include addresses and keys of the installation.
#include <QString>

inline constexpr QLatin1StringView InstallationSection{"Installation"};

// Key names in the section.
inline constexpr QLatin1StringView WebSiteAddressKey{"WebSiteAddress"};
inline constexpr QLatin1StringView SupportEmailAddressKey{"SupportEmailAddress"};
inline constexpr QLatin1StringView SupportTelephoneKey{"SupportTelephone"};
inline constexpr QLatin1StringView UpdateServiceAddressKey{"UpdateServiceAddress"};
inline constexpr QLatin1StringView UpdatePublicKeyKey{"UpdatePublicKey"};
inline constexpr QLatin1StringView VendorFormsPageKey{"VendorFormsPage"};
inline constexpr QLatin1StringView DatabasePasswordKey{"DatabasePassword"};
inline constexpr QLatin1StringView PriorYearDatabasePasswordKey{"PriorYearDatabasePassword"};
inline constexpr QLatin1StringView ArchivePasswordKey{"ArchivePassword"};
inline constexpr QLatin1StringView OrderPhoneNumberKey{"OrderPhoneNumber"};
inline constexpr QLatin1StringView UspsLookupHostKey{"UspsLookupHost"};
inline constexpr QLatin1StringView UspsLookupAddressKey{"UspsLookupAddress"};
inline constexpr QLatin1StringView MccHelpPageKey{"MccHelpPage"};
inline constexpr QLatin1StringView IrsHomePageKey{"IrsHomePage"};
inline constexpr QLatin1StringView IrsEfilePageKey{"IrsEfilePage"};
inline constexpr QLatin1StringView SsaEmployerPageKey{"SsaEmployerPage"};
inline constexpr QLatin1StringView SsaBsoPageKey{"SsaBsoPage"};
inline constexpr QLatin1StringView Form4419FaxNumberKey{"Form4419FaxNumber"};

struct TInstallSettings {
    QString WebSiteAddress;       // the maker's web site
    QString SupportEmailAddress;  // technical support mail
    QString SupportTelephone;     // technical support telephone
    QString OrderPhoneNumber;     // orders of forms and supplies
    QString UpdateServiceAddress; // base address of the version check and the service-pack download
    QString VendorFormsPage;      // the forms vendor's list of forms, ordered online
    // The postal service's site: the host of its ZIP code lookup for a
    // return's address, and its ZIP+4 lookup page (https, no scheme given).
    QString UspsLookupHost;
    QString UspsLookupAddress;
    QString MccHelpPage;          // the IRS page that defines the merchant category codes
    // The agencies' pages the transmitter window links to, and the fax number
    // Form 4419 goes to.
    QString IrsHomePage;
    QString IrsEfilePage;
    QString SsaEmployerPage;
    QString SsaBsoPage;
    QString Form4419FaxNumber;
    // The Ed25519 public key (PEM, may stand on one line) that a downloaded
    // service pack's signature must verify against. Empty: no downloaded
    // installer is ever kept.
    QString UpdatePublicKey;
    // Passwords of this year's data file with the form-image file, and of last
    // year's. The engine has no passwords (the files are guarded by their
    // access rights), so they are carried but not applied; never shown.
    QString DatabasePassword;
    QString PriorYearDatabasePassword;
    // Opens the zipped files that come back from the outsourcing and bulk TIN
    // services; by default the database password. Never shown or logged.
    QString ArchivePassword;
};

// The values used when the installation sets none.
TInstallSettings DefaultInstallSettings();

// Reads the section from the INI file (ZirIniPath() of the program folder
// when no file is named). Values are trimmed; an empty value means the default.
TInstallSettings LoadInstallSettings(const QString& iniFileName = QString());
