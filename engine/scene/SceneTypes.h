#pragma once
// The small value types of the scene-object tree: flag sets for the object styles, the
// change flags and the bounding-box cache flags, and the interface through which a tree
// reaches the scene that holds it.

#include <initializer_list>
#include <type_traits>

namespace engine {

class BaseSceneObject;

// A set of the values of a small enumeration, one bit per value.
template <typename E>
class FlagSet {
public:
    constexpr FlagSet() = default;
    constexpr FlagSet(std::initializer_list<E> flags)
    {
        for (E flag : flags)
            m_bits |= bit(flag);
    }

    constexpr bool has(E flag) const { return (m_bits & bit(flag)) != 0; }
    constexpr void set(E flag) { m_bits |= bit(flag); }
    constexpr void clear(E flag) { m_bits &= ~bit(flag); }
    constexpr void set(E flag, bool on) { on ? set(flag) : clear(flag); }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr unsigned bits() const { return m_bits; }
    static constexpr FlagSet fromBits(unsigned bits)
    {
        FlagSet set;
        set.m_bits = bits;
        return set;
    }
    constexpr bool operator==(const FlagSet&) const = default;

private:
    static constexpr unsigned bit(E flag) { return 1u << static_cast<std::underlying_type_t<E>>(flag); }
    unsigned m_bits { 0 };
};

enum class ObjectStyle { DirectDraw, IgnoreDepthBuffer, NoVisibilityCulling };
using ObjectStyles = FlagSet<ObjectStyle>;

// Transformation: the local matrix must be rebuilt (and the change was reported);
// AbsoluteMatrix, InvAbsoluteMatrix: those caches are stale; Structure: the drawing changed.
enum class ObjectChange { Transformation, AbsoluteMatrix, InvAbsoluteMatrix, Structure };
using ObjectChanges = FlagSet<ObjectChange>;

// Child: the box of the children is stale; Structure: the object's own box is stale.
enum class BoundingBoxChange { Child, Structure };
using BoundingBoxChanges = FlagSet<BoundingBoxChange>;

// What a scene-object tree needs of the scene that holds it: change reports (a repaint
// request), an update bracket, and the light slots of the lights in a subtree.
class SceneHost {
public:
    virtual void notifyChange(BaseSceneObject* sender) = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void addLights(BaseSceneObject* subtree) = 0;
    virtual void removeLights(BaseSceneObject* subtree) = 0;
    // The node that holds the scene's top-level objects.
    virtual BaseSceneObject* rootObject() const = 0;

protected:
    ~SceneHost() = default;
};

} // namespace engine
