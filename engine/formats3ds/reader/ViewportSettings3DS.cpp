/*
 * Works out the one viewport a loaded database presents. readViewport chooses between the
 * key-framer and the editor section and passes its choice to readViewportFromSection, which starts
 * from the defaults and overwrites them with what the section's layout holds. Of the layout's data
 * records just the active one is used: fillFromData copies it, with viewTypeOf translating its
 * view code.
 */
#include "engine/formats3ds/reader/File3DS.h"
#include "engine/formats3ds/reader/SceneSettings3DS.h"

namespace engine {

namespace {

constexpr float DefaultZoom = 0.7395f;

// Codes without a case, such as 0 or 8 to 17, give NoView.
ViewType3DS viewTypeOf(std::uint16_t code)
{
    switch (code) {
    case 1:
        return ViewType3DS::TopView;
    case 2:
        return ViewType3DS::BottomView;
    case 3:
        return ViewType3DS::LeftView;
    case 4:
        return ViewType3DS::RightView;
    case 5:
        return ViewType3DS::FrontView;
    case 6:
        return ViewType3DS::BackView;
    case 7:
        return ViewType3DS::UserView;
    case 18:
        return ViewType3DS::SpotlightView;
    case 0xFFFF:
        return ViewType3DS::CameraView;
    default:
        return ViewType3DS::NoView;
    }
}

// The stored view is signed, so a camera's -1 has to become 0xFFFF to match its case in
// viewTypeOf. The record has one zoom and one centre, which go to both the ortho and the user view
// whatever the type is. The size is left alone, as it comes from a chunk of its own.
void fillFromData(const ViewportData3DS& data, Viewport3DS& viewport)
{
    viewport.type = viewTypeOf(static_cast<std::uint16_t>(data.view));
    viewport.ortho.zoom = viewport.user.zoom = data.zoomFactor;
    viewport.ortho.center = viewport.user.center = data.center;
    viewport.user.horAng = data.horizAng;
    viewport.user.verAng = data.vertAng;
    viewport.cameraStr = data.camName;
}

} // namespace

Viewport3DS Viewport3DS::defaults()
{
    Viewport3DS viewport;
    viewport.type = ViewType3DS::TopView;
    viewport.size = { 0, 0, 1000, 1000 };
    viewport.ortho.zoom = DefaultZoom;
    viewport.user.zoom = DefaultZoom;
    viewport.user.horAng = 20;
    viewport.user.verAng = 30;
    return viewport;
}

Viewport3DS readViewport(File3DS& file)
{
    Chunk3DS* top = file.topChunk();
    if (!top || (top->tag != ChunkTag::M3dmagic && top->tag != ChunkTag::Cmagic))
        return {};
    Chunk3DS* keyFramer = findChildChunk(*top, ChunkTag::Kfdata);
    Chunk3DS* editor = findChunkInTree(top, ChunkTag::Mdata);
    // An empty key-framer section (as reading the key-framer settings adds to a file without
    // one) must not hide the editor's viewport.
    Chunk3DS* section = keyFramer && findChildChunk(*keyFramer, ChunkTag::ViewportLayout) ? keyFramer
        : editor                                                                         ? editor
                                                                                         : keyFramer;
    // With no editor section, a key framer without a layout is still passed on and yields the
    // defaults; the zero viewport is left for a file with neither section.
    return section ? readViewportFromSection(file, *section) : Viewport3DS {};
}

Viewport3DS readViewportFromSection(File3DS& file, Chunk3DS& section)
{
    Viewport3DS viewport = Viewport3DS::defaults();
    Chunk3DS* layoutChunk = findChildChunk(section, ChunkTag::ViewportLayout);
    const auto* layout = layoutChunk ? file.readChunkDataAs<ViewportLayout3DS>(*layoutChunk) : nullptr;
    if (!layout)
        return viewport;
    // Used as a zero-based position among the data records counted below. If it is negative or
    // past the last one, no record matches and the defaults stay.
    const int active = layout->top;
    int index = 0;
    bool metData3 = false;
    for (Chunk3DS* child = layoutChunk->firstChild(); child; child = child->sibling()) {
        if (child->tag == ChunkTag::ViewportSize) {
            ViewportSize3DS size;
            if (takeRecord(file, child, size))
                viewport.size = { size.xPos, size.yPos, size.width, size.height };
            continue;
        }
        // From the first VIEWPORT_DATA_3 on, plain VIEWPORT_DATA records no longer count. With
        // children DATA_3, DATA, DATA_3 and active 1, the first gets index 0, the second is passed
        // over and the third, index 1, is taken.
        metData3 = metData3 || child->tag == ChunkTag::ViewportData3;
        const bool counts = child->tag == ChunkTag::ViewportData3 || (child->tag == ChunkTag::ViewportData && !metData3);
        if (!counts)
            continue;
        // The index advances for each counted record, matched or not, so it has to be raised
        // outside the decoding.
        if (index++ == active) {
            if (const auto* data = file.readChunkDataAs<ViewportData3DS>(*child))
                fillFromData(*data, viewport);
        }
    }
    return viewport;
}

} // namespace engine
