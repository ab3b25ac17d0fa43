#pragma once
// A form with a grid and a navigator on one data source, over a query of a mount table
// with four records, and helpers that drive the real windows: keys and clicks go through
// the message queue, message boxes are answered, pixels are read from a painted copy.

#include "GuiTestSupport.h"
#include "TestDatabase.h"

#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/Query.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tk::data::test {

class GridFixture : public ::testing::Test {
protected:
    GridFixture();
    ~GridFixture() override;

    // The key column hidden and the widths the application gives the mount grids.
    void applyMountLayout();
    // A column of the database as it is stored now, read by a query of its own.
    std::vector<std::string> storedColumn(const std::string& column);

    // Posts a key press (and the character it types) to the window and handles the queue,
    // with Ctrl and Shift held as asked.
    void press(HWND window, WORD key, bool ctrl = false, bool shift = false);
    void type(HWND window, const std::wstring& text);
    void click(HWND window, int x, int y);
    // Holds Ctrl and Shift down (or lets them go) for the keyboard state this thread sees.
    static void setModifiers(bool ctrl, bool shift);
    // Answers the next message box of this thread with the button `answer` (IDYES, IDNO).
    void answerNextMessageBox(int answer);
    // Shows a query of its own over the same table, which a handler of the next message box's
    // loop deletes before it answers the box.
    void showOwnQueryDeletedAtNextMessageBox(int answer);
    // The colour of a client pixel of the grid as it paints itself.
    COLORREF gridPixel(int x, int y);

    TestDatabase database;
    Connection connection;
    Query query { connection };
    Form form;
    DataSource* source;
    DataGrid* grid;
    DataNavigator* navigator;
};

} // namespace tk::data::test
