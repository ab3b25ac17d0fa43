#pragma once
// The items a scene object carries in its two collections: behaviours, which take part in
// the time-based progress of the scene, and effects, which may also draw before or after
// the object. Both collections are made on first use and stored in the object's component
// stream as the raw properties "BehavioursData" and "EffectsData". The classes here are the
// extension points; the engine defines no concrete behaviour or effect.
//
// Item stream form: the collection item's data, then the integer 0 (a behaviour's version);
// an effect adds another 0. From a collection archive of version 0 only the last integer is
// read.

#include "engine/core/objects/ItemClass.h"
#include "engine/core/objects/Notifiable.h"
#include "engine/core/objects/XCollection.h"

#include <functional>

namespace engine {

class BaseSceneObject;
struct RenderContextInfo;

// When an effect draws: before its object, after it, or after the whole scene; None for
// effects that only take part in progress.
enum class EffectKind { None, PreRender, PostRender, AfterRender };

class BaseBehaviour : public XCollectionItem {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }

    // The item's own rename, then behaviourNameChanged() when set.
    void setName(const std::string& name) override;
    void writeToFiler(tk::Writer& writer) const override;
    // Throws AssertionFailed for a version other than 0.
    void readFromFiler(tk::Reader& reader) override;
    virtual void doProgress(const ProgressTimes&) {}
};

class Behaviour : public BaseBehaviour {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }
};

class ObjectEffect : public BaseBehaviour {
public:
    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }

    void writeToFiler(tk::Writer& writer) const override;
    void readFromFiler(tk::Reader& reader) override;
    virtual EffectKind kind() const { return EffectKind::None; }
    virtual void render(RenderContextInfo&) {}
};

// Called with an item whose name changed (an editor's hook); unset in the engine.
std::function<void(BaseBehaviour&)>& behaviourNameChanged();

class Behaviours : public XCollection {
public:
    // The owner is the scene object that carries the collection.
    explicit Behaviours(BaseSceneObject* owner);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const ItemClass& itemsClass() const override { return Behaviour::staticItemClass(); }
    // Any class but an effect, within the collection's own rules.
    bool canAdd(const ItemClass& itemClass) const override;
    Behaviour& behaviour(int index) const;
    void doProgress(const ProgressTimes& times);
    // "<owner path>.Behaviours", or the class name without an owner path.
    std::string namePath() const override;
};

class ObjectEffects : public XCollection {
public:
    explicit ObjectEffects(BaseSceneObject* owner);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const ItemClass& itemsClass() const override { return ObjectEffect::staticItemClass(); }
    // Effects only, within the collection's own rules.
    bool canAdd(const ItemClass& itemClass) const override;
    ObjectEffect& objectEffect(int index) const;
    void doProgress(const ProgressTimes& times);
    // The pre-render effects, in index order.
    void renderPreEffects(RenderContextInfo& rci);
    // The post-render effects, in index order; after-render effects join the record's list
    // of effects drawn after the scene, when it has one.
    void renderPostEffects(RenderContextInfo& rci);
    std::string namePath() const override;
};

} // namespace engine
