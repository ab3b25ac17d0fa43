// An item of the main menu bar: its size and looks (default, skinned, morphing, animated), and
// what the pointer and the keys do to it: highlight, open its submenu, switch the open submenu
// to it, or run its command.

#include "skin/forms/menubar/MenuBarObjects.h"

#include "skin/controls/FlatButton.h"
#include "skin/controls/SectionImage.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Menu.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>

namespace skin {

namespace {

// Hands back the parent menu's image list only when the item's index lies inside it, so callers
// may draw with that index unchecked. Null sends them to the item's own bitmap instead.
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
    // Without skin data the constructor stops before m_skinSupport is set or a skin field is
    // copied.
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
    // The pressed picture falls back to the active one and then to the normal one. drawable()
    // refuses a skinned item without a normal picture, so drawSkinned can use m_downRect without a
    // check of its own.
    m_downRect = !data->downRect.isEmpty() ? data->downRect
        : !m_activeSkinRect.isEmpty()      ? m_activeSkinRect
                                           : m_skinRect;
}

bool MenuBarItem::hasSubItems() const { return m_menuItem.count() > 0; }

bool MenuBarItem::drawable() const { return !m_skinSupport || (!m_skinRect.isEmpty() && !m_textRect.isEmpty()); }

// Supplies the fixed part of the item's width to the layout. With a 60-pixel picture and a
// 40-pixel text rectangle, a 50-pixel caption makes the item 60 - 40 + 50 + 2 = 72 pixels wide.
MenuBarItemLook MenuBarItem::look() const
{
    if (!m_skinSupport)
        return {};
    // An item as tall as its picture is never taller than the bar, whatever the skin says: it
    // is drawn through an image of its size.
    const int height = std::min(nonNegativeInt(m_skinRect.wideHeight()), std::max(m_bar.height(), 0));
    return { true, { nonNegativeInt(m_skinRect.wideWidth()), height }, nonNegativeInt(m_textRect.wideWidth()),
        m_bar.useSkinSize() };
}

// Starts from the bar's default item font and replaces just the name, height and style, so the
// other attributes stay those of the default font. captionWidth measures with the same font that
// drawDefault and drawSkinned paint with; a change for one of them alone would make captions too
// wide or too narrow for their items.
void MenuBarItem::setFont(Bitmap& image) const
{
    tk::Font& font = image.canvas().font();
    font.assign(m_bar.defItemFont());
    if (m_skinSupport && m_bar.useSkinFont()) {
        font.setName(tk::toWide(m_font.name));
        font.setHeight(m_font.height);
        font.setStyle(m_font.style);
    }
}

int MenuBarItem::captionWidth() const
{
    // The one-pixel bitmap merely provides a canvas to measure on: with DT_CALCRECT the text is
    // sized and not painted.
    Bitmap scratch;
    scratch.setSize(1, 1);
    setFont(scratch);
    tk::Rect measured;
    drawWideText(scratch.canvas(), m_menuItem.caption(), measured, DT_CALCRECT | DT_CENTER);
    return measured.width();
}

// Must choose the image in the same order as drawContent, the list before the item's bitmap, or
// the reserved width would not match what is drawn. Zero means no image, and then no gap is added
// for one either.
int MenuBarItem::imageWidth() const
{
    if (const tk::ImageListComponent* images = imagesOf(m_menuItem))
        return images->width();
    return m_menuItem.bitmap().empty() ? 0 : m_menuItem.bitmap().width();
}

// Tool bar mode rules animation out because drawSkinned hands over to drawToolButton there, which
// draws no frames. A frame count of 0 or less also ends here.
bool MenuBarItem::enableAnimation() const
{
    return !m_animateSkinRect.isEmpty() && m_frameCount > 0 && m_bar.skinEffects() && !m_bar.toolBarMode();
}

// Draws the image first and then the caption in what remains of text, which is a by-value copy and
// so can be narrowed freely. vcentre centres the image on the text rectangle; otherwise it is
// centred on the whole item.
void MenuBarItem::drawContent(Bitmap& image, tk::Rect text, tk::Color color, bool vcentre) const
{
    tk::Canvas& canvas = image.canvas();
    const int imageWidth = this->imageWidth();
    if (imageWidth > 0) {
        const tk::ImageListComponent* images = imagesOf(m_menuItem);
        const int imageHeight = images ? images->height() : m_menuItem.bitmap().height();
        // With vcentre, a text rectangle at top 4 and 12 high puts a 16-pixel image at 4 + 6 - 8 =
        // 2.
        const int top = vcentre ? text.top + text.height() / 2 - imageHeight / 2 : image.height() / 2 - imageHeight / 2;
        if (images)
            images->list().draw(canvas, text.left + 2, top, m_menuItem.imageIndex(), m_menuItem.enabled());
        else
            canvas.draw(text.left + 2, top, m_menuItem.bitmap());
        // The image is inset by 2 pixels, which leaves 3 before the caption: at left 10 a 16-pixel
        // image covers 12 to 28 and the text begins at 31. The 5 must agree with the gap that
        // menuBarItemWidth adds.
        text.left += imageWidth + 5;
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.font().setColor(color);
    UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The underlines of the access keys stay hidden until the menu is active.
    if (!m_bar.menuActive())
        flags |= DT_HIDEPREFIX;
    drawWideText(canvas, m_menuItem.caption(), text, flags);
}

// Paints into an image of the item's own size and copies it to the target at the end. origin is
// the bar position of the target's top left corner, so the target may cover just a part of the
// bar.
void MenuBarItem::drawDefault(Bitmap& target, tk::Point origin)
{
    Bitmap image;
    image.setSize(m_rect.width(), m_rect.height());
    const tk::Rect whole { 0, 0, image.width(), image.height() };
    tk::Canvas& canvas = image.canvas();
    if (m_down)
        buttonLook::frameAndFill(canvas, whole, buttonLook::hotFrame, buttonLook::downFill);
    else if (m_mouseIn)
        buttonLook::frameAndFill(canvas, whole, buttonLook::hotFrame, buttonLook::activeFill);
    else
        fillFace(image, whole);
    setFont(image);
    // Measures the caption in the font just set to centre it by its real height: 13 pixels in an
    // item 20 high give a top of 10 - 6 = 4 and a bottom of 17.
    tk::Rect measured;
    drawWideText(canvas, m_menuItem.caption(), measured, DT_CALCRECT);
    const int top = whole.height() / 2 - measured.height() / 2;
    drawContent(image, { 0, top, whole.width(), top + measured.height() }, m_bar.defItemFont().color(),
        m_bar.useSkinSize());
    image.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

void MenuBarItem::makeImage(Bitmap& image, const Bitmap& target, tk::Point origin, const tk::Rect& source,
    bool activeState) const
{
    const bool useSkinSize = m_bar.useSkinSize();
    // A transparent item copies what the target already shows at its place, so the bar's
    // background must be painted there first. The comparison with m_skinRect also catches pressed
    // and active states that fell back to the normal picture.
    if (m_bar.itemTransparent() && (source == m_skinRect || (!useSkinSize && !activeState))) {
        image.setSize(m_rect.width(), m_rect.height());
        target.draw(image, 0, 0, m_rect.translated(-origin.x, -origin.y));
        return;
    }
    if (useSkinSize) {
        // The image takes the picture's height, but rows below the bar are never seen.
        tk::Rect rows = source;
        // A picture with rows 100 to 130 on a bar 22 high is cut to rows 100 to 122. The sum is
        // made in 64 bits so that extreme skin coordinates cannot overflow.
        rows.bottom = saturatedInt(std::int64_t(rows.top) + std::min(rows.wideHeight(), std::int64_t(m_bar.height())));
        createHorizontalSkinImage(image, *m_picture, rows, m_leftOffset, m_rightOffset, m_rect.width(),
            activeState && m_stretchEffect);
        return;
    }
    image.setSize(m_rect.width(), m_rect.height());
    const int w = source.width();
    const int h = source.height();
    // The inner rectangle leaves out the two side offsets and a quarter of the height at the top
    // and at the bottom: a picture 20 high has its inner rows from 5 to 15.
    createStretchImage(image, *m_picture, source, { m_leftOffset, h / 4, w - m_rightOffset, h - h / 4 }, true);
}

// Gives false, with the image untouched, when the bar has no tool button section or no picture for
// it. The active state is a parameter instead of being read from m_active, so that drawToolButton
// can make both ends of a morph.
bool MenuBarItem::toolButtonImage(Bitmap& image, const Bitmap& target, tk::Point origin, bool active) const
{
    const ButtonControlData* section = m_bar.toolButtonSection();
    const Bitmap* picture = section ? m_bar.sectionPicture(*section) : nullptr;
    if (!picture)
        return false;
    const auto firstOf = [](std::initializer_list<tk::Rect> rects) {
        for (const tk::Rect& r : rects)
            if (!r.isEmpty())
                return r;
        return tk::Rect {};
    };
    if (!m_down && !active && m_bar.toolBarModeItemTransparent()) {
        image.setSize(m_rect.width(), m_rect.height());
        target.draw(image, 0, 0, m_rect.translated(-origin.x, -origin.y));
        return true;
    }
    // Missing pictures fall back from pressed to active to normal. The pressed state wins over the
    // parameter.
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
    // Morphing is finished at 1 for an active item and at 0 for an inactive one; anywhere else the
    // two pictures are still to be blended.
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
    // A disabled item takes its colour before the pressed and active states are looked at. That
    // colour comes from the item's own data, the other three from the tool button section.
    const tk::Color color = !m_menuItem.enabled() ? m_unEnabledFontColor
        : m_down                                  ? section->downFontColor
        : m_active                                ? section->activeFontColor
                                                  : section->font.color;
    // The section's geometry is first grown to the item's size, so the caption is placed by the
    // client area of the enlarged button and not by that of the skin picture.
    drawContent(image, grownCut(geometryOf(*section), m_rect.width(), m_rect.height()).client, color, false);
    image.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

void MenuBarItem::drawSkinned(Bitmap& target, tk::Point origin)
{
    if (m_bar.toolBarMode()) {
        drawToolButton(target, origin);
        return;
    }
    if (!m_picture)
        return;
    // Frames run from 1 to m_frameCount. Values 0 and m_frameCount + 1, which clearStates and
    // setDown store, lie outside that range and mean that no frame is drawn.
    const bool animating = enableAnimation() && m_currentFrame >= 1 && m_currentFrame <= m_frameCount;
    const bool between = !(m_active && m_morphKf >= 1) && !(!m_active && m_morphKf <= 0);
    Bitmap image;
    // Selects the font colour further down, not the picture. The branches for the normal picture
    // and for morphing change it.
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
        Bitmap blended;
        // The blend starts as a copy of the normal picture, because drawMorph gets both source
        // images as separate inputs and neither may be the one it draws on.
        blended.assign(image);
        drawMorph(blended, { m_rect.left, m_rect.top }, image, active);
        image.assign(blended);
        // The font colour is not blended: it changes at once with m_active while the pictures
        // still morph.
        activeState = m_active;
    } else if (m_active) {
        makeImage(image, target, origin, m_activeSkinRect.isEmpty() ? m_skinRect : m_activeSkinRect, true);
    } else {
        makeImage(image, target, origin, m_skinRect, false);
        activeState = false;
    }
    if (image.empty())
        return;
    setFont(image);
    const tk::Color color = m_down ? m_downFontColor
        : activeState              ? m_activeFontColor
        : m_menuItem.enabled()     ? m_font.color
                                   : m_unEnabledFontColor;
    tk::Rect text = m_textRect;
    // The text rectangle is given in picture coordinates, but without the skin's size the image
    // has the item's height, so the rows are centred anew. Text 12 high in an image 30 high goes
    // from 9 to 21.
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

// An animated item starts the bar's timer instead of being painted here, so code that needs the
// new look at once calls drawObject directly. The interval is kept at 1 or more even if the skin
// gives 0 or less.
void MenuBarItem::redraw()
{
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
    // Without an inactive animation the item drops straight to frame 0 and is painted now;
    // otherwise redraw decides between the timer and a plain repaint.
    if (enableAnimation() && !m_inActiveAnimation) {
        m_currentFrame = 0;
        m_bar.drawObject(*this);
    } else {
        redraw();
    }
}

// Pressing paints the pressed look before the submenu opens. Releasing clears the states first, so
// that whichever repaint follows already sees an inactive item.
void MenuBarItem::setDown(bool down)
{
    if (down) {
        m_down = true;
        m_morphKf = 1;
        m_bar.drawObject(*this);
        FormController* controller = m_bar.skinForm();
        if (controller && !controller->menus().inMainMenu()) {
            // Entering the menu mode may free this object, so the token is taken before the call
            // and no member is touched once it has expired.
            const std::weak_ptr<const bool> alive = lifeToken();
            controller->onMainMenuEnter(&m_bar);
            if (alive.expired())
                return;
        }
        popupItemMenu();
        return;
    }
    m_down = false;
    m_active = false;
    if (enableAnimation()) {
        if (m_inActiveAnimation) {
            // One past the last frame, 9 for a strip of 8, so no frame counts as running until the
            // value changes.
            m_currentFrame = m_frameCount + 1;
            redraw();
        } else {
            m_currentFrame = 0;
            m_bar.drawObject(*this);
        }
    } else if (enableMorphing()) {
        // An inactive item at 1 still counts as morphing, so the next paint takes the blending
        // branch instead of jumping to the normal picture.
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

// Changes the state without painting; in mouseEnter the setDown call that follows paints it.
// Setting the morph to 1 cuts short a fade that was under way.
void MenuBarItem::highlightForPress()
{
    m_active = true;
    m_mouseIn = true;
    if (enableMorphing())
        m_morphKf = 1;
}

// With another item pressed, entering moves the open submenu to this one; otherwise it just moves
// the highlight.
void MenuBarItem::mouseEnter()
{
    if (MenuBarItem* pressed = m_bar.downItemOtherThan(this)) {
        // The fields are cleared directly and not through setDown(false), which could start a
        // closing animation or morph while the next submenu is opening.
        pressed->m_down = false;
        pressed->m_active = false;
        pressed->m_mouseIn = false;
        m_bar.drawObject(*pressed);
        highlightForPress();
        // The click handler may replace this object, so from here on the returned item is used. It
        // can be a new one that was never highlighted, hence the second highlightForPress call.
        MenuBarItem* opening = hasSubItems() ? clickMenuItem() : this;
        if (!opening)
            return;
        opening->highlightForPress();
        opening->setDown(true);
        return;
    }
    // The leave and enter handlers may rebuild the bar, or delete it, and free this object.
    const std::weak_ptr<const bool> alive = lifeToken();
    // The token covers this object, while the watches cover the bar and the menu item, which may
    // outlive it.
    tk::ComponentWatch<SkinMainMenuBar> bar(&m_bar);
    tk::ComponentWatch<tk::MenuItem> item(&m_menuItem);
    if (MenuBarItem* other = m_bar.activeItemOtherThan(this)) {
        other->mouseLeave();
        if (alive.expired())
            return;
    }
    m_mouseIn = true;
    m_active = true;
    redraw();
    // The last use of this object's members: the hint below is set through the local watches
    // alone.
    m_bar.onItemMouseEnter(&m_menuItem);
    // The hint is the menu item's, also when the handler rebuilt the bar.
    if (bar && item && bar->hint() != item->hint())
        bar->setHint(item->hint());
}

void MenuBarItem::mouseLeave()
{
    m_active = false;
    m_mouseIn = false;
    if (enableAnimation() && !m_inActiveAnimation) {
        m_currentFrame = 0;
        m_bar.drawObject(*this);
    }
    if (m_down && enableMorphing())
        m_morphKf = 0;
    redraw();
    // Comes last because the handler may free this object. Callers such as mouseEnter check their
    // own token afterwards.
    m_bar.onItemMouseLeave(&m_menuItem);
}

void MenuBarItem::mouseDown(tk::MouseButton button)
{
    FormController* controller = m_bar.skinForm();
    if (button != tk::MouseButton::Left || !m_enabled || !controller)
        return;
    if (hasSubItems()) {
        // Set before the submenu opens, so that captions painted from now on show their access
        // keys.
        m_bar.setMenuActive(true);
        if (MenuBarItem* opening = clickMenuItem())
            opening->setDown(true);
        return;
    }
    // Leaving the menu mode runs handlers that may rebuild the bar, delete it, or delete the
    // form controller: the command, which the user chose, still runs while its item lives.
    const std::weak_ptr<const bool> alive = lifeToken();
    tk::ComponentWatch<FormController> controllerAlive(controller);
    // Read before the handlers run, since the menu item cannot be reached through this object once
    // it is freed. runCommand looks the item up again by this number.
    const unsigned command = m_menuItem.command();
    if (controller->menus().inMainMenu())
        controller->menus().mainMenuExit();
    // mainMenuExit may have deleted the controller, so the watch is asked again before its second
    // use.
    if (controllerAlive)
        controller->menus().setInMenu(false);
    if (!alive.expired()) {
        if (enableMorphing())
            redraw();
        else
            m_bar.drawObject(*this);
    }
    runCommand(command);
}

// Runs the menu item's click handler and returns the item to go on with: this one if it survived,
// the one now standing for the same menu item if the bar was rebuilt, or null. On null the callers
// must stop without touching a member.
MenuBarItem* MenuBarItem::clickMenuItem()
{
    // The handler may delete the bar, rebuild it, or delete this item's menu item: each frees
    // this object.
    const std::weak_ptr<const bool> alive = lifeToken();
    tk::ComponentWatch<SkinMainMenuBar> bar(&m_bar);
    tk::ComponentWatch<tk::MenuItem> item(&m_menuItem);
    m_menuItem.onClick(&m_bar);
    if (!alive.expired())
        return this;
    MenuBarItem* successor = bar ? bar->itemOf(item.get()) : nullptr;
    // Built since the last paint, it gets its place before its submenu opens below it.
    if (successor)
        bar->layOut();
    return successor;
}

void MenuBarItem::runCommand(unsigned command)
{
    // The command may delete the bar and this item with it: nothing is touched afterwards.
    if (tk::MenuItem* item = tk::MenuItem::findCommand(command))
        item->click();
}

} // namespace skin
