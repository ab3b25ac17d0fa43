#pragma once
// The event sweep: for every component class a library registers and every event it publishes in
// its class info (inherited ones included), plus the events its code assigns without publishing
// them, each way a program or its user raises that event, and each thing the handler may delete
// (the raiser, what it belongs to, its form, and what the library adds), one GoogleTest test:
//
//     <class>.<event>_<way>_<deleted>
//
// The handler deletes its target the first time it runs. The test then expects that the handler
// ran (a way that does not reach its event fails), that the target has gone, that no exception
// reached the application, that the form left repaints and closes normally and that the program's
// main form repaints; a touch of anything deleted faults on the freed-page heap and the access-fault
// check fails the test. An event for which no way is known fails a test named after it
// (<class>.<event>_has_no_way), so that an event added later cannot escape the sweep.
//
// Ways and placements are found by class: those given for the class itself, else for its nearest
// base class that has some, so a base's ways serve every class derived from it until one needs
// its own.

#include "toolkit/base/ClassInfo.h"

#include "Scene.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tk::sweep {

// How an instance of a class goes into a scene: made, placed and made ready. The default makes
// a plain form and places the control in its panel (or, for a component that is no control,
// owns it by the form).
using Placement = std::function<void(Scene&, const ClassInfo&)>;

// One way to raise an event. `prepare` readies the scene before the handler is bound (where the
// focus starts, a list's items), so that an event raised while it does so deletes nothing; `raise`
// raises the event; `settle` brings what is left to rest afterwards (a button released, a menu
// closed, a modal loop ended). A way that needs the raiser somewhere else than its class puts it
// (an MDI child's controller) places it itself. `addTargets` adds, after the placement, what else
// the way's handler deletes in a case of its own (a later sibling of the raiser, the focused
// control): the class's placement stays, only the deletions grow. The test suite runs each
// event's first way, and besides it the ways `inSuite` marks: a way that alone reaches a check
// the first way does not. A way whose `handlerFails` is set has a handler that throws once it has
// deleted its target, so that the code after the call unwinds from what went. A way whose
// `deletingCall` is above 1 has a handler that deletes on that call rather than its first.
struct Way {
    std::string name;
    std::function<void(Scene&)> raise;
    std::function<void(Scene&)> prepare {};
    std::function<void(Scene&)> settle {};
    Placement place {};
    std::function<void(Scene&)> addTargets {};
    bool inSuite { false };
    bool handlerFails { false };
    int deletingCall { 1 };
};

// The way with `addTargets` set: deletions of its own beside its placement's.
Way withTargets(Way way, std::function<void(Scene&)> addTargets);

// The way, run by the test suite as well as the event's first way: for a path after the handler
// that the first way does not take, whose liveness checks the suite is to guard.
Way inSuite(Way way);

// The way with a handler that throws once it has deleted its target, named <way>HandlerFails:
// for the path an exception takes back from the handler. The exception is expected to reach the
// application's exception handler or the code that raised the event, once.
Way withFailingHandler(Way way);

// The way with a handler that deletes on its `call`th call, named <way>DeletingOnCall<call>: for
// a path after a later raise of the event, where the same event raised earlier on the way (the
// same paint, the same fit) ends at an earlier check when its handler deletes at once.
Way deletingOnCall(Way way, int call);

// Binds `call` as the handler of an event that code assigns without publishing it.
using Binder = std::function<void(Component& raiser, std::function<void()> call)>;

class Sweep {
public:
    void addWays(const std::string& className, const std::string& event, std::vector<Way> ways);
    void addPlacement(const std::string& className, Placement placement);
    // An event of `info`'s class and the classes derived from it that code assigns only.
    void addCodeEvent(const ClassInfo& info, const std::string& event, Binder bind);
    // The same for a class of a library below, whose own sweep raises its published events: where
    // none of the program's classes derives from it, the class is swept for its code events alone.
    void addCodeEventAlone(const ClassInfo& info, const std::string& event, Binder bind);
    // What a scene's form gets as it is made (a controller, a skin data store, each a target).
    void addFurnishing(std::function<void(Scene&)> furnish);
    // A check of what is left after each case (a controller that let go of a deleted store).
    void addCheck(std::function<void(Scene&)> check);
    // The style of the program's main form, the other window of every case (an MDI form, whose
    // children a library's ways place); a plain form unless set before run.
    void setHostFormStyle(FormStyle style);

    // Registers the cases for every component class among `classes` and for the classes of the
    // code-assigned events, then runs every test: the sweep program's main. Each (class, event)
    // runs its first way and those marked inSuite with every deletion, and the cases of its other
    // ways that tests/platform/sweep-suite-cases lists (SuiteCases.h); with the environment
    // variable SWEEP_EVERY_WAY=1 every way does (scripts/sweep), at about twice the cost. A case
    // that runs longer than caseTimeLimitSeconds (an endless loop after the handler) ends the
    // program, named.
    int run(int argc, char** argv, const std::vector<const ClassInfo*>& classes);

    static constexpr int caseTimeLimitSeconds = 120;

    // Used by the cases.
    const std::vector<Way>* waysFor(const ClassInfo& info, const std::string& event) const;
    const Placement& placementFor(const ClassInfo& info) const;
    // The way's own placement, else the class's.
    const Placement& placementFor(const ClassInfo& info, const Way& way) const;
    void furnish(Scene& scene) const;
    void check(Scene& scene) const;

private:
    struct CodeEvent {
        const ClassInfo* info;
        std::string event;
        Binder bind;
        bool alone { false };
    };
    // Which cases a run takes, and how many it leaves.
    struct Selection {
        bool everyWay { false };
        // The listed cases (of ways not taken whole, which the suite runs too) not registered
        // yet: once every case is, those left name no case of the program.
        std::set<std::string> listed;
        int cases { 0 };
        int waysLeft { 0 };
        bool takes(const std::vector<Way>& ways, const Way& way) const;
    };
    void registerCases(const ClassInfo& info, Selection& selection) const;

    std::map<std::string, std::map<std::string, std::vector<Way>>> m_ways;
    std::map<std::string, Placement> m_placements;
    std::vector<CodeEvent> m_codeEvents;
    std::vector<std::function<void(Scene&)>> m_furnishings;
    std::vector<std::function<void(Scene&)>> m_checks;
};

// The classes `registerClasses` registers beyond those registered already: a library's own, when
// those of the libraries below it were registered first (their sweeps cover them).
std::vector<const ClassInfo*> classesRegisteredBy(const std::function<void()>& registerClasses);

} // namespace tk::sweep
