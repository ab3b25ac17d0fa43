// Frame objects made from skin descriptions, hosted by a panel that plays the skinned frame's
// part: it paints them from the objects' test skin, finds the object under the mouse by its
// mask, passes the mouse on and runs the morph timer and the glow layer. The looks are read
// back from the screen while mouse input sent to the screen drives them.

#include "ScreenPixels.h"
#include "skin/data/ObjectData.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Timer.h"

#include "GuiTestSupport.h"
#include "ObjectTestSkin.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using namespace test;

// Drives skin objects with real mouse input and compares screen pixels with the colours of their
// looks. Mouse messages reach track(), which picks the hot object and tells it of entering and
// leaving; the objects answer through the ObjectHost callbacks, which log events and morph factors
// or ask for a repaint. paint() then draws the objects afresh. The tests add an object and set its
// rectangle before show(), and pump messages after each input so that the panel has handled it
// before anything is read.
class ObjectPanel : public tk::CustomControl, public ObjectHost {
public:
    explicit ObjectPanel(tk::Component* owner)
        : tk::CustomControl(owner)
        , m_morphTimer(new tk::Timer(this))
        , m_layer(new LayerManager(this))
    {
        loadObjectTestSkin(m_store);
        m_morphTimer->setEnabled(false);
        m_morphTimer->setInterval(25);
        // The timer runs only while something morphs: startMorphTimer() switches it on, and the
        // first tick on which stepMorphingObjects() returns false switches it off again.
        m_morphTimer->onTimer = [this](tk::Persistent*) {
            if (!stepMorphingObjects(objects))
                m_morphTimer->setEnabled(false);
        };
    }

    SkinData& store() { return m_store; }
    LayerManager& layer() { return *m_layer; }
    template <class Object, class Data>
    Object& add(const Data& data)
    {
        // The vector holds pointers, so the returned reference stays good when later additions
        // make the vector grow.
        objects.push_back(std::make_unique<Object>(*this, data));
        return static_cast<Object&>(*objects.back());
    }
    template <class Object>
    Object& add(const ObjectData* data)
    {
        objects.push_back(std::make_unique<Object>(*this, data));
        return static_cast<Object&>(*objects.back());
    }

    const SkinData* objectSkinData() const override { return &m_store; }
    bool formActive() const override { return true; }
    void drawSkinObject(SkinObject& object) override
    {
        // Nothing is drawn here. The factor is noted at the moment of the request, since several
        // requests may end in a single paint().
        factors.push_back(object.morphFactor());
        repaint();
    }
    void startMorphTimer() override { m_morphTimer->setEnabled(true); }
    tk::Point frameScreenOrigin() const override
    {
        // Object rectangles are in the panel's client coordinates, so the origin handed out is the
        // client corner on the screen.
        const POINT origin = clientToScreen({ 0, 0 });
        return { origin.x, origin.y };
    }
    // The position is in screen coordinates. The first argument is ignored here and in
    // hideObjectLayer(), because the panel has a single layer for its objects.
    void showObjectLayer(bool, tk::Point at, const Bitmap& picture, const Bitmap& mask, int opacity) override
    {
        tk::Bitmap image;
        tk::Bitmap alpha;
        image.assign(picture);
        alpha.assign(mask);
        m_layer->show(at.x, at.y, image, alpha, opacity);
    }
    void hideObjectLayer(bool) override { m_layer->hide(); }
    void objectMouseEnter(const std::string& idName) override { events.push_back("enter " + idName); }
    void objectMouseLeave(const std::string& idName) override { events.push_back("leave " + idName); }
    void closeForm() override { events.push_back("close"); }

    std::vector<std::unique_ptr<SkinObject>> objects;
    std::vector<std::string> events;
    // The morph factor of each repaint an object asked for.
    std::vector<double> factors;

protected:
    void paint() override
    {
        // The picture is put together off the screen and copied in one go, so a pixel read never
        // meets a half-drawn panel. Clearing it first removes the previous looks.
        Bitmap frame;
        frame.setSize(width(), height());
        frame.clear(background);
        for (const auto& object : objects)
            object->draw(frame, true);
        frame.draw(canvas(), 0, 0);
    }
    void mouseMove(tk::ShiftState, int x, int y) override
    {
        const tk::Point point { x, y };
        track(&point);
    }
    void mouseDown(tk::MouseButton button, tk::ShiftState, int x, int y) override
    {
        if (m_hot && button == tk::MouseButton::Left)
            m_hot->mouseDown(x, y, MouseButton::Left);
    }
    void mouseUp(tk::MouseButton button, tk::ShiftState, int x, int y) override
    {
        // A press goes to the hot object alone, but a release goes to every object: the pressed
        // one may no longer be hot when the button comes up, and it must still leave its down
        // state.
        for (const auto& object : objects)
            if (button == tk::MouseButton::Left)
                object->mouseUp(x, y, MouseButton::Left);
    }
    void cmMouseLeave(tk::Message& message) override
    {
        track(nullptr);
        tk::CustomControl::cmMouseLeave(message);
    }

private:
    // Makes the object under the point hot, by its rectangle and its mask.
    void track(const tk::Point* point)
    {
        SkinObject* found = nullptr;
        // The loop doesn't stop at the first hit, so where objects overlap the one added last
        // wins, which is also the one paint() draws on top.
        for (const auto& object : objects) {
            const tk::Rect& rect = object->rect();
            // The mask is asked in the object's own coordinates. For the rectangle { 40, 30, 64,
            // 54 } the point (52, 36) becomes (12, 6), and (44, 36) becomes (4, 6).
            if (point && rect.contains(*point) && object->ptInMask(point->x - rect.left, point->y - rect.top))
                found = object.get();
        }
        // Moves within the same object end here, so enter and leave come once for each change and
        // not for each mouse message.
        if (found == m_hot)
            return;
        if (m_hot)
            m_hot->mouseLeave();
        m_hot = found;
        if (m_hot)
            m_hot->mouseEnter();
    }

    SkinData m_store;
    tk::Timer* m_morphTimer;
    LayerManager* m_layer;
    // Points into objects without owning, so an object must not be removed from the list while it
    // is hot.
    SkinObject* m_hot { nullptr };
};

class SkinnedObjectsOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setBounds(70, 70, 360, 200);
        form.setText(L"Объекты рамки: АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя");
        panel = tk::test::place<ObjectPanel>(form, 10, 10, 300, 120);
    }
    void show()
    {
        form.show();
        // Pixels and mouse input both go through the real screen, so a window lying over the form
        // would spoil both.
        testsupport::bringToFront(form.handle());
        tk::test::pumpFor(150);
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too. The mouse button and position belong to the whole
        // desktop, and a button left down would reach the next test.
        testsupport::leftButton(false);
        testsupport::parkMouse();
        tk::test::pumpFor(50);
    }
    COLORREF shown(tk::Point point) { return testsupport::clientPixel(panel->handle(), point.x, point.y); }
    void pointAt(tk::Point point) { testsupport::moveMouseTo(panel->handle(), { point.x, point.y }); }
    // COLORREF keeps red in its lowest byte, whereas Color keeps blue there: blue 0x0000FF becomes
    // 0xFF0000.
    static COLORREF onScreen(Color color) { return RGB(redOf(color), greenOf(color), blueOf(color)); }

    tk::Form form;
    ObjectPanel* panel { nullptr };
};

TEST_F(SkinnedObjectsOnScreen, ACaptionButtonShowsItsLooksAndHitsOnlyItsMask)
{
    StdButtonObjectData data("closebutton");
    useButtonLooks(data);
    data.command = StdCommand::Close;
    data.activeMaskPictureIndex = maskPicture;
    CaptionButton& button = panel->add<CaptionButton>(data);
    button.setRect({ 40, 30, 64, 54 });
    show();
    EXPECT_EQ(shown({ 50, 40 }), onScreen(normalColor));

    // Over the white half of the mask the button is not hit; over the black half it is.
    pointAt({ 52, 36 });
    // Nothing is expected to happen, so there is no condition to wait for; a fixed time gives a
    // wrong hit the chance to show.
    tk::test::pumpFor(150);
    EXPECT_FALSE(button.isHot());
    EXPECT_EQ(shown({ 50, 40 }), onScreen(normalColor));
    pointAt({ 44, 36 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button.isHot(); }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(shown({ 50, 40 }), onScreen(hotColor));

    testsupport::leftButton(true);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button.isDown(); }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(shown({ 50, 40 }), onScreen(downColor));
    testsupport::leftButton(false);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return !button.isDown(); }, 2000));
    tk::test::pumpFor(50);
    EXPECT_EQ(shown({ 50, 40 }), onScreen(hotColor));
    // The whole log is compared: the point outside the mask left no entry, the button was entered
    // once and not left, and the click closed once.
    EXPECT_EQ(panel->events, (std::vector<std::string> { "enter closebutton", "close" }));
}

TEST_F(SkinnedObjectsOnScreen, AButtonMorphsToItsHotLookAndShowsItsGlow)
{
    ButtonObjectData data("glowbutton");
    useButtonLooks(data);
    data.morphing = true;
    data.glowLayerPictureIndex = glowPicture;
    data.glowLayerMaskPictureIndex = maskPicture;
    data.glowLayerOffsetX = 4;
    data.glowLayerOffsetY = 3;
    SkinButtonObject& button = panel->add<SkinButtonObject>(&data);
    button.setRect({ 100, 20, 130, 50 });
    show();

    pointAt({ 110, 30 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button.morphFactor() >= 1; }, 3000));
    tk::test::pumpFor(50);
    EXPECT_EQ(shown({ 115, 35 }), onScreen(hotColor));
    // The timer went through the steps between the looks.
    const std::vector<double> steps { 0.2, 0.4, 0.6, 0.8, 1.0 };
    // The count is asserted first because the loop indexes factors by it. It also shows that five
    // steps made exactly five repaint requests.
    ASSERT_EQ(panel->factors.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(panel->factors[i], steps[i], 1e-9);

    // The glow stands at the button's screen corner less its offsets, and goes with the mouse.
    ASSERT_TRUE(panel->layer().isVisible());
    // With the button's corner at (200, 150) on the screen, for example, the layer window must
    // start at (196, 147).
    const POINT corner = panel->clientToScreen({ 100, 20 });
    RECT glow {};
    GetWindowRect(panel->layer().layerWindow()->handle(), &glow);
    EXPECT_EQ(glow.left, corner.x - 4);
    EXPECT_EQ(glow.top, corner.y - 3);
    // This point is off the button but still on the panel, so the leave comes from mouseMove()
    // finding no object, not from the panel's own leave message.
    pointAt({ 200, 100 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return button.morphFactor() <= 0; }, 3000));
    tk::test::pumpFor(50);
    EXPECT_FALSE(panel->layer().isVisible());
    EXPECT_EQ(shown({ 115, 35 }), onScreen(normalColor));
}

} // namespace
} // namespace skin
