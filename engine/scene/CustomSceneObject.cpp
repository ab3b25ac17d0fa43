/*
 * Gives a scene object its own material and wraps its drawing in it. Rendering applies the
 * material, draws for as many passes as it requests, then goes on to the children. Loading and
 * releasing handles run the base class first and then the material.
 */
#include "engine/scene/CustomSceneObject.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

CustomSceneObject::CustomSceneObject(tk::Component* owner)
    : BaseSceneObject(owner)
    , m_material(std::make_unique<Material>(this))
{
}

CustomSceneObject::~CustomSceneObject() = default;

const tk::ClassInfo& CustomSceneObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCustomSceneObject", &BaseSceneObject::staticClassInfo(), {});
    return info;
}

const tk::ClassInfo& SceneObject::staticClassInfo()
{
    using C = SceneObject;
    static const tk::ClassInfo info("TGL3DSceneObject", &CustomSceneObject::staticClassInfo(),
        {
            tk::objectProperty<C>("Material", [](const C& c) { return &c.material(); }),
            tk::property<C>("Hint", &C::hint, &C::setHint),
        },
        ownedFactoryOf<C>());
    return info;
}

void CustomSceneObject::setMaterial(const Material& value)
{
    // Copies into the existing Material instead of replacing it, so references obtained from
    // material() stay valid.
    m_material->assign(value);
    notifyChange(this);
}

void CustomSceneObject::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const CustomSceneObject*>(&source)) {
        m_material->assign(*other->m_material);
        m_hint = other->m_hint;
    }
    BaseSceneObject::assign(source);
}

void CustomSceneObject::loaded()
{
    BaseSceneObject::loaded();
    m_material->loaded();
}

bool CustomSceneObject::blended() const
{
    return m_material->blended();
}

void CustomSceneObject::destroyHandle()
{
    BaseSceneObject::destroyHandle();
    m_material->destroyHandles();
}

void CustomSceneObject::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (renderSelf) {
        if (rci.ignoreMaterials) {
            // Draws once and leaves the material alone, with neither apply nor unApply.
            drawSelf(rci);
        } else {
            m_material->apply(rci);
            // When apply has ended the walk, nothing is drawn, unApply is not called and the
            // children are skipped.
            if (rci.walkEnded)
                return;
            // The object's own drawing runs no handler: only reading its material's pictures may
            // end the walk.
            do
                drawSelf(rci);
            while (m_material->unApply(rci));
        }
    }
    // The parameter hides the method of the same name, hence this-> in the call. Without children
    // the range is 0 to -1.
    if (renderChildren)
        this->renderChildren(0, count() - 1, rci);
}

} // namespace engine
