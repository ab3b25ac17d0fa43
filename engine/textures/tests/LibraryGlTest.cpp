// A library material applied by name draws its texture and its second texture's contribution
// on a real driver: pixels are read from the back buffer of a top-level window's context.
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/graphics/Bitmap.h"

#include "GlProbes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using namespace engine;
using engine::test::WindowContext;
using engine::test::nearColor;

namespace {

constexpr int viewWidth = 160;
constexpr int viewHeight = 120;

// Colours as the toolkit stores them (0xBBGGRR) and as probes read them (0xRRGGBB).
constexpr unsigned white = 0xFFFFFF;
constexpr unsigned yellowBgr = 0x00FFFF;
constexpr unsigned cyanBgr = 0xFFFF00;
constexpr unsigned yellow = 0xFFFF00;
constexpr unsigned cyan = 0x00FFFF;
constexpr unsigned green = 0x00FF00;

tk::Bitmap halves(unsigned left, unsigned right)
{
    tk::Bitmap bitmap(2, 2, tk::PixelFormat::Bit24);
    for (int y = 0; y < 2; ++y) {
        bitmap.setPixel(0, y, tk::Color(left));
        bitmap.setPixel(1, y, tk::Color(right));
    }
    return bitmap;
}


class LibraryGlTest : public ::testing::Test {
protected:
    LibraryGlTest()
    {
        registerTexturesClasses();
        m_context.createContext(nullptr);
        m_context.activate();
        m_rci.glStates = &m_context.glStates();
        LibMaterial& base = *m_library.addTextureMaterial("base", halves(white, yellowBgr));
        base.texture().setMagFilter(MagFilter::Nearest);
        base.ownMaterial().frontProperties().diffuse().setColor(1, 1, 1, 1);
        LibMaterial& detail = *m_library.addTextureMaterial("detail", halves(cyanBgr, cyanBgr));
        detail.texture().setMagFilter(MagFilter::Nearest);
    }
    ~LibraryGlTest() override
    {
        m_library.destroyHandles();
        m_context.deactivate();
    }

    EntryPoints& gl() { return m_context.gl(); }

    // A quad over the whole viewport drawn with the named library material, all its passes.
    void drawQuad(const std::string& material)
    {
        engine::test::resetView(gl(), viewWidth, viewHeight);
        MultitextureCoordinator& coordinator = m_context.multitextureCoordinator();
        coordinator.mapTexCoordToMain();
        ASSERT_TRUE(m_library.applyMaterial(material, m_rci));
        do {
            gl().begin(GL_QUADS);
            const std::array<std::array<float, 2>, 4> corners { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } };
            for (const auto& [s, t] : corners) {
                coordinator.texCoord2f(s, t);
                gl().vertex2f(s * 2 - 1, t * 2 - 1);
            }
            gl().end();
        } while (m_library.unApplyMaterial(m_rci));
        gl().finish();
    }
    unsigned probe(int x, int y) { return engine::test::probePixel(gl(), x, y, viewHeight); }

    WindowContext m_context { viewWidth, viewHeight };
    RenderContextInfo m_rci;
    MaterialLibrary m_library;
};

TEST_F(LibraryGlTest, AMaterialAppliedByNameShowsItsTextureAndItsSecondTexture)
{
    struct Case {
        const char* texture2Name;
        unsigned left;
        unsigned right;
    };
    // The second texture modulates the first: cyan over white and over yellow.
    const Case cases[] = {
        { "", white, yellow },
        { "detail", cyan, green },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture2Name);
        m_library.libMaterialByName("base")->setTexture2Name(c.texture2Name);
        m_library.libMaterialByName("detail")->texture().setTextureMode(TextureMode::Modulate);
        drawQuad("base");
        for (int y : { viewHeight / 4, viewHeight * 3 / 4 }) {
            EXPECT_PRED2(nearColor, probe(viewWidth / 4, y), c.left) << std::hex << probe(viewWidth / 4, y);
            EXPECT_PRED2(nearColor, probe(viewWidth * 3 / 4, y), c.right) << std::hex << probe(viewWidth * 3 / 4, y);
        }
    }
}

// A handler run as a picture is read while a material is applied may delete that material, or the
// one whose second texture the picture is, while the library stays: the walk ends there, and the
// library keeps its other materials.
TEST_F(LibraryGlTest, AMaterialDeletedByAHandlerOfAPictureItDrawsWithEndsTheWalk)
{
    setTextureMessageFunction([](const std::string&, const std::string&) {});
    for (const char* deleted : { "picture", "layered" }) {
        SCOPED_TRACE(deleted);
        m_library.addTextureMaterial("picture", "stone.bmp", false);
        m_library.addTextureMaterial("layered", halves(white, white))->setTexture2Name("picture");
        m_library.onTextureNeeded = [&](MaterialLibrary& library, std::string&) {
            delete library.libMaterialByName(deleted);
        };
        RenderContextInfo rci;
        rci.glStates = &m_context.glStates();
        EXPECT_TRUE(m_library.applyMaterial(deleted, rci));
        EXPECT_TRUE(rci.walkEnded);
        EXPECT_EQ(m_library.libMaterialByName(deleted), nullptr);
        EXPECT_NE(m_library.libMaterialByName("base"), nullptr);
        m_library.onTextureNeeded = nullptr;
        for (const char* left : { "picture", "layered" })
            delete m_library.libMaterialByName(left);
    }
    setTextureMessageFunction(nullptr);
}

} // namespace
