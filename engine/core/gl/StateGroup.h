#pragma once
// What the groups of the state cache share: the display-list recording of one context and the
// two rules by which a cached value reaches GL.
//
// The change rule: skip when the value equals the cached one and no list is recorded; while
// recording, add the setter's attribute group to the list and leave the cache alone, otherwise
// store the value; then call GL. The plain rule (bindings, pixel storage): skip when equal,
// store, call GL; never recorded, because that state is not display-list state.

#include "engine/core/gl/StateEnums.h"

#include <cstddef>
#include <vector>

namespace engine {

class EntryPoints;

inline GLboolean glBoolean(bool value)
{
    return value ? 1 : 0;
}

// Which attribute groups each display list changes while it is compiled.
class ListRecording {
public:
    // Display lists named 1 .. trackedListCount record their state; others are called bare.
    static constexpr GLuint trackedListCount = 0xFFFFF;

    ListRecording() : m_listStates(trackedListCount) {}

    bool insideList() const { return m_insideList; }
    // Starts recording the list of that name afresh; the name must be tracked.
    void begin(GLuint list);
    void end() { m_insideList = false; }
    void record(StateType group) { m_listStates[m_currentList].insert(group); }
    // The groups a list changed; none for a list that was never recorded or is not tracked.
    StateTypes touched(GLuint list) const;

private:
    std::vector<StateTypes> m_listStates;
    std::size_t m_currentList { 0 };
    bool m_insideList { false };
};

// The base of each group of cached state: the GL it talks to, the recording it follows and
// the change rules.
class StateGroup {
public:
    StateGroup(const StateGroup&) = delete;
    StateGroup& operator=(const StateGroup&) = delete;

protected:
    StateGroup(EntryPoints& gl, ListRecording& recording) : m_gl(gl), m_recording(recording) {}
    ~StateGroup() = default;

    bool insideList() const { return m_recording.insideList(); }
    void recordGroup(StateType group) { m_recording.record(group); }

    // The change rule; false when the call was skipped.
    template <typename Value, typename Send>
    bool changeRule(Value& cached, const Value& value, StateType group, Send send)
    {
        if (!insideList() && cached == value)
            return false;
        if (insideList())
            recordGroup(group);
        else
            cached = value;
        send();
        return true;
    }
    // The change rule for a value kept in more than one field.
    template <typename Store, typename Send>
    void changeRuleWith(bool same, StateType group, Store store, Send send)
    {
        if (!insideList() && same)
            return;
        if (insideList())
            recordGroup(group);
        else
            store();
        send();
    }
    // The plain rule.
    template <typename Value, typename Send>
    void plainRule(Value& cached, const Value& value, Send send)
    {
        if (cached == value)
            return;
        cached = value;
        send();
    }
    // A capability outside the tracked set, switched by the plain rule.
    void setCapability(bool& cached, GLenum cap, bool flag);

    EntryPoints& m_gl;

private:
    ListRecording& m_recording;
};

} // namespace engine
