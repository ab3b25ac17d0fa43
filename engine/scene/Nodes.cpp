/*
 * Stores a list of points and offers geometry on it: arcs, averages, tangents, extents, transforms
 * and a spline through the points. Edits through a node's setters report a change for that node,
 * while bulk operations write the coordinates directly and report once at the end. Both ways lead
 * to notifyChange, which stays silent during an open update and otherwise tells the owner if it
 * can listen. Most geometry reads just X, Y and Z; W is carried along.
 */
#include "engine/scene/Nodes.h"

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/Notifiable.h"
#include "engine/scene/CubicSpline.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Format.h"
#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Properties.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

Node::Node(tk::Collection* collection) : tk::CollectionItem(collection) {}

const tk::ClassInfo& Node::staticClassInfo()
{
    using C = Node;
    static const tk::ClassInfo info("TGLNode", &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<C>("X", &C::x, &C::setX),
            tk::property<C>("Y", &C::y, &C::setY),
            tk::property<C>("Z", &C::z, &C::setZ),
        });
    return info;
}

void Node::setCoordinate(int index, float value)
{
    // The index is not checked: it must be a valid position in the four-component vector, 3 being
    // W.
    float& field = m_coords[static_cast<std::size_t>(index)];
    if (field == value)
        return;
    field = value;
    changed(false);
}

void Node::setAsVector(const Vector4f& value)
{
    if (value == m_coords)
        return;
    m_coords = value;
    changed(false);
}

void Node::setAsAffineVector(const Vector3f& value)
{
    // Sets W to 0 even if the node had 1 before, so a node that differs in W alone still counts as
    // changed.
    setAsVector(Vector4f { value.x, value.y, value.z, 0 });
}

std::string Node::displayName() const
{
    // Invariant settings keep the text the same in every locale, for example "1.0000; -2.5000;
    // 0.0000".
    return tk::format(tk::invariantFormatSettings(), "%.4f; %.4f; %.4f",
        { double(m_coords.x), double(m_coords.y), double(m_coords.z) });
}

void Node::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const Node*>(&source)) {
        setAsVector(other->m_coords);
        // The base class is asked only about sources that are not nodes.
        return;
    }
    tk::CollectionItem::assign(source);
}

Nodes::Nodes(tk::Persistent* owner, ItemFactory factory) : tk::Collection(std::move(factory), owner)
{
    setPropertyName("Nodes");
}

const tk::ClassInfo& Nodes::staticClassInfo()
{
    static const tk::ClassInfo info("TGLNodes", &tk::Collection::staticClassInfo(), {});
    return info;
}

// Copies positions including W into plain nodes; what a derived node adds, such as a colour, is
// not carried over. The caller owns the result.
std::unique_ptr<Nodes> Nodes::createCopy(tk::Persistent* owner) const
{
    auto copy = std::make_unique<Nodes>(owner);
    copy->beginUpdate();
    for (int i = 0; i < count(); ++i)
        copy->add()->setAsVector(node(i)->asVector());
    copy->endUpdate();
    return copy;
}

Node* Nodes::first() const
{
    return count() > 0 ? node(0) : nullptr;
}

Node* Nodes::last() const
{
    return count() > 0 ? node(count() - 1) : nullptr;
}

void Nodes::addNode(const CustomCoordinates* coordinates)
{
    Node* n = add();
    // With null coordinates the new node keeps the position it was created with.
    if (coordinates)
        n->setAsVector(coordinates->asVector());
}

void Nodes::addNode(float x, float y, float z)
{
    addNode(Vector4f { x, y, z, 1 });
}

void Nodes::addNode(const Vector4f& value)
{
    add()->setAsVector(value);
}

void Nodes::addNode(const Vector3f& value)
{
    add()->setAsAffineVector(value);
}

// Adds segments + 1 nodes, both ends included. Radii 2 and 1 from 0 to 90 degrees in 2 segments
// give about (2, 0), (1.41, 0.71) and (0, 1) around the centre. Zero segments add one node at the
// start angle, and a negative number adds none.
void Nodes::addXYArc(float xRadius, float yRadius, float startAngle, float stopAngle, int segments, const Vector3f& centre)
{
    if (segments < 0)
        return;
    beginUpdate();
    try {
        const float a0 = startAngle * degreesToRadians;
        // The test avoids a division by zero for the single-node case.
        const float step = segments > 0 ? (stopAngle * degreesToRadians - a0) / static_cast<float>(segments) : 0;
        for (int i = 0; i <= segments; ++i) {
            const float angle = a0 + static_cast<float>(i) * step;
            // Writing through the address bypasses the setters and their change reports, so the
            // surrounding update covers the whole arc.
            float* coords = add()->asAddress();
            coords[0] = centre.x + xRadius * std::cos(angle);
            coords[1] = centre.y + yRadius * std::sin(angle);
            coords[2] = centre.z;
            coords[3] = 1;
        }
    } catch (...) {
        // Closes the update on failure too; otherwise the collection would stay silent from then
        // on.
        endUpdate();
        throw;
    }
    endUpdate();
}

Vector3f Nodes::barycenter() const
{
    if (count() == 0)
        return {};
    Vector3f sum {};
    for (int i = 0; i < count(); ++i)
        sum = sum + node(i)->asAffineVector();
    return sum * (1.0f / static_cast<float>(count()));
}

Vector3f Nodes::normal() const
{
    if (count() < 3)
        return {};
    // Uses the first three nodes alone, so the result stands for the whole outline only if that is
    // flat and these three are not in line.
    return triangleNormal(node(0)->asAffineVector(), node(1)->asAffineVector(), node(2)->asAffineVector());
}

// Gives the unit direction of the path at a node, taken between its two neighbours. For nodes at x
// = 0, 1 and 3, index 1 gives 3 - 0, normalized to (1, 0, 0). The first and last nodes use their
// one neighbour, and a single node gives zero.
Vector3f Nodes::vector(int index) const
{
    if (index < 0 || index >= count())
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    const auto at = [this](int i) { return node(i)->asAffineVector(); };
    constexpr float minimum = 1e-5f;
    Vector3f v;
    if (index == 0) {
        if (count() == 1)
            return {};
        v = at(1) - at(0);
    } else {
        v = at(index + 1 < count() ? index + 1 : index) - at(index - 1);
    }
    // The neighbours can coincide, as when a path goes from A to B and back to A. The search then
    // looks for the nearest later node far enough away, and after that for an earlier one. The
    // limit applies to the squared length, so it means a distance of about 0.003.
    if (squaredNorm(v) < minimum) {
        bool found = false;
        for (int k = 1; !found && index + k < count(); ++k) {
            v = at(index + k) - at(index);
            found = squaredNorm(v) > minimum;
        }
        // Back as far as the first node.
        for (int k = 1; !found && index - k >= 0; ++k) {
            // Subtracted in this order so that the direction still points forward along the path.
            v = at(index) - at(index - k);
            found = squaredNorm(v) > minimum;
        }
        if (!found)
            return {};
    }
    return normalized(v);
}

void Nodes::getExtents(Vector3f& min, Vector3f& max) const
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Starting from reversed infinities lets the first node set both bounds; with no nodes min
    // stays above max, which callers can test for.
    min = { infinity, infinity, infinity };
    max = { -infinity, -infinity, -infinity };
    for (int i = 0; i < count(); ++i) {
        const Vector3f p = node(i)->asAffineVector();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // fmin and fmax pass over a NaN coordinate instead of spreading it into the bounds.
            min[axis] = std::fmin(min[axis], p[axis]);
            max[axis] = std::fmax(max[axis], p[axis]);
        }
    }
}

Vector3f Nodes::largestAbsoluteCoordinates() const
{
    // Starting from zero makes an empty list give a zero extent.
    Vector3f extent {};
    for (int i = 0; i < count(); ++i) {
        const Vector3f p = node(i)->asAffineVector();
        for (std::size_t axis = 0; axis < 3; ++axis)
            extent[axis] = std::fmax(extent[axis], std::fabs(p[axis]));
    }
    return extent;
}

// Applies a change to each position in place, leaves W alone and reports once, so moving 100 nodes
// causes one notification rather than 100.
template <typename Change>
void Nodes::transformNodes(Change change)
{
    for (int i = 0; i < count(); ++i) {
        float* coords = node(i)->asAddress();
        Vector3f p { coords[0], coords[1], coords[2] };
        change(p);
        coords[0] = p.x;
        coords[1] = p.y;
        coords[2] = p.z;
    }
    notifyChange();
}

void Nodes::translate(const Vector3f& delta)
{
    transformNodes([&](Vector3f& p) { p = p + delta; });
}

void Nodes::scale(const Vector3f& factors)
{
    transformNodes([&](Vector3f& p) { p = { p.x * factors.x, p.y * factors.y, p.z * factors.z }; });
}

void Nodes::scale(float factor)
{
    transformNodes([&](Vector3f& p) { p = p * factor; });
}

void Nodes::rotateAroundX(float angle)
{
    const float sn = std::sin(angle * degreesToRadians);
    const float cs = std::cos(angle * degreesToRadians);
    // The new vector is built in full before it replaces p, so both rows read the old Y and Z. At
    // 90 degrees (0, 1, 0) goes to (0, 0, -1).
    transformNodes([&](Vector3f& p) { p = { p.x, cs * p.y + sn * p.z, cs * p.z - sn * p.y }; });
}

void Nodes::rotateAroundY(float angle)
{
    const float sn = std::sin(angle * degreesToRadians);
    const float cs = std::cos(angle * degreesToRadians);
    // At 90 degrees (1, 0, 0) goes to (0, 0, -1).
    transformNodes([&](Vector3f& p) { p = { cs * p.x + sn * p.z, p.y, cs * p.z - sn * p.x }; });
}

void Nodes::rotateAroundZ(float angle)
{
    const float sn = std::sin(angle * degreesToRadians);
    const float cs = std::cos(angle * degreesToRadians);
    // At 90 degrees (1, 0, 0) goes to (0, 1, 0).
    transformNodes([&](Vector3f& p) { p = { cs * p.x - sn * p.y, cs * p.y + sn * p.x, p.z }; });
}

// Splits the positions into one array per axis and passes null for the fourth.
// Lines::drawCubicSpline evaluates the result by node index, so 1.5 lies halfway between nodes 1
// and 2 in parameter.
std::unique_ptr<CubicSpline> Nodes::createNewCubicSpline() const
{
    std::vector<float> xs(static_cast<std::size_t>(count()));
    std::vector<float> ys(xs.size());
    std::vector<float> zs(xs.size());
    for (int i = 0; i < count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        xs[k] = node(i)->x();
        ys[k] = node(i)->y();
        zs[k] = node(i)->z();
    }
    return std::make_unique<CubicSpline>(xs.data(), ys.data(), zs.data(), nullptr, count());
}

void Nodes::notifyChange()
{
    if (updateCount() != 0)
        return;
    // An owner that is not Notifiable, or no owner at all, is passed over quietly.
    if (auto* listener = dynamic_cast<Notifiable*>(owner()))
        listener->notifyChange(this);
}

void Nodes::update(tk::CollectionItem*)
{
    // Which item changed makes no difference: the owner is told about the list as a whole.
    notifyChange();
}

} // namespace engine
