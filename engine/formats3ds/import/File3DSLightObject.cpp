/*
 * Ties a node of the 3DS hierarchy to a light in the scene. Loading copies the file's values into
 * the light; later each frame set with animation on copies the node's computed transform into it.
 * The spot class runs the omni steps first, then adds target, cut-off and hot spot. light() can
 * give null, so its result is checked before use. After reading a stream the light is known only
 * by name until the next frame set.
 */
#include "engine/formats3ds/import/File3DSLightObject.h"

#include "engine/formats3ds/import/File3DSLight.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/formats3ds/reader/Light3DS.h"
#include "engine/meshes/BaseMesh.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

// --- File3DSOmniLightObject ---

const tk::ClassInfo& File3DSOmniLightObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSOmniLightObject", &File3DSDummyObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSOmniLightObject; });
    return info;
}

File3DSOmniLightObject::File3DSOmniLightObject() : m_light(new File3DSLight) {}

File3DSOmniLightObject::File3DSOmniLightObject(MeshObjectList* owner)
    : File3DSDummyObject(owner)
    , m_light(new File3DSLight)
{
}

File3DSOmniLightObject::~File3DSOmniLightObject() = default;

File3DSLight* File3DSOmniLightObject::light() const
{
    return m_light.as<File3DSLight>();
}

void File3DSOmniLightObject::loadData(BaseMesh& owner, const Light3DS& data)
{
    File3DSLight* source = light();
    if (!source)
        return;
    // The light becomes a child of the mesh, which is where setFrame later searches for it by
    // name.
    source->moveTo(&owner);
    source->setLightStyle(LightStyle::Omni);
    source->setName(data.nameStr);
    // Both carry the same name: the node's serves lookups of a parent in the list, the light's is
    // the one written to streams.
    setName(data.nameStr);
    source->position().setPoint(vectorOf(data.pos));
    const Vector4f color { data.color.r, data.color.g, data.color.b, 0 };
    // Only the diffuse colour takes the multiplier: a component of 0.4 with multiplier 2 gives 0.8
    // diffuse and 0.4 specular.
    source->diffuse().setColor(color * data.multiplier);
    source->specular().setColor(color);
    source->setShining(!data.dlOff);
    source->setMultipler(data.multiplier);
    // With factors 1, 0 and 0 the attenuation 1 / (1 + 0 * d + 0 * d * d) is 1 at any distance d,
    // so the light does not fade.
    source->setConstAttenuation(1);
    source->setLinearAttenuation(0);
    source->setQuadraticAttenuation(0);
}

// Adds to the tracks already there, so callers run beginAnimation first. The parent is set before
// the frame, since computing the frame applies the parent's tracks too.
void File3DSOmniLightObject::loadLightAnimation(const MotionTrack3DS<Point3DS>& position,
    const MotionTrack3DS<Color3DS>& color, const std::string& parentName)
{
    animList().addKeys(loadedTrack<File3DSPositionAnimationKeys>(position));
    animList().addKeys(loadedTrack<File3DSColorAnimationKeys>(color));
    setParentByName(parentName);
    setFrame(loadedFrame());
}

void File3DSOmniLightObject::loadAnimation(const KFOmni3DS& motion)
{
    beginAnimation();
    loadLightAnimation(motion.pos, motion.color, motion.parent);
}

void File3DSOmniLightObject::setFrame(double frame)
{
    // This runs even with animation off, so a light read by name is connected at the first frame
    // set in either case. If no such light is found, the present one stays in use and the name is
    // still dropped.
    if (!m_lightName.empty()) {
        BaseMesh* mesh = owningMesh();
        if (auto* named = mesh ? dynamic_cast<File3DSLight*>(mesh->findChild(m_lightName, true)) : nullptr)
            m_light.reset(named);
        m_lightName.clear();
    }
    File3DSDummyObject::setFrame(frame);
    File3DSLight* source = light();
    if (!source || !import3DSOptions().animate)
        return;
    const File3DSAnimationData& transform = animationTransform();
    // The W row of the model matrix is its translation; the light takes nothing else from that
    // matrix.
    source->position().setPoint(transform.modelMatrix.w.xyz());
    source->diffuse().setColor(transform.color);
}

void File3DSOmniLightObject::assign(const tk::Persistent& source)
{
    // The base ends with setFrame(0), which is virtual and so already drives this light. The
    // source light's values are assigned after that, so the frame does not overwrite them.
    File3DSDummyObject::assign(source);
    const auto* other = dynamic_cast<const File3DSOmniLightObject*>(&source);
    if (other && other != this && light() && other->light())
        light()->assign(*other->light());
}

void File3DSOmniLightObject::writeToFiler(VirtualWriter& writer) const
{
    File3DSDummyObject::writeToFiler(writer);
    // A name read from a stream and not yet looked up stands for the light it names.
    writeStoredName(writer, m_lightName.empty() && light() ? light()->name() : m_lightName);
}

void File3DSOmniLightObject::readFromFiler(VirtualReader& reader)
{
    File3DSDummyObject::readFromFiler(reader);
    m_lightName = readStoredName(reader);
}

// --- File3DSSpotLightObject ---

const tk::ClassInfo& File3DSSpotLightObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSSpotLightObject", &File3DSOmniLightObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSSpotLightObject; });
    return info;
}

void File3DSSpotLightObject::loadData(BaseMesh& owner, const Light3DS& data)
{
    File3DSOmniLightObject::loadData(owner, data);
    File3DSLight* source = light();
    // A light without spot data stays the omni light made above.
    if (!source || !data.spot)
        return;
    source->setLightStyle(LightStyle::Spot);
    source->spotTargetPos().setPoint(vectorOf(data.spot->target));
    // The file gives the full angle of the cone and the light takes the half angle: a fall-off of
    // 45 becomes a cut-off of 22.5.
    source->setSpotCutOff(data.spot->fallOff / 2);
    source->setHotSpot(data.spot->hotspot / 2);
}

void File3DSSpotLightObject::loadAnimation(const KFSpot3DS& motion)
{
    beginAnimation();
    // This already sets a frame, but before the three tracks below exist. The setFrame at the end
    // is what brings target, cut-off and hot spot to the loaded frame.
    loadLightAnimation(motion.pos, motion.color, motion.parent);
    animList().addKeys(loadedTrack<File3DSTargetPositionAnimationKeys>(motion.tPos));
    animList().addKeys(loadedTrack<File3DSSpotLightCutOffAnimationKeys>(motion.fall));
    animList().addKeys(loadedTrack<File3DSLightHotSpotAnimationKeys>(motion.hot));
    setParentByName(motion.parent);
    setFrame(loadedFrame());
}

void File3DSSpotLightObject::setFrame(double frame)
{
    // Must come first: it computes the transform read below and may replace the held light, so
    // light() is asked only afterwards.
    File3DSOmniLightObject::setFrame(frame);
    File3DSLight* source = light();
    if (!source || !import3DSOptions().animate)
        return;
    const File3DSAnimationData& transform = animationTransform();
    source->spotTargetPos().setPoint(transform.targetPos);
    // The tracks hold full angles as the file does, so they are halved here as in loadData.
    source->setSpotCutOff(transform.spotLightCutOff / 2);
    source->setHotSpot(transform.hotSpot / 2);
}

} // namespace engine
