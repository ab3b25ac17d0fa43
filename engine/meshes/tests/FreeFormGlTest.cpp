// The application's four models, made as the sample-data tool makes them, written as STL files,
// loaded into free forms and drawn by the real driver in a top-level window's context; pixels
// are read from the back buffer before any swap.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/LitOrthoFrame.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/meshes/FreeForm.h"
#include "tools/SampleModels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using engine::test::WindowContext;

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

    // Draws the form seen along -z, its extents filling the view, lit from the viewer.
    std::vector<engine::test::Pixel> render(FreeForm& form)
    {
        Vector3f min, max;
        form.getExtents(min, max);
        const float marginX = (max.x - min.x) * 0.1f, marginY = (max.y - min.y) * 0.1f;
        RenderContextInfo rci = engine::test::startLitOrthoFrame(m_context, viewWidth, viewHeight,
            { min.x - marginX, max.x + marginX, min.y - marginY, max.y + marginY, -max.z - 10, -min.z + 10 });
        form.doRender(rci, true, false);
        return engine::test::finishedFramePixels(m_context, viewWidth, viewHeight);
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
