#pragma once
// Waiting for a state a case needs before it goes on: the handler's call after the way raised
// its event, a tab laid out, the pointer's hover taken, a menu open. Each comes within
// milliseconds on an idle machine; on a loaded one (the suite's programs beside each other and a
// build) a paint, an activation, a timer's tick or a single round of messages may take seconds.
// A case waits for the state itself, up to a bound that only a state that never comes reaches,
// so that the bound costs nothing where it comes.

#include <functional>
#include <string_view>

namespace tk::sweep {

// The bound of a wait for a state: far beyond what a loaded machine takes (one round of
// messages took twelve seconds at a load of 35 on eight cores), and well within the time a case
// may run before the sweep takes it for one that hangs.
constexpr int stateWaitMilliseconds = 30000;

// Handles messages until `reached` holds. Where it never does, fails the case naming `what`, the
// state awaited ("the pointer on the bar's first tab"), and answers false: the way would
// otherwise go on from a state it lacks and raise nothing, a failure that names no cause.
bool awaitState(const std::function<bool()>& reached, std::string_view what);

} // namespace tk::sweep
