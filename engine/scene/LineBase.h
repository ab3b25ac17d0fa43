#pragma once
// What every line object shares: its colour, stipple pattern, width and smoothing, and the
// GL state for drawing lines with them. Drawn without a material.

#include "engine/core/objects/Color.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

class LineBase : public ImmaterialSceneObject {
public:
    explicit LineBase(tk::Component* owner = nullptr);
    ~LineBase() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Color& lineColor() const { return *m_lineColor; }
    void setLineColor(const Color& value);
    // 16 bits, 0xFFFF for a solid line; other values are ignored.
    int linePattern() const { return m_linePattern; }
    void setLinePattern(int value);
    float lineWidth() const { return m_lineWidth; }
    void setLineWidth(float value) { setShapeValue(*this, m_lineWidth, value); }
    bool antiAliased() const { return m_antiAliased; }
    void setAntiAliased(bool value) { setShapeValue(*this, m_antiAliased, value); }

    void assign(const tk::Persistent& source) override;
    // A change of the line colour changes the drawing.
    void notifyChange(tk::Persistent* sender) override;

protected:
    // Unlit, stippled unless solid, smoothed when anti-aliased, blended where stipple,
    // smoothing or a translucent colour need it, in the line colour and width.
    void setupLineStyle(RenderContextInfo& rci) const;

private:
    std::unique_ptr<Color> m_lineColor;
    int m_linePattern { 0xFFFF };
    float m_lineWidth { 1 };
    bool m_antiAliased { false };
};

} // namespace engine
