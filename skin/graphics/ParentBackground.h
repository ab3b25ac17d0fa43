#pragma once
// Telling child controls that their parent's background changed. The message goes only to
// this library's own controls: a standard control could take a number above WM_USER for one
// of its own messages.

namespace tk {
class WinControl;
}

namespace skin {

// The controls of this library that take msg::ParentBackgroundChanged derive from this.
class ParentBackgroundReceiver {
public:
    virtual ~ParentBackgroundReceiver() = default;
};

// Sends msg::ParentBackgroundChanged to each child of parent that is a receiver: through
// its window when it has one, directly to windowless ones. A receiver's repaint may run a
// handler that deletes children or the parent: the notice skips the children gone and ends
// once the parent went.
void notifyParentBackgroundChanged(tk::WinControl& parent);

} // namespace skin
