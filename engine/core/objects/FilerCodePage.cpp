/*
 * Chooses the code page at compile time, by the target platform.
 */
#include "engine/core/objects/FilerCodePage.h"

#include "toolkit/base/CodePage.h"

namespace engine {

int filerCodePage()
{
#ifdef _WIN32
    return tk::defaultAnsiCodePage();
#else
    return 1252;
#endif
}

} // namespace engine
