/*
 * Implements the items that a scene object carries for progress and drawing, and the two
 * collections that hold them. canAdd keeps the item classes apart, with effects on one side and
 * other behaviours on the other, and the indexed getters rely on this when they cast without a
 * check. Progress runs over the items in index order, while drawing picks effects by kind.
 * Streaming nests by class: a level writes its base's data first and its own version after it, so
 * reading has to go through the levels in the same order.
 */
#include "engine/scene/Behaviours.h"

#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/scene/BaseSceneObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

namespace engine {

namespace {

void readVersion(tk::Reader& reader)
{
    // The read is the argument of the assertion, so the stream moves past the version only because
    // the condition is evaluated.
    TK_ASSERT(reader.readInteger() == 0, "Assertion failure");
}

std::string collectionPath(const XCollection& collection, const char* suffix)
{
    const tk::Persistent* owner = collection.owner();
    const std::string ownerPath = owner ? owner->namePath() : std::string();
    // An owner path of Cube1 with the suffix .Effects gives Cube1.Effects. With no owner, or an
    // owner without a path, the class name stands alone and the suffix is dropped.
    return ownerPath.empty() ? collection.className() : ownerPath + suffix;
}

void progressItems(const XCollection& collection, const ProgressTimes& times)
{
    // The cast is unchecked, so the collection must hold nothing but BaseBehaviour items. The
    // count is read again on each round, so an item appended during progress is reached in the
    // same pass.
    for (int i = 0; i < collection.count(); ++i)
        static_cast<BaseBehaviour*>(collection.item(i))->doProgress(times);
}

} // namespace

const tk::ClassInfo& BaseBehaviour::staticClassInfo()
{
    // A function static is built on first call, so the parent's info is ready when this one refers
    // to it, whatever order the source files are initialised in.
    static const tk::ClassInfo info("TGLBaseBehaviour", &XCollectionItem::staticClassInfo(), {});
    return info;
}

const ItemClass& BaseBehaviour::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<BaseBehaviour>());
    return itemClass;
}

std::function<void(BaseBehaviour&)>& behaviourNameChanged()
{
    static std::function<void(BaseBehaviour&)> event;
    return event;
}

void BaseBehaviour::setName(const std::string& name)
{
    XCollectionItem::setName(name);
    // The name is already stored when the hook runs, so the hook sees the new one. An empty
    // std::function would throw if called, hence the test.
    if (behaviourNameChanged())
        behaviourNameChanged()(*this);
}

void BaseBehaviour::writeToFiler(tk::Writer& writer) const
{
    XCollectionItem::writeToFiler(writer);
    writer.writeInteger(0);
}

void BaseBehaviour::readFromFiler(tk::Reader& reader)
{
    // An item outside a collection is read like one from an archive of version 0: the base data is
    // skipped and the version alone is read.
    if (collection() && collection()->archiveVersion() > 0)
        XCollectionItem::readFromFiler(reader);
    readVersion(reader);
}

const tk::ClassInfo& Behaviour::staticClassInfo()
{
    static const tk::ClassInfo info("TGLBehaviour", &BaseBehaviour::staticClassInfo(), {});
    return info;
}

const ItemClass& Behaviour::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<Behaviour>());
    return itemClass;
}

const tk::ClassInfo& ObjectEffect::staticClassInfo()
{
    static const tk::ClassInfo info("TGLObjectEffect", &BaseBehaviour::staticClassInfo(), {});
    return info;
}

const ItemClass& ObjectEffect::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<ObjectEffect>());
    return itemClass;
}

void ObjectEffect::writeToFiler(tk::Writer& writer) const
{
    BaseBehaviour::writeToFiler(writer);
    writer.writeInteger(0);
}

void ObjectEffect::readFromFiler(tk::Reader& reader)
{
    // Skipping the base call also skips the base's version, so an effect from an archive of
    // version 0 takes one integer from the stream and not two.
    if (collection() && collection()->archiveVersion() > 0)
        BaseBehaviour::readFromFiler(reader);
    readVersion(reader);
}

Behaviours::Behaviours(BaseSceneObject* owner) : XCollection(owner)
{
    TK_ASSERT(owner != nullptr, "Assertion failure");
}

const tk::ClassInfo& Behaviours::staticClassInfo()
{
    static const tk::ClassInfo info("TGLBehaviours", &XCollection::staticClassInfo(), {});
    return info;
}

bool Behaviours::canAdd(const ItemClass& itemClass) const
{
    return !itemClass.inheritsFrom(ObjectEffect::staticItemClass()) && XCollection::canAdd(itemClass);
}

Behaviour& Behaviours::behaviour(int index) const
{
    return static_cast<Behaviour&>(*item(index));
}

void Behaviours::doProgress(const ProgressTimes& times)
{
    progressItems(*this, times);
}

std::string Behaviours::namePath() const
{
    return collectionPath(*this, ".Behaviours");
}

ObjectEffects::ObjectEffects(BaseSceneObject* owner) : XCollection(owner)
{
    TK_ASSERT(owner != nullptr, "Assertion failure");
}

const tk::ClassInfo& ObjectEffects::staticClassInfo()
{
    static const tk::ClassInfo info("TGLObjectEffects", &XCollection::staticClassInfo(), {});
    return info;
}

bool ObjectEffects::canAdd(const ItemClass& itemClass) const
{
    return itemClass.inheritsFrom(ObjectEffect::staticItemClass()) && XCollection::canAdd(itemClass);
}

ObjectEffect& ObjectEffects::objectEffect(int index) const
{
    return static_cast<ObjectEffect&>(*item(index));
}

void ObjectEffects::doProgress(const ProgressTimes& times)
{
    progressItems(*this, times);
}

void ObjectEffects::renderPreEffects(RenderContextInfo& rci)
{
    for (int i = 0; i < count(); ++i)
        if (objectEffect(i).kind() == EffectKind::PreRender)
            objectEffect(i).render(rci);
}

void ObjectEffects::renderPostEffects(RenderContextInfo& rci)
{
    for (int i = 0; i < count(); ++i) {
        ObjectEffect& effect = objectEffect(i);
        // Post-render effects draw at once; after-render ones are only noted by address, so they
        // must still exist when that list is drawn. Without a list they are passed over.
        if (effect.kind() == EffectKind::PostRender)
            effect.render(rci);
        else if (effect.kind() == EffectKind::AfterRender && rci.afterRenderEffects)
            rci.afterRenderEffects->add(&effect);
    }
}

std::string ObjectEffects::namePath() const
{
    return collectionPath(*this, ".Effects");
}

} // namespace engine
