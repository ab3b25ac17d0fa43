/*
 * Answers two questions about a chunk tag with plain switches: how far past its header its
 * children begin, and which empty record its own data decodes into. childOffsetOf asks isContainer
 * first, then fixedChildOffset, and last its own switch for offsets that depend on the content, so
 * a tag gets the answer of the first table naming it. emptyRecordOf is a separate table and falls
 * back on isContainer for tags it does not list. Nothing here reads input or keeps state; the tree
 * walk turns the offset kind into actual seeks. A new tag usually has to be considered in both
 * public functions.
 */
#include "engine/formats3ds/reader/ChunkLayout.h"

#include <cstdint>
#include <string>

namespace engine {

namespace {

// Chunks whose children follow their header at once.
bool isContainer(ChunkTag tag)
{
    // A tag listed here affects both public functions: childOffsetOf gives it offset 0, and
    // emptyRecordOf gives it no record unless it names the tag itself.
    switch (tag) {
    case ChunkTag::SolidBgnd:
    case ChunkTag::AmbientLight:
    case ChunkTag::Smagic:
    case ChunkTag::Lmagic:
    case ChunkTag::DefaultView:
    case ChunkTag::Mdata:
    case ChunkTag::Mlibmagic:
    case ChunkTag::Matmagic:
    case ChunkTag::NTriObject:
    case ChunkTag::M3dmagic:
    case ChunkTag::XdataSection:
    case ChunkTag::XdataEntry:
    // Material properties such as this one hold their value in a child chunk, for example a
    // Color24 or an IntPercentage, so the children start right after the header.
    case ChunkTag::MatAmbient:
    case ChunkTag::MatDiffuse:
    case ChunkTag::MatSpecular:
    case ChunkTag::MatShininess:
    case ChunkTag::MatShin2pct:
    case ChunkTag::MatShin3pct:
    case ChunkTag::MatTransparency:
    case ChunkTag::MatXpfall:
    case ChunkTag::MatRefblur:
    case ChunkTag::MatSelfIlpct:
    case ChunkTag::MatTexmap:
    case ChunkTag::MatSpecmap:
    case ChunkTag::MatOpacmap:
    case ChunkTag::MatReflmap:
    case ChunkTag::MatBumpmap:
    case ChunkTag::MatTex2map:
    case ChunkTag::MatShinmap:
    case ChunkTag::MatSelfimap:
    case ChunkTag::MatTexmask:
    case ChunkTag::MatTex2mask:
    case ChunkTag::MatOpacmask:
    case ChunkTag::MatBumpmask:
    case ChunkTag::MatShinmask:
    case ChunkTag::MatSpecmask:
    case ChunkTag::MatSelfimask:
    case ChunkTag::MatReflmask:
    case ChunkTag::MatEntry:
    case ChunkTag::Kfdata:
    case ChunkTag::AmbientNodeTag:
    case ChunkTag::ObjectNodeTag:
    case ChunkTag::CameraNodeTag:
    case ChunkTag::TargetNodeTag:
    case ChunkTag::LightNodeTag:
    case ChunkTag::LTargetNodeTag:
    case ChunkTag::SpotlightNodeTag:
    case ChunkTag::Cmagic:
        return true;
    // A tag may be any 16-bit value read from a file, so values without an enumerator must end up
    // here as well.
    default:
        return false;
    }
}

// Returns the number of bytes between the end of the header and the first child, for tags whose
// own data has a constant size. The result is -1 for other tags, including those with content of
// fixed size that take no children: MatShading decodes into an int16 but is not listed, so its
// whole content counts as data.
int fixedChildOffset(ChunkTag tag)
{
    switch (tag) {
    // These four decode into an int16 in emptyRecordOf, hence 2 bytes. Where a tag has both a
    // fixed offset and a typed record, the two tables must agree, or the walk would look for
    // children inside the data or past their start.
    case ChunkTag::IntPercentage:
    case ChunkTag::ShadowMapSize:
    case ChunkTag::ShadowSamples:
    case ChunkTag::NodeId:
        return 2;
    case ChunkTag::Color24:
        return 3;
    case ChunkTag::M3dVersion:
    case ChunkTag::FloatPercentage:
    case ChunkTag::MasterScale:
    case ChunkTag::VGradient:
    case ChunkTag::LoShadowBias:
    case ChunkTag::HiShadowBias:
    case ChunkTag::MeshVersion:
    case ChunkTag::Kfcurtime:
    case ChunkTag::MorphSmooth:
    // Has an offset here but no typed record, so emptyRecordOf gives it raw content.
    case ChunkTag::Vpdata:
        return 4;
    case ChunkTag::Kfseg:
        return 8;
    case ChunkTag::DlLocalShadow2:
        return 10;
    // Three 4-byte floats, as in a colour or a point, make up 12 bytes.
    case ChunkTag::ColorF:
    case ChunkTag::OConsts:
    case ChunkTag::NDirectLight:
    case ChunkTag::MatAcubic:
    case ChunkTag::Pivot:
        return 12;
    case ChunkTag::ViewportLayout:
        return 14;
    case ChunkTag::Fog:
    case ChunkTag::DistanceCue:
    case ChunkTag::LayerFog:
    case ChunkTag::ViewTop:
    case ChunkTag::ViewBottom:
    case ChunkTag::ViewLeft:
    case ChunkTag::ViewRight:
    case ChunkTag::ViewFront:
    case ChunkTag::ViewBack:
        return 16;
    case ChunkTag::DlSpotlight:
        return 20;
    case ChunkTag::Boundbox:
        return 24;
    case ChunkTag::ViewUser:
        return 28;
    case ChunkTag::NCamera:
        return 32;
    case ChunkTag::MeshMatrix:
        return 48;
    default:
        // Negative rather than 0, because 0 would be a valid distance meaning that the children
        // follow at once.
        return -1;
    }
}

} // namespace

// Tries the tables from the simplest layout to the most involved. For example, Mdata stops at the
// container test with 0 bytes, Color24 passes it and gets 3 from fixedChildOffset, and MatName
// passes both and is found in the switch as AfterString.
ChildOffset childOffsetOf(ChunkTag tag)
{
    if (isContainer(tag))
        return { ChildOffsetKind::Fixed, 0 };
    // Tests for >= 0 since -1 is the "not listed" answer of fixedChildOffset.
    if (const int bytes = fixedChildOffset(tag); bytes >= 0)
        return { ChildOffsetKind::Fixed, bytes };
    // The byte count stays 0 in all these results, because the real distance depends on the
    // content and has to be worked out from the input by the caller.
    switch (tag) {
    case ChunkTag::BitMap:
    case ChunkTag::ViewCamera:
    case ChunkTag::NamedObject:
    case ChunkTag::ProcName:
    case ChunkTag::MatName:
    case ChunkTag::MatMapname:
    case ChunkTag::InstanceName:
        return { ChildOffsetKind::AfterString, 0 };
    case ChunkTag::NodeHdr:
        return { ChildOffsetKind::AfterNodeHeader, 0 };
    case ChunkTag::Kfhdr:
        return { ChildOffsetKind::AfterKeyFramerHeader, 0 };
    // The distance depends on the stored face count: with 3 faces, the children begin 2 + 3 * 8 =
    // 26 bytes after the header.
    case ChunkTag::FaceArray:
        return { ChildOffsetKind::AfterFaces, 0 };
    // Unlisted and unknown tags are treated as pure data, so their bytes are never mistaken for
    // chunk headers.
    default:
        return { ChildOffsetKind::NoChildren, 0 };
    }
}

// Picks the record by tag alone, without looking at the chunk. Since the type of the returned
// value states the layout, the literals below spell out their exact type; a plain 0 would not tell
// an int16 from a uint16 or an int32.
std::optional<ChunkData> emptyRecordOf(ChunkTag tag)
{
    switch (tag) {
    // These four are containers too, so they must be named here: the default branch would give
    // them no record, while this case gives them a raw one.
    case ChunkTag::Smagic:
    case ChunkTag::Lmagic:
    case ChunkTag::Matmagic:
    case ChunkTag::XdataEntry:
        return RawData3DS {};
    // Neither tag is in isContainer, so without this case the default branch would give them a raw
    // record.
    case ChunkTag::XdataGroup:
    case ChunkTag::ParentName:
        return std::nullopt;
    case ChunkTag::M3dVersion:
    case ChunkTag::ShadowRange:
    case ChunkTag::MeshVersion:
    case ChunkTag::Kfcurtime:
        return std::int32_t { 0 };
    case ChunkTag::IntPercentage:
    case ChunkTag::ShadowMapSize:
    case ChunkTag::ShadowSamples:
    case ChunkTag::MatShading:
    case ChunkTag::MatBumpPercent:
    case ChunkTag::NodeId:
        return std::int16_t { 0 };
    // Unsigned, unlike the int16 tags above, so it needs a case of its own.
    case ChunkTag::MatMapTiling:
        return std::uint16_t { 0 };
    case ChunkTag::MeshColor:
        return std::uint8_t { 0 };
    case ChunkTag::FloatPercentage:
    case ChunkTag::MasterScale:
    case ChunkTag::VGradient:
    case ChunkTag::LoShadowBias:
    case ChunkTag::HiShadowBias:
    case ChunkTag::ShadowFilter:
    case ChunkTag::RayBias:
    case ChunkTag::DlSpotRoll:
    case ChunkTag::DlSpotAspect:
    case ChunkTag::DlRayBias:
    case ChunkTag::DlInnerRange:
    case ChunkTag::DlOuterRange:
    case ChunkTag::DlMultiplier:
    case ChunkTag::MatWiresize:
    case ChunkTag::MatMapTexblur:
    case ChunkTag::MatMapUscale:
    case ChunkTag::MatMapVscale:
    case ChunkTag::MatMapUoffset:
    case ChunkTag::MatMapVoffset:
    case ChunkTag::MatMapAng:
    case ChunkTag::MorphSmooth:
        return float { 0 };
    case ChunkTag::BitMap:
    case ChunkTag::ViewCamera:
    case ChunkTag::NamedObject:
    case ChunkTag::ProcName:
    case ChunkTag::DlSpotProjector:
    case ChunkTag::DlExclude:
    case ChunkTag::XdataAppname:
    case ChunkTag::XdataString:
    case ChunkTag::MatName:
    case ChunkTag::MatMapname:
    case ChunkTag::InstanceName:
        return std::string {};
    case ChunkTag::ColorF:
    case ChunkTag::LinColorF:
        return Color3DS {};
    case ChunkTag::Color24:
    case ChunkTag::LinColor24:
    case ChunkTag::MatMapCol1:
    case ChunkTag::MatMapCol2:
    case ChunkTag::MatMapRcol:
    case ChunkTag::MatMapGcol:
    case ChunkTag::MatMapBcol:
        return ByteColor3DS {};
    case ChunkTag::OConsts:
    case ChunkTag::NDirectLight:
    case ChunkTag::Pivot:
        return Point3DS {};
    case ChunkTag::Fog:
        return Fog3DS {};
    case ChunkTag::DistanceCue:
        return DistanceCue3DS {};
    case ChunkTag::LayerFog:
        return LayerFog3DS {};
    case ChunkTag::ViewTop:
    case ChunkTag::ViewBottom:
    case ChunkTag::ViewLeft:
    case ChunkTag::ViewRight:
    case ChunkTag::ViewFront:
    case ChunkTag::ViewBack:
        return ViewStandard3DS {};
    case ChunkTag::ViewUser:
        return ViewUser3DS {};
    case ChunkTag::PointArray:
        return PointArray3DS {};
    case ChunkTag::PointFlagArray:
        return PointFlagArray3DS {};
    case ChunkTag::FaceArray:
        return FaceArray3DS {};
    case ChunkTag::MshMatGroup:
        return MshMatGroup3DS {};
    case ChunkTag::TexVerts:
        return TexVerts3DS {};
    case ChunkTag::SmoothGroup:
        return SmoothGroup3DS {};
    case ChunkTag::MeshMatrix:
        return MeshMatrix3DS {};
    case ChunkTag::MeshTextureInfo:
        return MeshTextureInfo3DS {};
    case ChunkTag::MshBoxmap:
        return MshBoxmap3DS {};
    case ChunkTag::DlSpotlight:
        return DlSpotlight3DS {};
    case ChunkTag::DlLocalShadow2:
        return DlLocalShadow3DS {};
    case ChunkTag::NCamera:
        return NCamera3DS {};
    case ChunkTag::CamRanges:
        return CamRanges3DS {};
    case ChunkTag::ViewportLayout:
        return ViewportLayout3DS {};
    case ChunkTag::ViewportData:
    case ChunkTag::ViewportData3:
        return ViewportData3DS {};
    case ChunkTag::ViewportSize:
        return ViewportSize3DS {};
    case ChunkTag::MatAcubic:
        return MatAcubic3DS {};
    case ChunkTag::Kfseg:
        return KFSeg3DS {};
    case ChunkTag::Kfhdr:
        return KFHdr3DS {};
    case ChunkTag::NodeHdr:
        return NodeHdr3DS {};
    case ChunkTag::Boundbox:
        return BoundBox3DS {};
    // Position and scale tracks share one record type, so the record alone does not tell which of
    // the two a chunk holds; the tag does.
    case ChunkTag::PosTrackTag:
    case ChunkTag::SclTrackTag:
        return PositionTrack3DS {};
    case ChunkTag::RotTrackTag:
        return RotationTrack3DS {};
    // Field of view, roll, hotspot and falloff tracks likewise share one type.
    case ChunkTag::FovTrackTag:
    case ChunkTag::RollTrackTag:
    case ChunkTag::HotTrackTag:
    case ChunkTag::FallTrackTag:
        return AngleTrack3DS {};
    case ChunkTag::ColTrackTag:
        return ColorTrack3DS {};
    case ChunkTag::MorphTrackTag:
        return MorphTrack3DS {};
    case ChunkTag::HideTrackTag:
        return HideTrack3DS {};
    default:
        // Containers not named above have only children and so no record. Any other tag, known or
        // not, keeps its bytes as raw data.
        if (isContainer(tag))
            return std::nullopt;
        return RawData3DS {};
    }
}

} // namespace engine
