#pragma once
// The end of a class's destroying delete (operator delete taking std::destroying_delete_t): runs
// the object's destructor and frees its storage, which starts at the most derived object, not
// necessarily where the class's own part of it is.

#include <new>

namespace tk {

template <class T>
void destroyAndFree(T* object)
{
    void* storage = dynamic_cast<void*>(object);
    object->~T();
    ::operator delete(storage);
}

// The start of a destroying delete for a component that a handler its going runs may delete
// again: the first call marks it as being deleted and answers true, to go on and destroy it; a
// later one takes it off its owner's list, so that the owner deleting its components goes on
// without it, and answers false.
template <class T>
bool startsDeletion(T* component, bool& deleting)
{
    if (deleting) {
        if (auto* owner = component->owner())
            owner->removeComponent(component);
        return false;
    }
    deleting = true;
    return true;
}

} // namespace tk
