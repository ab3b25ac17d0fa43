#include "ChunkFixtures.h"

#include "engine/formats3ds/ChunkDump.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <iostream>

namespace engine {
namespace {

TEST(ChunkDumpTest, Scratch)
{
    test::LoadedFile loaded(test::sceneFile());
    tk::StringList lines;
    loaded.file.dumpDataBase(lines, DumpLevel3DS::Maximum);
    std::cout << lines.text();
}

} // namespace
} // namespace engine
