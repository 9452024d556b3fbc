/*
 * Supplies the values that belong to one installation, such as addresses, telephone numbers and
 * passwords. LoadInstallSettings opens the INI file, takes the built-in defaults and passes each
 * key through readValue, which chooses between the file's text and the default. Nothing is cached
 * or written back, so every call reads the file's present state and returns an independent copy.
 */
#include "shell/InstallSettings.h"

#include "platform/IniFile.h"
#include "shell/Settings.h"

TInstallSettings DefaultInstallSettings()
{
    // Placeholders on reserved names: every installation sets its own.
    TInstallSettings defaults;
    // The update key and the three passwords are not assigned here and stay empty.
    defaults.WebSiteAddress = QStringLiteral("https://www.pelm.example/");
    defaults.SupportEmailAddress = QStringLiteral("support@pelm.example");
    defaults.SupportTelephone = QStringLiteral("(800) 555-0100");
    defaults.OrderPhoneNumber = QStringLiteral("(800) 555-0101");
    defaults.UpdateServiceAddress = QStringLiteral("https://update.pelm.example/");
    defaults.VendorFormsPage = QStringLiteral("https://forms.pelm.example/forms.aspx");
    defaults.UspsLookupHost = QStringLiteral("tools.usps.com");
    defaults.UspsLookupAddress = QStringLiteral("tools.usps.com/zip-code-lookup.htm");
    defaults.MccHelpPage = QStringLiteral("https://www.irs.gov/pub/irs-irbs/irb04-31.pdf");
    defaults.IrsHomePage = QStringLiteral("https://www.irs.gov/");
    defaults.IrsEfilePage = QStringLiteral("https://www.irs.gov/e-file-providers");
    defaults.SsaEmployerPage = QStringLiteral("https://www.ssa.gov/employer/");
    defaults.SsaBsoPage = QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm");
    defaults.Form4419FaxNumber = QStringLiteral("(877) 477-0572");
    return defaults;
}

namespace {

QString readValue(const IniFile& ini, QLatin1StringView key, const QString& defaultValue)
{
    // Asking with an empty default makes a missing key and a blank one look alike. Because the
    // text is trimmed first, a value of spaces also gives the default, so an installation cannot
    // set a value to blank on purpose.
    const QString value = ini.ReadString(InstallationSection, key, QString()).trimmed();
    return value.isEmpty() ? defaultValue : value;
}

} // namespace

TInstallSettings LoadInstallSettings(const QString& iniFileName)
{
    const IniFile ini(iniFileName.isEmpty() ? ZirIniPath() : iniFileName);
    const TInstallSettings defaults = DefaultInstallSettings();
    // Starts out blank and not as a copy of the defaults. A new setting therefore needs its own
    // readValue line below as well as a default; without that line its field would stay empty
    // whatever the file says.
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
    settings.IrsHomePage = readValue(ini, IrsHomePageKey, defaults.IrsHomePage);
    settings.IrsEfilePage = readValue(ini, IrsEfilePageKey, defaults.IrsEfilePage);
    settings.SsaEmployerPage = readValue(ini, SsaEmployerPageKey, defaults.SsaEmployerPage);
    settings.SsaBsoPage = readValue(ini, SsaBsoPageKey, defaults.SsaBsoPage);
    settings.Form4419FaxNumber = readValue(ini, Form4419FaxNumberKey, defaults.Form4419FaxNumber);
    settings.UpdatePublicKey = readValue(ini, UpdatePublicKeyKey, defaults.UpdatePublicKey);
    settings.DatabasePassword = readValue(ini, DatabasePasswordKey, defaults.DatabasePassword);
    settings.PriorYearDatabasePassword =
        readValue(ini, PriorYearDatabasePasswordKey, defaults.PriorYearDatabasePassword);
    // The fallback is the password just read, not the one in defaults, so this line must come
    // after DatabasePassword is set. If the file has DatabasePassword=alpha and no
    // ArchivePassword, both fields become "alpha"; if it has both keys, each field keeps its own
    // value.
    settings.ArchivePassword = readValue(ini, ArchivePasswordKey, settings.DatabasePassword);
    return settings;
}
