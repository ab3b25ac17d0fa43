// The ribbon's mouse: hover over tabs, quick buttons and MDI buttons with the quick buttons'
// hints, a press that selects a tab or presses a button (opening its popup menu), and a
// release that clicks the button only when it lands on the button pressed.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/ribbon/Ribbon.h"

#include <utility>

namespace skin {

void Ribbon::testActive(int x, int y)
{
    if (m_tabs.empty())
        return;
    const int hovered = tabAt(x, y);
    if (hovered != m_tabActive) {
        for (int i = 0; i < tabCount(); ++i)
            tab(i).active = i == hovered;
        m_tabActive = hovered;
        invalidate();
    }
    trackButtons(m_mdiButtons, m_mdiActiveButton, x, y, false);
    if (m_buttons.empty())
        return;
    const int oldActive = m_activeButton;
    trackButtons(m_buttons, m_activeButton, x, y, true);
    if (m_activeButton == oldActive || !m_buttonsShowHint || !m_skinHint)
        return;
    if (m_activeButton >= 0 && !button(m_activeButton).hint.empty())
        m_skinHint->activateHint2(button(m_activeButton).hint);
    else if (m_activeButton < 0)
        m_skinHint->hideHint();
}

void Ribbon::trackButtons(ItemCollection<RibbonButton>& buttons, int& activeIndex, int x, int y,
    bool enabledOnly)
{
    int hovered = -1;
    for (int i = 0; i < buttons.count() && hovered < 0; ++i) {
        const RibbonButton& candidate = buttons.at(i);
        if ((!enabledOnly || (candidate.enabled() && candidate.visible())) && candidate.itemRect.contains({ x, y }))
            hovered = i;
    }
    bool changed = hovered != activeIndex;
    for (int i = 0; i < buttons.count(); ++i) {
        RibbonButton& item = buttons.at(i);
        changed = changed || item.active != (i == hovered);
        item.active = i == hovered;
    }
    activeIndex = hovered;
    if (changed)
        invalidate();
}

void Ribbon::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The mouse handler, hiding the application menu (which processes messages), the page-change
    // and focus handlers and the popup's handlers run the application's code: any of them may
    // delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive)
        return;
    m_captureButton = m_captureMdiButton = -1;
    if (button != tk::MouseButton::Left)
        return;
    testActive(x, y);
    if (m_tabActive >= 0) {
        hideAppMenu();
        if (alive && m_tabActive >= 0 && m_tabActive != m_tabIndex)
            setTabIndex(m_tabActive);
        if (alive && !focused() && canFocus())
            setFocus();
        if (!alive)
            return;
    }
    if (m_mdiActiveButton >= 0) {
        m_captureMdiButton = m_mdiActiveButton;
        pressButton(m_mdiButtons, m_mdiActiveButton);
    }
    if (m_activeButton >= 0) {
        m_captureButton = m_activeButton;
        pressButton(m_buttons, m_activeButton);
        if (this->button(m_activeButton).popupMenu())
            popupButtonMenu(m_activeButton);
        if (!alive)
            return;
    }
    hideHint();
}

// The button goes down; every other one loses its pressed and hover states.
void Ribbon::pressButton(ItemCollection<RibbonButton>& buttons, int index)
{
    for (int i = 0; i < buttons.count(); ++i) {
        RibbonButton& item = buttons.at(i);
        item.down = i == index;
        if (i != index)
            item.active = false;
    }
    invalidate();
}

void Ribbon::popupButtonMenu(int index)
{
    m_popupButton = index;
    const tk::Rect& rect = button(index).itemRect;
    POINT origin { rect.left, rect.top };
    ClientToScreen(handle(), &origin);
    const tk::Rect screen = tk::Rect::sized(origin.x, origin.y, rect.width(), rect.height() + 1);
    // The ribbon hears of the menu's end by CloseSkinMenu; a menu that could not show
    // (no form controller to show it) lets the button go at once, unless the menu's popup
    // handler deleted the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    if (!button(index).popupMenu()->popupFromRect(*this, screen, false) && alive)
        closeSkinMenu();
}

void Ribbon::closeSkinMenu()
{
    if (m_popupButton < 0 || m_popupButton >= buttonCount())
        return;
    button(m_popupButton).down = false;
    m_popupButton = -1;
    repaint();
}

void Ribbon::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The mouse and click handlers may delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::mouseUp(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left)
        return;
    testActive(x, y);
    const int capturedMdi = std::exchange(m_captureMdiButton, -1);
    const int captured = std::exchange(m_captureButton, -1);
    releaseButtons(m_mdiButtons, m_mdiActiveButton, capturedMdi, -1);
    if (alive)
        releaseButtons(m_buttons, m_activeButton, captured, m_popupButton);
}

// A release over a button that is down clicks it; a release elsewhere only lets the
// captured button go.
void Ribbon::releaseButtons(ItemCollection<RibbonButton>& buttons, int hovered, int captured,
    int keepDown)
{
    if (hovered >= 0 && hovered < buttons.count()) {
        const bool wasDown = buttons.at(hovered).down;
        for (int i = 0; i < buttons.count(); ++i)
            if (i != keepDown)
                buttons.at(i).down = false;
        invalidate();
        if (wasDown) {
            // The click may delete the button or the ribbon: the handler is called from a copy.
            const tk::NotifyEvent click = buttons.at(hovered).onClick;
            click(this);
        }
    } else if (captured >= 0 && captured < buttons.count()) {
        buttons.at(captured).down = false;
        buttons.at(captured).active = false;
        invalidate();
    }
}

void Ribbon::mouseMove(tk::ShiftState shift, int x, int y)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::mouseMove(shift, x, y);
    if (alive)
        testActive(x, y);
}

void Ribbon::cmMouseLeave(tk::Message& message)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::cmMouseLeave(message);
    if (alive)
        testActive(-1, -1);
}

void Ribbon::hideHint()
{
    if (m_buttonsShowHint && m_skinHint)
        m_skinHint->hideHint();
}

} // namespace skin
