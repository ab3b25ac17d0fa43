// A ribbon stored in a form's layout and read back: its tabs with their pages, its quick
// buttons with their menus, its application button's settings, its application menu with its
// items, pages, image lists and hint, all read into a new form equal to what was written, and
// written again byte for byte the same.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Writer.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skin {
namespace {

// A form that offers the handlers its layout binds.
class RibbonForm : public tk::Form {
public:
    RibbonForm()
    {
        tk::registerGuiClasses();
        registerRibbonClasses();
        for (const char* name : { "QuickClick", "ItemClick", "PageChanged" })
            publishHandler(name, tk::NotifyEvent::Function([this, name](tk::Persistent*) { calls.push_back(name); }));
    }
    std::vector<std::string> calls;
};

tk::ImageListComponent* imageList(tk::Form& form, const std::string& name)
{
    auto* list = new tk::ImageListComponent(&form);
    list->setName(name);
    tk::Bitmap strip;
    strip.setSize(32, 16);
    strip.canvas().brush().setColor(0x00FF00);
    strip.canvas().fillRect({ 0, 0, 32, 16 });
    list->setStrip(strip);
    return list;
}

SkinPopupMenu* popupMenu(tk::Form& form, const std::string& name, const wchar_t* caption)
{
    auto* menu = new SkinPopupMenu(&form);
    menu->setName(name);
    auto* item = new tk::MenuItem(&form);
    item->setName(name + "Item");
    item->setCaption(caption);
    menu->items().add(item);
    return menu;
}

// The layout: three tabs (the middle one selected), two quick buttons with menus, a captioned
// application button and an application menu of five items, the third with a page.
void designRibbon(RibbonForm& form)
{
    form.setName("RibbonForm");
    form.setClientSize(500, 300);
    auto* hint = new SkinHint(&form);
    hint->setName("Hints");
    tk::ImageListComponent* quickImages = imageList(form, "QuickImages");
    tk::ImageListComponent* itemImages = imageList(form, "ItemImages");

    auto* menu = new AppMenu(&form);
    menu->setName("FileMenu");
    menu->setParent(&form);
    menu->setItemWidth(140);
    menu->setItemImageList(itemImages);
    menu->setItemPageImageList(quickImages);
    menu->setBackButtonImageList(itemImages);
    menu->setSkinHint(hint);
    menu->onChangePage.bind("PageChanged", [](tk::Persistent*) {});
    for (const wchar_t* caption : { L"Создать", L"Открыть", L"Печать", L"Сохранить", L"Выход" }) {
        AppMenuItem& item = menu->addItem();
        item.setCaption(caption);
        item.setImageIndex(menu->itemCount() - 1);
    }
    menu->item(3).setEnabled(false);
    menu->item(4).onClick.bind("ItemClick", [](tk::Persistent*) {});
    auto* page = new AppMenuPage(&form);
    page->setName("PrintPage");
    page->setDefaultWidth(200);
    menu->item(2).setPage(page);
    menu->setActivePage(page);
    auto* panel = new tk::Panel(&form);
    panel->setName("PrintPanel");
    panel->setParent(page);
    panel->setBounds(10, 10, 120, 40);
    page->setFirstActiveControl(panel);

    auto* ribbon = new Ribbon(&form);
    ribbon->setName("Ribbon");
    ribbon->setParent(&form);
    for (const wchar_t* caption : { L"&Главная", L"&Вставка", L"Вид" })
        ribbon->addTab().page->setCaption(caption);
    ribbon->setTabIndex(1);
    auto* tabPanel = new tk::Panel(&form);
    tabPanel->setName("TabPanel");
    tabPanel->setParent(ribbon->tab(1).page.get());
    tabPanel->setBounds(4, 4, 60, 30);
    ribbon->setButtonsImageList(quickImages);
    ribbon->setButtonsShowHint(true);
    ribbon->setSkinHint(hint);
    const char* menuNames[] = { "QuickMenu1", "QuickMenu2" };
    for (int i = 0; i < 2; ++i) {
        RibbonButton& button = ribbon->addButton();
        button.setImageIndex(i);
        button.setCaption(i == 0 ? L"Печать" : L"");
        button.hint = L"Кнопка " + std::to_wstring(i + 1);
        button.setPopupMenu(popupMenu(form, menuNames[i], L"Пункт"));
    }
    ribbon->button(1).setEnabled(false);
    ribbon->button(0).onClick.bind("QuickClick", [](tk::Persistent*) {});
    ribbon->setAppButtonCaption(L"Файл");
    ribbon->setAppButtonMargin(3);
    ribbon->setAppButtonSpacing(6);
    ribbon->setAppButtonWidth(70);
    ribbon->setAppButtonImageList(quickImages);
    ribbon->setAppButtonImageIndex(1);
    ribbon->setAppButtonPopupMenu(popupMenu(form, "AppPopup", L"Свойства"));
    ribbon->setTabBoldStyle(true);
    ribbon->setAppMenu(menu);
}

std::string layoutOf(tk::Form& form)
{
    tk::MemoryStream stream;
    tk::Writer(stream).writeRootComponent(form);
    return stream.dataString();
}

// The components a layout's text holds.
int objectCount(const std::string& text)
{
    int count = 0;
    for (std::size_t at = text.find("object "); at != std::string::npos; at = text.find("object ", at + 1))
        ++count;
    return count;
}

int countOf(const tk::Component& parent, const tk::ClassInfo& info)
{
    int count = 0;
    for (const tk::Control* control : dynamic_cast<const tk::WinControl&>(parent).controls())
        count += &control->classInfo() == &info;
    return count;
}

TEST(RibbonStore, AStoredRibbonReadsBackEqualAndWritesTheSameBytesAgain)
{
    RibbonForm designed;
    designRibbon(designed);
    const std::string written = layoutOf(designed);

    RibbonForm copy;
    tk::MemoryStream stream(written);
    stream.setName("RibbonForm layout");
    copy.loadLayout(stream);
    EXPECT_EQ(tk::componentToText(copy), tk::componentToText(designed));
    EXPECT_TRUE(layoutOf(copy) == written) << "written again byte for byte the same";

    auto* ribbon = dynamic_cast<Ribbon*>(copy.findComponent("Ribbon"));
    auto* menu = dynamic_cast<AppMenu*>(copy.findComponent("FileMenu"));
    ASSERT_TRUE(ribbon && menu);
    // One application button, the ribbon's own, with the stored settings.
    EXPECT_EQ(countOf(*ribbon, AppButton::staticClassInfo()), 1);
    ASSERT_NE(ribbon->appButton(), nullptr);
    EXPECT_EQ(ribbon->appButton()->caption(), L"Файл");
    EXPECT_EQ(ribbon->appButton()->margin(), 3);
    EXPECT_EQ(ribbon->appButton()->spacing(), 6);
    EXPECT_EQ(ribbon->appButton()->width(), 70);
    EXPECT_EQ(ribbon->appButtonImageIndex(), 1);
    EXPECT_EQ(ribbon->appButtonImageList(), copy.findComponent("QuickImages"));
    EXPECT_EQ(ribbon->appButtonPopupMenu(), copy.findComponent("AppPopup"));

    // The tabs with their pages, the middle one selected and alone shown.
    ASSERT_EQ(ribbon->tabCount(), 3);
    const wchar_t* captions[] = { L"&Главная", L"&Вставка", L"Вид" };
    for (int i = 0; i < 3; ++i) {
        RibbonPage* page = ribbon->tab(i).page.get();
        ASSERT_NE(page, nullptr) << i;
        EXPECT_EQ(page->name(), "bsRibbonPage" + std::to_string(i + 1));
        EXPECT_EQ(page->caption(), captions[i]);
        EXPECT_EQ(page->ribbon(), ribbon);
        EXPECT_EQ(page->visible(), i == 1) << i;
    }
    EXPECT_EQ(ribbon->tabIndex(), 1);
    EXPECT_EQ(ribbon->activePage(), copy.findComponent("bsRibbonPage2"));
    EXPECT_TRUE(ribbon->tabBoldStyle());

    // The quick buttons with their menus and handler.
    ASSERT_EQ(ribbon->buttonCount(), 2);
    EXPECT_EQ(ribbon->buttonsImageList(), copy.findComponent("QuickImages"));
    EXPECT_EQ(ribbon->skinHint(), copy.findComponent("Hints"));
    EXPECT_EQ(ribbon->button(0).popupMenu(), copy.findComponent("QuickMenu1"));
    EXPECT_EQ(ribbon->button(1).popupMenu(), copy.findComponent("QuickMenu2"));
    EXPECT_EQ(ribbon->button(0).caption(), L"Печать");
    EXPECT_EQ(ribbon->button(1).hint, L"Кнопка 2");
    EXPECT_EQ(ribbon->button(1).imageIndex(), 1);
    EXPECT_FALSE(ribbon->button(1).enabled());
    ribbon->button(0).onClick(ribbon);

    // The application menu with its items, the page of the third and its links.
    EXPECT_EQ(ribbon->appMenu(), menu);
    EXPECT_EQ(menu->ribbon(), ribbon);
    ASSERT_EQ(menu->itemCount(), 5);
    EXPECT_EQ(menu->item(0).caption(), L"Создать");
    EXPECT_EQ(menu->item(4).imageIndex(), 4);
    EXPECT_FALSE(menu->item(3).enabled());
    auto* page = dynamic_cast<AppMenuPage*>(copy.findComponent("PrintPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->item(2).page(), page);
    EXPECT_EQ(menu->activePage(), page);
    EXPECT_EQ(page->appMenu(), menu);
    EXPECT_EQ(page->defaultWidth(), 200);
    EXPECT_EQ(page->firstActiveControl(), copy.findComponent("PrintPanel"));
    EXPECT_EQ(menu->itemWidth(), 140);
    EXPECT_EQ(menu->itemImageList(), copy.findComponent("ItemImages"));
    EXPECT_EQ(menu->itemPageImageList(), copy.findComponent("QuickImages"));
    EXPECT_EQ(menu->backButtonImageList(), copy.findComponent("ItemImages"));
    EXPECT_EQ(menu->skinHint(), copy.findComponent("Hints"));
    menu->item(4).onClick(ribbon);
    menu->onChangePage(menu);
    EXPECT_EQ(copy.calls, (std::vector<std::string> { "QuickClick", "ItemClick", "PageChanged" }));
}

// Written alone, the ribbon and the menu keep their own parts (the application button, the
// column's scroll bar) out of their children: a reader would add a second one beside the one
// each makes itself.
TEST(RibbonStore, TheRibbonsAndTheMenusOwnPartsAreNoStoredChildren)
{
    RibbonForm form;
    auto* ribbon = new Ribbon(&form);
    ribbon->setName("Ribbon");
    ribbon->setParent(&form);
    auto* menu = new AppMenu(&form);
    menu->setName("FileMenu");
    menu->setParent(&form);
    for (int i = 0; i < 20; ++i)
        menu->addItem();
    menu->updateScrollInfo();
    ASSERT_NE(menu->scrollBar(), nullptr);
    EXPECT_EQ(objectCount(tk::componentToText(*ribbon)), 1);
    EXPECT_EQ(objectCount(tk::componentToText(*menu)), 1);
}

} // namespace
} // namespace skin
