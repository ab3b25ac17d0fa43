/*
 * Pumps messages until a state holds, or records a non-fatal failure naming it, so callers must
 * check the answer.
 */
#include "Awaiting.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace tk::sweep {

bool awaitState(const std::function<bool()>& reached, std::string_view what)
{
    if (tk::test::pumpUntil(reached, stateWaitMilliseconds))
        return true;
    ADD_FAILURE() << "the case waited " << stateWaitMilliseconds / 1000 << " s in vain for " << what;
    return false;
}

} // namespace tk::sweep
