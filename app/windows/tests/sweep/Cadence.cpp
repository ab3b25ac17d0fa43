/*
 * Runs a timer on the case's form that advances the scene in fixed steps, and finds that timer
 * again by its component name to stop it.
 */
#include "Cadence.h"

#include "ViewedScene.h"

#include "engine/scene/Scene.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Timer.h"

#include <memory>

namespace app::sweep {

namespace {

constexpr const char* cadenceName = "Cadence";
constexpr double step = 0.1;

tk::Timer* cadenceOf(const tk::sweep::Scene& scene)
{
    tk::Form* form = scene.form();
    return form ? dynamic_cast<tk::Timer*>(form->findComponent(cadenceName)) : nullptr;
}

} // namespace

void startCadence(tk::sweep::Scene& scene)
{
    auto* timer = new tk::Timer(scene.form());
    timer->setName(cadenceName);
    timer->setInterval(10);
    // The handler checks the watch at each tick and does nothing once it yields no scene. The
    // shared time keeps its total between ticks: 0.1, 0.2, 0.3.
    const auto shown = std::make_shared<tk::ComponentWatch<engine::Scene>>(sceneOf(scene));
    const auto time = std::make_shared<double>(0);
    timer->onTimer = [shown, time](tk::Persistent*) {
        if (engine::Scene* progressing = shown->get()) {
            *time += step;
            progressing->progress(step, *time);
        }
    };
    timer->setEnabled(true);
}

void stopCadence(tk::sweep::Scene& scene)
{
    if (tk::Timer* timer = cadenceOf(scene))
        timer->setEnabled(false);
}

} // namespace app::sweep
