#pragma once
// The texture of a material: one image source, the sampling settings, and the GL name per
// context. It uploads when its image changed and sends its sampler parameters when they
// changed; a texture whose upload fails, or that the context cannot hold, shows the error
// picture instead.

#include "engine/core/gl/StateEnums.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/gl/VirtualHandle.h"
#include "engine/core/objects/Lifetime.h"
#include "engine/core/objects/Notifiable.h"
#include "engine/textures/MaterialSeams.h"
#include "engine/textures/TextureImage.h"

#include "engine/core/math/Matrix.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Color;
class Coordinates4;

enum class TextureMode { Decal, Modulate, Blend, Replace, Add };
enum class TextureWrap { Both, None, Vertical, Horizontal, Separate };
enum class MinFilter { Nearest, Linear, NearestMipmapNearest, LinearMipmapNearest, NearestMipmapLinear, LinearMipmapLinear };
enum class MagFilter { Nearest, Linear };
enum class TextureImageAlpha {
    Default,
    AlphaFromIntensity,
    SuperBlackTransparent,
    Luminance,
    LuminanceSqrt,
    Opaque,
    TopLeftPointColorTransparent,
    InverseLuminance,
    InverseLuminanceSqrt,
    BottomRightPointColorTransparent
};
enum class DepthTextureMode { Luminance, Intensity, Alpha };
// The short list of formats; the texture stores the internal format they stand for.
enum class TextureFormat {
    Default,
    RGB,
    RGBA,
    RGB16,
    RGBA16,
    Alpha,
    Luminance,
    LuminanceAlpha,
    Intensity,
    NormalMap,
    RGBAFloat16,
    RGBAFloat32,
    Extended
};

// How texture coordinates are generated when the mesh does not supply them.
enum class TextureMappingMode {
    User,
    ObjectLinear,
    EyeLinear,
    Sphere,
    CubeMapReflection,
    CubeMapNormal,
    CubeMapLight0,
    CubeMapCamera
};

// The absolute matrix of the scene's first light, for cube maps that follow it; none when the
// scene has no light in that slot. The scene supplies it; until then the answer is the
// identity.
using CubeMapLightSource = std::function<std::optional<Matrix4f>(const RenderContextInfo& rci)>;
void setCubeMapLightSource(CubeMapLightSource source);

// The defaults every texture starts from.
InternalFormat defaultTextureFormat();
void setDefaultTextureFormat(InternalFormat format);
InternalCompression defaultTextureCompression();
void setDefaultTextureCompression(InternalCompression compression);

// The GL enums of the settings.
GLenum minFilterToGl(MinFilter filter);
GLenum magFilterToGl(MagFilter filter);
GLenum separateWrapToGl(SeparateTextureWrap wrap);
bool isMipmapFilter(MinFilter filter);

class Texture : public MaterialTexture, public Notifiable, public TextureImageOwner {
public:
    explicit Texture(tk::Persistent* owner = nullptr);
    ~Texture() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    tk::Persistent* owner() const override { return m_owner; }

    // From another texture: every setting (the separate wraps and depth compare included),
    // the image and the colours; from a graphic or picture: the image takes it; null: disabled
    // with a fresh persistent image.
    void assign(const tk::Persistent& source) override;

    TextureImage& image() const { return *m_image; }
    // Replaces the image by one of the value's class (a fresh persistent image for null) and
    // lets it assign from the value.
    void setImage(const TextureImage* value);
    std::string imageClassName() const;
    // An unregistered name throws tk::AssertionFailed and keeps the image.
    void setImageClassName(const std::string& name);

    TextureImageAlpha imageAlpha() const { return m_imageAlpha; }
    void setImageAlpha(TextureImageAlpha value);
    float imageBrightness() const { return m_imageBrightness; }
    void setImageBrightness(float value);
    float imageGamma() const { return m_imageGamma; }
    void setImageGamma(float value);
    MagFilter magFilter() const { return m_magFilter; }
    void setMagFilter(MagFilter value);
    MinFilter minFilter() const { return m_minFilter; }
    void setMinFilter(MinFilter value);
    TextureMode textureMode() const { return m_textureMode; }
    void setTextureMode(TextureMode value);
    TextureWrap textureWrap() const { return m_textureWrap; }
    void setTextureWrap(TextureWrap value);
    SeparateTextureWrap textureWrapS() const { return m_wrapS; }
    void setTextureWrapS(SeparateTextureWrap value);
    SeparateTextureWrap textureWrapT() const { return m_wrapT; }
    void setTextureWrapT(SeparateTextureWrap value);
    SeparateTextureWrap textureWrapR() const { return m_wrapR; }
    void setTextureWrapR(SeparateTextureWrap value);
    TextureFormat textureFormat() const;
    void setTextureFormat(TextureFormat value);
    InternalFormat textureFormatEx() const { return m_textureFormat; }
    void setTextureFormatEx(InternalFormat value);
    InternalCompression compression() const { return m_compression; }
    void setCompression(InternalCompression value);
    TextureFilteringQuality filteringQuality() const { return m_filteringQuality; }
    void setFilteringQuality(TextureFilteringQuality value);
    Color& envColor() const { return *m_envColor; }
    Color& borderColor() const { return *m_borderColor; }
    bool disabled() const { return m_disabled; }
    void setDisabled(bool value);
    bool enabled() const override { return !m_disabled; }
    void setEnabled(bool value) { setDisabled(!value); }
    float normalMapScale() const { return m_normalMapScale; }
    void setNormalMapScale(float value);
    TextureCompareMode textureCompareMode() const { return m_compareMode; }
    void setTextureCompareMode(TextureCompareMode value);
    ComparisonFunction textureCompareFunc() const { return m_compareFunc; }
    void setTextureCompareFunc(ComparisonFunction value);
    DepthTextureMode depthTextureMode() const { return m_depthTextureMode; }
    void setDepthTextureMode(DepthTextureMode value);
    TextureMappingMode mappingMode() const { return m_mappingMode; }
    void setMappingMode(TextureMappingMode value);
    // The S, T, R and Q planes of object- and eye-linear generation (index 0 to 3).
    Coordinates4& mappingCoordinates(int index) const { return *m_mappingPlanes.at(static_cast<std::size_t>(index)); }
    void setMappingCoordinates(int index, const Coordinates4& value);
    bool keepImageAfterTransfer() const { return m_keepImageAfterTransfer; }
    void setKeepImageAfterTransfer(bool value) { m_keepImageAfterTransfer = value; }

    TextureNeededEvent onTextureNeeded;

    // The two change paths: the image must be uploaded again, or the parameters sent again.
    void notifyImageChange();
    void notifyParamsChange();
    void notifyChange(tk::Persistent* sender) override;

    // The GL name in the current context, uploading first when the image changed; 0 when the
    // context cannot hold the texture's target.
    GLuint handle();
    // The name as handle() gives it; nothing when reading the picture ran a handler that deleted
    // the component owning this texture (and the texture with it) or the viewer with the context.
    std::optional<GLuint> loadedHandle();
    GLuint allocateHandle();
    bool isHandleAllocated() const;
    void destroyHandles() override;
    bool prepareBuildList() override { return loadedHandle().has_value(); }
    TextureHandle& textureHandle() { return m_textureHandle; }

    void apply(RenderContextInfo& rci) override;
    void unApply(RenderContextInfo& rci) override;
    // Coordinate generation on the active unit, sent directly.
    void applyMappingMode();
    void unApplyMappingMode();
    // The texture on unit n - 1 (n >= 1), with an optional texture matrix; the active unit is
    // 0 again afterwards. Ends the walk when reading the picture ran a handler that deleted
    // this texture's owner, the scene or the viewer.
    void applyAsTextureN(int n, RenderContextInfo& rci, const Matrix4f* textureMatrix = nullptr);
    void unApplyAsTextureN(int n, RenderContextInfo& rci, bool reloadIdentityTextureMatrix);
    void applyAsTexture2(RenderContextInfo& rci, const Matrix4f* textureMatrix = nullptr)
    {
        applyAsTextureN(2, rci, textureMatrix);
    }
    void unApplyAsTexture2(RenderContextInfo& rci, bool reloadIdentityTextureMatrix)
    {
        unApplyAsTextureN(2, rci, reloadIdentityTextureMatrix);
    }

    // The GL internal format an upload uses now (compressed when asked and available).
    GLenum openGLTextureFormat();
    bool isFloatType() const { return hasFloatComponents(m_textureFormat); }
    // Estimated bytes of the uploaded texture, cached until the next upload.
    int textureImageRequiredMemory();
    int texWidth() const { return m_texWidth; }
    int texHeight() const { return m_texHeight; }

    // TextureImageOwner
    void textureImageChanged(TextureImage& image) override;
    InternalFormat textureInternalFormat() const override { return m_textureFormat; }

protected:
    // False when reading the picture ran a handler that deleted this texture (or the component
    // owning it, and the texture with it) or the viewer with the context.
    virtual bool transferImage(GLenum target);
    virtual void applySamplerParams(GLenum target);

private:
    std::unique_ptr<TextureImage> makeImage(const TextureImageClass& imageClass);
    // The image's file names go through the texture's onTextureNeeded.
    void forwardTextureNeeded(TextureImage& image);
    void switchToErrorImage();
    void prepareImage(Image& buffer);
    void applyEnvironment();
    void applyCubeMapMatrix(const RenderContextInfo& rci);
    template <typename T>
    void setParam(T& field, T value);
    template <typename T>
    void setImageParam(T& field, T value);

    tk::Persistent* m_owner { nullptr };
    Lifetime m_lifetime;
    TextureHandle m_textureHandle;
    VirtualHandle m_samplerHandle;
    InternalFormat m_textureFormat;
    bool m_normalMap { false };
    TextureMode m_textureMode { TextureMode::Decal };
    TextureWrap m_textureWrap { TextureWrap::Both };
    MinFilter m_minFilter { MinFilter::LinearMipmapLinear };
    MagFilter m_magFilter { MagFilter::Linear };
    bool m_disabled { true };
    std::unique_ptr<TextureImage> m_image;
    TextureImageAlpha m_imageAlpha { TextureImageAlpha::Default };
    float m_imageBrightness { 1.0f };
    float m_imageGamma { 1.0f };
    InternalCompression m_compression { InternalCompression::Default };
    int m_requiredMemorySize { -1 };
    TextureFilteringQuality m_filteringQuality { TextureFilteringQuality::Isotropic };
    int m_texWidth { 0 };
    int m_texHeight { 0 };
    int m_texDepth { 0 };
    std::unique_ptr<Color> m_envColor;
    std::unique_ptr<Color> m_borderColor;
    float m_normalMapScale { 0.125f };
    SeparateTextureWrap m_wrapS { SeparateTextureWrap::Repeat };
    SeparateTextureWrap m_wrapT { SeparateTextureWrap::Repeat };
    SeparateTextureWrap m_wrapR { SeparateTextureWrap::Repeat };
    TextureCompareMode m_compareMode { TextureCompareMode::None };
    ComparisonFunction m_compareFunc { ComparisonFunction::LessEqual };
    DepthTextureMode m_depthTextureMode { DepthTextureMode::Luminance };
    bool m_keepImageAfterTransfer { false };
    TextureMappingMode m_mappingMode { TextureMappingMode::User };
    std::array<std::unique_ptr<Coordinates4>, 4> m_mappingPlanes;
};

} // namespace engine
