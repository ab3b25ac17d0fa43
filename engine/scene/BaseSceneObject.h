#pragma once
// The node of the scene graph and the base of every camera, light, group, primitive and
// mesh. A node owns its children (in drawing order), five coordinate holders (position,
// direction, up, scale and the pitch/turn/roll record), lazily rebuilt local, absolute and
// inverse absolute matrices, three bounding-box caches and, on demand, its behaviour and
// effect collections. Every change that can alter the picture reaches the node's scene
// through notifyChange(), which is how a repaint is requested.
//
// Points are row vectors (v' = v x M): the local matrix holds Up x Direction, Up and
// Direction (each times its scale) in rows X, Y, Z and the position in row W.
//
// Where it is written: BaseSceneObject.cpp holds the tree, change reporting, matrices,
// properties, behaviours and effects and persistence; BaseSceneObjectMotion.cpp turning,
// moving, distances and bounding volumes; BaseSceneObjectRender.cpp rendering. Each section
// below names its file.

#include "engine/core/gl/ListHandle.h"
#include "engine/core/math/BoundingBox.h"
#include "engine/core/math/Matrix.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/CoordinatesUpdatableComponent.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/SingleList.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/Silhouette.h"
#include "engine/scene/SceneTypes.h"
#include "toolkit/base/Event.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Behaviours;
class ItemClass;
class ObjectEffect;
class ObjectEffects;

class BaseSceneObject : public CoordinatesUpdatableComponent {
public:
    using ProgressEvent = tk::Event<tk::Persistent*, double, double>;

    explicit BaseSceneObject(tk::Component* owner = nullptr);
    // Frees the cameras of the subtree first (see deleteChildren), then the rest of it.
    ~BaseSceneObject() override;

    // A new object of the class, owned by the parent and added as its last child.
    template <typename T>
    static T* createAsChild(BaseSceneObject& parent)
    {
        auto* child = new T(&parent);
        parent.addChild(child);
        return child;
    }

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // --- Tree: BaseSceneObject.cpp ---
    int count() const { return static_cast<int>(m_children.size()); }
    BaseSceneObject* child(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    int indexOfChild(const BaseSceneObject* child) const;
    // Whether a child is a sub-component: part of this node's own make-up, which neither
    // streams as a child of its own nor moves up when this node is taken out of the tree.
    bool hasSubChildren() const;
    // Position in the parent; -1 without a parent.
    int index() const;
    // Clamped to the parent's range; within the scene's update bracket when there is one.
    void setIndex(int index);
    BaseSceneObject* parent() const { return m_parent; }
    void setParent(BaseSceneObject* parent) { moveTo(parent); }
    SceneHost* scene() const { return m_scene; }
    virtual void setScene(SceneHost* scene);

    virtual void addChild(BaseSceneObject* child);
    // A new object of the class, owned by this node's owner, added last (first).
    BaseSceneObject* addNewChild(const tk::ClassInfo& childClass);
    BaseSceneObject* addNewChildFirst(const tk::ClassInfo& childClass);
    template <typename T>
    T* addNewChild()
    {
        return static_cast<T*>(addNewChild(T::staticClassInfo()));
    }
    // Throws ListError, with nothing changed, for an index outside the list.
    virtual void insert(int index, BaseSceneObject* child);
    // Takes the child out without freeing it; with keepChildren its own children (but its
    // sub-components) move here.
    virtual void remove(BaseSceneObject* child, bool keepChildren);
    // Frees the children and their subtrees. The cameras of the subtrees go first, each taken
    // out keeping its children, so that none goes with a half-freed tree around it.
    virtual void deleteChildren();
    virtual void moveTo(BaseSceneObject* newParent);
    void moveUp();
    void moveDown();
    void moveFirst();
    void moveLast();
    void moveChildUp(int index);
    void moveChildDown(int index);
    void moveChildFirst(int index);
    void moveChildLast(int index);
    void exchangeChildren(int index1, int index2);
    void exchangeChildrenSafe(int index1, int index2);
    // Case-insensitive. Unless ownChildrenOnly, a match in any child's subtree is preferred
    // to a matching direct child.
    BaseSceneObject* findChild(std::string_view name, bool ownChildrenOnly) const;

    // --- Change reporting: BaseSceneObject.cpp ---
    void beginUpdate() { ++m_updateCount; }
    // Throws AssertionFailed "Unbalanced Begin/EndUpdate" without a matching beginUpdate().
    void endUpdate();
    bool isUpdating() const;
    // Passes the change to the scene unless updating or loading; never walks up the tree.
    void notifyChange(tk::Persistent* sender) override;
    void transformationChanged();
    virtual void structureChanged();
    void clearStructureChanged();
    // Objects whose own box is made from this object's shape (a proxy of it): a shape change
    // here makes their boxes stale as well. A follower leaves before it goes; a follower of an
    // object being freed need not.
    void addShapeFollower(BaseSceneObject& follower);
    void removeShapeFollower(BaseSceneObject& follower);
    ObjectChanges changes() const { return m_changes; }
    BoundingBoxChanges bbChanges() const { return m_bbChanges; }
    // A changed value flags the parent's child box, and so on up to the root.
    void setBbChanges(BoundingBoxChanges changes);
    // Releases the node's own GL names in the current context.
    virtual void destroyHandle();
    // The whole subtree's, children first.
    void destroyHandles();
    ListHandle& listHandle() { return m_listHandle; }

    // --- Matrices (refreshed on read): BaseSceneObject.cpp ---
    const Matrix4f& matrix() const;
    void setMatrix(const Matrix4f& value);
    // Uses the matrix as it is, without touching the holders, the children or the scene.
    void forceLocalMatrix(const Matrix4f& value);
    const Matrix4f& localMatrix() const { return m_localMatrix; }
    const Matrix4f& directAbsoluteMatrix() const { return m_absoluteMatrix; }
    const Matrix4f& absoluteMatrix() const;
    void setAbsoluteMatrix(const Matrix4f& value);
    const Matrix4f& invAbsoluteMatrix() const;

    Vector4f absolutePosition() const { return absoluteMatrix().w; }
    void setAbsolutePosition(const Vector4f& value);
    Vector4f absoluteDirection() const;
    void setAbsoluteDirection(const Vector4f& value);
    Vector4f absoluteUp() const;
    void setAbsoluteUp(const Vector4f& value);
    // The diagonal of the absolute matrix, not the lengths of its rows.
    Vector4f absoluteScale() const;
    void setAbsoluteScale(const Vector4f& value);
    Vector3f absoluteAffinePosition() const { return absolutePosition().xyz(); }
    void setAbsoluteAffinePosition(const Vector3f& value);
    Vector3f absoluteAffineDirection() const { return absoluteDirection().xyz(); }
    void setAbsoluteAffineDirection(const Vector3f& value);
    Vector3f absoluteAffineUp() const { return absoluteUp().xyz(); }
    void setAbsoluteAffineUp(const Vector3f& value);
    Vector3f absoluteAffineScale() const { return absoluteScale().xyz(); }
    void setAbsoluteAffineScale(const Vector3f& value);
    Vector4f absoluteRight() const;
    Vector4f absoluteLeft() const { return -absoluteRight(); }
    Vector4f absoluteXVector() const;
    Vector4f absoluteYVector() const;
    Vector4f absoluteZVector() const;
    // Direction x Up and Up x Direction, from the local holders.
    Vector4f right() const;
    Vector4f leftVector() const;
    Vector3f affineRight() const { return right().xyz(); }
    Vector3f affineLeftVector() const { return leftVector().xyz(); }

    // The four-component forms transform all four; the three-component ones are points.
    Vector4f absoluteToLocal(const Vector4f& v) const;
    Vector3f absoluteToLocal(const Vector3f& v) const;
    Vector4f localToAbsolute(const Vector4f& v) const;
    Vector3f localToAbsolute(const Vector3f& v) const;

    void coordinateChanged(CustomCoordinates* sender) override;

    // --- Holders and plain properties: BaseSceneObject.cpp ---
    Coordinates3& position() const { return *m_position; }
    void setPosition(const Coordinates3& value);
    Coordinates3& direction() const { return *m_direction; }
    // Ignored when x, y and z are all 0.
    void setDirection(const Coordinates3& value);
    Coordinates3& up() const { return *m_up; }
    void setUp(const Coordinates3& value);
    Coordinates3& scale() const { return *m_scaling; }
    void setScale(const Coordinates3& value);
    // The angles last set by the angle setters and by pitch, turn and roll; never an input
    // to the matrices.
    Coordinates3& rotation() const { return *m_rotation; }
    void setRotation(const Coordinates3& value);

    ObjectStyles objectStyle() const { return m_objectStyle; }
    void setObjectStyle(ObjectStyles style) { m_objectStyle = style; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool pickable() const { return m_pickable; }
    void setPickable(bool pickable);
    bool showAxes() const { return m_showAxes; }
    void setShowAxes(bool showAxes);
    float tagFloat() const { return m_tagFloat; }
    void setTagFloat(float value) { m_tagFloat = value; }
    void* tagObject() const { return m_tagObject; }
    void setTagObject(void* value) { m_tagObject = value; }

    // --- Behaviours and effects (created on first use): BaseSceneObject.cpp ---
    Behaviours& behaviours();
    bool hasBehaviours() const { return m_behaviours != nullptr; }
    void setBehaviours(const Behaviours& value);
    ObjectEffects& effects();
    bool hasEffects() const { return m_effects != nullptr; }
    void setEffects(const ObjectEffects& value);
    Behaviour& getOrCreateBehaviour(const ItemClass& behaviourClass);
    // Throws AssertionFailed when the behaviours refuse the class.
    Behaviour& addNewBehaviour(const ItemClass& behaviourClass);
    ObjectEffect& getOrCreateEffect(const ItemClass& effectClass);
    ObjectEffect& addNewEffect(const ItemClass& effectClass);

    // Children last to first, then the behaviours, the effects, and onProgress.
    void doProgress(const ProgressTimes& times) override;

    // --- Orientation and movement (degrees): BaseSceneObjectMotion.cpp ---
    float pitchAngle() const { return m_rotation->x(); }
    void setPitchAngle(float angle);
    float turnAngle() const { return m_rotation->y(); }
    void setTurnAngle(float angle);
    float rollAngle() const { return m_rotation->z(); }
    void setRollAngle(float angle);
    void pitch(float angle);
    void turn(float angle);
    void roll(float angle);
    void resetRotations();
    void resetAndPitchTurnRoll(float degX, float degY, float degZ);
    // About the world axes.
    void rotateAbsolute(float rx, float ry, float rz);
    void rotateAbsolute(const Vector3f& axis, float angle);
    void pointTo(const BaseSceneObject& target, const Vector4f& upVector);
    void pointTo(const Vector4f& absolutePosition, const Vector4f& upVector);
    void move(float distance);
    void lift(float distance);
    void slide(float distance);
    void translate(float tx, float ty, float tz);
    // Orbits around the object, stopping short of its poles; the orientation stays.
    void moveObjectAround(const BaseSceneObject* object, float pitchDelta, float turnDelta);
    // Orbits around the object over its poles, turning to keep facing it.
    void moveObjectAllAround(const BaseSceneObject* object, float pitchDelta, float turnDelta);

    // --- Distances (a null object gives 0): BaseSceneObjectMotion.cpp ---
    float sqrDistanceTo(const BaseSceneObject* object) const;
    float sqrDistanceTo(const Vector4f& point) const;
    float sqrDistanceTo(const Vector3f& point) const;
    float distanceTo(const BaseSceneObject* object) const;
    float distanceTo(const Vector4f& point) const;
    float distanceTo(const Vector3f& point) const;
    float barycenterSqrDistanceTo(const Vector4f& point) const;

    // --- Bounding volumes: BaseSceneObjectMotion.cpp ---
    virtual Vector4f barycenterAbsolutePosition() const;
    virtual Vector4f axisAlignedDimensions() const;
    // Half-extents; the base is the unit cube.
    virtual Vector4f axisAlignedDimensionsUnscaled() const;
    // In the node's own axes (no translation or rotation of the node itself).
    Aabb axisAlignedBoundingBox(bool includeChildren = true) const;
    Aabb axisAlignedBoundingBoxUnscaled(bool includeChildren = true) const;
    Aabb axisAlignedBoundingBoxAbsolute(bool includeChildren = true, bool useBarycenter = false) const;
    HomogeneousBoundingBox boundingBox(bool includeChildren = true, bool useBarycenter = false) const;
    HomogeneousBoundingBox boundingBoxUnscaled(bool includeChildren = true, bool useBarycenter = false) const;
    HomogeneousBoundingBox boundingBoxAbsolute(bool includeChildren = true, bool useBarycenter = false) const;
    float boundingSphereRadius() const;
    float boundingSphereRadiusUnscaled() const;
    virtual HomogeneousBoundingBox calculateBoundingBoxPersonalUnscaled() const;
    // The cached boxes, recomputed when their flags say so.
    const HomogeneousBoundingBox& boundingBoxPersonalUnscaledEx();
    const HomogeneousBoundingBox& boundingBoxOfChildrenEx();
    const HomogeneousBoundingBox& boundingBoxIncludingChildrenEx();
    Aabb axisAlignedBoundingBoxEx();
    Aabb axisAlignedBoundingBoxAbsoluteEx();
    virtual bool pointInObject(const Vector4f& point) const;
    // The bounding sphere by default.
    virtual bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const;
    // An outline circle by default; throws AssertionFailed for an unknown style.
    virtual std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const;

    // --- Rendering: BaseSceneObjectRender.cpp ---
    // The child ordering and culling of this level; Inherited takes the parent's.
    ObjectsSorting objectsSorting() const { return m_objectsSorting; }
    void setObjectsSorting(ObjectsSorting value);
    VisibilityCulling visibilityCulling() const { return m_visibilityCulling; }
    void setVisibilityCulling(VisibilityCulling value);
    // Culls, places the object on the matrix stack and draws it and its children; leaves the
    // stack and the record's sorting and culling as it found them.
    void render(RenderContextInfo& rci);
    virtual void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // The visible children of the range, in the order of the sorting in force.
    void renderChildren(int firstChildIndex, int lastChildIndex, RenderContextInfo& rci);
    // The object's own GL commands, recorded into its display list or issued directly.
    virtual void buildList(RenderContextInfo&) {}
    // The display list of the current context, compiled when it is stale.
    GLuint getHandle(RenderContextInfo& rci);
    bool listHandleAllocated();
    virtual bool blended() const { return false; }

    // --- Persistence: BaseSceneObject.cpp ---
    void assign(const tk::Persistent& source) override;
    void defineProperties(tk::Filer& filer) override;
    void loaded() override;
    void setName(const std::string& name) override;
    void getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root) override;
    tk::Component* parentComponent() const override;
    void setParentComponent(tk::Component* value) override;
    void setChildOrder(tk::Component* child, int order) override;

    ProgressEvent onProgress;
    tk::NotifyEvent onAddedToParent;
    tk::NotifyEvent onPicked;

protected:
    virtual void doOnAddedToParent();
    // Draws the object itself: directly, or through its display list.
    void drawSelf(RenderContextInfo& rci);
    bool isLoading() const { return hasState(tk::ComponentState::Loading); }
    // Sets the flags of a transformation change and reports it once.
    void flagTransformation();

private:
    void refreshLocalMatrix() const;
    void flagAbsoluteMatricesDirty();
    void addBbChange(BoundingBoxChange change);
    // Marks the box of the object's own shape stale, and those of its shape followers.
    void flagShapeBoxStale();
    // Frees every camera below this node, depth first, its children moving up to its parent.
    void deleteChildCameras();
    // Rotates Up and Direction about the axis, normalised, each notified; false (and
    // nothing changed) for a zero-length axis.
    bool rotateFrame(const Vector3f& axis, float radians);
    void setAngle(int component, const Vector3f& axis, float angle);
    float frameAngle(const Vector4f& v) const;

    mutable Matrix4f m_absoluteMatrix { Matrix4f::identity() };
    mutable Matrix4f m_invAbsoluteMatrix { Matrix4f::identity() };
    mutable Matrix4f m_localMatrix { Matrix4f::identity() };
    ObjectStyles m_objectStyle;
    ListHandle m_listHandle;
    std::unique_ptr<Coordinates3> m_position;
    std::unique_ptr<Coordinates3> m_direction;
    std::unique_ptr<Coordinates3> m_up;
    std::unique_ptr<Coordinates3> m_scaling;
    std::unique_ptr<Coordinates3> m_rotation;
    mutable ObjectChanges m_changes { ObjectChange::Transformation, ObjectChange::AbsoluteMatrix,
        ObjectChange::InvAbsoluteMatrix, ObjectChange::Structure };
    BaseSceneObject* m_parent { nullptr };
    SceneHost* m_scene { nullptr };
    BoundingBoxChanges m_bbChanges { BoundingBoxChange::Child, BoundingBoxChange::Structure };
    HomogeneousBoundingBox m_boundingBoxPersonalUnscaled { HomogeneousBoundingBox::null() };
    HomogeneousBoundingBox m_boundingBoxOfChildren { HomogeneousBoundingBox::null() };
    HomogeneousBoundingBox m_boundingBoxIncludingChildren { HomogeneousBoundingBox::null() };
    std::vector<BaseSceneObject*> m_children;
    std::vector<BaseSceneObject*> m_shapeFollowers;
    // Stops flagShapeBoxStale in a cycle of proxies.
    bool m_flaggingShapeBox { false };
    bool m_visible { true };
    int m_updateCount { 0 };
    bool m_showAxes { false };
    bool m_isCalculating { false };
    std::unique_ptr<Behaviours> m_behaviours;
    std::unique_ptr<ObjectEffects> m_effects;
    bool m_pickable { true };
    void* m_tagObject { nullptr };
    float m_tagFloat { 0 };
    ObjectsSorting m_objectsSorting { ObjectsSorting::Inherited };
    VisibilityCulling m_visibilityCulling { VisibilityCulling::Inherited };
    // Scratch lists of the child sort.
    PersistentObjectList m_sortObjects;
    SingleList m_sortKeys;
};

// The object whose own drawing is under way; null outside it.
BaseSceneObject* currentRenderingObject();

// The local axes as six lines from the origin, each half as long as the camera's depth of view.
void renderAxes(RenderContextInfo& rci, unsigned short pattern);
void buildAxesLines(RenderContextInfo& rci, unsigned short pattern, float length);

// Called with a scene object whose name changed (an editor's hook); unset in the engine.
std::function<void(BaseSceneObject&)>& sceneObjectNameChanged();

} // namespace engine
