#pragma once
// A Windows icon as a graphic, so that an image control can show it. The icon either belongs
// to the object, which destroys it, or is shared: a system icon from LoadIconW belongs to the
// system, and the object only draws it. Icons are not stored in layouts.

#include "toolkit/graphics/Graphic.h"

#include <windows.h>

namespace tk {

class Icon : public Graphic {
public:
    Icon() = default;
    ~Icon() override;
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    // The shared system icon of the given IDI_ number (32512..32518); an empty icon for 0 or
    // a number the system does not know.
    static std::unique_ptr<Icon> system(int id);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    // A shared icon's copy shares it too; an owned icon's copy owns a copy of the icon.
    std::unique_ptr<Graphic> clone() const override;

    HICON handle() const { return m_handle; }
    bool ownsHandle() const { return m_owned; }
    // Shows `icon`; owned, the object destroys it when it lets it go.
    void setHandle(HICON icon, bool owned);
    // Gives the icon up to the caller without destroying it.
    HICON releaseHandle();

    int width() const override { return m_size.cx; }
    int height() const override { return m_size.cy; }

    // Icons come from the system or from code, never from stored bytes: both throw.
    size_t loadFromBytes(std::span<const std::uint8_t> data, std::string_view source) override;
    std::vector<std::uint8_t> saveToBytes() const override;

    // The icon drawn at its size with straight alpha.
    PixelBuffer toPixels() const override;
    void draw(Canvas& canvas, const Rect& rect) const override;

protected:
    void assignGraphic(const Graphic& source) override;

private:
    void reset();

    HICON m_handle { nullptr };
    bool m_owned { false };
    SIZE m_size {};
};

} // namespace tk
