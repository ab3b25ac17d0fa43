#pragma once
// The forms of the layered border's screen tests: a form at (100, 100), 400 x 300, with its
// controller and the layered frame test skin (a full border for the full-border suites), its
// border shown around it, and the mouse input the tests drive the border with.

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/gui/Form.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "LayeredFrameTestSkin.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace skin::test {

inline tk::Rect rectOf(const RECT& r) { return { r.left, r.top, r.right, r.bottom }; }

class LayeredBorderOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        layerskin::loadLayeredFrameTestSkin(store, fullBorder());
        adjustSkin();
        makeForm();
    }
    // The form with its controller on the store, made again where a row of a test deleted it.
    void makeForm()
    {
        form = std::make_unique<tk::Form>();
        form->setBounds(100, 100, 400, 300);
        controller = new FormController(form.get());
        controller->setSkinData(&store);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        form.reset();
        tk::test::pumpFor(50);
    }
    // Shows the form and its border, as the controller does when the skin asks for one.
    void show()
    {
        form->show();
        testsupport::bringToFront(form->handle());
        ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->isFormActive(); }, 2000));
        form->setBounds(100, 100, 400, 300);
        border().initFrame(&store, form.get());
        border().showWithForm();
        tk::test::pumpFor(100);
    }
    virtual bool fullBorder() const { return false; }
    // Changes the loaded test skin before the controller takes it.
    virtual void adjustSkin() { }
    LayeredBorder& border() { return controller->layeredBorder(); }
    HWND windowOf(LayeredBorderSide side) { return border().window(side)->handle(); }
    tk::Rect formRect() { return rectOf(windowRect(form->handle())); }
    tk::Rect sideRect(LayeredBorderSide side) { return rectOf(windowRect(windowOf(side))); }
    // A left click at a screen point, handled before the next input.
    void click(POINT at)
    {
        mouseAt(at);
        tk::test::pumpFor(60);
        testsupport::leftButton(true);
        tk::test::pumpFor(60);
        testsupport::leftButton(false);
        tk::test::pumpFor(80);
    }
    // Drags with the left button through the screen points, each move handled before the next.
    void drag(const std::vector<POINT>& points)
    {
        mouseAt(points.front());
        tk::test::pumpFor(60);
        testsupport::leftButton(true);
        tk::test::pumpFor(80);
        for (size_t i = 1; i < points.size(); ++i) {
            mouseAt(points[i]);
            tk::test::pumpFor(80);
        }
        testsupport::leftButton(false);
        tk::test::pumpFor(80);
    }

    SkinData store;
    std::unique_ptr<tk::Form> form;
    FormController* controller { nullptr };
};

// A full border: the frame's objects live in the top window's image.
class FullLayeredBorderOnScreen : public LayeredBorderOnScreen {
protected:
    bool fullBorder() const override { return true; }
    void SetUp() override
    {
        LayeredBorderOnScreen::SetUp();
        // A caption band tall enough for a line of text, nearly transparent at its top.
        store.layerFrame.captionRect = { 10, 2, 90, 30 };
    }
    // The pixels of the top image within rect that pass the test.
    int pixelsIn(const tk::Rect& rect, const std::function<bool(Color)>& test)
    {
        const Bitmap* top = border().images().part(LayeredBorderSide::Top);
        int count = 0;
        for (int y = rect.top; top && y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += test(top->pixel(x, y)) ? 1 : 0;
        }
        return count;
    }
};

} // namespace skin::test
