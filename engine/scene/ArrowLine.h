#pragma once
// A straight arrow along the local Z axis, centred on the origin: a cylindrical shaft from
// -height/2 to height/2 with a cone-shaped head at either end.

#include "engine/scene/ArrowBase.h"

namespace engine {

enum class ArrowLinePart { Line, TopArrow, BottomArrow };
using ArrowLineParts = tk::FlagSet<ArrowLinePart>;

class ArrowLine : public ArrowBase {
public:
    explicit ArrowLine(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ArrowLineParts parts() const { return m_parts; }
    void setParts(ArrowLineParts value) { setShape(m_parts, value); }

    void assign(const tk::Persistent& source) override;
    void buildList(RenderContextInfo& rci) override;

private:
    ArrowLineParts m_parts { ArrowLinePart::Line, ArrowLinePart::TopArrow };
};

} // namespace engine
