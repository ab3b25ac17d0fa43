/*
 * Keeps the scene tree: nodes with a transform, children, optional behaviours and effects, and
 * flags for what is stale. The coordinate holders feed the local matrix; a change to them marks
 * absolute matrices dirty down the tree and bounding boxes dirty up it, and the matrices are
 * rebuilt when next asked for. A node deletes its children with itself and takes its scene from
 * the tree, so setScene hands the scene down and drops the GL handles made for the former one.
 * Changes reach the scene through notifyChange, which stays silent during loading and while an
 * update bracket is open.
 */
#include "engine/scene/BaseSceneObject.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/ScopedFlag.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Writer.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::unique_ptr<Coordinates3> makeHolder(BaseSceneObject* owner, const Vector4f& value, CoordinatesStyle style)
{
    return std::make_unique<Coordinates3>(owner, value, style);
}

// Right := Direction x Up, falling back to the Z and then the X axis when the two are
// (nearly) parallel.
Vector4f repairedRight(const Vector4f& direction, const Vector4f& up)
{
    // With direction and up both (0, 1, 0) this product is zero, and Z x up gives (-1, 0, 0). If
    // both are the Z axis, that second product is zero too, and X x up gives (0, -1, 0).
    Vector4f right = crossProduct(direction, up);
    if (vectorLength(right) < 1e-5f)
        right = crossProduct(Vector4f::zAxis(), up);
    if (vectorLength(right) < 1e-5f)
        right = crossProduct(Vector4f::xAxis(), up);
    return right;
}

// The value is stored before it is reported, so whoever hears of the change reads the unit vector.
void setNormalized(Coordinates3& holder, const Vector4f& value)
{
    holder.setDirectVector(normalized(value));
    holder.notifyChange(&holder);
}

// A collection stored as raw data, through a reader or writer of its own; written only when
// it exists and holds items. `make` gives the collection to read into, created on demand.
void defineCollectionProperty(
    tk::Filer& filer, std::string_view name, const XCollection* existing, const std::function<XCollection&()>& make)
{
    // The read handler holds `make` by reference, so it is usable only until this function
    // returns. The write handler dereferences `existing`, which may be null; the last argument is
    // false in that case.
    filer.defineBinaryProperty(
        name,
        [&make](tk::Stream& stream) {
            tk::Reader reader(stream);
            make().readFromFiler(reader);
        },
        [existing](tk::Stream& stream) {
            tk::Writer writer(stream);
            existing->writeToFiler(writer);
        },
        existing && existing->count() > 0);
}

} // namespace

// One handler slot for the whole program, created on first use. Setting a new handler replaces the
// previous one, and an empty slot is skipped in setName.
std::function<void(BaseSceneObject&)>& sceneObjectNameChanged()
{
    static std::function<void(BaseSceneObject&)> event;
    return event;
}

// These defaults give an identity local matrix: the X axis is up x direction, here Y x Z = (1, 0,
// 0), the scale is one and the position is the origin.
BaseSceneObject::BaseSceneObject(tk::Component* owner)
    : CoordinatesUpdatableComponent(owner)
    , m_position(makeHolder(this, Vector4f::nullPoint(), CoordinatesStyle::Point))
    , m_direction(makeHolder(this, Vector4f::zAxis(), CoordinatesStyle::Vector))
    , m_up(makeHolder(this, Vector4f::yAxis(), CoordinatesStyle::Vector))
    , m_scaling(makeHolder(this, Vector4f::oneVector(), CoordinatesStyle::Vector))
    , m_rotation(makeHolder(this, Vector4f::nullVector(), CoordinatesStyle::Vector))
{
}

BaseSceneObject::~BaseSceneObject()
{
    // The order matters. The cameras go while the node still has its parent and scene. Leaving the
    // parent comes before deleteChildren, so the parent releases the lights while the subtree is
    // whole, and the box flag raised in deleteChildren no longer climbs to it.
    deleteChildCameras();
    m_effects.reset();
    m_behaviours.reset();
    if (m_parent)
        m_parent->remove(this, false);
    deleteChildren();
}

const tk::ClassInfo& BaseSceneObject::staticClassInfo()
{
    using C = BaseSceneObject;
    // Built once, on the first call, and linked to the parent class's table. Direction, Position,
    // Scale and Up have a getter alone: they are holder objects that are changed in place, not
    // replaced.
    static const tk::ClassInfo info("TGLBaseSceneObject", &CoordinatesUpdatableComponent::staticClassInfo(),
        {
            tk::enumProperty<C>("ObjectsSorting", &C::objectsSorting, &C::setObjectsSorting, objectsSortingNames())
                .defaultValue(0),
            tk::enumProperty<C>(
                "VisibilityCulling", &C::visibilityCulling, &C::setVisibilityCulling, visibilityCullingNames())
                .defaultValue(0),
            tk::objectProperty<C>("Direction", [](const C& c) { return &c.direction(); }),
            tk::property<C>("PitchAngle", &C::pitchAngle, &C::setPitchAngle),
            tk::objectProperty<C>("Position", [](const C& c) { return &c.position(); }),
            tk::property<C>("RollAngle", &C::rollAngle, &C::setRollAngle),
            tk::objectProperty<C>("Scale", [](const C& c) { return &c.scale(); }),
            tk::property<C>("ShowAxes", &C::showAxes, &C::setShowAxes).defaultValue(false),
            tk::property<C>("TurnAngle", &C::turnAngle, &C::setTurnAngle),
            tk::objectProperty<C>("Up", [](const C& c) { return &c.up(); }),
            tk::property<C>("Visible", &C::visible, &C::setVisible).defaultValue(true),
            tk::property<C>("Pickable", &C::pickable, &C::setPickable).defaultValue(true),
            tk::eventProperty<C>("OnProgress", &C::onProgress),
            tk::eventProperty<C>("OnPicked", &C::onPicked),
            tk::property<C>("TagFloat", &C::tagFloat, &C::setTagFloat),
        },
        ownedFactoryOf<C>());
    return info;
}

// --- Tree ---

int BaseSceneObject::indexOfChild(const BaseSceneObject* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

bool BaseSceneObject::hasSubChildren() const
{
    return std::any_of(m_children.begin(), m_children.end(), [](const BaseSceneObject* child) {
        return child->isSubComponent();
    });
}

int BaseSceneObject::index() const
{
    // A node without a parent has the index -1.
    return m_parent ? m_parent->indexOfChild(this) : -1;
}

void BaseSceneObject::setIndex(int index)
{
    if (!m_parent)
        return;
    BaseSceneObject* parent = m_parent;
    // Out-of-range values are pulled in: with three children, 10 becomes 2 and -5 becomes 0. The
    // list holds this node, so the upper bound is at least 0.
    index = std::clamp(index, 0, parent->count() - 1);
    if (index == this->index())
        return;
    // A node may sit in a tree that no scene holds yet: then there is no bracket to open.
    SceneHost* scene = m_scene;
    if (scene)
        scene->beginUpdate();
    // This clears m_parent, which is why the parent was copied to a local above.
    parent->remove(this, false);
    parent->insert(index, this);
    if (scene)
        scene->endUpdate();
}

void BaseSceneObject::setScene(SceneHost* scene)
{
    // An equal scene ends the walk here, so a move within one scene keeps the display lists of the
    // subtree.
    if (scene == m_scene)
        return;
    // GL names belong to the contexts of the old scene.
    if (m_scene)
        destroyHandles();
    m_scene = scene;
    for (BaseSceneObject* child : m_children)
        child->setScene(scene);
}

void BaseSceneObject::addChild(BaseSceneObject* child)
{
    // A node lives in one children list only.
    if (child->m_parent)
        child->m_parent->remove(child, false);
    if (m_scene)
        m_scene->addLights(child);
    // The list and the back pointer change together; index(), remove() and the walk up the tree
    // rely on the two agreeing.
    m_children.push_back(child);
    child->m_parent = this;
    child->setScene(m_scene);
    // Both nodes are marked: the child's absolute matrix now depends on this parent, and whatever
    // it had cached under a former one is stale.
    flagTransformation();
    child->flagTransformation();
    addBbChange(BoundingBoxChange::Child);
    // Last: the child's handler may delete this node (its scene, its form) as well.
    child->doOnAddedToParent();
}

BaseSceneObject* BaseSceneObject::addNewChild(const tk::ClassInfo& childClass)
{
    // The new node gets this node's owner, not this node, as its component owner. The tree link is
    // made separately, by addChild.
    tk::Persistent* object = childClass.create(owner());
    auto* child = dynamic_cast<BaseSceneObject*>(object);
    if (!child) {
        // The object has no owner in the tree yet, so it is freed here before the throw.
        delete object;
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    }
    addChild(child);
    return child;
}

// The child is appended and then moved, so it passes through addChild and insert, and its
// added-to-parent handler runs twice. Index 0 is in range by then, as the child is already in the
// list.
BaseSceneObject* BaseSceneObject::addNewChildFirst(const tk::ClassInfo& childClass)
{
    BaseSceneObject* child = addNewChild(childClass);
    insert(0, child);
    return child;
}

// Puts the child at an exact place, taking it from its present parent first. With three children,
// the index may be 0 to 2 for one of them and 0 to 3 for a newcomer, where 3 means the end.
void BaseSceneObject::insert(int index, BaseSceneObject* child)
{
    // Checked before anything changes: the range is that of the list once the child has left
    // it, when it is a child here already.
    const int last = child->m_parent == this ? count() - 1 : count();
    if (index < 0 || index > last)
        throw tk::listIndexError(index);
    if (child->m_parent)
        child->m_parent->remove(child, false);
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    if (child->m_scene != m_scene)
        child->destroyHandles();
    child->setScene(m_scene);
    if (m_scene)
        m_scene->addLights(child);
    child->flagTransformation();
    child->doOnAddedToParent();
}

// Unlinks a child without deleting it; the caller takes over its lifetime. A null pointer or
// another node's child is ignored. The child's m_scene is left as it is, so callers that take it
// out for good follow up with setScene(nullptr), as moveTo does.
void BaseSceneObject::remove(BaseSceneObject* child, bool keepChildren)
{
    if (!child || child->m_parent != this)
        return;
    if (m_scene)
        m_scene->removeLights(child);
    // A child that is also owned as a component has to leave that list as well, or this node would
    // still count as its owner.
    if (child->owner() == this)
        removeComponent(child);
    m_children.erase(m_children.begin() + indexOfChild(child));
    child->m_parent = nullptr;
    WalkRemovals::note();
    addBbChange(BoundingBoxChange::Child);
    if (keepChildren) {
        // The bracket turns the reports of the single moves into one. The loop runs downwards
        // because moveTo shortens the child's list. Each node is appended here, so children A, B,
        // C arrive as C, B, A; sub-components stay with the removed child.
        beginUpdate();
        for (int i = child->count() - 1; i >= 0; --i)
            if (!child->child(i)->isSubComponent())
                child->child(i)->moveTo(this);
        endUpdate();
    } else {
        notifyChange(this);
    }
}

void BaseSceneObject::deleteChildCameras()
{
    // Each child's subtree before the child. A camera's children move up to this node's end
    // of the list, where the walk reaches them again (they hold no cameras any more).
    for (int i = 0; i < count();) {
        // With children [camera holding X, B], the camera leaves and X is appended, giving [B, X].
        // The index stays at 0, since B has slipped into the freed slot; it advances only past
        // nodes that are kept.
        BaseSceneObject* node = child(i);
        node->deleteChildCameras();
        if (dynamic_cast<Camera*>(node)) {
            remove(node, true);
            delete node;
        } else {
            ++i;
        }
    }
}

void BaseSceneObject::deleteChildren()
{
    // The cameras go first, while the tree around them stands: their buffers let them go,
    // and their own children stay to be freed with the rest.
    deleteChildCameras();
    if (m_scene)
        for (BaseSceneObject* child : m_children)
            m_scene->removeLights(child);
    // Each child is unlinked before it is deleted. With m_parent null, its destructor does not
    // call remove() on this node, whose list no longer holds it.
    while (!m_children.empty()) {
        BaseSceneObject* child = m_children.back();
        m_children.pop_back();
        child->m_parent = nullptr;
        WalkRemovals::note();
        // Its lights were released above: the subtree leaves the scene before it goes.
        child->setScene(nullptr);
        delete child;
    }
    addBbChange(BoundingBoxChange::Child);
}

// Hangs the node, with its subtree, under another parent. The same parent changes nothing, not
// even the order; a null parent takes the subtree out of its scene, which also destroys its GL
// handles.
void BaseSceneObject::moveTo(BaseSceneObject* newParent)
{
    if (newParent == m_parent)
        return;
    if (m_parent)
        m_parent->remove(this, false);
    if (newParent)
        newParent->addChild(this);
    else
        setScene(nullptr);
}

void BaseSceneObject::moveUp()
{
    if (m_parent)
        m_parent->moveChildUp(index());
}

void BaseSceneObject::moveDown()
{
    if (m_parent)
        m_parent->moveChildDown(index());
}

void BaseSceneObject::moveFirst()
{
    if (m_parent)
        m_parent->moveChildFirst(index());
}

void BaseSceneObject::moveLast()
{
    if (m_parent)
        m_parent->moveChildLast(index());
}

void BaseSceneObject::moveChildUp(int index)
{
    // The first child stays where it is.
    if (index > 0) {
        exchangeChildren(index, index - 1);
    }
}

void BaseSceneObject::moveChildDown(int index)
{
    if (index < count() - 1)
        exchangeChildren(index, index + 1);
}

// This and the three related moves reorder the list in place. Parent links, scene, lights and
// matrices stay as they were, and no added-to-parent handler runs, unlike with setIndex.
void BaseSceneObject::moveChildFirst(int index)
{
    if (index == 0)
        return;
    BaseSceneObject* moved = child(index);
    m_children.erase(m_children.begin() + index);
    m_children.insert(m_children.begin(), moved);
    notifyChange(this);
}

void BaseSceneObject::moveChildLast(int index)
{
    if (index == count() - 1)
        return;
    BaseSceneObject* moved = child(index);
    m_children.erase(m_children.begin() + index);
    m_children.push_back(moved);
    notifyChange(this);
}

void BaseSceneObject::exchangeChildren(int index1, int index2)
{
    // Both indices are checked before the swap, so a throw leaves the order untouched.
    if (index1 < 0 || index1 >= count())
        throw tk::listIndexError(index1);
    if (index2 < 0 || index2 >= count())
        throw tk::listIndexError(index2);
    std::swap(m_children[static_cast<std::size_t>(index1)], m_children[static_cast<std::size_t>(index2)]);
    notifyChange(this);
}

// The lenient form: equal or out-of-range indices are ignored where exchangeChildren would throw.
void BaseSceneObject::exchangeChildrenSafe(int index1, int index2)
{
    if (index1 != index2 && index1 >= 0 && index1 < count() && index2 >= 0 && index2 < count())
        exchangeChildren(index1, index2);
}

// Looks for a direct child first, but returns it at once only when ownChildrenOnly is set.
// Otherwise the subtrees are searched, and a deeper match wins: with a child and a grandchild both
// called "Arm", the grandchild is returned. Gives null when nothing matches.
BaseSceneObject* BaseSceneObject::findChild(std::string_view name, bool ownChildrenOnly) const
{
    BaseSceneObject* direct = nullptr;
    for (BaseSceneObject* child : m_children)
        if (tk::sameText(child->name(), name)) {
            direct = child;
            break;
        }
    if (ownChildrenOnly)
        return direct;
    for (BaseSceneObject* child : m_children)
        if (BaseSceneObject* found = child->findChild(name, false))
            return found;
    return direct;
}

// --- Change reporting ---

void BaseSceneObject::endUpdate()
{
    // Brackets nest: after two beginUpdate calls, the first endUpdate lowers the count to 1 and
    // stays silent, and the second reports once for all that happened between.
    TK_ASSERT(m_updateCount >= 1, "Unbalanced Begin/EndUpdate");
    if (--m_updateCount == 0)
        notifyChange(this);
}

bool BaseSceneObject::isUpdating() const
{
    return m_updateCount != 0 || isLoading();
}

void BaseSceneObject::notifyChange(tk::Persistent*)
{
    // A report that is held back is not queued. The closing endUpdate makes up for those lost in a
    // bracket.
    if (m_scene && m_updateCount == 0 && !isLoading())
        m_scene->notifyChange(this);
}

void BaseSceneObject::flagTransformation()
{
    // Once flagged, the node stays so until refreshLocalMatrix runs, and further changes in
    // between cost nothing and send no report.
    if (m_changes.contains(ObjectChange::Transformation))
        return;
    m_changes.insert(ObjectChange::Transformation);
    // A child that computes its absolute matrix or its inverse clears one of these flags here on
    // the way. With both still set, the walk down is skipped.
    if (!m_changes.contains(ObjectChange::AbsoluteMatrix) || !m_changes.contains(ObjectChange::InvAbsoluteMatrix)) {
        m_changes.insert(ObjectChange::AbsoluteMatrix);
        m_changes.insert(ObjectChange::InvAbsoluteMatrix);
        for (BaseSceneObject* child : m_children)
            child->flagAbsoluteMatricesDirty();
    }
    // The parent's box of its children holds this node's transform: it, and every box
    // above it, is stale now.
    if (m_parent)
        m_parent->addBbChange(BoundingBoxChange::Child);
    if (!isLoading())
        notifyChange(this);
}

void BaseSceneObject::transformationChanged()
{
    flagTransformation();
}

// Marks a subtree whose ancestor has moved. Transformation stays unset, as the local matrices are
// still right; only their product with the parent's is stale.
void BaseSceneObject::flagAbsoluteMatricesDirty()
{
    if (m_changes.contains(ObjectChange::AbsoluteMatrix) && m_changes.contains(ObjectChange::InvAbsoluteMatrix))
        return;
    m_changes.insert(ObjectChange::AbsoluteMatrix);
    m_changes.insert(ObjectChange::InvAbsoluteMatrix);
    for (BaseSceneObject* child : m_children)
        child->flagAbsoluteMatricesDirty();
}

void BaseSceneObject::structureChanged()
{
    // The box of the object's own drawing is stale now, whether or not a display list is ever
    // compiled from it (objects drawn directly never compile one).
    flagShapeBoxStale();
    // Repeated changes before the flag is cleared are reported once. Directly drawn objects are
    // the exception: they report each change, since the flag may stay set for them.
    if (!m_changes.contains(ObjectChange::Structure)) {
        m_changes.insert(ObjectChange::Structure);
        notifyChange(this);
    } else if (m_objectStyle.contains(ObjectStyle::DirectDraw)) {
        notifyChange(this);
    }
}

// Ends the stale state that structureChanged began. The box is flagged again, because the shape it
// is taken from may now differ.
void BaseSceneObject::clearStructureChanged()
{
    m_changes.erase(ObjectChange::Structure);
    addBbChange(BoundingBoxChange::Structure);
}

void BaseSceneObject::flagShapeBoxStale()
{
    // Followers can form a ring: if A follows B and B follows A, the call comes back to A while
    // its flag is up and stops here.
    if (m_flaggingShapeBox)
        return;
    ScopedFlag flagging(m_flaggingShapeBox);
    addBbChange(BoundingBoxChange::Structure);
    for (BaseSceneObject* follower : m_shapeFollowers)
        follower->flagShapeBoxStale();
}

void BaseSceneObject::addShapeFollower(BaseSceneObject& follower)
{
    // Plain pointers are kept, so a follower has to be removed before it is destroyed. One added
    // twice is listed twice, and each removal takes out a single entry.
    m_shapeFollowers.push_back(&follower);
}

void BaseSceneObject::removeShapeFollower(BaseSceneObject& follower)
{
    const auto found = std::find(m_shapeFollowers.begin(), m_shapeFollowers.end(), &follower);
    if (found != m_shapeFollowers.end())
        m_shapeFollowers.erase(found);
}

void BaseSceneObject::setBbChanges(BoundingBoxChanges changes)
{
    // The parent hears of a real change only, so raising a flag that is already up does not climb
    // the tree again. Clearing flags is a change as well and marks the parent's Child flag.
    if (changes == m_bbChanges)
        return;
    m_bbChanges = changes;
    if (m_parent)
        m_parent->addBbChange(BoundingBoxChange::Child);
}

void BaseSceneObject::addBbChange(BoundingBoxChange change)
{
    BoundingBoxChanges changes = m_bbChanges;
    changes.insert(change);
    setBbChanges(changes);
}

void BaseSceneObject::destroyHandle()
{
    m_listHandle.destroyHandle();
}

// Covers the whole subtree, children before the node itself; destroyHandle handles this node
// alone.
void BaseSceneObject::destroyHandles()
{
    for (BaseSceneObject* child : m_children)
        child->destroyHandles();
    destroyHandle();
}

// --- Matrices ---

void BaseSceneObject::refreshLocalMatrix() const
{
    if (!m_changes.contains(ObjectChange::Transformation))
        return;
    // Each axis is multiplied by its own scale and the position becomes the last row. With default
    // axes, scale (2, 1, 1) and position (5, 0, 0), x is (2, 0, 0) and w is (5, 0, 0, 1).
    // m_rotation takes no part in this.
    const Vector4f& scale = m_scaling->asVector();
    m_localMatrix.x = leftVector() * scale.x;
    m_localMatrix.y = m_up->asVector() * scale.y;
    m_localMatrix.z = m_direction->asVector() * scale.z;
    m_localMatrix.w = m_position->asVector();
    m_changes.erase(ObjectChange::Transformation);
    m_changes.insert(ObjectChange::AbsoluteMatrix);
    m_changes.insert(ObjectChange::InvAbsoluteMatrix);
}

// The reference is to the cached matrix, so its content changes when a later call rebuilds it.
const Matrix4f& BaseSceneObject::matrix() const
{
    refreshLocalMatrix();
    return m_localMatrix;
}

// Splits the matrix into the holders: a z row of (0, 0, 2) gives direction (0, 0, 1) and a z scale
// of 2. The flag set at the end makes the next read rebuild the matrix from the holders, with the
// x axis derived from up and direction.
void BaseSceneObject::setMatrix(const Matrix4f& value)
{
    m_localMatrix = value;
    m_direction->setDirectVector(normalized(Vector4f { value.z.x, value.z.y, value.z.z, 0 }));
    m_up->setDirectVector(normalized(Vector4f { value.y.x, value.y.y, value.y.z, 0 }));
    m_scaling->setVector(vectorLength(value.x), vectorLength(value.y), vectorLength(value.z));
    m_position->setDirectVector(value.w);
    flagTransformation();
}

// Sets the matrix past the holders, which keep their old values. Clearing Transformation stops
// refreshLocalMatrix from overwriting it; the next flagTransformation ends that, and the matrix is
// built from the holders again.
void BaseSceneObject::forceLocalMatrix(const Matrix4f& value)
{
    m_localMatrix = value;
    m_changes.erase(ObjectChange::Transformation);
    m_changes.insert(ObjectChange::AbsoluteMatrix);
    m_changes.insert(ObjectChange::InvAbsoluteMatrix);
}

const Matrix4f& BaseSceneObject::absoluteMatrix() const
{
    if (m_changes.contains(ObjectChange::AbsoluteMatrix)) {
        refreshLocalMatrix();
        // Vectors are rows here, so the local matrix stands on the left and the parent's on the
        // right. The parent call recurses until it meets a node whose cache is valid or the root.
        m_absoluteMatrix = m_parent ? multiplyMatrices(m_localMatrix, m_parent->absoluteMatrix()) : m_localMatrix;
        m_changes.erase(ObjectChange::AbsoluteMatrix);
        // The inverse was taken from the former absolute matrix, so it goes stale with it.
        m_changes.insert(ObjectChange::InvAbsoluteMatrix);
    }
    return m_absoluteMatrix;
}

const Matrix4f& BaseSceneObject::invAbsoluteMatrix() const
{
    if (m_changes.contains(ObjectChange::InvAbsoluteMatrix)) {
        // With a scale of exactly one the local matrix is a rotation and a translation, which the
        // cheaper inversion can handle. The product is in reverse order because the inverse of L x
        // P is P inverse x L inverse. Other scales take the general inverse of the absolute
        // matrix.
        if (m_scaling->asVector() == Vector4f::oneVector()) {
            refreshLocalMatrix();
            const Matrix4f localInverse = invertRotationUniformScaleMatrix(m_localMatrix);
            m_invAbsoluteMatrix
                = m_parent ? multiplyMatrices(m_parent->invAbsoluteMatrix(), localInverse) : localInverse;
        } else {
            m_invAbsoluteMatrix = inverseMatrix(absoluteMatrix());
        }
        m_changes.erase(ObjectChange::InvAbsoluteMatrix);
    }
    return m_invAbsoluteMatrix;
}

void BaseSceneObject::setAbsoluteMatrix(const Matrix4f& value)
{
    // Compared with the current matrix: the cache may be stale.
    if (value == absoluteMatrix())
        return;
    m_absoluteMatrix = value;
    // From absolute = local x parent follows local = absolute x parent inverse. Without a parent
    // the two matrices are the same.
    setMatrix(m_parent ? multiplyMatrices(value, m_parent->invAbsoluteMatrix()) : value);
}

void BaseSceneObject::setAbsolutePosition(const Vector4f& value)
{
    // The holder stores local coordinates: under an unrotated, unscaled parent at (10, 0, 0), the
    // absolute point (12, 0, 0) is stored as (2, 0, 0).
    m_position->setAsVector(m_parent ? m_parent->absoluteToLocal(value) : value);
}

Vector4f BaseSceneObject::absoluteDirection() const
{
    const Vector4f& z = absoluteMatrix().z;
    // The row still carries the scales of this node and its parents, so it is normalized; w is 0
    // because it is a direction.
    return normalized(Vector4f { z.x, z.y, z.z, 0 });
}

void BaseSceneObject::setAbsoluteDirection(const Vector4f& value)
{
    m_direction->setAsVector(m_parent ? m_parent->absoluteToLocal(value) : value);
}

Vector4f BaseSceneObject::absoluteUp() const
{
    const Vector4f& y = absoluteMatrix().y;
    return normalized(Vector4f { y.x, y.y, y.z, 0 });
}

void BaseSceneObject::setAbsoluteUp(const Vector4f& value)
{
    m_up->setAsVector(m_parent ? m_parent->absoluteToLocal(value) : value);
}

Vector4f BaseSceneObject::absoluteScale() const
{
    const Matrix4f& m = absoluteMatrix();
    return { m.x.x, m.y.y, m.z.z, 0 };
}

void BaseSceneObject::setAbsoluteScale(const Vector4f& value)
{
    m_scaling->setAsVector(m_parent ? m_parent->absoluteToLocal(value) : value);
}

void BaseSceneObject::setAbsoluteAffinePosition(const Vector3f& value)
{
    setAbsolutePosition(toPoint(value));
}

// Directions take w = 0 so that no translation of the parent reaches them.
void BaseSceneObject::setAbsoluteAffineDirection(const Vector3f& value)
{
    setAbsoluteDirection({ value.x, value.y, value.z, 0 });
}

void BaseSceneObject::setAbsoluteAffineUp(const Vector3f& value)
{
    setAbsoluteUp({ value.x, value.y, value.z, 0 });
}

void BaseSceneObject::setAbsoluteAffineScale(const Vector3f& value)
{
    setAbsoluteScale({ value.x, value.y, value.z, absoluteScale().w });
}

Vector4f BaseSceneObject::absoluteRight() const
{
    const Vector4f& x = absoluteMatrix().x;
    return normalized(Vector4f { x.x, x.y, x.z, 0 });
}

// Unlike absoluteRight, this and the Y and Z versions keep the row's length, so the scale can be
// read from them.
Vector4f BaseSceneObject::absoluteXVector() const
{
    const Vector4f& v = absoluteMatrix().x;
    return { v.x, v.y, v.z, 0 };
}

Vector4f BaseSceneObject::absoluteYVector() const
{
    const Vector4f& v = absoluteMatrix().y;
    return { v.x, v.y, v.z, 0 };
}

Vector4f BaseSceneObject::absoluteZVector() const
{
    const Vector4f& v = absoluteMatrix().z;
    return { v.x, v.y, v.z, 0 };
}

// With the default axes this is Z x Y = (-1, 0, 0), the opposite of leftVector, which supplies the
// X row of the local matrix.
Vector4f BaseSceneObject::right() const
{
    return crossProduct(m_direction->asVector(), m_up->asVector());
}

Vector4f BaseSceneObject::leftVector() const
{
    return crossProduct(m_up->asVector(), m_direction->asVector());
}

Vector4f BaseSceneObject::absoluteToLocal(const Vector4f& v) const
{
    // The w of the argument decides: 1 makes it a point that the translation moves, 0 a direction
    // that it leaves alone.
    return transformVector(v, invAbsoluteMatrix());
}

Vector3f BaseSceneObject::absoluteToLocal(const Vector3f& v) const
{
    // Three components carry no w, so the vector is taken as a point and the translation applies.
    return transformPoint(v, invAbsoluteMatrix());
}

Vector4f BaseSceneObject::localToAbsolute(const Vector4f& v) const
{
    return transformVector(v, absoluteMatrix());
}

Vector3f BaseSceneObject::localToAbsolute(const Vector3f& v) const
{
    return transformPoint(v, absoluteMatrix());
}

void BaseSceneObject::coordinateChanged(CustomCoordinates* sender)
{
    // Adjusting one axis reports changes of its own. The flag makes such nested calls return at
    // once, instead of letting direction and up correct each other endlessly.
    if (m_isCalculating)
        return;
    ScopedFlag guard(m_isCalculating);
    if (sender == m_direction.get()) {
        // A zero vector has no direction and cannot be normalized, so the default axis takes its
        // place.
        if (m_direction->vectorLength() == 0)
            m_direction->setDirectVector(Vector4f::zAxis());
        setNormalized(*m_direction, m_direction->asVector());
        // The axis just set wins and the other is turned to be perpendicular. Setting direction to
        // (0, 3, 0) while up is (0, 1, 0) makes direction (0, 1, 0), the right vector falls back
        // to (-1, 0, 0), and up becomes (0, 0, -1).
        const Vector4f right = repairedRight(m_direction->asVector(), m_up->asVector());
        setNormalized(*m_up, crossProduct(right, m_direction->asVector()));
    } else if (sender == m_up.get()) {
        if (m_up->vectorLength() == 0)
            m_up->setDirectVector(Vector4f::yAxis());
        setNormalized(*m_up, m_up->asVector());
        const Vector4f right = repairedRight(m_direction->asVector(), m_up->asVector());
        setNormalized(*m_direction, crossProduct(m_up->asVector(), right));
    }
    flagTransformation();
}

// --- Holders and plain properties ---

void BaseSceneObject::setPosition(const Coordinates3& value)
{
    // Only x, y and z are taken over; the value's w is dropped.
    const Vector4f& v = value.asVector();
    m_position->setPoint(v.x, v.y, v.z);
}

void BaseSceneObject::setDirection(const Coordinates3& value)
{
    const Vector4f& v = value.asVector();
    // A zero vector is ignored and the present direction kept, whereas a zero written into the
    // holder itself is replaced by the Z axis in coordinateChanged.
    if (v.x != 0 || v.y != 0 || v.z != 0)
        m_direction->setVector(v.x, v.y, v.z);
}

void BaseSceneObject::setUp(const Coordinates3& value)
{
    const Vector4f& v = value.asVector();
    if (v.x != 0 || v.y != 0 || v.z != 0)
        m_up->setVector(v.x, v.y, v.z);
}

void BaseSceneObject::setScale(const Coordinates3& value)
{
    m_scaling->assign(value);
    // Does nothing more if the transform is flagged already.
    flagTransformation();
}

void BaseSceneObject::setRotation(const Coordinates3& value)
{
    m_rotation->assign(value);
    flagTransformation();
}

void BaseSceneObject::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    notifyChange(this);
}

void BaseSceneObject::setPickable(bool pickable)
{
    if (pickable == m_pickable)
        return;
    m_pickable = pickable;
    notifyChange(this);
}

void BaseSceneObject::setShowAxes(bool showAxes)
{
    if (showAxes == m_showAxes)
        return;
    m_showAxes = showAxes;
    notifyChange(this);
}

// --- Behaviours and effects ---

Behaviours& BaseSceneObject::behaviours()
{
    // Created on first use. A null pointer therefore means "none", and code that only wants to
    // look, such as doProgress or defineProperties, tests the pointer so as not to create an empty
    // collection.
    if (!m_behaviours)
        m_behaviours = std::make_unique<Behaviours>(this);
    return *m_behaviours;
}

void BaseSceneObject::setBehaviours(const Behaviours& value)
{
    behaviours().assign(value);
}

ObjectEffects& BaseSceneObject::effects()
{
    if (!m_effects)
        m_effects = std::make_unique<ObjectEffects>(this);
    return *m_effects;
}

void BaseSceneObject::setEffects(const ObjectEffects& value)
{
    effects().assign(value);
}

Behaviour& BaseSceneObject::getOrCreateBehaviour(const ItemClass& behaviourClass)
{
    // The cast is unchecked: the class passed in has to describe a Behaviour. The same holds for
    // the effect versions with ObjectEffect.
    return static_cast<Behaviour&>(behaviours().getOrCreate(behaviourClass));
}

Behaviour& BaseSceneObject::addNewBehaviour(const ItemClass& behaviourClass)
{
    // Unlike getOrCreateBehaviour, this makes a new item on each call, so the collection is asked
    // first whether it accepts another of this class.
    TK_ASSERT(behaviours().canAdd(behaviourClass), "Assertion failure");
    return static_cast<Behaviour&>(behaviours().create(behaviourClass));
}

ObjectEffect& BaseSceneObject::getOrCreateEffect(const ItemClass& effectClass)
{
    return static_cast<ObjectEffect&>(effects().getOrCreate(effectClass));
}

ObjectEffect& BaseSceneObject::addNewEffect(const ItemClass& effectClass)
{
    TK_ASSERT(effects().canAdd(effectClass), "Assertion failure");
    return static_cast<ObjectEffect&>(effects().create(effectClass));
}

void BaseSceneObject::doProgress(const ProgressTimes& times)
{
    // The children's handlers and this object's own may delete it (its parent, the scene, the
    // form): it then stops at once. A leaf without a handler runs none and needs no watch.
    std::optional<tk::ComponentWatch<BaseSceneObject>> alive;
    if (count() > 0 || onProgress)
        alive.emplace(this);
    // Downwards, so that a child that goes leaves the indices still to come as they were; one
    // whose handler took several children goes on from the last one left.
    for (int i = count() - 1; i >= 0; i = std::min(i - 1, count() - 1)) {
        // If there were five children and the handler of number 4 removed three, two are left and
        // the walk goes on at min(3, 1) = 1. The watch exists whenever this line runs, as there
        // was at least one child.
        child(i)->doProgress(times);
        if (!*alive)
            return;
    }
    // Children come first, then behaviours, effects and the node's own handler. That handler may
    // delete the node, so no member may be used after it.
    if (m_behaviours)
        m_behaviours->doProgress(times);
    if (m_effects)
        m_effects->doProgress(times);
    onProgress(this, times.deltaTime, times.newTime);
}

void BaseSceneObject::doOnAddedToParent()
{
    onAddedToParent(this);
}

// --- Persistence ---

void BaseSceneObject::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const BaseSceneObject*>(&source);
    if (!other) {
        CoordinatesUpdatableComponent::assign(source);
        return;
    }
    // Without this test, deleteChildren below would destroy the children that are to be copied.
    if (other == this)
        return;
    destroyHandles();
    m_visible = other->m_visible;
    // Reading through matrix() brings the source's cached matrix up to date first; setMatrix then
    // fills this node's holders from it.
    setMatrix(other->matrix());
    m_showAxes = other->m_showAxes;
    m_objectsSorting = other->m_objectsSorting;
    m_visibilityCulling = other->m_visibilityCulling;
    m_rotation->assign(*other->m_rotation);
    deleteChildren();
    if (m_scene)
        m_scene->beginUpdate();
    // Each copy is made with the source child's actual class, and its own assign repeats this for
    // the next level, so the whole subtree is cloned. The scene bracket encloses all these
    // additions.
    for (const BaseSceneObject* sourceChild : other->m_children)
        addNewChild(sourceChild->classInfo())->assign(*sourceChild);
    if (m_scene)
        m_scene->endUpdate();
    onProgress = other->onProgress;
    // The source's pointer is tested so that no empty collection is created in it. If it has none,
    // this node's own is dropped, to match.
    if (other->m_behaviours)
        behaviours().assign(*other->m_behaviours);
    else
        m_behaviours.reset();
    if (other->m_effects)
        effects().assign(*other->m_effects);
    else
        m_effects.reset();
    setTag(other->tag());
    m_tagFloat = other->m_tagFloat;
    // The copy draws the source's shape, which the derived classes have taken over by now.
    structureChanged();
}

void BaseSceneObject::defineProperties(tk::Filer& filer)
{
    CoordinatesUpdatableComponent::defineProperties(filer);
    // The collection is passed as it stands, possibly null, for writing; the lambda creates it
    // only when there is data to read.
    defineCollectionProperty(filer, "BehavioursData", m_behaviours.get(), [this]() -> XCollection& { return behaviours(); });
    defineCollectionProperty(filer, "EffectsData", m_effects.get(), [this]() -> XCollection& { return effects(); });
}

void BaseSceneObject::loaded()
{
    CoordinatesUpdatableComponent::loaded();
    // Component 3 is w. It is set back to 1 after loading, because the position is the matrix's
    // translation row and a point. The direct store is followed by a report so that the matrix
    // gets rebuilt.
    m_position->setDirectCoordinate(3, 1);
    m_position->notifyChange(m_position.get());
    if (m_behaviours)
        m_behaviours->loaded();
    if (m_effects)
        m_effects->loaded();
}

void BaseSceneObject::setName(const std::string& name)
{
    if (name == this->name())
        return;
    // The name is stored before the handler runs, so the handler sees the new one. An unchanged
    // name raises no event.
    CoordinatesUpdatableComponent::setName(name);
    if (sceneObjectNameChanged())
        sceneObjectNameChanged()(*this);
}

// Lists the children for the component system. Sub-components are left out, as they belong to the
// node that made them.
void BaseSceneObject::getChildren(const std::function<void(tk::Component*)>& proc, tk::Component*)
{
    for (BaseSceneObject* child : m_children)
        if (!child->isSubComponent())
            proc(child);
}

tk::Component* BaseSceneObject::parentComponent() const
{
    // Top-level nodes name the scene as their parent, not its root object, which
    // setParentComponent translates back. If the scene is not a component, the root itself is
    // returned.
    if (m_scene && m_parent && m_parent == m_scene->rootObject())
        if (auto* scene = dynamic_cast<tk::Component*>(m_scene))
            return scene;
    return m_parent;
}

void BaseSceneObject::setParentComponent(tk::Component* value)
{
    CoordinatesUpdatableComponent::setParentComponent(value);
    if (value == m_parent)
        return;
    // A scene stands for its root object. A value that is neither a scene nor a scene node, null
    // included, ends as a null parent and detaches the node.
    if (auto* scene = dynamic_cast<SceneHost*>(value))
        moveTo(scene->rootObject());
    else
        moveTo(dynamic_cast<BaseSceneObject*>(value));
}

void BaseSceneObject::setChildOrder(tk::Component* child, int order)
{
    auto* node = dynamic_cast<BaseSceneObject*>(child);
    // Components that are not children of this node are ignored, and setIndex clamps an order
    // outside the list.
    if (node && node->m_parent == this)
        node->setIndex(order);
}

} // namespace engine
