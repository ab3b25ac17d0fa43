/*
 * Caches viewport, point, line, polygon, multisample, stencil, depth, blend, colour mask and pixel
 * storage settings and sends changes to GL. A setter for one value passes it to a shared rule,
 * with an attribute group where one applies. Where one GL call covers several values, the
 * comparison, the store and the call are handed over separately, so that the values are judged and
 * stored as a unit. Several setters for half of a pair take the other half from the cache and go
 * through the joint setter. The per-face stencil setters and setColorMask send their call without
 * comparing first.
 */
#include "engine/core/gl/StateCache.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

namespace engine {

namespace {

// GL's boolean is a small integer type in which 1 is GL_TRUE and 0 is GL_FALSE.
GLboolean glBoolean(bool value)
{
    return value ? 1 : 0;
}

// Callers pass the unpack name first and the pack name second. Both have the same type, so the
// compiler would not notice a swap. Any direction other than Unpack selects the pack name.
GLenum pixelParameter(StateCache::PixelDirection direction, GLenum unpack, GLenum pack)
{
    return direction == StateCache::PixelDirection::Unpack ? unpack : pack;
}

} // namespace

void StateCache::setViewPort(const Vector4i& value)
{
    // The vector carries x, y, width and height in the order of glViewport, so z is the width and
    // w the height.
    changeRule(m_viewPort, value, StateType::Viewport, [&] { m_gl.viewport(value.x, value.y, value.z, value.w); });
}

// glDepthRange takes both ends at once, so they are cached and compared as a pair, with near at
// index 0 and far at index 1.
void StateCache::setDepthRange(double nearValue, double farValue)
{
    changeRule(m_depthRange, {nearValue, farValue}, StateType::Viewport,
               [&] { m_gl.depthRange(nearValue, farValue); });
}

// Keeps the cached far end: with 0 and 1 cached, a near value of 0.25 gives the range 0.25 to 1.
void StateCache::setDepthRangeNear(double value)
{
    setDepthRange(value, m_depthRange[1]);
}

void StateCache::setDepthRangeFar(double value)
{
    setDepthRange(m_depthRange[0], value);
}

void StateCache::setEnableClipDistance(int index, bool flag)
{
    TK_ASSERT(index >= 0 && index < clipDistanceCount, "Clip distance outside the cached range");
    // GL numbers the clip distance capabilities consecutively, so index 3 is GL_CLIP_DISTANCE0 +
    // 3. The check above also protects the array access.
    setCapability(m_enableClipDistance[index], GL_CLIP_DISTANCE0 + static_cast<GLenum>(index), flag);
}

void StateCache::setClampReadColor(GLenum value)
{
    changeRule(m_clampReadColor, value, StateType::ColorBuffer, [&] { m_gl.clampColor(GL_CLAMP_READ_COLOR, value); });
}

void StateCache::setPointSize(float value)
{
    changeRule(m_pointSize, value, StateType::Point, [&] { m_gl.pointSize(value); });
}

void StateCache::setPointFadeThresholdSize(float value)
{
    changeRule(m_pointFadeThresholdSize, value, StateType::Point,
               [&] { m_gl.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, value); });
}

void StateCache::setPointSpriteCoordOrigin(GLenum value)
{
    // The parameter is set through the float entry point. GL enum values are small enough for a
    // float to hold them exactly, so the conversion loses nothing.
    changeRule(m_pointSpriteCoordOrigin, value, StateType::Point,
               [&] { m_gl.pointParameterf(GL_POINT_SPRITE_COORD_ORIGIN, static_cast<GLfloat>(value)); });
}

void StateCache::setLineWidth(float value)
{
    changeRule(m_lineWidth, value, StateType::Line, [&] { m_gl.lineWidth(value); });
}

// glLineStipple sets factor and pattern together, so the cached pattern is sent along. With
// pattern 0x00FF cached, a factor of 3 sends 3 and 0x00FF.
void StateCache::setLineStippleFactor(GLint value)
{
    changeRule(m_lineStippleFactor, value, StateType::Line, [&] { m_gl.lineStipple(value, m_lineStipplePattern); });
}

void StateCache::setLineStipplePattern(GLushort value)
{
    // The mirror case: the cached factor accompanies the new pattern, as GL has no call for the
    // pattern alone.
    changeRule(m_lineStipplePattern, value, StateType::Line, [&] { m_gl.lineStipple(m_lineStippleFactor, value); });
}

void StateCache::setCullFaceMode(CullFaceMode value)
{
    changeRule(m_cullFaceMode, value, StateType::Polygon, [&] { m_gl.cullFace(toGl(value)); });
}

void StateCache::setFrontFace(FaceWinding value)
{
    changeRule(m_frontFace, value, StateType::Polygon, [&] { m_gl.frontFace(toGl(value)); });
}

// Front and back modes are cached separately, but this call sets both, so both must match to count
// as unchanged. If only the back mode differs, the call is still made.
void StateCache::setPolygonMode(PolygonMode value)
{
    changeRuleWith(
        m_polygonMode == value && m_polygonBackMode == value, StateType::Polygon,
        [&] {
            m_polygonMode = value;
            m_polygonBackMode = value;
        },
        [&] { m_gl.polygonMode(GL_FRONT_AND_BACK, toGl(value)); });
}

// Both numbers travel in one GL call. They are compared exactly, without a tolerance, so the
// smallest difference counts as a change and a NaN does not match even itself.
void StateCache::setPolygonOffset(float factor, float units)
{
    changeRuleWith(
        m_polygonOffsetFactor == factor && m_polygonOffsetUnits == units, StateType::Polygon,
        [&] {
            m_polygonOffsetFactor = factor;
            m_polygonOffsetUnits = units;
        },
        [&] { m_gl.polygonOffset(factor, units); });
}

// Pairs the new factor with the cached units: with factor 1 and units 4 cached, a factor of 2
// sends 2 and 4.
void StateCache::setPolygonOffsetFactor(float value)
{
    setPolygonOffset(value, m_polygonOffsetUnits);
}

void StateCache::setPolygonOffsetUnits(float value)
{
    setPolygonOffset(m_polygonOffsetFactor, value);
}

void StateCache::setEnableSampleAlphaToCoverage(bool flag)
{
    setCapability(m_enableSampleAlphaToCoverage, GL_SAMPLE_ALPHA_TO_COVERAGE, flag);
}

void StateCache::setEnableSampleAlphaToOne(bool flag)
{
    setCapability(m_enableSampleAlphaToOne, GL_SAMPLE_ALPHA_TO_ONE, flag);
}

void StateCache::setEnableSampleCoverage(bool flag)
{
    setCapability(m_enableSampleCoverage, GL_SAMPLE_COVERAGE, flag);
}

void StateCache::setEnableSampleMask(bool flag)
{
    setCapability(m_enableSampleMask, GL_SAMPLE_MASK, flag);
}

// The value and the invert flag form one GL setting. A change of the flag alone therefore sends
// the value again.
void StateCache::setSampleCoverage(float value, bool invert)
{
    changeRuleWith(
        m_sampleCoverageValue == value && m_sampleCoverageInvert == invert, StateType::Multisample,
        [&] {
            m_sampleCoverageValue = value;
            m_sampleCoverageInvert = invert;
        },
        [&] { m_gl.sampleCoverage(value, glBoolean(invert)); });
}

void StateCache::setSampleCoverageValue(float value)
{
    setSampleCoverage(value, m_sampleCoverageInvert);
}

// Flips only the sense of the mask; the cached coverage value is repeated because GL takes both.
void StateCache::setSampleCoverageInvert(bool invert)
{
    setSampleCoverage(m_sampleCoverageValue, invert);
}

// Each mask word covers 32 samples, so index 0 holds samples 0 to 31 and index 1 holds samples 32
// to 63.
void StateCache::setSampleMaskValue(int index, GLbitfield mask)
{
    TK_ASSERT(index >= 0 && index < sampleMaskCount, "Sample mask outside the cached range");
    changeRule(m_sampleMaskValue[index], mask, StateType::Multisample,
               [&] { m_gl.sampleMaski(static_cast<GLuint>(index), mask); });
}

// Common path for the hints, all recorded under the Hint group. The cached field must be the one
// that belongs to the target, as the rule compares against that field alone.
void StateCache::setHint(HintType& cached, GLenum target, HintType value)
{
    changeRule(cached, value, StateType::Hint, [&] { m_gl.hint(target, toGl(value)); });
}

void StateCache::setLineSmoothHint(HintType value)
{
    setHint(m_lineSmoothHint, GL_LINE_SMOOTH_HINT, value);
}

void StateCache::setPolygonSmoothHint(HintType value)
{
    setHint(m_polygonSmoothHint, GL_POLYGON_SMOOTH_HINT, value);
}

void StateCache::setTextureCompressionHint(HintType value)
{
    setHint(m_textureCompressionHint, GL_TEXTURE_COMPRESSION_HINT, value);
}

void StateCache::setMultisampleFilterHint(HintType value)
{
    // The hint target exists only with the NV extension. Without it the request is dropped and the
    // cached value stays unchanged.
    if (m_gl.has(GlExtension::NV_multisample_filter_hint) && value != m_multisampleFilterHint)
        setHint(m_multisampleFilterHint, GL_MULTISAMPLE_FILTER_HINT_NV, value);
}

void StateCache::setFragmentShaderDerivativeHint(HintType value)
{
    if (value != m_fragmentShaderDerivativeHint)
        setHint(m_fragmentShaderDerivativeHint, GL_FRAGMENT_SHADER_DERIVATIVE_HINT, value);
}

// Sets the rectangle as x, y, width and height. The scissor test itself is a separate GL
// capability, so this alone does not start clipping.
void StateCache::setScissorBox(const Vector4i& value)
{
    changeRule(m_scissorBox, value, StateType::Scissor, [&] { m_gl.scissor(value.x, value.y, value.z, value.w); });
}

void StateCache::setStencilFunc(ComparisonFunction function, GLint reference, GLuint mask)
{
    StencilFace& front = m_stencilFront;
    // One GL call carries all three values, so a new mask alone sends the function and the
    // reference again.
    changeRuleWith(
        front.function == function && front.reference == reference && front.valueMask == mask,
        StateType::StencilBuffer,
        [&] {
            front.function = function;
            front.reference = reference;
            front.valueMask = mask;
        },
        [&] { m_gl.stencilFunc(toGl(function), reference, mask); });
}

// Applies the store callback to the faces that were named, or only records the stencil group while
// a list is compiled. It makes no comparison and no GL call; the caller sends its own call
// afterwards in both cases.
void StateCache::setStencilSeparate(CullFaceMode face, const std::function<void(StencilFace&)>& store)
{
    if (m_insideList) {
        recordGroup(StateType::StencilBuffer);
        return;
    }
    // Two independent tests instead of an if and else: Front passes only this one, Back only the
    // next, and a value naming both faces passes both.
    if (face != CullFaceMode::Back)
        store(m_stencilFront);
    if (face != CullFaceMode::Front)
        store(m_stencilBack);
}

void StateCache::setStencilFuncSeparate(CullFaceMode face, ComparisonFunction function, GLint reference, GLuint mask)
{
    // The callback may run once per face, so it should do no more than assign fields of the face
    // it is given.
    setStencilSeparate(face, [&](StencilFace& stencil) {
        stencil.function = function;
        stencil.reference = reference;
        stencil.valueMask = mask;
    });
    // Sent whatever the cache held, and also during list compilation, where it becomes part of the
    // list.
    m_gl.stencilFuncSeparate(toGl(face), toGl(function), reference, mask);
}

// The three operations follow the order of glStencilOp: stencil test failed, depth test failed,
// both passed. They share a type, so swapped arguments would still compile.
void StateCache::setStencilOp(StencilOp fail, StencilOp depthFail, StencilOp depthPass)
{
    StencilFace& front = m_stencilFront;
    changeRuleWith(
        front.fail == fail && front.passDepthFail == depthFail && front.passDepthPass == depthPass,
        StateType::StencilBuffer,
        [&] {
            front.fail = fail;
            front.passDepthFail = depthFail;
            front.passDepthPass = depthPass;
        },
        [&] { m_gl.stencilOp(toGl(fail), toGl(depthFail), toGl(depthPass)); });
}

void StateCache::setStencilOpSeparate(CullFaceMode face, StencilOp fail, StencilOp depthFail, StencilOp depthPass)
{
    // Stores per face as setStencilFuncSeparate does, but changes only the operations; function,
    // reference and value mask of the face are left alone.
    setStencilSeparate(face, [&](StencilFace& stencil) {
        stencil.fail = fail;
        stencil.passDepthFail = depthFail;
        stencil.passDepthPass = depthPass;
    });
    m_gl.stencilOpSeparate(toGl(face), toGl(fail), toGl(depthFail), toGl(depthPass));
}

// Covers the front face only. The back face has a field and a setter of its own, so a mask meant
// for both faces needs both calls.
void StateCache::setStencilWriteMask(GLuint mask)
{
    changeRule(m_stencilWriteMask, mask, StateType::StencilBuffer, [&] { m_gl.stencilMaskSeparate(GL_FRONT, mask); });
}

void StateCache::setStencilBackWriteMask(GLuint mask)
{
    changeRule(m_stencilBackWriteMask, mask, StateType::StencilBuffer, [&] {
        // glStencilMaskSeparate came with GL 2.0. The test sits inside the GL step, so on older
        // contexts the setter sends nothing.
        if (m_gl.supports(GlVersion::V2_0))
            m_gl.stencilMaskSeparate(GL_BACK, mask);
    });
}

void StateCache::setStencilClearValue(GLint value)
{
    changeRule(m_stencilClearValue, value, StateType::StencilBuffer, [&] { m_gl.clearStencil(value); });
}

void StateCache::setDepthFunc(ComparisonFunction value)
{
    changeRule(m_depthFunc, value, StateType::DepthBuffer, [&] { m_gl.depthFunc(toGl(value)); });
}

// The mask governs clears as well as draws: while it is false, glClear leaves the depth buffer
// unchanged.
void StateCache::setDepthWriteMask(bool flag)
{
    changeRule(m_depthWriteMask, flag, StateType::DepthBuffer, [&] { m_gl.depthMask(glBoolean(flag)); });
}

void StateCache::setDepthClearValue(float value)
{
    // GL clamps the clear depth to the range 0 to 1, but the cache keeps the number as given. A 2
    // followed by a 1 therefore counts as a change although GL ends up with 1 both times.
    changeRule(m_depthClearValue, value, StateType::DepthBuffer, [&] { m_gl.clearDepth(value); });
}

// Blending is switched per draw buffer through the indexed GL calls, so index 2 leaves buffers 0
// and 1 as they were.
void StateCache::setEnableBlend(int index, bool flag)
{
    TK_ASSERT(index >= 0 && index < drawBufferCount, "Draw buffer outside the cached range");
    plainRule(m_enableBlend[index], flag, [&] {
        if (flag)
            m_gl.enablei(GL_BLEND, static_cast<GLuint>(index));
        else
            m_gl.disablei(GL_BLEND, static_cast<GLuint>(index));
    });
}

void StateCache::setBlendFunc(BlendFunction source, BlendFunction destination)
{
    // glBlendFunc sets the alpha factors too, so all four must match to skip it.
    changeRuleWith(
        m_blendSrcRGB == source && m_blendSrcAlpha == source && m_blendDstRGB == destination &&
            m_blendDstAlpha == destination,
        StateType::ColorBuffer,
        [&] {
            // Storing all four lets the two blend setters share one picture of GL: a later
            // setBlendFuncSeparate with the same source and destination for colour and alpha finds
            // a match.
            m_blendSrcRGB = source;
            m_blendSrcAlpha = source;
            m_blendDstRGB = destination;
            m_blendDstAlpha = destination;
        },
        [&] { m_gl.blendFunc(toGl(source), toGl(destination)); });
}

// The order is that of glBlendFuncSeparate: source and destination for colour, then source and
// destination for alpha. All four share a type, so the compiler does not catch a mix-up.
void StateCache::setBlendFuncSeparate(BlendFunction sourceRGB, BlendFunction destinationRGB, BlendFunction sourceAlpha,
                                      BlendFunction destinationAlpha)
{
    changeRuleWith(
        m_blendSrcRGB == sourceRGB && m_blendDstRGB == destinationRGB && m_blendSrcAlpha == sourceAlpha &&
            m_blendDstAlpha == destinationAlpha,
        StateType::ColorBuffer,
        [&] {
            m_blendSrcRGB = sourceRGB;
            m_blendDstRGB = destinationRGB;
            m_blendSrcAlpha = sourceAlpha;
            m_blendDstAlpha = destinationAlpha;
        },
        [&] {
            m_gl.blendFuncSeparate(toGl(sourceRGB), toGl(destinationRGB), toGl(sourceAlpha), toGl(destinationAlpha));
        });
}

// glBlendEquation sets the colour and the alpha equation together. If a separate call left the
// alpha equation different, asking for the current colour equation still reaches GL.
void StateCache::setBlendEquation(BlendEquation mode)
{
    changeRuleWith(
        m_blendEquationRGB == mode && m_blendEquationAlpha == mode, StateType::ColorBuffer,
        [&] {
            m_blendEquationRGB = mode;
            m_blendEquationAlpha = mode;
        },
        [&] { m_gl.blendEquation(toGl(mode)); });
}

void StateCache::setBlendEquationSeparate(BlendEquation rgb, BlendEquation alpha)
{
    // During list compilation a match proves nothing, because GL may hold other equations by the
    // time the list is called.
    if (rgb == m_blendEquationRGB && alpha == m_blendEquationAlpha && !m_insideList)
        return;
    if (m_insideList)
        recordGroup(StateType::ColorBuffer);
    m_blendEquationRGB = rgb;
    m_blendEquationAlpha = alpha;
    m_gl.blendEquationSeparate(toGl(rgb), toGl(alpha));
}

void StateCache::setBlendColor(const Vector4f& value)
{
    changeRule(m_blendColor, value, StateType::ColorBuffer,
               [&] { m_gl.blendColor(value.x, value.y, value.z, value.w); });
}

// Function and reference are one GL setting, so a new reference with the same function is a
// change.
void StateCache::setAlphaFunction(ComparisonFunction function, float reference)
{
    changeRuleWith(
        m_alphaFunc == function && m_alphaRef == reference, StateType::ColorBuffer,
        [&] {
            m_alphaFunc = function;
            m_alphaRef = reference;
        },
        [&] { m_gl.alphaFunc(toGl(function), reference); });
}

void StateCache::setEnableColorLogicOp(bool flag)
{
    setCapability(m_enableColorLogicOp, GL_COLOR_LOGIC_OP, flag);
}

// The operation has an effect only while GL_COLOR_LOGIC_OP is on, which setEnableColorLogicOp
// controls. The two may be set in either order.
void StateCache::setLogicOpMode(LogicOp value)
{
    changeRule(m_logicOpMode, value, StateType::ColorBuffer, [&] { m_gl.logicOp(toGl(value)); });
}

void StateCache::setColorWriteMask(int index, ColorMask mask)
{
    TK_ASSERT(index >= 0 && index < drawBufferCount, "Draw buffer outside the cached range");
    // The set of components is unpacked into four booleans in the order red, green, blue, alpha. A
    // mask of Red and Alpha sends 1, 0, 0, 1 for this draw buffer alone.
    plainRule(m_colorWriteMask[index], mask, [&] {
        m_gl.colorMaski(static_cast<GLuint>(index), glBoolean(mask.contains(ColorComponent::Red)),
                        glBoolean(mask.contains(ColorComponent::Green)), glBoolean(mask.contains(ColorComponent::Blue)),
                        glBoolean(mask.contains(ColorComponent::Alpha)));
    });
}

// glColorMask writes the mask of every draw buffer, so the whole cached array is filled with it.
// No comparison is made, as each entry would have to match. Inside a list the array stays
// unchanged and the colour buffer group is recorded.
void StateCache::setColorMask(ColorMask mask)
{
    if (m_insideList)
        recordGroup(StateType::ColorBuffer);
    else
        m_colorWriteMask.fill(mask);
    m_gl.colorMask(glBoolean(mask.contains(ColorComponent::Red)), glBoolean(mask.contains(ColorComponent::Green)),
                   glBoolean(mask.contains(ColorComponent::Blue)), glBoolean(mask.contains(ColorComponent::Alpha)));
}

void StateCache::setColorClearValue(const Vector4f& value)
{
    changeRule(m_colorClearValue, value, StateType::ColorBuffer,
               [&] { m_gl.clearColor(value.x, value.y, value.z, value.w); });
}

// This is a setting of the whole context, not of a texture unit, so it does not depend on the
// active texture.
void StateCache::setEnableTextureCubeMapSeamless(bool flag)
{
    setCapability(m_enableTextureCubeMapSeamless, GL_TEXTURE_CUBE_MAP_SEAMLESS, flag);
}

const StateCache::PixelStorage& StateCache::pixelStorage(PixelDirection direction) const
{
    return direction == PixelDirection::Unpack ? m_unpack : m_pack;
}

// Writable counterpart of pixelStorage, used by the two pixel store helpers. Any direction other
// than Unpack selects the pack settings.
StateCache::PixelStorage& StateCache::storage(PixelDirection direction)
{
    return direction == PixelDirection::Unpack ? m_unpack : m_pack;
}

// The member pointer picks the same field from whichever settings the direction selects. Pack with
// swapBytes thus updates m_pack.swapBytes and sends GL_PACK_SWAP_BYTES. The field and both GL
// names must belong together.
void StateCache::setPixelStoreFlag(PixelDirection direction, bool PixelStorage::*field, GLenum unpackName,
                                   GLenum packName, bool flag)
{
    plainRule(storage(direction).*field, flag,
              [&] { m_gl.pixelStorei(pixelParameter(direction, unpackName, packName), flag ? 1 : 0); });
}

// Works like the flag version but sends the number as a float, which GL rounds back to an integer.
// Whole numbers up to 16777216 pass through exactly.
void StateCache::setPixelStoreValue(PixelDirection direction, GLint PixelStorage::*field, GLenum unpackName,
                                    GLenum packName, GLint value)
{
    plainRule(storage(direction).*field, value, [&] {
        m_gl.pixelStoref(pixelParameter(direction, unpackName, packName), static_cast<GLfloat>(value));
    });
}

// Concerns the byte order within components of more than one byte; single-byte components are
// unaffected.
void StateCache::setSwapBytes(PixelDirection direction, bool flag)
{
    setPixelStoreFlag(direction, &PixelStorage::swapBytes, GL_UNPACK_SWAP_BYTES, GL_PACK_SWAP_BYTES, flag);
}

// Matters only for bitmap data, where it decides which end of each byte holds the first pixel.
void StateCache::setLsbFirst(PixelDirection direction, bool flag)
{
    setPixelStoreFlag(direction, &PixelStorage::lsbFirst, GL_UNPACK_LSB_FIRST, GL_PACK_LSB_FIRST, flag);
}

// Counts rows per image in a stack of images. Zero tells GL to use the height of the transferred
// region.
void StateCache::setImageHeight(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::imageHeight, GL_UNPACK_IMAGE_HEIGHT, GL_PACK_IMAGE_HEIGHT, value);
}

void StateCache::setSkipImages(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipImages, GL_UNPACK_SKIP_IMAGES, GL_PACK_SKIP_IMAGES, value);
}

// Counts pixels, not bytes. Zero tells GL to use the width of the transferred region; a larger
// number lets a transfer pick a narrow part out of wider rows.
void StateCache::setRowLength(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::rowLength, GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH, value);
}

void StateCache::setSkipRows(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipRows, GL_UNPACK_SKIP_ROWS, GL_PACK_SKIP_ROWS, value);
}

// Together with the skipped rows this sets where a transfer starts: 2 rows and 5 pixels begin at
// the sixth pixel of the third row.
void StateCache::setSkipPixels(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipPixels, GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_PIXELS, value);
}

// GL accepts 1, 2, 4 or 8, and the value is passed on unchecked. Rows start at multiples of it: 3
// pixels of 3 bytes take 9 bytes, which an alignment of 4 pads to 12.
void StateCache::setAlignment(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::alignment, GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT, value);
}

} // namespace engine
