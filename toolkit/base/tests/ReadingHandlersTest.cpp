#include "TestComponents.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

using namespace tk;
using namespace tk::test;

namespace {

// The moments at which a component read from a stream runs a program's code: a property set, a
// reference to another component resolved once all is read, and its end of loading.
enum class Moment { Trigger, Partner, Loaded };

// A widget that runs the test's handler at each of those moments, where a handler may delete
// anything.
class HandlerWidget : public TestWidget {
public:
    using TestWidget::TestWidget;
    using Handler = std::function<void(HandlerWidget&, Moment)>;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    void setTrigger(int) { run(Moment::Trigger); }
    void setPartner(TestWidget*) { run(Moment::Partner); }
    void loaded() override
    {
        TestWidget::loaded();
        run(Moment::Loaded);
    }

    static inline Handler handler;

private:
    void run(Moment moment)
    {
        if (handler)
            handler(*this, moment);
    }
};

const ClassInfo& HandlerWidget::staticClassInfo()
{
    static const ClassInfo info("THandlerWidget", &TestWidget::staticClassInfo(),
        {
            property<HandlerWidget>("Trigger", [](const HandlerWidget&) { return 0; }, &HandlerWidget::setTrigger),
            componentProperty<HandlerWidget>("Partner", [](const HandlerWidget&) -> TestWidget* { return nullptr; },
                &HandlerWidget::setPartner),
        },
        [](Component* owner) { return new HandlerWidget(owner); });
    return info;
}

class ReadingHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerTestClasses();
        registerClass(HandlerWidget::staticClassInfo());
    }
    void TearDown() override { HandlerWidget::handler = nullptr; }
};

// V's reference waits for W, read after it; W runs a handler as its first property is set, and
// U's reference to V is resolved after V's.
constexpr std::string_view layout = "object A: TTestForm\r\n"
                                    "  object V: THandlerWidget\r\n"
                                    "    Partner = W\r\n"
                                    "  end\r\n"
                                    "  object W: THandlerWidget\r\n"
                                    "    Trigger = 1\r\n"
                                    "    Width = 5\r\n"
                                    "  end\r\n"
                                    "  object U: THandlerWidget\r\n"
                                    "    Partner = V\r\n"
                                    "  end\r\n"
                                    "end\r\n";

std::string readingError(Component* root)
{
    try {
        componentFromText(layout, root);
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

// A handler run as the layout is read deletes the root, the widget being read or another one: a
// read whose root or whose widget being read went ends with an error naming it, one that lost
// another widget goes on without it; nothing that went is touched (the sanitizers or the freed-page
// heap would fault).
TEST_F(ReadingHandlers, AHandlerThatDeletesWhatIsReadEndsTheReadOrLeavesItOut)
{
    struct Case {
        const char* name;
        Moment moment;
        const char* raiser;
        // "A" is the root.
        const char* deleted;
        const char* error;
    };
    const Case cases[] {
        { "W's property deletes W", Moment::Trigger, "W", "W", "Error reading W: deleted by a handler as it was read" },
        { "W's property deletes the root", Moment::Trigger, "W", "A", "Error reading A: deleted by a handler as it was read" },
        { "W's property deletes V, whose reference waits", Moment::Trigger, "W", "V", "" },
        { "V's resolved reference deletes the root before U's", Moment::Partner, "V", "A",
            "Error reading A: deleted by a handler as it was read" },
        { "W's end of loading deletes U, told after it", Moment::Loaded, "W", "U", "" },
        { "W's end of loading deletes the root", Moment::Loaded, "W", "A", "Error reading A: deleted by a handler as it was read" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto* root = new TestForm;
        const ComponentWatch<Component> rootAlive(root);
        const bool rootDeleted = std::string_view(each.deleted) == "A";
        int runs = 0;
        HandlerWidget::handler = [&](HandlerWidget& widget, Moment moment) {
            if (moment != each.moment || widget.name() != each.raiser)
                return;
            ++runs;
            delete (rootDeleted ? rootAlive.get() : rootAlive->findComponent(each.deleted));
        };

        EXPECT_EQ(readingError(root), each.error);

        EXPECT_EQ(runs, 1);
        EXPECT_EQ(static_cast<bool>(rootAlive), !rootDeleted);
        if (rootAlive) {
            EXPECT_EQ(rootAlive->findComponent(each.deleted), nullptr);
        }
        HandlerWidget::handler = nullptr;
        delete rootAlive.get();
    }
}

} // namespace
