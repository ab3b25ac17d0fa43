/*
 * Keeps one scene object and asks to be told of its removal, so that the pointer is cleared when
 * someone else frees it.
 */
#include "engine/formats3ds/import/HeldSceneObject.h"

namespace engine {

void HeldSceneObject::reset(BaseSceneObject* object)
{
    if (object == m_object)
        return;
    BaseSceneObject* previous = m_object;
    // The new object is in place before the old one is deleted.
    m_object = object;
    if (object)
        object->freeNotification(this);
    if (previous) {
        previous->removeFreeNotification(this);
        delete previous;
    }
}

void HeldSceneObject::notification(tk::Component* component, tk::Operation operation)
{
    if (operation == tk::Operation::Remove && component == m_object)
        m_object = nullptr;
    tk::Component::notification(component, operation);
}

} // namespace engine
