/*
 * Runs a tree of components in which an owner deletes what it owns, and keeps components told of
 * each other's arrival and removal. Two kinds of link carry the news: ownership, along which
 * notification() passes from an owner down to what it owns, and the free-notification lists, which
 * can join components of different owners. Destruction uses both in a fixed order: first the
 * watchers, then the owned components, then the owner. Names other than the empty one are unique
 * within an owner, ignoring case.
 */
#include "toolkit/base/Component.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Writer.h"

#include <algorithm>

namespace tk {

Component::Component(Component* owner)
{
    if (owner)
        owner->insertComponent(this);
}

Component::~Component()
{
    // Watchers hear first, while the owned components still exist; the owner is told last and
    // drops its pointer.
    notifyRemoval();
    destroyComponents();
    if (m_owner)
        m_owner->removeComponent(this);
}

void Component::notifyRemoval()
{
    setState(ComponentState::Destroying, true);
    // Tell everyone who asked, then drop the links both ways. A handler on the way may ask
    // anew: the walk goes on until no one is left.
    while (!m_freeNotifies.empty()) {
        Component* other = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        std::erase(other->m_freeNotifies, this);
        other->notification(this, Operation::Remove);
    }
}

const ClassInfo& Component::staticClassInfo()
{
    static const ClassInfo info("TComponent", &Persistent::staticClassInfo(),
        {
            property<Component>("Tag", &Component::tag, &Component::setTag).defaultValue(0),
        });
    return info;
}

void Component::setName(const std::string& name)
{
    if (name == m_name)
        return;
    // A refused name throws before anything is stored, so the old one stays. An empty name is
    // allowed, for any number of components.
    if (!name.empty() && !isValidIdent(name))
        throw Exception("'" + name + "' is not a valid component name");
    if (m_owner)
        m_owner->validateRename(this, name);
    m_name = name;
}

void Component::validateRename(Component* component, const std::string& name) const
{
    if (name.empty())
        return;
    // The search ignores case. Edit1 may still become EDIT1, because the component found is then
    // the one being renamed.
    const Component* existing = findComponent(name);
    if (existing && existing != component)
        throw Exception("A component named " + name + " already exists");
}

Component* Component::component(int index) const
{
    if (index < 0 || index >= componentCount())
        throw listIndexError(index);
    return m_components[static_cast<size_t>(index)];
}

int Component::componentIndex() const
{
    if (!m_owner)
        return -1;
    const auto& list = m_owner->m_components;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

Component* Component::findComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    for (Component* component : m_components)
        if (sameText(component->m_name, name))
            return component;
    return nullptr;
}

void Component::insertComponent(Component* component)
{
    // Checked before the old owner lets go, so a name clash leaves the component where it was.
    validateRename(component, component->m_name);
    if (component->m_owner)
        component->m_owner->removeComponent(component);
    m_components.push_back(component);
    component->m_owner = this;
    notification(component, Operation::Insert);
}

void Component::removeComponent(Component* component)
{
    // Sent while component is still listed; notification() skips it, so it isn't told of its own
    // removal.
    notification(component, Operation::Remove);
    std::erase(m_components, component);
    component->m_owner = nullptr;
}

void Component::destroyComponents()
{
    // The list is read anew each time round, since a deletion may take other components with it.
    // Destroying is set before delete so that derived destructors, which run ahead of ~Component,
    // already see it.
    while (!m_components.empty()) {
        Component* last = m_components.back();
        // One whose own destructor is running (a handler it raised as it went deletes this
        // owner) is let go of, to be deleted once.
        if (last->hasState(ComponentState::Destroying)) {
            removeComponent(last);
            continue;
        }
        // The child's destructor removes it from this list through removeComponent.
        last->setState(ComponentState::Destroying, true);
        delete last;
    }
}

void Component::setState(ComponentState state, bool on)
{
    if (on)
        m_state |= static_cast<unsigned>(state);
    else
        m_state &= ~static_cast<unsigned>(state);
}

void Component::setDesigning(bool designing, bool includeOwned)
{
    setState(ComponentState::Designing, designing);
    if (includeOwned)
        for (Component* component : m_components)
            component->setDesigning(designing, true);
}

void Component::freeNotification(Component* component)
{
    if (!component || component == this)
        return;
    // Linked both ways: whichever goes first tells the other and removes both entries, so neither
    // list keeps a pointer to a freed component.
    notifyWhenFreed(component);
    component->notifyWhenFreed(this);
}

void Component::notifyWhenFreed(Component* watcher)
{
    // A second request is ignored, so a watcher is told once.
    if (watcher && watcher != this && std::find(m_freeNotifies.begin(), m_freeNotifies.end(), watcher) == m_freeNotifies.end())
        m_freeNotifies.push_back(watcher);
}

void Component::removeFreeNotification(Component* component)
{
    if (!component)
        return;
    std::erase(m_freeNotifies, component);
    std::erase(component->m_freeNotifies, this);
}

void Component::notification(Component* component, Operation operation)
{
    if (operation == Operation::Remove && component)
        removeFreeNotification(component);
    // A copy: a component may remove itself while it hears of another one's removal.
    const std::vector<Component*> owned = m_components;
    for (Component* child : owned)
        if (child != component)
            child->notification(component, operation);
}

void Component::loaded()
{
    setState(ComponentState::Loading, false);
}

void Component::getChildren(const std::function<void(Component*)>& proc, Component* root)
{
    if (root != this)
        return;
    // Walks the live list, so proc must not add or remove owned components.
    for (Component* child : m_components)
        if (!child->hasParent())
            proc(child);
}

void Component::readState(Reader& reader)
{
    reader.readData(*this);
}

void Component::writeState(Writer& writer)
{
    writer.writeData(*this);
}

void Component::publishHandler(const std::string& name, std::any handler)
{
    // Keys are upper case, so findHandler ignores case; publishing a name again replaces its
    // handler.
    m_handlers[upperCase(name)] = std::move(handler);
}

const std::any* Component::findHandler(std::string_view name) const
{
    const auto found = m_handlers.find(upperCase(name));
    return found == m_handlers.end() ? nullptr : &found->second;
}

} // namespace tk
