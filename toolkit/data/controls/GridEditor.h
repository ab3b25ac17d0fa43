#pragma once
// The text box a data-bound grid opens over its selected cell. Keys that move the grid's
// selection or end the edit (arrows up and down, page keys, Tab, Enter, Escape, F2) go to
// the grid; the rest edit the text. It is a child of the grid and never stored.

#include "toolkit/gui/CustomEdit.h"

namespace tk::data {

class DataGrid;

class GridEditor : public Edit {
public:
    explicit GridEditor(DataGrid& grid);
    ~GridEditor() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    void createParams(CreateParams& params) override;
    void keyDown(WORD& key, ShiftState shift) override;
    void keyPress(wchar_t& key) override;
    void change() override;
    void cmWantSpecialKey(Message& message) override;
    void wmGetDlgCode(Message& message) override;
    void wmKillFocus(Message& message) override;

private:
    DataGrid& m_grid;
};

} // namespace tk::data
