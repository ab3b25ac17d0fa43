#pragma once
// Tells whether an object was deleted, for objects that are neither components nor items of a
// collection, which the toolkit's component watches and OwnerWatch follow (a texture, its
// picture): the object holds a Lifetime, and a LifetimeWatch taken from it before a call that
// runs handlers tells after the call whether they deleted the object.

#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() = default;
    // A copy is another object, with a lifetime of its own.
    Lifetime(const Lifetime&) : Lifetime() { }
    Lifetime& operator=(const Lifetime&) { return *this; }

private:
    friend class LifetimeWatch;
    std::shared_ptr<const char> m_token { std::make_shared<const char>() };
};

class LifetimeWatch {
public:
    explicit LifetimeWatch(const Lifetime& lifetime) : m_token(lifetime.m_token) { }

    bool ended() const { return m_token.expired(); }

private:
    std::weak_ptr<const char> m_token;
};

} // namespace engine
