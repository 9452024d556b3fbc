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
inline constexpr QLatin1StringView IrrNoticePageKey{"IrrNoticePage"};
inline constexpr QLatin1StringView IrsHomePageKey{"IrsHomePage"};
inline constexpr QLatin1StringView IrsEfilePageKey{"IrsEfilePage"};
inline constexpr QLatin1StringView SsaEmployerPageKey{"SsaEmployerPage"};
inline constexpr QLatin1StringView SsaBsoPageKey{"SsaBsoPage"};
inline constexpr QLatin1StringView Form4419FaxNumberKey{"Form4419FaxNumber"};
inline constexpr QLatin1StringView FormsCatalogAddressKey{"FormsCatalogAddress"};
inline constexpr QLatin1StringView FormsListAddressKey{"FormsListAddress"};
inline constexpr QLatin1StringView RibbsAddressKey{"RibbsAddress"};
inline constexpr QLatin1StringView FaqAddressKey{"FaqAddress"};
inline constexpr QLatin1StringView SuppliesAddressKey{"SuppliesAddress"};
inline constexpr QLatin1StringView SupportAddressKey{"SupportAddress"};
inline constexpr QLatin1StringView SocialPageAddressKey{"SocialPageAddress"};
inline constexpr QLatin1StringView AcrobatReaderAddressKey{"AcrobatReaderAddress"};
inline constexpr QLatin1StringView HelpDeskDownloadAddressKey{"HelpDeskDownloadAddress"};
inline constexpr QLatin1StringView HelpDeskPublicKeyKey{"HelpDeskPublicKey"};
inline constexpr QLatin1StringView AccuWageDownloadAddressKey{"AccuWageDownloadAddress"};
inline constexpr QLatin1StringView DownloadsAddressKey{"DownloadsAddress"};
inline constexpr QLatin1StringView VellumryRegistryKeyKey{"VellumryRegistryKey"};
inline constexpr QLatin1StringView SsaVendorCodeKey{"SsaVendorCode"};
inline constexpr QLatin1StringView FireAddressKey{"FireAddress"};
inline constexpr QLatin1StringView FireTestAddressKey{"FireTestAddress"};
inline constexpr QLatin1StringView EServicesAddressKey{"EServicesAddress"};
inline constexpr QLatin1StringView EfileServiceAddressKey{"EfileServiceAddress"};
inline constexpr QLatin1StringView TinMatchingServiceAddressKey{"TinMatchingServiceAddress"};
inline constexpr QLatin1StringView PrintMailServiceAddressKey{"PrintMailServiceAddress"};
inline constexpr QLatin1StringView ServicePhoneKey{"ServicePhone"};
// The maker of the software, named in the IRS transmitter record.
inline constexpr QLatin1StringView VendorIndicatorKey{"VendorIndicator"};
inline constexpr QLatin1StringView VendorNameKey{"VendorName"};
inline constexpr QLatin1StringView VendorAddressKey{"VendorAddress"};
inline constexpr QLatin1StringView VendorCityKey{"VendorCity"};
inline constexpr QLatin1StringView VendorStateKey{"VendorState"};
inline constexpr QLatin1StringView VendorZipKey{"VendorZip"};
inline constexpr QLatin1StringView VendorContactNameKey{"VendorContactName"};
inline constexpr QLatin1StringView VendorContactPhoneKey{"VendorContactPhone"};
// The software vendor code of the SSA submitter record (W2REPORT).
inline constexpr QLatin1StringView SoftwareVendorCodeKey{"SoftwareVendorCode"};
inline constexpr QLatin1StringView FireHostsKey{"FireHosts"};
inline constexpr QLatin1StringView BsoHostsKey{"BsoHosts"};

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
    QString IrrNoticePage;        // the IRS notice on amounts allocable to an in-plan Roth rollover
    // The agencies' pages the transmitter window links to, and the fax number
    // Form 4419 goes to.
    QString IrsHomePage;
    QString IrsEfilePage;
    QString SsaEmployerPage;
    QString SsaBsoPage;
    QString Form4419FaxNumber;
    QString FormsCatalogAddress;  // the maker's forms catalogue (part numbers and pricing)
    QString FormsListAddress;     // the maker's forms list page, queried with "FilterText"
    QString RibbsAddress;         // the postal service's bulletin board for mailers
    QString FaqAddress; // the maker's questions and answers, queried with "FilterText"
    QString SuppliesAddress; // printer and copier supplies, queried with "FilterText"
    QString SupportAddress; // the maker's support page
    QString SocialPageAddress; // the maker's page on a social network
    QString AcrobatReaderAddress; // where a PDF reader is offered
    QString HelpDeskDownloadAddress; // the remote-support program
    QString HelpDeskPublicKey; // Ed25519 public key (PEM) its detached signature must verify against; empty: never started
    QString AccuWageDownloadAddress; // the SSA page of the report checking utilities
    QString DownloadsAddress; // the maker's downloads page
    QString FireAddress; // IRS FIRE, production
    QString FireTestAddress; // IRS FIRE, test files
    QString EServicesAddress; // IRS e-Services TIN matching
    QString EfileServiceAddress; // mail address of the IRS and SSA e-file services
    QString TinMatchingServiceAddress; // mail address of the TIN matching service
    QString PrintMailServiceAddress; // mail address of the print and mail service
    QString ServicePhone; // telephone of the outsourcing services
    // The hosts that the integrated browser fills with the transmitter's
    // logins and reads changed ones from (see PortalHosts.h); by default
    // the hosts of FireAddress and FireTestAddress, and of SsaBsoPage.
    QString FireHosts;
    QString BsoHosts;
    QString VellumryRegistryKey; // INI file where the e-delivery program records its folder (read only)
    // Who made the software, as the IRS transmitter record says: "V" (by
    // default) for software from a vendor, whose name, address, city, state,
    // ZIP, contact and telephone the record must then carry (blank by
    // default: every installation fills them), "I" for software produced
    // in-house, which leaves them blank.
    QString VendorIndicator;
    QString VendorName, VendorAddress, VendorCity, VendorState, VendorZip, VendorContactName, VendorContactPhone;
    QString SsaVendorCode;       // the SSA's code for the installation's approved W-2 copy A and W-3; blank: none
    QString SoftwareVendorCode;  // the software vendor code of the W2REPORT submitter record; blank by default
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
