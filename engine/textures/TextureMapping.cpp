// Coordinate generation, cube-map texture matrices and textures on further units.
#include "engine/textures/Texture.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/RenderContextInfo.h"

namespace engine {

namespace {

// Starts empty, which applyCubeMapMatrix treats as a light matrix of identity.
CubeMapLightSource& lightSource()
{
    static CubeMapLightSource source;
    return source;
}

// R and Q generation is touched only when this holds. Applying and unapplying both ask it, so what
// one enables the other disables.
bool hasThirdCoordinate(EntryPoints& gl)
{
    return gl.has(GlExtension::ARB_texture_cube_map) || gl.has(GlExtension::EXT_texture3D);
}

// A view or model-view matrix as a rotation that turns eye directions back into the world.
Matrix4f orthonormalTransposed(Matrix4f matrix)
{
    // The transpose of a matrix is its inverse only when its axes are perpendicular and of unit
    // length, so any scale has to be removed first.
    orthonormalizeMatrixInPlace(matrix);
    transposeMatrixInPlace(matrix);
    return matrix;
}

} // namespace

void setCubeMapLightSource(CubeMapLightSource source)
{
    lightSource() = std::move(source);
}

void Texture::setMappingMode(TextureMappingMode value)
{
    if (m_mappingMode == value)
        return;
    const TextureMappingMode old = m_mappingMode;
    m_mappingMode = value;
    // Switching to User is reported as a mapping change, and only to an owner that is a
    // TextureNotifiable. Leaving User, or moving between two generated modes, takes the general
    // change path instead.
    if (value == TextureMappingMode::User && old != TextureMappingMode::User) {
        if (auto* notifiable = dynamic_cast<TextureNotifiable*>(m_owner))
            notifiable->notifyTexMapChange(this);
    } else {
        notifyChange(this);
    }
}

void Texture::setMappingCoordinates(int index, const Coordinates4& value)
{
    mappingCoordinates(index).assign(value);
}

// Sets coordinate generation on whichever texture unit is active, so the caller selects the unit
// first. User leaves generation alone, because the coordinates then come from the mesh.
void Texture::applyMappingMode()
{
    EntryPoints& gl = currentGl();
    const auto generate = [&](std::initializer_list<GLenum> coordinates, GLint mode) {
        for (const GLenum coordinate : coordinates)
            gl.texGeni(coordinate, GL_TEXTURE_GEN_MODE, mode);
    };
    const auto planes = [&](GLenum plane, int first, int count) {
        static constexpr GLenum coordinates[] = { GL_S, GL_T, GL_R, GL_Q };
        // The index picks both the coordinate and its plane: first 2 and count 2 send mapping
        // coordinates 2 and 3 to R and Q. OpenGL reads four floats from the address of x.
        for (int index = first; index < first + count; ++index)
            gl.texGenfv(coordinates[index], plane, &mappingCoordinates(index).asVector().x);
    };
    const auto enable = [&](std::initializer_list<GLenum> capabilities) {
        for (const GLenum capability : capabilities)
            gl.enable(capability);
    };
    switch (m_mappingMode) {
    case TextureMappingMode::User:
        break;
    case TextureMappingMode::ObjectLinear:
        generate({ GL_S, GL_T }, GL_OBJECT_LINEAR);
        planes(GL_OBJECT_PLANE, 0, 2);
        enable({ GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T });
        if (hasThirdCoordinate(gl)) {
            generate({ GL_R, GL_Q }, GL_OBJECT_LINEAR);
            planes(GL_OBJECT_PLANE, 2, 2);
            enable({ GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q });
        }
        break;
    case TextureMappingMode::EyeLinear:
        generate({ GL_S, GL_T }, GL_EYE_LINEAR);
        // Eye planes are taken under the identity, so they stay fixed to the camera.
        gl.matrixMode(GL_MODELVIEW);
        // OpenGL transforms an eye plane by the inverse of the model-view matrix current at the
        // call. The push and pop keep the caller's matrix intact around the identity.
        gl.pushMatrix();
        gl.loadIdentity();
        planes(GL_EYE_PLANE, 0, 2);
        enable({ GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T });
        if (hasThirdCoordinate(gl)) {
            planes(GL_EYE_PLANE, 2, 2);
            enable({ GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q });
        }
        gl.popMatrix();
        break;
    case TextureMappingMode::Sphere:
        generate({ GL_S, GL_T }, GL_SPHERE_MAP);
        enable({ GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T });
        break;
    case TextureMappingMode::CubeMapReflection:
    case TextureMappingMode::CubeMapCamera:
        // Without cube map support these modes enable nothing, and the later disable calls have no
        // effect.
        if (gl.has(GlExtension::ARB_texture_cube_map)) {
            generate({ GL_S, GL_T, GL_R }, GL_REFLECTION_MAP);
            enable({ GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R });
        }
        break;
    case TextureMappingMode::CubeMapNormal:
    case TextureMappingMode::CubeMapLight0:
        if (gl.has(GlExtension::ARB_texture_cube_map)) {
            generate({ GL_S, GL_T, GL_R }, GL_NORMAL_MAP);
            enable({ GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R });
        }
        break;
    }
}

void Texture::unApplyMappingMode()
{
    // Tests the current mode, so the mode must not become User between applying and unapplying, or
    // generation would stay enabled.
    if (m_mappingMode == TextureMappingMode::User)
        return;
    EntryPoints& gl = currentGl();
    gl.disable(GL_TEXTURE_GEN_S);
    gl.disable(GL_TEXTURE_GEN_T);
    // R and Q are disabled whatever the mode enabled; disabling a capability that is already off
    // does nothing in OpenGL.
    if (hasThirdCoordinate(gl)) {
        gl.disable(GL_TEXTURE_GEN_R);
        gl.disable(GL_TEXTURE_GEN_Q);
    }
}

// Loads the texture matrix that turns generated directions from eye space back to world space, for
// the cube map modes only. The other modes leave the matrix as it is.
void Texture::applyCubeMapMatrix(const RenderContextInfo& rci)
{
    Context& context = requiredCurrentContext();
    const Matrix4f view = orthonormalTransposed(context.pipelineTransformation().viewMatrix());
    BindingState& bindings = context.glStates().bindings();
    switch (m_mappingMode) {
    case TextureMappingMode::CubeMapReflection:
    case TextureMappingMode::CubeMapNormal:
        bindings.setTextureMatrix(view);
        break;
    case TextureMappingMode::CubeMapLight0: {
        // No source at all means identity, while a source that returns nullopt leaves the current
        // texture matrix untouched.
        const std::optional<Matrix4f> light = lightSource() ? lightSource()(rci) : Matrix4f::identity();
        if (!light)
            break;
        Matrix4f lightMatrix = *light;
        // The light's matrix may carry scale, which would distort the lookup direction, so only
        // its rotation is kept.
        orthonormalizeMatrixInPlace(lightMatrix);
        bindings.setTextureMatrix(multiplyMatrices(lightMatrix, view));
        break;
    }
    case TextureMappingMode::CubeMapCamera: {
        Vector4f direction = rci.cameraDirection;
        // The rows are up cross direction, the negated direction, and up. With up (0, 1, 0) and
        // direction (0, 0, -1) they are (-1, 0, 0), (0, 0, 1) and (0, 1, 0).
        const Matrix4f camera { crossProduct(rci.cameraUp, direction),
            { -direction.x, -direction.y, -direction.z, -direction.w }, rci.cameraUp, { 0, 0, 0, 1 } };
        bindings.setTextureMatrix(multiplyMatrices(camera, view));
        break;
    }
    default:
        break;
    }
}

// Binds, enables and configures the texture on unit n - 1, so n counts from 1 and n = 2 means unit
// 1. A given matrix replaces the one a cube map would otherwise get. Where multitexture is
// supported, unit 0 is active again on return.
void Texture::applyAsTextureN(int n, RenderContextInfo& rci, const Matrix4f* textureMatrix)
{
    const TextureTarget target = m_image->nativeTextureTarget();
    if (m_disabled || target == TextureTarget::Texture2DMultisample || target == TextureTarget::Texture2DMultisampleArray)
        return;
    Context& context = requiredCurrentContext();
    EntryPoints& gl = currentGl();
    BindingState& bindings = context.glStates().bindings();
    const GLuint unit = static_cast<GLuint>(n - 1);
    const bool multitexture = gl.has(GlExtension::ARB_multitexture);
    if (multitexture)
        bindings.setActiveTexture(unit);
    // A handler run by reading the picture may delete this texture, the scene drawn or the
    // viewer: the walk then ends, the first unit active again while the context is there.
    const std::optional<GLuint> loaded = loadedHandle();
    // When the handle is missing, this texture may already be destroyed, so this path uses only
    // locals and rci. The binding state belongs to the context and is touched only while that
    // still exists.
    if (endWalkIfGone(rci, !loaded)) {
        if (multitexture && !rci.contextGone)
            bindings.setActiveTexture(0);
        return;
    }
    const GLuint name = *loaded;
    bindings.setTextureBinding(static_cast<int>(unit), m_textureHandle.target(), name);
    if (textureTargetAvailable(m_textureHandle.target()))
        bindings.setActiveTextureEnabled(m_textureHandle.target(), true);
    // The caller's matrix takes precedence, even for a cube map. Without one, a cube map gets the
    // inverse rotation of the model-view matrix, and other targets keep the matrix already on the
    // unit.
    if (textureMatrix) {
        bindings.setTextureMatrix(*textureMatrix);
    } else if (m_textureHandle.target() == TextureTarget::TextureCube) {
        Transformation& transformation = context.pipelineTransformation();
        bindings.setTextureMatrix(orthonormalTransposed(transformation.modelViewMatrix()));
    }
    // Environment and coordinate generation are state of the active unit, so both must be set
    // before unit 0 is selected again.
    applyEnvironment();
    applyMappingMode();
    if (multitexture)
        bindings.setActiveTexture(0);
}

// Reverses applyAsTextureN for the same n. It does not look at the disabled flag, so the caller
// has to remember whether the texture was applied.
void Texture::unApplyAsTextureN(int n, RenderContextInfo&, bool reloadIdentityTextureMatrix)
{
    const TextureTarget target = m_textureHandle.target();
    if (target == TextureTarget::Texture2DMultisample || target == TextureTarget::Texture2DMultisampleArray)
        return;
    BindingState& bindings = requiredCurrentContext().glStates().bindings();
    const bool multitexture = currentGl().has(GlExtension::ARB_multitexture);
    if (multitexture)
        bindings.setActiveTexture(static_cast<GLuint>(n - 1));
    if (textureTargetAvailable(target))
        bindings.setActiveTextureEnabled(target, false);
    unApplyMappingMode();
    // A cube map always had a matrix loaded, so it is always reset. For other targets a caller
    // that supplied a matrix must pass true or restore the unit's matrix itself.
    if (reloadIdentityTextureMatrix || target == TextureTarget::TextureCube)
        bindings.resetTextureMatrix();
    if (multitexture)
        bindings.setActiveTexture(0);
}

} // namespace engine
