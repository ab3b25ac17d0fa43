// An item of the main menu bar: its size and looks (default, skinned, morphing, animated), and
// what the pointer and the keys do to it: highlight, open its submenu, switch the open submenu
// to it, or run its command.

#include "skin/forms/MenuBarObjects.h"

#include "skin/controls/FlatButton.h"
#include "skin/controls/SectionImage.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/forms/FormController.h"
#include "skin/forms/FrameMenus.h"
#include "skin/forms/SkinMainMenuBar.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Menu.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>

namespace skin {

namespace {

// Gives the menu's image list only if it holds a picture for this item. On null the callers turn
// to the item's own bitmap.
const tk::ImageListComponent* imagesOf(const tk::MenuItem& item)
{
    const tk::Menu* menu = item.parentMenu();
    const tk::ImageListComponent* images = menu ? menu->images() : nullptr;
    if (images && item.imageIndex() >= 0 && item.imageIndex() < images->count())
        return images;
    return nullptr;
}

} // namespace

MenuBarItem::MenuBarItem(SkinMainMenuBar& bar, const MainMenuBarItemObjectData* data, tk::MenuItem& menuItem)
    : MenuBarObject(bar, data)
    , m_menuItem(menuItem)
{
    // Without skin data the item keeps its default members, and draw takes the plain look.
    if (!data)
        return;
    m_skinSupport = true;
    m_font = data->font;
    m_activeFontColor = data->activeFontColor;
    m_downFontColor = data->downFontColor;
    m_unEnabledFontColor = data->unenabledFontColor;
    m_textRect = data->textRect;
    m_leftOffset = data->itemLeftOffset;
    m_rightOffset = data->itemRightOffset;
    m_stretchEffect = data->stretchEffect;
    m_animateSkinRect = data->animateSkinRect;
    m_frameCount = data->frameCount;
    m_animateInterval = data->animateInterval;
    m_inActiveAnimation = data->inactiveAnimation;
    // A missing pressed picture falls back to the active one and then to the normal one. Both come
    // from the base class, which has been constructed by now.
    m_downRect = !data->downRect.isEmpty() ? data->downRect
        : !m_activeSkinRect.isEmpty()      ? m_activeSkinRect
                                           : m_skinRect;
}

bool MenuBarItem::hasSubItems() const { return m_menuItem.count() > 0; }

// A skinned item needs both a picture and a text rectangle; without either, draw leaves it out.
bool MenuBarItem::drawable() const { return !m_skinSupport || (!m_skinRect.isEmpty() && !m_textRect.isEmpty()); }

MenuBarItemLook MenuBarItem::look() const
{
    if (!m_skinSupport)
        return {};
    return { true, { m_skinRect.width(), m_skinRect.height() }, m_textRect.width(), m_bar.useSkinSize() };
}

void MenuBarItem::setFont(Bitmap& image) const
{
    tk::Font& font = image.canvas().font();
    // Starts from the bar's font, so whatever the skin does not set below, such as the colour,
    // stays as the bar has it.
    font.assign(m_bar.defItemFont());
    if (m_skinSupport && m_bar.useSkinFont()) {
        font.setName(tk::toWide(m_font.name));
        font.setHeight(m_font.height);
        font.setStyle(m_font.style);
    }
}

int MenuBarItem::captionWidth() const
{
    // A one pixel bitmap is enough: it only supplies a canvas, and DT_CALCRECT measures the
    // caption without drawing it.
    Bitmap scratch;
    scratch.setSize(1, 1);
    setFont(scratch);
    tk::Rect measured;
    drawWideText(scratch.canvas(), m_menuItem.caption(), measured, DT_CALCRECT | DT_CENTER);
    return measured.width();
}

// Zero means no picture, and drawContent relies on that to leave the caption where it is.
int MenuBarItem::imageWidth() const
{
    if (const tk::ImageListComponent* images = imagesOf(m_menuItem))
        return images->width();
    return m_menuItem.bitmap().empty() ? 0 : m_menuItem.bitmap().width();
}

// Decides between frames and the other looks for the whole class. Tool bar mode has no frames, so
// it is excluded here once for redraw, setDown and the rest.
bool MenuBarItem::enableAnimation() const
{
    return !m_animateSkinRect.isEmpty() && m_frameCount > 0 && m_bar.skinEffects() && !m_bar.toolBarMode();
}

void MenuBarItem::drawContent(Bitmap& image, tk::Rect text, tk::Color color, bool vcentre) const
{
    tk::Canvas& canvas = image.canvas();
    const int imageWidth = this->imageWidth();
    if (imageWidth > 0) {
        const tk::ImageListComponent* images = imagesOf(m_menuItem);
        const int imageHeight = images ? images->height() : m_menuItem.bitmap().height();
        // Centres the picture on the text rectangle or on the whole item. In an item 24 high, a
        // picture 16 high starts at 12 - 8 = 4.
        const int top = vcentre ? text.top + text.height() / 2 - imageHeight / 2 : image.height() / 2 - imageHeight / 2;
        if (images)
            images->list().draw(canvas, text.left + 2, top, m_menuItem.imageIndex(), m_menuItem.enabled());
        else
            canvas.draw(text.left + 2, top, m_menuItem.bitmap());
        // With text starting at 10 and a picture 16 wide, the picture is drawn at 12 and the
        // caption's area starts at 31, leaving a gap of 3.
        text.left += imageWidth + 5;
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.font().setColor(color);
    // DT_HIDEPREFIX hides the underlines of the access keys until the menu is active; mouseDown
    // switches that on for an item with a submenu.
    UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (!m_bar.menuActive())
        flags |= DT_HIDEPREFIX;
    drawWideText(canvas, m_menuItem.caption(), text, flags);
}

void MenuBarItem::drawDefault(Bitmap& target, tk::Point origin)
{
    // The item is put together off screen and copied over in one go at the end. The origin is
    // subtracted there because the target's corner need not be the bar's.
    Bitmap image;
    image.setSize(m_rect.width(), m_rect.height());
    const tk::Rect whole { 0, 0, image.width(), image.height() };
    tk::Canvas& canvas = image.canvas();
    // Pressed comes before hovered, as an item can be both at once.
    if (m_down)
        buttonLook::frameAndFill(canvas, whole, buttonLook::hotFrame, buttonLook::downFill);
    else if (m_mouseIn)
        buttonLook::frameAndFill(canvas, whole, buttonLook::hotFrame, buttonLook::activeFill);
    else
        fillFace(image, whole);
    setFont(image);
    tk::Rect measured;
    drawWideText(canvas, m_menuItem.caption(), measured, DT_CALCRECT);
    // Centres the caption by its measured height: 14 in an item 24 high gives 12 - 7 = 5.
    const int top = whole.height() / 2 - measured.height() / 2;
    drawContent(image, { 0, top, whole.width(), top + measured.height() }, m_bar.defItemFont().color(),
        m_bar.useSkinSize());
    image.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

void MenuBarItem::makeImage(Bitmap& image, const Bitmap& target, tk::Point origin, const tk::Rect& source,
    bool activeState) const
{
    const bool useSkinSize = m_bar.useSkinSize();
    // A transparent item copies what the target already shows behind it. Comparing rectangles
    // means that an active or pressed state which fell back to m_skinRect is transparent too. When
    // the skin's size is not used, any state that is not active is transparent as well.
    if (m_bar.itemTransparent() && (source == m_skinRect || (!useSkinSize && !activeState))) {
        image.setSize(m_rect.width(), m_rect.height());
        target.draw(image, 0, 0, m_rect.translated(-origin.x, -origin.y));
        return;
    }
    if (useSkinSize) {
        createHorizontalSkinImage(image, *m_picture, source, m_leftOffset, m_rightOffset, m_rect.width(),
            activeState && m_stretchEffect);
        return;
    }
    image.setSize(m_rect.width(), m_rect.height());
    const int w = source.width();
    const int h = source.height();
    // The fourth argument is the middle part of the picture, with a quarter of the height kept
    // above and below. A source of 60 by 20 with offsets of 8 gives 8, 5, 52, 15.
    createStretchImage(image, *m_picture, source, { m_leftOffset, h / 4, w - m_rightOffset, h - h / 4 }, true);
}

// Takes the active state as an argument and not from m_active, so drawToolButton can ask for both
// looks when it blends them. Returns false without a section or picture, and then nothing is
// drawn.
bool MenuBarItem::toolButtonImage(Bitmap& image, const Bitmap& target, tk::Point origin, bool active) const
{
    const ButtonControlData* section = m_bar.toolButtonSection();
    const Bitmap* picture = section ? m_bar.sectionPicture(*section) : nullptr;
    if (!picture)
        return false;
    // Picks the first rectangle that is not empty, so a skin without a pressed picture shows the
    // active one, and failing that the normal one.
    const auto firstOf = [](std::initializer_list<tk::Rect> rects) {
        for (const tk::Rect& r : rects)
            if (!r.isEmpty())
                return r;
        return tk::Rect {};
    };
    // Only an item at rest is transparent; pressed and active ones still get their picture.
    if (!m_down && !active && m_bar.toolBarModeItemTransparent()) {
        image.setSize(m_rect.width(), m_rect.height());
        target.draw(image, 0, 0, m_rect.translated(-origin.x, -origin.y));
        return true;
    }
    const tk::Rect part = m_down ? firstOf({ section->downSkinRect, section->activeSkinRect, section->skinRect })
        : active                 ? firstOf({ section->activeSkinRect, section->skinRect })
                                 : section->skinRect;
    drawSectionImage(image, *picture, part, geometryOf(*section), stretchOf(*section), m_rect.width(), m_rect.height());
    return true;
}

void MenuBarItem::drawToolButton(Bitmap& target, tk::Point origin)
{
    const ButtonControlData* section = m_bar.toolButtonSection();
    Bitmap image;
    if (!section || !toolButtonImage(image, target, origin, m_active))
        return;
    // True while the morph is under way. An active item at 0.4 is still between the two looks and
    // at 1 it has arrived; an inactive item has arrived at 0.
    const bool between = !(m_active && m_morphKf >= 1) && !(!m_active && m_morphKf <= 0);
    if (!m_down && enableMorphing() && between) {
        Bitmap normal;
        Bitmap active;
        toolButtonImage(normal, target, origin, false);
        toolButtonImage(active, target, origin, true);
        drawMorph(image, { m_rect.left, m_rect.top }, normal, active);
    }
    tk::Font& font = image.canvas().font();
    font.assign(m_bar.defItemFont());
    if (m_bar.useSkinFont()) {
        font.setName(tk::toWide(section->font.name));
        font.setHeight(section->font.height);
        font.setStyle(section->font.style);
    }
    // The disabled colour is tested first, so it wins over the pressed and active ones.
    const tk::Color color = !m_menuItem.enabled() ? m_unEnabledFontColor
        : m_down                                  ? section->downFontColor
        : m_active                                ? section->activeFontColor
                                                  : section->font.color;
    // The caption goes into the section's client area as it lies after growing to the item's size.
    drawContent(image, grownCut(geometryOf(*section), m_rect.width(), m_rect.height()).client, color, false);
    image.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

// Picks one picture in a fixed order: pressed, animation frame, morph, active, normal. Tool bar
// mode leaves for its own drawing first and needs no m_picture of the item.
void MenuBarItem::drawSkinned(Bitmap& target, tk::Point origin)
{
    if (m_bar.toolBarMode()) {
        drawToolButton(target, origin);
        return;
    }
    if (!m_picture)
        return;
    // Frames count from 1 to m_frameCount. Values outside, such as the 0 and m_frameCount + 1 set
    // elsewhere, fall through to the looks below.
    const bool animating = enableAnimation() && m_currentFrame >= 1 && m_currentFrame <= m_frameCount;
    const bool between = !(m_active && m_morphKf >= 1) && !(!m_active && m_morphKf <= 0);
    Bitmap image;
    bool activeState = true;
    if (m_down) {
        makeImage(image, target, origin, m_downRect, true);
    } else if (animating) {
        makeImage(image, target, origin, menuBarFrameRect(m_animateSkinRect, m_skinRect, m_frameCount, m_currentFrame),
            true);
    } else if (enableMorphing() && between) {
        makeImage(image, target, origin, m_skinRect, false);
        Bitmap active;
        makeImage(active, target, origin, m_activeSkinRect, true);
        // The blend is written into a copy, because image is also one of its two sources.
        Bitmap blended;
        blended.assign(image);
        drawMorph(blended, { m_rect.left, m_rect.top }, image, active);
        image.assign(blended);
        // The caption's colour is not blended: it switches with m_active as soon as the morph
        // begins.
        activeState = m_active;
    } else if (m_active) {
        makeImage(image, target, origin, m_activeSkinRect.isEmpty() ? m_skinRect : m_activeSkinRect, true);
    } else {
        makeImage(image, target, origin, m_skinRect, false);
        activeState = false;
    }
    // Making the picture can leave the bitmap empty, and there is then nothing to write on.
    if (image.empty())
        return;
    setFont(image);
    const tk::Color color = m_down ? m_downFontColor
        : activeState              ? m_activeFontColor
        : m_menuItem.enabled()     ? m_font.color
                                   : m_unEnabledFontColor;
    tk::Rect text = m_textRect;
    // The skin's text rectangle fits the picture's own height. In an item of another height it is
    // centred: 14 high in 30 gives 8 to 22. Left and right stay as the skin has them.
    if (!m_bar.useSkinSize()) {
        const int h = text.height();
        text.top = image.height() / 2 - h / 2;
        text.bottom = text.top + h;
    }
    drawContent(image, text, color, false);
    image.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

void MenuBarItem::draw(Bitmap& target, tk::Point origin)
{
    if (!drawable())
        return;
    if (m_skinSupport)
        drawSkinned(target, origin);
    else
        drawDefault(target, origin);
}

void MenuBarItem::redraw()
{
    // An animated item is not drawn here: the timer is started and the drawing left to it. The
    // interval is raised to at least 1, so a skin that gives zero still gets a valid one.
    if (enableAnimation())
        m_bar.startAnimateTimer(std::max(1, m_animateInterval));
    else
        MenuBarObject::redraw();
}

void MenuBarItem::clearStates()
{
    m_active = false;
    m_mouseIn = false;
    m_down = false;
    // Without an animation for going inactive, the item jumps to frame 0 and is drawn at once.
    // Otherwise redraw starts the way back.
    if (enableAnimation() && !m_inActiveAnimation) {
        m_currentFrame = 0;
        m_bar.drawObject(*this);
    } else {
        redraw();
    }
}

void MenuBarItem::setDown(bool down)
{
    if (down) {
        m_down = true;
        // A pressed item counts as fully morphed, so releasing it starts from the active look.
        m_morphKf = 1;
        m_bar.drawObject(*this);
        FormController* controller = m_bar.skinForm();
        // Reported only on the way into the menu. When the pointer moves from one open item to the
        // next, the main menu is already in use and the event is not raised again.
        if (controller && !controller->menus().inMainMenu())
            controller->onMainMenuEnter(&m_bar);
        // Comes last, so the item already shows as pressed when its menu opens.
        popupItemMenu();
        return;
    }
    m_down = false;
    m_active = false;
    if (enableAnimation()) {
        if (m_inActiveAnimation) {
            // One past the last frame, which drawSkinned does not show as a frame; the timer takes
            // it from there.
            m_currentFrame = m_frameCount + 1;
            redraw();
        } else {
            m_currentFrame = 0;
            m_bar.drawObject(*this);
        }
    } else if (enableMorphing()) {
        // With the item inactive and the morph at 1, drawSkinned sees a blend under way and the
        // active look can fade out.
        m_morphKf = 1;
        redraw();
    } else {
        m_bar.drawObject(*this);
    }
}

void MenuBarItem::popupItemMenu()
{
    FormController* controller = m_bar.skinForm();
    if (!controller)
        return;
    controller->menus().popupMainMenuItem(m_bar, m_menuItem, m_bar.screenRect(m_rect));
}

void MenuBarItem::mouseEnter()
{
    // Another item is pressed, so its menu is open and this item takes over. The old one is reset
    // by hand and not through mouseLeave or setDown, which avoids its leave event and its fade.
    if (MenuBarItem* pressed = m_bar.downItemOtherThan(this)) {
        pressed->m_down = false;
        pressed->m_active = false;
        pressed->m_mouseIn = false;
        m_bar.drawObject(*pressed);
        m_active = true;
        m_mouseIn = true;
        if (enableMorphing())
            m_morphKf = 1;
        // The click handler runs before the submenu opens. On false the bar or this item is gone,
        // so no member may be touched. An item without a submenu skips the handler but is still
        // set down.
        if (hasSubItems() && !clickMenuItem())
            return;
        setDown(true);
        return;
    }
    // The old item leaves before this one becomes active, so the two are not highlighted together.
    if (MenuBarItem* other = m_bar.activeItemOtherThan(this))
        other->mouseLeave();
    m_mouseIn = true;
    m_active = true;
    redraw();
    m_bar.onItemMouseEnter(&m_menuItem);
    if (m_bar.hint() != m_menuItem.hint())
        m_bar.setHint(m_menuItem.hint());
}

void MenuBarItem::mouseLeave()
{
    m_active = false;
    m_mouseIn = false;
    // Drops the highlight at once when the skin has no animation for going inactive.
    if (enableAnimation() && !m_inActiveAnimation) {
        m_currentFrame = 0;
        m_bar.drawObject(*this);
    }
    // A pressed item goes straight to its inactive end, with no blend left to run.
    if (m_down && enableMorphing())
        m_morphKf = 0;
    redraw();
    m_bar.onItemMouseLeave(&m_menuItem);
}

// Either opens the submenu or runs the command. Other buttons, a disabled item and a bar without a
// controller do nothing.
void MenuBarItem::mouseDown(tk::MouseButton button)
{
    FormController* controller = m_bar.skinForm();
    if (button != tk::MouseButton::Left || !m_enabled || !controller)
        return;
    if (hasSubItems()) {
        m_bar.setMenuActive(true);
        // The pressed state follows only if the handler has left both the bar and the item alive.
        if (clickMenuItem())
            setDown(true);
        return;
    }
    // Leaving the main menu may run code that deletes the bar, so the watch is set up first and
    // tested before the item goes on.
    tk::ComponentWatch<SkinMainMenuBar> alive(&m_bar);
    FrameMenus& menus = controller->menus();
    if (menus.inMainMenu())
        menus.mainMenuExit();
    if (!alive)
        return;
    // The menu state is cleared and the item redrawn before the command, since nothing can be done
    // here after it.
    menus.setInMenu(false);
    if (enableMorphing())
        redraw();
    else
        m_bar.drawObject(*this);
    runCommand();
}

bool MenuBarItem::clickMenuItem()
{
    // The handler may delete the bar, or this item's menu item and with it this object.
    tk::ComponentWatch<SkinMainMenuBar> alive(&m_bar);
    tk::ComponentWatch<tk::MenuItem> item(&m_menuItem);
    m_menuItem.onClick(&m_bar);
    // Callers must return at once on false, without touching a member.
    return alive && item;
}

// Looks the item up by its command and clicks what it finds; if no item has that command, nothing
// happens.
void MenuBarItem::runCommand()
{
    // The command may delete the bar and this item with it: nothing is touched afterwards.
    if (tk::MenuItem* command = tk::MenuItem::findCommand(m_menuItem.command()))
        command->click();
}

} // namespace skin
