// The application's four models, made as the sample-data tool makes them, written as STL files,
// loaded into free forms and drawn by the real driver in a top-level window's context; pixels
// are read from the back buffer before any swap.

#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/testing/WindowContext.h"
#include "engine/meshes/FreeForm.h"
#include "tools/SampleModels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::WindowContext;

namespace {

constexpr int viewWidth = 200;
constexpr int viewHeight = 160;

// Writes the model as a binary STL file through a free form of its own.
std::string writeModel(const tools::Mesh& model, const std::filesystem::path& file)
{
    FreeForm source;
    auto* object = new MeshObject(&source.meshObjects());
    for (const tools::Triangle& triangle : model.triangles())
        for (const tools::Point& point : triangle)
            object->vertices().add(Vector3f { point.x, point.y, point.z });
    source.saveToFile(file.string());
    return file.string();
}

class FreeFormGlTest : public ::testing::TestWithParam<int> {
protected:
    FreeFormGlTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
    }
    ~FreeFormGlTest() override { m_context.deactivate(); }

    EntryPoints& gl() { return m_context.gl(); }

    // Draws the form seen along -z, its extents filling the view, lit from the viewer.
    std::vector<std::array<unsigned char, 4>> render(FreeForm& form)
    {
        Vector3f min, max;
        form.getExtents(min, max);
        gl().viewport(0, 0, viewWidth, viewHeight);
        gl().clearColor(0, 0, 0, 1);
        gl().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl().matrixMode(GL_PROJECTION);
        gl().loadIdentity();
        const float marginX = (max.x - min.x) * 0.1f, marginY = (max.y - min.y) * 0.1f;
        gl().ortho(min.x - marginX, max.x + marginX, min.y - marginY, max.y + marginY, -max.z - 10, -min.z + 10);
        gl().matrixMode(GL_MODELVIEW);
        gl().loadIdentity();
        StateCache& states = m_context.glStates();
        states.enable(State::DepthTest);
        states.enable(State::Lighting);
        states.lighting().setLightEnabling(0, true);
        RenderContextInfo rci;
        rci.glStates = &states;
        form.doRender(rci, true, false);
        gl().finish();
        std::vector<std::array<unsigned char, 4>> pixels(std::size_t(viewWidth) * viewHeight);
        gl().readPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    WindowContext m_context { viewWidth, viewHeight };
};

TEST_P(FreeFormGlTest, AnApplicationModelLoadedFromItsStlFileShowsLitInTheMiddleOfTheView)
{
    const tools::Mesh models[] = { tools::powerUnit(), tools::powerUnitWithBrackets(), tools::frontMount(),
        tools::rearMount() };
    const tools::Mesh& model = models[GetParam()];
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "freeform-gl";
    std::filesystem::create_directories(dir);
    const std::string file = writeModel(model, dir / ("model" + std::to_string(GetParam()) + ".STL"));
    FreeForm form;
    form.loadFromFile(file);
    std::filesystem::remove(file);
    ASSERT_EQ(form.meshObjects().count(), 1);
    ASSERT_EQ(form.meshObjects().meshObject(0)->vertices().count(), int(model.triangles().size() * 3));

    const auto pixels = render(form);
    const auto at = [&](int x, int y) { return pixels[std::size_t(y) * viewWidth + x]; };
    int lit = 0;
    for (const auto& pixel : pixels)
        if (pixel[0] > 40 && pixel[0] == pixel[1] && pixel[1] == pixel[2])
            ++lit;
    // The model covers a good part of the view (grey: the default material, lit)...
    EXPECT_GT(lit, viewWidth * viewHeight / 10) << "lit pixels " << lit;
    // ...and the margin around its extents stays the background (the format may have no alpha).
    for (const auto& corner : { at(1, 1), at(viewWidth - 2, 1), at(1, viewHeight - 2), at(viewWidth - 2, viewHeight - 2) })
        EXPECT_TRUE(corner[0] == 0 && corner[1] == 0 && corner[2] == 0);
}

INSTANTIATE_TEST_SUITE_P(FourModels, FreeFormGlTest, ::testing::Values(0, 1, 2, 3));

} // namespace
