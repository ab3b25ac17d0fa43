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

} // namespace tk
