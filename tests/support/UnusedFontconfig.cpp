#include "support/UnusedFontconfig.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

// The program's own definitions come first in the lookup of Qt's calls, so the
// two ways Qt starts fontconfig are seen here; fontconfig's own calls inside
// itself never come here.
namespace {
bool gFontconfigStarted = false;
bool gFinishing = false;

template <class TFunction>
TFunction Next(const char* name)
{
    return reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" FcBool FcInit()
{
    static const auto next = Next<FcBool (*)()>("FcInit");
    gFontconfigStarted = true;
    return next();
}

extern "C" FcConfig* FcConfigGetCurrent()
{
    static const auto next = Next<FcConfig* (*)()>("FcConfigGetCurrent");
    if (!gFinishing)
        gFontconfigStarted = true;
    return next();
}

void LeaveUnusedFontconfigEmpty()
{
    gFinishing = true;
    if (gFontconfigStarted)
        return;
    // The current configuration holds its own reference.
    FcConfig* empty = FcConfigCreate();
    FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);
}
