#pragma once
// The base of edits that constrain their input by a mask. The mask is stored and offered
// to derived controls; the base edits like a plain edit.

#include "toolkit/gui/CustomEdit.h"

#include <string>

namespace tk {

class CustomMaskEdit : public CustomEdit {
public:
    using CustomEdit::CustomEdit;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::wstring& editMask() const { return m_editMask; }
    void setEditMask(const std::wstring& mask) { m_editMask = mask; }

private:
    std::wstring m_editMask;
};

class MaskEdit : public CustomMaskEdit {
public:
    using CustomMaskEdit::CustomMaskEdit;
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace tk
