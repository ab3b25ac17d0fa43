#include "toolkit/graphics/SystemColorSource.h"

#include <gtest/gtest.h>

#include <map>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {
namespace {

// Answers the colours of its table and counts how often it is asked.
class TableSource : public SystemColorSource {
public:
    explicit TableSource(std::map<int, Color> colors)
        : m_colors(std::move(colors))
    {
    }
    std::optional<Color> systemColor(int index) const override
    {
        ++asked;
        const auto found = m_colors.find(index);
        return found == m_colors.end() ? std::nullopt : std::optional<Color>(found->second);
    }
    void setColor(int index, Color color) { m_colors[index] = color; }

    mutable int asked = 0;

private:
    std::map<int, Color> m_colors;
};

// Removes whatever source a test left behind.
class SystemColorSourceTest : public ::testing::Test {
protected:
    void TearDown() override { removeSystemColorSource(systemColorSource()); }
};

constexpr Color SkinFace = rgb(1, 2, 3);

TEST_F(SystemColorSourceTest, RedirectsTheColoursTheSourceAnswers)
{
    const Color realFace = realSystemColor(15);
    EXPECT_EQ(systemColor(15), realFace);

    // 13 names the button face and 5 names itself: both take the system's values, without
    // asking the source again.
    TableSource source({ { 15, SkinFace }, { 13, colors::BtnFace }, { 5, colors::Window }, { 8, 0x7F123456 } });
    ASSERT_TRUE(installSystemColorSource(&source));
    EXPECT_EQ(systemColorSource(), &source);
    EXPECT_EQ(colorToRgb(colors::BtnFace), SkinFace);
    EXPECT_EQ(systemColor(15), SkinFace);
    source.asked = 0;
    EXPECT_EQ(colorToRgb(colors::Highlight), realFace);
    EXPECT_EQ(colorToRgb(colors::Window), realSystemColor(5));
    EXPECT_EQ(source.asked, 2);
    EXPECT_EQ(colorToRgb(colors::WindowText), 0x123456);
    EXPECT_EQ(colorToRgb(colors::BtnText), realSystemColor(18));
    EXPECT_EQ(colorToRgb(colors::Red), colors::Red);

    removeSystemColorSource(&source);
    EXPECT_EQ(systemColorSource(), nullptr);
    EXPECT_EQ(colorToRgb(colors::BtnFace), realFace);
}

TEST_F(SystemColorSourceTest, OneSourceServesAtATime)
{
    TableSource first(std::map<int, Color> { { 15, SkinFace } });
    TableSource second(std::map<int, Color> { { 15, rgb(9, 9, 9) } });

    // A failed install leaves redirection off.
    EXPECT_FALSE(installSystemColorSource(nullptr));
    EXPECT_EQ(systemColorSource(), nullptr);
    EXPECT_EQ(systemColor(15), realSystemColor(15));

    ASSERT_TRUE(installSystemColorSource(&first));
    EXPECT_TRUE(installSystemColorSource(&first));
    EXPECT_FALSE(installSystemColorSource(&second));
    removeSystemColorSource(&second);
    removeSystemColorSource(nullptr);
    EXPECT_EQ(systemColor(15), SkinFace);

    removeSystemColorSource(&first);
    ASSERT_TRUE(installSystemColorSource(&second));
    EXPECT_EQ(systemColor(15), rgb(9, 9, 9));
}

#ifdef _WIN32
COLORREF brushColor(HBRUSH brush)
{
    LOGBRUSH info {};
    EXPECT_EQ(GetObjectW(brush, sizeof(info), &info), static_cast<int>(sizeof(info)));
    return info.lbColor;
}

TEST_F(SystemColorSourceTest, KeepsOneBrushPerRedirectedIndex)
{
    EXPECT_EQ(systemColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));

    TableSource source({ { COLOR_BTNFACE, SkinFace }, { COLOR_WINDOW, colors::Window } });
    ASSERT_TRUE(installSystemColorSource(&source));
    const HBRUSH face = systemColorBrush(COLOR_BTNFACE);
    EXPECT_NE(face, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(brushColor(face), static_cast<COLORREF>(SkinFace));
    EXPECT_EQ(brushColor(systemColorBrush(COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(systemColorBrush(COLOR_HIGHLIGHT), GetSysColorBrush(COLOR_HIGHLIGHT));

    // Wine counts no GDI objects (it answers 0), so there the one live handle for all
    // requests is what shows that no brush is made per request.
    const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(systemColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects);
    EXPECT_EQ(GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));

    // A new colour replaces the brush; the old one is freed.
    source.setColor(COLOR_BTNFACE, rgb(200, 100, 50));
    const HBRUSH changed = systemColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(brushColor(changed), static_cast<COLORREF>(rgb(200, 100, 50)));
    EXPECT_EQ(GetObjectType(face), 0u);

    removeSystemColorSource(&source);
    EXPECT_EQ(GetObjectType(changed), 0u);
    EXPECT_EQ(systemColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
}
#endif

} // namespace
} // namespace tk
