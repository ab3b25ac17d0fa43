#pragma once
// A named object in an ownership tree. The owner deletes what it owns; a name is unique
// (case-insensitively) among one owner's components. Components that want to hear when
// another one goes away ask it for freeNotification(); every owned component also hears,
// through its owner, of components inserted into or removed from that owner.
//
// For streaming, getChildren() lists what a component writes below itself, and a reader
// gives each child its parent with setParentComponent(); a root component offers the
// event handlers that layouts bind by name (publishHandler).

#include "toolkit/base/Persistent.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Reader;
class Writer;

enum class ComponentState : unsigned {
    Loading = 1,
    Reading = 2,
    Writing = 4,
    Destroying = 8,
    Designing = 16,
    Ancestor = 32,
    Inline = 64,
};

enum class Operation { Insert, Remove };

class Component : public Persistent {
public:
    explicit Component(Component* owner = nullptr);
    ~Component() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Component* owner() const override { return m_owner; }
    const std::string& name() const { return m_name; }
    // Throws Exception when the name is not an identifier or another component of the
    // same owner has it.
    virtual void setName(const std::string& name);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    std::string namePath() const override { return m_name; }

    const std::vector<Component*>& components() const { return m_components; }
    int componentCount() const { return static_cast<int>(m_components.size()); }
    Component* component(int index) const;
    int componentIndex() const;
    // An owned component by name (case-insensitive); null when there is none.
    Component* findComponent(std::string_view name) const;
    void insertComponent(Component* component);
    void removeComponent(Component* component);
    // Deletes every owned component, last first.
    void destroyComponents();

    // A sub-component is part of its owner's make-up (one of its properties) rather than an
    // item of its own: a tree that streams or moves its children leaves it where it is.
    bool isSubComponent() const { return m_subComponent; }
    void setSubComponent(bool value) { m_subComponent = value; }

    bool hasState(ComponentState state) const { return (m_state & static_cast<unsigned>(state)) != 0; }
    void setState(ComponentState state, bool on);
    void setDesigning(bool designing, bool includeOwned = true);

    void freeNotification(Component* component);
    void removeFreeNotification(Component* component);
    // Tells `watcher` when this component goes, as freeNotification does, but one way only:
    // for a watch that always lets go (removeFreeNotification) before it goes itself, so that
    // it needs no list of its own. Watches are taken around every handler and realignment,
    // and the list a two-way link gives each of them would cost a block of the heap.
    void notifyWhenFreed(Component* watcher);
    // Called when `component` was inserted or is being removed; the default passes it
    // on to every owned component.
    virtual void notification(Component* component, Operation operation);
    // Called once a reader has read this component and all others of the tree; the
    // default ends the Loading state.
    virtual void loaded();

    // Streaming hooks. The default root lists the components it owns that have no
    // parent component; parents that stream their children override it.
    virtual void getChildren(const std::function<void(Component*)>& proc, Component* root);
    virtual Component* parentComponent() const { return nullptr; }
    bool hasParent() const { return parentComponent() != nullptr; }
    virtual void setParentComponent(Component*) {}
    virtual void setChildOrder(Component*, int) {}
    // Reads this component's properties and children; overridable around the reading.
    virtual void readState(Reader& reader);
    virtual void writeState(Writer& writer);

    // Event handlers that layouts read below this root may bind to, by name. `handler`
    // holds a std::function of the event's signature.
    void publishHandler(const std::string& name, std::any handler);
    const std::any* findHandler(std::string_view name) const;

protected:
    // Marks this component as going and tells every component that asked (freeNotification,
    // notifyWhenFreed) that it goes, dropping the links both ways. The base destructor does so
    // once the derived members are gone; a derived destructor calls it first when what hears
    // of it may still read those members (a watcher's handler that repaints with them).
    void notifyRemoval();

private:
    void validateRename(Component* component, const std::string& name) const;

    Component* m_owner { nullptr };
    std::string m_name;
    int m_tag { 0 };
    unsigned m_state { 0 };
    bool m_subComponent { false };
    std::vector<Component*> m_components;
    std::vector<Component*> m_freeNotifies;
    std::map<std::string, std::any, std::less<>> m_handlers;
};

} // namespace tk
