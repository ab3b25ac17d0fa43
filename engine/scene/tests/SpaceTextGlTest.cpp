// 3D text on the real driver, with the fonts Wine substitutes (no glyph metrics are assumed):
// texts of one font setting share a font entry whose display lists go with the last of them,
// characters outside a text's block draw nothing, and glyphs of no height are not scaled.

#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/Projection.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/SpaceText.h"
#include "toolkit/base/ObjectText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int textViewWidth = 240;
constexpr int textViewHeight = 120;

class SpaceTextGlTest : public ::testing::Test {
protected:
    SpaceTextGlTest()
    {
        registerSceneClasses();
        m_context.createContext(nullptr);
        m_context.activate();
        m_root.setObjectStyle({ ObjectStyle::DirectDraw });
    }
    ~SpaceTextGlTest() override
    {
        m_root.destroyHandles();
        m_root.deleteChildren();
        m_context.deactivate();
    }

    SpaceText* addText(const std::string& text, SpaceTextCharRange range = SpaceTextCharRange::Default)
    {
        auto* object = m_root.addNewChild<SpaceText>();
        object->setText(text);
        object->setCharacterRange(range);
        return object;
    }

    // The frame's pixels, the view showing x in -0.5..3.5 and y in -0.5..1.5 font units.
    std::vector<std::uint8_t> render()
    {
        EntryPoints& gl = m_context.gl();
        gl.viewport(0, 0, textViewWidth, textViewHeight);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Transformation& stack = m_context.pipelineTransformation();
        stack.setProjectionMatrix(createOrthoMatrix(-0.5f, 3.5f, -0.5f, 1.5f, -10, 10));
        stack.setViewMatrix(Matrix4f::identity());
        RenderContextInfo rci;
        rci.glStates = &m_context.glStates();
        rci.pipelineTransformation = &stack;
        rci.objectsSorting = ObjectsSorting::None;
        rci.visibilityCulling = VisibilityCulling::None;
        m_root.render(rci);
        gl.finish();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(textViewWidth * textViewHeight * 4));
        gl.readPixels(0, 0, textViewWidth, textViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static int litPixels(const std::vector<std::uint8_t>& pixels)
    {
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0 ? 1 : 0;
        return lit;
    }

    engine::test::WindowContext m_context { textViewWidth + 80, textViewHeight + 80 };
    BaseSceneObject m_root;
};

TEST_F(SpaceTextGlTest, TextsOfOneFontShareAnEntryFreedWithTheLast)
{
    auto* first = addText("Mount");
    auto* second = addText("Load");
    second->font().setName(L"ARIAL");
    const int entriesBefore = fontManager().entryCount();
    EXPECT_GT(litPixels(render()), 0);
    FontEntry* entry = first->fontEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(second->fontEntry(), entry);
    EXPECT_EQ(entry->refCount, 2);
    EXPECT_EQ(fontManager().entryCount(), entriesBefore + 1);
    const GLuint base = entry->handle.handle();
    ASSERT_NE(base, 0u);
    EntryPoints& gl = m_context.gl();
    EXPECT_TRUE(gl.isList(base + 'M'));
    EXPECT_GT(first->textWidth(), 0);
    EXPECT_GT(first->textMaxHeight(), 0);

    // A change that is no font change rebuilds the text's list and keeps the block.
    first->setOblique(15);
    render();
    EXPECT_EQ(first->fontEntry(), entry);
    EXPECT_EQ(entry->refCount, 2);

    delete first;
    EXPECT_TRUE(gl.isList(base + 'M'));
    EXPECT_EQ(entry->refCount, 1);
    delete second;
    EXPECT_FALSE(gl.isList(base + 'M'));
    EXPECT_FALSE(gl.isList(base));
    EXPECT_EQ(fontManager().entryCount(), entriesBefore);
}

TEST_F(SpaceTextGlTest, AFontChangeMovesTheTextToAnotherEntry)
{
    auto* text = addText("Mount");
    render();
    FontEntry* plain = text->fontEntry();
    ASSERT_NE(plain, nullptr);
    text->setExtrusion(0.2f);
    EXPECT_EQ(text->fontEntry(), plain) << "the entry is swapped at the next drawing";
    render();
    ASSERT_NE(text->fontEntry(), nullptr);
    EXPECT_NE(text->fontEntry()->extrusion, 0);
    EXPECT_EQ(fontManager().findFont(L"Arial", {}, 0, 0, 0, 255), nullptr) << "nobody else used the old entry";
    EXPECT_THROW(text->setExtrusion(-1), tk::AssertionFailed);
    EXPECT_EQ(text->extrusion(), 0.2f);
}

class CountingClient : public FontClient {
public:
    void fontEntryReleased() override { ++released; }
    int released { 0 };
};

// A block that cannot be built (here: no context is current) leaves no reference behind, so
// no entry keeps a client that may be gone before it.
TEST_F(SpaceTextGlTest, AFailedBuildKeepsNoReference)
{
    CountingClient client;
    const int entriesBefore = fontManager().entryCount();
    m_context.deactivate();
    EXPECT_ANY_THROW(fontManager().getFontBase(L"Arial", {}, 0.125f, 0, 0, 255, &client));
    EXPECT_EQ(fontManager().entryCount(), entriesBefore);

    m_context.activate();
    FontEntry& entry = fontManager().getFontBase(L"Arial", {}, 0.125f, 0, 0, 255, &client);
    m_context.deactivate();
    EXPECT_ANY_THROW(fontManager().getFontBase(L"Arial", {}, 0.125f, 0, 0, 255, &client));
    m_context.activate();
    EXPECT_EQ(entry.refCount, 1);
    fontManager().release(&entry, &client);
    EXPECT_EQ(client.released, 1);
    EXPECT_EQ(fontManager().entryCount(), entriesBefore);
}

// Each range draws a text with characters outside its block exactly as the text without
// them: the others are not sent to unrelated display lists, such as the glyphs of another
// text's block made just before.
TEST_F(SpaceTextGlTest, CharactersOutsideTheBlockAreSkipped)
{
    auto* neighbour = addText("W");
    neighbour->setExtrusion(0.5f);
    neighbour->position().setX(100);
    struct Case {
        SpaceTextCharRange range;
        std::string withOthers;
        std::string inBlock;
    };
    // "«" and "»" are single bytes from 128 up in the Western and in the Cyrillic code pages.
    const Case cases[] = {
        { SpaceTextCharRange::Numbers, "4x2-7 ", "427" },
        { SpaceTextCharRange::AlphaNum, "\xC2\xAB" "Ab" "\xC2\xBB\t", "Ab" },
        { SpaceTextCharRange::Wide, "A\xF0\x9F\x98\x80" "b", "Ab" },
    };
    for (const Case& test : cases) {
        auto* text = addText(test.inBlock, test.range);
        const std::vector<std::uint8_t> expected = render();
        EXPECT_GT(litPixels(expected), 0);
        const float width = text->textWidth();
        text->setText(test.withOthers);
        EXPECT_EQ(render(), expected) << test.withOthers;
        EXPECT_EQ(text->textWidth(), width) << test.withOthers;
        delete text;
    }
}

// A text whose characters are all outside its block measures 0 high: a text height then
// leaves the glyphs unscaled instead of dividing by 0.
TEST_F(SpaceTextGlTest, GlyphsOfNoHeightAreNotScaled)
{
    auto* text = addText("abc", SpaceTextCharRange::Numbers);
    text->setTextHeight(2);
    text->adjust().setVert(TextVertAdjust::Center);
    EXPECT_EQ(litPixels(render()), 0);
    ASSERT_NE(text->fontEntry(), nullptr);
    EXPECT_EQ(text->textMaxHeight(), 0);
    const Vector4f dimensions = text->axisAlignedDimensionsUnscaled();
    EXPECT_TRUE(std::isfinite(dimensions.x) && std::isfinite(dimensions.y)) << dimensions.x << " " << dimensions.y;
    const Vector4f barycenter = text->barycenterAbsolutePosition();
    EXPECT_TRUE(std::isfinite(barycenter.x) && std::isfinite(barycenter.y));

    // With digits in it, the text is scaled to its height: twice as high draws more pixels.
    text->setText("40");
    text->setTextHeight(0.5f);
    const int small = litPixels(render());
    text->setTextHeight(1);
    EXPECT_GT(litPixels(render()), small * 3 / 2);
}

// Every letter of the Russian alphabet, in the wide block, draws and measures.
TEST_F(SpaceTextGlTest, RussianTextDrawsInTheWideBlock)
{
    const std::string alphabet = "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x81\xD0\x96\xD0\x97\xD0\x98"
                                 "\xD0\x99\xD0\x9A\xD0\x9B\xD0\x9C\xD0\x9D\xD0\x9E\xD0\x9F\xD0\xA0\xD0\xA1\xD0\xA2"
                                 "\xD0\xA3\xD0\xA4\xD0\xA5\xD0\xA6\xD0\xA7\xD0\xA8\xD0\xA9\xD0\xAA\xD0\xAB\xD0\xAC"
                                 "\xD0\xAD\xD0\xAE\xD0\xAF";
    auto* text = addText(alphabet, SpaceTextCharRange::Wide);
    text->setTextHeight(0.5f);
    EXPECT_GT(litPixels(render()), 0);
    EXPECT_GT(text->textWidth(), 0);
    EXPECT_EQ(text->text(), alphabet);
}

// The text's settings survive the component stream.
TEST_F(SpaceTextGlTest, SettingsSurviveTheStream)
{
    auto* text = addText("first\r\nsecond", SpaceTextCharRange::AlphaNum);
    text->setName("Label");
    text->setExtrusion(0.25f);
    text->setAllowedDeviation(0.01f);
    text->setAspectRatio(1.5f);
    text->setOblique(10);
    text->setTextHeight(0.75f);
    text->adjust().setHorz(TextHorzAdjust::Center);
    text->font().setStyle({ tk::FontStyle::Bold });
    const std::string stored = tk::componentToText(m_root);
    std::unique_ptr<tk::Component> read(tk::componentFromText(stored, nullptr));
    auto* copy = dynamic_cast<SpaceText*>(dynamic_cast<BaseSceneObject&>(*read).findChild("Label", false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->lines().count(), 2);
    EXPECT_EQ(copy->characterRange(), SpaceTextCharRange::AlphaNum);
    EXPECT_EQ(copy->adjust().horz(), TextHorzAdjust::Center);
    EXPECT_EQ(copy->font().style(), tk::FontStyles { tk::FontStyle::Bold });
    EXPECT_EQ(copy->font().name(), L"Arial");
    EXPECT_EQ(tk::componentToText(*read), stored);
}

} // namespace
} // namespace engine
