// The stored class names of the engine core and the classes that object streams may name.

#include "engine/core/persistence/CoreClasses.h"

#include "engine/core/persistence/AffineVectorList.h"
#include "engine/core/persistence/BaseList.h"
#include "engine/core/persistence/BaseVectorList.h"
#include "engine/core/persistence/ByteList.h"
#include "engine/core/persistence/CadenceAbleComponent.h"
#include "engine/core/persistence/Color.h"
#include "engine/core/persistence/Coordinates.h"
#include "engine/core/persistence/CoordinatesUpdateAbleComponent.h"
#include "engine/core/persistence/DataFile.h"
#include "engine/core/persistence/DoubleList.h"
#include "engine/core/persistence/FourByteList.h"
#include "engine/core/persistence/IntegerList.h"
#include "engine/core/persistence/LongWordList.h"
#include "engine/core/persistence/PersistentObjectList.h"
#include "engine/core/persistence/QuaternionList.h"
#include "engine/core/persistence/SingleList.h"
#include "engine/core/persistence/TexPointList.h"
#include "engine/core/persistence/UpdateAbleComponent.h"
#include "engine/core/persistence/UpdateAbleObject.h"
#include "engine/core/persistence/VectorList.h"
#include "engine/core/persistence/XCollection.h"
#include "engine/core/persistence/XCollectionItem.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Properties.h"

#include <mutex>

namespace engine {

namespace {

template <typename T>
tk::ClassInfo::Factory factoryOf()
{
    return [](tk::Component*) -> tk::Persistent* { return new T; };
}

template <typename T>
tk::ClassInfo::Factory ownedFactoryOf()
{
    return [](tk::Component* owner) -> tk::Persistent* { return new T(owner); };
}

// Published for editing, never stored: the binary property holds the value.
template <typename C, typename G, typename S>
auto unstoredProperty(std::string name, G getter, S setter)
{
    return tk::property<C>(std::move(name), getter, setter).stored([](const C&) { return false; });
}

} // namespace

const tk::ClassInfo& UpdateAbleObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLUpdateAbleObject", &tk::Persistent::staticClassInfo(), {},
        ownedFactoryOf<UpdateAbleObject>());
    return info;
}

const tk::ClassInfo& DataFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLDataFile", &UpdateAbleObject::staticClassInfo(), {}, ownedFactoryOf<DataFile>());
    return info;
}

const tk::ClassInfo& CadenceAbleComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCadenceAbleComponent", &tk::Component::staticClassInfo(), {},
        ownedFactoryOf<CadenceAbleComponent>());
    return info;
}

const tk::ClassInfo& UpdateAbleComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLUpdateAbleComponent", &CadenceAbleComponent::staticClassInfo(), {},
        ownedFactoryOf<UpdateAbleComponent>());
    return info;
}

const tk::ClassInfo& PersistentObject::staticClassInfo()
{
    static const tk::ClassInfo info("TPersistentObject", &tk::Persistent::staticClassInfo(), {},
        factoryOf<PersistentObject>());
    return info;
}

const tk::ClassInfo& PersistentObjectList::staticClassInfo()
{
    static const tk::ClassInfo info("TPersistentObjectList", &PersistentObject::staticClassInfo(), {},
        factoryOf<PersistentObjectList>());
    return info;
}

const tk::ClassInfo& BaseList::staticClassInfo()
{
    static const tk::ClassInfo info("TBaseList", &PersistentObject::staticClassInfo(), {});
    return info;
}

const tk::ClassInfo& IntegerList::staticClassInfo()
{
    static const tk::ClassInfo info("TIntegerList", &BaseList::staticClassInfo(), {}, factoryOf<IntegerList>());
    return info;
}

const tk::ClassInfo& SingleList::staticClassInfo()
{
    static const tk::ClassInfo info("TSingleList", &BaseList::staticClassInfo(), {}, factoryOf<SingleList>());
    return info;
}

const tk::ClassInfo& DoubleList::staticClassInfo()
{
    static const tk::ClassInfo info("TDoubleList", &BaseList::staticClassInfo(), {}, factoryOf<DoubleList>());
    return info;
}

const tk::ClassInfo& ByteList::staticClassInfo()
{
    static const tk::ClassInfo info("TByteList", &BaseList::staticClassInfo(), {}, factoryOf<ByteList>());
    return info;
}

const tk::ClassInfo& FourByteList::staticClassInfo()
{
    static const tk::ClassInfo info("T4ByteList", &BaseList::staticClassInfo(), {}, factoryOf<FourByteList>());
    return info;
}

const tk::ClassInfo& LongWordList::staticClassInfo()
{
    static const tk::ClassInfo info("TLongWordList", &BaseList::staticClassInfo(), {}, factoryOf<LongWordList>());
    return info;
}

const tk::ClassInfo& BaseVectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TBaseVectorList", &BaseList::staticClassInfo(), {});
    return info;
}

const tk::ClassInfo& AffineVectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TAffineVectorList", &BaseVectorList::staticClassInfo(), {},
        factoryOf<AffineVectorList>());
    return info;
}

const tk::ClassInfo& VectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TVectorList", &BaseVectorList::staticClassInfo(), {}, factoryOf<VectorList>());
    return info;
}

const tk::ClassInfo& TexPointList::staticClassInfo()
{
    static const tk::ClassInfo info("TTexPointList", &BaseList::staticClassInfo(), {}, factoryOf<TexPointList>());
    return info;
}

const tk::ClassInfo& QuaternionList::staticClassInfo()
{
    static const tk::ClassInfo info("TQuaternionList", &BaseVectorList::staticClassInfo(), {},
        factoryOf<QuaternionList>());
    return info;
}

const tk::ClassInfo& Color::staticClassInfo()
{
    static const tk::ClassInfo info("TGLColor", &UpdateAbleObject::staticClassInfo(),
        {
            unstoredProperty<Color>("Red", &Color::red, &Color::setRed),
            unstoredProperty<Color>("Green", &Color::green, &Color::setGreen),
            unstoredProperty<Color>("Blue", &Color::blue, &Color::setBlue),
            unstoredProperty<Color>("Alpha", &Color::alpha, &Color::setAlpha),
        },
        ownedFactoryOf<Color>());
    return info;
}

const tk::ClassInfo& CustomCoordinates::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCustomCoordinates", &UpdateAbleObject::staticClassInfo(), {},
        ownedFactoryOf<CustomCoordinates>());
    return info;
}

const tk::ClassInfo& Coordinates2::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinates2", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates2>("X", &Coordinates2::x, &Coordinates2::setX),
            unstoredProperty<Coordinates2>("Y", &Coordinates2::y, &Coordinates2::setY),
        },
        ownedFactoryOf<Coordinates2>());
    return info;
}

const tk::ClassInfo& Coordinates3::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinates3", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates3>("X", &Coordinates3::x, &Coordinates3::setX),
            unstoredProperty<Coordinates3>("Y", &Coordinates3::y, &Coordinates3::setY),
            unstoredProperty<Coordinates3>("Z", &Coordinates3::z, &Coordinates3::setZ),
        },
        ownedFactoryOf<Coordinates3>());
    return info;
}

const tk::ClassInfo& Coordinates4::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinates4", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates4>("X", &Coordinates4::x, &Coordinates4::setX),
            unstoredProperty<Coordinates4>("Y", &Coordinates4::y, &Coordinates4::setY),
            unstoredProperty<Coordinates4>("Z", &Coordinates4::z, &Coordinates4::setZ),
            unstoredProperty<Coordinates4>("W", &Coordinates4::w, &Coordinates4::setW),
        },
        ownedFactoryOf<Coordinates4>());
    return info;
}

const tk::ClassInfo& CoordinatesUpdateAbleComponent::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinatesUpdateAbleComponent", &UpdateAbleComponent::staticClassInfo(), {});
    return info;
}

const tk::ClassInfo& XCollectionItem::staticClassInfo()
{
    static const tk::ClassInfo info("TXCollectionItem", &tk::Persistent::staticClassInfo(), {});
    return info;
}

const tk::ClassInfo& XCollection::staticClassInfo()
{
    static const tk::ClassInfo info("TXCollection", &tk::Persistent::staticClassInfo(), {});
    return info;
}

void registerCoreClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        tk::registerClasses({
            &PersistentObjectList::staticClassInfo(),
            &AffineVectorList::staticClassInfo(),
            &VectorList::staticClassInfo(),
            &TexPointList::staticClassInfo(),
            &SingleList::staticClassInfo(),
            &DoubleList::staticClassInfo(),
            &FourByteList::staticClassInfo(),
            &LongWordList::staticClassInfo(),
            &Coordinates2::staticClassInfo(),
            &Coordinates3::staticClassInfo(),
            &Coordinates4::staticClassInfo(),
        });
    });
}

} // namespace engine
