/*
 * Passes the making and deleting of a name to the owner's callbacks; without onAllocate the name
 * stays 0, and deletion is checked for GL errors.
 */
#include "engine/core/gl/VirtualHandle.h"

#include "engine/core/gl/CurrentGl.h"

namespace engine {

VirtualHandle::~VirtualHandle()
{
    destroyHandle();
}

GLuint VirtualHandle::doAllocateHandle()
{
    GLuint name = 0;
    if (onAllocate)
        onAllocate(*this, name);
    return name;
}

void VirtualHandle::doDestroyHandle(GLuint& name)
{
    currentGl().clearError();
    if (onDestroy)
        onDestroy(*this, name);
    currentGl().checkError();
}

} // namespace engine
