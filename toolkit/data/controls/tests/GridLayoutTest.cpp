/*
 * Loads a form from layout text holding a data source, two grids and a navigator, and checks that
 * the stored properties arrive in the live controls. One grid leaves its columns out and the other
 * lists two, so both default and stored columns are covered. The form is then written to a memory
 * stream and loaded into a second form, whose controls are compared with the first ones.
 */
#include "GuiTestSupport.h"

#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Writer.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/controls/DataControlClasses.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/DataNavigator.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

using namespace tk;
using namespace tk::data;

namespace {

// The settings the application's mount page gives its grids and navigators, and a grid
// with columns of its own.
constexpr const char* layoutText = R"(object Mounts: TMounts
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  object DataSourceOpory: TDataSource
  end
  object DBGridFront: TDBGrid
    Left = 15
    Top = 24
    Width = 682
    Height = 477
    DataSource = DataSourceOpory
    FixedColor = clSkyBlue
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit, dgTitleClick, dgTitleHotTrack]
    TabOrder = 0
    TitleFont.Color = clWindowText
    TitleFont.Height = -16
    TitleFont.Name = 'Tahoma'
    TitleFont.Style = [fsBold]
  end
  object DBGridChosen: TDBGrid
    Left = 15
    Top = 300
    Width = 400
    Height = 200
    DataSource = DataSourceOpory
    Columns = <
      item
        FieldName = #1054#1073#1086#1079#1085#1072#1095#1077#1085#1080#1077
        Title.Caption = #1054#1087#1086#1088#1072
        Width = 180
      end
      item
        FieldName = 'Code'
        Visible = False
        ReadOnly = True
        Alignment = taCenter
      end>
  end
  object DBNavigatorFront: TDBNavigator
    Left = 25
    Top = 505
    Width = 605
    Height = 33
    DataSource = DataSourceOpory
    VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbRefresh]
    TabOrder = 1
  end
end
)";

} // namespace

TEST(GridLayout, TheApplicationsGridAndNavigatorSettingsLoad)
{
    // The layout names its classes as text, such as TDBGrid, so they have to be registered before
    // loadLayout can create them.
    registerDataControlClasses();
    Form form;
    MemoryStream stream(layoutText);
    form.loadLayout(stream);
    auto* source = dynamic_cast<DataSource*>(form.findComponent("DataSourceOpory"));
    auto* grid = dynamic_cast<DataGrid*>(form.findComponent("DBGridFront"));
    auto* chosen = dynamic_cast<DataGrid*>(form.findComponent("DBGridChosen"));
    auto* navigator = dynamic_cast<DataNavigator*>(form.findComponent("DBNavigatorFront"));
    // A component of another class gives null from dynamic_cast; stopping here keeps the lines
    // below from dereferencing it.
    ASSERT_TRUE(source && grid && chosen && navigator);

    EXPECT_EQ(grid->dataSource(), source);
    EXPECT_EQ(grid->fixedColor(), colors::SkyBlue);
    EXPECT_EQ(grid->titleFont().height(), -16);
    EXPECT_EQ(grid->titleFont().style(), FontStyles(FontStyle::Bold));
    // The stored set replaces the defaults as a whole: dgEditing is not in the list, so editing is
    // off here, while DBGridChosen, with no Options line, keeps it on.
    EXPECT_FALSE(grid->hasOption(GridOption::Editing));
    EXPECT_TRUE(grid->hasOption(GridOption::TitleHotTrack));
    EXPECT_TRUE(grid->hasOption(GridOption::ConfirmDelete));
    EXPECT_TRUE(grid->columns().isDefault());
    EXPECT_EQ(grid->width(), 682);

    EXPECT_FALSE(chosen->columns().isDefault());
    // The count takes in hidden columns, as the second one has Visible = False. The check is fatal
    // because column(1) is used below.
    ASSERT_EQ(chosen->columns().count(), 2);
    // The layout gives this name as character codes, beginning with #1054 for О, and it has to
    // come out as readable text.
    EXPECT_EQ(chosen->columns().column(0)->fieldName(), "Обозначение");
    EXPECT_EQ(chosen->columns().column(0)->title().caption(), L"Опора");
    EXPECT_EQ(chosen->columns().column(0)->width(), 180);
    EXPECT_FALSE(chosen->columns().column(1)->visible());
    EXPECT_TRUE(chosen->columns().column(1)->readOnly());
    EXPECT_EQ(chosen->columns().column(1)->alignment(), ColumnAlignment::Center);
    EXPECT_EQ(chosen->columns().column(1)->title().caption(), L"Code") << "an unset caption is the field name";
    EXPECT_TRUE(chosen->hasOption(GridOption::Editing)) << "unset options are the defaults";

    EXPECT_EQ(navigator->dataSource(), source);
    EXPECT_TRUE(navigator->isShown(NavigatorButton::Refresh));
    EXPECT_FALSE(navigator->isShown(NavigatorButton::Insert));
    EXPECT_FALSE(navigator->isShown(NavigatorButton::Delete));

    // Written again, the settings read back the same; default columns are not stored.
    MemoryStream written;
    Writer(written).writeRootComponent(form);
    // Writing leaves the position past the data, so it goes back to the start for loading.
    written.setPosition(0);
    Form copy;
    copy.loadLayout(written);
    auto* copiedGrid = dynamic_cast<DataGrid*>(copy.findComponent("DBGridFront"));
    auto* copiedChosen = dynamic_cast<DataGrid*>(copy.findComponent("DBGridChosen"));
    auto* copiedNavigator = dynamic_cast<DataNavigator*>(copy.findComponent("DBNavigatorFront"));
    ASSERT_TRUE(copiedGrid && copiedChosen && copiedNavigator);
    EXPECT_EQ(copiedGrid->options(), grid->options());
    EXPECT_EQ(copiedGrid->fixedColor(), colors::SkyBlue);
    EXPECT_EQ(copiedGrid->titleFont().height(), -16);
    // The layout stores the reference by name, and it must lead to the copy's own data source; a
    // pointer to the first form's source would fail here.
    EXPECT_EQ(copiedGrid->dataSource(), copy.findComponent("DataSourceOpory"));
    EXPECT_TRUE(copiedChosen->columns().equals(chosen->columns()));
    EXPECT_EQ(copiedNavigator->visibleButtons(), navigator->visibleButtons());
}
