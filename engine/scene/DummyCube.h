#pragma once
// An invisible grouping node. It draws a stippled wire cube only at design time or when
// asked to, can record its whole subtree into one display list (amalgamation), and can veto
// its own rendering frame by frame.

#include "engine/core/gl/ListHandle.h"
#include "engine/core/objects/Color.h"
#include "engine/scene/ImmaterialSceneObject.h"

namespace engine {

// The twelve edges of a cube of the given edge length centred on the origin, in one colour,
// unlit and smoothed; stippled and blended when asked.
void buildWireCube(RenderContextInfo& rci, bool stipple, const Vector4f& colour, float size);

class DummyCube : public CameraInvariantObject {
public:
    // Asked before each frame's rendering; setting `visible` to false skips the cube and its
    // whole subtree for that frame.
    using VisibilityEvent = tk::Event<DummyCube&, RenderContextInfo&, bool&>;

    explicit DummyCube(tk::Component* owner = nullptr);
    ~DummyCube() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float cubeSize() const { return m_cubeSize; }
    void setCubeSize(float value);
    Color& edgeColor() const { return *m_edgeColor; }
    void setEdgeColor(const Color& value);
    bool visibleAtRunTime() const { return m_visibleAtRunTime; }
    void setVisibleAtRunTime(bool value);
    // The subtree is recorded into one list at its next frame and replayed until a
    // structural change, or a change of the view it was recorded under.
    bool amalgamate() const { return m_amalgamate; }
    void setAmalgamate(bool value);

    void assign(const tk::Persistent& source) override;
    void structureChanged() override;
    void destroyHandle() override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Never hit.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    // Its own position without children, else the average of its children's.
    Vector4f barycenterAbsolutePosition() const override;
    void buildList(RenderContextInfo& rci) override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

    VisibilityEvent onVisibilityDetermination;

private:
    void compileGroupList(RenderContextInfo& rci, bool renderSelf, bool renderChildren);

    float m_cubeSize { 1 };
    std::unique_ptr<Color> m_edgeColor;
    bool m_visibleAtRunTime { false };
    bool m_amalgamate { false };
    ListHandle m_groupList;
    // Whether the list holds a complete recording, and the matrices it was recorded under:
    // the list loads absolute model-view matrices, so it is only right for that view.
    bool m_groupListValid { false };
    Matrix4f m_compiledModelView;
    Matrix4f m_compiledProjection;
};

} // namespace engine
