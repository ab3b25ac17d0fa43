#pragma once
// A row of buttons that move through the records of a data source's query and change
// them: first, prior, next, last, insert, delete, edit, post, cancel and refresh. Any
// subset is shown, side by side across the whole width; a button is enabled only when its
// action makes sense at the current position and state (no "prior" on the first record,
// no "post" without an edit, nothing while the query is closed).

#include "toolkit/base/FlagSet.h"
#include "toolkit/data/controls/DataBoundControl.h"
#include "toolkit/base/Rect.h"

#include <cstdint>
#include <vector>

namespace tk::data {

// Indexed like the stored names of the buttons.
enum class NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

using NavigatorButtons = FlagSet<NavigatorButton>;

class DataNavigator : public DataBoundControl {
public:
    static constexpr int buttonCount = 10;
    static constexpr NavigatorButtons allButtons = NavigatorButtons::fromBits((std::uint64_t { 1 } << buttonCount) - 1);

    explicit DataNavigator(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    NavigatorButtons visibleButtons() const { return m_visibleButtons; }
    void setVisibleButtons(NavigatorButtons buttons);
    bool confirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    bool flat() const { return m_flat; }
    void setFlat(bool flat);

    bool isShown(NavigatorButton button) const { return m_visibleButtons.contains(button); }
    bool isEnabled(NavigatorButton button) const;
    // The button's rectangle in client coordinates; empty when it is not shown.
    Rect buttonRect(NavigatorButton button) const;
    // Runs the button's action, as a click on it does; a disabled button does nothing.
    void click(NavigatorButton button);

protected:
    void dataEvent(DataEvent event, int fieldIndex) override;
    void paint() override;
    void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;

private:
    std::vector<NavigatorButton> shownButtons() const;
    // The shown button under a client point, or -1.
    int buttonAt(int x, int y) const;

    NavigatorButtons m_visibleButtons { allButtons };
    bool m_confirmDelete { true };
    bool m_flat { false };
    int m_pressed { -1 };
};

} // namespace tk::data
