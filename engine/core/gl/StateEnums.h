/*
 * Names pieces of GL state in the engine's own terms and declares their conversion to GL values.
 * Apart from ColorComponent, each enumeration has a toGl overload that uses the enumerator's value
 * as a table index, so the enumerators keep their default numbering from 0 and their order has to
 * match the tables in StateEnums.cpp. Capabilities, attribute groups and colour channels can also
 * be held as sets.
 */
#pragma once

#include "engine/core/gl/GlTypes.h"
#include "toolkit/base/FlagSet.h"

namespace engine {

// The capabilities switched with glEnable and glDisable that the state cache tracks.
enum class State {
    AlphaTest,
    AutoNormal,
    Blend,
    ColorMaterial,
    CullFace,
    DepthTest,
    Dither,
    Fog,
    Lighting,
    LineSmooth,
    LineStipple,
    IndexLogicOp,
    ColorLogicOp,
    Normalize,
    PointSmooth,
    PointSprite,
    PolygonSmooth,
    PolygonStipple,
    ScissorTest,
    StencilTest,
    // Polygon offset has a separate switch for each way polygons are rasterised: as points, as
    // lines or filled.
    PolygonOffsetPoint,
    PolygonOffsetLine,
    PolygonOffsetFill,
    DepthClamp
};
using States = tk::FlagSet<State>;

// The attribute groups of glPushAttrib; a display list records which of them it changes.
enum class StateType {
    Current,
    Point,
    Line,
    Polygon,
    PolygonStipple,
    PixelMode,
    Lighting,
    Fog,
    DepthBuffer,
    AccumBuffer,
    StencilBuffer,
    Viewport,
    Transform,
    // In GL this group covers the enable flags, which can also belong to the group of their
    // feature.
    Enable,
    ColorBuffer,
    Hint,
    Eval,
    List,
    Texture,
    Scissor,
    Multisample
};
using StateTypes = tk::FlagSet<StateType>;

enum class ComparisonFunction { Never, Always, Less, LessEqual, Equal, Greater, NotEqual, GreaterEqual };

// Blend factors; SrcAlphaSaturate is valid as a source factor only.
enum class BlendFunction {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    DstColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    ConstantColor,
    OneMinusConstantColor,
    ConstantAlpha,
    OneMinusConstantAlpha,
    SrcAlphaSaturate
};

// Min and Max compare the source and destination colours directly and ignore the blend factors.
enum class BlendEquation { Add, Subtract, ReverseSubtract, Min, Max };
enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert, IncrementWrap, DecrementWrap };
enum class LogicOp {
    Clear,
    And,
    AndReverse,
    Copy,
    AndInverted,
    NoOp,
    XOr,
    Or,
    Nor,
    Equiv,
    Invert,
    OrReverse,
    CopyInverted,
    OrInverted,
    NAnd,
    Set
};
enum class QueryType { SamplesPassed, PrimitivesGenerated, TransformFeedbackPrimitivesWritten, TimeElapsed, AnySamplesPassed };
// Has to equal the number of QueryType enumerators; it is not derived from them.
inline constexpr int queryTypeCount = 5;
enum class FaceWinding { CounterClockWise, ClockWise };
enum class PolygonMode { Fill, Lines, Points };
enum class CullFaceMode { Front, Back, FrontAndBack };
enum class HintType { DontCare, Fastest, Nicest };
enum class ColorComponent { Red, Green, Blue, Alpha };
using ColorMask = tk::FlagSet<ColorComponent>;
inline constexpr ColorMask allColorComponents { ColorComponent::Red, ColorComponent::Green, ColorComponent::Blue,
                                                ColorComponent::Alpha };
enum class BufferBindingTarget { Uniform, TransformFeedback };
// Has to grow with BufferBindingTarget, whose values now run from 0 to 1.
inline constexpr int bufferBindingTargetCount = 2;

// The GL values of the enumerations above.
GLenum toGl(State state);
GLbitfield toGl(StateType type);
// The result has the form of a glPushAttrib mask.
GLbitfield toGl(StateTypes types);
GLenum toGl(ComparisonFunction function);
GLenum toGl(BlendFunction function);
GLenum toGl(BlendEquation equation);
GLenum toGl(StencilOp operation);
GLenum toGl(LogicOp operation);
GLenum toGl(QueryType type);
GLenum toGl(FaceWinding winding);
GLenum toGl(PolygonMode mode);
GLenum toGl(CullFaceMode mode);
GLenum toGl(HintType hint);
GLenum toGl(BufferBindingTarget target);

} // namespace engine
