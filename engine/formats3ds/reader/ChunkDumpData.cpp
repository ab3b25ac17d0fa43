/*
 * Turns the decoded record of one chunk into lines of text. dumpChunkData builds a short-lived
 * DataLines, whose write picks the record type and the wording by the chunk's tag; larger records
 * go to helpers, and tags it does not list go on to tracks, which handles the keyframe tracks. A
 * record is fetched through the File3DS only where a case prints it, so a tag without a case costs
 * no decoding. A null record yields no lines, except for ParentName. The maximum level adds flag
 * names and array elements to the summary lines.
 */
#include "engine/formats3ds/reader/ChunkDump.h"

#include "toolkit/base/Format.h"
#include "toolkit/base/StringList.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

namespace {

// A name is written when the flags share at least one bit with its mask, so a mask may cover
// several bits. The name is passed to line as the pattern, so it must hold no percent sign.
struct FlagName {
    unsigned mask;
    const char* name;
};

// ATKEYFLAGS is the union of the five ATKEY masks (0x10 + 0x20 + 0x40 + 0x80 + 0x100 = 0x1F0), so
// it is listed as well when one of them is set: 0x30 gives ATKEY1, ATKEY2 and ATKEYFLAGS. Bits
// without an entry, such as 0x2000, show only in the hex value.
constexpr FlagName NodeFlags1[] = {
    { 0x4, "NODE_RENDOB_HIDE" }, { 0x8, "NODE_OFF" }, { 0x10, "ATKEY1" }, { 0x20, "ATKEY2" },
    { 0x40, "ATKEY3" }, { 0x80, "ATKEY4" }, { 0x100, "ATKEY5" }, { 0x1F0, "ATKEYFLAGS" },
    { 0x200, "MARK_NODE" }, { 0x400, "DISABLE_NODE" }, { 0x800, "HIDE_NODE" }, { 0x1000, "FAST_NODE" },
    { 0x4000, "PRIMARY_NODE" }, { 0x8000, "NODE_CALC_PATH" },
};

constexpr FlagName NodeFlags2[] = {
    { 0x1, "NODE_HAS_PATH" }, { 0x2, "NODE_AUTO_SMOOTH" }, { 0x4, "NODE_FROZEN" }, { 0x8, "NODE_ANI_HIDDEN" },
    { 0x10, "NODE_MOTION_BLUR" }, { 0x20, "NODE_BLUR_BRANCH" }, { 0x40, "NODE_MORPH_MTL" }, { 0x80, "NODE_MORPH_OB" },
};

// Indexed by bit number: 0x10 is bit 4 and gives TEX_NOWRAP. TEX_UNUSED1 has to keep its place, or
// the names after it would move to the wrong bits.
constexpr const char* TilingFlags[] = {
    "TEX_DECAL", "TEX_MIRROR", "TEX_UNUSED1", "TEX_INVERT", "TEX_NOWRAP",
    "TEX_SAT", "TEX_ALPHA_SOURCE", "TEX_TINT", "TEX_DONT_USE_ALPHA", "TEX_RGB_TINT",
};

// The data lines of one chunk, each after the chunk's indent and one more tab.
class DataLines {
public:
    // Keeps references to the file, the list and the chunk, so the object must not outlive them.
    // The indent is built once for all lines: depth 2 gives three tabs.
    DataLines(File3DS& file, tk::StringList& strings, Chunk3DS& chunk, DumpLevel3DS level, int depth)
        : m_file(file), m_strings(strings), m_chunk(chunk), m_maximum(level == DumpLevel3DS::Maximum),
          m_depth(depth), m_indent(dumpIndent(depth) + '\t')
    {
    }

    void write();

private:
    // Callers must test the result for null before use. Record has to be the type that the tag's
    // data is decoded into.
    template <class Record>
    Record* record() { return m_file.readChunkDataAs<Record>(m_chunk); }

    // Text that comes from the file must be passed in args and not as the pattern, where a percent
    // sign in a name would be read as a placeholder.
    void line(std::string_view pattern, std::initializer_list<tk::FormatArg> args = {})
    {
        m_strings.add(m_indent + tk::format(tk::invariantFormatSettings(), pattern, args));
    }
    void point(std::string_view pattern, const Point3DS& point) { line(pattern, { point.x, point.y, point.z }); }
    void color(const Color3DS& color) { line("Color R:  %f,  G:  %f,  B:  %f", { color.r, color.g, color.b }); }
    // Four rows of three floats, each labelled with its index in the array: row 2 starts at i = 6
    // and prints elements 6, 7 and 8.
    void matrix(const std::array<float, 12>& elements)
    {
        for (int row = 0; row < 4; ++row) {
            const int i = row * 3;
            line("[%d]  %f [%d]  %f [%d]  %f", { i, elements[i], i + 1, elements[i + 1], i + 2, elements[i + 2] });
        }
    }
    void flagNames(unsigned flags, std::span<const FlagName> names)
    {
        for (const FlagName& flag : names) {
            if (m_maximum && (flags & flag.mask))
                line(flag.name);
        }
    }

    template <class Value>
    void single(std::string_view pattern)
    {
        if (const auto* value = record<Value>())
            line(pattern, { *value });
    }

    // Writes a summary line, then for each key its header line followed by whatever valueLines
    // adds. Keys and values are parallel arrays, so values must hold an entry for each key. The
    // level is not consulted: the keys are listed at the medium level too.
    template <class Value, class ValueLines>
    void track(ValueLines valueLines)
    {
        const auto* track = record<KeyTrack3DS<Value>>();
        if (!track)
            return;
        line("%d Keys, Flags: $%x", { track->header.keyCount, track->header.flags });
        for (std::size_t i = 0; i < track->keys.size(); ++i) {
            // The extra level matches the tab already held in m_indent, so at depth 2 the key line
            // and its value lines both start with three tabs.
            dumpKeyHeaderLine(m_strings, track->keys[i], m_depth + 1);
            // Tracks of NoValue3DS store nothing per key. The test is made at compile time, so for
            // them the access to values is not even instantiated.
            if constexpr (!std::is_same_v<Value, NoValue3DS>)
                valueLines(track->values[i]);
        }
    }

    void tiling();
    void nodeHeader();
    void viewportData();
    void meshTextureInfo();
    void arrays();
    void tracks();

    File3DS& m_file;
    tk::StringList& m_strings;
    Chunk3DS& m_chunk;
    bool m_maximum;
    int m_depth;
    std::string m_indent;
};

// Each case ends by returning, with the void call itself as the return expression where one call
// does the work. Tags that share a record type and a wording share a case, and the chunk's header
// line tells them apart. A new tag needs a case naming the record type that decodeChunkData
// produces for it.
void DataLines::write()
{
    switch (m_chunk.tag) {
    case ChunkTag::M3dVersion:
    case ChunkTag::MeshVersion:
        return single<std::int32_t>("Version %d");
    case ChunkTag::ColorF:
    case ChunkTag::LinColorF:
        if (const auto* value = record<Color3DS>())
            color(*value);
        return;
    case ChunkTag::Color24:
    case ChunkTag::LinColor24:
    case ChunkTag::MatMapCol1:
    case ChunkTag::MatMapCol2:
    case ChunkTag::MatMapRcol:
    case ChunkTag::MatMapGcol:
    case ChunkTag::MatMapBcol:
        if (const auto* value = record<ByteColor3DS>())
            line("Color R: %d,  G: %d,  B: %d", { value->red, value->green, value->blue });
        return;
    case ChunkTag::IntPercentage:
    case ChunkTag::MatBumpPercent:
        // The doubled %% prints a single percent sign: a value of 50 reads "Percentage of 50%".
        return single<std::int16_t>("Percentage of %d%%");
    case ChunkTag::FloatPercentage:
        return single<float>("Percentage of  %f%%");
    case ChunkTag::MasterScale:
        return single<float>("Master Scale  %f");
    case ChunkTag::BitMap:
        return single<std::string>("Bitmap Name %s");
    case ChunkTag::VGradient:
        return single<float>("Midpoint  %f");
    case ChunkTag::LoShadowBias:
    case ChunkTag::HiShadowBias:
    case ChunkTag::RayBias:
    case ChunkTag::DlRayBias:
        return single<float>("Bias of  %f");
    case ChunkTag::ShadowMapSize:
    case ChunkTag::ShadowSamples:
        return single<std::int16_t>("Size of %d");
    case ChunkTag::ShadowRange:
        return single<std::int32_t>("Range of %d");
    case ChunkTag::ShadowFilter:
        return single<float>("Filter of  %f");
    case ChunkTag::OConsts:
        if (const auto* value = record<Point3DS>())
            point("Plane at  %f,  %f,  %f", *value);
        return;
    case ChunkTag::Fog:
        if (const auto* fog = record<Fog3DS>()) {
            line("Near plane at  %f", { fog->nearPlaneDist });
            line("Near Density of  %f", { fog->nearPlaneDensity });
            line("Far plane at  %f", { fog->farPlaneDist });
            line("Far Density of  %f", { fog->farPlaneDensity });
        }
        return;
    // The dimming values are written with the same words as the fog densities, so only the chunk's
    // header line shows that this is a distance cue.
    case ChunkTag::DistanceCue:
        if (const auto* cue = record<DistanceCue3DS>()) {
            line("Near plane at  %f", { cue->nearPlaneDist });
            line("Near Density of  %f", { cue->nearPlaneDimming });
            line("Far plane at  %f", { cue->farPlaneDist });
            line("Far Density of  %f", { cue->farPlaneDimming });
        }
        return;
    case ChunkTag::LayerFog:
        if (const auto* fog = record<LayerFog3DS>()) {
            line("Fog Z range is  %f to  %f", { fog->zMin, fog->zMax });
            line("Fog Density is  %f", { fog->density });
            line("Fog type of $%x", { fog->type });
        }
        return;
    // The six fixed views share one record of target and width; ViewUser adds three angles to
    // these, and ViewCamera holds just a name.
    case ChunkTag::ViewTop:
    case ChunkTag::ViewBottom:
    case ChunkTag::ViewLeft:
    case ChunkTag::ViewRight:
    case ChunkTag::ViewFront:
    case ChunkTag::ViewBack:
        if (const auto* view = record<ViewStandard3DS>()) {
            point("Target at  %f,  %f,  %f", view->viewTargetCoord);
            line("View Width of  %f", { view->viewWidth });
        }
        return;
    case ChunkTag::ViewUser:
        if (const auto* view = record<ViewUser3DS>()) {
            point("Target at  %f,  %f,  %f", view->viewTargetCoord);
            line("View Width of  %f", { view->viewWidth });
            line("Horizontal View angle of  %f", { view->xyViewAngle });
            line("Vertical View angle of  %f", { view->yzViewAngle });
            line("Bank angle of  %f", { view->bankAngle });
        }
        return;
    case ChunkTag::ViewCamera:
        return single<std::string>("Camera Name %s");
    case ChunkTag::NamedObject:
        return single<std::string>("Name: %s");
    case ChunkTag::PointArray:
    case ChunkTag::PointFlagArray:
    case ChunkTag::FaceArray:
    case ChunkTag::TexVerts:
    case ChunkTag::MshMatGroup:
    case ChunkTag::MshBoxmap:
        return arrays();
    case ChunkTag::MeshTextureInfo:
        return meshTextureInfo();
    case ChunkTag::MeshMatrix:
        if (const auto* value = record<MeshMatrix3DS>())
            matrix(value->elements);
        return;
    case ChunkTag::ProcName:
        return single<std::string>("Procedure Name of %s");
    case ChunkTag::MeshColor:
        return single<std::uint8_t>("Color index of %d");
    case ChunkTag::NDirectLight:
        if (const auto* value = record<Point3DS>())
            point("Light at  %f,  %f,  %f", *value);
        return;
    case ChunkTag::DlExclude:
        return single<std::string>("Exclude %s");
    case ChunkTag::DlInnerRange:
    case ChunkTag::DlOuterRange:
        return single<float>("Range of  %f");
    case ChunkTag::DlMultiplier:
        return single<float>("Multiple of  %f");
    case ChunkTag::DlSpotRoll:
        return single<float>("Roll angle of  %f");
    case ChunkTag::DlSpotAspect:
        return single<float>("Spot aspect of  %f");
    case ChunkTag::DlSpotProjector:
        return single<std::string>("Filename of projector is %s");
    case ChunkTag::DlSpotlight:
        if (const auto* spot = record<DlSpotlight3DS>()) {
            point("Target at  %f, %f, %f", spot->spotLightTarg);
            line("Hotspot cone of  %f,  Falloff cone of  %f", { spot->hotspotAngle, spot->falloffAngle });
        }
        return;
    case ChunkTag::DlLocalShadow2:
        if (const auto* shadow = record<DlLocalShadow3DS>()) {
            line("Shadow bias of  %f", { shadow->localShadowBias });
            line("Shadow filter of  %f", { shadow->localShadowFilter });
            // The pattern uses %f, so the map size is converted to float and comes out with
            // decimals.
            line("Shadow Map Size of  %f", { static_cast<float>(shadow->localShadowMapSize) });
        }
        return;
    case ChunkTag::NCamera:
        if (const auto* camera = record<NCamera3DS>()) {
            point("Camera at  %f,  %f,  %f", camera->cameraPos);
            point("Target at  %f,  %f,  %f", camera->targetPos);
            line("Bank angle of  %f and a foc of  %f", { camera->cameraBank, camera->cameraFocalLength });
        }
        return;
    case ChunkTag::CamRanges:
        if (const auto* ranges = record<CamRanges3DS>())
            line("Camera near range is  %f and far range is  %f", { ranges->nearPlane, ranges->farPlane });
        return;
    case ChunkTag::ViewportLayout:
        if (const auto* layout = record<ViewportLayout3DS>()) {
            line("Form of %d", { layout->form });
            line("Top of %d", { layout->top });
            line("Ready of %d", { layout->ready });
            line("WState of %d", { layout->wState });
            line("Swap WS of %d", { layout->swapWS });
            line("Swap Port of %d", { layout->swapPort });
            line("Swap Cur of %d", { layout->swapCur });
        }
        return;
    case ChunkTag::ViewportSize:
        if (const auto* size = record<ViewportSize3DS>())
            line("Work Area X: %d Y: %d W: %d H: %d", { size->xPos, size->yPos, size->width, size->height });
        return;
    case ChunkTag::ViewportData:
    case ChunkTag::ViewportData3:
        return viewportData();
    case ChunkTag::XdataAppname:
        return single<std::string>("Application Name %s");
    case ChunkTag::XdataString:
        return single<std::string>("String value of %s");
    case ChunkTag::MatName:
        return single<std::string>("Material Name %s");
    case ChunkTag::MatShading:
        return single<std::int16_t>("Shading value of %d");
    case ChunkTag::MatAcubic:
        if (const auto* cubic = record<MatAcubic3DS>()) {
            line("Shade level of %d", { cubic->shadeLevel });
            line("Antialias level of %d", { cubic->antialias });
            line("Flags: %d", { cubic->flags });
            line("Map Size of %d", { cubic->mapSize });
            line("Frame skip of %d", { cubic->frameInterval });
        }
        return;
    case ChunkTag::MatMapname:
        return single<std::string>("Map Name %s");
    case ChunkTag::MatWiresize:
        return single<float>("Wire frame Size of  %f");
    case ChunkTag::MatMapTiling:
        return tiling();
    case ChunkTag::MatMapTexblur:
        return single<float>("Map bluring of  %f");
    case ChunkTag::MatMapUscale:
        return single<float>("Map U scale of  %f");
    case ChunkTag::MatMapVscale:
        return single<float>("Map V scale of  %f");
    case ChunkTag::MatMapUoffset:
        return single<float>("Map U offset of  %f");
    case ChunkTag::MatMapVoffset:
        return single<float>("Map V offset of  %f");
    case ChunkTag::MatMapAng:
        return single<float>("Map rotation angle of  %f");
    case ChunkTag::Kfhdr:
        if (const auto* header = record<KFHdr3DS>()) {
            line("Revision level of $%x", { header->revision });
            line("Filename %s", { header->fileName });
            line("Animation length of %d", { header->animLength });
        }
        return;
    case ChunkTag::Kfseg:
        if (const auto* segment = record<KFSeg3DS>())
            line("Segment starts at %d and ends at %d", { segment->first, segment->last });
        return;
    case ChunkTag::Kfcurtime:
        return single<std::int32_t>("Current frame is %d");
    case ChunkTag::NodeId:
        return single<std::int16_t>("Node ID: %d");
    case ChunkTag::NodeHdr:
        return nodeHeader();
    case ChunkTag::InstanceName:
        return single<std::string>("Instance Name: %s");
    // Here a missing record is reported, as "No Parent", where the other cases stay silent.
    case ChunkTag::ParentName:
        if (const auto* name = record<std::string>())
            line("Parent Name: %s", { *name });
        else
            line("No Parent");
        return;
    case ChunkTag::Pivot:
        if (const auto* value = record<Point3DS>())
            point("Pivot at  %f,  %f,  %f", *value);
        return;
    case ChunkTag::Boundbox:
        if (const auto* box = record<BoundBox3DS>()) {
            point("Minimum at  %f,  %f,  %f", box->min);
            point("Maximum at  %f,  %f,  %f", box->max);
        }
        return;
    case ChunkTag::MorphSmooth:
        return single<float>("Morph Smoothing Angle of  %f");
    // The second switch in tracks returns without fetching a record when it does not know the tag
    // either.
    default:
        return tracks();
    }
}

// Names the set bits of the flag word. For 0x11 the loop appends TEX_DECAL and TEX_NOWRAP, each
// with a space before it and a comma and space after it, and the resize then drops the last two
// characters, leaving "Map Flags:  TEX_DECAL,  TEX_NOWRAP". Zero has no bits to name, so NONE is
// written and nothing is cut.
void DataLines::tiling()
{
    const auto* flags = record<std::uint16_t>();
    if (!flags)
        return;
    std::string text = "Map Flags: ";
    if (*flags == 0)
        text += " NONE";
    for (unsigned bit = 0; bit < std::size(TilingFlags); ++bit) {
        if (*flags & (1u << bit))
            text += std::string(" ") + TilingFlags[bit] + ", ";
    }
    if (*flags != 0)
        text.resize(text.size() - 2);
    m_strings.add(m_indent + text);
}

// Both flag words are written in hex at either level; flagNames then spells them out, which adds
// lines only at the maximum level.
void DataLines::nodeHeader()
{
    const auto* header = record<NodeHdr3DS>();
    if (!header)
        return;
    line("Object Name: %s", { header->objName });
    line("Flags 1: $%x", { header->flags1 });
    flagNames(header->flags1, NodeFlags1);
    line("Flags 2: $%x", { header->flags2 });
    flagNames(header->flags2, NodeFlags2);
    // An index of -1 means the node has no parent; other values are written as they are, 0
    // included.
    if (header->parentIndex == -1)
        line("No Parent");
    else
        line("Parent %d", { header->parentIndex });
}

// Serves both viewport data tags, which share one record type. The camera name line is written
// whatever the view value is.
void DataLines::viewportData()
{
    const auto* data = record<ViewportData3DS>();
    if (!data)
        return;
    line("Flags: $%x", { data->flags });
    line("Axis Lockouts of $%x", { data->axisLockout });
    line("Window Position of %d, %d", { data->winXPos, data->winYPos });
    line("Window Size of %d, %d", { data->winWidth, data->winHeight });
    line("Window View of %d", { data->view });
    line("Zoom Factor of  %f", { data->zoomFactor });
    point("World Center of  %f, %f, %f", data->center);
    line("Horizontal Angle of  %f", { data->horizAng });
    line("Vertical Angle of  %f", { data->vertAng });
    line("Camera Name of %s", { data->camName });
}

// The record is written in full whatever the level. xMatrix has the same twelve-float layout as
// the mesh matrix, so both print through matrix.
void DataLines::meshTextureInfo()
{
    const auto* info = record<MeshTextureInfo3DS>();
    if (!info)
        return;
    line("Map Type of %d", { info->mapType });
    line("X Tiling of  %f", { info->xTiling });
    line("Y Tiling of  %f", { info->yTiling });
    point("Icon position of  %f,  %f,  %f", info->iconPos);
    matrix(info->xMatrix);
    line("Scaling Value of  %f", { info->iconScaling });
    line("Planar Icon Width of  %f", { info->iconWidth });
    line("Planar Icon Height of  %f", { info->iconHeight });
    line("Cylinder Icon Height of  %f", { info->cylIconHeight });
}

// Tries the six record types in turn and writes the first that fits, so it relies on
// readChunkDataAs giving null when the chunk's data is of another type. The tag is not looked at
// here: a new array tag needs both its case in write and a branch in this chain.
void DataLines::arrays()
{
    if (const auto* array = record<PointArray3DS>()) {
        line("%d Vertices", { array->points.size() });
        // With m_maximum in the condition, the loop ends before its first pass at the medium level
        // and the count line stands alone. The loops over flags, faces and texture vertices below
        // work the same way.
        for (std::size_t i = 0; m_maximum && i < array->points.size(); ++i) {
            const Point3DS& p = array->points[i];
            line("Vertex %d at  %f,  %f,  %f", { i, p.x, p.y, p.z });
        }
    } else if (const auto* flags = record<PointFlagArray3DS>()) {
        line("Flags: %d", { flags->flags.size() });
        for (std::size_t i = 0; m_maximum && i < flags->flags.size(); ++i)
            line("Flag %d is %d", { i, flags->flags[i] });
    } else if (const auto* faces = record<FaceArray3DS>()) {
        line("%d Faces", { faces->faces.size() });
        for (std::size_t i = 0; m_maximum && i < faces->faces.size(); ++i) {
            const Face3DS& f = faces->faces[i];
            line("Face %d Vertices %d, %d, %d and flag $%x", { i, f.v1, f.v2, f.v3, f.flag });
        }
    } else if (const auto* coords = record<TexVerts3DS>()) {
        line("%d Vertices", { coords->coords.size() });
        for (std::size_t i = 0; m_maximum && i < coords->coords.size(); ++i)
            line("Vertex %d with tex vert of  %f,  %f", { i, coords->coords[i].u, coords->coords[i].v });
    } else if (const auto* group = record<MshMatGroup3DS>()) {
        line("Material Name of %s", { group->materialName });
        // Even the maximum level gives just the number of faces, not the entries. The boxmap
        // materials below, in contrast, are listed at either level.
        line("Assigned to %d Faces", { group->faces.size() });
    } else if (const auto* boxmap = record<MshBoxmap3DS>()) {
        line("Boxmap consists of the following materials:");
        for (const std::string& material : boxmap->materials)
            line("%s", { material });
    }
}

// Chooses the value type stored per key and the words for it. Position and scale both hold points,
// and the float tracks differ only in their text, so the tag alone decides what a value is called.
// The lambdas are called only while track runs, so the captured this stays valid.
void DataLines::tracks()
{
    switch (m_chunk.tag) {
    case ChunkTag::PosTrackTag:
        return track<Point3DS>([this](const Point3DS& value) { point("Object at  %f,  %f,  %f", value); });
    case ChunkTag::RotTrackTag:
        // A rotation takes two lines per key, the angle first and then its axis.
        return track<RotKey3DS>([this](const RotKey3DS& value) {
            line("Rotation of  %f", { value.angle });
            line("Axis of  %f,  %f,  %f", { value.x, value.y, value.z });
        });
    case ChunkTag::SclTrackTag:
        return track<Point3DS>([this](const Point3DS& value) { point("Scale of  %f,  %f,  %f", value); });
    case ChunkTag::FovTrackTag:
        return track<float>([this](float value) { line("Camera FOV of  %f", { value }); });
    case ChunkTag::RollTrackTag:
        return track<float>([this](float value) { line("Camera Roll of  %f", { value }); });
    case ChunkTag::ColTrackTag:
        return track<Color3DS>([this](const Color3DS& value) { color(value); });
    case ChunkTag::MorphTrackTag:
        return track<std::string>([this](const std::string& value) { line("Morph to %s", { value }); });
    case ChunkTag::HotTrackTag:
        return track<float>([this](float value) { line("Hotspot angle of  %f", { value }); });
    case ChunkTag::FallTrackTag:
        return track<float>([this](float value) { line("Falloff Angle of  %f", { value }); });
    case ChunkTag::HideTrackTag:
        // The empty lambda only fills the parameter, since track does not call it for NoValue3DS;
        // the output is the summary and the key header lines.
        return track<NoValue3DS>([](const NoValue3DS&) { });
    default:
        return;
    }
}

} // namespace

// The level is reduced to "maximum or not", so Terse would write the same lines as the medium
// level here. Leaving the data out is up to the caller, as dumpChunkTree does.
void dumpChunkData(File3DS& file, tk::StringList& strings, Chunk3DS& chunk, DumpLevel3DS level, int depth)
{
    DataLines(file, strings, chunk, level, depth).write();
}

} // namespace engine
