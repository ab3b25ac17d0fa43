#pragma once
// A caption in a window of its own (so it can sit above windowed siblings), with an
// optional border.

#include "toolkit/gui/WinControl.h"
#include "toolkit/gui/Types.h"

namespace tk {

enum class StaticBorder { None, Single, Sunken };

class StaticText : public WinControl {
public:
    explicit StaticText(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    StaticBorder borderStyle() const { return m_border; }
    void setBorderStyle(StaticBorder border);

protected:
    void createParams(CreateParams& params) override;

private:
    Alignment m_alignment { Alignment::Left };
    StaticBorder m_border { StaticBorder::None };
};

} // namespace tk
