/*
 * Turns the engine's state enumerations into the constants GL expects, by using an enumerator's
 * value as an index into a constant table. The type of the argument picks the toGl overload and
 * with it the table, and lookUp reads the entry. The order of a table therefore has to follow the
 * order of its enumeration in StateEnums.h, and adding, removing or moving an enumerator means
 * changing both. A set of attribute groups is handled by translating its members one at a time and
 * joining their bits.
 */
#include "engine/core/gl/StateEnums.h"

#include "engine/core/gl/GlConstants.h"

namespace engine {

namespace {

// The array is taken by reference so that count is deduced for tables of different lengths. The
// value is not compared with count, so it must be a declared enumerator that has an entry in the
// table.
template <typename Enum, std::size_t count>
GLenum lookUp(const GLenum (&table)[count], Enum value)
{
    // A scoped enumeration does not convert to an integer by itself, hence the cast. State::Blend
    // has the value 2 and reads stateCaps[2], which is GL_BLEND.
    return table[static_cast<std::size_t>(value)];
}

constexpr GLenum stateCaps[] = {GL_ALPHA_TEST,
                                GL_AUTO_NORMAL,
                                GL_BLEND,
                                GL_COLOR_MATERIAL,
                                GL_CULL_FACE,
                                GL_DEPTH_TEST,
                                GL_DITHER,
                                GL_FOG,
                                GL_LIGHTING,
                                GL_LINE_SMOOTH,
                                GL_LINE_STIPPLE,
                                GL_INDEX_LOGIC_OP,
                                GL_COLOR_LOGIC_OP,
                                GL_NORMALIZE,
                                GL_POINT_SMOOTH,
                                GL_POINT_SPRITE,
                                GL_POLYGON_SMOOTH,
                                GL_POLYGON_STIPPLE,
                                GL_SCISSOR_TEST,
                                GL_STENCIL_TEST,
                                GL_POLYGON_OFFSET_POINT,
                                GL_POLYGON_OFFSET_LINE,
                                GL_POLYGON_OFFSET_FILL,
                                GL_DEPTH_CLAMP};

// These are single bits rather than consecutive names, which is what lets the StateTypes overload
// join them with OR.
constexpr GLenum attributeBits[] = {GL_CURRENT_BIT,      GL_POINT_BIT,        GL_LINE_BIT,          GL_POLYGON_BIT,
                                    GL_POLYGON_STIPPLE_BIT, GL_PIXEL_MODE_BIT, GL_LIGHTING_BIT,     GL_FOG_BIT,
                                    GL_DEPTH_BUFFER_BIT, GL_ACCUM_BUFFER_BIT, GL_STENCIL_BUFFER_BIT, GL_VIEWPORT_BIT,
                                    GL_TRANSFORM_BIT,    GL_ENABLE_BIT,       GL_COLOR_BUFFER_BIT,  GL_HINT_BIT,
                                    GL_EVAL_BIT,         GL_LIST_BIT,         GL_TEXTURE_BIT,       GL_SCISSOR_BIT,
                                    GL_MULTISAMPLE_BIT};

// GL numbers these in another order, with GL_ALWAYS last, so adding the enumerator to GL_NEVER
// would not work: Always is 1 here, while GL_ALWAYS is GL_NEVER + 7.
constexpr GLenum comparisonFunctions[] = {GL_NEVER, GL_ALWAYS,  GL_LESS,     GL_LEQUAL,
                                          GL_EQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL};

constexpr GLenum blendFunctions[] = {GL_ZERO,
                                     GL_ONE,
                                     GL_SRC_COLOR,
                                     GL_ONE_MINUS_SRC_COLOR,
                                     GL_DST_COLOR,
                                     GL_ONE_MINUS_DST_COLOR,
                                     GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_ALPHA,
                                     GL_DST_ALPHA,
                                     GL_ONE_MINUS_DST_ALPHA,
                                     GL_CONSTANT_COLOR,
                                     GL_ONE_MINUS_CONSTANT_COLOR,
                                     GL_CONSTANT_ALPHA,
                                     GL_ONE_MINUS_CONSTANT_ALPHA,
                                     GL_SRC_ALPHA_SATURATE};

constexpr GLenum blendEquations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};

// GL_INCR and GL_DECR clamp at the ends of the stencil range, while the _WRAP forms wrap around.
constexpr GLenum stencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

constexpr GLenum logicOperations[] = {GL_CLEAR, GL_AND,   GL_AND_REVERSE, GL_COPY,          GL_AND_INVERTED, GL_NOOP,
                                      GL_XOR,   GL_OR,    GL_NOR,         GL_EQUIV,         GL_INVERT,       GL_OR_REVERSE,
                                      GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};

constexpr GLenum queryTargets[] = {GL_SAMPLES_PASSED, GL_PRIMITIVES_GENERATED, GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN,
                                   GL_TIME_ELAPSED, GL_ANY_SAMPLES_PASSED};

constexpr GLenum faceWindings[] = {GL_CCW, GL_CW};
constexpr GLenum polygonModes[] = {GL_FILL, GL_LINE, GL_POINT};
// There is no entry for "no culling"; that is State::CullFace switched off.
constexpr GLenum cullFaceModes[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
constexpr GLenum hints[] = {GL_DONT_CARE, GL_FASTEST, GL_NICEST};
constexpr GLenum bufferBindingTargets[] = {GL_UNIFORM_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER};

} // namespace

GLenum toGl(State state) { return lookUp(stateCaps, state); }
GLbitfield toGl(StateType type) { return lookUp(attributeBits, type); }
GLenum toGl(ComparisonFunction function) { return lookUp(comparisonFunctions, function); }
GLenum toGl(BlendFunction function) { return lookUp(blendFunctions, function); }
GLenum toGl(BlendEquation equation) { return lookUp(blendEquations, equation); }
GLenum toGl(StencilOp operation) { return lookUp(stencilOperations, operation); }
GLenum toGl(LogicOp operation) { return lookUp(logicOperations, operation); }
GLenum toGl(QueryType type) { return lookUp(queryTargets, type); }
GLenum toGl(FaceWinding winding) { return lookUp(faceWindings, winding); }
GLenum toGl(PolygonMode mode) { return lookUp(polygonModes, mode); }
GLenum toGl(CullFaceMode mode) { return lookUp(cullFaceModes, mode); }
GLenum toGl(HintType hint) { return lookUp(hints, hint); }
GLenum toGl(BufferBindingTarget target) { return lookUp(bufferBindingTargets, target); }

// An empty set gives 0. A set of Current and Point gives GL_CURRENT_BIT | GL_POINT_BIT, that is 1
// | 2 = 3.
GLbitfield toGl(StateTypes types)
{
    GLbitfield bits = 0;
    // The argument is a single StateType, so the call picks the table overload and does not
    // recurse.
    types.forEach([&bits](StateType type) { bits |= toGl(type); });
    return bits;
}

} // namespace engine
