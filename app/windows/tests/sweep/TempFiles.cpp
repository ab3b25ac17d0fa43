/*
 * Hands out paths in the temporary folder, with each file written on the first request and the
 * same string returned afterwards.
 */
#include "TempFiles.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"

#include <windows.h>

#include <fstream>

namespace app::sweep {

namespace {

std::string tempFile(const char* name)
{
    // GetTempPathW ends the path with a backslash, so the name is appended directly.
    wchar_t folder[MAX_PATH] {};
    GetTempPathW(MAX_PATH, folder);
    return tk::fromWide(folder) + name;
}

std::string writtenPicture(const char* name)
{
    const std::string file = tempFile(name);
    tk::Bitmap(8, 8).saveToFile(file);
    return file;
}

} // namespace

const std::string& modelFile()
{
    static const std::string file = [] {
        const std::string name = tempFile("sweep-triangle.stl");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its name is returned.
        std::ofstream(name) << "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                               "vertex 0 1 0\nendloop\nendfacet\nendsolid t\n";
        return name;
    }();
    return file;
}

const std::string& pictureFile()
{
    static const std::string file = writtenPicture("sweep-texture.bmp");
    return file;
}

const std::string& savedPictureFile()
{
    static const std::string file = writtenPicture("sweep-rendered.bmp");
    return file;
}

} // namespace app::sweep
