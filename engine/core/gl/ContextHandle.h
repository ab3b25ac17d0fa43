#pragma once

#include "engine/core/gl/GlTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Context;

// A GL object name (display list, texture, buffer, ...) that belongs to one rendering context,
// or to every context of a sharing group. The owner asks for the name of the current context
// and gets it created on first use; each context keeps its own, loses it when it is destroyed,
// and is told when the owner's data changed so that it uploads again.
//
// Every handle is registered with the context manager while it lives. A descendant that deletes
// names must call destroyHandle() in its own destructor.
class ContextHandle {
public:
    ContextHandle();
    virtual ~ContextHandle();
    ContextHandle(const ContextHandle&) = delete;
    ContextHandle& operator=(const ContextHandle&) = delete;

    // Whether one name may serve every context of a sharing group.
    virtual bool isShareable() const { return true; }
    // Whether name still names a live object in the current context.
    virtual bool isValidName(GLuint) const { return true; }
    // Whether the current context supports the object kind.
    virtual bool isSupported() const { return true; }

    // The name in the current context; 0 when there is none (or no context is current).
    GLuint handle();
    // The name in the current context, made (or taken from a sharing context) when missing.
    GLuint allocateHandle();
    // Deletes the name in every context that holds one, activating each on the way; the
    // current context is current again afterwards.
    void destroyHandle();
    // Whether the context (the current one when null) holds a name.
    bool isAllocatedForContext(const Context* context = nullptr);
    // The current context when it holds a name, else the first context that holds one.
    Context* renderingContext() const;

    // Whether the current context must upload the owner's data (no name yet, or changed).
    bool isDataNeedUpdate();
    bool isDataCompletelyUpdated() const;
    // The current context (and for shareable names its whole group) has the data now.
    void notifyDataUpdated();
    // The owner's data changed: every context must upload again.
    void notifyChangesOfData();
    // Whether another context of the current one's group holds a name too.
    bool isShared() const;

    // Deletes the current context's name, unless another context of its group still uses it,
    // and forgets it. Called for every handle when a context is destroyed.
    void releaseCurrentContextName();
    // Drops the records of a context that no longer exists.
    void forgetContext(const Context& context);

    // Called with a context before its frame when the handle needs preparing.
    std::function<void(Context&)> onPrepare;

protected:
    // A new name in the current context; 0 when none could be made.
    virtual GLuint doAllocateHandle() = 0;
    // Deletes a name in the current context.
    virtual void doDestroyHandle(GLuint& name) = 0;

private:
    struct Record {
        Context* context { nullptr };
        GLuint name { 0 };
        bool changed { false };
    };

    // The index of the first record of the context (entry 0, the record of no context, when
    // there is none).
    std::size_t findRecord(const Context* context) const;
    Record& currentRecord();
    void eraseRecord(std::size_t index);
    bool heldByAnotherSharer(const Context& context) const;
    void deleteName(Context& context, GLuint& name);

    std::vector<Record> m_records { Record {} };
    std::size_t m_last { 0 };
};

[[noreturn]] void throwAllocationFailed();

// A new handle of the given kind with a name allocated in the current context; when
// failIfAllocationFailed, a missing name raises a ContextError.
template <typename Handle>
std::unique_ptr<Handle> createAndAllocate(bool failIfAllocationFailed)
{
    auto handle = std::make_unique<Handle>();
    handle->allocateHandle();
    if (failIfAllocationFailed && handle->handle() == 0)
        throwAllocationFailed();
    return handle;
}

} // namespace engine
