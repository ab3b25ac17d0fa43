#pragma once
// A menu: a tree of items under items(), turned into a system menu on demand and built
// again whenever an item changes. Items show their own bitmap or an image of the menu's
// image list; the menu keeps the bitmaps of the system menu it built.

#include "toolkit/base/Component.h"
#include "toolkit/gui/MenuItem.h"

#include <memory>
#include <vector>

#include <windows.h>

namespace tk {

class ImageListComponent;

class Menu : public Component {
public:
    explicit Menu(Component* owner = nullptr);
    ~Menu() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    MenuItem& items() { return *m_items; }
    const MenuItem& items() const { return *m_items; }
    HMENU handle();
    bool handleAllocated() const { return m_handle != nullptr; }

    ImageListComponent* images() const { return m_images; }
    void setImages(ImageListComponent* images);

    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;
    void notification(Component* component, Operation operation) override;
    void loaded() override;
    // Called when an item changed: the system menu is built again.
    virtual void menuChanged();

protected:
    virtual HMENU createHandle() const = 0;

private:
    friend class MenuItem;
    // The bitmap an item shows in the system menu being built, or null: its own bitmap,
    // else its image of the image list drawn on the menu colour.
    HBITMAP itemBitmap(MenuItem& item);
    void releaseBitmaps(std::vector<HBITMAP>& bitmaps);

    std::unique_ptr<MenuItem> m_items;
    HMENU m_handle { nullptr };
    ImageListComponent* m_images { nullptr };
    std::vector<HBITMAP> m_bitmaps;
};

} // namespace tk
