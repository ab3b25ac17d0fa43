#pragma once
// Helpers for tests that show message dialogs on the screen: the dialog caught once its modal
// loop shows it, and its text read back from the screen's pixels.

#include "skin/controls/SkinStdLabel.h"
#include "skin/forms/dialog/MessageForm.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Timer.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <functional>

namespace skin::test {

// The message dialog on the screen, or null.
inline MessageForm* shownMessageForm()
{
    for (tk::Form* form : tk::application().forms())
        if (auto* dialog = dynamic_cast<MessageForm*>(form); dialog && dialog->modal() && dialog->visible())
            return dialog;
    return nullptr;
}

// Calls show(), which shows a message dialog, and runs act on the dialog once it is on the
// screen, painted and in the foreground (from a timer, while the dialog's modal loop runs);
// act ends the dialog, by input sent to the screen or otherwise. Answers what show()
// returned; `acted` tells whether a dialog was caught.
inline int whileShown(const std::function<int()>& show, const std::function<void(MessageForm&)>& act, bool& acted)
{
    acted = false;
    tk::Timer timer;
    timer.setInterval(50);
    timer.onTimer = [&](tk::Persistent*) {
        MessageForm* dialog = shownMessageForm();
        if (!dialog)
            return;
        timer.setEnabled(false);
        testsupport::bringToFront(dialog->handle());
        tk::test::pumpFor(150);
        acted = true;
        act(*dialog);
    };
    timer.setEnabled(true);
    return show();
}

// The pixels of the screen in a rectangle given in the client coordinates of a window.
inline void screenPixels(HWND window, const tk::Rect& rect, tk::Bitmap& copy)
{
    copy.setSize(rect.width(), rect.height());
    testsupport::copyClientArea(window, { rect.left, rect.top, rect.right, rect.bottom }, copy.canvas().handle());
}

// How many pixels of the dialog's label on the screen differ from its text drawn in the
// label's font and colour over the dialog's face colour, and how many of those drawn pixels
// are ink. A text that lost characters on its way to the screen differs in many.
struct TextComparison {
    int differing = 0;
    int ink = 0;
};

inline TextComparison compareLabelWithText(MessageForm& dialog, const std::wstring& text)
{
    SkinStdLabel& label = *dialog.message();
    const tk::Rect bounds { label.left(), label.top(), label.left() + label.width(), label.top() + label.height() };
    tk::Bitmap shown;
    screenPixels(dialog.handle(), bounds, shown);
    tk::Bitmap expected;
    expected.setSize(bounds.width(), bounds.height());
    tk::Canvas& canvas = expected.canvas();
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, bounds.width(), bounds.height() });
    canvas.font().assign(label.font());
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.textOut(0, 0, text);
    TextComparison result;
    const tk::Color face = tk::colorToRgb(tk::colors::BtnFace);
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x) {
            const tk::Color want = expected.canvas().pixel(x, y);
            result.ink += want != face;
            result.differing += shown.canvas().pixel(x, y) != want;
        }
    return result;
}

} // namespace skin::test
