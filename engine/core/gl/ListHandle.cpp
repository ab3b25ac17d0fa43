/*
 * Allocates, tests and deletes display-list names through the current context's entry points,
 * while compiling and calling go through that context's state cache.
 */
#include "engine/core/gl/ListHandle.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"

namespace engine {

ListHandle::~ListHandle()
{
    // Called here because in a base destructor virtual calls no longer reach this class's
    // doDestroyHandle.
    destroyHandle();
}

bool ListHandle::isValidName(GLuint name) const
{
    return currentGl().isList(name) != 0;
}

GLuint ListHandle::doAllocateHandle()
{
    return currentGl().genLists(1);
}

void ListHandle::doDestroyHandle(GLuint& name)
{
    EntryPoints& gl = currentGl();
    gl.clearError();
    gl.deleteLists(name, 1);
    gl.checkError();
}

void ListHandle::newList(GLenum mode)
{
    currentContext()->glStates().newList(handle(), mode);
}

void ListHandle::endList()
{
    currentContext()->glStates().endList();
}

void ListHandle::callList()
{
    currentContext()->glStates().callList(handle());
}

} // namespace engine
