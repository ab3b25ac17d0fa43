#pragma once
// Several compressed stored skins kept in a layout, so that a program can switch between
// skins it carries: a skin store given the list and an index loads that item's skin.

#include "skin/data/CompressedStoredSkin.h"
#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"

#include <memory>
#include <string>

namespace skin {

class CompressedSkinList;

class SkinListItem : public tk::CollectionItem {
public:
    // Named "bsSkin" and its index at creation; the name stays when items are deleted.
    explicit SkinListItem(tk::Collection* collection);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    // The skin as a compressed skin container under "Skin", written also when empty.
    void defineProperties(tk::Filer& filer) override;
    std::string displayName() const override { return m_name; }
    // From another item: its texts and a copy of its skin.
    void assign(const tk::Persistent& source) override;

    CompressedStoredSkin& skin() const { return *m_skin; }
    const std::string& description() const { return m_description; }
    void setDescription(std::string value) { m_description = std::move(value); }
    // The skin ini and compressed skin files the skin came from, as bare file names. While
    // the list is designed, setting either builds the skin from the full path given.
    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& value);
    const std::string& compressedFileName() const { return m_compressedFileName; }
    void setCompressedFileName(const std::string& value);
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }

private:
    bool listDesignedNotRead() const;

    std::unique_ptr<CompressedStoredSkin> m_skin;
    std::string m_description;
    std::string m_fileName;
    std::string m_compressedFileName;
    std::string m_name;
};

class SkinListItems : public tk::Collection {
public:
    explicit SkinListItems(CompressedSkinList* list);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkinListItem* items(int index) const { return itemAs<SkinListItem>(index); }
    CompressedSkinList* skinList() const;
};

class CompressedSkinList : public tk::Component {
public:
    explicit CompressedSkinList(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkinListItems& skins() const { return *m_skins; }
    // Copies the items of another list.
    void setSkins(const SkinListItems& value) { m_skins->assign(value); }

private:
    std::unique_ptr<SkinListItems> m_skins;
};

} // namespace skin
