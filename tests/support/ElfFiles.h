#pragma once
// Small ELF files made by a test, for the version-block reader.
#include <QByteArray>

// A minimal little-endian ELF64 file: a null section, the section names and,
// when sectionName is not empty, one section of that name holding content.
QByteArray MakeElf(const QByteArray& sectionName, const QByteArray& content);
