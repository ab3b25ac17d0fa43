// Prints what the mesh readers make of each file named on the command line, as text that two
// builds of the readers can be compared by: every mesh object's lists and face groups and every
// material of the library, or the error of a failed load. An OBJ file's bytes after a line
// "=mtl" are the material library file that every "mtllib" name opens (as in the OBJ fuzz
// target's seeds); beside it, a library file named by "mtllib" is read from the file's folder.

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/meshes/FaceGroup.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

// Library text taken from the current input file, under the single key "*". The stream hook reads
// it during a load, so it has to be filled before loadFromStream and emptied between files.
std::map<std::string, std::string> servedFiles;

// Binary mode keeps line endings as they are, and stream-buffer iterators do not skip white space.
// A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// %g prints six significant digits, so two results that differ only beyond those look the same in
// the dump.
void printList(const char* what, const engine::AffineVectorList& list)
{
    std::printf("  %s %d:", what, list.count());
    for (int i = 0; i < list.count(); ++i) {
        const engine::Vector3f v = list.get(i);
        std::printf(" %g,%g,%g", double(v.x), double(v.y), double(v.z));
    }
    std::printf("\n");
}

void printIndices(const char* what, const engine::IntegerList& list)
{
    std::printf("    %s %d:", what, list.count());
    for (int i = 0; i < list.count(); ++i)
        std::printf(" %d", list.get(i));
    std::printf("\n");
}

void printGroup(const engine::FaceGroup& group)
{
    std::printf("   group %s material '%s'\n", group.classInfo().name().c_str(), group.materialName().c_str());
    if (const auto* obj = dynamic_cast<const engine::ObjFaceGroup*>(&group)) {
        std::printf("    name '%s'\n", obj->name().c_str());
        if (obj->polygonVertices())
            printIndices("polygons", *obj->polygonVertices());
    }
    // The group's class decides which lists exist. The `else` keeps the vertex indices from being
    // printed twice for a group that matches both casts; the OBJ part above is independent and can
    // precede either.
    if (const auto* indexed = dynamic_cast<const engine::VertexNormalTexIndexFaceGroup*>(&group)) {
        printIndices("vertices", indexed->vertexIndices());
        printIndices("normals", indexed->normalIndices());
        printIndices("texture coordinates", indexed->texCoordIndices());
    } else if (const auto* plain = dynamic_cast<const engine::VertexIndexFaceGroup*>(&group)) {
        printIndices("vertices", plain->vertexIndices());
    }
}

// Prints no newline, so that a material's four colours share one line, which the caller ends.
void printColor(const char* what, const engine::Color& color)
{
    const engine::Vector4f c = color.color();
    std::printf("  %s %g,%g,%g,%g", what, double(c.x), double(c.y), double(c.z), double(c.w));
}

void dump(const std::filesystem::path& path)
{
    std::string text = fileText(path);
    servedFiles.clear();
    // The marker is 6 characters long, newlines included, and the first one counts. "a\n=mtl\nb"
    // leaves "a" as the mesh text and serves "b" as the library. The library part must be copied
    // out before resize cuts it off.
    if (const std::size_t split = text.find("\n=mtl\n"); split != std::string::npos) {
        servedFiles["*"] = text.substr(split + 6);
        text.resize(split);
    }
    // The stream hook opens library names relative to the current directory, so that directory has
    // to be the input file's folder before loading starts.
    std::filesystem::current_path(path.parent_path().empty() ? "." : path.parent_path());
    // Declared before the form that keeps a pointer to it, so it is destroyed after the form.
    engine::MaterialLibrary library;
    engine::FreeForm form;
    form.setMaterialLibrary(&library);
    form.setIgnoreMissingTextures(true);
    std::printf("file %s\n", path.filename().string().c_str());
    tk::MemoryStream stream(text);
    try {
        form.loadFromStream(path.filename().string(), stream);
    } catch (const tk::Exception& error) {
        // A failed load prints its error and nothing of what was read up to then. Only toolkit
        // exceptions are handled here; another kind would leave this function and end the run.
        std::printf(" error %s\n", error.what());
        return;
    }
    for (int m = 0; m < form.meshObjects().count(); ++m) {
        const engine::MeshObject& mesh = *form.meshObjects().meshObject(m);
        std::printf(" mesh %d '%s'\n", m, mesh.name().c_str());
        printList("vertices", mesh.vertices());
        printList("normals", mesh.normals());
        printList("texture coordinates", mesh.texCoords());
        for (int g = 0; g < mesh.faceGroups().count(); ++g)
            printGroup(*mesh.faceGroups().faceGroup(g));
    }
    for (int i = 0; i < library.materials().count(); ++i) {
        const engine::LibMaterial& item = *library.materials().item(i);
        const engine::FaceProperties& front = item.ownMaterial().frontProperties();
        std::printf(" material '%s'", item.name().c_str());
        printColor("ambient", front.ambient());
        printColor("diffuse", front.diffuse());
        printColor("specular", front.specular());
        printColor("emission", front.emission());
        std::printf("  shininess %d blending %d texture2 '%s'\n", front.shininess(), int(item.ownMaterial().blendingMode()),
            item.texture2Name().c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    engine::registerMeshesClasses();
    // While "*" is present, any file name gets the embedded library, whatever it is. Otherwise the
    // name must be a regular file, and a null stream reports that it is not.
    engine::setCreateFileStreamHook([](const std::string& fileName, engine::FileOpenMode) -> std::unique_ptr<tk::Stream> {
        if (const auto served = servedFiles.find("*"); served != servedFiles.end())
            return std::make_unique<tk::MemoryStream>(served->second);
        if (!std::filesystem::is_regular_file(fileName))
            return nullptr;
        return std::make_unique<tk::MemoryStream>(fileText(fileName));
    });
    const std::filesystem::path start = std::filesystem::current_path();
    for (int i = 1; i < argc; ++i) {
        // dump changes the current directory, so the starting one is restored before the next
        // argument is made absolute. For "a/x.obj b/y.obj" the second file would otherwise be
        // sought in a/b.
        std::filesystem::current_path(start);
        dump(std::filesystem::absolute(argv[i]));
    }
    // The exit code is 0 even when a load failed; such failures show only in the printed text.
    return 0;
}
