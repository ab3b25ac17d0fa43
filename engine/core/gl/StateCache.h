#pragma once

#include "engine/core/gl/BindingState.h"
#include "engine/core/gl/BlendingState.h"
#include "engine/core/gl/DepthStencilState.h"
#include "engine/core/gl/GlLimits.h"
#include "engine/core/gl/LightingState.h"
#include "engine/core/gl/PixelStoreState.h"
#include "engine/core/gl/RasterizationState.h"
#include "engine/core/gl/StateEnums.h"
#include "engine/core/gl/StateGroup.h"

#include <array>

namespace engine {

class EntryPoints;

// The engine's shadow copy of the GL server state of one rendering context. Renderers change
// GL state through it, and it calls GL only when a value differs from what it believes GL holds.
// While a display list is compiled it records which attribute groups the list changes, so that
// calling the list can save and restore exactly those groups.
//
// The state is kept in groups (bindings, rasterisation, blending, depth and stencil, lighting,
// pixel storage), each with its change rule (StateGroup.h); the cache itself holds the tracked
// capabilities, the display lists, the running queries and the implementation limits.
//
// The cache assumes that its context is current whenever it is used. It does not follow state
// that is changed behind its back; the reset operations force the common values back.
class StateCache {
public:
    static constexpr GLuint trackedListCount = ListRecording::trackedListCount;

    explicit StateCache(EntryPoints& gl);
    StateCache(const StateCache&) = delete;
    StateCache& operator=(const StateCache&) = delete;

    BindingState& bindings() { return m_bindings; }
    const BindingState& bindings() const { return m_bindings; }
    RasterizationState& rasterization() { return m_rasterization; }
    const RasterizationState& rasterization() const { return m_rasterization; }
    BlendingState& blending() { return m_blending; }
    const BlendingState& blending() const { return m_blending; }
    DepthStencilState& depthStencil() { return m_depthStencil; }
    const DepthStencilState& depthStencil() const { return m_depthStencil; }
    LightingState& lighting() { return m_lighting; }
    const LightingState& lighting() const { return m_lighting; }
    PixelStoreState& pixelStore() { return m_pixelStore; }
    const PixelStoreState& pixelStore() const { return m_pixelStore; }
    GlLimits& limits() { return m_limits; }

    // Capabilities. perform* switch unconditionally and ignore list recording.
    States states() const { return m_states; }
    void enable(State state);
    void disable(State state);
    void performEnable(State state);
    void performDisable(State state);
    void pushAttrib(StateTypes types);
    void popAttrib();

    // Display lists; only GL_COMPILE is supported and lists do not nest.
    void newList(GLuint list, GLenum mode);
    void endList();
    void callList(GLuint list);
    bool insideList() const { return m_recording.insideList(); }

    // Queries; one of each type may run at a time.
    void beginQuery(QueryType type, GLuint name);
    void endQuery(QueryType type);
    GLuint currentQuery(QueryType type) const { return m_currentQuery[static_cast<int>(type)]; }

    // Polygon mode, material colours, texture bindings and front face back to their defaults.
    void resetAll();

private:
    EntryPoints& m_gl;
    ListRecording m_recording;
    States m_states;
    GlLimits m_limits;
    BindingState m_bindings;
    RasterizationState m_rasterization;
    BlendingState m_blending;
    DepthStencilState m_depthStencil;
    LightingState m_lighting;
    PixelStoreState m_pixelStore;
    std::array<GLuint, queryTypeCount> m_currentQuery {};
};

} // namespace engine
