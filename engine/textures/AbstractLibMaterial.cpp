/*
 * Keeps a library item's name, the hash of that name and the list of its users in step with the
 * collection around it. A new name ends in rename(), which reports the old one as given up and the
 * new one as taken; the constructor and destructor do one half of that each. Users enter through
 * the register overloads as plain Notifiable pointers that are not owned. A change then spreads
 * from notifyUsers() to objects and components directly, and through items to their own users.
 */
#include "engine/textures/AbstractLibMaterial.h"

#include "engine/core/objects/UpdatableComponent.h"
#include "engine/core/objects/UpdatableObject.h"
#include "engine/textures/AbstractMaterialLibrary.h"
#include "engine/textures/LibMaterials.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// For "AB" the hash starts at 2, becomes 65 + 2 * 2 = 69 and ends as 66 + 2 * 69 = 204.
int computeNameHashKey(std::string_view name)
{
    // Unsigned, so that a long name wraps round instead of overflowing a signed int.
    std::uint32_t hash = static_cast<std::uint32_t>(name.size());
    for (char character : name)
        hash = static_cast<std::uint8_t>(character) + 2 * hash;
    return static_cast<int>(hash);
}

AbstractLibMaterial::AbstractLibMaterial(tk::Collection* collection) : tk::CollectionItem(collection)
{
    // In a collection of another kind, or in none, the name stays empty and its hash 0.
    if (auto* items = dynamic_cast<AbstractLibMaterials*>(collection)) {
        m_name = items->makeUniqueName("LibMaterial");
        m_nameHashKey = computeNameHashKey(m_name);
        items->nameTaken(*this);
    }
}

AbstractLibMaterial::~AbstractLibMaterial()
{
    // A collection being destroyed is no longer one of library items here, and keeps no names.
    if (auto* items = dynamic_cast<AbstractLibMaterials*>(collection())) {
        // Must run while m_name and m_nameHashKey still hold the name being given up.
        items->nameGivenUp(*this);
        ++items->m_freedItems;
    }
}

const tk::ClassInfo& AbstractLibMaterial::staticClassInfo()
{
    using A = AbstractLibMaterial;
    static const tk::ClassInfo info("TGLAbstractLibMaterial", &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<A>("Name", &A::name, [](A& item, std::string value) { item.setName(value); })
                .defaultValue(std::string {}),
            tk::property<A>("Tag", &A::tag, &A::setTag).defaultValue(0),
        });
    return info;
}

void AbstractLibMaterial::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const AbstractLibMaterial*>(&source);
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    // The source's name is already its own (the source is itself, or an item of its name in
    // another library): asking for a unique one would rename it.
    if (other->m_name == m_name)
        return;
    auto* items = dynamic_cast<AbstractLibMaterials*>(collection());
    // Goes past setName(), so the exception for a loading library does not apply to a copied name.
    rename(items ? items->makeUniqueName(other->m_name) : other->m_name);
}

void AbstractLibMaterial::setName(const std::string& value)
{
    if (value == m_name)
        return;
    auto* items = dynamic_cast<AbstractLibMaterials*>(collection());
    AbstractMaterialLibrary* library = materialLibrary();
    const bool loading = library && library->hasState(tk::ComponentState::Loading);
    // The whole chain of || is the condition: without a collection, getMaterial() is not reached.
    rename(!items || loading || items->getMaterial(value) == this ? value : items->makeUniqueName(value));
}

// The order matters: the collection hears of the old name while the item still has it, and of the
// new one once name and hash agree.
void AbstractLibMaterial::rename(const std::string& name)
{
    auto* items = dynamic_cast<AbstractLibMaterials*>(collection());
    if (items)
        items->nameGivenUp(*this);
    m_name = name;
    m_nameHashKey = computeNameHashKey(m_name);
    if (items)
        items->nameTaken(*this);
}

void AbstractLibMaterial::addUser(Notifiable* user)
{
    TK_ASSERT(std::find(m_users.begin(), m_users.end(), user) == m_users.end());
    m_users.push_back(user);
}

void AbstractLibMaterial::removeUser(Notifiable* user)
{
    std::erase(m_users, user);
}

// The header merely declares the user classes, so the conversion to Notifiable* happens here,
// where they are complete. Unregistering converts the same way and so finds the same pointer.
void AbstractLibMaterial::registerUser(UpdatableObject& user)
{
    addUser(&user);
}

void AbstractLibMaterial::registerUser(UpdatableComponent& user)
{
    addUser(&user);
}

void AbstractLibMaterial::registerUser(AbstractLibMaterial& user)
{
    addUser(&user);
}

void AbstractLibMaterial::unregisterUser(UpdatableObject& user)
{
    removeUser(&user);
}

void AbstractLibMaterial::unregisterUser(UpdatableComponent& user)
{
    removeUser(&user);
}

void AbstractLibMaterial::unregisterUser(AbstractLibMaterial& user)
{
    removeUser(&user);
}

void AbstractLibMaterial::notifyUsers()
{
    if (m_notifying)
        return;
    // Cleared on leaving, also by an exception. Two items that use each other thus end their round
    // here.
    NotifyingScope scope(*this);
    // A copy: users may unregister while they hear of the change.
    const std::vector<Notifiable*> users = m_users;
    for (Notifiable* user : users) {
        // A user that left during the pass may be gone, so its pointer is compared but not
        // followed.
        if (std::find(m_users.begin(), m_users.end(), user) == m_users.end())
            continue;
        if (auto* item = dynamic_cast<AbstractLibMaterial*>(user))
            item->notifyUsers();
        else
            user->notifyChange(this);
    }
}

void AbstractLibMaterial::notifyChange(tk::Persistent*)
{
    notifyUsers();
}

// An owner that is null or of another class gives null as well.
AbstractMaterialLibrary* AbstractLibMaterial::materialLibrary() const
{
    return collection() ? dynamic_cast<AbstractMaterialLibrary*>(collection()->owner()) : nullptr;
}

} // namespace engine
