/*
 * Writes components that hold materials to text, checks the text for particular lines, then reads
 * it into fresh objects and compares the settings. MaterialHolder stands in for a scene object and
 * publishes its material as one property, which gives the stored names their "Material." prefix.
 * The class registry is shared by the whole process, so each test registers the texture classes
 * and its own helper classes before streaming and unregisters the helpers at the end. The last
 * test places a library and a holder in one form, to check that the link between them survives.
 */
#include "TexturesTestFixtures.h"

#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "engine/textures/TexturesClasses.h"

#include "engine/core/objects/Coordinates.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Properties.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// A component that owns a material, as scene objects do.
class MaterialHolder : public tk::Component {
public:
    explicit MaterialHolder(tk::Component* owner = nullptr) : tk::Component(owner) {}

    // The description is a local static, built on the first call; later calls return the same
    // object, so registering and unregistering refer to one description.
    static const tk::ClassInfo& staticClassInfo()
    {
        // The property has a getter only, so reading fills the holder's existing material instead
        // of replacing it. The last argument creates a holder when the text being read names this
        // class.
        static const tk::ClassInfo info("TTestMaterialHolder", &tk::Component::staticClassInfo(),
            { tk::objectProperty<MaterialHolder>("Material", [](const MaterialHolder& h) { return &h.material; }) },
            [](tk::Component* owner) -> tk::Persistent* { return new MaterialHolder(owner); });
        return info;
    }
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The holder passes itself as the material's owner.
    Material material { this };
};

// Text holds only what differs from the defaults, with enumerations and sets written by name, so
// it doesn't depend on the numeric order of the enumerators.
TEST(MaterialStreamingTest, SettingsAwayFromTheirDefaultsAreStoredByName)
{
    registerTexturesClasses();
    tk::registerClass(MaterialHolder::staticClassInfo());

    MaterialHolder holder;
    holder.setName("Holder");
    Material& material = holder.material;
    material.frontProperties().setShininess(40);
    material.setBlendingMode(BlendingMode::Additive);
    material.setMaterialOptions({ MaterialOption::NoLighting });
    material.setFaceCulling(FaceCulling::NoCull);
    material.depthProperties().setZFar(0.5f);
    material.depthProperties().setDepthCompareFunction(ComparisonFunction::Always);
    // The mode is Additive, not Custom, yet the blending parameters must still be stored: writing
    // doesn't depend on whether the mode uses them.
    material.blendingParams().setBlendFuncSFactor(BlendFunction::One);
    const std::string text = tk::componentToText(holder);

    for (const char* line : { "Material.FrontProperties.Shininess = 40", "Material.BlendingMode = bmAdditive",
                              "Material.MaterialOptions = [moNoLighting]", "Material.FaceCulling = fcNoCull",
                              "Material.DepthProperties.ZFar = 0.5", "Material.DepthProperties.DepthCompareFunction = cfAlways",
                              "Material.BlendingParams.BlendFuncSFactor = bfOne" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // These were left at their defaults, so no line may mention them. Shininess needs its
    // BackProperties prefix here because the front value of 40 is in the text.
    for (const char* absent : { "ZNear", "DepthTest", "PolygonMode", "BackProperties.Shininess", "AlphaFuncRef" })
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;

    MaterialHolder copy;
    tk::componentFromText(text, &copy);
    EXPECT_EQ(copy.material.frontProperties().shininess(), 40);
    EXPECT_EQ(copy.material.blendingMode(), BlendingMode::Additive);
    EXPECT_EQ(copy.material.materialOptions(), MaterialOptions { MaterialOption::NoLighting });
    EXPECT_EQ(copy.material.depthProperties().zFar(), 0.5f);
    // No alpha factor was set on the source; the copy reads One because alpha follows the colour
    // factor while separate blending is off.
    EXPECT_EQ(copy.material.blendingParams().alphaBlendFuncSFactor(), BlendFunction::One);
    // The registry outlives the test, so the helper class is taken out again.
    tk::unregisterClass(MaterialHolder::staticClassInfo());
}

// A format outside the short list is kept by its own name; a short one needs none.
TEST(MaterialStreamingTest, AnExtendedTextureFormatRoundTripsByItsName)
{
    registerTexturesClasses();
    tk::registerClass(MaterialHolder::staticClassInfo());
    const std::pair<InternalFormat, const char*> cases[] = {
        { InternalFormat::RGB10, "Material.Texture.TextureFormatEx = tfRGB10" },
        { InternalFormat::COMPRESSED_RGBA_S3TC_DXT5, "Material.Texture.TextureFormatEx = tfCOMPRESSED_RGBA_S3TC_DXT5" },
        { InternalFormat::RGBA16_SNORM, "Material.Texture.TextureFormatEx = tfRGBA16_SNORM" },
    };
    for (const auto& [format, line] : cases) {
        SCOPED_TRACE(line);
        MaterialHolder holder;
        holder.setName("Holder");
        // A cast to a reference throws when the type is wrong, so a texture made by some other
        // factory fails here at once.
        dynamic_cast<Texture&>(*holder.material.texture()).setTextureFormatEx(format);
        const std::string text = tk::componentToText(holder);
        EXPECT_NE(text.find(line), std::string::npos) << text;

        MaterialHolder copy;
        tk::componentFromText(text, &copy);
        const auto& texture = dynamic_cast<Texture&>(*copy.material.texture());
        EXPECT_EQ(texture.textureFormatEx(), format);
        // With such a format the short property can't name the value and reads as Extended; the
        // exact format is found only through textureFormatEx.
        EXPECT_EQ(texture.textureFormat(), TextureFormat::Extended);
    }
    // RGB16 is in the short list, so the plain property carries it and the extended one must be
    // absent from the text.
    MaterialHolder shortFormat;
    dynamic_cast<Texture&>(*shortFormat.material.texture()).setTextureFormat(TextureFormat::RGB16);
    const std::string text = tk::componentToText(shortFormat);
    EXPECT_NE(text.find("TextureFormat = tfRGB16"), std::string::npos) << text;
    EXPECT_EQ(text.find("TextureFormatEx"), std::string::npos) << text;
    tk::unregisterClass(MaterialHolder::staticClassInfo());
}

// Goes from the holder through the collection to an item's own texture, so nested objects and list
// items have to survive together.
TEST(MaterialStreamingTest, ExtraTexturesRoundTripWithTheirUnitsMatricesAndTextures)
{
    registerTexturesClasses();
    tk::registerClass(MaterialHolder::staticClassInfo());
    MaterialHolder holder;
    holder.setName("Holder");
    // persistent() reaches the object behind the collection interface; the cast relies on the
    // factories of the textures library being installed.
    auto& extras = static_cast<TextureEx&>(holder.material.textureEx()->persistent());
    TextureExItem& item = *extras.add();
    // Unit 3 differs from the item's position 0 in the list, so a unit taken from the position on
    // reading would be noticed.
    item.setTextureIndex(3);
    item.textureOffset().setAsVector({ 0.5f, 0, 0, 0 });
    item.textureScale().setAsVector({ 2, 2, 1, 0 });
    item.texture().setDisabled(false);
    item.texture().setMappingMode(TextureMappingMode::Sphere);
    const std::string text = tk::componentToText(holder);

    MaterialHolder copy;
    tk::componentFromText(text, &copy);
    // MaterialHolder has no code that tells its material when reading is over, so the test does it
    // by hand before looking at the result.
    copy.material.loaded();
    // Asked before textureEx(), which creates a collection when there is none and would hide one
    // that was never read.
    ASSERT_TRUE(copy.material.hasTextureEx());
    auto& copied = static_cast<TextureEx&>(copy.material.textureEx()->persistent());
    ASSERT_EQ(copied.count(), 1) << text;
    const TextureExItem& read = *copied.item(0);
    EXPECT_EQ(read.textureIndex(), 3);
    EXPECT_EQ(read.textureOffset().asVector(), (Vector4f { 0.5f, 0, 0, 0 }));
    EXPECT_EQ(read.textureScale().asVector(), (Vector4f { 2, 2, 1, 0 }));
    EXPECT_TRUE(read.texture().enabled());
    EXPECT_EQ(read.texture().mappingMode(), TextureMappingMode::Sphere);
    // The matrix is never set directly; it comes from the offset and scale, so equality shows that
    // the copy worked it out from the values it read.
    EXPECT_EQ(read.textureMatrix(), item.textureMatrix());
    EXPECT_TRUE(copied.equals(extras));
    tk::unregisterClass(MaterialHolder::staticClassInfo());
}

} // namespace

namespace {

using engine::testing::LibraryForm;

// The material points at a library item, and the copy must find its own form's item from the
// stored names alone.
TEST(MaterialStreamingTest, ALibraryAndALinkedMaterialRoundTripThroughAForm)
{
    registerTexturesClasses();
    tk::registerClass(MaterialHolder::staticClassInfo());
    tk::registerClass(LibraryForm::staticClassInfo());
    // Declared outside the block so that the text outlives the first form. That form is gone
    // before reading starts, so the copy can't lean on the original objects.
    std::string text;
    {
        LibraryForm form;
        form.setName("Form");
        // The form is passed as owner of both components, which is why the test deletes neither.
        auto* library = new MaterialLibrary(&form);
        library->setName("Library");
        library->setTexturePaths("textures");
        LibMaterial& steel = *library->materials().add();
        steel.setName("steel");
        steel.textureScale().setVector(2, 2, 1);
        steel.setTextureRotate(10);
        steel.ownMaterial().setBlendingMode(BlendingMode::Additive);
        library->materials().add()->setName("steel2");
        // The name is already taken by the first item, so this one ends up as "steel1", the name
        // expected after reading.
        library->materials().item(1)->setName("steel");
        auto* holder = new MaterialHolder(&form);
        holder->setName("Holder");
        holder->material.setMaterialLibrary(library);
        holder->material.setLibMaterialName("steel");
        text = tk::componentToText(form);
    }
    // The library is stored as a reference by component name, so both it and the holder need names
    // before writing.
    for (const char* line : { "object Library: TGLMaterialLibrary", "TexturePaths = 'textures'", "Name = 'steel'",
                              "TextureRotate = 10", "Material.MaterialLibrary = Library",
                              "Material.LibMaterialName = 'steel'" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    LibraryForm copy;
    tk::componentFromText(text, &copy);
    auto* library = dynamic_cast<MaterialLibrary*>(copy.findComponent("Library"));
    auto* holder = dynamic_cast<MaterialHolder*>(copy.findComponent("Holder"));
    // A failed lookup or a wrong type leaves a null pointer, so the test stops here before using
    // either.
    ASSERT_TRUE(library && holder);
    ASSERT_EQ(library->materials().count(), 2);
    LibMaterial& steel = *library->materials().item(0);
    EXPECT_EQ(steel.ownMaterial().blendingMode(), BlendingMode::Additive);
    EXPECT_EQ(library->materials().item(1)->name(), "steel1");
    // The loaded item's matrix follows its scale and rotation.
    EXPECT_FALSE(steel.textureMatrixIsIdentity());
    // Compares addresses: the holder must be linked to the item in the newly read library, not
    // merely to one with the same name.
    EXPECT_EQ(holder->material.currentLibMaterial(), &steel);
    tk::unregisterClass(LibraryForm::staticClassInfo());
    tk::unregisterClass(MaterialHolder::staticClassInfo());
}

} // namespace
