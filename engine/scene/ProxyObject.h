#pragma once
// A node that stands for another object's subtree (its master) at its own place. The proxy
// holds its master by reference only: when the master goes away, the proxy forgets it.

#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/SceneTypes.h"

namespace engine {

enum class ProxyOption { Effects, Objects, Transformation };
using ProxyOptions = tk::FlagSet<ProxyOption>;

class ProxyObject : public BaseSceneObject {
public:
    explicit ProxyObject(tk::Component* owner = nullptr);
    ~ProxyObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    BaseSceneObject* masterObject() const { return m_masterObject; }
    virtual void setMasterObject(BaseSceneObject* master);
    ProxyOptions proxyOptions() const { return m_proxyOptions; }
    void setProxyOptions(ProxyOptions options);

    void assign(const tk::Persistent& source) override;
    void notification(tk::Component* component, tk::Operation operation) override;
    // Draws the master's subtree at the proxy's place, then the proxy's own children; a
    // proxy reached again through its master's subtree draws nothing.
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

    // The proxy's place moved by the master's barycentre offset.
    Vector4f barycenterAbsolutePosition() const override;
    Vector4f axisAlignedDimensions() const override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // The master's answer, with the ray carried into the master's place and back.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    // The master's silhouette; null without a master.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;

private:
    // The master, or null while the proxy is answering already: it was reached again through
    // its own master (a cycle of proxies), and then answers as a proxy without a master.
    const BaseSceneObject* masterToAsk() const;

    BaseSceneObject* m_masterObject { nullptr };
    ProxyOptions m_proxyOptions { ProxyOption::Effects, ProxyOption::Objects, ProxyOption::Transformation };
    bool m_rendering { false };
    mutable bool m_asking { false };
};

} // namespace engine
