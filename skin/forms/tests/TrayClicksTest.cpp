#include "skin/forms/tray/TrayClicks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skin {
namespace {

// A double-click timer the test runs by hand: it ticks only while started, as the system's.
class FakeClickTimer : public ClickTimer {
public:
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool running() const override { return m_running; }

private:
    bool m_running { false };
};

// Runs the input, one letter per message: D press, U release, X double click, T the timer's
// tick (dropped while the timer is stopped). Answers what came out: c click, d double click.
std::string recognise(const std::string& input)
{
    FakeClickTimer timer;
    TrayClicks clicks(timer);
    std::string events;
    clicks.onClick = [&events] { events += 'c'; };
    clicks.onDoubleClick = [&events] { events += 'd'; };
    for (const char message : input) {
        switch (message) {
        case 'D':
            clicks.press();
            break;
        case 'U':
            clicks.release();
            break;
        case 'X':
            clicks.doubleClick();
            break;
        case 'T':
            if (timer.running())
                clicks.timerTick();
            break;
        default:
            ADD_FAILURE() << "unknown input " << message;
        }
    }
    return events;
}

TEST(TrayClicks, TellsASingleClickFromADoubleClick)
{
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        { "a click, once the double-click time has passed", "DU", "" },
        { "its click comes with the tick", "DUT", "c" },
        { "held longer than the double-click time: at once on release", "DTU", "c" },
        { "a double click as the system reports it", "DUXUT", "d" },
        { "a double click whose tick came before the second release", "DUXTU", "d" },
        { "two single clicks", "DUTDUT", "cc" },
        { "a double click, then a single click", "DUXUTDUT", "dc" },
        { "a release without a press", "UT", "" },
        { "a press without a release", "DT", "" },
        { "a second tick adds nothing", "DUTT", "c" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(recognise(c.input), c.expected) << c.name << " (" << c.input << ")";
}

// A click handler may delete the recognition with its tray icon: nothing of it is touched
// afterwards (the sanitizers see a use after free otherwise).
TEST(TrayClicks, AHandlerMayDeleteTheRecognition)
{
    for (const std::string input : { "DTU", "DUT", "DUX" }) {
        FakeClickTimer timer;
        auto clicks = std::make_unique<TrayClicks>(timer);
        int fired = 0;
        const auto deleteIt = [&] {
            ++fired;
            clicks.reset();
        };
        clicks->onClick = deleteIt;
        clicks->onDoubleClick = deleteIt;
        for (const char message : input) {
            if (!clicks)
                break;
            if (message == 'D')
                clicks->press();
            else if (message == 'U')
                clicks->release();
            else if (message == 'X')
                clicks->doubleClick();
            else if (timer.running())
                clicks->timerTick();
        }
        EXPECT_EQ(fired, 1) << input;
        EXPECT_FALSE(clicks) << input;
    }
}

} // namespace
} // namespace skin
