#pragma once
// Pages behind tabs: each TabSheet child is a page whose caption (and image from the
// control's image list) shows on its tab; the active page is shown, the others hidden.

#include "toolkit/gui/WinControl.h"

#include <new>
#include <vector>

#include <commctrl.h>

namespace tk {

class ImageListComponent;
class TabSheet;

class PageControl : public WinControl {
public:
    explicit PageControl(Component* owner = nullptr);
    ~PageControl() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::vector<TabSheet*>& pages() const { return m_pages; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    TabSheet* page(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    TabSheet* activePage() const { return m_activePage; }
    void setActivePage(TabSheet* page);
    int activePageIndex() const;
    void setActivePageIndex(int index);
    // The image list whose images the tabs show by their image index.
    ImageListComponent* images() const { return m_images; }
    void setImages(ImageListComponent* images);

    void loaded() override;
    void notification(Component* component, Operation operation) override;
    NotifyEvent onChange;

protected:
    void createParams(CreateParams& params) override;
    void createHandle() override;
    void adjustClientRect(RECT& rect) const override;
    void alignControls(RECT& rect) override;
    void cnNotify(Message& message) override;
    void keyDown(WORD& key, ShiftState shift) override;

private:
    friend class TabSheet;
    void insertPage(TabSheet* page);
    void removePage(TabSheet* page);
    void updateTabs();
    int tabIndexOf(const TabSheet* page) const;
    // The page whose tab shows at the index among the visible tabs, or null.
    TabSheet* pageOfTab(int tab) const;
    // Shows the page the user chose and tells of the change.
    void changeTo(TabSheet* page);

    std::vector<TabSheet*> m_pages;
    TabSheet* m_activePage { nullptr };
    void applyImages();

    ImageListComponent* m_images { nullptr };
};

class TabSheet : public WinControl {
public:
    explicit TabSheet(Component* owner = nullptr);
    ~TabSheet() override;
    // A page deleted while it is shown shows another page in its place, whose OnShow may delete
    // this page again, as it sees it still there: that deletion leaves it to the one under way.
    static void operator delete(TabSheet* page, std::destroying_delete_t);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    PageControl* pageControl() const { return m_pageControl; }
    void setPageControl(PageControl* control) { setParent(control); }
    void setParent(WinControl* parent) override;
    int pageIndex() const;
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    bool tabVisible() const { return m_tabVisible; }
    void setTabVisible(bool visible);

    NotifyEvent onShow;
    NotifyEvent onHide;

protected:
    void cmTextChanged(Message& message) override;
    void cmVisibleChanged(Message& message) override;

private:
    friend class PageControl;
    PageControl* m_pageControl { nullptr };
    int m_imageIndex { -1 };
    bool m_tabVisible { true };
    // Set as its deletion begins.
    bool m_deleting { false };
};

} // namespace tk
