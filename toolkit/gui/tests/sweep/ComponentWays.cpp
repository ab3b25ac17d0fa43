// Components without a window of their own: a timer's tick.

#include "WayHelpers.h"

#include "toolkit/gui/Timer.h"

namespace tk::sweep {

void addComponentWays(Sweep& sweep)
{
    sweep.addWays("TTimer", "OnTimer", {
        { "Tick", [](Scene& scene) { scene.raiserAs<Timer>().setEnabled(true); },
            [](Scene& scene) {
                auto& timer = scene.raiserAs<Timer>();
                timer.setEnabled(false);
                timer.setInterval(20);
            } },
    });
}

} // namespace tk::sweep
