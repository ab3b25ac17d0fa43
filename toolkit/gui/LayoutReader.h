#pragma once
// Reads a stored layout (a component stream, in its text or binary form) into an
// existing root component. The classes it names must have been registered at start-up
// (registerGuiClasses and the lists of the libraries that add controls).

namespace tk {

class Component;
class Stream;

void readLayout(Stream& stream, Component& root);

} // namespace tk
