// The ways the panels, the edits and the skin data store raise their own events: a panel's
// caption clicked or a program checking or folding it, a paint panel painting on the screen, in
// its transparent look, as it is made transparent or its skinned parent's background changes,
// into a parent's DC, behind an edit in it, or as the page it lies on shows; an edit's end
// button and side images clicked, its text typed, pasted or set, its window made again for the
// skin while it has the focus, and the edit it lies in made again or given a new font; a store
// loading a skin from an ini, a compressed skin or a skin list.

#include "SkinSweep.h"

#include "skin/controls/CustomEdit.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinNumericEdit.h"
#include "skin/controls/SkinPaintPanel.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/CompressedSkinList.h"
#include "skin/data/CompressedStoredSkin.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PageControl.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {


// Panels -------------------------------------------------------------------------------------

SkinPanel& panel(Scene& scene) { return scene.raiserAs<SkinPanel>(); }
// The caption bar across the panel's top, which the skin's look at the panel's own size draws
// (the test skin's caption at the section's size is empty), painted so that its hit area is known.
void captionAcross(Scene& scene)
{
    panel(scene).setUseSkinSize(false);
    panel(scene).repaint();
}
// The middle of the caption the panel last painted (its hit area); a look without a panel
// section has its caption band along the top.
void clickCaption(Scene& scene)
{
    const tk::Rect rect = panel(scene).newCaptionRect();
    const POINT at = rect.isEmpty() ? POINT { panel(scene).width() / 2, 6 }
                                    : POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    clickAt(screenPoint(panel(scene), at));
}

// The raiser in a skinned panel (or status bar) named SkinPanel that fills the scene's panel,
// with a later child named Later beside it: the skinned panel is what it belongs to, and tells
// both when its background changes, its state or its store.
template <typename Holder>
void placeInSkinned(Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    auto* holder = new Holder(&form);
    holder->setName("SkinPanel");
    holder->setParent(&scene.panel());
    holder->setAlign(tk::Align::Client);
    holder->setSkinData(storeOf(scene));
    auto* made = dynamic_cast<tk::Control*>(info.create(&form));
    made->setParent(holder);
    made->setBounds(Scene::raiserBounds.left, Scene::raiserBounds.top, Scene::raiserBounds.right - Scene::raiserBounds.left,
        Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    linkStore(*made, storeOf(scene));
    auto* later = new SkinPanel(&form);
    later->setName("Later");
    later->setParent(holder);
    later->setBounds(240, 120, 90, 60);
    scene.setRaiser(made, holder);
}
SkinPanel& skinnedHolder(Scene& scene) { return partOf<SkinPanel>(scene, "SkinPanel"); }

// The raiser on the second of two pages, named Sheet, of a page control in the scene's panel, the
// first page showing: the page is what it belongs to.
void placeOnHiddenPage(Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    auto* pages = new tk::PageControl(&form);
    pages->setParent(&scene.panel());
    pages->setAlign(tk::Align::Client);
    auto* first = new tk::TabSheet(&form);
    first->setPageControl(pages);
    auto* sheet = new tk::TabSheet(&form);
    sheet->setName("Sheet");
    sheet->setPageControl(pages);
    pages->setActivePage(first);
    auto* made = dynamic_cast<tk::Control*>(info.create(&form));
    made->setParent(sheet);
    made->setBounds(10, 10, 160, 80);
    linkStore(*made, storeOf(scene));
    scene.setRaiser(made, sheet);
}

// Adds the deletion of the skinned panel by a handler that first moves its later child onto the
// form: a child that outlives the panel it left, which the panel's walk over its children, begun
// before, must leave as it was.
void skinnedKeepingLaterTarget(Scene& scene)
{
    auto* standIn = new tk::Component(scene.form());
    scene.addTarget("SkinPanelKeepingLater", standIn, [&scene, standIn] {
        auto& later = partOf<SkinPanel>(scene, "Later");
        later.setParent(scene.form());
        delete &skinnedHolder(scene);
        delete standIn;
    });
}
// The later child, where it outlived the skinned panel, is as the panel left it: enabled and
// without a store.
void keptLaterAsItWas(Scene& scene)
{
    auto* later = scene.form() ? dynamic_cast<SkinPanel*>(scene.form()->findComponent("Later")) : nullptr;
    if (!later || later->parent() != scene.form())
        return;
    EXPECT_TRUE(later->enabled()) << "the panel it left disabled it";
    EXPECT_EQ(later->skinData(), nullptr) << "the panel it left gave it a store";
}

// A control in the raiser, owned by the form and found by its name.
template <typename T>
T& addToRaiser(Scene& scene, const char* name, int width, int height)
{
    auto* control = new T(scene.form());
    control->setName(name);
    control->setParent(&panel(scene));
    control->setBounds(10, 30, width, height);
    return *control;
}

// A transparent child in the raiser that paints the raiser behind itself, a target of its
// own: the raiser's paint runs from within the child's.
void addSeeThroughChild(Scene& scene)
{
    auto& child = addToRaiser<SkinPanel>(scene, "Child", 60, 30);
    child.setSkinData(storeOf(scene));
    child.setTransparentMode(true);
    scene.addTarget("Child", &child);
}

// The same child, which a handler moves onto the form before it deletes the raiser: the child
// painting the raiser behind itself outlives it.
void addSeeThroughChildKeptOnForm(Scene& scene)
{
    addSeeThroughChild(scene);
    // The raiser is a target already: a component of its own stands for this deletion.
    auto* standIn = new tk::Component(scene.form());
    scene.addTarget("RaiserKeepingChild", standIn, [&scene, standIn] {
        partOf<SkinPanel>(scene, "Child").setParent(scene.form());
        delete &panel(scene);
        delete standIn;
    });
}

// A flat check box in the raiser, a target of its own, that paints the raiser behind itself as
// it repaints for the program's checking it.
void addFlatCheckBox(Scene& scene)
{
    auto& box = addToRaiser<SkinCheckRadioBox>(scene, "Box", 100, 24);
    box.setSkinData(storeOf(scene));
    scene.addTarget("Box", &box);
}

// An edit in the raiser, named Edit, that paints the raiser behind its text: the raiser's paint
// runs from within the edit's, which goes on only while the edit is there.
void addSeeThroughEdit(Scene& scene)
{
    auto& edit = addToRaiser<CustomEdit>(scene, "Edit", 120, 26);
    edit.setEditTransparent(true);
    edit.handleNeeded();
}

// A framed edit in the raiser, named Edit, whose window is not made yet.
void addEditWithoutWindow(Scene& scene)
{
    addToRaiser<SkinCustomEdit>(scene, "Edit", 120, 26).setSkinData(storeOf(scene));
}
CustomEdit& childEdit(Scene& scene) { return partOf<CustomEdit>(scene, "Edit"); }

// The panel erases its background into a DC of the caller's, as a parent's paint has it do.
void eraseIntoParentDc(Scene& scene)
{
    tk::Bitmap copy(panel(scene).width(), panel(scene).height());
    SendMessageW(panel(scene).handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(copy.canvas().handle()), 0);
}

void addPanelWays(Sweep& sweep)
{
    sweep.addWays("TbsSkinPanel", "OnChecked", {
        { "ClickCaption", clickCaption, captionAcross },
        { "SetChecked", [](Scene& scene) { panel(scene).setChecked(true); } },
    });
    sweep.addWays("TbsSkinPanel", "OnChangeRollUpState", {
        { "ClickCaption", clickCaption, captionAcross },
        { "SetRollUpState", [](Scene& scene) { panel(scene).setRollUpState(true); } },
    });
    // A skinned label measures its text in the skin's font, whatever its parent's, and is sized
    // to it as it is placed: a new caption sizes it anew, a font or wrapping does not.
    ownWays(sweep, SkinStdLabel::staticClassInfo(), "OnResize", { "ParentFont", "NewParent", "WordWrap" }, {});
    // Folding and unfolding sizes the panel, and so does a store without its section, when the
    // panel has a size of its own for its default look.
    ownWays(sweep, SkinPanel::staticClassInfo(), "OnResize", {}, {
        { "RollUp", [](Scene& scene) { panel(scene).setRollUpState(true); } },
        { "Unroll", [](Scene& scene) { panel(scene).setRollUpState(false); },
            [](Scene& scene) { panel(scene).setRollUpState(true); } },
        { "SetSkinDataToDefaultSize", [](Scene& scene) { linkStore(panel(scene), storeOf(scene)); },
            [](Scene& scene) {
                panel(scene).setDefaultWidth(panel(scene).width() + 20);
                panel(scene).setDefaultHeight(panel(scene).height() + 10);
                linkStore(panel(scene), nullptr);
                panel(scene).setSkinDataName("NoSuchSection");
            } },
        moveAndSizeWindow(),
        // A status bar passes a new store on to its children, this one first, which the store
        // sizes to its default size: the bar goes on to the later child only while it is there.
        withTargets({ "StatusBarSetSkinData", [](Scene& scene) { skinnedHolder(scene).setSkinData(storeOf(scene)); },
                        [](Scene& scene) {
                            skinnedHolder(scene).setSkinData(nullptr);
                            panel(scene).setDefaultWidth(panel(scene).width() + 20);
                            panel(scene).setDefaultHeight(panel(scene).height() + 10);
                            panel(scene).setSkinDataName("NoSuchSection");
                        },
                        keptLaterAsItWas, placeInSkinned<SkinStatusBar> },
            skinnedKeepingLaterTarget),
    });
    // The status bar keeps its size as a store without its section comes to it.
    ownWays(sweep, SkinStatusBar::staticClassInfo(), "OnResize", { "SetSkinDataToDefaultSize" }, {});
    // The skinned panel the raiser lies in folds, hiding its children: the focused raiser's OnExit
    // runs as the walk over them goes on.
    sweep.addWays("TbsSkinSlider", "OnExit", {
        // Unchecked, the skinned panel the focused raiser lies in disables its children, the
        // raiser first: the panel goes on to the later child only while it is there.
        withTargets({ "ParentUnchecked", [](Scene& scene) { skinnedHolder(scene).setChecked(false); },
                        [](Scene& scene) {
                            skinnedHolder(scene).setCheckedMode(true);
                            focusRaiser(scene);
                        },
                        keptLaterAsItWas, placeInSkinned<SkinPanel> },
            skinnedKeepingLaterTarget),
        { "ParentRollsUp", [](Scene& scene) { skinnedHolder(scene).setRollUpState(true); },
            [](Scene& scene) {
                skinnedHolder(scene).setRollUpMode(true);
                focusRaiser(scene);
            },
            {}, placeInSkinned<SkinPanel> },
    });
    sweep.addWays("TbsSkinPaintPanel", "OnPanelPaint", {
        { "Repaint", [](Scene& scene) { panel(scene).invalidate(); } },
        { "RepaintTransparent", [](Scene& scene) { panel(scene).invalidate(); },
            [](Scene& scene) { panel(scene).setTransparentMode(true); } },
        { "CheckedRepaint", [](Scene& scene) { panel(scene).setChecked(true); } },
        { "CaptionModeChange", [](Scene& scene) { panel(scene).setCaptionMode(false); } },
        { "SetSkinData", [](Scene& scene) { panel(scene).setSkinData(storeOf(scene)); },
            [](Scene& scene) { panel(scene).setSkinData(nullptr); } },
        { "EraseIntoParentDc", eraseIntoParentDc },
        // A transparent child paints the panel behind itself: the child goes on only while it
        // and the panel are there.
        inSuite(withTargets({ "ChildPaintsThrough", [](Scene& scene) { partOf<SkinPanel>(scene, "Child").repaint(); } },
            addSeeThroughChild)),
        withTargets({ "KeptChildPaintsThrough", [](Scene& scene) { partOf<SkinPanel>(scene, "Child").repaint(); } },
            addSeeThroughChildKeptOnForm),
        { "EditPaintsThrough", [](Scene& scene) { childEdit(scene).repaint(); }, addSeeThroughEdit },
        withTargets({ "FlatBoxCheckedPaintsThrough",
                        [](Scene& scene) { partOf<SkinCheckRadioBox>(scene, "Box").setChecked(true); } },
            addFlatCheckBox),
        withTargets({ "FlatBoxGrayedPaintsThrough",
                        [](Scene& scene) { partOf<SkinCheckRadioBox>(scene, "Box").setState(CheckState::Grayed); } },
            addFlatCheckBox),
        // The framed edit's new window, stacked among its siblings, has the panel erase at once
        // what it had left to paint.
        { "EditWindowMade", [](Scene& scene) {
            panel(scene).invalidate();
            childEdit(scene).handleNeeded();
        }, addEditWithoutWindow },
        // Asked to paint its look straight, a panel whose skin has no background picture still
        // paints its whole image into a DC of its parent's.
        { "EraseForcedIntoParentDc", eraseIntoParentDc,
            [](Scene& scene) {
                panel(scene).setForceBackground(true);
                dynamic_cast<PanelControlData&>(*storeOf(scene)->control(panel(scene).skinDataName())).bgPictureIndex = -1;
            } },
        // The page the raiser lies on shows: the raiser paints as it shows.
        { "PageShown", [](Scene& scene) {
            auto& sheet = partOf<tk::TabSheet>(scene, "Sheet");
            sheet.pageControl()->setActivePage(&sheet);
        }, {}, {}, placeOnHiddenPage },
        // The skinned panel the raiser lies in unfolds and shows its children again: the raiser
        // paints as it shows, and the panel goes on only while it is there.
        { "ParentUnrolls", [](Scene& scene) { skinnedHolder(scene).setRollUpState(false); },
            [](Scene& scene) {
                skinnedHolder(scene).setRollUpMode(true);
                skinnedHolder(scene).setRollUpState(true);
                settleInput();
            },
            {}, placeInSkinned<SkinPanel> },
        // Made transparent, the panel repaints, then tells its children.
        inSuite({ "SetTransparentMode", [](Scene& scene) { panel(scene).setTransparentMode(true); } }),
        // Transparent in a skinned panel whose background changes: the panel hears of it among
        // its parent's children, repaints and tells its own.
        inSuite({ "ParentBackgroundChanged",
            [](Scene& scene) { skinnedHolder(scene).setTransparentMode(true); },
            [](Scene& scene) { panel(scene).setTransparentMode(true); }, {}, placeInSkinned<SkinPanel> }),
    });
}

// Edits --------------------------------------------------------------------------------------

SkinCustomEdit& edit(Scene& scene) { return scene.raiserAs<SkinCustomEdit>(); }

// A point of the edit's window (its frame and end button lie outside the client area).
POINT windowPoint(Scene& scene, POINT at)
{
    RECT window {};
    GetWindowRect(edit(scene).handle(), &window);
    return { window.left + at.x, window.top + at.y };
}
POINT endButton(Scene& scene)
{
    const tk::Rect button = edit(scene).buttonRect();
    return windowPoint(scene, { (button.left + button.right) / 2, (button.top + button.bottom) / 2 });
}
// The middle of the side image at the left or right end of the client area.
POINT sideImage(Scene& scene, bool left)
{
    RECT client {};
    GetClientRect(edit(scene).handle(), &client);
    const int imageWidth = edit(scene).images()->width();
    POINT at { left ? imageWidth / 2 : client.right - imageWidth / 2, client.bottom / 2 };
    ClientToScreen(edit(scene).handle(), &at);
    return at;
}

// The raiser in a framed edit, named OuterEdit, that it fills: the edit is what it belongs to.
// The edit's new window and its font lay the raiser out anew, within the edit's own steps.
SkinCustomEdit& outerEdit(Scene& scene) { return partOf<SkinCustomEdit>(scene, "OuterEdit"); }
void placeInEdit(Scene& scene, const tk::ClassInfo& info)
{
    tk::Form& form = scene.makeForm();
    auto* holder = new SkinCustomEdit(&form);
    holder->setName("OuterEdit");
    holder->setParent(&scene.panel());
    holder->setBounds(Scene::raiserBounds.left, Scene::raiserBounds.top, Scene::raiserBounds.right - Scene::raiserBounds.left,
        Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    holder->setSkinData(storeOf(scene));
    auto* made = dynamic_cast<tk::Control*>(info.create(&form));
    made->setParent(holder);
    made->setAlign(tk::Align::Client);
    scene.setRaiser(made, holder);
}

void addFramedEditWays(Sweep& sweep)
{
    // The edit's hover ends on a timer: a case's edit may have seen the mouse as its form came
    // up under it, and must have let it go before the mouse comes in.
    const auto hoverGone = [](Scene& scene) {
        moveAndSettle(panelSpot(scene));
        tk::test::pumpUntil([&] { return !edit(scene).mouseIn(); }, 1000);
    };
    sweep.addWays("TbsSkinCustomEdit", "OnMouseEnter",
        preparedFirst(*sweep.waysFor(*SkinCustomEdit::staticClassInfo().parent(), "OnMouseEnter"), hoverGone));
    // The end button takes the focus at a press; a font of the edit's own sizes it (the edit's
    // own ways for these events are added with the focus ways).
    sweep.addWays("TbsSkinCustomEdit", "OnEnter", {
        { "ClickEndButton", [](Scene& scene) { clickAt(endButton(scene)); },
            [](Scene& scene) {
                edit(scene).setRightImageIndex(-1);
                focusSibling(scene);
            } },
        // A side image takes the focus at a press too, then shows itself pressed.
        { "ClickSideImage", [](Scene& scene) { clickAt(sideImage(scene, true)); }, focusSibling },
    });
    sweep.addWays("TbsSkinCustomEdit", "OnResize", {
        // The window sized through the system, as another program or the system's layout does:
        // the edit learns its new size from the window.
        { "WindowSized", [](Scene& scene) {
            SetWindowPos(edit(scene).handle(), nullptr, 0, 0, edit(scene).width() + 30, edit(scene).height(),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } },
        { "SetFont", [](Scene& scene) { edit(scene).font().setHeight(24); },
            [](Scene& scene) { edit(scene).setUseSkinFont(false); } },
        // The edit it fills, laid out in the edit's framed client area, gets a new window, which
        // lays it out in its whole area before it takes the skin's frame.
        { "OuterEditRemade", [](Scene& scene) { outerEdit(scene).recreateWnd(); },
            [](Scene& scene) { outerEdit(scene).realign(); }, {}, placeInEdit },
        // The edit it lies in gets a new font, which it takes too: without the skin's font, the
        // new font gives it a new height.
        { "OuterEditFont", [](Scene& scene) { outerEdit(scene).font().setHeight(24); },
            [](Scene& scene) {
                edit(scene).setAlign(tk::Align::None);
                edit(scene).setUseSkinFont(false);
                edit(scene).setParentFont(true);
            },
            {}, placeInEdit },
    });
    sweep.addWays("TbsSkinCustomEdit", "OnButtonClick", {
        // The test skin's end button lies where the right image would cover it.
        { "ClickButton", [](Scene& scene) { clickAt(endButton(scene)); },
            [](Scene& scene) { edit(scene).setRightImageIndex(-1); } },
    });
    // A side image's handler may delete the image list it was drawn from.
    const auto imagesTarget = [](Scene& scene) { scene.addTarget("Images", edit(scene).images()); };
    sweep.addWays("TbsSkinCustomEdit", "OnLeftButtonClick", {
        withTargets({ "ClickImage", [](Scene& scene) { clickAt(sideImage(scene, true)); } }, imagesTarget),
    });
    sweep.addWays("TbsSkinCustomEdit", "OnRightButtonClick", {
        withTargets({ "ClickImage", [](Scene& scene) { clickAt(sideImage(scene, false)); } }, imagesTarget),
    });
    // A numeric edit takes digits only.
    ownWays(sweep, SkinNumericEdit::staticClassInfo(), "OnChange", { "Typing" }, {
        { "TypeDigit", [](Scene&) { testsupport::typeText(L"7"); }, focusRaiser },
        { "SetValue", [](Scene& scene) { scene.raiserAs<SkinNumericEdit>().setValue(3); } },
        withFailingHandler({ "SetValue", [](Scene& scene) { scene.raiserAs<SkinNumericEdit>().setValue(3); } }),
        { "FocusLeaves", [](Scene& scene) { scene.sibling().setFocus(); },
            [](Scene& scene) {
                scene.sibling();
                focusRaiser(scene);
                testsupport::typeText(L"007");
                settleInput();
            } },
        // A whole number edit showing a fraction rounds it as the focus leaves: its value changes
        // after the text shown told of it.
        { "FocusLeavesRounding", [](Scene& scene) { scene.sibling().setFocus(); },
            [](Scene& scene) {
                scene.sibling();
                auto& edit = scene.raiserAs<SkinNumericEdit>();
                edit.setValueType(ValueType::Float);
                edit.setDecimal(1);
                edit.setValue(7.5);
                edit.setValueType(ValueType::Integer);
                focusRaiser(scene);
                settleInput();
            } },
        { "UpKey", [](Scene&) { testsupport::pressKey(VK_UP); },
            [](Scene& scene) {
                scene.raiserAs<SkinNumericEdit>().setSupportUpDownKeys(true);
                focusRaiser(scene);
            } },
    });
    // A password edit's window, made again with the password style, is a single-line one,
    // which tells of text set by code itself, from within the setting.
    ownWays(sweep, SkinCustomEdit::staticClassInfo(), "OnChange", {}, {
        inSuite({ "SetPasswordText", [](Scene& scene) { edit(scene).setText(L"Swept"); },
            [](Scene& scene) {
                edit(scene).setPasswordChar(L'*');
                edit(scene).recreateWnd();
            } }),
    });
}

// The store ----------------------------------------------------------------------------------

SkinData& store(Scene& scene) { return scene.raiserAs<SkinData>(); }

void addStoreWays(Sweep& sweep)
{
    sweep.addWays("TbsSkinData", "OnLoadData", {
        { "LoadSkin", [](Scene& scene) { loadTestSkin(store(scene)); } },
        { "SetCompressedStoredSkin", [](Scene& scene) { store(scene).setCompressedStoredSkin(&partOf<CompressedStoredSkin>(scene, "Stored")); },
            [](Scene& scene) {
                auto* stored = new CompressedStoredSkin(scene.form());
                stored->setName("Stored");
                stored->loadFromSkinData(store(scene));
            } },
        { "SkinListIndex", [](Scene& scene) { store(scene).setSkinIndex(1); },
            [](Scene& scene) {
                auto* list = new CompressedSkinList(scene.form());
                list->setName("Skins");
                for (int i = 0; i < 2; ++i)
                    static_cast<SkinListItem*>(list->skins().add())->skin().loadFromSkinData(store(scene));
                store(scene).setSkinList(list);
            } },
    });
}

} // namespace

void addPanelEditAndStoreWays(Sweep& sweep)
{
    addPanelWays(sweep);
    addFramedEditWays(sweep);
    addStoreWays(sweep);
}

} // namespace skin::sweep
