// Reads arbitrary bytes as an actor's animation file. A file that loads must save and load
// again to the same animations; one that fails must leave the animations as they were.

#include "ActorTesting.h"

#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::test::ActorOfFrames actor(10);
    actor.animations().add()->setAsString("kept,1,2");
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.setName("x.aaf");
    try {
        actor.animations().loadFromStream(stream);
    } catch (const engine::AnimationFileError&) {
        if (engine::test::animationLines(actor.animations()) != std::vector<std::string> { "\"kept\",1,2,morph" })
            std::abort();
        return 0;
    }
    tk::MemoryStream saved;
    actor.animations().saveToStream(saved);
    saved.setPosition(0);
    engine::test::ActorOfFrames again(10);
    again.animations().loadFromStream(saved);
    if (engine::test::animationLines(again.animations()) != engine::test::animationLines(actor.animations()))
        std::abort();
    return 0;
}
