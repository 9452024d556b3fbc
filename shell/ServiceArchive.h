#pragma once
// The password-protected archive in which a file goes to an outsourcing
// service: one entry, the file under its plain name, AES-256.
#include <QString>

// The archive beside the file: its last extension replaced (IRSTAX gives
// IRSTAX.IRS, BULKTIN.TXT gives BULKTIN.ZIP).
QString ServiceArchiveName(const QString& fileName, const QString& extension);

// Makes the archive anew. Raises EFwError (nothing left behind) when the
// password is empty, the archive would be the file itself, or writing fails.
void WriteServiceArchive(const QString& archiveName, const QString& fileName, const QString& password);
