#include "Sweep.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/gui/Application.h"

#include "FormRepaints.h"
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "RaiseRecord.h"
#include "ScreenInput.h"
#include "SuiteCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

namespace tk::sweep {

namespace {

// Where the program's main form stands, away from the cases' forms: the other window a user
// clicks, which must repaint after every case.
constexpr RECT hostBounds { 1200, 560, 1560, 800 };

FormStyle hostFormStyle = FormStyle::Normal;

Form& host()
{
    static Form* const form = [] {
        auto* made = new Form;
        made->setFormStyle(hostFormStyle);
        made->setCaption(L"Sweep");
        made->setBounds(hostBounds.left, hostBounds.top, hostBounds.right - hostBounds.left,
            hostBounds.bottom - hostBounds.top);
        made->show();
        return made;
    }();
    return *form;
}

// An event as the sweep binds it: by its published property, or by the binder of an event that
// code assigns only. Its ways are found by its name; its tests are named by its label, which is
// the name but for an event a derived class shadows with one of the same name (the base's event
// is then labelled with its class, <event>Of<class>).
struct EventUnderTest {
    std::string name;
    std::function<void(Component&, std::function<void()>)> bind;
    std::string label { name };
};

// What the handler of one case does and has done.
// A form left after a case still paints; a hidden or minimized one has nothing to show.
void expectRepaints(Form& form)
{
    HWND window = form.handle();
    if (IsWindowVisible(window) && !IsIconic(window))
        tk::test::expectFormRepaints(form);
}

// What a failing handler throws after deleting its target.
class HandlerFailure : public std::runtime_error {
public:
    HandlerFailure()
        : std::runtime_error("the sweep's handler failed after deleting")
    {
    }
};

struct HandlerState {
    int calls { 0 };
    // Set once the case has checked what it deleted: a later call deletes nothing.
    bool over { false };
};

// Ends the program when a case runs longer than the sweep allows: an endless loop after the
// handler would otherwise hold the test until the suite's own limit, unnamed. One thread
// watches every case, from the first case on.
class CaseTimeLimit {
public:
    explicit CaseTimeLimit(int seconds)
    {
        static const bool watching = [seconds] {
            std::thread([seconds] { watch(seconds); }).detach();
            return true;
        }();
        (void)watching;
        began().store(now());
    }
    ~CaseTimeLimit() { began().store(0); }
    CaseTimeLimit(const CaseTimeLimit&) = delete;
    CaseTimeLimit& operator=(const CaseTimeLimit&) = delete;

private:
    static std::int64_t now()
    {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count() + 1;
    }
    // When the case that runs began, or 0 between cases.
    static std::atomic<std::int64_t>& began()
    {
        static std::atomic<std::int64_t> at { 0 };
        return at;
    }
    static void watch(int seconds)
    {
        for (;;) {
            Sleep(1000);
            const std::int64_t at = began().load();
            if (at == 0 || now() - at <= seconds)
                continue;
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "sweep: %s.%s still runs after %d s: it hangs\n", test ? test->test_suite_name() : "a case",
                test ? test->name() : "", seconds);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
};

// The scene's targets as the way places it: the class's placement or the way's own, then what
// the way adds.
void placeForWay(const Sweep& sweep, Scene& scene, const ClassInfo& info, const Way& way)
{
    sweep.placementFor(info, way)(scene, info);
    if (way.addTargets && scene.raiser())
        way.addTargets(scene);
}

void runCase(const Sweep& sweep, const ClassInfo& info, const EventUnderTest& event, const Way& way,
    const std::string& deleted)
{
    const CaseTimeLimit limit(Sweep::caseTimeLimitSeconds);
    const auto state = std::make_shared<HandlerState>();
    tk::test::ExceptionRecorder exceptions;
    // A failing handler's exception, where it came back to the way rather than to the application.
    std::vector<std::string> failures;
    {
        // Until the handler is bound the case only builds: nothing freed meanwhile can be what
        // the handler deletes.
        std::optional<testsupport::BlocksFreedUnguarded> building(std::in_place);
        Scene scene(sweep, host());
        placeForWay(sweep, scene, info, way);
        ASSERT_NE(scene.form(), nullptr) << "the placement of " << info.name() << " made no form";
        ASSERT_NE(scene.raiser(), nullptr) << "the placement of " << info.name() << " set no raiser";
        Target* target = scene.target(deleted);
        ASSERT_NE(target, nullptr) << "the scene of " << info.name() << " has nothing called " << deleted;
        scene.showForm();
        if (way.prepare)
            way.prepare(scene);
        ASSERT_TRUE(target->alive()) << "preparing the way deleted the " << deleted;
        building.reset();
        const std::string caseName = info.name() + "." + event.label + "_" + way.name + "_" + deleted;
        event.bind(*scene.raiser(), [state, target, caseName, failing = way.handlerFails, deleting = way.deletingCall] {
            if (state->over)
                return;
            if (++state->calls == deleting && target->alive()) {
                recordRaise(caseName);
                // Deleting the raiser deletes this handler with it: what it needs after is its own.
                const bool fails = failing;
                target->remove();
                if (fails)
                    throw HandlerFailure();
            }
        });
        try {
            way.raise(scene);
        } catch (const HandlerFailure& failure) {
            failures.push_back(failure.what());
        }
        tk::test::pumpUntil([&] { return state->calls >= way.deletingCall && !target->alive(); }, 3000);
        if (way.settle)
            way.settle(scene);
        tk::test::pumpFor(20);
        EXPECT_GE(state->calls, way.deletingCall)
            << "the handler ran " << state->calls << " times: \"" << way.name << "\" does not raise " << event.label;
        EXPECT_FALSE(target->alive()) << "the " << deleted << " is still there";
        state->over = true;
        if (target->checkLeft)
            target->checkLeft();
        sweep.check(scene);
        expectRepaints(host());
        if (Form* form = scene.form()) {
            expectRepaints(*form);
            form->close();
            tk::test::pumpUntil([&] { return !scene.form() || !IsWindowVisible(form->handle()); }, 1000);
            if (scene.form()) {
                EXPECT_FALSE(IsWindowVisible(form->handle())) << "the form left did not close";
            }
        }
    }
    tk::test::pumpFor(20);
    failures.insert(failures.end(), exceptions.messages.begin(), exceptions.messages.end());
    EXPECT_EQ(failures, way.handlerFails ? std::vector<std::string> { HandlerFailure().what() } : std::vector<std::string> {});
}

// A test that runs one case, or fails for an event no way raises.
class SweepCase : public ::testing::Test {
public:
    explicit SweepCase(std::function<void()> body)
        : m_body(std::move(body))
    {
    }
    void TestBody() override { m_body(); }

private:
    std::function<void()> m_body;
};

void registerTest(const std::string& suite, const std::string& name, std::function<void()> body)
{
    ::testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [body = std::move(body)]() -> ::testing::Test* { return new SweepCase(body); });
}

// The names of the targets a scene of the class offers, in their order, placed as the way does.
std::vector<std::string> targetNames(const Sweep& sweep, const ClassInfo& info, const Way& way)
{
    std::vector<std::string> names;
    Scene probe(sweep, host());
    placeForWay(sweep, probe, info, way);
    for (const auto& target : probe.targets())
        names.push_back(target->name);
    return names;
}

// The default placement: a control goes into the panel of a plain form, with that panel as what
// it belongs to; another component is owned by the form.
void placeByDefault(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    Persistent* made = info.create(&form);
    if (auto* control = dynamic_cast<Control*>(made))
        scene.placeInPanel(control);
    else
        scene.setRaiser(dynamic_cast<Component*>(made), nullptr);
}

} // namespace

void Sweep::addWays(const std::string& className, const std::string& event, std::vector<Way> ways)
{
    auto& known = m_ways[className][event];
    known.insert(known.end(), std::make_move_iterator(ways.begin()), std::make_move_iterator(ways.end()));
}

void Sweep::addPlacement(const std::string& className, Placement placement)
{
    m_placements[className] = std::move(placement);
}

void Sweep::addCodeEvent(const ClassInfo& info, const std::string& event, Binder bind)
{
    m_codeEvents.push_back({ &info, event, std::move(bind) });
}

void Sweep::addCodeEventAlone(const ClassInfo& info, const std::string& event, Binder bind)
{
    m_codeEvents.push_back({ &info, event, std::move(bind), true });
}

void Sweep::addFurnishing(std::function<void(Scene&)> furnish)
{
    m_furnishings.push_back(std::move(furnish));
}

void Sweep::addCheck(std::function<void(Scene&)> check)
{
    m_checks.push_back(std::move(check));
}

void Sweep::setHostFormStyle(FormStyle style)
{
    hostFormStyle = style;
}

const std::vector<Way>* Sweep::waysFor(const ClassInfo& info, const std::string& event) const
{
    for (const ClassInfo* at = &info; at; at = at->parent()) {
        const auto forClass = m_ways.find(at->name());
        if (forClass == m_ways.end())
            continue;
        const auto forEvent = forClass->second.find(event);
        if (forEvent != forClass->second.end())
            return &forEvent->second;
    }
    return nullptr;
}

const Placement& Sweep::placementFor(const ClassInfo& info) const
{
    static const Placement byDefault = placeByDefault;
    for (const ClassInfo* at = &info; at; at = at->parent()) {
        const auto found = m_placements.find(at->name());
        if (found != m_placements.end())
            return found->second;
    }
    return byDefault;
}

const Placement& Sweep::placementFor(const ClassInfo& info, const Way& way) const
{
    return way.place ? way.place : placementFor(info);
}

void Sweep::furnish(Scene& scene) const
{
    for (const auto& furnish : m_furnishings)
        furnish(scene);
}

void Sweep::check(Scene& scene) const
{
    for (const auto& check : m_checks)
        check(scene);
}

// The events a class publishes, its own and inherited; an event of a base class that a derived
// class publishes again under its name is a second event, labelled with the base's class.
std::vector<EventUnderTest> publishedEvents(const ClassInfo& info)
{
    std::vector<EventUnderTest> events;
    std::set<std::string> published;
    for (const ClassInfo* at = &info; at; at = at->parent()) {
        const auto& own = at->ownProperties();
        for (auto property = own.rbegin(); property != own.rend(); ++property) {
            if ((*property)->kind() != PropertyKind::Event)
                continue;
            const std::string& name = (*property)->name();
            const bool shadowed = !published.insert(name).second;
            events.insert(events.begin(),
                { name,
                    [property = property->get()](Component& raiser, std::function<void()> call) {
                        property->assignCall(raiser, std::move(call));
                    },
                    shadowed ? name + "Of" + at->name() : name });
        }
    }
    return events;
}

void Sweep::registerCases(const ClassInfo& info, Selection& selection) const
{
    const bool codeEventsAlone = std::any_of(m_codeEvents.begin(), m_codeEvents.end(),
        [&info](const CodeEvent& code) { return code.alone && code.info == &info; });
    std::vector<EventUnderTest> events = codeEventsAlone ? std::vector<EventUnderTest> {} : publishedEvents(info);
    for (const CodeEvent& code : m_codeEvents)
        if (info.inheritsFrom(*code.info))
            events.push_back({ code.event, code.bind });
    if (events.empty())
        return;

    // The class's placement offers the same targets to each way that keeps it.
    const std::vector<std::string> deletions = targetNames(*this, info, Way {});
    for (const EventUnderTest& event : events) {
        const std::vector<Way>* ways = waysFor(info, event.name);
        if (!ways) {
            registerTest(info.name(), event.label + "_has_no_way", [name = info.name(), event = event.label] {
                ADD_FAILURE() << "the sweep knows no way to raise " << name << "." << event;
            });
            continue;
        }
        for (const Way& way : *ways) {
            const bool whole = selection.takes(*ways, way);
            if (!whole)
                ++selection.waysLeft;
            const bool ownTargets = way.place || way.addTargets;
            bool announced = false;
            for (const std::string& deleted : ownTargets ? targetNames(*this, info, way) : deletions) {
                const std::string name = event.label + "_" + way.name + "_" + deleted;
                const bool listed = selection.listed.erase(info.name() + "." + name) > 0;
                if (!whole && !listed)
                    continue;
                if (!announced)
                    std::printf("sweep: %s.%s by %s\n", info.name().c_str(), event.label.c_str(), way.name.c_str());
                announced = true;
                registerTest(info.name(), name, [this, &info, event, &way, deleted] { runCase(*this, info, event, way, deleted); });
                ++selection.cases;
            }
        }
    }
}

bool Sweep::Selection::takes(const std::vector<Way>& ways, const Way& way) const
{
    return everyWay || &way == &ways.front() || way.inSuite;
}

Way withTargets(Way way, std::function<void(Scene&)> addTargets)
{
    way.addTargets = std::move(addTargets);
    return way;
}

Way inSuite(Way way)
{
    way.inSuite = true;
    return way;
}

Way deletingOnCall(Way way, int call)
{
    way.name += "DeletingOnCall" + std::to_string(call);
    way.deletingCall = call;
    return way;
}

Way withFailingHandler(Way way)
{
    way.name += "HandlerFails";
    way.handlerFails = true;
    return way;
}

std::vector<const ClassInfo*> classesRegisteredBy(const std::function<void()>& registerClasses)
{
    const std::vector<const ClassInfo*> before = registeredClasses();
    registerClasses();
    std::vector<const ClassInfo*> added;
    for (const ClassInfo* info : registeredClasses())
        if (std::find(before.begin(), before.end(), info) == before.end())
            added.push_back(info);
    return added;
}

int Sweep::run(int argc, char** argv, const std::vector<const ClassInfo*>& classes)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<const ClassInfo*> swept;
    for (const ClassInfo* info : classes) {
        if (info->inheritsFrom(Component::staticClassInfo())) {
            swept.push_back(info);
            continue;
        }
        // A handler is bound to a component: an event of anything else would escape the sweep.
        for (const PropertyInfo* property : info->properties())
            if (property->kind() == PropertyKind::Event)
                registerTest(info->name(), property->name() + "_not_on_a_component", [name = info->name(), event = property->name()] {
                    ADD_FAILURE() << "the sweep cannot bind " << name << "." << event << ": " << name << " is no component";
                });
    }
    // A class that cannot be made has no instance to raise its events on: they reach the sweep
    // through the classes made from it. One that no swept class is made from stays, and fails.
    const std::vector<const ClassInfo*> all = swept;
    std::erase_if(swept, [&all](const ClassInfo* info) {
        return !info->canCreate() && std::any_of(all.begin(), all.end(), [info](const ClassInfo* other) {
            return other != info && other->canCreate() && other->inheritsFrom(*info);
        });
    });
    // An event code assigns reaches the classes derived from its own; a class that none of the
    // swept ones derives from is swept itself.
    for (const CodeEvent& code : m_codeEvents)
        if (std::none_of(swept.begin(), swept.end(), [&](const ClassInfo* info) { return info->inheritsFrom(*code.info); }))
            swept.push_back(code.info);
    Selection selection;
    const char* everyWay = std::getenv("SWEEP_EVERY_WAY");
    selection.everyWay = everyWay && std::string(everyWay) != "0";
    std::optional<std::set<std::string>> listed = listedSuiteCases();
    if (!listed) {
        std::fprintf(stderr, "sweep: cannot read the list of the cases the suite runs, %s\n", suiteCasesFile);
        return 1;
    }
    selection.listed = std::move(*listed);
    for (const ClassInfo* info : swept)
        registerCases(*info, selection);
    // A listed case that the program no longer has (a way or a deletion renamed or gone) would
    // leave its checks unguarded without a word.
    if (!selection.listed.empty())
        registerTest("SuiteCaseList", "names_only_cases", [unmatched = selection.listed] {
            for (const std::string& name : unmatched)
                ADD_FAILURE() << suiteCasesFile << " lists " << name << ", which is no case of this program";
        });
    std::printf("sweep: %d cases over %zu classes", selection.cases, swept.size());
    if (selection.waysLeft > 0)
        std::printf("; %d more ways of raising an event run with SWEEP_EVERY_WAY=1", selection.waysLeft);
    std::printf("\n");
    const int result = RUN_ALL_TESTS();
    testsupport::parkMouse();
    return result;
}

} // namespace tk::sweep
