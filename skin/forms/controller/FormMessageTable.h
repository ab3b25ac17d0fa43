#pragma once
// The form controller's window procedure hands each message to the part of the controller
// that answers its group: the frame's painting, hit testing, placement, objects, effects, the
// skin relay, the menus. A group answers always, or only while the controller draws the
// frame; parts that attach later add their own groups.

#include "toolkit/gui/Control.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include <windows.h>

namespace skin {

class FormMessageTable {
public:
    // Answers the message, calling the form's previous window procedure itself where it
    // should run; false leaves the message to the next group and then to that procedure.
    using Handler = std::function<bool(tk::Message&)>;
    enum class When { Always, Framed };

    void add(std::initializer_list<UINT> messages, When when, Handler handler);
    // Offers the message to its groups in the order they were added, those of the framed
    // groups only when framed is set; true once one answered it.
    bool dispatch(tk::Message& message, bool framed) const;

private:
    struct Group {
        std::vector<UINT> messages;
        When when;
        Handler handler;
    };
    std::vector<Group> m_groups;
};

} // namespace skin
