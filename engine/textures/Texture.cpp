/*
 * Turns a picture and its sampling settings into a GL texture and the state that draws with it.
 * Changes are only recorded at first: setImageParam() marks the texture handle stale, setParam()
 * the sampler handle, and notifyChange() tells the owner. The GL work waits for apply() or
 * handle() with a current context. There loadedHandle() gets the name and parameters from
 * allocateHandle(), lets transferImage() prepare and upload the picture, and restores the bindings
 * it found. A picture that GL refuses is replaced by an error picture. unApply() takes back the
 * enabling and mapping that apply() set.
 */
#include "engine/textures/Texture.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/Color.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/UpdatableObject.h"
#include "engine/textures/Image.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/TexturesNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Graphic.h"
#include "toolkit/graphics/Picture.h"

#include <array>

namespace engine {

namespace {

// A function-local static is initialised on the first call, so a texture built by another file's
// static constructor already finds the format set.
InternalFormat& defaultFormat()
{
    static InternalFormat format = InternalFormat::RGBA8;
    return format;
}

// Starts as None, so textures left at Default compression are uploaded uncompressed until
// setDefaultTextureCompression() is called.
InternalCompression& defaultCompression()
{
    static InternalCompression compression = InternalCompression::None;
    return compression;
}

// The internal format of each short format from RGB to RGBAFloat32.
constexpr std::array<std::pair<TextureFormat, InternalFormat>, 11> shortFormats { {
    { TextureFormat::RGB, InternalFormat::RGB8 },
    { TextureFormat::RGBA, InternalFormat::RGBA8 },
    { TextureFormat::RGB16, InternalFormat::RGB5 },
    { TextureFormat::RGBA16, InternalFormat::RGBA4 },
    { TextureFormat::Alpha, InternalFormat::ALPHA8 },
    { TextureFormat::Luminance, InternalFormat::LUMINANCE8 },
    { TextureFormat::LuminanceAlpha, InternalFormat::LUMINANCE8_ALPHA8 },
    { TextureFormat::Intensity, InternalFormat::INTENSITY8 },
    { TextureFormat::NormalMap, InternalFormat::RGB8 },
    { TextureFormat::RGBAFloat16, InternalFormat::RGBA_FLOAT16 },
    { TextureFormat::RGBAFloat32, InternalFormat::RGBA_FLOAT32 },
} };

// The enumerator's value is the index, so the table must keep the order of ComparisonFunction; an
// enumerator inserted there without an entry here would shift all later ones.
GLenum comparisonToGl(ComparisonFunction function)
{
    static constexpr GLenum values[] = { GL_NEVER, GL_ALWAYS, GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GREATER, GL_NOTEQUAL,
        GL_GEQUAL };
    return values[static_cast<int>(function)];
}

// Indexed by the enumerator's value: the order must stay that of TextureMode.
GLenum textureModeToGl(TextureMode mode)
{
    static constexpr GLenum values[] = { GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE, GL_ADD };
    return values[static_cast<int>(mode)];
}

// Keeps the filter used within one level and drops the choice between levels: LinearMipmapNearest
// becomes Linear, NearestMipmapLinear becomes Nearest. applySamplerParams() needs this where a
// target or driver cannot sample mip levels.
MinFilter withoutMipmaps(MinFilter filter)
{
    switch (filter) {
    case MinFilter::NearestMipmapNearest:
    case MinFilter::NearestMipmapLinear:
        return MinFilter::Nearest;
    case MinFilter::LinearMipmapNearest:
    case MinFilter::LinearMipmapLinear:
        return MinFilter::Linear;
    default:
        return filter;
    }
}

// Multisample textures have no filter or wrap state, and GL reports an error when it is set on
// them, so applySamplerParams() and apply() turn these targets away.
bool isMultisample(GLenum target)
{
    return target == GL_TEXTURE_2D_MULTISAMPLE || target == GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
}

// NoShape comes first because loadedHandle() runs through this list from index 1 to save and
// restore real bindings. A target left out here would lose its binding during an upload.
constexpr std::array<TextureTarget, 12> allTargets { TextureTarget::NoShape, TextureTarget::Texture1D,
    TextureTarget::Texture2D, TextureTarget::Texture3D, TextureTarget::Texture1DArray, TextureTarget::Texture2DArray,
    TextureTarget::TextureRect, TextureTarget::TextureBuffer, TextureTarget::TextureCube,
    TextureTarget::Texture2DMultisample, TextureTarget::Texture2DMultisampleArray, TextureTarget::TextureCubeArray };

// A mapping plane, stored only when it differs from its initial vector.
auto mappingPlaneProperty(const char* name, int index)
{
    return tk::objectProperty<Texture>(name, [index](const Texture& t) { return &t.mappingCoordinates(index); })
        .stored([index](const Texture& t) {
            // Index 1 gives (0, 1, 0, 0), the same vector the constructor gives that plane. The
            // two must agree: a plane that equals this one is not stored and comes back with the
            // constructor's value.
            Vector4f initial {};
            initial[static_cast<std::size_t>(index)] = 1;
            return !(t.mappingCoordinates(index).asVector() == initial);
        });
}

} // namespace

InternalFormat defaultTextureFormat()
{
    return defaultFormat();
}

// A texture copies the default when it is built, so existing ones keep their format. What they
// report can change, though: a texture made under RGBA8 reads as Default, and as RGBA once the
// default is RGB8.
void setDefaultTextureFormat(InternalFormat format)
{
    defaultFormat() = format;
}

InternalCompression defaultTextureCompression()
{
    return defaultCompression();
}

// Looked up by openGLTextureFormat() at each upload, so it reaches textures left at Default when
// they are next uploaded; no handle is marked stale here.
void setDefaultTextureCompression(InternalCompression compression)
{
    defaultCompression() = compression;
}

// The table follows the order of MinFilter and is indexed by its value.
GLenum minFilterToGl(MinFilter filter)
{
    static constexpr GLenum values[] = { GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
        GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR };
    return values[static_cast<int>(filter)];
}

GLenum magFilterToGl(MagFilter filter)
{
    return filter == MagFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLenum separateWrapToGl(SeparateTextureWrap wrap)
{
    static constexpr GLenum values[] = { GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT,
        GL_MIRROR_CLAMP_TO_EDGE, GL_MIRROR_CLAMP_TO_BORDER_EXT };
    return values[static_cast<int>(wrap)];
}

// Tells the upload whether mip levels are wanted, and textureImageRequiredMemory() whether to
// count them.
bool isMipmapFilter(MinFilter filter)
{
    return filter != MinFilter::Nearest && filter != MinFilter::Linear;
}

// ImageClassName stands before Image because setting another class replaces m_image, and content
// read into the old image would be lost. Each defaultValue() must equal what a new texture holds,
// since a value equal to it is not stored. TextureFormatEx is stored only for Extended, the one
// value setTextureFormat() ignores.
const tk::ClassInfo& Texture::staticClassInfo()
{
    using T = Texture;
    const TexturesNames& names = texturesNames();
    static const tk::ClassInfo info("TGLTexture", &tk::Persistent::staticClassInfo(),
        {
            tk::property<T>("ImageClassName", &T::imageClassName, &T::setImageClassName)
                .stored([](const T& t) { return !dynamic_cast<const PersistentImage*>(&t.image()); }),
            tk::objectProperty<T>("Image", [](const T& t) { return &t.image(); }),
            tk::enumProperty<T>("ImageAlpha", &T::imageAlpha, &T::setImageAlpha, names.imageAlpha)
                .defaultValue(static_cast<int>(TextureImageAlpha::Default)),
            tk::property<T>("ImageBrightness", &T::imageBrightness, &T::setImageBrightness).defaultValue(1.0f),
            tk::property<T>("ImageGamma", &T::imageGamma, &T::setImageGamma).defaultValue(1.0f),
            tk::enumProperty<T>("MagFilter", &T::magFilter, &T::setMagFilter, names.magFilter)
                .defaultValue(static_cast<int>(MagFilter::Linear)),
            tk::enumProperty<T>("MinFilter", &T::minFilter, &T::setMinFilter, names.minFilter)
                .defaultValue(static_cast<int>(MinFilter::LinearMipmapLinear)),
            tk::enumProperty<T>("TextureMode", &T::textureMode, &T::setTextureMode, names.textureMode)
                .defaultValue(static_cast<int>(TextureMode::Decal)),
            tk::enumProperty<T>("TextureWrap", &T::textureWrap, &T::setTextureWrap, names.textureWrap)
                .defaultValue(static_cast<int>(TextureWrap::Both)),
            tk::enumProperty<T>("TextureWrapS", &T::textureWrapS, &T::setTextureWrapS, names.separateTextureWrap)
                .defaultValue(static_cast<int>(SeparateTextureWrap::Repeat)),
            tk::enumProperty<T>("TextureWrapT", &T::textureWrapT, &T::setTextureWrapT, names.separateTextureWrap)
                .defaultValue(static_cast<int>(SeparateTextureWrap::Repeat)),
            tk::enumProperty<T>("TextureWrapR", &T::textureWrapR, &T::setTextureWrapR, names.separateTextureWrap)
                .defaultValue(static_cast<int>(SeparateTextureWrap::Repeat)),
            tk::enumProperty<T>("TextureFormat", &T::textureFormat, &T::setTextureFormat, names.textureFormat)
                .defaultValue(static_cast<int>(TextureFormat::Default)),
            // The internal format itself, for a format the short list does not name.
            tk::enumProperty<T>("TextureFormatEx", &T::textureFormatEx, &T::setTextureFormatEx, names.internalFormat)
                .stored([](const T& t) { return t.textureFormat() == TextureFormat::Extended; }),
            tk::enumProperty<T>("Compression", &T::compression, &T::setCompression, names.compression)
                .defaultValue(static_cast<int>(InternalCompression::Default)),
            tk::enumProperty<T>("FilteringQuality", &T::filteringQuality, &T::setFilteringQuality,
                names.filteringQuality)
                .defaultValue(static_cast<int>(TextureFilteringQuality::Isotropic)),
            tk::enumProperty<T>("MappingMode", &T::mappingMode, &T::setMappingMode, names.mappingMode)
                .defaultValue(static_cast<int>(TextureMappingMode::User)),
            mappingPlaneProperty("MappingSCoordinates", 0),
            mappingPlaneProperty("MappingTCoordinates", 1),
            mappingPlaneProperty("MappingRCoordinates", 2),
            mappingPlaneProperty("MappingQCoordinates", 3),
            tk::objectProperty<T>("EnvColor", [](const T& t) { return &t.envColor(); }),
            tk::objectProperty<T>("BorderColor", [](const T& t) { return &t.borderColor(); }),
            tk::property<T>("Disabled", &T::disabled, &T::setDisabled).defaultValue(true),
            tk::property<T>("NormalMapScale", &T::normalMapScale, &T::setNormalMapScale).defaultValue(0.125f),
            tk::enumProperty<T>("TextureCompareMode", &T::textureCompareMode, &T::setTextureCompareMode,
                names.textureCompareMode)
                .defaultValue(static_cast<int>(TextureCompareMode::None)),
            tk::enumProperty<T>("TextureCompareFunc", &T::textureCompareFunc, &T::setTextureCompareFunc,
                names.comparisonFunction)
                .defaultValue(static_cast<int>(ComparisonFunction::LessEqual)),
            tk::enumProperty<T>("DepthTextureMode", &T::depthTextureMode, &T::setDepthTextureMode,
                names.depthTextureMode)
                .defaultValue(static_cast<int>(DepthTextureMode::Luminance)),
            tk::property<T>("KeepImageAfterTransfer", &T::keepImageAfterTransfer, &T::setKeepImageAfterTransfer)
                .defaultValue(false),
        },
        [](tk::Component* owner) -> tk::Persistent* { return new T(owner); });
    return info;
}

// The colours report through notifyParamsChange(), as they are sent to GL as parameters. The
// callbacks capture this, so a texture must stay at its address for as long as its colours, planes
// and image live.
Texture::Texture(tk::Persistent* owner)
    : m_owner(owner), m_textureFormat(defaultTextureFormat()),
      m_image(std::make_unique<PersistentImage>(this)),
      m_envColor(std::make_unique<Color>(nullptr, Vector4f {}, [this](tk::Persistent*) { notifyParamsChange(); })),
      m_borderColor(std::make_unique<Color>(nullptr, Vector4f {}, [this](tk::Persistent*) { notifyParamsChange(); }))
{
    // The sampler handle owns no GL object: name 1 or 0 only records, per context, whether the
    // parameters have been set there.
    m_samplerHandle.onAllocate = [](VirtualHandle&, GLuint& name) { name = 1; };
    m_samplerHandle.onDestroy = [](VirtualHandle&, GLuint& name) { name = 0; };
    forwardTextureNeeded(*m_image);
    // The planes start as the unit vectors of S, T, R and Q. A change to one tells the owner but
    // marks no handle, because apply() sends the mapping anew each time.
    for (std::size_t index = 0; index < m_mappingPlanes.size(); ++index) {
        Vector4f plane {};
        plane[index] = 1;
        m_mappingPlanes[index] = std::make_unique<Coordinates4>(nullptr, plane, CoordinatesStyle::Vector);
        m_mappingPlanes[index]->onNotifyChange = [this](tk::Persistent*) { notifyChange(this); };
    }
}

Texture::~Texture() = default;

// Images made from a registered class must come through here, or their requests for a picture name
// would not reach onTextureNeeded.
std::unique_ptr<TextureImage> Texture::makeImage(const TextureImageClass& imageClass)
{
    std::unique_ptr<TextureImage> image = imageClass.create(this);
    forwardTextureNeeded(*image);
    return image;
}

// The member is looked up when the image asks, not when the lambda is made, so a handler set or
// replaced later is still the one called.
void Texture::forwardTextureNeeded(TextureImage& image)
{
    image.onTextureNeeded = [this](tk::Persistent& sender, std::string& name) {
        if (onTextureNeeded)
            onTextureNeeded(sender, name);
    };
}

// Copies the fields directly instead of through the setters, which would notify for each one; both
// handles are marked stale once at the end. A graphic or a picture replaces only the image content
// and leaves the settings as they are, and a picture without a graphic changes nothing.
void Texture::assign(const tk::Persistent& source)
{
    if (&source == this)
        return;
    if (const auto* other = dynamic_cast<const Texture*>(&source)) {
        m_imageAlpha = other->m_imageAlpha;
        m_textureMode = other->m_textureMode;
        m_textureWrap = other->m_textureWrap;
        // The separate wraps and the depth-compare settings belong to the sampler as much as
        // the combined wrap does: a copy without them samples differently.
        m_wrapS = other->m_wrapS;
        m_wrapT = other->m_wrapT;
        m_wrapR = other->m_wrapR;
        m_compareMode = other->m_compareMode;
        m_compareFunc = other->m_compareFunc;
        m_depthTextureMode = other->m_depthTextureMode;
        m_textureFormat = other->m_textureFormat;
        // Goes with m_textureFormat: RGB8 alone does not tell a normal map from a plain RGB
        // texture.
        m_normalMap = other->m_normalMap;
        m_compression = other->m_compression;
        m_minFilter = other->m_minFilter;
        m_magFilter = other->m_magFilter;
        m_mappingMode = other->m_mappingMode;
        for (std::size_t index = 0; index < m_mappingPlanes.size(); ++index)
            m_mappingPlanes[index]->setAsVector(other->m_mappingPlanes[index]->asVector());
        m_disabled = other->m_disabled;
        setImage(&other->image());
        m_imageBrightness = other->m_imageBrightness;
        m_imageGamma = other->m_imageGamma;
        m_filteringQuality = other->m_filteringQuality;
        m_envColor->assign(*other->m_envColor);
        m_borderColor->assign(*other->m_borderColor);
        m_normalMapScale = other->m_normalMapScale;
    } else if (dynamic_cast<const tk::Graphic*>(&source)) {
        m_image->assign(source);
        return;
    } else if (const auto* picture = dynamic_cast<const tk::Picture*>(&source)) {
        if (picture->graphic())
            m_image->assign(*picture->graphic());
        return;
    } else {
        tk::Persistent::assign(source);
    }
    m_textureHandle.notifyChangesOfData();
    m_samplerHandle.notifyChangesOfData();
}

// The value is only read: the texture keeps an image of its own and copies the content into it. A
// null value puts a new PersistentImage in place. When the class differs, an image of the value's
// class is made first, so that assign() works between images of the same class.
void Texture::setImage(const TextureImage* value)
{
    if (!value) {
        m_image = std::make_unique<PersistentImage>(this);
        forwardTextureNeeded(*m_image);
        notifyImageChange();
        return;
    }
    if (&value->classInfo() != &m_image->classInfo()) {
        const TextureImageClass* imageClass = findTextureImageClass(value->classInfo().name());
        // Checked before m_image is replaced, so an unregistered class leaves the old image in
        // place.
        TK_ASSERT(imageClass, "Make sure you include the unit for " + value->classInfo().name() + " in your uses clause");
        m_image = makeImage(*imageClass);
    }
    m_image->assign(*value);
}

std::string Texture::imageClassName() const
{
    return m_image->classInfo().name();
}

// An empty name or the present class keeps the image with its content. Any other registered name
// puts a new image in its place, and the old content is not carried over. Pointers or references
// to the previous image are invalid afterwards.
void Texture::setImageClassName(const std::string& name)
{
    if (name.empty() || name == imageClassName())
        return;
    const TextureImageClass* imageClass = findTextureImageClass(name);
    TK_ASSERT(imageClass, "Make sure you include the unit for " + name + " in your uses clause");
    m_image = makeImage(*imageClass);
}

// For settings that GL takes as parameters: only the sampler handle becomes stale, so the picture
// is not uploaded again. Setting the value already held does nothing.
template <typename T>
void Texture::setParam(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    notifyParamsChange();
}

// For settings that change the uploaded pixels or their format: the texture handle becomes stale,
// so the next loadedHandle() reads, prepares and uploads the picture again.
template <typename T>
void Texture::setImageParam(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    notifyImageChange();
}

void Texture::setImageAlpha(TextureImageAlpha value) { setImageParam(m_imageAlpha, value); }
void Texture::setImageBrightness(float value) { setImageParam(m_imageBrightness, value); }
void Texture::setImageGamma(float value) { setImageParam(m_imageGamma, value); }
void Texture::setTextureFormatEx(InternalFormat value)
{
    // An internal format given by itself is no request for a normal map, so RGB8 set here reads
    // back as RGB or Default and the upload builds no normals.
    m_normalMap = false;
    setImageParam(m_textureFormat, value);
}
void Texture::setMagFilter(MagFilter value) { setParam(m_magFilter, value); }
void Texture::setMinFilter(MinFilter value) { setParam(m_minFilter, value); }
void Texture::setTextureMode(TextureMode value) { setParam(m_textureMode, value); }
void Texture::setTextureWrap(TextureWrap value) { setParam(m_textureWrap, value); }
void Texture::setTextureWrapS(SeparateTextureWrap value) { setParam(m_wrapS, value); }
void Texture::setTextureWrapT(SeparateTextureWrap value) { setParam(m_wrapT, value); }
void Texture::setTextureWrapR(SeparateTextureWrap value) { setParam(m_wrapR, value); }
void Texture::setCompression(InternalCompression value) { setParam(m_compression, value); }
void Texture::setFilteringQuality(TextureFilteringQuality value) { setParam(m_filteringQuality, value); }
void Texture::setTextureCompareMode(TextureCompareMode value) { setParam(m_compareMode, value); }
void Texture::setTextureCompareFunc(ComparisonFunction value) { setParam(m_compareFunc, value); }
void Texture::setDepthTextureMode(DepthTextureMode value) { setParam(m_depthTextureMode, value); }

void Texture::setNormalMapScale(float value)
{
    if (m_normalMapScale == value)
        return;
    m_normalMapScale = value;
    // The scale enters the pixels only through grayScaleToNormalMap(); for other formats it is
    // just kept for later, without a new upload.
    if (textureFormat() == TextureFormat::NormalMap)
        notifyImageChange();
}

// The order of the tests decides. The normal map comes first, since RGB8 stands twice in the table
// and the search would stop at RGB. The default comes next: RGBA8 reads as Default while that is
// the default format, otherwise as RGBA. A format the table does not hold, such as a depth format,
// reads as Extended.
TextureFormat Texture::textureFormat() const
{
    if (m_normalMap && m_textureFormat == InternalFormat::RGB8)
        return TextureFormat::NormalMap;
    if (m_textureFormat == defaultTextureFormat())
        return TextureFormat::Default;
    for (const auto& [format, internal] : shortFormats)
        if (internal == m_textureFormat)
            return format;
    return TextureFormat::Extended;
}

void Texture::setTextureFormat(TextureFormat value)
{
    // The normal map shares RGB8 with RGB; the texture remembers which one was asked for, so
    // that the upload builds the normal map.
    if (value == TextureFormat::Extended)
        return;
    m_normalMap = value == TextureFormat::NormalMap;
    // Default is resolved at once: the texture takes the format that is the default now and does
    // not follow later changes of it.
    if (value == TextureFormat::Default) {
        m_textureFormat = defaultTextureFormat();
        return;
    }
    for (const auto& [format, internal] : shortFormats)
        if (format == value)
            m_textureFormat = internal;
}

void Texture::setDisabled(bool value)
{
    if (m_disabled == value)
        return;
    m_disabled = value;
    // An owner that is TextureNotifiable hears notifyTexMapChange() in place of the ordinary
    // notification. With no owner the cast gives null, and notifyChange() then finds nobody to
    // tell. No handle becomes stale, since apply() reads m_disabled each time.
    if (auto* notifiable = dynamic_cast<TextureNotifiable*>(m_owner))
        notifiable->notifyTexMapChange(this);
    else
        notifyChange(this);
}

void Texture::notifyImageChange()
{
    m_textureHandle.notifyChangesOfData();
    notifyChange(this);
}

void Texture::notifyParamsChange()
{
    m_samplerHandle.notifyChangesOfData();
    notifyChange(this);
}

// A new picture may bring another target and with it a new GL object, which needs its parameters
// set again, so both handles are marked.
void Texture::textureImageChanged(TextureImage& image)
{
    m_textureHandle.notifyChangesOfData();
    m_samplerHandle.notifyChangesOfData();
    notifyChange(&image);
}

// The sender matters only for telling whether the image changed; the owner is always given this
// texture as the sender. An UpdatableObject is looked for first, so an owner of both kinds hears
// of the change once.
void Texture::notifyChange(tk::Persistent* sender)
{
    if (dynamic_cast<TextureImage*>(sender))
        m_textureHandle.notifyChangesOfData();
    if (auto* object = dynamic_cast<UpdatableObject*>(m_owner))
        object->notifyChange(this);
    else if (auto* notifiable = dynamic_cast<Notifiable*>(m_owner))
        notifiable->notifyChange(this);
}

bool Texture::isHandleAllocated() const
{
    // The handle's query is not const, hence the cast; the answer holds for the current context
    // only.
    return const_cast<TextureHandle&>(m_textureHandle).isAllocatedForContext();
}

void Texture::destroyHandles()
{
    m_textureHandle.destroyHandle();
    m_samplerHandle.destroyHandle();
    // -1 means not known: textureImageRequiredMemory() works the size out again when next asked.
    m_requiredMemorySize = -1;
}

// Gives the texture's name in the current context with its parameters set, but without uploading.
// The data stays marked stale, which is how loadedHandle() knows that the picture is still to be
// sent. Returns 0 when the picture has no target or the context does not offer it. It may leave
// the texture bound on the active unit; loadedHandle() restores the bindings around it.
GLuint Texture::allocateHandle()
{
    requiredCurrentContext();
    const TextureTarget target = m_image->nativeTextureTarget();
    // A GL texture object keeps the target it was first bound to, so a picture with another target
    // needs a new object. NoShape names no target and leaves the object alone.
    if (target != TextureTarget::NoShape && target != m_textureHandle.target())
        m_textureHandle.destroyHandle();
    const GLuint name = m_textureHandle.allocateHandle();
    if (m_textureHandle.isDataNeedUpdate()) {
        m_textureHandle.setTarget(target);
        // Parameters are stored in the GL texture object, so one that is new or about to be
        // refilled gets them again.
        m_samplerHandle.notifyChangesOfData();
    }
    m_samplerHandle.allocateHandle();
    if (m_textureHandle.target() == TextureTarget::NoShape || !textureTargetAvailable(m_textureHandle.target()))
        return 0;
    if (m_samplerHandle.isDataNeedUpdate()) {
        // The parameter calls act on the texture bound to the active unit, so this one must be
        // bound there first.
        BindingState& bindings = requiredCurrentContext().glStates().bindings();
        bindings.setTextureBinding(static_cast<int>(bindings.activeTexture()), m_textureHandle.target(), name);
        applySamplerParams(textureTargetToGlTarget(m_textureHandle.target()));
        m_samplerHandle.notifyDataUpdated();
    }
    return name;
}

GLuint Texture::handle()
{
    // 0 stands for both a texture that cannot be used here and one whose upload was cut short;
    // callers that must tell them apart use loadedHandle().
    return loadedHandle().value_or(0);
}

// Uploads the picture if it is stale and returns the name, leaving the bindings of the active unit
// as remembered. An empty result means that a handler run while reading the picture deleted this
// texture or changed the context: the caller must then not touch the texture's members. A result
// of 0 means the texture still exists but cannot be drawn with here.
std::optional<GLuint> Texture::loadedHandle()
{
    Context& context = requiredCurrentContext();
    BindingState& bindings = context.glStates().bindings();
    const int unit = static_cast<int>(bindings.activeTexture());
    // Unbinds this texture before the bindings are remembered. allocateHandle() may delete its GL
    // object, and restoring the old name afterwards would bind a texture that no longer exists.
    if (m_textureHandle.isAllocatedForContext()) {
        const GLuint current = m_textureHandle.handle();
        const TextureTarget target = m_textureHandle.target();
        if (target != TextureTarget::NoShape && bindings.textureBinding(unit, target) == current)
            bindings.setTextureBinding(unit, target, 0);
    }
    std::array<GLuint, allTargets.size()> remembered {};
    for (std::size_t i = 1; i < allTargets.size(); ++i)
        remembered[i] = bindings.textureBinding(unit, allTargets[i]);
    // Uses only locals and the file's constant list, so it can still run when this texture has
    // been deleted, as long as the context's binding state exists.
    const auto restoreBindings = [&] {
        for (std::size_t i = 1; i < allTargets.size(); ++i)
            bindings.setTextureBinding(unit, allTargets[i], remembered[i]);
    };
    GLuint name = 0;
    try {
        name = allocateHandle();
        if (m_textureHandle.isDataNeedUpdate()) {
            // Marked updated before the upload: a change reported while it runs makes the data
            // stale again, so the next call uploads it. Marking afterwards would wipe out that
            // change.
            m_textureHandle.notifyDataUpdated();
            GLenum target = textureTargetToGlTarget(m_image->nativeTextureTarget());
            if (!glTargetAvailable(target) || !internalFormatAvailable(m_textureFormat)) {
                switchToErrorImage();
                // The error picture may have needed another target and so a new GL object; the
                // name fetched earlier could be gone.
                name = m_textureHandle.handle();
                target = GL_TEXTURE_2D;
            }
            // Without direct state access, the upload goes to whatever is bound to the target, so
            // this texture must be bound. With the extension, calls can name the object.
            if (!currentGl().has(GlExtension::EXT_direct_state_access))
                bindings.setTextureBinding(unit, m_textureHandle.target(), name);
            if (!transferImage(target)) {
                // The texture may be gone, so no member is touched here. The context is compared
                // by address only, and its bindings are restored only if it is still current.
                if (currentContext() == &context)
                    restoreBindings();
                return std::nullopt;
            }
        }
    } catch (...) {
        restoreBindings();
        throw;
    }
    restoreBindings();
    return name;
}

// Changes the pixels in place before the upload. The normal map is built first, from the grey
// heights. Alpha is then derived from the colours as they stand, before brightness and gamma
// correct them. A value of exactly 1 skips a correction.
void Texture::prepareImage(Image& buffer)
{
    if (textureFormat() == TextureFormat::NormalMap)
        buffer.grayScaleToNormalMap(m_normalMapScale,
            m_textureWrap == TextureWrap::Both || m_textureWrap == TextureWrap::Horizontal,
            m_textureWrap == TextureWrap::Both || m_textureWrap == TextureWrap::Vertical);
    // The colour of a pixel of the first stored row makes its like transparent; a blank
    // buffer has no pixels and is left alone.
    const auto transparentLike = [&](int index) {
        if (const Pixel32* row = buffer.scanLine(0))
            buffer.setAlphaTransparentForColor(row[index]);
    };
    switch (m_imageAlpha) {
    case TextureImageAlpha::Default:
        break;
    case TextureImageAlpha::AlphaFromIntensity:
    case TextureImageAlpha::Luminance:
        buffer.setAlphaFromIntensity();
        break;
    case TextureImageAlpha::SuperBlackTransparent:
        buffer.setAlphaTransparentForColor(Pixel32 { 0, 0, 0, 0 });
        break;
    case TextureImageAlpha::LuminanceSqrt:
        buffer.setAlphaFromIntensity();
        buffer.sqrtAlpha();
        break;
    case TextureImageAlpha::Opaque:
        buffer.setAlphaToValue(255);
        break;
    case TextureImageAlpha::TopLeftPointColorTransparent:
        transparentLike(0);
        break;
    case TextureImageAlpha::InverseLuminance:
        buffer.setAlphaFromIntensity();
        buffer.invertAlpha();
        break;
    case TextureImageAlpha::InverseLuminanceSqrt:
        // The root must come before the inversion. With alpha as a fraction, 0.25 gives 1 - 0.5 =
        // 0.5; inverting first would give the root of 0.75, about 0.87.
        buffer.setAlphaFromIntensity();
        buffer.sqrtAlpha();
        buffer.invertAlpha();
        break;
    case TextureImageAlpha::BottomRightPointColorTransparent:
        transparentLike(buffer.width() - 1);
        break;
    }
    if (m_imageBrightness != 1.0f)
        buffer.brightnessCorrection(m_imageBrightness);
    if (m_imageGamma != 1.0f)
        buffer.gammaCorrection(m_imageGamma);
}

// Chooses the GL format for the upload, compressed or plain. The texture's own compression wins,
// Default falls back to the global setting, and a global Default counts as None. Float and
// Extended formats are never compressed here. For example, RGBA8 with Default compression and a
// global HighQuality sets the hint to Nicest and returns the compressed counterpart of RGBA8.
GLenum Texture::openGLTextureFormat()
{
    EntryPoints& gl = currentGl();
    const TextureFormat format = textureFormat();
    InternalCompression compression = InternalCompression::None;
    if (gl.has(GlExtension::ARB_texture_compression) && format != TextureFormat::Extended) {
        compression = m_compression == InternalCompression::Default ? defaultTextureCompression() : m_compression;
        if (compression == InternalCompression::Default || isFloatType())
            compression = InternalCompression::None;
    }
    if (compression == InternalCompression::None || format == TextureFormat::RGBAFloat16
        || format == TextureFormat::RGBAFloat32 || format == TextureFormat::Extended)
        return internalFormatToGlFormat(m_textureFormat);
    // The hint must be set before the upload, because the driver compresses the pixels while it
    // takes them in. It stays set in the context afterwards.
    RasterizationState& rasterization = requiredCurrentContext().glStates().rasterization();
    switch (compression) {
    case InternalCompression::Standard:
        rasterization.setTextureCompressionHint(HintType::DontCare);
        break;
    case InternalCompression::HighQuality:
        rasterization.setTextureCompressionHint(HintType::Nicest);
        break;
    case InternalCompression::HighSpeed:
        rasterization.setTextureCompressionHint(HintType::Fastest);
        break;
    default:
        // None and Default have been dealt with above, so only a value outside the enumeration
        // gets here.
        TK_ASSERT(false, "Error: Unknown type!");
    }
    return compressedFormatOf(m_textureFormat);
}

// False means only that the texture or its context went away while the picture was read. An empty
// picture and a GL error both give true, since the texture still exists and can be used further.
bool Texture::transferImage(GLenum)
{
    EntryPoints& gl = currentGl();
    // A self-loading image makes its own GL calls from its own data, so prepareImage() is not run
    // and the alpha, brightness and gamma settings have no effect on it.
    if (m_image->isSelfLoading()) {
        gl.clearError();
        m_image->uploadSelf(m_textureFormat);
    } else {
        // The picture's file name goes through handlers, which may delete this texture (by
        // itself, or with its owner, which holds it), the viewer with its context (no longer
        // current then), or give the texture another picture (this one's reading then gives
        // nothing).
        const Context* context = currentContext();
        const LifetimeWatch self(m_lifetime);
        Image* buffer = m_image->getBitmap32();
        // Must stay directly after the read: prepareImage() and the upload use members that no
        // longer exist if the texture was deleted.
        if (self.ended() || currentContext() != context)
            return false;
        // There is nothing to send. The data already counts as updated, so no further attempt is
        // made until a change marks it stale.
        if (!buffer || buffer->isEmpty())
            return true;
        prepareImage(*buffer);
        const GLenum format = openGLTextureFormat();
        // Errors left by earlier calls are not this upload's: only its own switch the picture.
        gl.clearError();
        buffer->registerAsOpenGLTexture(m_textureHandle, isMipmapFilter(m_minFilter), format, m_texWidth,
            m_texHeight, m_texDepth);
    }
    if (gl.getError() != GL_NO_ERROR) {
        gl.clearError();
        switchToErrorImage();
        return true;
    }
    // The size kept from an earlier picture is dropped and worked out again before
    // releaseBitmap32() lets the pixels go.
    m_requiredMemorySize = -1;
    textureImageRequiredMemory();
    if (!m_keepImageAfterTransfer)
        m_image->releaseBitmap32();
    return true;
}

// Replaces the picture for good, together with the filters, wrap, mapping and compression; the
// former settings are not kept anywhere. Nearest filters show the error pixels sharply and need no
// mip levels. The setters notify the owner as usual. allocateHandle() comes last, because the
// error picture may have another target than the one it replaces and the handle must match it.
void Texture::switchToErrorImage()
{
    Image error;
    error.setErrorImage();
    setImageClassName("TGLBlankImage");
    m_image->assign(error);
    setMagFilter(MagFilter::Nearest);
    setMinFilter(MinFilter::Nearest);
    setTextureWrap(TextureWrap::Both);
    setMappingMode(TextureMappingMode::User);
    setCompression(InternalCompression::None);
    allocateHandle();
}

// Sends the sampling settings to the texture bound to the target on the active unit;
// allocateHandle() sees to that binding.
void Texture::applySamplerParams(GLenum target)
{
    if (isMultisample(target))
        return;
    EntryPoints& gl = currentGl();
    PixelStoreState& pixelStore = requiredCurrentContext().glStates().pixelStore();
    // Rows are read without padding: three RGB pixels take 9 bytes, and the next row starts at
    // byte 9, where an alignment of 4 would look at byte 12. Row length and skips are reset too,
    // since values left by other code would shift the picture read.
    pixelStore.setAlignment(PixelStoreState::PixelDirection::Unpack, 1);
    pixelStore.setRowLength(PixelStoreState::PixelDirection::Unpack, 0);
    pixelStore.setSkipRows(PixelStoreState::PixelDirection::Unpack, 0);
    pixelStore.setSkipPixels(PixelStoreState::PixelDirection::Unpack, 0);
    gl.texParameterfv(target, GL_TEXTURE_BORDER_COLOR, &m_borderColor->color().x);

    if (gl.supports(GlVersion::V1_2) || gl.has(GlExtension::EXT_texture_edge_clamp)) {
        GLenum s = GL_REPEAT, t = GL_REPEAT, r = GL_REPEAT;
        // The mode names the direction that repeats: Vertical clamps S, Horizontal clamps T and R.
        // Only Separate uses the three wraps of their own.
        switch (m_textureWrap) {
        case TextureWrap::Both:
            break;
        case TextureWrap::None:
            s = t = r = GL_CLAMP_TO_EDGE;
            break;
        case TextureWrap::Vertical:
            s = GL_CLAMP_TO_EDGE;
            break;
        case TextureWrap::Horizontal:
            t = r = GL_CLAMP_TO_EDGE;
            break;
        case TextureWrap::Separate:
            s = separateWrapToGl(m_wrapS);
            t = separateWrapToGl(m_wrapT);
            r = separateWrapToGl(m_wrapR);
            break;
        }
        gl.texParameteri(target, GL_TEXTURE_WRAP_S, static_cast<GLint>(s));
        gl.texParameteri(target, GL_TEXTURE_WRAP_T, static_cast<GLint>(t));
        // The R coordinate exists only where cube maps or 3D textures do; elsewhere GL would
        // report an error for it.
        if (gl.has(GlExtension::ARB_texture_cube_map) || gl.has(GlExtension::EXT_texture3D))
            gl.texParameteri(target, GL_TEXTURE_WRAP_R, static_cast<GLint>(r));
    } else {
        // Without edge clamping, plain GL_CLAMP is the nearest choice. Separate is not told apart
        // here and repeats in both directions.
        const bool clampS = m_textureWrap == TextureWrap::None || m_textureWrap == TextureWrap::Vertical;
        const bool clampT = m_textureWrap == TextureWrap::None || m_textureWrap == TextureWrap::Horizontal;
        gl.texParameteri(target, GL_TEXTURE_WRAP_S, clampS ? GL_CLAMP : GL_REPEAT);
        gl.texParameteri(target, GL_TEXTURE_WRAP_T, clampT ? GL_CLAMP : GL_REPEAT);
    }

    // Works on a copy, so the filter asked for stays in m_minFilter and is used in full by a
    // context that supports it. Rectangle textures have no mip levels: LinearMipmapLinear is sent
    // as GL_LINEAR for them.
    MinFilter minFilter = m_minFilter;
    if (target == GL_TEXTURE_RECTANGLE
        || !(gl.has(GlExtension::EXT_texture_lod) || gl.has(GlExtension::SGIS_texture_lod)))
        minFilter = withoutMipmaps(minFilter);
    gl.texParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilterToGl(minFilter)));
    gl.texParameteri(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilterToGl(m_magFilter)));
    // 1 switches anisotropic filtering off, and every other quality asks for at most 2.
    if (gl.has(GlExtension::EXT_texture_filter_anisotropic))
        gl.texParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
            m_filteringQuality == TextureFilteringQuality::Isotropic ? 1 : 2);
    // Only depth formats can be compared. GL then tests the R coordinate against the stored depth
    // and returns the outcome instead of the depth: with LessEqual it passes where R is not
    // greater.
    if (hasDepthComponent(m_textureFormat)) {
        gl.texParameteri(target, GL_TEXTURE_COMPARE_MODE,
            m_compareMode == TextureCompareMode::None ? GL_NONE : GL_COMPARE_R_TO_TEXTURE);
        gl.texParameteri(target, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(comparisonToGl(m_compareFunc)));
        // Indexed by the value of DepthTextureMode, so the order must match it.
        static constexpr GLint depthModes[] = { GL_LUMINANCE, GL_INTENSITY, GL_ALPHA };
        gl.texParameteri(target, GL_DEPTH_TEXTURE_MODE, depthModes[static_cast<int>(m_depthTextureMode)]);
    }
}

// Makes the texture current on unit 0 of the fixed pipeline, uploading it first if needed. The
// upload also happens for a disabled texture, which then is neither bound nor enabled. Multisample
// textures cannot be drawn this way and are left out before loading.
void Texture::apply(RenderContextInfo& rci)
{
    Context& context = requiredCurrentContext();
    if (isMultisample(textureTargetToGlTarget(m_image->nativeTextureTarget())))
        return;
    // A handler run by reading the picture may delete this texture, the scene drawn or the
    // viewer: the walk then ends.
    const std::optional<GLuint> loaded = loadedHandle();
    // Comes before any use of a member: with an empty result this texture may already be deleted.
    if (endWalkIfGone(rci, !loaded))
        return;
    const GLuint name = *loaded;
    if (!m_disabled && name != 0) {
        EntryPoints& gl = currentGl();
        BindingState& bindings = context.glStates().bindings();
        // loadedHandle() worked on whichever unit was active; the state set from here on belongs
        // to unit 0. Without the extension there is only that one unit.
        if (gl.has(GlExtension::ARB_multitexture))
            bindings.setActiveTexture(0);
        const TextureTarget target = m_textureHandle.target();
        bindings.setTextureBinding(0, target, name);
        if (textureTargetAvailable(target))
            bindings.setActiveTextureEnabled(target, true);
        if (target == TextureTarget::TextureCube)
            applyCubeMapMatrix(rci);
        applyEnvironment();
        applyMappingMode();
    }
    context.multitextureCoordinator().mapTexCoordToMain();
}

// Takes back what apply() enabled, on the same unit; the texture itself stays bound. m_disabled
// must not change between the two calls: a texture disabled in between would return early and
// leave its target enabled.
void Texture::unApply(RenderContextInfo&)
{
    const TextureTarget target = m_textureHandle.target();
    if (m_disabled || target == TextureTarget::NoShape || target == TextureTarget::Texture2DMultisample
        || target == TextureTarget::Texture2DMultisampleArray)
        return;
    BindingState& bindings = requiredCurrentContext().glStates().bindings();
    if (currentGl().has(GlExtension::ARB_multitexture))
        bindings.setActiveTexture(0);
    bindings.setActiveTextureEnabled(target, false);
    // Only cube maps had a texture matrix set by apply(), so only they need it reset.
    if (target == TextureTarget::TextureCube)
        bindings.resetTextureMatrix();
    unApplyMappingMode();
}

void Texture::applyEnvironment()
{
    EntryPoints& gl = currentGl();
    gl.texEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(textureModeToGl(m_textureMode)));
    // Sends the four floats that start at x. GL uses this colour only in the blend mode, but it is
    // set in every mode.
    gl.texEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, &m_envColor->color().x);
}

// Estimates the bytes the texture takes in GL and keeps the result until m_requiredMemorySize is
// set back to -1. The sums use 64 bits, since width times height times element size can exceed an
// int.
int Texture::textureImageRequiredMemory()
{
    if (m_requiredMemorySize >= 0)
        return m_requiredMemorySize;
    std::int64_t width = m_image->width();
    std::int64_t height = m_image->height();
    const std::int64_t depth = m_image->depth();
    // These formats store blocks of 4 x 4 texels, and a partly filled block counts as a whole one:
    // a 5 x 5 picture takes 2 x 2 blocks.
    if (isBlockCompressedFormat(m_textureFormat)) {
        width = (width + 3) / 4;
        height = (height + 3) / 4;
    }
    const std::int64_t element = elementSizeOfInternalFormat(m_textureFormat);
    std::int64_t size = width * height * element;
    // Flat pictures may have depth 0, which must not turn the size into 0.
    if (depth > 0)
        size *= depth;
    // Each level takes a quarter of the one before, down to a single element. A 4 x 4 picture with
    // 4 bytes per texel has 64 bytes; the loop adds 16 and 4 and stops, which gives 84.
    if (isMipmapFilter(m_minFilter))
        for (std::int64_t level = size; level > element;) {
            level /= 4;
            size += level;
        }
    // The size so far is that of one face; a cube has six.
    if (m_image->nativeTextureTarget() == TextureTarget::TextureCube)
        size *= 6;
    // Sizes beyond an int are capped: 32768 x 32768 texels of 4 bytes make 4294967296 and are
    // reported as 2147483647. A plain cast could give a negative number, which would read as not
    // known.
    m_requiredMemorySize = static_cast<int>(std::min<std::int64_t>(size, INT32_MAX));
    return m_requiredMemorySize;
}

} // namespace engine
