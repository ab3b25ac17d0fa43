// The scene buffer's read-back over a fake context: conversions between window and world with
// and without a context, eye rays against planes, picking passes and their order, freezing,
// copies into textures and pixel depths; the window area a plane covers.

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/PickList.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/core/tests/RecordingGl.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/Plane.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/Texture.h"
#include "MathExpectations.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {


// The tests write the centre of this view as the literals 400 and 300, so a change of size has to
// be carried over to them.
constexpr int viewWidth = 800;
constexpr int viewHeight = 600;

// Puts a camera at (0, 0, 10) in front of a buffer that has no rendering context yet: tests call
// createRc when they want one, which then makes a fake context over the recording driver. Picking
// tests work in two steps. A first pick draws the objects and fills names, and the hits the driver
// should report are then built from those names. The driver is declared first so that it outlives
// the buffer and the scene.
class SceneBufferReadbackTest : public ::testing::Test {
protected:
    SceneBufferReadbackTest()
    {
        registerSceneClasses();
        contextManager().addContextClass([]() -> std::unique_ptr<Context> { return std::make_unique<FakeContext>(); });
        camera = scene.objects().addNewChild<Camera>();
        camera->position().setZ(10);
        buffer.resize(0, 0, viewWidth, viewHeight);
        buffer.setCamera(camera);
    }

    // Objects that draw a point and note the GL name they were drawn under.
    DirectOpenGl* addObject()
    {
        auto* object = scene.objects().addNewChild<DirectOpenGl>();
        object->onRender = [this](DirectOpenGl& self, RenderContextInfo&) {
            // The latest loadName before the drawing is the name the object is picked under, so
            // the recorded calls are searched from the end. Without one nothing is noted. The
            // empty begin and end pair makes each drawing countable as one "begin".
            for (auto it = driver.calls.rbegin(); it != driver.calls.rend(); ++it)
                if (it->name == "loadName") {
                    names[static_cast<GLuint>(it->arguments[0])] = &self;
                    break;
                }
            currentGl().begin(GL_POINTS);
            currentGl().end();
        };
        return object;
    }

    // The name each object was drawn under in the last pick.
    GLuint nameOf(const DirectOpenGl* object) const
    {
        // The map runs from name to object, so this is a search by value. An object that was not
        // drawn fails the test but still returns 0, and the test goes on. A pick has to come
        // first.
        for (const auto& [name, drawn] : names)
            if (drawn == object)
                return name;
        ADD_FAILURE() << "object not drawn";
        return 0;
    }

    // OpenGL reports selection depths as unsigned integers, with 0 to 1 spread over the full 32
    // bits. The product is formed in double, since a float could not hold the factor exactly: 0.5
    // becomes 2147483647.
    static GLuint depth(float value) { return static_cast<GLuint>(value * 4294967295.0); }

    RecordingGl driver;
    tk::Component viewer;
    Scene scene;
    Camera* camera { nullptr };
    SceneBuffer buffer { &viewer };
    std::map<GLuint, DirectOpenGl*> names;
};

// One subject has a camera but no context, the other has neither. Both must hand the input back
// unchanged, apart from w, and must not touch GL.
TEST_F(SceneBufferReadbackTest, ConversionsWithoutAContextOrCameraReturnTheirInput)
{
    SceneBuffer cameraless;
    cameraless.resize(0, 0, viewWidth, viewHeight);
    for (SceneBuffer* subject : { &buffer, &cameraless }) {
        const Vector3f point { 12, 34, 0.5f };
        EXPECT_EQ(subject->screenToWorld(point), point);
        EXPECT_EQ(subject->worldToScreen(point), point);
        EXPECT_EQ(subject->screenToVector(point), point);
        EXPECT_EQ(subject->vectorToScreen(point), point);
        // The fourth component is set by the kind of result and not copied: the 7 becomes 1 for a
        // world point and 0 for a screen position.
        EXPECT_EQ(subject->screenToWorld(Vector4f { 1, 2, 3, 7 }), (Vector4f { 1, 2, 3, 1 }));
        EXPECT_EQ(subject->worldToScreen(Vector4f { 1, 2, 3, 7 }), (Vector4f { 1, 2, 3, 0 }));
        EXPECT_EQ(subject->screenToVector(5, 6), (Vector4f { 5, 6, 0, 0 }));
        Vector4f points[2] { { 1, 2, 3, 1 }, { 4, 5, 6, 1 } };
        subject->worldToScreen(points, 2);
        EXPECT_EQ(points[1], (Vector4f { 4, 5, 6, 1 }));
        // The nines show that a failed intersection leaves its output alone.
        Vector4f hit { 9, 9, 9, 9 };
        EXPECT_FALSE(subject->screenVectorIntersectWithPlane({ 400, 300, 0, 1 }, {}, { 0, 0, 1, 0 }, hit));
        EXPECT_EQ(hit, (Vector4f { 9, 9, 9, 9 }));
        EXPECT_EQ(subject->getPixelDepth(1, 1), 0.0f);
        EXPECT_EQ(subject->getPixelColor(1, 1), 0);
    }
    EXPECT_TRUE(driver.calls.empty());
}

// Checks the conversions against each other as well as against fixed points, so that a sign or
// axis error made the same way in both directions is still caught.
TEST_F(SceneBufferReadbackTest, WorldAndScreenMapOntoEachOther)
{
    buffer.createRc(nullptr);
    buffer.render();
    const Vector3f centre = buffer.worldToScreen(Vector3f { 0, 0, 0 });
    EXPECT_NEAR(centre.x, viewWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, viewHeight / 2.0f, 1e-3f);
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);
    const Vector3f point { 1, 2, 3 };
    // Going to the screen and back returns the same point because the screen z carries the depth;
    // without it the pixel would stand for a whole ray.
    EXPECT_TRUE(isNear(buffer.screenToWorld(buffer.worldToScreen(point)), point, 1e-3f));
    // A point right of and above the centre on screen lies right of and above it in the scene.
    const Vector3f offCentre = buffer.worldToScreen(Vector3f { 1, 1, 0 });
    EXPECT_GT(offCentre.x, centre.x);
    EXPECT_GT(offCentre.y, centre.y);
    // The window overload counts Y from the top.
    EXPECT_TRUE(isNear(buffer.screenToWorld(viewWidth / 2, viewHeight / 2), buffer.screenToWorld(Vector3f { 400, 300, 0 }), 1e-3f));
    // The camera looks down -Z, so the ray through the centre has no sideways part and a negative
    // z.
    const Vector3f ray = buffer.screenToVector(Vector3f { 400, 300, 0 });
    EXPECT_NEAR(ray.x, 0, 1e-4f);
    EXPECT_NEAR(ray.y, 0, 1e-4f);
    EXPECT_LT(ray.z, 0);
    // vectorToScreen takes a direction from the camera. The vector from (0, 0, 10) to (1, 2, 3) is
    // (1, 2, -7), and it must land where the point itself does.
    EXPECT_TRUE(isNear(buffer.vectorToScreen(Vector3f { 1, 2, 3 } - Vector3f { 0, 0, 10 }), buffer.worldToScreen(point), 1e-3f));
}

// The expected rectangles hold the smallest x and y, then the largest, with y growing upwards as
// in worldToScreen. They are computed from the measured focal length, so the test doesn't depend
// on the camera's default lens.
TEST_F(SceneBufferReadbackTest, PlaneCoversTheBoundsOfItsProjectedCorners)
{
    EXPECT_EQ(Plane().screenRect(nullptr), tk::Rect {});
    buffer.createRc(nullptr);
    // The camera at (0, 0, 10) looks down -Z: a point (x, y, z) lands at the centre plus
    // focal * (x, y) / (10 - z), focal measured once at the origin's depth.
    const float focal = (buffer.worldToScreen(Vector3f { 1, 0, 0 }).x - viewWidth / 2.0f) * 10;
    ASSERT_GT(focal, 0);
    // Pixels are rounded to the nearest integer, not cut off. In the "moved" case the plane is
    // only 5 away, so an x of 1.5 lands 0.3 focal lengths right of the centre, twice as far as it
    // would at the origin's depth.
    const auto at = [&](float offset, float centre, float z) {
        return static_cast<int>(std::nearbyint(centre + focal * offset / (10 - z)));
    };
    struct Case {
        const char* what;
        float width;
        float height;
        Vector4f position;
        Vector4f direction;
        Vector4f up;
        tk::Rect expected;
    };
    const Case cases[] {
        { "facing the camera", 4, 2, { 0, 0, 0, 1 }, { 0, 0, 1, 0 }, { 0, 1, 0, 0 },
            { at(-2, 400, 0), at(-1, 300, 0), at(2, 400, 0), at(1, 300, 0) } },
        { "moved right, down and nearer", 1, 1, { 2, -1, 5, 1 }, { 0, 0, 1, 0 }, { 0, 1, 0, 0 },
            { at(1.5f, 400, 5), at(-1.5f, 300, 5), at(2.5f, 400, 5), at(-0.5f, 300, 5) } },
        // Rolled a quarter turn: the width runs up the screen.
        { "rolled", 4, 2, { 0, 0, 0, 1 }, { 0, 0, 1, 0 }, { 1, 0, 0, 0 },
            { at(-1, 400, 0), at(-2, 300, 0), at(1, 400, 0), at(2, 300, 0) } },
        // Turned about Y: its local X runs along (0.8, 0, -0.6), so the left edge comes nearer
        // (z 1.5) and shows taller than the right one (z -1.5).
        { "turned", 5, 2, { 0, 0, 0, 1 }, { 0.6f, 0, 0.8f, 0 }, { 0, 1, 0, 0 },
            { at(-2, 400, 1.5f), at(-1, 300, 1.5f), at(2, 400, -1.5f), at(1, 300, 1.5f) } },
        // Far beyond any screen: held to the int range instead of overflowing.
        { "wider than the int range", 1e9f, 2, { 0, 0, 0, 1 }, { 0, 0, 1, 0 }, { 0, 1, 0, 0 },
            { INT_MIN, at(-1, 300, 0), INT_MAX, at(1, 300, 0) } },
    };
    for (const Case& c : cases) {
        auto* plane = scene.objects().addNewChild<Plane>();
        plane->setWidth(c.width);
        plane->setHeight(c.height);
        plane->position().setPoint(c.position);
        plane->direction().setVector(c.direction);
        plane->up().setVector(c.up);
        EXPECT_EQ(plane->screenRect(&buffer), c.expected) << c.what;
    }
}

// Covers a plane ahead, one behind the camera, two parallel to the ray and one met at an angle. A
// plane behind counts as a miss even though the line through the ray would meet it.
TEST_F(SceneBufferReadbackTest, EyeRaysMeetPlanesInFrontOfTheCamera)
{
    buffer.createRc(nullptr);
    buffer.render();
    // The screen point: the centre looks down -Z from (0, 0, 10); (600, 300) looks to the right.
    struct Case {
        const char* what;
        char plane;
        float value;
        Vector4f screen;
        bool hit;
        Vector3f point;
    };
    const Case cases[] {
        { "XY plane ahead", 'z', 0, { 400, 300, 0, 0 }, true, { 0, 0, 0 } },
        { "XY plane behind", 'z', 20, { 400, 300, 0, 0 }, false, {} },
        { "YZ plane parallel to the ray", 'x', 0, { 400, 300, 0, 0 }, false, {} },
        { "XZ plane parallel to the ray", 'y', 0, { 400, 300, 0, 0 }, false, {} },
        { "YZ plane to the right", 'x', 1, { 600, 300, 0, 0 }, true, { 1, 0, 0 } },
    };
    for (const Case& c : cases) {
        // The start values tell what a call writes: after a miss x, y and z must still be 7, 8 and
        // 9, while w becomes 0 with or without a hit.
        Vector4f point { 7, 8, 9, 5 };
        bool hit = false;
        if (c.plane == 'z')
            hit = buffer.screenVectorIntersectWithPlaneXY(c.screen, c.value, point);
        else if (c.plane == 'x')
            hit = buffer.screenVectorIntersectWithPlaneYZ(c.screen, c.value, point);
        else
            hit = buffer.screenVectorIntersectWithPlaneXZ(c.screen, c.value, point);
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_EQ(point.w, 0.0f) << c.what;
        if (c.hit) {
            // The row with value 1 is the YZ plane at x = 1, where the hit's x is the plane's own.
            EXPECT_NEAR(point.x, c.value == 1 ? 1 : c.point.x, 1e-3f) << c.what;
            EXPECT_NEAR(point.y, c.point.y, 1e-3f) << c.what;
            // The depth is compared for the XY plane alone. Where the slanted ray meets x = 1
            // depends on the camera's lens, and the 0 in that row is not an expected z.
            if (c.plane == 'z') {
                EXPECT_NEAR(point.z, c.point.z, 1e-3f) << c.what;
            }
        } else {
            EXPECT_EQ(point.xyz(), (Vector3f { 7, 8, 9 })) << c.what;
        }
    }
    Vector4f general {};
    EXPECT_TRUE(buffer.screenVectorIntersectWithPlane({ 400, 300, 0, 0 }, { 0, 0, -5, 1 }, { 0, 0, 1, 0 }, general));
    EXPECT_TRUE(isNear(general.xyz(), Vector3f { 0, 0, -5 }, 1e-3f));
    // The general form returns a proper point with w 1, unlike the axis-aligned forms above.
    EXPECT_EQ(general.w, 1.0f);
}

// The selection buffer's size has to be guessed before the hits are known. When it overflows, the
// whole scene is drawn again with twice the room. The repeats must not show in the outcome: 100
// entries, and each object told once that it was picked.
TEST_F(SceneBufferReadbackTest, PickingPassesDoubleTheGuessUntilTheHitsFit)
{
    std::vector<DirectOpenGl*> objects;
    for (int i = 0; i < 100; ++i)
        objects.push_back(addObject());
    int picked = 0;
    for (DirectOpenGl* object : objects)
        object->onPicked = [&picked](tk::Persistent*) { ++picked; };
    buffer.createRc(nullptr);
    // No hits are set up yet, so the list is empty; this pick is there to draw the objects and
    // learn their names.
    std::unique_ptr<PickList> none = buffer.getPickedObjects(tk::Rect { 0, 0, viewWidth, viewHeight }, 8);
    EXPECT_EQ(none->count(), 0);
    ASSERT_EQ(names.size(), objects.size());

    // Every object hit, the later ones nearer.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Depths fall from 0.9 for the first object to 0.108 for the last, the reverse of the
        // drawing order. The sorted list must therefore start with the last object.
        const float nearest = 0.9f - 0.008f * static_cast<float>(i);
        // A hit holds the number of names, the nearest and farthest depth, and the name.
        driver.selectionHits.push_back({ 1, depth(nearest), depth(nearest + 0.05f), nameOf(objects[i]) });
    }
    // Clears the calls but not the hits, so that the passes counted below belong to the next pick
    // alone.
    driver.clear();
    std::unique_ptr<PickList> list = buffer.getPickedObjects(tk::Rect { 0, 0, viewWidth, viewHeight }, 8);
    // Room for 8, 16, 32, 64, then 128 hits.
    EXPECT_EQ(std::count(driver.calls.begin(), driver.calls.end(), GlCall { "renderMode", { GL_SELECT } }), 5);
    ASSERT_EQ(list->count(), 100);
    EXPECT_EQ(list->hit(0), objects.back());
    EXPECT_EQ(list->hit(99), objects.front());
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(list->nearDepth(i - 1), list->nearDepth(i));
    EXPECT_EQ(picked, 100);
    EXPECT_FALSE(buffer.rendering());
}

// The far object is reported first, so taking the first hit instead of the nearest would give the
// wrong answer.
TEST_F(SceneBufferReadbackTest, ThePickedObjectIsTheNearestUnderThePixel)
{
    DirectOpenGl* farObject = addObject();
    DirectOpenGl* nearObject = addObject();
    buffer.createRc(nullptr);
    // Besides checking that an empty spot gives null, this pick fills the names used in the hits
    // below.
    EXPECT_EQ(buffer.getPickedObject(400, 300), nullptr);
    driver.selectionHits = { { 1, depth(0.7f), depth(0.8f), nameOf(farObject) }, { 1, depth(0.3f), depth(0.4f), nameOf(nearObject) } };
    EXPECT_EQ(buffer.getPickedObject(400, 300), nearObject);
    // The pick narrows the projection to the pixel's neighbourhood.
    EXPECT_NE(buffer.baseProjectionMatrix(), Matrix4f::identity());

    // Not from inside a frame.
    bool refused = false;
    // Picking draws the scene itself, so it can't start while a frame is being drawn. The
    // exception is caught inside the handler so that the outer frame can finish.
    farObject->onRender = [&](DirectOpenGl&, RenderContextInfo&) {
        PickList list(PickSortType::MinDepth);
        try {
            buffer.pickObjects(tk::Rect { 0, 0, 2, 2 }, list, 8);
        } catch (const tk::AssertionFailed& error) {
            // The message is checked because other assertions throw the same type.
            refused = std::string(error.what()).find("Already rendering") != std::string::npos;
        }
    };
    buffer.render();
    EXPECT_TRUE(refused);
}

// The master is hidden, so its handler runs only when the proxy draws it, and the name it notes is
// the proxy's. A hit on that name must lead to the proxy, the object that put the picture there.
TEST_F(SceneBufferReadbackTest, WhatAProxyDrawsOfItsMasterIsPickedAsTheProxy)
{
    DirectOpenGl* master = addObject();
    master->setVisible(false);
    auto* proxy = scene.objects().addNewChild<ProxyObject>();
    proxy->setMasterObject(master);
    buffer.createRc(nullptr);
    buffer.getPickedObjects(tk::Rect { 0, 0, viewWidth, viewHeight }, 8);
    ASSERT_EQ(names.size(), 1u);
    const GLuint proxyName = names.begin()->first;
    driver.selectionHits = { { 1, depth(0.5f), depth(0.5f), proxyName } };
    EXPECT_EQ(buffer.getPickedObject(400, 300), proxy);
}

// Freezing draws one frame and reads it back; until melting, frames are that picture drawn again.
// The driver is cleared between the phases so that each count covers one of them.
TEST_F(SceneBufferReadbackTest, AFrozenBufferRedrawsItsSavedPixelsUntilMelted)
{
    addObject();
    buffer.createRc(nullptr);
    // Melting a buffer that isn't frozen has no effect.
    buffer.melt();
    EXPECT_FALSE(buffer.frozen());
    driver.clear();
    buffer.freeze();
    EXPECT_TRUE(buffer.frozen());
    EXPECT_EQ(driver.count("begin"), 1);
    ASSERT_EQ(driver.count("readPixels"), 1);
    const auto read = std::find_if(driver.calls.begin(), driver.calls.end(), [](const GlCall& c) { return c.name == "readPixels"; });
    // Six arguments are compared: the area, the format and the type. The rest of the call concerns
    // where the pixels go, which differs from run to run.
    EXPECT_EQ(std::vector<double>(read->arguments.begin(), read->arguments.begin() + 6),
        (std::vector<double> { 0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE }));
    const int frames = buffer.frameCount();

    // Freezing again keeps the first picture; frames redraw it without the scene.
    driver.clear();
    buffer.freeze();
    buffer.render();
    EXPECT_EQ(driver.count("readPixels"), 0);
    EXPECT_EQ(driver.count("drawPixels"), 1);
    EXPECT_EQ(driver.count("begin"), 0);
    // Redrawing the saved picture does not count as a frame.
    EXPECT_EQ(buffer.frameCount(), frames);

    buffer.melt();
    driver.clear();
    buffer.render();
    EXPECT_EQ(driver.count("drawPixels"), 0);
    EXPECT_EQ(driver.count("begin"), 1);

    // Dropping the context melts.
    buffer.freeze();
    // The buffer is frozen again first, so that the check below shows the effect of losing the
    // context and not of the earlier melt.
    buffer.destroyRc();
    EXPECT_FALSE(buffer.frozen());
}

// Without a context the copy leaves the texture's image as it was. With one, the image is replaced
// by a blank image as large as the copied area, which here is the whole 64 by 32 buffer.
TEST_F(SceneBufferReadbackTest, CopyingIntoATextureMakesItABlankImageOfTheCopiedSize)
{
    Texture texture;
    buffer.copyToTexture(texture);
    EXPECT_EQ(dynamic_cast<BlankImage*>(&texture.image()), nullptr);

    buffer.resize(0, 0, 64, 32);
    buffer.createRc(nullptr);
    driver.clear();
    buffer.copyToTexture(texture);
    auto* blank = dynamic_cast<BlankImage*>(&texture.image());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width(), 64);
    EXPECT_EQ(blank->height(), 32);
    EXPECT_FALSE(blank->cubeMap());
    const auto copy = std::find_if(driver.calls.begin(), driver.calls.end(), [](const GlCall& c) { return c.name == "copyTexSubImage2D"; });
    ASSERT_NE(copy, driver.calls.end());
    // In order: target, level, offset in the texture, lower left corner in the buffer, then width
    // and height.
    EXPECT_EQ(copy->arguments, (std::vector<double> { GL_TEXTURE_2D, 0, 0, 0, 0, 0, 64, 32 }));

    // Into a cube face.
    driver.clear();
    // The cube faces are numbered consecutively from positive X, so + 3 is negative Y. Naming a
    // face as target is what makes the image a cube map, and the copy must go to that face and not
    // to the cube as a whole.
    buffer.copyToTexture(texture, 0, 0, 32, 32, 0, 0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + 3);
    // The image is fetched again, since the copy may have put another one in place of the earlier
    // image.
    blank = dynamic_cast<BlankImage*>(&texture.image());
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->cubeMap());
    EXPECT_TRUE(std::count(driver.calls.begin(), driver.calls.end(),
        GlCall { "copyTexSubImage2D", { GL_TEXTURE_CUBE_MAP_POSITIVE_X + 3, 0, 0, 0, 0, 0, 32, 32 } }));
}

// Depth 0 lies on the near plane and depth 1 at the near distance plus the depth of view. In
// between the mapping isn't linear, so the middle is only checked to lie beyond the near plane.
TEST_F(SceneBufferReadbackTest, PixelDepthsBecomeEyeDistances)
{
    buffer.createRc(nullptr);
    buffer.render();
    const float nearPlane = camera->nearPlane();
    ASSERT_GT(nearPlane, 0);
    EXPECT_NEAR(buffer.pixelDepthToDistance(0), nearPlane, 1e-4f);
    EXPECT_NEAR(buffer.pixelDepthToDistance(1), nearPlane + camera->depthOfView(), 1e-2f);
    EXPECT_GT(buffer.pixelDepthToDistance(0.5f), nearPlane);

    // The float picture: four floats per pixel, nothing else.
    buffer.resize(0, 0, 5, 3);
    const std::string file = (std::filesystem::temp_directory_path() / "float-frame.raw").string();
    buffer.saveAsFloatToFile(file);
    // Four floats take 16 bytes, so 5 by 3 pixels give 240 bytes. A header or row padding would
    // make the file longer.
    EXPECT_EQ(std::filesystem::file_size(file), 5u * 3u * 16u);
    std::remove(file.c_str());
}

} // namespace
} // namespace engine::test
