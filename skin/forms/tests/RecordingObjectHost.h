/*
 * Stands in for the form behind the frame's objects: questions are answered from public fields
 * that a test sets beforehand, and requests are written down as short texts in one log, in the
 * order they come. Caption glyphs and caption texts are kept as structures in lists of their own,
 * so their order relative to the log is not known. Where an object asks for something to be
 * painted, most methods fill the area with a fixed colour that a test can look for in the bitmap.
 * A test usually acts, then compares what take() returns with the lines it expects.
 */
#pragma once
// A form controller for the frame objects' tests that records what the objects ask of it.

#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/objects/SkinObject.h"
#include "skin/graphics/Bitmap.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace skin::test {

// A controller that records what the objects ask of it.
class RecordingHost : public ObjectHost {
public:
    const SkinData* objectSkinData() const override { return store; }
    bool formActive() const override { return active; }
    bool showsFullLayeredBorder() const override { return layeredBorder; }
    // The name is logged before the callback runs, and the object is not touched afterwards,
    // because the callback may delete it.
    void drawSkinObject(SkinObject& object) override
    {
        log.push_back("draw " + object.idName());
        if (onDraw)
            onDraw(object);
    }
    void startMorphTimer() override { log.push_back("morph timer"); }
    // A fixed origin, so screen positions can be predicted: a frame point at 14,20 is at 114,220
    // on the screen. The two offsets differ, so mixed-up axes would show.
    tk::Point frameScreenOrigin() const override { return { 100, 200 }; }
    // The pictures are not recorded, only the layer, place and opacity, as in "glow layer at 5,7
    // opacity 255".
    void showObjectLayer(bool menuLayer, tk::Point at, const Bitmap&, const Bitmap&, int opacity) override
    {
        log.push_back(std::string(menuLayer ? "menu" : "glow") + " layer at " + std::to_string(at.x) + ","
            + std::to_string(at.y) + " opacity " + std::to_string(opacity));
    }
    void hideObjectLayer(bool menuLayer) override { log.push_back(menuLayer ? "hide menu layer" : "hide glow layer"); }
    void objectMouseEnter(const std::string& idName) override { log.push_back("enter " + idName); }
    void objectMouseLeave(const std::string& idName) override { log.push_back("leave " + idName); }
    void objectMouseDown(const std::string& idName, int x, int y, const tk::Rect&, MouseButton) override
    {
        log.push_back("down " + idName + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void objectMouseUp(const std::string& idName, int x, int y, const tk::Rect&, MouseButton) override
    {
        log.push_back("up " + idName + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // Unlike a press or release, a move is logged without its position.
    void objectMouseMove(const std::string& idName, int, int, const tk::Rect&) override
    {
        log.push_back("move " + idName);
    }
    void objectPaint(const std::string& idName, Bitmap& target, const tk::Rect& rect) override
    {
        log.push_back("paint " + idName);
        target.fillRect(rect, 0xFF123456);
    }
    bool menuHasItems(const tk::MenuItem&) const override { return menuItems; }
    // Logs the lower left corner of the button's screen rectangle, even when the menu is to open
    // upwards; " up" at the end tells the two apart. The result comes from menuOpens, so a test
    // can also play a menu that did not open.
    bool popupObjectMenu(SkinObject& button, const tk::MenuItem&, const tk::Rect& screen, bool up) override
    {
        log.push_back("popup under " + button.idName() + " at " + std::to_string(screen.left) + ","
            + std::to_string(screen.bottom) + (up ? " up" : ""));
        return menuOpens;
    }
    bool popupSystemMenu(const tk::Rect& screen) override
    {
        log.push_back("system menu at " + std::to_string(screen.left) + "," + std::to_string(screen.bottom));
        return menuOpens;
    }
    FormWindowState windowState() const override { return state; }
    // Changes the field as well as the log, so that windowState() answers with the new state from
    // then on. A test that assigns the field directly leaves no log line. The number logged is the
    // enumerator's value.
    void setWindowState(FormWindowState value) override
    {
        state = value;
        log.push_back("state " + std::to_string(static_cast<int>(value)));
    }
    bool rolledUp() const override { return rolled; }
    void setRolledUp(bool value) override
    {
        rolled = value;
        log.push_back(value ? "roll up" : "roll down");
    }
    bool isMainForm() const override { return mainForm; }
    bool showIcon() const override { return icon; }
    // The square is as large as smallIconSize() says; the two must be changed together.
    void drawSmallIcon(Bitmap& target, int x, int y) override
    {
        log.push_back("icon at " + std::to_string(x) + "," + std::to_string(y));
        target.fillRect({ x, y, x + 16, y + 16 }, 0xFF654321);
    }
    tk::Size smallIconSize() const override { return { 16, 16 }; }
    // Only records the call; nothing is painted into the bitmap.
    void drawCaptionGlyph(Bitmap&, CaptionGlyph glyph, int x, int y, tk::Color color) override
    {
        glyphs.push_back({ glyph, x, y, color });
    }
    bool canDrawAppMenuCaption() const override { return appMenuCaption; }
    int appMenuCaptionOffset() const override { return 50; }
    bool officeCaption() const override { return office; }
    tk::MenuItem* systemMenuItems() override { return systemMenu; }
    void releaseActiveObject() override { log.push_back("release"); }
    void closeForm() override { log.push_back("close"); }
    bool alwaysMinimizeToTray() const override { return alwaysTray; }
    void minimizeToTray() override { log.push_back("tray"); }
    void startAnimateTimer() override { log.push_back("animate timer"); }
    // Keeps the whole request and fills its area white for an active caption or dark grey for an
    // inactive one, so the state can be read from a pixel too.
    void drawCaptionText(Bitmap& target, const CaptionTextRequest& request) override
    {
        texts.push_back(request);
        target.fillRect(request.area, request.active ? 0xFFFFFFFF : 0xFF404040);
    }
    void repaintFrame() override { log.push_back("repaint"); }
    void releaseObjectCapture() override { log.push_back("release capture"); }
    bool isModernSkin() const override { return modern; }
    QuickButtonItems* quickButtons() override { return &items; }
    tk::Size quickImageSize() const override { return imageSize; }
    // Five pixels for each char of the text, whatever the font: "Save" is 20 wide.
    int quickCaptionWidth(const std::string& text) override { return 5 * static_cast<int>(text.size()); }
    // The item's rectangle is moved by dx and dy before it is filled, so the colour lands where
    // the object asked for it.
    void drawQuickButton(Bitmap& target, const QuickButtonItem& item, bool pressed, int, int dx, int dy) override
    {
        log.push_back("draw quick " + std::to_string(item.index()) + (pressed ? " pressed" : ""));
        target.fillRect(item.itemRect.translated(dx, dy), quickButtonColor);
    }
    void drawQuickButtonAlpha(Bitmap& target, const QuickButtonItem& item, int dx, int dy) override
    {
        log.push_back("draw layered quick " + std::to_string(item.index()));
        target.fillRect(item.itemRect.translated(dx, dy), quickButtonColor);
    }
    void showQuickButtonHint(const std::string& hint) override { log.push_back("hint " + hint); }
    void hideQuickButtonHint() override { log.push_back("hide hint"); }
    // Logs the upper left corner, whereas the menus of the frame's objects log the lower left one.
    bool popupQuickButtonMenu(QuickButtonItem& item, const tk::Rect& screen) override
    {
        log.push_back("quick menu " + std::to_string(item.index()) + " at " + std::to_string(screen.left) + ","
            + std::to_string(screen.top));
        return menuOpens;
    }
    // The callback comes last, after the index is logged, and the item is not used again once it
    // has run.
    void clickQuickButton(QuickButtonItem& item) override
    {
        log.push_back("click " + std::to_string(item.index()));
        if (onQuickClick)
            onQuickClick();
    }

    // Hands over the lines so far and leaves the log empty, so the next call returns only what
    // came since. The glyphs and texts stay until a test clears them.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // What a quick button's click does besides being recorded: it may, as a form's handler
    // may, change the skin and so free the caption.
    std::function<void()> onQuickClick;
    // What an object's repaint does besides being recorded: it runs the form's paint handlers,
    // which may delete the object.
    std::function<void(SkinObject&)> onDraw;

    // What the recording host paints for a quick button.
    static constexpr Color quickButtonColor = 0xFF00FF00;

    struct Glyph {
        CaptionGlyph glyph;
        int x;
        int y;
        tk::Color color;
    };
    // Not owned: the test keeps the store alive for as long as objects may ask for it. Null until
    // a test sets it.
    const SkinData* store { nullptr };
    bool active { true };
    bool layeredBorder { false };
    bool menuItems { true };
    bool menuOpens { true };
    FormWindowState state { FormWindowState::Normal };
    bool rolled { false };
    bool mainForm { false };
    bool icon { false };
    bool appMenuCaption { false };
    bool office { false };
    bool alwaysTray { false };
    // Handed out as it is and never freed here; null means there are no system menu items.
    tk::MenuItem* systemMenu { nullptr };
    bool modern { false };
    // The objects get a pointer to this very list, so what they change in it can be seen here.
    QuickButtonItems items;
    tk::Size imageSize { 0, 0 };
    std::vector<CaptionTextRequest> texts;
    std::vector<std::string> log;
    std::vector<Glyph> glyphs;
};

} // namespace skin::test
