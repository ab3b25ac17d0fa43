#pragma once
// The camera a 3DS file describes: a camera with a target position. Its locator figure
// draws nothing; while 3DS locators are on, polygons are filled after the camera renders.

#include "engine/scene/Camera.h"

#include <memory>

namespace engine {

class File3DSCamera : public Camera {
public:
    explicit File3DSCamera(tk::Component* owner = nullptr);
    ~File3DSCamera() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Coordinates3& cameraTargetPos() const { return *m_targetPos; }
    void setCameraTargetPos(const Coordinates3& value) { m_targetPos->assign(value); }

    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

private:
    std::unique_ptr<Coordinates3> m_targetPos;
};

} // namespace engine
