// A textured 3DS model loaded into a free form and drawn by the real driver in a top-level
// window's context, alone and after a 3DS light's locator; pixels are read from the back
// buffer before any swap.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/LitOrthoFrame.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/formats3ds/import/File3DSLight.h"
#include "engine/formats3ds/import/Formats3DSClasses.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/meshes/FreeForm.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"

#include "ChunkFixtures.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int viewWidth = 200;
constexpr int viewHeight = 160;

using test::Pixel;

// A square of two triangles from (0, 0) to (2, 2) facing +z, wholly covered by a 2 x 2
// checker picture of red and blue through a white material.
std::string checkerSquareFile()
{
    return test::buildFile(ChunkTag::M3dmagic, [](test::ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            b.chunk(ChunkTag::MatEntry, [&] {
                b.stringChunk(ChunkTag::MatName, "Checker");
                for (ChunkTag tag : { ChunkTag::MatAmbient, ChunkTag::MatDiffuse })
                    b.chunk(tag, [&] { b.byteColorChunk(ChunkTag::Color24, 255, 255, 255); });
                b.chunk(ChunkTag::MatTexmap, [&] { b.stringChunk(ChunkTag::MatMapname, "checker.bmp"); });
            });
            b.meshObject("square", [&] {
                b.pointArrayChunk({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } });
                b.faceArrayChunk({ { 0, 1, 2, 0 }, { 0, 2, 3, 0 } },
                    [&] { b.materialGroupChunk("Checker", { 0, 1 }); });
                b.texVertsChunk({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
            });
        });
    });
}

class File3DSGlTest : public ::testing::Test {
protected:
    File3DSGlTest()
    {
        registerFormats3DSClasses();
        m_context.createContext(nullptr);
        m_context.activate();
        const std::filesystem::path folder = testsupport::testFolder() / "gl3ds";
        std::filesystem::create_directories(folder);
        tk::Bitmap checker(2, 2, tk::PixelFormat::Bit24);
        checker.setPixel(0, 0, tk::rgb(255, 0, 0));
        checker.setPixel(1, 1, tk::rgb(255, 0, 0));
        checker.setPixel(1, 0, tk::rgb(0, 0, 255));
        checker.setPixel(0, 1, tk::rgb(0, 0, 255));
        checker.saveToFile((folder / "checker.bmp").string());
        const std::string model = (folder / "square.3ds").string();
        const std::string bytes = checkerSquareFile();
        tk::MemoryStream stream(bytes);
        form.setMaterialLibrary(&library);
        form.loadFromStream(model, stream);
    }
    ~File3DSGlTest() override
    {
        import3DSOptions() = {};
        form.setMaterialLibrary(nullptr);
        m_context.deactivate();
    }

    EntryPoints& gl() { return m_context.gl(); }

    // Seen along -z with the square filling the view but for a margin; `after` runs in the
    // same frame once the model is drawn.
    std::vector<Pixel> render(const std::function<void(RenderContextInfo&)>& after = {})
    {
        RenderContextInfo rci = test::startLitOrthoFrame(m_context, viewWidth, viewHeight, { -0.2, 2.2, -0.2, 2.2, -10, 10 });
        rci.cameraPosition = { 1, 1, 100, 1 };
        form.doRender(rci, true, false);
        if (after)
            after(rci);
        return test::finishedFramePixels(m_context, viewWidth, viewHeight);
    }

    // The pixel at the centre of the square's quarter (column, row), from the lower left.
    static Pixel quarter(const std::vector<Pixel>& pixels, int column, int row)
    {
        const int x = static_cast<int>((0.5 + column + 0.2) / 2.4 * viewWidth);
        const int y = static_cast<int>((0.5 + row + 0.2) / 2.4 * viewHeight);
        return pixels[std::size_t(y) * viewWidth + x];
    }

    static bool isRed(const Pixel& p) { return p[0] > 180 && p[2] < 80; }
    static bool isBlue(const Pixel& p) { return p[2] > 180 && p[0] < 80; }

    MaterialLibrary library;
    FreeForm form;

private:
    engine::test::WindowContext m_context { viewWidth, viewHeight };
};

TEST_F(File3DSGlTest, ATexturedModelShowsItsPictureAcrossItsFaces)
{
    const auto pixels = render();
    const Pixel lowerLeft = quarter(pixels, 0, 0);
    const Pixel upperRight = quarter(pixels, 1, 1);
    const Pixel lowerRight = quarter(pixels, 1, 0);
    const Pixel upperLeft = quarter(pixels, 0, 1);
    // A checker of the picture's two colours, whichever way up the picture is read.
    EXPECT_TRUE((isRed(lowerLeft) && isBlue(lowerRight)) || (isBlue(lowerLeft) && isRed(lowerRight)))
        << int(lowerLeft[0]) << "," << int(lowerLeft[2]) << " / " << int(lowerRight[0]) << "," << int(lowerRight[2]);
    EXPECT_EQ(lowerLeft, upperRight);
    EXPECT_EQ(lowerRight, upperLeft);
    const Pixel corner = pixels[std::size_t(2) * viewWidth + 2];
    EXPECT_TRUE(corner[0] == 0 && corner[1] == 0 && corner[2] == 0);
}

TEST_F(File3DSGlTest, ALightsLocatorLeavesWhatIsDrawnAfterItFilled)
{
    import3DSOptions().renderLocators = true;
    File3DSLight light;
    const auto pixels = render([&](RenderContextInfo& rci) {
        // The locator away from the square, so that none of its lines crosses it.
        gl().pushMatrix();
        gl().translatef(50, 50, 0);
        light.doRender(rci, true, false);
        gl().popMatrix();
        // A green square over the model, drawn by GL alone: no material sets the polygon mode
        // again.
        rci.glStates->disable(State::Lighting);
        rci.glStates->disable(State::DepthTest);
        const float green[] = { 0, 1, 0, 1 };
        gl().color4fv(green);
        gl().begin(GL_TRIANGLES);
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 0 }, { 2, 2 }, { 0, 2 } })
            gl().vertex3f(static_cast<float>(x), static_cast<float>(y), 1);
        gl().end();
    });
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row) {
            const Pixel pixel = quarter(pixels, column, row);
            EXPECT_TRUE(pixel[1] > 200 && pixel[0] < 50 && pixel[2] < 50)
                << column << "," << row << ": " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
        }
}

} // namespace
} // namespace engine
