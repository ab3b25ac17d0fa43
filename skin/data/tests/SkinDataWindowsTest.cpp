#include "TestSkin.h"

#include "FreedPageHeap.h"
#include "ScreenPixels.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/SystemColorSource.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Memo.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace skin {
namespace {

// A skin message as a form heard it.
struct Heard {
    std::string form;
    unsigned message;
    bool operator==(const Heard&) const = default;
    friend void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.form << ':' << std::hex << heard.message; }
};

// A form that notes every skin message of the expected store.
class ListeningForm : public tk::Form {
public:
    ListeningForm(std::string name, std::vector<Heard>& log, const SkinData*& store)
        : m_name(std::move(name)), m_log(log), m_store(store)
    {
    }

protected:
    void wndProc(tk::Message& message) override
    {
        if (message.msg >= msg::BeforeChangeSkinData && message.msg <= msg::AfterChangeSkinData) {
            EXPECT_EQ(message.wParam, reinterpret_cast<WPARAM>(m_store));
            EXPECT_EQ(message.lParam, static_cast<LPARAM>(msg::StoreBroadcastTag));
            m_log.push_back({ m_name, message.msg });
        }
        tk::Form::wndProc(message);
    }

private:
    std::string m_name;
    std::vector<Heard>& m_log;
    const SkinData*& m_store;
};

// A layered border window of a skinned form, which broadcasts pass by.
class LayerWindowForm : public ListeningForm {
public:
    using ListeningForm::ListeningForm;

protected:
    void createParams(tk::CreateParams& params) override
    {
        ListeningForm::createParams(params);
        params.className = L"TbsFormLayerWindow";
    }
};

struct Forms {
    std::vector<Heard> log;
    const SkinData* store = nullptr;
    ListeningForm first { "first", log, store };
    LayerWindowForm layer { "layer", log, store };
    ListeningForm second { "second", log, store };
};

// Each message in turn to the forms in the order given: the first message goes out while the
// old skin is in the store, the two others once the new one is.
std::vector<Heard> inTurn(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<Heard> heard;
    for (unsigned message : { msg::BeforeChangeSkinData, msg::ChangeSkinData, msg::AfterChangeSkinData })
        for (const std::string& form : message == msg::BeforeChangeSkinData ? before : after)
            heard.push_back({ form, message });
    return heard;
}

std::vector<Heard> inTurn(const std::vector<std::string>& order)
{
    return inTurn(order, order);
}

void makeSkin(tk::MemIniFile& ini, skin::test::MemorySkinFiles& files, int layerPictureIndex)
{
    skin::test::makeTestSkin(ini, files);
    ini.writeInteger("LAYERFRAME", "pictureindex", layerPictureIndex);
}

bool asWindowIsMade(unsigned message)
{
    return message < WM_USER;
}

bool asChangeBegins(unsigned message)
{
    return message == msg::BeforeChangeSkinData;
}

// A window procedure that a program put in front of the form's own deletes what `target`
// watches at the first message `at` picks.
template <typename T>
void deleteAt(tk::Form& form, const tk::ComponentWatch<T>& target, bool (*at)(unsigned message))
{
    form.setWindowProc([&target, at, original = form.windowProc()](tk::Message& message) {
        if (at(message.msg) && target)
            delete target.get();
        original(message);
    });
}

TEST(SkinDataWindowsTest, FormsHearInCreationOrderAndLayerWindowsNothing)
{
    Forms forms;
    SkinData store;
    forms.store = &store;
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
}

// The broadcast makes the window of a form that had none; a window procedure a program put in
// front of the form's deletes the last form made as the window is made: that form hears nothing,
// and the others hear the store once.
TEST(SkinDataWindowsTest, AFormDeletedAsAnotherFormsWindowIsMadeForTheBroadcastHearsNothing)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    std::vector<Heard> log;
    SkinData store;
    const SkinData* heardStore = &store;
    ListeningForm first { "first", log, heardStore };
    ListeningForm second { "second", log, heardStore };
    auto* deleted = new ListeningForm("deleted", log, heardStore);
    const tk::ComponentWatch<tk::Form> deletedAlive(deleted);
    deleteAt(first, deletedAlive, asWindowIsMade);
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_FALSE(deletedAlive);
    EXPECT_EQ(log, inTurn({ "first", "second" }));
}

// The same window procedure deletes the store instead. As it makes the first form's window, the
// broadcast ends at once, making no other form's window and telling no form; as the first form
// hears the change begin, the forms after it hear nothing of the store that went.
TEST(SkinDataWindowsTest, AStoreDeletedByAFormsWindowProcedureEndsTheBroadcastThere)
{
    struct Case {
        const char* when;
        bool (*at)(unsigned message);
        bool secondWindowMade;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        { "as the window is made", asWindowIsMade, false, {} },
        { "as the change begins", asChangeBegins, true, { { "first", msg::BeforeChangeSkinData } } },
    };
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        std::vector<Heard> log;
        auto* store = new SkinData();
        const tk::ComponentWatch<SkinData> storeAlive(store);
        const SkinData* heardStore = store;
        ListeningForm first { "first", log, heardStore };
        ListeningForm second { "second", log, heardStore };
        deleteAt(first, storeAlive, c.at);
        tk::MemIniFile ini;
        skin::test::MemorySkinFiles files;
        makeSkin(ini, files, -1);
        store->loadFromIni(ini, "", files);
        EXPECT_FALSE(storeAlive);
        EXPECT_EQ(second.handleAllocated(), c.secondWindowMade);
        EXPECT_EQ(log, c.heard);
    }
}

TEST(SkinDataWindowsTest, WithALayeredFrameTheLastCreatedHearsFirst)
{
    Forms forms;
    SkinData store;
    forms.store = &store;
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, 0);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }, { "second", "first" }));

    // Without layered borders the frame does not turn the order round.
    forms.log.clear();
    store.setShowLayeredBorders(false);
    store.clearSkin();
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
}

TEST(SkinDataWindowsTest, TheOwnerFormWithoutLayeredBordersHearsFirstAndOnce)
{
    Forms forms;
    // The form owns the store and frees it.
    auto* store = new SkinData(&forms.second);
    forms.store = store;
    store->setShowLayeredBorders(false);
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, 0);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "second", "first" }));

    // With layered borders the owner hears in its turn.
    forms.log.clear();
    store->setShowLayeredBorders(true);
    makeSkin(ini, files, -1);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "second", "first" }, { "first", "second" }));
}

TEST(SkinDataWindowsTest, AFailingLoadStillTellsEveryFormBeforeTheErrorGoesOn)
{
    Forms forms;
    auto* store = new SkinData(&forms.first);
    forms.store = store;
    store->setShowLayeredBorders(false);
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    files.files.erase(skin::test::testSkinPictureNames[1]);
    bool emptyAfterAll = false;
    try {
        store->loadFromIni(ini, "", files);
        ADD_FAILURE() << "the load did not raise";
    } catch (const tk::Exception&) {
        // The forms have heard the whole protocol by the time the error arrives.
        emptyAfterAll = store->empty() && !store->changeSkinDataProcess();
        EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
    }
    EXPECT_TRUE(emptyAfterAll);
}

// The program's OnLoadData fails once the new skin is read: the forms, which froze their
// painting at the change's first message, have heard the rest of it by the time the error goes on.
TEST(SkinDataWindowsTest, ALoadWhoseHandlerFailsStillTellsEveryFormBeforeTheErrorGoesOn)
{
    Forms forms;
    auto* store = new SkinData(&forms.first);
    forms.store = store;
    store->setShowLayeredBorders(false);
    store->onLoadData = [](tk::Persistent*) { throw tk::Exception("the program refused the skin"); };
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    EXPECT_THROW(store->loadFromIni(ini, "", files), tk::Exception);
    EXPECT_FALSE(store->changeSkinDataProcess());
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
}

// The pixel on the screen at a client point of a window.
COLORREF screenPixel(HWND window, POINT point)
{
    return testsupport::clientPixel(window, point.x, point.y);
}

void repaint(tk::Form& form)
{
    RedrawWindow(form.handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    tk::test::pumpFor(50);
}

COLORREF brushColor(HBRUSH brush)
{
    LOGBRUSH logBrush {};
    GetObjectW(brush, sizeof logBrush, &logBrush);
    return logBrush.lbColor;
}

TEST(SkinDataWindowsTest, AServingStoreColoursTheToolkitsWindowsOnTheScreen)
{
    const COLORREF skinWindow = tk::rgb(70, 80, 90);
    const COLORREF skinHighlight = tk::rgb(10, 20, 30);
    tk::Form form;
    form.setBounds(60, 60, 320, 200);
    form.setColor(tk::colors::Window);
    auto* memo = tk::test::place<tk::Memo>(form, 10, 10, 280, 120);
    memo->setText(L"АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя");
    form.show();
    tk::test::pumpFor(50);
    const POINT formPoint { 300, 160 };
    const POINT memoPoint { 280, 120 };
    const COLORREF systemWindow = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(systemWindow, skinWindow);
    ASSERT_EQ(screenPixel(form.handle(), formPoint), systemWindow);

    SkinData store;
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    ini.writeInteger("SKINCOLORS", "cwindow", static_cast<int>(skinWindow));
    ini.writeInteger("SKINCOLORS", "chighlight", static_cast<int>(skinHighlight));
    store.setSystemColorHooks({ SystemColorHook::Window, SystemColorHook::HighLight });
    store.setChangeSystemColors(true);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    repaint(form);
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), skinWindow);
    EXPECT_EQ(tk::colorToRgb(tk::colors::Highlight), skinHighlight);
    EXPECT_EQ(tk::colorToRgb(tk::colors::BtnFace), GetSysColor(COLOR_BTNFACE));
    // The system's own colours stay; the toolkit's form and the memo's background follow.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), systemWindow);
    EXPECT_EQ(screenPixel(form.handle(), formPoint), skinWindow);
    EXPECT_EQ(screenPixel(memo->handle(), memoPoint), skinWindow);
    EXPECT_EQ(brushColor(tk::systemColorBrush(COLOR_HIGHLIGHT)), skinHighlight);

    // Brushes of served colours are made once per colour, whoever asks how often, and a
    // brush whose colour changed is freed. (Wine counts no GDI objects per process, so the
    // handles themselves are watched.)
    const HBRUSH highlightBrush = tk::systemColorBrush(COLOR_HIGHLIGHT);
    const HBRUSH windowBrush = tk::systemColorBrush(COLOR_WINDOW);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(tk::systemColorBrush(COLOR_HIGHLIGHT), highlightBrush);
        ASSERT_EQ(tk::systemColorBrush(COLOR_WINDOW), windowBrush);
    }
    HBRUSH previous = highlightBrush;
    for (int i = 0; i < 10000; ++i) {
        store.skinColors.highlight = tk::rgb(static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(i >> 8));
        const HBRUSH changed = tk::systemColorBrush(COLOR_HIGHLIGHT);
        ASSERT_EQ(GetObjectType(previous), 0u) << i;
        ASSERT_EQ(brushColor(changed), static_cast<COLORREF>(store.skinColors.highlight));
        previous = changed;
    }
    store.skinColors.highlight = skinHighlight;

    const HBRUSH servedBrush = tk::systemColorBrush(COLOR_WINDOW);
    store.clearSkin();
    // The service ends with the skin, and its brushes go with it.
    EXPECT_EQ(GetObjectType(servedBrush), 0u);
    EXPECT_EQ(tk::systemColorBrush(COLOR_WINDOW), GetSysColorBrush(COLOR_WINDOW));
    repaint(form);
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), systemWindow);
    EXPECT_EQ(screenPixel(form.handle(), formPoint), systemWindow);
    EXPECT_EQ(screenPixel(memo->handle(), memoPoint), systemWindow);

    // The default skin colours are system colours: served, they give the system's.
    ini.eraseSection("SKINCOLORS");
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_TRUE(store.servesSystemColors());
    EXPECT_EQ(tk::colorToRgb(tk::colors::Highlight), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(brushColor(tk::systemColorBrush(COLOR_WINDOW)), systemWindow);
    store.setChangeSystemColors(false);
}

} // namespace
} // namespace skin
