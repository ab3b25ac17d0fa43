#pragma once
// The switches of 3DS loading, shared by every load of the program. The system never
// changes them itself: a user of the engine sets them before loading.

namespace engine {

struct Import3DSOptions {
    // Material maps go into the material's extra texture list instead of its own texture and
    // linked library materials.
    bool useMultiTexture { false };
    // The loaded objects apply their key-framer tracks whenever their frame is set.
    bool animate { false };
    // Key data, pivots and reference transforms are turned from Z up to Y up as animations
    // load; vertices are not touched.
    bool convertZUpToYUp { false };
    // The frame loaded objects are set to; 0 or more also bakes every mesh's vertices at that
    // frame (the mesh becomes static). -1: frame 0, nothing baked.
    int staticFrame { -1 };
    // Loaded lights and cameras draw figures that show where they are.
    bool renderLocators { false };
};

Import3DSOptions& import3DSOptions();

} // namespace engine
