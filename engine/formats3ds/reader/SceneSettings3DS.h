#pragma once
// The settings of the scene a 3DS file was made in: mesh settings (scale, shadows, ambient
// light), atmosphere, background and the active viewport, read from a loaded database.
//
// A record constructed empty is all zero; defaults() gives the values a reader starts from
// before it reads what the file says.

#include "engine/formats3ds/reader/Records3DS.h"

#include <cstdint>
#include <string>

namespace engine {

class Chunk3DS;
class File3DS;

enum class ShadowStyle3DS { UseShadowMap, UseRayTraceShadow };

struct ShadowSets3DS {
    ShadowStyle3DS type { ShadowStyle3DS::UseShadowMap };
    float bias { 0 };
    float rayBias { 0 };
    std::int16_t mapSize { 0 };
    float filter { 0 };
};

struct MeshSet3DS {
    float masterScale { 0 };
    ShadowSets3DS shadow;
    Color3DS ambientLight;
    Point3DS oConsts;

    static MeshSet3DS defaults();
};

enum class AtmosphereType3DS { NoAtmo, UseFog, UseLayerFog, UseDistanceCue };
enum class LayerFogFalloff3DS { NoFall, TopFall, BottomFall };

struct FogSettings3DS {
    float nearPlane { 0 };
    float nearDensity { 0 };
    float farPlane { 0 };
    float farDensity { 0 };
    Color3DS fogColor;
    bool fogBgnd { false };
};

struct LayerFogSettings3DS {
    float zMin { 0 };
    float zMax { 0 };
    float density { 0 };
    Color3DS fogColor;
    LayerFogFalloff3DS fallOff { LayerFogFalloff3DS::NoFall };
    bool fogBgnd { false };
};

struct DCueSettings3DS {
    float nearPlane { 0 };
    float nearDim { 0 };
    float farPlane { 0 };
    float farDim { 0 };
    bool dCueBgnd { false };
};

struct Atmosphere3DS {
    FogSettings3DS fog;
    LayerFogSettings3DS layerFog;
    DCueSettings3DS dCue;
    AtmosphereType3DS activeAtmo { AtmosphereType3DS::NoAtmo };

    static Atmosphere3DS defaults();
};

enum class BackgroundType3DS { NoBgnd, UseSolidBgnd, UseVGradientBgnd, UseBitmapBgnd };

struct VGradientBgnd3DS {
    float gradPercent { 0 };
    Color3DS top;
    Color3DS mid;
    Color3DS bottom;
};

struct Background3DS {
    // The bitmap's file name.
    std::string bitmap;
    Color3DS solid;
    VGradientBgnd3DS vGradient;
    BackgroundType3DS bgndUsed { BackgroundType3DS::NoBgnd };

    static Background3DS defaults();
};

enum class ViewType3DS {
    NoView,
    TopView,
    BottomView,
    LeftView,
    RightView,
    FrontView,
    BackView,
    UserView,
    CameraView,
    SpotlightView,
};

struct ViewSize3DS {
    std::uint16_t xPos { 0 };
    std::uint16_t yPos { 0 };
    std::uint16_t width { 0 };
    std::uint16_t height { 0 };
};

struct OrthoView3DS {
    Point3DS center;
    float zoom { 0 };
};

struct UserView3DS {
    Point3DS center;
    float zoom { 0 };
    float horAng { 0 };
    float verAng { 0 };
};

struct Viewport3DS {
    ViewType3DS type { ViewType3DS::NoView };
    ViewSize3DS size;
    OrthoView3DS ortho;
    UserView3DS user;
    std::string cameraStr;

    static Viewport3DS defaults();
};

// Zero when the file has no editor section (MDATA); else the defaults with what the section
// holds.
MeshSet3DS readMeshSettings(File3DS& file);
Atmosphere3DS readAtmosphere(File3DS& file);
Background3DS readBackground(File3DS& file);
// Zero for a database that is neither a mesh nor a project file, or that has neither a
// key-framer section (KFDATA) nor an editor section. The key-framer section's viewport is
// taken when it has a viewport layout, else the editor section's.
Viewport3DS readViewport(File3DS& file);
// The viewport of one section (KFDATA or MDATA): the defaults, then the layout's active
// viewport when the section has a VIEWPORT_LAYOUT.
Viewport3DS readViewportFromSection(File3DS& file, Chunk3DS& section);

} // namespace engine
