/*
 * Forwards each texture-coordinate call through a table of function pointers, with one constant
 * table per mapping, generated from templates at compile time. Changing the mapping replaces the
 * table pointer, and the forwarding methods never look at the mode. Mode changes go through
 * switchTo, which inside an update bracket only notes the pending mode; the outermost endUpdate
 * then applies it. The arbitrary mapping also reads the unit list at every call, so a new list
 * works without a new table.
 */
#include "engine/core/gl/MultitextureCoordinator.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"

#include "toolkit/base/Exception.h"

namespace engine {

namespace {

using Coordinator = MultitextureCoordinator;

// Each mapping is a family of three routine shapes: coordinates (the plain entry or its
// multi-texture twin with a unit first), server-unit calls (select the unit through the state
// cache, then the plain entry) and client-unit calls (select the client unit, then the plain
// entry).
struct NullMapping {
    // The unused template parameters keep the shape that routinesOf expects of every mapping, so
    // the null table needs no special case.
    template <auto plain, auto multi, typename... Arguments>
    static void coordinate(Coordinator&, Arguments...)
    {
    }
    template <auto plain, typename... Arguments>
    static void serverUnit(Coordinator&, Arguments...)
    {
    }
    template <auto plain, typename... Arguments>
    static void clientUnit(Coordinator&, Arguments...)
    {
    }
};

// Selects no unit. The plain coordinate entries always feed unit 0, while the server and client
// calls act on whichever unit is active at that moment.
struct MainMapping {
    template <auto plain, auto multi, typename... Arguments>
    static void coordinate(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*plain)(arguments...);
    }
    template <auto plain, typename... Arguments>
    static void serverUnit(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*plain)(arguments...);
    }
    template <auto plain, typename... Arguments>
    static void clientUnit(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*plain)(arguments...);
    }
};

struct SecondMapping {
    template <auto plain, auto multi, typename... Arguments>
    static void coordinate(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*multi)(GL_TEXTURE1, arguments...);
    }
    template <auto plain, typename... Arguments>
    static void serverUnit(Coordinator& c, Arguments... arguments)
    {
        // Goes through the state cache, so that its idea of the active unit stays in step with GL.
        c.states().bindings().setActiveTexture(1);
        (c.gl().*plain)(arguments...);
    }
    template <auto plain, typename... Arguments>
    static void clientUnit(Coordinator& c, Arguments... arguments)
    {
        c.gl().clientActiveTexture(GL_TEXTURE1);
        (c.gl().*plain)(arguments...);
        // Client-array calls made elsewhere without selecting a unit expect unit 0, so it is
        // selected again.
        c.gl().clientActiveTexture(GL_TEXTURE0);
    }
};

struct DualMapping {
    template <auto plain, auto multi, typename... Arguments>
    static void coordinate(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*plain)(arguments...);
        (c.gl().*multi)(GL_TEXTURE1, arguments...);
    }
    template <auto plain, typename... Arguments>
    static void serverUnit(Coordinator& c, Arguments... arguments)
    {
        // Both units are selected explicitly, because an earlier server call may have left unit 1
        // active.
        c.states().bindings().setActiveTexture(0);
        (c.gl().*plain)(arguments...);
        c.states().bindings().setActiveTexture(1);
        (c.gl().*plain)(arguments...);
    }
    // The first call selects nothing and relies on client unit 0 being current, which the last
    // line restores for the next caller.
    template <auto plain, typename... Arguments>
    static void clientUnit(Coordinator& c, Arguments... arguments)
    {
        (c.gl().*plain)(arguments...);
        c.gl().clientActiveTexture(GL_TEXTURE1);
        (c.gl().*plain)(arguments...);
        c.gl().clientActiveTexture(GL_TEXTURE0);
    }
};

struct ArbitraryMapping {
    template <auto plain, auto multi, typename... Arguments>
    static void coordinate(Coordinator& c, Arguments... arguments)
    {
        // With an empty unit list nothing is sent.
        for (GLenum unit : c.arbitraryUnits())
            (c.gl().*multi)(unit, arguments...);
    }
    template <auto plain, typename... Arguments>
    static void serverUnit(Coordinator& c, Arguments... arguments)
    {
        for (GLenum unit : c.arbitraryUnits()) {
            // The list holds GL enumerants but the cache takes an index, so GL_TEXTURE3 becomes 3.
            // The client call below takes the enumerant itself.
            c.states().bindings().setActiveTexture(unit - GL_TEXTURE0);
            (c.gl().*plain)(arguments...);
        }
    }
    template <auto plain, typename... Arguments>
    static void clientUnit(Coordinator& c, Arguments... arguments)
    {
        for (GLenum unit : c.arbitraryUnits()) {
            c.gl().clientActiveTexture(unit);
            (c.gl().*plain)(arguments...);
        }
    }
};

template <typename Mapping>
constexpr Coordinator::Routines routinesOf()
{
    using F = GlFunctions;
    // The entries are matched to the fields of Routines by position. Neighbours such as enable and
    // disable have the same signature, so swapping them would still compile; keep both orders
    // identical.
    return {
        &Mapping::template coordinate<&F::texCoord2f, &F::multiTexCoord2f, GLfloat, GLfloat>,
        &Mapping::template coordinate<&F::texCoord2fv, &F::multiTexCoord2fv, const GLfloat*>,
        &Mapping::template coordinate<&F::texCoord3f, &F::multiTexCoord3f, GLfloat, GLfloat, GLfloat>,
        &Mapping::template coordinate<&F::texCoord3fv, &F::multiTexCoord3fv, const GLfloat*>,
        &Mapping::template coordinate<&F::texCoord4f, &F::multiTexCoord4f, GLfloat, GLfloat, GLfloat, GLfloat>,
        &Mapping::template coordinate<&F::texCoord4fv, &F::multiTexCoord4fv, const GLfloat*>,
        &Mapping::template serverUnit<&F::texGenf, GLenum, GLenum, GLfloat>,
        &Mapping::template serverUnit<&F::texGenfv, GLenum, GLenum, const GLfloat*>,
        &Mapping::template serverUnit<&F::texGeni, GLenum, GLenum, GLint>,
        &Mapping::template serverUnit<&F::texGeniv, GLenum, GLenum, const GLint*>,
        &Mapping::template clientUnit<&F::texCoordPointer, GLint, GLenum, GLsizei, const void*>,
        &Mapping::template clientUnit<&F::enableClientState, GLenum>,
        &Mapping::template clientUnit<&F::disableClientState, GLenum>,
        &Mapping::template serverUnit<&F::enable, GLenum>,
        &Mapping::template serverUnit<&F::disable, GLenum>,
    };
}

constexpr Coordinator::Routines nullRoutines = routinesOf<NullMapping>();
constexpr Coordinator::Routines mainRoutines = routinesOf<MainMapping>();
constexpr Coordinator::Routines secondRoutines = routinesOf<SecondMapping>();
constexpr Coordinator::Routines dualRoutines = routinesOf<DualMapping>();
constexpr Coordinator::Routines arbitraryRoutines = routinesOf<ArbitraryMapping>();

const Coordinator::Routines* routinesFor(MapTexCoordMode mode)
{
    switch (mode) {
    case MapTexCoordMode::Main:
        return &mainRoutines;
    case MapTexCoordMode::Second:
        return &secondRoutines;
    case MapTexCoordMode::Dual:
        return &dualRoutines;
    case MapTexCoordMode::Arbitrary:
        return &arbitraryRoutines;
    default:
        return &nullRoutines;
    }
}

// Mask bits from 8 upwards are ignored: 0x105 selects units 0 and 2 only.
constexpr int bitWiseUnitCount = 8;

} // namespace

MultitextureCoordinator::MultitextureCoordinator(EntryPoints& gl, StateCache& states) : m_gl(gl), m_states(states)
{
    m_routines = &nullRoutines;
    // The mode is still Undefined here, so switchTo does not take this for a repeat, and the mode
    // becomes Null.
    mapTexCoordToNull();
}

void MultitextureCoordinator::requireMultitexture() const
{
    TK_ASSERT(m_gl.has(GlExtension::ARB_multitexture));
}

void MultitextureCoordinator::switchTo(MapTexCoordMode mode)
{
    // Within a bracket the last requested mode wins, and the current routines stay in use until
    // the bracket closes.
    if (m_updateDepth > 0) {
        m_pendingMode = mode;
        return;
    }
    // Going from one arbitrary mapping to another also returns here. That is enough, since the
    // routines read the unit list afresh at each call.
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_routines = routinesFor(mode);
}

void MultitextureCoordinator::mapTexCoordToNull()
{
    switchTo(MapTexCoordMode::Null);
}

void MultitextureCoordinator::mapTexCoordToMain()
{
    switchTo(MapTexCoordMode::Main);
}

void MultitextureCoordinator::mapTexCoordToSecond()
{
    // The fallback comes before the extension check because the null mapping needs no multitexture
    // support.
    if (m_secondTextureUnitForbidden) {
        mapTexCoordToNull();
        return;
    }
    requireMultitexture();
    switchTo(MapTexCoordMode::Second);
}

void MultitextureCoordinator::mapTexCoordToDual()
{
    // Dropping unit 1 from the pair leaves unit 0, which is the main mapping.
    if (m_secondTextureUnitForbidden) {
        mapTexCoordToMain();
        return;
    }
    requireMultitexture();
    switchTo(MapTexCoordMode::Dual);
}

// The argument must not be the list returned by arbitraryUnits(), as that list is cleared before
// the argument is read.
void MultitextureCoordinator::mapTexCoordToArbitrary(const std::vector<GLenum>& units)
{
    // The list changes at once, also inside an update bracket.
    m_units.clear();
    for (GLenum unit : units) {
        if (unit != GL_TEXTURE1 || !m_secondTextureUnitForbidden)
            m_units.push_back(unit);
    }
    requireMultitexture();
    switchTo(MapTexCoordMode::Arbitrary);
}

// Turns the mask into enumerants in ascending order: 5 gives GL_TEXTURE0 and GL_TEXTURE2.
void MultitextureCoordinator::mapTexCoordToArbitrary(std::uint32_t bitWiseUnits)
{
    std::vector<GLenum> units;
    for (int unit = 0; unit < bitWiseUnitCount; ++unit) {
        if (bitWiseUnits & (1u << unit))
            units.push_back(GL_TEXTURE0 + static_cast<GLenum>(unit));
    }
    mapTexCoordToArbitrary(units);
}

void MultitextureCoordinator::mapTexCoordToArbitraryAdd(std::uint32_t bitWiseUnits)
{
    // Adding 4 to the main mapping gives 4 | 1 = 5, units 0 and 2. The result is an arbitrary
    // mapping even when the mask equals that of the dual one. Some mapping other than null must be
    // in force, as bitWiseMapping asserts it.
    mapTexCoordToArbitrary(bitWiseUnits | bitWiseMapping());
}

std::uint32_t MultitextureCoordinator::bitWiseMapping() const
{
    // Reading the pending mode lets several additions inside one bracket build on each other.
    switch (m_updateDepth > 0 ? m_pendingMode : m_mode) {
    case MapTexCoordMode::Main:
        return 1;
    case MapTexCoordMode::Second:
        return 2;
    case MapTexCoordMode::Dual:
        return 3;
    case MapTexCoordMode::Arbitrary: {
        std::uint32_t bits = 0;
        for (GLenum unit : m_units)
            bits |= 1u << (unit - GL_TEXTURE0);
        return bits;
    }
    default:
        TK_ASSERT(false);
        return 0;
    }
}

// Goes through the public mapping methods, so the ban on the second unit is judged now: a dual
// mapping saved or requested earlier becomes the main one if the unit has been forbidden since.
void MultitextureCoordinator::apply(MapTexCoordMode mode)
{
    switch (mode) {
    case MapTexCoordMode::Null:
        mapTexCoordToNull();
        break;
    case MapTexCoordMode::Main:
        mapTexCoordToMain();
        break;
    case MapTexCoordMode::Second:
        mapTexCoordToSecond();
        break;
    case MapTexCoordMode::Dual:
        mapTexCoordToDual();
        break;
    case MapTexCoordMode::Arbitrary:
        // Only the mode is switched; the units are those already in m_units.
        requireMultitexture();
        switchTo(MapTexCoordMode::Arbitrary);
        break;
    default:
        TK_ASSERT(false);
    }
}

void MultitextureCoordinator::beginUpdate()
{
    // Only the outermost bracket starts from the current mode. A nested one must keep what has
    // been requested so far.
    if (m_updateDepth == 0)
        m_pendingMode = m_mode;
    ++m_updateDepth;
}

void MultitextureCoordinator::endUpdate()
{
    TK_ASSERT(m_updateDepth > 0, "Unbalanced texture-mapping updates");
    // The depth has to drop before apply runs, or switchTo would merely store the mode as pending
    // again.
    --m_updateDepth;
    if (m_updateDepth == 0 && m_pendingMode != m_mode)
        apply(m_pendingMode);
}

void MultitextureCoordinator::pushState()
{
    // Inside a bracket m_mode would not yet show the requested mapping, so saving is restricted to
    // the outside.
    TK_ASSERT(m_updateDepth == 0);
    m_stateStack.push_back(m_mode);
}

void MultitextureCoordinator::popState()
{
    TK_ASSERT(m_updateDepth == 0);
    TK_ASSERT(!m_stateStack.empty());
    apply(m_stateStack.back());
    m_stateStack.pop_back();
}

} // namespace engine
