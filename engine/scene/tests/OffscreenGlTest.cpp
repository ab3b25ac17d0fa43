// Read-back and off-screen rendering on the real driver: memory viewers render into pbuffers;
// picking finds the nearer of two overlapping objects (also when the selection buffer
// overflows), freezing redraws the saved pixels, snapshots and bitmap rendering hold the frame,
// copies reach textures and a cube map gets six different faces.

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/PickList.h"
#include "engine/core/gl/SelectTechnique.h"
#include "engine/core/gl/Win32Context.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/SceneViewer.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture.h"
#include "GuiTestSupport.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace {

// Width and height of the memory viewer; cube maps need the two equal. The pixel offsets used in
// the picking and distance tests fit this size, so check them when changing it.
constexpr int viewSize = 64;
using Rgba = std::array<unsigned char, 4>;

// Each channel may be off by up to 8 of 255: 247 passes for 255 and 246 does not. Alpha is not
// compared, so callers may put anything there.
bool closeTo(const Rgba& pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 8 && std::abs(pixel[1] - g) <= 8 && std::abs(pixel[2] - b) <= 8;
}

// A square of the given half side at the object's place, facing the camera.
void drawSquare(float r, float g, float b, float half)
{
    // Takes the entry points that are current at the call, so it has to run inside a frame, as it
    // does from onRender. The corners are in the object's own coordinates, which leaves the place
    // to the object's position.
    EntryPoints& gl = currentGl();
    gl.color3f(r, g, b);
    gl.begin(GL_QUADS);
    gl.vertex3f(-half, -half, 0);
    gl.vertex3f(half, -half, 0);
    gl.vertex3f(half, half, 0);
    gl.vertex3f(-half, half, 0);
    gl.end();
}

// A memory viewer on a blue background looking down -Z at a red square of side 2 at the origin.
class OffscreenGlTest : public ::testing::Test {
protected:
    OffscreenGlTest()
    {
        registerSceneClasses();
        // Registers the context class of the platform, so that the viewers here render through the
        // real driver.
        registerWin32ContextClass();
        camera = scene.objects().addNewChild<Camera>();
        camera->position().setZ(20);
        square = addSquare(0, 1, 0, 0, 1);
        viewer.setWidth(viewSize);
        viewer.setHeight(viewSize);
        viewer.buffer().setBackgroundColor(tk::rgb(0, 0, 255));
        // Without lighting the colours given to color3f reach the pixels unchanged, which lets the
        // tests compare them with plain red, green and blue. Culling is off so that a face shows
        // whichever way its corners run.
        viewer.buffer().setLighting(false);
        viewer.buffer().setFaceCulling(false);
        viewer.setCamera(camera);
    }

    // Colour and size are captured by value because the callback runs long after this method has
    // returned. The pointer serves to move the square or to compare it with a pick result.
    DirectOpenGl* addSquare(float z, float r, float g, float b, float half)
    {
        auto* object = scene.objects().addNewChild<DirectOpenGl>();
        object->position().setZ(z);
        object->onRender = [r, g, b, half](DirectOpenGl&, RenderContextInfo&) { drawSquare(r, g, b, half); };
        return object;
    }

    // The pixel at (x, y) from the bottom left of what the context reads.
    Rgba pixelAt(int x, int y)
    {
        // The context is made by rendering, so a test has to render before it reads a pixel. It
        // must also be current during the read, and it is released again for the viewer's next
        // use.
        Rgba pixel {};
        Context& context = *viewer.buffer().renderingContext();
        context.activate();
        context.gl().readPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        context.deactivate();
        return pixel;
    }

    Scene scene;
    Camera* camera { nullptr };
    DirectOpenGl* square { nullptr };
    MemoryViewer viewer;
};

TEST_F(OffscreenGlTest, AMemoryViewerRendersIntoItsPbuffer)
{
    viewer.render();
    // The cast shows that the platform's context was chosen, and the pbuffer that it draws off
    // screen and not into a window.
    auto* context = dynamic_cast<Win32Context*>(viewer.buffer().renderingContext());
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->pbuffer(), nullptr);
    EXPECT_TRUE(closeTo(pixelAt(viewSize / 2, viewSize / 2), 255, 0, 0));
    EXPECT_TRUE(closeTo(pixelAt(2, 2), 0, 0, 255));
}

TEST_F(OffscreenGlTest, PickingFindsTheNearerOfTwoOverlappingObjects)
{
    // The green square stands at z 2, in front of the red one at z 0, and has half its side, so a
    // rim of the red one stays free to be picked.
    DirectOpenGl* nearer = addSquare(2, 0, 1, 0, 0.5f);
    viewer.render();
    const int middle = viewSize / 2;
    EXPECT_EQ(viewer.buffer().getPickedObject(middle, middle), nearer);
    // Beside the small square only the large one is there; off both, nothing.
    EXPECT_EQ(viewer.buffer().getPickedObject(middle + 12, middle), square);
    EXPECT_EQ(viewer.buffer().getPickedObject(2, 2), nullptr);
}

TEST_F(OffscreenGlTest, PickingAfterAnOverflowStillFindsTheNearestInFewPasses)
{
    std::vector<DirectOpenGl*> squares;
    // The squares stand at z 0.1, 0.2 and so on up to 4.0, so the one added last is nearest to the
    // camera at z 20. With the red square there are 41 objects under the middle.
    for (int i = 1; i <= 40; ++i)
        squares.push_back(addSquare(0.1f * static_cast<float>(i), 0, 1, 0, 0.5f));
    viewer.render();
    int passes = 0;
    // A selection pass draws the object once, so its callback counts the passes. It is replaced
    // only after the normal frame, which would count too, and it still draws, or the object would
    // be missing from the hits.
    squares.front()->onRender = [&passes](DirectOpenGl&, RenderContextInfo&) {
        ++passes;
        drawSquare(0, 1, 0, 0.5f);
    };
    // The expected number of 1 is far too low for 41 hits. An overflowed selection buffer has lost
    // hits, possibly the nearest, so the pass is repeated with double the room until all of them
    // fit.
    const std::unique_ptr<PickList> list =
        viewer.buffer().getPickedObjects(tk::Rect { 31, 31, 33, 33 }, 1);
    ASSERT_EQ(list->count(), 41);
    // The hits are ordered by depth, nearest first: the square at z 4.0 leads and the red one at z
    // 0 comes last.
    EXPECT_EQ(list->hit(0), squares.back());
    EXPECT_EQ(list->hit(40), square);
    // Room for 8, 16, 32, then 64 hits: four passes where growing by one took thirty-four.
    EXPECT_EQ(passes, 4);
    // The room that was enough is remembered, so that the next pick can start from it.
    EXPECT_EQ(viewer.buffer().selector()->objectCountGuess(), 64);
}

TEST_F(OffscreenGlTest, PixelsTellTheirColourDepthAndDistance)
{
    // Shifted left, the square covers x from -1.5 to 0.5: the middle pixel still hits it, and so
    // does the one ten pixels to the left and up that is used below.
    square->position().setX(-0.5f);
    viewer.render();
    SceneBuffer& buffer = viewer.buffer();
    const int middle = viewSize / 2;
    EXPECT_EQ(buffer.getPixelColor(middle, middle), tk::rgb(255, 0, 0));
    EXPECT_EQ(buffer.getPixelColor(2, 2), tk::rgb(0, 0, 255));
    // Nothing was drawn there, so the depth is still the cleared value 1, the far end of the
    // range.
    EXPECT_NEAR(buffer.getPixelDepth(2, 2), 1.0f, 1e-6f);
    // The square lies 20 units ahead; a pixel off the centre sees it farther away.
    EXPECT_NEAR(buffer.pixelToDistance(middle, middle), 20, 0.05f);
    // The camera at z 20 looks down -Z, so a hit 20 units ahead lies at the world's origin.
    const Vector3f seen = buffer.pixelRayToWorld(middle, middle);
    EXPECT_NEAR(seen.x, 0, 0.05f);
    EXPECT_NEAR(seen.y, 0, 0.05f);
    EXPECT_NEAR(seen.z, 0, 0.05f);
    // These pixel rows count from the top: ten pixels less in both directions means further left
    // and higher up, hence a negative x and a positive y. The z stays 0 because the square is
    // flat.
    const Vector3f aside = buffer.pixelRayToWorld(middle - 10, middle - 10);
    EXPECT_NEAR(aside.z, 0, 0.05f);
    EXPECT_LT(aside.x, -0.1f);
    EXPECT_GT(aside.y, 0.1f);
    // The distance runs along the ray of the pixel and not along the view axis. A point 0.6 to the
    // left and 0.6 up, for example, is the root of 400.72 away, about 20.02.
    EXPECT_GT(buffer.pixelToDistance(middle - 10, middle - 10), 20.01f);
}

TEST_F(OffscreenGlTest, AFrozenViewRedrawsTheSavedPixels)
{
    viewer.render();
    viewer.buffer().freeze();
    // At x 50 the square is out of view, and the background changes too, so a frame that was
    // really drawn again would differ at both pixels checked below.
    square->position().setX(50);
    viewer.buffer().setBackgroundColor(tk::rgb(0, 255, 0));
    viewer.render();
    EXPECT_TRUE(closeTo(pixelAt(viewSize / 2, viewSize / 2), 255, 0, 0));
    EXPECT_TRUE(closeTo(pixelAt(2, 2), 0, 0, 255));

    viewer.buffer().melt();
    viewer.render();
    // Once melted, the middle shows the new background, as the square is no longer there.
    EXPECT_TRUE(closeTo(pixelAt(viewSize / 2, viewSize / 2), 0, 255, 0));
}

TEST_F(OffscreenGlTest, AFrozenWindowViewerAsksForNoRepaintOnChanges)
{
    tk::Form form;
    form.setBounds(40, 40, 200, 160);
    auto* windowed = tk::test::place<SceneViewer>(form, 0, 0, 120, 90);
    windowed->setCamera(camera);
    // Only a shown window collects an update region.
    form.show();
    windowed->buffer().render();
    // Passing FALSE asks only whether an update region exists, without erasing the background. The
    // region stays pending, so asking does not change the answer to the next question.
    const auto repaintPending = [&] {
        RECT update {};
        return GetUpdateRect(windowed->handle(), &update, FALSE) != FALSE;
    };
    windowed->buffer().freeze();
    // Showing the window may have left an update region of its own. It is emptied first, so that
    // whatever is found afterwards comes from moving the square.
    ValidateRect(windowed->handle(), nullptr);
    square->position().setX(3);
    EXPECT_FALSE(repaintPending());
    windowed->buffer().melt();
    square->position().setX(4);
    EXPECT_TRUE(repaintPending());
}

TEST_F(OffscreenGlTest, SnapshotsHoldTheFrame)
{
    viewer.render();
    const std::unique_ptr<tk::Bitmap> snapshot = viewer.buffer().createSnapshotBitmap();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->width(), viewSize);
    EXPECT_EQ(snapshot->pixel(viewSize / 2, viewSize / 2), tk::rgb(255, 0, 0));
    EXPECT_EQ(snapshot->pixel(2, 2), tk::rgb(0, 0, 255));
}

TEST_F(OffscreenGlTest, RenderingIntoABitmapMatchesTheFrame)
{
    viewer.render();
    // Every eighth pixel in both directions gives 64 samples, row by row from the bottom. They are
    // taken before the bitmap is rendered, so they hold the viewer's own frame.
    std::vector<Rgba> frame;
    for (int y = 0; y < viewSize; y += 8)
        for (int x = 0; x < viewSize; x += 8)
            frame.push_back(pixelAt(x, y));

    // The 24-bit bitmaps of pictures and files.
    tk::Bitmap bitmap(viewSize, viewSize, tk::PixelFormat::Bit24);
    // Rendering into a bitmap borrows the buffer for another target, so afterwards it must be out
    // of its rendering state and have its old view port back.
    viewer.buffer().renderToBitmap(bitmap, 0);
    EXPECT_FALSE(viewer.buffer().rendering());
    std::size_t at = 0;
    int differing = 0;
    for (int y = 0; y < viewSize; y += 8)
        for (int x = 0; x < viewSize; x += 8) {
            // Bitmap rows count from the top and GL rows from the bottom, so GL row 0 is bitmap
            // row 63. The loops must run in the same order as those that filled the samples,
            // because the index into them just counts up.
            const tk::Color pixel = bitmap.pixel(x, viewSize - 1 - y);
            const Rgba& expected = frame[at++];
            // Red is the lowest byte of a colour value, then green, then blue.
            if (!closeTo(Rgba { static_cast<unsigned char>(pixel & 0xFF), static_cast<unsigned char>((pixel >> 8) & 0xFF),
                                 static_cast<unsigned char>((pixel >> 16) & 0xFF), 0 },
                    expected[0], expected[1], expected[2]))
                ++differing;
        }
    // Two of the 64 samples may differ, which leaves room for pixels on the square's edge that are
    // rasterised differently in a bitmap.
    EXPECT_LE(differing, 2);
    EXPECT_EQ(viewer.buffer().viewPort().width, viewSize);
}

TEST_F(OffscreenGlTest, RenderingToAFileAsksForTheNameAndBeforeOverwriting)
{
    viewer.render();
    SceneBuffer& buffer = viewer.buffer();
    // The Cyrillic letters check that the path stays wide all the way; a detour through a narrow
    // code page could lose them.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"кадр-ЁЖЩЯ.bmp";
    // A file left by a broken run would make the first check for absence fail and bring up the
    // overwrite question too early.
    std::filesystem::remove(file);
    int asked = 0;
    std::wstring question;
    bool agree = false;
    // Returning false stands for a cancelled dialog; on true the chosen path has been written into
    // the argument. The same flag also answers the overwrite question below.
    buffer.askFileName = [&](std::wstring& name) {
        ++asked;
        if (!agree)
            return false;
        name = file.wstring();
        return true;
    };
    buffer.confirmOverwrite = [&](const std::wstring& text) {
        question = text;
        return agree;
    };

    // No name and the question cancelled: nothing written.
    EXPECT_FALSE(buffer.renderToFile(L"", 96));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::filesystem::exists(file));

    agree = true;
    // The name is asked for again, but the file does not exist yet, so the overwrite question must
    // not come up.
    EXPECT_TRUE(buffer.renderToFile(L"", 96));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(question.empty());
    // The later renders ask for 128 by 128 pixels, so a file overwritten in spite of the refusal
    // would show by its size.
    const auto firstSize = std::filesystem::file_size(file);

    // An existing file stays unless the user agrees; the question names it.
    agree = false;
    EXPECT_FALSE(buffer.renderToFile(file.wstring(), 2 * viewSize, 2 * viewSize));
    EXPECT_NE(question.find(L"Overwrite file "), std::wstring::npos);
    EXPECT_NE(question.find(L"кадр-ЁЖЩЯ.bmp?"), std::wstring::npos);
    EXPECT_EQ(std::filesystem::file_size(file), firstSize);
    agree = true;
    EXPECT_TRUE(buffer.renderToFile(file.wstring(), 2 * viewSize, 2 * viewSize));
    // Starts at one pixel, so the 128 by 128 checked below can only come from the file.
    tk::Bitmap saved(1, 1);
    saved.loadFromFile(tk::fromWide(file.wstring()));
    EXPECT_EQ(saved.width(), 2 * viewSize);
    EXPECT_EQ(saved.pixel(viewSize, viewSize), tk::rgb(255, 0, 0));
    EXPECT_EQ(saved.pixel(3, 3), tk::rgb(0, 0, 255));
    std::filesystem::remove(file);
}

TEST_F(OffscreenGlTest, AMemoryViewerCopiesItsFrameIntoATexture)
{
    viewer.render();
    Texture texture;
    viewer.copyToTexture(texture);
    // Four bytes for each of 64 by 64 texels. getTexImage writes the whole level without knowing
    // the size of the buffer, so the two must agree.
    std::vector<unsigned char> texels(static_cast<std::size_t>(viewSize) * viewSize * 4);
    Context& context = *viewer.buffer().renderingContext();
    // The texture's handle belongs to the viewer's context, so that context must be current for
    // the bind and the read.
    context.activate();
    context.gl().bindTexture(GL_TEXTURE_2D, texture.handle());
    context.gl().getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    context.deactivate();
    const auto texel = [&](int x, int y) {
        // Rows follow each other from the bottom with 4 bytes per texel: texel (32, 32) starts at
        // (32 * 64 + 32) * 4 = 8320.
        const std::size_t i = (static_cast<std::size_t>(y) * viewSize + x) * 4;
        return Rgba { texels[i], texels[i + 1], texels[i + 2], texels[i + 3] };
    };
    EXPECT_TRUE(closeTo(texel(viewSize / 2, viewSize / 2), 255, 0, 0));
    EXPECT_TRUE(closeTo(texel(2, 2), 0, 0, 255));
}

TEST_F(OffscreenGlTest, ACubeMapGetsSixDifferentFaces)
{
    // A box of six differently coloured walls around the camera at the origin.
    square->setVisible(false);
    // The camera moves inside the box, to the place of the red square, which is hidden so that it
    // cannot cover a wall.
    camera->position().setZ(0);
    auto* box = scene.objects().addNewChild<DirectOpenGl>();
    box->onRender = [](DirectOpenGl&, RenderContextInfo&) {
        EntryPoints& gl = currentGl();
        // The colours are in the order +X, -X, +Y, -Y, +Z, -Z, the same as the cube map's face
        // targets. So axis * 2 + side is also the number of the face that should show the wall.
        const float colours[6][3] { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 0 }, { 0, 1, 1 }, { 1, 0, 1 } };
        gl.begin(GL_QUADS);
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                const float* c = colours[axis * 2 + side];
                gl.color3f(c[0], c[1], c[2]);
                const float d = side == 0 ? 5.0f : -5.0f;
                const float corners[4][2] { { -5, -5 }, { 5, -5 }, { 5, 5 }, { -5, 5 } };
                for (const auto& corner : corners) {
                    float v[3] {};
                    // The wall's own axis gets the fixed distance and the next two axes, counted
                    // round, get the corner. For axis 1 and side 1 that is v[1] = -5, v[2] =
                    // corner[0] and v[0] = corner[1], the wall at -Y. Opposite walls wind in
                    // opposite senses seen from inside, which works because culling is off.
                    v[axis] = d;
                    v[(axis + 1) % 3] = corner[0];
                    v[(axis + 2) % 3] = corner[1];
                    gl.vertex3f(v[0], v[1], v[2]);
                }
            }
        gl.end();
    };
    Texture cube;
    // The depth range of 0.1 to 100 holds the whole box, whose walls are 5 away and whose corners
    // about 8.7.
    viewer.renderCubeMapTextures(&cube, 0.1f, 100);
    EXPECT_EQ(viewer.cubeMapFaceIndex(), 0);

    Context& context = *viewer.buffer().renderingContext();
    std::vector<unsigned char> texels(static_cast<std::size_t>(viewSize) * viewSize * 4);
    const Rgba expected[6] { { 255, 0, 0, 0 }, { 0, 255, 0, 0 }, { 0, 0, 255, 0 }, { 255, 255, 0, 0 },
        { 0, 255, 255, 0 }, { 255, 0, 255, 0 } };
    std::set<std::array<int, 3>> seen;
    context.activate();
    context.gl().bindTexture(GL_TEXTURE_CUBE_MAP, cube.handle());
    for (int face = 0; face < 6; ++face) {
        context.gl().getTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // The middle texel stays in the middle however a face is turned or mirrored, so this
        // checks which wall a face shows and not its orientation.
        const std::size_t centre = (static_cast<std::size_t>(viewSize / 2) * viewSize + viewSize / 2) * 4;
        const Rgba pixel { texels[centre], texels[centre + 1], texels[centre + 2], 0 };
        EXPECT_TRUE(closeTo(pixel, expected[face][0], expected[face][1], expected[face][2]))
            << "face " << face << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
        seen.insert({ pixel[0], pixel[1], pixel[2] });
    }
    context.deactivate();
    // Six distinct colours mean that no wall was copied into two faces.
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace
} // namespace engine
