#pragma once
// The mounts picked in the catalogue's two lists, as the calculation reads them.

namespace app {

class SelectedMounts {
public:
    virtual ~SelectedMounts() = default;
    // The free length (m) of the mount selected in the front list and in the rear list,
    // read afresh at each call. Throws when no mount is selected or the list is closed.
    virtual double frontMountLength() const = 0;
    virtual double rearMountLength() const = 0;
};

} // namespace app
