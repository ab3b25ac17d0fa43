/*
 * Keeps several compressed skins as items of a collection owned by a component, and describes them
 * to the property system so that a layout can store them. Each item owns one skin and passes its
 * binary data straight to and from that skin. Setting a source file name goes through a shared
 * helper, which is told whether the list is being designed; to learn that, the item looks up
 * through its collection to the owning list.
 */
#include "skin/data/CompressedSkinList.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"

namespace skin {

// The base is constructed before index() is read, so the third item of a list is named "bsSkin2".
SkinListItem::SkinListItem(tk::Collection* collection)
    : tk::CollectionItem(collection)
    , m_skin(std::make_unique<CompressedStoredSkin>())
    , m_name("bsSkin" + std::to_string(index()))
{
}

const tk::ClassInfo& SkinListItem::staticClassInfo()
{
    using I = SkinListItem;
    static const tk::ClassInfo info("TbsSkinListItem", &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<I>("Description", &I::description, &I::setDescription),
            tk::property<I>("FileName", &I::fileName, &I::setFileName),
            tk::property<I>("CompressedFileName", &I::compressedFileName, &I::setCompressedFileName),
            tk::property<I>("Name", &I::name, &I::setName),
        });
    return info;
}

void SkinListItem::defineProperties(tk::Filer& filer)
{
    tk::CollectionItem::defineProperties(filer);
    filer.defineBinaryProperty(
        "Skin", [this](tk::Stream& stream) { m_skin->loadFromCompressStream(stream); },
        [this](tk::Stream& stream) { m_skin->saveToCompressStream(stream); }, true);
}

// The names are copied field by field, not through the setters, which in a designed list could
// load a skin from a file. The skin itself is copied by value, so the two items share nothing
// afterwards.
void SkinListItem::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const SkinListItem*>(&source);
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    m_description = other->m_description;
    m_fileName = other->m_fileName;
    m_compressedFileName = other->m_compressedFileName;
    m_name = other->m_name;
    m_skin->assign(*other->m_skin);
}

// False without a collection or an owning list. The cast requires the item's collection to be a
// SkinListItems. While a layout is read, the skin comes from the "Skin" data, so the file names
// must not trigger a load.
bool SkinListItem::listDesignedNotRead() const
{
    const CompressedSkinList* list = collection() ? static_cast<SkinListItems*>(collection())->skinList() : nullptr;
    return list && list->hasState(tk::ComponentState::Designing) && !list->hasState(tk::ComponentState::Reading)
           && !list->hasState(tk::ComponentState::Loading);
}

void SkinListItem::setFileName(const std::string& value)
{
    setSkinSourceName(m_fileName, value, listDesignedNotRead(),
                      [this](const std::string& path) { m_skin->loadFromIniFile(path); });
}

void SkinListItem::setCompressedFileName(const std::string& value)
{
    setSkinSourceName(m_compressedFileName, value, listDesignedNotRead(),
                      [this](const std::string& path) { m_skin->loadFromCompressFile(path); });
}

// The list passed as owner is what skinList() later casts back.
SkinListItems::SkinListItems(CompressedSkinList* list)
    : tk::Collection(factoryOf<SkinListItem>(), list)
{
    setPropertyName("Skins");
}

const tk::ClassInfo& SkinListItems::staticClassInfo()
{
    static const tk::ClassInfo info("TbsSkinListItems", &tk::Collection::staticClassInfo(), {});
    return info;
}

CompressedSkinList* SkinListItems::skinList() const
{
    return dynamic_cast<CompressedSkinList*>(owner());
}

CompressedSkinList::CompressedSkinList(tk::Component* owner)
    : tk::Component(owner)
    , m_skins(std::make_unique<SkinListItems>(this))
{
}

const tk::ClassInfo& CompressedSkinList::staticClassInfo()
{
    using L = CompressedSkinList;
    // "Skins" has a getter only: it exposes the collection the list already owns.
    static const tk::ClassInfo info("TbsCompressedSkinList", &tk::Component::staticClassInfo(),
        {
            tk::objectProperty<L>("Skins", [](const L& list) { return &list.skins(); }),
        },
        [](tk::Component* owner) -> tk::Persistent* { return new CompressedSkinList(owner); });
    return info;
}

} // namespace skin
