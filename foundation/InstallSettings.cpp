/*
 * Builds the settings of one installation from two layers: built-in defaults, and the values of an
 * INI section that override them one by one. LoadInstallSettings fetches the whole default set
 * first, then passes each key with its fallback through readValue, which treats a blank value like
 * a missing one. A few fallbacks are not fixed defaults but come from settings loaded earlier in
 * the same call, so the order of those lines matters. Nothing is cached here: each call reads the
 * file again and returns a fresh structure.
 */
#include "foundation/InstallSettings.h"

#include "foundation/PortalHosts.h"
#include "foundation/ProgramSettings.h"
#include "platform/IniFile.h"

// Fills only the members that have a fixed default. Those left out, such as the vendor's name and
// address, the public keys and the passwords, stay empty. FireHosts and BsoHosts are also left out
// because LoadInstallSettings works them out from the addresses actually in force, so a caller
// that uses this structure directly sees them empty.
TInstallSettings DefaultInstallSettings()
{
    // Placeholders on reserved names: every installation sets its own.
    TInstallSettings defaults;
    defaults.WebSiteAddress = QStringLiteral("https://www.pelm.example/");
    defaults.SupportEmailAddress = QStringLiteral("support@pelm.example");
    defaults.SupportTelephone = QStringLiteral("(800) 555-0100");
    defaults.OrderPhoneNumber = QStringLiteral("(800) 555-0101");
    defaults.UpdateServiceAddress = QStringLiteral("https://update.pelm.example/");
    defaults.VendorFormsPage = QStringLiteral("https://forms.pelm.example/forms.aspx");
    // The host and the page below are separate settings although the page repeats the host. An
    // installation that overrides one does not change the other, so both keys need a value when
    // the site moves.
    defaults.UspsLookupHost = QStringLiteral("tools.usps.com");
    defaults.UspsLookupAddress = QStringLiteral("tools.usps.com/zip-code-lookup.htm");
    defaults.MccHelpPage = QStringLiteral("https://www.irs.gov/pub/irs-irbs/irb04-31.pdf");
    defaults.IrrNoticePage = QStringLiteral("https://www.irs.gov/pub/irs-irbs/irb10-51.pdf");
    defaults.IrsHomePage = QStringLiteral("https://www.irs.gov/");
    defaults.IrsEfilePage = QStringLiteral("https://www.irs.gov/e-file-providers");
    defaults.SsaEmployerPage = QStringLiteral("https://www.ssa.gov/employer/");
    defaults.SsaBsoPage = QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm");
    defaults.Form4419FaxNumber = QStringLiteral("(877) 477-0572");
    defaults.FormsCatalogAddress = QStringLiteral("https://forms.pelm.example/catalog/");
    defaults.FormsListAddress = QStringLiteral("https://www.pelm.example/FormsListItems.php");
    defaults.RibbsAddress = QStringLiteral("https://ribbs.usps.gov/");
    defaults.FireAddress = QStringLiteral("https://fire.irs.gov/");
    defaults.FireTestAddress = QStringLiteral("https://fire.test.irs.gov/");
    defaults.EServicesAddress = QStringLiteral("https://www.irs.gov/e-services");
    // This and the two service addresses below are mail addresses, not web pages, so they carry no
    // scheme.
    defaults.EfileServiceAddress = QStringLiteral("efile@pelm.example");
    defaults.TinMatchingServiceAddress = QStringLiteral("tinmatching@pelm.example");
    defaults.PrintMailServiceAddress = QStringLiteral("printmail@pelm.example");
    defaults.ServicePhone = QStringLiteral("(800) 555-0102");
    defaults.VendorIndicator = QStringLiteral("V");

    defaults.FaqAddress = QStringLiteral("https://www.pelm.example/FAQ.php");
    defaults.SuppliesAddress = QStringLiteral("https://www.pelm.example/Supplies.php");
    defaults.SupportAddress = QStringLiteral("https://www.pelm.example/support/");
    defaults.SocialPageAddress = QStringLiteral("https://social.pelm.example/formwell");
    defaults.AcrobatReaderAddress = QStringLiteral("https://get.adobe.com/reader/");
    defaults.HelpDeskDownloadAddress = QStringLiteral("https://support.pelm.example/HELPDESK.exe");
    defaults.AccuWageDownloadAddress = QStringLiteral("https://www.ssa.gov/employer/accuwage/");
    defaults.DownloadsAddress = QStringLiteral("https://www.pelm.example/downloads/");
    // The value is a file path, whatever the name suggests.
    defaults.VellumryRegistryKey = QStringLiteral("/etc/vellumry/vellumry.ini");

    return defaults;
}

namespace {

// Gives the trimmed value of one key, or the default when nothing is left after trimming. With
// "FaqAddress=   " in the file the result is the default address, so an installation cannot blank
// out a setting that has a default. The default itself is returned as given, without trimming.
QString readValue(const IniFile& ini, QLatin1StringView key, const QString& defaultValue)
{
    // An empty fallback is asked for here so that a missing key and a blank one meet in the same
    // test below.
    const QString value = ini.ReadString(InstallationSection, key, QString()).trimmed();
    return value.isEmpty() ? defaultValue : value;
}

} // namespace

TInstallSettings LoadInstallSettings(const QString& iniFileName)
{
    const IniFile ini(iniFileName.isEmpty() ? ZirIniPath() : iniFileName);
    // Each line below pairs a key with the member it fills and that member's default. A new
    // setting needs all of them: a member with a default but no line here would come out empty,
    // because settings starts blank and is not copied from defaults.
    const TInstallSettings defaults = DefaultInstallSettings();
    TInstallSettings settings;
    settings.WebSiteAddress = readValue(ini, WebSiteAddressKey, defaults.WebSiteAddress);
    settings.SupportEmailAddress = readValue(ini, SupportEmailAddressKey, defaults.SupportEmailAddress);
    settings.SupportTelephone = readValue(ini, SupportTelephoneKey, defaults.SupportTelephone);
    settings.OrderPhoneNumber = readValue(ini, OrderPhoneNumberKey, defaults.OrderPhoneNumber);
    settings.UpdateServiceAddress = readValue(ini, UpdateServiceAddressKey, defaults.UpdateServiceAddress);
    settings.VendorFormsPage = readValue(ini, VendorFormsPageKey, defaults.VendorFormsPage);
    settings.UspsLookupHost = readValue(ini, UspsLookupHostKey, defaults.UspsLookupHost);
    settings.UspsLookupAddress = readValue(ini, UspsLookupAddressKey, defaults.UspsLookupAddress);
    settings.MccHelpPage = readValue(ini, MccHelpPageKey, defaults.MccHelpPage);
    settings.IrrNoticePage = readValue(ini, IrrNoticePageKey, defaults.IrrNoticePage);
    settings.IrsHomePage = readValue(ini, IrsHomePageKey, defaults.IrsHomePage);
    settings.IrsEfilePage = readValue(ini, IrsEfilePageKey, defaults.IrsEfilePage);
    settings.SsaEmployerPage = readValue(ini, SsaEmployerPageKey, defaults.SsaEmployerPage);
    settings.SsaBsoPage = readValue(ini, SsaBsoPageKey, defaults.SsaBsoPage);
    settings.Form4419FaxNumber = readValue(ini, Form4419FaxNumberKey, defaults.Form4419FaxNumber);
    settings.FormsCatalogAddress = readValue(ini, FormsCatalogAddressKey, defaults.FormsCatalogAddress);
    settings.FormsListAddress = readValue(ini, FormsListAddressKey, defaults.FormsListAddress);
    settings.RibbsAddress = readValue(ini, RibbsAddressKey, defaults.RibbsAddress);
    settings.FireAddress = readValue(ini, FireAddressKey, defaults.FireAddress);
    settings.FireTestAddress = readValue(ini, FireTestAddressKey, defaults.FireTestAddress);
    settings.EServicesAddress = readValue(ini, EServicesAddressKey, defaults.EServicesAddress);
    settings.EfileServiceAddress = readValue(ini, EfileServiceAddressKey, defaults.EfileServiceAddress);
    settings.TinMatchingServiceAddress = readValue(ini, TinMatchingServiceAddressKey, defaults.TinMatchingServiceAddress);
    settings.PrintMailServiceAddress = readValue(ini, PrintMailServiceAddressKey, defaults.PrintMailServiceAddress);
    settings.ServicePhone = readValue(ini, ServicePhoneKey, defaults.ServicePhone);
    // The fallback uses settings, not defaults, so an installation that changes only FireAddress
    // or FireTestAddress gets matching hosts as well. Both addresses must therefore be loaded
    // before this line. The two entries are joined by one space, and the trim removes that space
    // when one of them is empty: an empty entry and "b" give " b", then "b". A FireHosts value in
    // the file replaces the whole list and is not merged with it.
    settings.FireHosts = readValue(ini, FireHostsKey,
                                   QStringList{PortalHostEntry(settings.FireAddress),
                                               PortalHostEntry(settings.FireTestAddress)}
                                       .join(u' ')
                                       .trimmed());
    // Follows the SsaBsoPage loaded above in the same way, with a single entry.
    settings.BsoHosts = readValue(ini, BsoHostsKey, PortalHostEntry(settings.SsaBsoPage));

    settings.FaqAddress = readValue(ini, FaqAddressKey, defaults.FaqAddress);
    settings.SuppliesAddress = readValue(ini, SuppliesAddressKey, defaults.SuppliesAddress);
    settings.SupportAddress = readValue(ini, SupportAddressKey, defaults.SupportAddress);
    settings.SocialPageAddress = readValue(ini, SocialPageAddressKey, defaults.SocialPageAddress);
    settings.AcrobatReaderAddress = readValue(ini, AcrobatReaderAddressKey, defaults.AcrobatReaderAddress);
    settings.HelpDeskDownloadAddress = readValue(ini, HelpDeskDownloadAddressKey, defaults.HelpDeskDownloadAddress);
    // DefaultInstallSettings assigns no key, so this stays empty until the installation supplies
    // one.
    settings.HelpDeskPublicKey = readValue(ini, HelpDeskPublicKeyKey, defaults.HelpDeskPublicKey);
    settings.AccuWageDownloadAddress = readValue(ini, AccuWageDownloadAddressKey, defaults.AccuWageDownloadAddress);
    settings.DownloadsAddress = readValue(ini, DownloadsAddressKey, defaults.DownloadsAddress);
    settings.VellumryRegistryKey = readValue(ini, VellumryRegistryKeyKey, defaults.VellumryRegistryKey);
    settings.SsaVendorCode = readValue(ini, SsaVendorCodeKey, defaults.SsaVendorCode);
    // Upper-cased after the fallback is chosen, so "i" in the file is held as "I" and code that
    // compares the letter need not care about case. Other letters are not rejected here.
    settings.VendorIndicator = readValue(ini, VendorIndicatorKey, defaults.VendorIndicator).toUpper();
    settings.VendorName = readValue(ini, VendorNameKey, defaults.VendorName);
    settings.VendorAddress = readValue(ini, VendorAddressKey, defaults.VendorAddress);
    settings.VendorCity = readValue(ini, VendorCityKey, defaults.VendorCity);
    settings.VendorState = readValue(ini, VendorStateKey, defaults.VendorState);
    settings.VendorZip = readValue(ini, VendorZipKey, defaults.VendorZip);
    settings.VendorContactName = readValue(ini, VendorContactNameKey, defaults.VendorContactName);
    settings.VendorContactPhone = readValue(ini, VendorContactPhoneKey, defaults.VendorContactPhone);
    settings.SoftwareVendorCode = readValue(ini, SoftwareVendorCodeKey, defaults.SoftwareVendorCode);

    // As with the help desk key, only the INI file can supply this one.
    settings.UpdatePublicKey = readValue(ini, UpdatePublicKeyKey, defaults.UpdatePublicKey);
    settings.DatabasePassword = readValue(ini, DatabasePasswordKey, defaults.DatabasePassword);
    settings.PriorYearDatabasePassword =
        readValue(ini, PriorYearDatabasePasswordKey, defaults.PriorYearDatabasePassword);
    // Falls back on the database password just loaded, not on the default one, so this line must
    // stay below that of DatabasePassword. When the file sets only DatabasePassword, both members
    // hold the same text.
    settings.ArchivePassword = readValue(ini, ArchivePasswordKey, settings.DatabasePassword);
    return settings;
}
