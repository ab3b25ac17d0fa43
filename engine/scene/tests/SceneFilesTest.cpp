// Scene files: a scene holding one object of every class the library registers, with
// behaviours and effects, saved and loaded in binary form, in text form and behind a resource
// header; damaged files, and what a failed load leaves.

#include "TestScene.h"

#include "engine/scene/Camera.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::test {
namespace {

// Saves scenes through the binary, text and resource-headed routes, loads them back and compares
// whole results as bytes and as text, so a lost property shows up without being checked by name.
// fillWithEveryClass supplies the rich scene for the round trip and the damage test, and bytesOf
// turns a scene into a comparable string. Classes have to be registered before a scene is filled
// or loaded, which the fixture does for each test. The failure tests look at what the scene holds
// after an error, which depends on how far the load got before it threw.
class SceneFiles : public ::testing::Test {
protected:
    SceneFiles()
    {
        // The fixture is built anew for each test, so within one process both registrations are
        // repeated and have to tolerate that.
        registerSceneClasses();
        registerTestClasses();
        std::filesystem::create_directories(m_folder);
    }
    ~SceneFiles() override { std::filesystem::remove_all(m_folder); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    static std::string bytesOf(Scene& scene)
    {
        tk::MemoryStream stream;
        scene.saveToStream(stream);
        return stream.dataString();
    }

    static void writeFile(const std::string& fileName, const std::string& bytes)
    {
        tk::MemoryStream(bytes).saveToFile(fileName);
    }

private:
    // Initialised before the constructor body, which creates the folder. The test name keeps the
    // folders of different tests apart, so the clean-up of one cannot delete the files of another.
    std::filesystem::path m_folder { std::filesystem::temp_directory_path()
        / ("scene-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) };
};

// Each object away from its defaults in what every object has, with a behaviour and an
// effect; a camera aimed at the first object, a proxy of it and a subtree below the last.
void fillWithEveryClass(Scene& scene)
{
    scene.setObjectsSorting(ObjectsSorting::RenderFarthestFirst);
    scene.setVisibilityCulling(VisibilityCulling::ObjectBased);
    BaseSceneObject* first = nullptr;
    BaseSceneObject* last = nullptr;
    int number = 0;
    for (const tk::ClassInfo* info : sceneClasses()) {
        // The registry also lists classes that cannot be created or are not scene objects; neither
        // can be added as a child.
        if (!info->canCreate() || !info->inheritsFrom(BaseSceneObject::staticClassInfo()))
            continue;
        BaseSceneObject* object = scene.objects().addNewChild(*info);
        ++number;
        object->setName("Object" + std::to_string(number));
        // The values grow with the number, so two objects mixed up on loading would differ. Object
        // 2, for example, stands at (2, -0.5, 0.5) with a turn angle of 6, a tag of 2.5 and
        // visible, while object 1 is hidden.
        object->position().setPoint(static_cast<float>(number), -0.5f, 0.25f * static_cast<float>(number));
        object->setTurnAngle(static_cast<float>(3 * number));
        object->setTagFloat(0.5f + static_cast<float>(number));
        object->setVisible(number % 2 == 0);
        auto& behaviour
            = static_cast<CountingBehaviour&>(object->addNewBehaviour(CountingBehaviour::staticItemClass()));
        behaviour.setName("Count" + std::to_string(number));
        behaviour.value = number;
        object->addNewEffect(TestEffect::staticItemClass()).setName("Glow" + std::to_string(number));
        // Before the first object exists there is nothing to aim at, so a camera that comes first
        // in the registry stays without a target.
        if (auto* camera = dynamic_cast<Camera*>(object); camera && first)
            camera->setTargetObject(first);
        if (auto* proxy = dynamic_cast<ProxyObject*>(object); proxy && first)
            proxy->setMasterObject(first);
        // Set only after the camera and proxy steps, so that the first object can never become its
        // own target or master.
        if (!first)
            first = object;
        last = object;
    }
    // Goes below whichever class was created last, so the stream also holds a nested child with a
    // scale of its own.
    auto* below = last->addNewChild<BaseSceneObject>();
    below->setName("Below");
    below->scale().setVector(2, 3, 4);
}

TEST_F(SceneFiles, EveryRegisteredClassSurvivesBinaryTextAndResourceHeadedFiles)
{
    Scene original;
    fillWithEveryClass(original);
    const std::string expectedText = tk::componentToText(original);
    const std::string expectedBytes = bytesOf(original);
    // Guards the comparisons below: if behaviours or effects were dropped on saving, both sides
    // would lack them and still agree.
    ASSERT_NE(expectedText.find("BehavioursData"), std::string::npos);
    ASSERT_NE(expectedText.find("EffectsData"), std::string::npos);
    int classCount = 0;
    for (const tk::ClassInfo* info : sceneClasses()) {
        if (info->canCreate() && info->inheritsFrom(BaseSceneObject::staticClassInfo())) {
            ++classCount;
            EXPECT_NE(expectedText.find(": " + info->name() + "\r\n"), std::string::npos) << info->name();
        }
    }
    // A registry that came back empty or short would let the loop above pass without checking
    // much.
    EXPECT_GE(classCount, 30);

    original.saveToFile(path("scene.bin"));
    original.saveToTextFile(path("scene.txt"));
    // Built from pieces with explicit lengths because the header contains zero bytes, at which a
    // plain literal would end. The last four bytes are a placeholder for the size, filled in
    // below.
    const std::string header = std::string("\xFF\x0A\x00", 3) + "TSCENE" + '\0' + std::string("\x30\x10", 2)
        + std::string(4, '\0');
    std::string headed = header + expectedBytes;
    // The size of the stream without its header, written lowest byte first: 0x1234 bytes become 34
    // 12 00 00.
    const auto size = static_cast<std::uint32_t>(expectedBytes.size());
    for (int i = 0; i < 4; ++i)
        headed[header.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    writeFile(path("scene.res"), headed);

    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the list could not be deduced.
    const auto loaders = {
        +[](Scene& scene, const std::string& file) { scene.loadFromFile(file); },
        +[](Scene& scene, const std::string& file) { scene.loadFromTextFile(file); },
    };
    // The number picks the loader: 0 is the binary one, 1 the text one. The headed file goes
    // through the same binary loader, which therefore has to step over the header by itself.
    const std::pair<std::string, int> files[] = { { "scene.bin", 0 }, { "scene.txt", 1 }, { "scene.res", 0 } };
    for (const auto& [file, loader] : files) {
        Scene loaded;
        // Whatever the scene held before goes.
        loaded.objects().addNewChild<BaseSceneObject>()->setName("Object1");
        (*(loaders.begin() + loader))(loaded, path(file));
        EXPECT_EQ(tk::componentToText(loaded), expectedText) << file;
        EXPECT_EQ(bytesOf(loaded), expectedBytes) << file;
        EXPECT_EQ(loaded.objectsSorting(), ObjectsSorting::RenderFarthestFirst);
        // Equal text already implies this; the direct look makes sure that the behaviour came back
        // as its real class with its value, 3 for the third object.
        auto* counted = loaded.findSceneObject("Object3");
        ASSERT_NE(counted, nullptr);
        EXPECT_EQ(static_cast<CountingBehaviour&>(counted->behaviours().behaviour(0)).value, 3);
    }
    // The text file has to match componentToText byte for byte, line ends included.
    tk::MemoryStream textFile;
    textFile.loadFromFile(path("scene.txt"));
    EXPECT_EQ(textFile.dataString(), expectedText);
}

TEST_F(SceneFiles, ABufferFindsItsCameraByNameInTheLoadedTree)
{
    // The stored camera has focal length 80. The one made after the children are deleted has the
    // same name but keeps its default, so finding 80 later proves that the buffer points to the
    // loaded camera.
    Scene scene;
    auto* stored = scene.objects().addNewChild<Camera>();
    stored->setName("Eye");
    stored->setFocalLength(80);
    const std::string bytes = bytesOf(scene);
    scene.objects().deleteChildren();

    auto* eye = scene.objects().addNewChild<Camera>();
    eye->setName("Eye");
    auto* gone = scene.objects().addNewChild<Camera>();
    gone->setName("Gone");
    // The buffers are declared after their scene and so are destroyed before it.
    SceneBuffer watching;
    watching.setCamera(eye);
    scene.addBuffer(watching);
    SceneBuffer lost;
    lost.setCamera(gone);
    scene.addBuffer(lost);
    // A second scene with a camera of the same name: loading the first scene must not redirect a
    // buffer that belongs to the other.
    Scene unrelated;
    SceneBuffer elsewhere;
    auto* elsewhereCamera = unrelated.objects().addNewChild<Camera>();
    elsewhereCamera->setName("Eye");
    elsewhere.setCamera(elsewhereCamera);
    unrelated.addBuffer(elsewhere);

    tk::MemoryStream stream(bytes);
    scene.loadFromStream(stream);
    ASSERT_NE(watching.camera(), nullptr);
    EXPECT_EQ(watching.camera(), scene.findSceneObject("Eye"));
    EXPECT_EQ(watching.camera()->focalLength(), 80);
    EXPECT_EQ(lost.camera(), nullptr) << "no camera named Gone in the loaded tree";
    EXPECT_EQ(elsewhere.camera(), elsewhereCamera);
}

// Cuts and flipped bytes of a valid stream: an error naming the stream and an empty scene
// that goes on working (it loads and saves again); never a half-built tree.
TEST_F(SceneFiles, ADamagedStreamLeavesAnEmptyUsableSceneAndNamesTheStream)
{
    Scene original;
    fillWithEveryClass(original);
    const std::string bytes = bytesOf(original);
    int failures = 0;
    // Runs a load on a scene that already holds an object. A load that succeeds is accepted
    // without further checks, since a flipped byte may merely change a stored number; one that
    // throws is counted and its aftermath examined.
    const auto tryLoad = [&](Scene& scene, const std::function<void()>& load, const std::string& name) {
        scene.objects().addNewChild<BaseSceneObject>()->setName("Before");
        try {
            load();
        } catch (const tk::Exception& e) {
            ++failures;
            // The message must say which stream or file was at fault, so each caller passes the
            // name it expects to find.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_EQ(scene.objects().count(), 0) << e.what();
            EXPECT_EQ(scene.componentCount(), 1) << "only the root is left: " << e.what();
            EXPECT_FALSE(scene.hasState(tk::ComponentState::Loading));
            // Takes a name that the good stream also contains. The reload only matches if the
            // scene is emptied first and the failed load left nothing that gets in the way.
            scene.objects().addNewChild<BaseSceneObject>()->setName("Object1");
            tk::MemoryStream good(bytes);
            scene.loadFromStream(good);
            EXPECT_EQ(bytesOf(scene), bytes);
        }
    };
    const auto tryStream = [&](const std::string& damaged) {
        Scene scene;
        tk::MemoryStream stream(damaged);
        stream.setName("damaged.scene");
        tryLoad(scene, [&] { scene.loadFromStream(stream); }, "(damaged.scene)");
    };
    // Tries each length up to 16 and then steps that grow with the length, such as 160 to 171, so
    // the start of the stream is cut most densely.
    for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 16)
        tryStream(bytes.substr(0, length));
    // Leaves the first four bytes alone and takes at most 150 positions: 15000 bytes give a step
    // of 101. The mask is not zero, so the chosen byte really changes.
    for (std::size_t position = 4; position < bytes.size(); position += 1 + bytes.size() / 150) {
        std::string damaged = bytes;
        damaged[position] = static_cast<char>(damaged[position] ^ 0x5A);
        tryStream(damaged);
    }
    // Keeps the test meaningful: if damage were mostly loaded without complaint, the checks in the
    // handler would hardly run.
    EXPECT_GT(failures, 100);

    const std::string file = path("cut.bin");
    writeFile(file, bytes.substr(0, bytes.size() / 2));
    Scene scene;
    const int before = failures;
    tryLoad(scene, [&] { scene.loadFromFile(file); }, file);
    // Half a file can never load, so here, unlike with the flipped bytes, exactly one more failure
    // is required.
    EXPECT_EQ(failures, before + 1);
}

// A tree deeper than a stream may nest is refused when saving, in either form, and the file
// saved before stays as it was; a deep tree within that depth goes through both forms.
TEST_F(SceneFiles, ATreeTooDeepToLoadIsRefusedWhenSavingAndThePreviousFileStays)
{
    Scene scene;
    // Empties the scene first, so the depth of the chain is exactly the one asked for, each node
    // being the only child of the one before.
    const auto makeChain = [&](int depth) {
        scene.objects().deleteChildren();
        BaseSceneObject* parent = &scene.objects();
        for (int level = 0; level < depth; ++level) {
            parent = parent->addNewChild<BaseSceneObject>();
            parent->setName("Level" + std::to_string(level));
        }
    };
    const auto expectLoads = [&](const std::string& bytes) {
        Scene fromBinary;
        fromBinary.loadFromFile(path("deep.bin"));
        EXPECT_EQ(bytesOf(fromBinary), bytes);
        Scene fromText;
        fromText.loadFromTextFile(path("deep.txt"));
        EXPECT_EQ(bytesOf(fromText), bytes);
    };
    makeChain(150);
    scene.saveToFile(path("deep.bin"));
    scene.saveToTextFile(path("deep.txt"));
    const std::string saved = bytesOf(scene);
    expectLoads(saved);

    // The nesting limit lies between the two depths: 150 levels save and load, 250 are refused
    // while saving.
    makeChain(250);
    EXPECT_THROW(scene.saveToFile(path("deep.bin")), tk::WriteError);
    EXPECT_THROW(scene.saveToTextFile(path("deep.txt")), tk::Exception);
    // Both files still have to give the 150-level tree, so a refused save must not have truncated
    // or partly overwritten them.
    expectLoads(saved);
}

TEST_F(SceneFiles, UnreadableTextOrAMissingFileLeavesTheSceneAsItWas)
{
    Scene scene;
    scene.objects().addNewChild<BaseSceneObject>()->setName("Kept");
    // Neither object is closed by an end line. The error has to come while the text is being
    // converted, before the scene is emptied, because Kept is looked up further down.
    writeFile(path("bad.txt"), "object Scene: TGL3DScene\r\n  object A: TGLDummyCube\r\n    Visible = maybe\r\n");
    try {
        scene.loadFromTextFile(path("bad.txt"));
        // Reached only when nothing was thrown; without it a load that wrongly succeeds would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const tk::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("bad.txt"), std::string::npos) << e.what();
    }
    EXPECT_THROW(scene.loadFromFile(path("missing.bin")), tk::Exception);
    EXPECT_THROW(scene.loadFromTextFile(path("missing.txt")), tk::Exception);
    EXPECT_NE(scene.findSceneObject("Kept"), nullptr);

    // A stored class that is not registered fails the load, naming the file.
    writeFile(path("unknown.txt"), "object Scene: TGL3DScene\r\n  object A: TNoSuchObject\r\n  end\r\nend\r\n");
    try {
        scene.loadFromTextFile(path("unknown.txt"));
        ADD_FAILURE() << "no error";
    } catch (const tk::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("TNoSuchObject"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown.txt"), std::string::npos) << e.what();
    }
    // This text is well formed, so the failure comes only once the scene itself is being read. By
    // then the old content, Kept included, is gone and only the empty root remains.
    EXPECT_EQ(scene.objects().count(), 0);
}

} // namespace
} // namespace engine::test
