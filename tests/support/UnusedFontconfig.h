#pragma once
// Qt's font database frees fontconfig's configuration at exit and, if no font
// was ever asked for, loads the whole system configuration first only to free
// it: a quarter of a short test program's start and end. This leaves it an
// empty configuration to free instead. Call it while the application lives.
void LeaveUnusedFontconfigEmpty();
