#pragma once
// A frame with a caption around a group of controls.

#include "toolkit/gui/CustomControl.h"

namespace tk {

class GroupBox : public CustomControl {
public:
    explicit GroupBox(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    void paint() override;
    void adjustClientRect(RECT& rect) const override;
    void cmTextChanged(Message& message) override;
    int captionHeight() const;
};

} // namespace tk
