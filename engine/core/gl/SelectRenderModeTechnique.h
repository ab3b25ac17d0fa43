#pragma once
// Picking with GL's selection render mode: the scene is rendered once in GL_SELECT mode with
// a name loaded before each object, and GL reports a hit record (name count, nearest and
// farthest depth, names) for every name whose drawing reached the view volume. Names that
// a renderer pushes below an object's own name become the hit's sub-objects.
//
// The selection buffer holds four entries per expected object (a hit with one name); when
// the hits overflow it, stop() fails and the next pass expects twice as many objects, so that
// many hits cost few passes.

#include "engine/core/gl/SelectTechnique.h"

#include <cstdint>
#include <vector>

namespace engine {

class SelectRenderModeTechnique : public SelectTechnique {
public:
    SelectRenderModeTechnique() { m_objectCountGuess = minimumGuess; }

    // Whether the current context offers selection mode (GL 1.1).
    static bool isSupported();

    // Values below 8 become 8.
    void setObjectCountGuess(int guess) override;
    // The object that the next setCurrentObject() call will name (null before that call).
    UpdatableComponent* currentObject() const override;
    // Names the object with the next name (0, 1, ...) for what is drawn from now on.
    void setCurrentObject(UpdatableComponent* object) override;
    void start() override;
    // Leaves selection mode; false when the hits did not fit.
    bool stop() override;
    // Reads the hit records; a record without names, with a first name that no object was
    // given, or running past the buffer gives no hit.
    void fillPickingList(PickList& list) override;
    using SelectTechnique::fillPickingList;

    static constexpr int minimumGuess = 8;

private:
    static constexpr std::size_t initialObjectSlots = 512;

    std::vector<std::uint32_t> m_buffer;
    std::size_t m_selectSize { 0 }; // the entries GL may write
    std::vector<UpdatableComponent*> m_objectStack { initialObjectSlots, nullptr };
    std::uint32_t m_currentName { 0 };
};

} // namespace engine
