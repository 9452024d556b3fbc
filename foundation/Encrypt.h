#pragma once
// Scramblers for values kept out of casual sight: client master passwords in the
// database and the installation password of a service pack. They hide, they do
// not protect.

#include <QString>

// Scrambles with a 16-bit key whose running value follows the scrambled bytes,
// so a wrong key garbles the whole text. Texts hold character codes 0-255.
class TEncrypt
{
public:
    enum TMode { MODE_ENCRYPT, MODE_DECRYPT };

    TEncrypt();

    quint16 Key() const { return m_key; }
    void SetKey(quint16 key);
    TMode Mode() const { return m_mode; }
    void SetMode(TMode mode);
    QString InString() const { return m_inString; }
    void SetInString(const QString& text);
    QString OutString() const { return m_outString; }
    // The value is ignored: OutString always follows InString, Key and Mode.
    void SetOutString(const QString& ignored);

    QString EncryptString(const QString& text) const;
    QString DecryptString(const QString& text) const;
    static QString EncryptWithKey(const QString& text, quint16 key);
    static QString DecryptWithKey(const QString& text, quint16 key);

private:
    void refreshOutString();

    quint16 m_key;
    TMode m_mode = MODE_ENCRYPT;
    QString m_inString = QStringLiteral("?????");
    QString m_outString;
};

// The key of one client's master password; case and surrounding blanks of the id do not matter.
quint16 KeyFromClientId(const QString& clientId);

// The password of a service-pack installer, "NNN-NNN-NNN", from the offered version text.
QString BuildUpdatePassword(const QString& versionText);
