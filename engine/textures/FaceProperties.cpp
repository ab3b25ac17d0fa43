/*
 * Holds colours and a shininess and hands them to GL in one of two ways: apply sets the lighting
 * material, and applyNoLighting sets the plain current colour. The four Color members are built
 * with this object as their owner. Changes copy components into those members, so references given
 * out by the accessors stay valid.
 */
#include "engine/textures/FaceProperties.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/RenderContextInfo.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& FaceProperties::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFaceProperties", &UpdatableObject::staticClassInfo(),
        {
            tk::objectProperty<FaceProperties>("Ambient", [](const FaceProperties& face) { return &face.ambient(); }),
            tk::objectProperty<FaceProperties>("Diffuse", [](const FaceProperties& face) { return &face.diffuse(); }),
            tk::objectProperty<FaceProperties>("Emission", [](const FaceProperties& face) { return &face.emission(); }),
            tk::property<FaceProperties>("Shininess", &FaceProperties::shininess, &FaceProperties::setShininess)
                .defaultValue(0),
            tk::objectProperty<FaceProperties>("Specular", [](const FaceProperties& face) { return &face.specular(); }),
        },
        ownedFactoryOf<FaceProperties>());
    return info;
}

// Ambient 0.2 and diffuse 0.8 are also GL's own initial material values.
FaceProperties::FaceProperties(tk::Persistent* owner)
    : UpdatableObject(owner)
    , m_ambient(this, { 0.2f, 0.2f, 0.2f, 1 })
    , m_diffuse(this, { 0.8f, 0.8f, 0.8f, 1 })
    , m_specular(this, opaqueBlack)
    , m_emission(this, opaqueBlack)
{
}

void FaceProperties::setColor(Color& target, const Color& value)
{
    // Notifies for an equal colour too, unlike setShininess, which compares first.
    target.setDirectColor(value.color());
    notifyChange(this);
}

void FaceProperties::setShininess(int value)
{
    // A value of 200 is stored as 128, the largest exponent that GL accepts.
    setAndNotify(*this, m_shininess, std::clamp(value, 0, maxShininess));
}

void FaceProperties::apply(RenderContextInfo& rci, CullFaceMode face) const
{
    // Emission comes first here; the colours share one type, so a swapped pair would still
    // compile.
    rci.glStates->lighting().setMaterialColors(face, m_emission.color(), m_ambient.color(), m_diffuse.color(),
                                                m_specular.color(), m_shininess);
}

void FaceProperties::applyNoLighting(RenderContextInfo&) const
{
    // With lighting off GL uses the current colour and ignores the material, so the other three
    // colours play no part.
    currentGl().color4fv(m_diffuse.asAddress());
}

void FaceProperties::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const FaceProperties*>(&source);
    if (!other)
        return;
    m_ambient.setDirectColor(other->m_ambient.color());
    m_diffuse.setDirectColor(other->m_diffuse.color());
    m_specular.setDirectColor(other->m_specular.color());
    m_emission.setDirectColor(other->m_emission.color());
    m_shininess = other->m_shininess;
    notifyChange(this);
}

} // namespace engine
