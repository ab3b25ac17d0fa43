/*
 * Keeps a record of what a scene tree reports to its host, and supplies small behaviour and effect
 * classes that can be created, copied and streamed through the class registry. A tree reports to
 * the scene once its root has been given it, which createRoot does. Each item class pairs its
 * class info with a factory, and registerTestClasses must run before such items are looked up by
 * name.
 */
#include "TestScene.h"

#include "engine/core/objects/ItemClassRegistry.h"
#include "engine/scene/SceneClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

namespace engine::test {

TestScene::TestScene() = default;

TestScene::~TestScene()
{
    // The scene owns its root, which may be null. The lists still exist here, so a dying tree can
    // report to them.
    delete root;
}

void TestScene::createRoot()
{
    root = new BaseSceneObject;
    root->setScene(this);
}

void TestScene::notifyChange(BaseSceneObject* sender)
{
    ++notifications;
    senders.push_back(sender);
}

const tk::ClassInfo& CountingBehaviour::staticClassInfo()
{
    static const tk::ClassInfo info("TCountingBehaviour", &Behaviour::staticClassInfo(), {});
    return info;
}

const ItemClass& CountingBehaviour::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<CountingBehaviour>());
    return itemClass;
}

void CountingBehaviour::assign(const tk::Persistent& source)
{
    Behaviour::assign(source);
    // A source of another class leaves the number alone; the step count is not copied.
    if (const auto* other = dynamic_cast<const CountingBehaviour*>(&source))
        value = other->value;
}

void CountingBehaviour::writeToFiler(tk::Writer& writer) const
{
    Behaviour::writeToFiler(writer);
    // The number follows the base data, and reading must keep that order.
    writer.writeInteger(value);
}

void CountingBehaviour::readFromFiler(tk::Reader& reader)
{
    Behaviour::readFromFiler(reader);
    value = reader.readInteger();
}

const tk::ClassInfo& TestEffect::staticClassInfo()
{
    static const tk::ClassInfo info("TTestEffect", &ObjectEffect::staticClassInfo(), {});
    return info;
}

const ItemClass& TestEffect::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<TestEffect>());
    return itemClass;
}

const tk::ClassInfo& DrawingEffect::staticClassInfo()
{
    static const tk::ClassInfo info("TDrawingEffect", &ObjectEffect::staticClassInfo(), {});
    return info;
}

const ItemClass& DrawingEffect::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<DrawingEffect>());
    return itemClass;
}

void DrawingEffect::render(RenderContextInfo&)
{
    // Without a log the effect can still be drawn and records nothing.
    if (log)
        log->push_back(name());
}

void registerTestClasses()
{
    // The static's initializer runs once, so every suite may call this.
    static const bool registered = [] {
        registerSceneClasses();
        registerItemClass(CountingBehaviour::staticItemClass());
        registerItemClass(TestEffect::staticItemClass());
        return true;
    }();
    (void)registered;
}

} // namespace engine::test
