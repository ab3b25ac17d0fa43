// Times loading OBJ files whose material names hold many " #": one "usemtl" line of "a #"
// repeated 10,000 and 20,000 times, each beside a file of the same size made of ordinary short
// "usemtl" lines, and prints both times, their ratio and the peak memory of each load: a name
// whose readings are looked up in about its length keeps the ratio near 1 or below at both
// sizes. There is no peer: the rows compare the engine with itself.
// The exit code is 1 when a load gives other material names than those expected.

#include "engine/meshes/FaceGroup.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/MemoryStream.h"
#include "LoadMeasures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string Triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// `repeats` times "a #".
std::string longName(int repeats)
{
    std::string name;
    for (int i = 0; i < repeats; ++i)
        name += "a #";
    return name;
}

// Faces under short "usemtl" lines of two names in turn, as long as `size` bytes or a little
// more; `lines` counts them.
std::string shortNames(std::size_t size, std::size_t& lines)
{
    std::string text = Triangle;
    for (lines = 0; text.size() < size; ++lines)
        text += lines % 2 ? "usemtl blue\nf 3 2 1\n" : "usemtl red\nf 1 2 3\n";
    return text;
}

// The material names of the faces of a load, in the order of their groups.
std::vector<std::string> loadedMaterials(const std::string& text)
{
    engine::MaterialLibrary library;
    engine::FreeForm form;
    form.setMaterialLibrary(&library);
    tk::MemoryStream stream(text);
    form.loadFromStream("names.obj", stream);
    std::vector<std::string> names;
    const engine::MeshObject& mesh = *form.meshObjects().meshObject(0);
    for (int i = 0; i < mesh.faceGroups().count(); ++i)
        names.push_back(mesh.faceGroups().faceGroup(i)->materialName());
    return names;
}

struct Model {
    std::string name;
    std::string text;
    // The material of the first group and the number of groups that the load must give.
    std::string firstMaterial;
    std::size_t groups;
};

// Prints a row of each model, its time's ratio to the first model's; returns the times.
// `agree` turns false when a load gives other materials than the model expects.
std::vector<double> timeRows(const std::vector<Model>& models, bool& agree)
{
    std::vector<double> times;
    for (const Model& model : models) {
        std::vector<std::string> names;
        const double ms = bench::bestColdMilliseconds([&] { names = loadedMaterials(model.text); });
        const double peak = bench::peakBytesDuring([&] { loadedMaterials(model.text); });
        times.push_back(ms);
        agree = agree && names.size() == model.groups && names.front() == model.firstMaterial;
        std::printf("%-22s %8.1f %10.2f %8.2f %10.1f\n", model.name.c_str(), double(model.text.size()) / 1e3, ms,
            ms / times.front(), peak / 1e6);
    }
    return times;
}

} // namespace

int main()
{
    engine::registerMeshesClasses();
    std::printf("OBJ load of material names with many \" #\" (best of 3, each from a trimmed heap; ratio: the\n"
                "time / the short lines' time of as many bytes; peak: the memory the load added at its height)\n");
    std::printf("%-22s %8s %10s %8s %10s\n", "model", "KB", "ms", "ratio", "peak MB");
    bool agree = true;
    bool linear = true;
    for (const int repeats : { 10000, 20000 }) {
        // No material has a reading of the name, so it is kept whole.
        const std::string name = longName(repeats);
        const std::string line = Triangle + "usemtl " + name + "\nf 1 2 3\n";
        std::size_t usemtlLines = 0;
        const std::string shortLines = shortNames(line.size(), usemtlLines);
        const std::vector<double> times = timeRows(
            { { "short lines", shortLines, "blue", usemtlLines },
                { "one line of " + std::to_string(repeats) + " \" #\"", line, name, 1 } },
            agree);
        linear = linear && times[1] <= 2 * times[0];
    }
    std::printf("  work: each load reads the vertices and faces and finds each usemtl line's material in the\n"
                "  library, making it when new; no library file. The long lines' loads are %s twice the\n"
                "  short lines' time\n",
        linear ? "within" : "MORE THAN");
    std::printf("material names %s\n", agree ? "as expected" : "DIFFER from those expected");
    return agree ? 0 : 1;
}
