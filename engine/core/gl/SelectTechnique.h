#pragma once
// A way of finding the objects a render pass draws inside a pick region. A pick sets the
// expected object count, calls start(), renders the scene giving each object to
// setCurrentObject() before drawing it, and calls stop(); when stop() returns false the
// results did not fit and the pass is repeated (the technique has raised its guess).
// fillPickingList() then hands over the hits.

#include "engine/core/gl/PickList.h"

#include <memory>

namespace engine {

class UpdatableComponent;

class SelectTechnique {
public:
    virtual ~SelectTechnique() = default;

    int objectCountGuess() const { return m_objectCountGuess; }
    virtual void setObjectCountGuess(int guess) = 0;
    // The hits of the last pass; negative when they did not fit.
    int hits() const { return m_hits; }
    void setHits(int hits) { m_hits = hits; }

    virtual UpdatableComponent* currentObject() const = 0;
    virtual void setCurrentObject(UpdatableComponent* object) = 0;
    virtual void start() = 0;
    virtual bool stop() = 0;
    // Replaces the list's records with the hits of the last pass.
    virtual void fillPickingList(PickList& list) = 0;
    // The same into a new list in GL's order when `list` is null.
    void fillPickingList(std::unique_ptr<PickList>& list)
    {
        if (!list)
            list = std::make_unique<PickList>(PickSortType::Default);
        fillPickingList(*list);
    }

protected:
    int m_objectCountGuess { 0 };
    int m_hits { 0 };
};

} // namespace engine
