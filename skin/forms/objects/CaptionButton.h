#pragma once
// A caption button of a form controller's frame: close, maximize, minimize, system menu,
// roll-up, minimize-to-tray, or a skin's own button without a standard command. Made from a
// skin description it has a second set of looks for the restore state (a maximized form's
// maximize button, a minimized form's minimize button, a rolled-up form's roll-up button), a
// third set used under a ribbon's Office-style caption and 32-bit images for layered frames.
// Without a skin it draws its own look: flat in the caption's colour, framed and tinted while
// hot or pressed, with the command's glyph. A press holds the button down; the release over
// it runs the command. The system-menu button opens the system menu on the press instead.

#include "skin/forms/objects/SkinObject.h"

#include <array>
#include <string>

namespace skin {

struct StdButtonObjectData;

// Whether a button of the command shows its restore look now: a maximized form's maximize
// button, a minimized form's minimize button, a rolled-up form's roll-up button.
bool commandInRestoreState(const ObjectHost& host, StdCommand command);
// Runs close, maximize, minimize, roll-up or minimize-to-tray for a caption button of its host;
// with hideGlow the button's glow hides before the form changes its state.
void runCaptionCommand(SkinObject& button, StdCommand command, bool hideGlow);

class CaptionButton : public SkinButtonObject {
public:
    // A button of a skin description.
    CaptionButton(ObjectHost& host, const StdButtonObjectData& data);
    // A default button, drawn in the default look.
    CaptionButton(ObjectHost& host, FrameButton button);

    StdCommand command() const { return frame().command; }
    // Made from a skin description.
    bool skinSupport() const { return m_skinSupport; }
    const std::string& restoreHint() const { return m_restoreHint; }
    // The hint of the button and the one it shows in the restore state.
    void setHints(std::string hint, std::string restoreHint);
    // The system-menu button that shows the form's icon.
    bool isIconButton() const;
    // The look of the restore state applies now.
    bool inRestoreState() const;
    // The glyph of the default look.
    CaptionGlyph glyph() const;

    // Clears the hot and pressed state (the frame lost the pointer or its activity).
    void reset();
    // Runs the button's command.
    void doCommand();

    bool ptInMask(int x, int y) const override;
    void showLayer() override;
    void hideLayer() override;
    bool canMorph() const override;
    void draw(Bitmap& target, bool update, int dx = 0, int dy = 0) override;
    void drawAlpha(Bitmap& target, int dx = 0, int dy = 0) override;
    void doubleClick() override;
    void mouseDown(int x, int y, MouseButton button) override;
    void mouseUp(int x, int y, MouseButton button) override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    // The looks of one state set: normal, hot, pressed, inactive.
    struct Looks {
        tk::Rect normal;
        tk::Rect active;
        tk::Rect down;
        tk::Rect inactive;
    };
    void defaultDraw(Bitmap& target, int dx, int dy);
    // The description's looks, or their Office counterparts where those are given.
    void chooseLooks();
    // The 32-bit image of the present state, or null.
    const Bitmap* alphaImage() const;

    bool m_skinSupport { false };
    std::string m_restoreHint;
    std::string m_ownHint;
    Looks m_restore;
    // The description's own looks and their Office counterparts.
    Looks m_stored;
    Looks m_storedRestore;
    Looks m_office;
    Looks m_officeRestore;
    std::array<const Bitmap*, 4> m_alphaImages {};
    std::array<const Bitmap*, 4> m_restoreAlphaImages {};
};

} // namespace skin
