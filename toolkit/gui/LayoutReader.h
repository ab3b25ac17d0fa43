#pragma once
// Reads a stored layout (a component stream, in its text or binary form) into an
// existing root component.

namespace tk {

class Component;
class Stream;

void readLayout(Stream& stream, Component& root);

} // namespace tk
