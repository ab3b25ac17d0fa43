/*
 * Checks which message, if any, the validation functions give for incomplete or contradictory
 * input. They return an empty optional for acceptable input and otherwise the first problem found,
 * so the tables here pin the order of the checks as well as the wording. The last test fixes the
 * texts of the remaining messages.
 */
#include "app/InputValidation.h"
#include "app/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

// Gives acceptable input a text of its own, so that both outcomes fit one expected column and read
// well when a test fails.
std::string shown(std::optional<std::string_view> problem)
{
    return problem ? std::string(*problem) : "(none)";
}

// The first row breaks all three rules at once and must report the name. Each later row mends one
// more thing until nothing is left to report. A single space counts as entered text.
TEST(InputValidation, CalculationChecksNameModelAndOffsetsInThisOrder)
{
    const Distances centred;
    Distances engineBothWays;
    engineBothWays.engineOffsetRight = 0.1;
    engineBothWays.engineOffsetLeft = 0.2;
    Distances gearboxBothWays;
    // A negative offset counts as well: -0.1 to the left together with 0.1 to the right is refused
    // like two positive ones.
    gearboxBothWays.gearboxOffsetLeft = -0.1;
    gearboxBothWays.gearboxOffsetRight = 0.1;
    // Only offsets of the same unit exclude each other, so the engine may sit to the left while
    // the gearbox sits to the right.
    Distances oneOffsetEach;
    oneOffsetEach.engineOffsetLeft = 0.1;
    oneOffsetEach.gearboxOffsetRight = 0.1;

    struct Case {
        std::string_view name;
        std::string_view model;
        // Refers to the named objects above, which have to outlive the table.
        const Distances& distances;
        std::string expected;
    };
    const Case cases[] = {
        { "", "", engineBothWays, "Вы не ввели ФИО на закладке 1." },
        { "Иванов И.И.", "", engineBothWays, "Вы не ввели модель." },
        { "Иванов И.И.", "ЛУМ", engineBothWays, "Не могут быть смещения в разные стороны." },
        { "Иванов И.И.", "ЛУМ", gearboxBothWays, "Не могут быть смещения в разные стороны." },
        { "Иванов И.И.", "ЛУМ", oneOffsetEach, "(none)" },
        { "Иванов И.И.", "ЛУМ", centred, "(none)" },
        { " ", " ", centred, "(none)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(calculationInputProblem(c.name, c.model, c.distances)), c.expected) << c.name << "/" << c.model;
}

TEST(InputValidation, InputSetNeedsNameThenModel)
{
    EXPECT_EQ(shown(inputSetProblem("", "")), "Вы не ввели ФИО на закладке 1.");
    EXPECT_EQ(shown(inputSetProblem("Петров", "")), "Вы не ввели модель.");
    EXPECT_EQ(shown(inputSetProblem("Петров", "ЛУМ")), "(none)");
}

TEST(InputValidation, MountEntryReportsTheFirstMissingText)
{
    const MountEntry complete { "418270-3304021", "0,125", "800000", "1200000", "Петров" };
    struct Case {
        // A pointer to member lets each row name the one field that the loop blanks.
        std::string_view MountEntry::*missing;
        std::string expected;
    };
    const Case cases[] = {
        { &MountEntry::designation, "Вы не ввели обозначение опоры." },
        { &MountEntry::height, "Вы не ввели высоту опоры" },
        { &MountEntry::axialStiffness, "Вы не ввели осевую жёсткость опоры" },
        { &MountEntry::radialStiffness, "Вы не ввели радиальную жёсткость опоры" },
        { &MountEntry::userFullName, "Вы не ввели ФИО" },
    };
    for (const Case& c : cases) {
        // Starts from a complete entry every time, so exactly one text is missing and the message
        // can only be about that one.
        MountEntry entry = complete;
        entry.*c.missing = "";
        EXPECT_EQ(shown(mountEntryProblem(entry)), c.expected);
    }
    // With everything missing, the designation is reported first.
    EXPECT_EQ(shown(mountEntryProblem(MountEntry {})), "Вы не ввели обозначение опоры.");
    EXPECT_EQ(shown(mountEntryProblem(complete)), "(none)");
}

TEST(InputValidation, OtherMessagesReadAsShown)
{
    EXPECT_EQ(messages::duplicateDesignation, "Такое обозначение уже есть !");
    EXPECT_EQ(messages::duplicateModel, "Такая модель уже есть !");
    EXPECT_EQ(messages::saved, "Сохранено.");
    EXPECT_EQ(messages::deleted, "Удалено.");
    EXPECT_EQ(messages::windowPictureSaved, "Файл BMP сохранён.");
    EXPECT_EQ(messages::exceptionMessage("Disk full"), "Возникло иключение: Disk full");
}

} // namespace
} // namespace app
