#pragma once
// Lines of text drawn as extruded 3D glyphs. The glyphs are display lists of a font entry
// shared through the font manager with every other text of the same font setting; each line
// is placed by the adjust, scaled to TextHeight, slanted by Oblique and widened by
// AspectRatio. Characters outside the text's character block are not drawn. Windows only.

#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/FontManager.h"
#include "engine/scene/TextAdjust.h"
#include "toolkit/base/StringList.h"
#include "toolkit/gui/ControlFont.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The characters a text's font block holds: all single-byte codes, the printable ASCII
// ones, the digits, or the first 1920 UTF-16 code units.
enum class SpaceTextCharRange { Default, AlphaNum, Numbers, Wide };

struct TextMetrics {
    float width { 0 };
    // The highest glyph top above the base line (0 at least) and the lowest glyph bottom
    // (0 at most).
    float maxHeight { 0 };
    float maxUnder { 0 };
};

class SpaceText : public SceneObject, public FontClient {
public:
    explicit SpaceText(tk::Component* owner = nullptr);
    ~SpaceText() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::ControlFont& font() const { return *m_font; }
    void setFont(const tk::ControlFont& value) { m_font->assign(static_cast<const tk::Persistent&>(value)); }
    // Throws AssertionFailed "Extrusion must be >=0" for a negative value, which is not kept.
    float extrusion() const { return m_extrusion; }
    void setExtrusion(float value);
    // Values of 0 or less store 0 (the platform then chooses).
    float allowedDeviation() const { return m_allowedDeviation; }
    void setAllowedDeviation(float value);
    SpaceTextCharRange characterRange() const { return m_characterRange; }
    void setCharacterRange(SpaceTextCharRange value);
    TextAdjust& adjust() const { return *m_adjust; }
    void setAdjust(const TextAdjust& value);
    float aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(float value);
    float oblique() const { return m_oblique; }
    void setOblique(float value);
    float textHeight() const { return m_textHeight; }
    void setTextHeight(float value);
    tk::StringList& lines() const { return *m_lines; }
    void setLines(const tk::StringList& value) { m_lines->assign(value); }
    // The single line, or all lines joined by line breaks; setting splits at line breaks.
    std::string text() const;
    void setText(const std::string& value);

    // The entry in use (null before the first drawing and after a font change).
    FontEntry* fontEntry() const { return m_entry; }
    // Over the characters of `text` (of Text when empty) that the block holds; all 0 without
    // a font entry.
    TextMetrics textMetrics(const std::string& text = {}) const;
    float textWidth(const std::string& text = {}) const { return textMetrics(text).width; }
    float textMaxHeight(const std::string& text = {}) const { return textMetrics(text).maxHeight; }
    float textMaxUnder(const std::string& text = {}) const { return textMetrics(text).maxUnder; }

    // Forgets the entry; the next drawing fetches one again and compiles the text anew.
    void fontEntryReleased() override;

    void assign(const tk::Persistent& source) override;
    void destroyHandle() override;
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    void buildList(RenderContextInfo& rci) override;
    Vector4f barycenterAbsolutePosition() const override;
    Vector4f axisAlignedDimensionsUnscaled() const override;

private:
    void fontChanged();
    // The indices into the entry's block of the characters of `text` that the block holds, as
    // the drawing sends them (UTF-16 units for a block past the single-byte codes, system
    // code-page bytes else). Needs an entry.
    std::vector<unsigned> blockIndices(const std::string& text) const;
    TextMetrics measure(const std::string& text) const;
    // TextHeight over maxHeight; 1 without a height or for glyphs of no height.
    float heightScale(const TextMetrics& metrics) const;

    std::unique_ptr<tk::ControlFont> m_font;
    float m_extrusion { 0 };
    float m_allowedDeviation { 0 };
    SpaceTextCharRange m_characterRange { SpaceTextCharRange::Default };
    std::unique_ptr<TextAdjust> m_adjust;
    float m_aspectRatio { 0 };
    float m_oblique { 0 };
    float m_textHeight { 0 };
    std::unique_ptr<tk::StringList> m_lines;
    FontEntry* m_entry { nullptr };
    bool m_fontChanged { true };
};

// The first and last character of a block.
std::pair<int, int> characterBlock(SpaceTextCharRange range);

} // namespace engine
