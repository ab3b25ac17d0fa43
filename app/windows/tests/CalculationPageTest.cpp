/*
 * Tests the calculation page through the main window's own controls: inputs are put into fields,
 * the calculate button is clicked, and results, visibility and messages are read back. The field
 * tables of the application drive both entering and reading, so a field added there is covered
 * here too. The reference results come from a separate computation in the test support.
 */
#include "WindowTestSupport.h"

#include "ReferenceResults.h"
#include "TypicalInputs.h"

#include "app/CalculationFields.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"

#include <gmock/gmock.h>

#include <limits>

namespace app::test {
namespace {

using ::testing::ElementsAre;

// The fixture turns a whole input set into field values and the result fields back into a results
// structure, so tests can compare structures and need not name each field.
class CalculationPageTest : public ConnectedMainWindowTest {
protected:
    // Puts the inputs into their fields, as typing or loading a set would.
    void enter(MountLoadInputs in)
    {
        for (const InputField& field : inputFields())
            setValue(field.name, field.value(in));
        // Item 0 of the radio group means the gearbox has mounts of its own, item 1 that it has
        // none.
        part<tk::RadioGroup>("RadioGroupДаНет").setItemIndex(in.gearboxMounts == GearboxMounts::Present ? 0 : 1);
    }

    MountLoadResults shown()
    {
        MountLoadResults results;
        // Each table entry gives access to one member of the structure, which is filled from the
        // field of the same entry.
        for (const ResultField& field : resultFields())
            field.value(results) = value(field.name);
        return results;
    }
};

TEST_F(CalculationPageTest, ResultsMatchAnIndependentComputationForEveryBranch)
{
    struct Case {
        const char* what;
        // The changes are lambdas without captures, so they convert to plain function pointers.
        void (*change)(MountLoadInputs&);
    } cases[] = {
        { "no offsets", [](MountLoadInputs&) {} },
        { "engine offset left, gearbox right",
          [](MountLoadInputs& in) { in.distances.engineOffsetLeft = 0.02, in.distances.gearboxOffsetRight = 0.01; } },
        { "engine offset right, gearbox left",
          [](MountLoadInputs& in) { in.distances.engineOffsetRight = 0.015, in.distances.gearboxOffsetLeft = 0.012; } },
        { "negative angles", [](MountLoadInputs& in) { in.angles = { -45, -30, -5 }; } },
        { "gearbox on mounts of its own", [](MountLoadInputs& in) { in.gearboxMounts = GearboxMounts::Present; } },
        { "zero angles: no tangential forces", [](MountLoadInputs& in) { in.angles = { 0, 0, 0 }; } },
        { "zero divisors", [](MountLoadInputs& in) {
              // Zeros where the calculation divides must raise no error or message; the outcome is
              // compared with the reference like that of the other cases.
              in.distances.va = 0;
              in.stiffnesses.frontTangential = 0;
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy of the typical inputs, so changes do not add up from case
        // to case.
        MountLoadInputs in = typicalInputs();
        c.change(in);
        enter(in);
        click("SpeedButtonРасчитать");
        // Stops at the first error or message, since the fields would then not hold this case's
        // results.
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
        expectResultsClose(shown(), referenceResults(in, frontMountLength, rearMountLength));
    }
}

TEST_F(CalculationPageTest, CalculationShowsTheResultViewAndHidesTheInputs)
{
    enter(typicalInputs());
    click("SpeedButtonРасчитать");
    EXPECT_TRUE(part<tk::Control>("GroupBoxРезульРасч").visible());
    EXPECT_FALSE(part<tk::Control>("GroupBoxИсхДан").visible());
    EXPECT_TRUE(part<tk::MenuItem>("N14").checked());
    EXPECT_FALSE(part<tk::MenuItem>("N15").checked());
    // Index 1 is the results view in the selector.
    EXPECT_EQ(part<tk::ComboBox>("ComboBox_ИсходРезульт").itemIndex(), 1);
    // Shown with the field's decimals and the user's separator.
    EXPECT_EQ(text("NEQсилагр"), number("1330.0"));
}

TEST_F(CalculationPageTest, ValidationStopsBeforeAnythingChanges)
{
    const struct {
        const char* what;
        const wchar_t* fullName;
        const wchar_t* model;
        const char* offset;
        const char* otherOffset;
        const wchar_t* message;
    } cases[] = {
        { "no user", L"", L"ЛУМ", nullptr, nullptr, L"Вы не ввели ФИО на закладке 1." },
        { "no model", L"Иванов", L"", nullptr, nullptr, L"Вы не ввели модель." },
        { "engine both ways", L"Иванов", L"ЛУМ", "NEИправ", "NEИлев", L"Не могут быть смещения в разные стороны." },
        { "gearbox both ways", L"Иванов", L"ЛУМ", "NEЛправ", "NEЛлев", L"Не могут быть смещения в разные стороны." },
    };
    for (const auto& c : cases) {
        // The whole set is entered again for each case, so that an earlier case's offsets do not
        // set off the message in a later one.
        enter(typicalInputs());
        type("EditФИО", c.fullName);
        type("EditМодель", c.model);
        if (c.offset) {
            // Both directions get a value above zero, which is the contradiction the validation
            // has to refuse.
            setValue(c.offset, 0.01);
            setValue(c.otherOffset, 0.02);
        }
        click("SpeedButtonРасчитать");
        // Exactly one message is expected, so validation must stop at the first problem it finds.
        EXPECT_THAT(takeMessages(), ElementsAre(c.message)) << c.what;
        EXPECT_FALSE(part<tk::Control>("GroupBoxРезульРасч").visible()) << c.what;
        EXPECT_EQ(value("NEFперед"), 0) << c.what;
    }
}

TEST_F(CalculationPageTest, ShowingThePageTakesTheSelectedMountsFreeLengths)
{
    // The value 1 is a marker: the test passes only if showing the page overwrites it.
    setValue("NELперед", 1);
    setValue("NELзад", 1);
    // The selection is crossed on purpose: the last record of the front query has the rear mount's
    // length and the first of the rear query the front mount's. The fields must therefore follow
    // the selected records.
    window->frontMountQuery().last();
    window->rearMountQuery().first();
    part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
    EXPECT_DOUBLE_EQ(value("NELперед"), rearMountLength);
    EXPECT_DOUBLE_EQ(value("NELзад"), frontMountLength);
}

TEST_F(CalculationPageTest, MissingModelFileStopsBeforeAnyResult)
{
    std::filesystem::remove(database.dataFolder() / "418270-3304021.STL");
    enter(typicalInputs());
    click("SpeedButtonРасчитать");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"418270-3304021.STL"), std::wstring::npos) << tk::fromWide(messages[0]);
    // The result group is already visible when the load fails, but the force is still 0: the view
    // switches before the models are loaded, and the results are written after.
    EXPECT_TRUE(part<tk::Control>("GroupBoxРезульРасч").visible());
    EXPECT_EQ(value("NEFперед"), 0);
}

} // namespace
} // namespace app::test
