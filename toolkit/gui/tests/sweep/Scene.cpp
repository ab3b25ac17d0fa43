/*
 * Builds one case's form, panel and raiser, and keeps what the handler may delete as a list of
 * watched targets. The form comes first, through makeForm or adoptForm, since the panel and the
 * furnishing hang on it; setRaiser then fixes the order of the targets. Watches turn null when
 * their component goes, so the destructor deletes just what is left. Delayed actions sit in one
 * map shared by all scenes, keyed by timer id.
 */
#include "Scene.h"

#include "Sweep.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/CustomEdit.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tk::sweep {

namespace {

// A form goes through its own delete, which runs OnDestroy while the whole form still exists.
void deleteComponent(Component* component)
{
    if (auto* form = dynamic_cast<Form*>(component))
        delete form;
    else
        delete component;
}

std::map<UINT_PTR, std::function<void()>>& laterActions()
{
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

// A timer repeats until killed, so it is killed first. The action leaves the map before it runs,
// because it may call later or run a message loop that comes back here. A WM_TIMER already queued
// when its entry went finds nothing and returns.
void CALLBACK runLater(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto found = laterActions().find(id);
    if (found == laterActions().end())
        return;
    const std::function<void()> action = std::move(found->second);
    laterActions().erase(found);
    action();
}

} // namespace

Scene::Scene(const Sweep& sweep, Form& host)
    : m_sweep(sweep)
    , m_host(host)
{
}

Scene::~Scene()
{
    // Timers go first, so that no action meets a half-deleted scene while the last messages are
    // pumped.
    for (const auto& pending : laterActions())
        KillTimer(nullptr, pending.first);
    laterActions().clear();
    testsupport::leftButton(false);
    if (Form* form = m_form.get())
        delete form;
    // What the form owned went with it and its watch is null; these loops delete what stood apart
    // from the form.
    for (const auto& target : m_targets)
        if (target->alive())
            deleteComponent(target->watch.get());
    for (const auto& target : m_furnished)
        if (target->alive())
            deleteComponent(target->watch.get());
    tk::test::pumpFor(10);
}

Form& Scene::makeForm()
{
    adoptForm(new Form);
    return *m_form.get();
}

void Scene::adoptForm(Form* form)
{
    m_form.reset(form);
    form->setBounds(formBounds.left, formBounds.top, formBounds.right - formBounds.left,
        formBounds.bottom - formBounds.top);
    m_panel = tk::test::place<Panel>(*form, panelBounds.left, panelBounds.top, panelBounds.right - panelBounds.left,
        panelBounds.bottom - panelBounds.top);
    m_panel->setName("Panel");
    // Last, so that a furnishing finds both form and panel in place.
    m_sweep.furnish(*this);
}

void Scene::setRaiser(Component* raiser, Component* parent)
{
    // Set before the targets are added: addTarget chooses its list by whether a raiser is set.
    // With the form itself as raiser and no parent, the list holds Raiser alone, since Form would
    // be the same object again.
    m_raiser.reset(raiser);
    std::vector<std::unique_ptr<Target>> furnished = std::move(m_furnished);
    m_targets.clear();
    addTarget("Raiser", raiser);
    if (parent)
        addTarget("Parent", parent);
    addTarget("Form", m_form.get());
    // The furnished targets themselves move over: a default remove refers to its own target.
    for (auto& target : furnished)
        if (target->alive() && !isTarget(target->watch.get()))
            m_targets.push_back(std::move(target));
}

bool Scene::isTarget(const Component* component) const
{
    return std::any_of(m_targets.begin(), m_targets.end(), [component](const auto& target) { return target->watch.get() == component; });
}

void Scene::placeInPanel(Control* control)
{
    control->setParent(m_panel);
    control->setBounds(raiserBounds.left, raiserBounds.top, raiserBounds.right - raiserBounds.left,
        raiserBounds.bottom - raiserBounds.top);
    setRaiser(control, m_panel);
}

WinControl& Scene::sibling()
{
    // Made again if a handler deleted the earlier one. It starts at x 240, clear of a raiser at
    // raiserBounds, which ends at 200.
    if (!m_sibling) {
        m_sibling.reset(tk::test::place<Edit>(*m_panel, 240, 20, 150, 24));
        m_sibling->setName("Sibling");
        if (m_panel->handleAllocated()) {
            m_sibling->handleNeeded();
            tk::test::pumpFor(10);
        }
    }
    return *m_sibling.get();
}

void Scene::addTarget(std::string name, Component* component, std::function<void()> remove)
{
    if (!component || isTarget(component))
        return;
    auto target = std::make_unique<Target>();
    target->name = std::move(name);
    target->watch.reset(component);
    // Called only while the component lives. The target itself, not a copy, moves to the
    // raiser's list, so the call reads the component it watches then: retarget may change it.
    Target* added = target.get();
    target->remove = remove ? std::move(remove) : [added] { deleteComponent(added->watch.get()); };
    // Before the raiser is set, the furnishing's targets wait to come after Form.
    (m_raiser ? m_targets : m_furnished).push_back(std::move(target));
}

Target* Scene::target(const std::string& name) const
{
    for (const auto& target : m_targets)
        if (target->name == name)
            return target.get();
    return nullptr;
}

void Scene::retarget(const std::string& name, Component* component)
{
    if (Target* named = target(name))
        named->watch.reset(component);
}

void Scene::removeTarget(const std::string& name)
{
    // Destroys the Target, so a pointer got from target() before this dangles.
    std::erase_if(m_targets, [&name](const auto& target) { return target->name == name; });
}

void Scene::showForm()
{
    Form* form = m_form.get();
    form->show();
    // An MDI child shows in its main form, which comes to the front.
    HWND top = GetAncestor(form->handle(), GA_ROOT);
    testsupport::bringToFront(top);
    // Waits at most two seconds and goes on either way.
    tk::test::pumpUntil([top] { return GetForegroundWindow() == top; }, 2000);
    tk::test::pumpFor(20);
}

void Scene::later(int milliseconds, std::function<void()> action)
{
    // Without a window the system picks the id. The callback needs this thread to dispatch
    // messages, so the entry is stored in time.
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), runLater);
    laterActions()[id] = std::move(action);
}

} // namespace tk::sweep
