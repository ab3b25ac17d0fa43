#pragma once
// What one case of the event sweep builds: a form of its own beside the program's main form, a
// panel in it, and the object under test (the raiser) in that panel, or the form itself where a
// form is under test. What the case's handler may delete is kept as named targets, each under a
// watch: the raiser, what it belongs to (its parent control, or the menu of a menu item), its
// form, and what a library adds (a form's controller, a skin data store). Deleting the scene
// deletes what is left.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace tk::sweep {

class Sweep;

// One thing a handler may delete, under a watch; `remove` deletes it (by default with delete).
// `checkLeft`, where set, checks what the deletion left once the case's handler is done.
struct Target {
    std::string name;
    ComponentWatch<Component> watch;
    std::function<void()> remove;
    std::function<void()> checkLeft {};

    bool alive() const { return static_cast<bool>(watch); }
};

class Scene {
public:
    // Where a case's form stands, and its panel and raiser in it (client coordinates).
    static constexpr RECT formBounds { 80, 80, 560, 440 };
    static constexpr RECT panelBounds { 10, 10, 420, 250 };
    static constexpr RECT raiserBounds { 20, 20, 200, 110 };

    Scene(const Sweep& sweep, Form& host);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The program's main form, which stays through every case: the other window a user clicks.
    Form& host() const { return m_host; }

    // Makes the case's form, a plain one with a panel in it, and furnishes it as the library's
    // sweep asks (a controller, a store). Not yet shown.
    Form& makeForm();
    // Takes a form of the class under test as the case's form, with a panel in it, furnished.
    void adoptForm(Form* form);
    // The case's form; null before it is made and once it was deleted.
    Form* form() const { return m_form.get(); }
    // The panel in the form that holds the raiser and its siblings.
    Panel& panel() const { return *m_panel; }

    // The object under test, once placed; null once it was deleted.
    Component* raiser() const { return m_raiser.get(); }
    template <typename T>
    T& raiserAs() const
    {
        return dynamic_cast<T&>(*m_raiser.get());
    }
    // Sets the object under test and what it belongs to besides its form (null when nothing
    // does). The targets Raiser, Parent and Form are added in that order, then those the
    // furnishing added; one that is the same object as an earlier one is left out.
    void setRaiser(Component* raiser, Component* parent);
    // Places a new control in the panel at raiserBounds and makes it the raiser, the panel its
    // parent.
    void placeInPanel(Control* control);

    // A control beside the raiser in the panel that takes the focus (an edit), made when first
    // asked for: where the focus comes from or goes to.
    WinControl& sibling();

    // Adds a target; furnishings add theirs as the form is made.
    void addTarget(std::string name, Component* component, std::function<void()> remove = {});
    const std::vector<std::unique_ptr<Target>>& targets() const { return m_targets; }
    Target* target(const std::string& name) const;
    // Points the named target at another component: for a way whose preparation moves the
    // raiser to another owner (a menu item into a popup menu).
    void retarget(const std::string& name, Component* component);
    // Takes the named target off the list: for a raiser that only what holds it deletes (a
    // scene's root object, which its scene makes and deletes), so that no case deletes it alone.
    void removeTarget(const std::string& name);

    // Shows the form, at the front, and waits until it (an MDI child's main form) is the active window.
    void showForm();
    // Runs `action` once from whichever message loop runs after `milliseconds` (a modal form's,
    // a menu's, the test's own), for input that must come while such a loop holds the thread.
    // What has not run when the scene goes never runs.
    static void later(int milliseconds, std::function<void()> action);

private:
    void furnish();
    bool isTarget(const Component* component) const;

    const Sweep& m_sweep;
    Form& m_host;
    ComponentWatch<Form> m_form;
    Panel* m_panel { nullptr };
    ComponentWatch<Component> m_raiser;
    ComponentWatch<WinControl> m_sibling;
    std::vector<std::unique_ptr<Target>> m_targets;
    // Targets the furnishing added before the raiser was set, to go after Form.
    std::vector<std::unique_ptr<Target>> m_furnished;
};

} // namespace tk::sweep
