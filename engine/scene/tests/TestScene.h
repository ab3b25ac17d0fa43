#pragma once
// A scene stand-in for the tree tests: it counts change reports and update brackets and
// records light-slot requests; and item classes for the collection tests.

#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/SceneTypes.h"

#include <string>
#include <vector>

namespace engine::test {

class TestScene : public SceneHost {
public:
    TestScene();
    ~TestScene();

    void notifyChange(BaseSceneObject* sender) override;
    void beginUpdate() override { ++beginCount; }
    void endUpdate() override { ++endCount; }
    void addLights(BaseSceneObject* subtree) override { lightsAdded.push_back(subtree); }
    void removeLights(BaseSceneObject* subtree) override { lightsRemoved.push_back(subtree); }
    BaseSceneObject* rootObject() const override { return root; }

    // Gives the scene a root node of its own.
    void createRoot();

    BaseSceneObject* root { nullptr };
    int notifications { 0 };
    std::vector<BaseSceneObject*> senders;
    int beginCount { 0 };
    int endCount { 0 };
    std::vector<BaseSceneObject*> lightsAdded;
    std::vector<BaseSceneObject*> lightsRemoved;
};

// A behaviour that stores a number after the base data and counts its progress steps.
class CountingBehaviour : public Behaviour {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }

    void assign(const tk::Persistent& source) override;
    void writeToFiler(tk::Writer& writer) const override;
    void readFromFiler(tk::Reader& reader) override;
    void doProgress(const ProgressTimes&) override { ++steps; }

    int value { 0 };
    int steps { 0 };
};

class TestEffect : public ObjectEffect {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }
};

// An effect of a chosen kind that logs its drawing into `log`.
class DrawingEffect : public ObjectEffect {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }

    EffectKind kind() const override { return effectKind; }
    void render(RenderContextInfo&) override;

    EffectKind effectKind { EffectKind::None };
    std::vector<std::string>* log { nullptr };
};

void registerTestClasses();

} // namespace engine::test
