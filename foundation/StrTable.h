#pragma once
#include <QString>

// The message string table of the resources, loaded by id.
// A missing id yields the empty text.
QString LoadStr(int id);
