// Saving and loading the scene's tree as a component stream, in binary and in text form.

#include "engine/scene/Scene.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneBuffer.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/ResourceHeader.h"
#include "toolkit/base/Writer.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct BufferCamera {
    SceneBuffer* buffer;
    std::string cameraName;
};

// A load error that does not yet say which stream it came from gets its name.
[[noreturn]] void rethrowNamingStream(const tk::Exception& error, const tk::Stream& stream)
{
    const std::string message = error.message();
    if (stream.name().empty() || message.find(stream.name()) != std::string::npos)
        throw;
    throw tk::ReadError(message + stream.nameSuffix());
}

} // namespace

void Scene::saveToStream(tk::Stream& stream)
{
    tk::Writer(stream).writeRootComponent(*this);
}

// The file is created only once its whole content is made, so that a save that fails keeps
// the file saved before.
void Scene::saveToFile(const std::string& fileName)
{
    tk::MemoryStream binary;
    saveToStream(binary);
    binary.saveToStream(*openRequiredFileStream(fileName, FileOpenMode::Create));
}

void Scene::saveToTextFile(const std::string& fileName)
{
    tk::MemoryStream binary;
    saveToStream(binary);
    binary.setPosition(0);
    tk::MemoryStream text;
    tk::objectBinaryToText(binary, text);
    text.saveToStream(*openRequiredFileStream(fileName, FileOpenMode::Create));
}

void Scene::loadFromFile(const std::string& fileName)
{
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::Read);
    tk::skipResourceHeader(*stream);
    loadFromStream(*stream);
}

void Scene::loadFromTextFile(const std::string& fileName)
{
    const auto text = openRequiredFileStream(fileName, FileOpenMode::Read);
    tk::MemoryStream binary;
    binary.setName(text->name().empty() ? fileName : text->name());
    tk::objectTextToBinary(*text, binary);
    binary.setPosition(0);
    loadFromStream(binary);
}

void Scene::loadFromStream(tk::Stream& stream)
{
    std::vector<BufferCamera> cameras;
    for (SceneBuffer* buffer : m_buffers)
        if (buffer->camera())
            cameras.push_back({ buffer, buffer->camera()->name() });
    shutdownAllLights();
    m_objects->deleteChildren();
    const std::vector<tk::Component*> ownedBefore = components();
    try {
        tk::Reader(stream).readRootComponent(this);
    } catch (const tk::Exception& error) {
        discardPartialLoad(ownedBefore);
        rethrowNamingStream(error, stream);
    } catch (...) {
        discardPartialLoad(ownedBefore);
        throw;
    }
    for (const BufferCamera& entry : cameras)
        if (auto* camera = dynamic_cast<Camera*>(findSceneObject(entry.cameraName)))
            entry.buffer->setCamera(camera);
}

void Scene::discardPartialLoad(const std::vector<tk::Component*>& ownedBefore)
{
    m_objects->deleteChildren();
    // Components the reader made that never joined the tree.
    std::vector<tk::Component*> strays;
    for (tk::Component* component : components())
        if (std::find(ownedBefore.begin(), ownedBefore.end(), component) == ownedBefore.end())
            strays.push_back(component);
    for (auto it = strays.rbegin(); it != strays.rend(); ++it)
        delete *it;
}

} // namespace engine
