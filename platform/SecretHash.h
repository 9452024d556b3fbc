#pragma once
// Salted slow hashes of passwords that the program only ever compares (client
// master passwords, form passwords, the fill-in password): the stored text can
// confirm a typed password but never gives it back.
//
// Stored form: "PBK1$" iterations "$" base64(salt) "$" base64(digest), with
// PBKDF2-HMAC-SHA256. At most 81 characters.
#include <QByteArray>
#include <QString>

constexpr int kSecretSaltBytes = 16;

// A new random salt from the system's random source.
QByteArray NewSecretSalt();
// The stored form of the text under a new random salt.
QString HashSecret(const QString& text);
// The stored form under a given salt, so one password can keep one stored text
// across several places that must compare equal.
QString HashSecretWithSalt(const QString& text, const QByteArray& salt);
// True when the value is a stored form of this scheme (the marker and its parts).
bool IsHashedSecret(const QString& stored);
// The salt of a stored form; empty when the value is none.
QByteArray SecretSalt(const QString& stored);
// True when the text hashes to the stored form; false for any value that is not one.
bool VerifySecret(const QString& text, const QString& stored);
