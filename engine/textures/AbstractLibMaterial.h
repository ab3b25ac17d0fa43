#pragma once
// A named item of a material library. It keeps the objects that use it (materials linked to
// it, other items that take its texture as their second one, components that draw with it)
// and tells them of every change. Lookups by name compare a hash of the name first.

#include "engine/core/objects/Notifiable.h"
#include "toolkit/base/Collection.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AbstractMaterialLibrary;
class Material;
class UpdatableComponent;
class UpdatableObject;
struct RenderContextInfo;

// The length of the name, then for each character hash := low byte + 2 * hash (wrapping at
// 32 bits); 0 for an empty name. Computed on the UTF-8 bytes.
int computeNameHashKey(std::string_view name);

class AbstractLibMaterial : public tk::CollectionItem, public Notifiable {
public:
    // Inside a collection the item is named "LibMaterial", made unique there.
    explicit AbstractLibMaterial(tk::Collection* collection);
    ~AbstractLibMaterial() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // From another item: the source's name, made unique in this item's collection.
    void assign(const tk::Persistent& source) override;
    std::string displayName() const override { return m_name; }

    const std::string& name() const { return m_name; }
    // Unchanged names do nothing; while the owning library loads from a stream, or when the
    // name is already this item's in the collection, it is taken as is; otherwise it is made
    // unique in the collection.
    void setName(const std::string& value);
    int nameHashKey() const { return m_nameHashKey; }
    // Whether the item has this name (hash first, then the exact, case-sensitive name).
    bool hasName(std::string_view name, int hashKey) const { return hashKey == m_nameHashKey && name == m_name; }
    int tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }

    // After the library was streamed.
    virtual void loaded() {}
    virtual void apply(RenderContextInfo&) {}
    // True asks the caller to draw once more and call unApply() again.
    virtual bool unApply(RenderContextInfo&) { return false; }
    virtual bool blended() const { return false; }
    // The item's own material; null for items without one.
    virtual Material* material() { return nullptr; }
    virtual bool hasSecondaryTexture() const { return false; }

    // Users hear of every change of the item. Registering a user twice throws
    // tk::AssertionFailed; unregistering one that is not there does nothing.
    void registerUser(UpdatableObject& user);
    void registerUser(UpdatableComponent& user);
    void registerUser(AbstractLibMaterial& user);
    void unregisterUser(UpdatableObject& user);
    void unregisterUser(UpdatableComponent& user);
    void unregisterUser(AbstractLibMaterial& user);
    bool isUsed() const { return !m_users.empty(); }
    const std::vector<Notifiable*>& users() const { return m_users; }

    // Tells every user present at the start, in order: objects and components get
    // notifyChange(item), items pass it on to their own users. Re-entry does nothing.
    void notifyUsers();
    void notifyChange(tk::Persistent* sender) override;

    // The library whose collection holds the item; null when none.
    AbstractMaterialLibrary* materialLibrary() const;

protected:
    // Takes the user list away (for an item that goes and detaches each user).
    std::vector<Notifiable*> takeUsers() { return std::move(m_users); }
    bool notifying() const { return m_notifying; }
    // Guards a notification pass against re-entry.
    class NotifyingScope {
    public:
        explicit NotifyingScope(AbstractLibMaterial& item) : m_item(item) { m_item.m_notifying = true; }
        ~NotifyingScope() { m_item.m_notifying = false; }
        NotifyingScope(const NotifyingScope&) = delete;
        NotifyingScope& operator=(const NotifyingScope&) = delete;

    private:
        AbstractLibMaterial& m_item;
    };

private:
    // Takes the name as it is, telling the collection.
    void rename(const std::string& name);
    void addUser(Notifiable* user);
    void removeUser(Notifiable* user);

    std::vector<Notifiable*> m_users;
    std::string m_name;
    int m_nameHashKey { 0 };
    int m_tag { 0 };
    bool m_notifying { false };
};

} // namespace engine
