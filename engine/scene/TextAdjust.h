#pragma once
// Where each line of a 3D text sits against its origin: horizontally and vertically.

#include "toolkit/base/Persistent.h"

#include <functional>

namespace engine {

enum class TextHorzAdjust { Left, Center, Right, Aligned, Centrically, FitIn };
enum class TextVertAdjust { Top, Center, Bottom, BaseLine };

class TextAdjust : public tk::Persistent {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    TextHorzAdjust horz() const { return m_horz; }
    void setHorz(TextHorzAdjust value);
    TextVertAdjust vert() const { return m_vert; }
    void setVert(TextVertAdjust value);

    // Takes both values from another adjust and tells onChange once.
    void assign(const tk::Persistent& source) override;

    // Told after each change.
    std::function<void()> onChange;

private:
    void changed();

    TextHorzAdjust m_horz { TextHorzAdjust::Left };
    TextVertAdjust m_vert { TextVertAdjust::BaseLine };
};

} // namespace engine
