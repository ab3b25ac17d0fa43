// Deep VRML trees in both trees: the Windows build's stack is the smaller one.

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VrmlNodes.h"
#include "engine/meshes/VrmlVectorFile.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// A first load that succeeds gives the form one triangle; the refused second load must leave
// exactly that mesh in place.
TEST(VrmlNestingTest, EmptyItemsCannotNestAFileDeeperThanTheBound)
{
    registerMeshesClasses();
    FreeForm form;
    const auto load = [&](const std::string& text) {
        tk::MemoryStream stream(text);
        form.loadFromStream("nested.wrl", stream);
    };
    load("Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0 1 2 -1 ] } }");
    // Each empty item leaves its separator open: 50000 levels in 750 KB.
    std::string deep;
    // Built by repetition with no closing brace, so the depth comes from the unclosed separators
    // alone.
    for (int i = 0; i < 50000; ++i)
        deep += "Separator { ,, ";
    try {
        load(deep + "Coordinate3 { point [ 0 0 0 ] }");
        ADD_FAILURE() << "no error";
    } catch (const VrmlFileError& error) {
        // The message has to name both the file and the cause, since other load failures raise the
        // same type.
        const std::string message = error.what();
        EXPECT_NE(message.find("nested.wrl"), std::string::npos) << message;
        EXPECT_NE(message.find("nested deeper"), std::string::npos) << message;
    }
    // One object with 3 vertices and 1 triangle is what the first load made; the single point of
    // the refused text must not have replaced it.
    ASSERT_EQ(form.meshObjects().count(), 1);
    EXPECT_EQ(form.meshObjects().meshObject(0)->vertices().count(), 3);
    EXPECT_EQ(form.meshObjects().meshObject(0)->triangleCount(), 1);
}

// Frees a chain of 200000 nodes under the root, once through clear() and once through the
// destructor alone. Freeing that recursed once per level could exhaust the stack.
TEST(VrmlNestingTest, ATreeOfAnyDepthIsFreed)
{
    for (const bool cleared : { false, true }) {
        auto root = std::make_unique<VrmlNode>("Root");
        VrmlNode* last = root.get();
        for (int i = 0; i < 200000; ++i) {
            last->add(std::make_unique<VrmlNode>("Separator"));
            // Each node gets a single child, so node(0) is the one just added; the parent owns it
            // and the raw pointer only walks down.
            last = &last->node(0);
        }
        if (cleared) {
            root->clear();
            EXPECT_EQ(root->count(), 0);
        }
        root.reset();
    }
}

} // namespace
} // namespace engine
