/*
 * Turns a material entry of the chunk tree into a Material3DS. readMaterialEntry starts from the
 * defaults and goes through the entry's children in file order, matching each tag against tables
 * that give the field to fill, and leaves the remaining tags to readMaterialChild. Chunk data is
 * mostly decoded, copied and freed again through takeRecord, so little of it stays in memory. A
 * chunk that is absent or holds another type of record leaves the field as it was, which is how
 * the defaults survive.
 */
#include "engine/formats3ds/reader/MaterialExtraction3DS.h"

#include "engine/formats3ds/reader/ChunkLists3DS.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/File3DS.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

namespace {

// The colour below a material colour chunk: a COLOR_24, a COLOR_F and a LIN_COLOR_24 each
// overwrite what the ones before gave, in that order.
void readMaterialColor(File3DS& file, Chunk3DS& chunk, Color3DS& color)
{
    // With none of the three chunks present the colour keeps the value it came with. COLOR_F is
    // read straight into the colour, while the two byte forms need converting.
    ByteColor3DS bytes;
    if (takeRecord(file, findChunkInTree(&chunk, ChunkTag::Color24), bytes))
        color = colorFromBytes(bytes);
    takeRecord(file, findChunkInTree(&chunk, ChunkTag::ColorF), color);
    if (takeRecord(file, findChunkInTree(&chunk, ChunkTag::LinColor24), bytes))
        color = colorFromBytes(bytes);
}

// The tiling flags: how the map repeats, filters and tints.
void applyTilingFlags(std::uint16_t flags, Bitmap3DS& bitmap)
{
    // Without bit 0x0001 the map tiles whatever 0x0010 says: 0x0010 gives Tile, 0x0011 gives Decal
    // and 0x0001 gives Both.
    if (!(flags & 0x0001))
        bitmap.tiling = TileType3DS::Tile;
    else
        bitmap.tiling = (flags & 0x0010) ? TileType3DS::Decal : TileType3DS::Both;
    // The conversion to bool tests for nonzero, so a bit above the low byte, such as 0x0100, still
    // gives true.
    bitmap.ignoreAlpha = flags & 0x0100;
    bitmap.filter = (flags & 0x0020) ? FilterType3DS::SummedArea : FilterType3DS::Pyramidal;
    bitmap.mirror = flags & 0x0002;
    bitmap.negative = flags & 0x0008;
    // Bit 0x0080 is tested first and wins over 0x0200: 0x0280 gives RGBLumaTint and 0x00C0 gives
    // AlphaTint. Under 0x0200 alone, bit 0x0040 has no effect, so 0x0240 gives RGBTint.
    if (flags & 0x0080)
        bitmap.source = (flags & 0x0040) ? TintType3DS::AlphaTint : TintType3DS::RGBLumaTint;
    else if (flags & 0x0200)
        bitmap.source = TintType3DS::RGBTint;
    else
        bitmap.source = (flags & 0x0040) ? TintType3DS::Alpha : TintType3DS::RGB;
}

// The settings of a map or mask chunk, child by child; children of other kinds are skipped.
void readTextureMapSettings(File3DS& file, Chunk3DS& mapChunk, Bitmap3DS& bitmap)
{
    // Children apply in file order, so when two set the same field the later one stands.
    for (Chunk3DS* child = mapChunk.firstChild(); child; child = child->sibling()) {
        // Declared ahead of the switch because a case label may not jump past an initialised
        // variable; each child starts with fresh ones.
        std::int16_t percent = 0;
        std::uint16_t flags = 0;
        ByteColor3DS tint;
        switch (child->tag) {
        case ChunkTag::IntPercentage:
            // Whole percentages become fractions, 50 giving 0.5; the float form below is stored
            // without scaling.
            if (takeRecord(file, child, percent))
                bitmap.percent = percent / 100.0f;
            break;
        case ChunkTag::FloatPercentage:
            takeRecord(file, child, bitmap.percent);
            break;
        case ChunkTag::MatMapname:
            takeRecord(file, child, bitmap.nameStr);
            break;
        case ChunkTag::MatMapTiling:
            if (takeRecord(file, child, flags))
                applyTilingFlags(flags, bitmap);
            break;
        case ChunkTag::MatMapTexblur:
            takeRecord(file, child, bitmap.blur);
            break;
        case ChunkTag::MatMapUscale:
            takeRecord(file, child, bitmap.uScale);
            break;
        case ChunkTag::MatMapVscale:
            takeRecord(file, child, bitmap.vScale);
            break;
        case ChunkTag::MatMapUoffset:
            takeRecord(file, child, bitmap.uOffset);
            break;
        case ChunkTag::MatMapVoffset:
            takeRecord(file, child, bitmap.vOffset);
            break;
        case ChunkTag::MatMapAng:
            takeRecord(file, child, bitmap.rotation);
            break;
        case ChunkTag::MatMapCol1:
        case ChunkTag::MatMapCol2:
        case ChunkTag::MatMapRcol:
        case ChunkTag::MatMapGcol:
        case ChunkTag::MatMapBcol:
            if (takeRecord(file, child, tint)) {
                // The five tint chunks hold the same record type, so one read serves them all and
                // the tag only picks the target.
                Color3DS& color = child->tag == ChunkTag::MatMapCol1 ? bitmap.tint1
                    : child->tag == ChunkTag::MatMapCol2             ? bitmap.tint2
                    : child->tag == ChunkTag::MatMapRcol             ? bitmap.redTint
                    : child->tag == ChunkTag::MatMapGcol             ? bitmap.greenTint
                                                                     : bitmap.blueTint;
                color = colorFromBytes(tint);
            }
            break;
        default:
            break;
        }
    }
}

// The part of a record that the chunk of a tag sets; null for other tags.
template <class Part, std::size_t Count>
Part* partOfTag(const std::array<std::pair<ChunkTag, Part*>, Count>& parts, ChunkTag tag)
{
    // The first matching pair wins. The pointer leads into the record the table was built from, so
    // it is valid only while that record lives and stays in place.
    for (const auto& [partTag, part] : parts) {
        if (partTag == tag)
            return part;
    }
    return nullptr;
}

// The map or mask whose settings a chunk holds.
Bitmap3DS* mapOfTag(Material3DS& m, ChunkTag tag)
{
    // The table is built anew on each call because its pointers belong to the material passed in.
    // A new map or mask needs a pair here and a matching array size.
    const std::array<std::pair<ChunkTag, Bitmap3DS*>, 16> parts { {
        { ChunkTag::MatTexmap, &m.texture.map },
        { ChunkTag::MatTex2map, &m.texture2.map },
        { ChunkTag::MatOpacmap, &m.opacity.map },
        { ChunkTag::MatBumpmap, &m.bump.map },
        { ChunkTag::MatSpecmap, &m.specMap.map },
        { ChunkTag::MatShinmap, &m.shinMap.map },
        { ChunkTag::MatSelfimap, &m.illumMap.map },
        { ChunkTag::MatReflmap, &m.reflect.map },
        { ChunkTag::MatTexmask, &m.texture.mask },
        { ChunkTag::MatTex2mask, &m.texture2.mask },
        { ChunkTag::MatOpacmask, &m.opacity.mask },
        { ChunkTag::MatBumpmask, &m.bump.mask },
        { ChunkTag::MatSpecmask, &m.specMap.mask },
        { ChunkTag::MatShinmask, &m.shinMap.mask },
        { ChunkTag::MatSelfimask, &m.illumMap.mask },
        { ChunkTag::MatReflmask, &m.reflect.mask }
    } };
    return partOfTag(parts, tag);
}

// The map or mask whose procedural-texture data a chunk holds.
Bitmap3DS* procedureDataOfTag(Material3DS& m, ChunkTag tag)
{
    // The reflection set appears with its mask only, which makes one pair fewer than in mapOfTag.
    const std::array<std::pair<ChunkTag, Bitmap3DS*>, 15> parts { {
        { ChunkTag::MatSxpTextData, &m.texture.map },
        { ChunkTag::MatSxpText2Data, &m.texture2.map },
        { ChunkTag::MatSxpOpacData, &m.opacity.map },
        { ChunkTag::MatSxpBumpData, &m.bump.map },
        { ChunkTag::MatSxpSpecData, &m.specMap.map },
        { ChunkTag::MatSxpShinData, &m.shinMap.map },
        { ChunkTag::MatSxpSelfiData, &m.illumMap.map },
        { ChunkTag::MatSxpTextMaskdata, &m.texture.mask },
        { ChunkTag::MatSxpText2Maskdata, &m.texture2.mask },
        { ChunkTag::MatSxpOpacMaskdata, &m.opacity.mask },
        { ChunkTag::MatSxpBumpMaskdata, &m.bump.mask },
        { ChunkTag::MatSxpSpecMaskdata, &m.specMap.mask },
        { ChunkTag::MatSxpShinMaskdata, &m.shinMap.mask },
        { ChunkTag::MatSxpSelfiMaskdata, &m.illumMap.mask },
        { ChunkTag::MatSxpReflMaskdata, &m.reflect.mask }
    } };
    return partOfTag(parts, tag);
}

// The percentage a percentage chunk gives.
float* percentageOfTag(Material3DS& m, ChunkTag tag)
{
    // The caller fills these through readPercentage, so a tag listed here never reaches
    // readMaterialChild.
    const std::array<std::pair<ChunkTag, float*>, 6> parts { {
        { ChunkTag::MatShininess, &m.shininess },
        { ChunkTag::MatShin2pct, &m.shinStrength },
        { ChunkTag::MatTransparency, &m.transparency },
        { ChunkTag::MatXpfall, &m.transFallOff },
        { ChunkTag::MatRefblur, &m.blur },
        { ChunkTag::MatSelfIlpct, &m.selfIllumPct }
    } };
    return partOfTag(parts, tag);
}

// The switch a chunk without data turns on.
bool* switchOfTag(Material3DS& m, ChunkTag tag)
{
    // The mere presence of such a chunk sets the flag; nothing is decoded, and no chunk turns one
    // of these off again.
    const std::array<std::pair<ChunkTag, bool*>, 8> parts { {
        { ChunkTag::MatSelfIllum, &m.selfIllum },
        { ChunkTag::MatTwoSide, &m.twoSided },
        { ChunkTag::MatAdditive, &m.additive },
        { ChunkTag::MatFacemap, &m.faceMap },
        { ChunkTag::MatPhongsoft, &m.soften },
        { ChunkTag::MatWireabs, &m.useWireAbs },
        { ChunkTag::MatUseXpfall, &m.useFall },
        { ChunkTag::MatUseRefblur, &m.useBlur }
    } };
    return partOfTag(parts, tag);
}

// Takes the chunk's data block over as the map's procedural-texture data.
void takeProcedureData(File3DS& file, Chunk3DS& chunk, Bitmap3DS& bitmap)
{
    // The bytes are moved, not copied, which empties the chunk's block; freeing the chunk
    // afterwards makes a later read decode it from the stream again. Without a raw block the map's
    // data stays as it was.
    if (auto* raw = file.readChunkDataAs<RawData3DS>(chunk))
        bitmap.data = std::move(raw->bytes);
    freeChunkData(chunk);
}

void readAutomaticCube(File3DS& file, Chunk3DS& chunk, RMapSet3DS& reflect)
{
    MatAcubic3DS cubic;
    // Without a readable record the automatic map stays off and keeps the default size 100 and
    // frame step 1.
    if (!takeRecord(file, &chunk, cubic))
        return;
    // No separate switch is read for this: a readable cube chunk is itself what turns the
    // automatic map on.
    reflect.useAuto = true;
    reflect.autoMap.firstFrame = (cubic.flags & 0x09) != 0;
    reflect.autoMap.flat = (cubic.flags & 0x11) != 0;
    reflect.autoMap.size = static_cast<int>(cubic.mapSize);
    reflect.autoMap.nthFrame = static_cast<int>(cubic.frameInterval);
}

// The chunks of a material entry that carry a value of their own.
void readMaterialChild(File3DS& file, Chunk3DS& child, Material3DS& material)
{
    std::int16_t shading = 0;
    switch (child.tag) {
    case ChunkTag::MatName:
        takeRecord(file, &child, material.nameStr);
        break;
    case ChunkTag::MatAmbient:
        readMaterialColor(file, child, material.ambient);
        break;
    case ChunkTag::MatDiffuse:
        readMaterialColor(file, child, material.diffuse);
        break;
    case ChunkTag::MatSpecular:
        readMaterialColor(file, child, material.specular);
        break;
    case ChunkTag::MatXpfallin:
        // Turns the fall-off read so far inwards.
        material.transFallOff = -material.transFallOff;
        break;
    case ChunkTag::MatWire:
        // This and the shading chunk write the same field, so whichever comes later in the entry
        // decides; with neither, the default Phong remains.
        material.shading = ShadeType3DS::Wire;
        break;
    case ChunkTag::MatShading:
        // The stored number is the enumerator's position, so 0 gives Wire and 3 gives Phong.
        if (takeRecord(file, &child, shading))
            material.shading = static_cast<ShadeType3DS>(shading);
        break;
    case ChunkTag::MatWiresize:
        takeRecord(file, &child, material.wireSize);
        break;
    case ChunkTag::MatAcubic:
        readAutomaticCube(file, child, material.reflect);
        break;
    default:
        break;
    }
}

} // namespace

// Returns the record by value, which leaves the chunk tree as the source for another extraction;
// nothing in the result points back into it.
Material3DS readMaterialEntry(File3DS& file, Chunk3DS& entry)
{
    // The children are only meaningful below a material entry, so another chunk raises an error
    // instead of yielding a material of pure defaults.
    if (entry.tag != ChunkTag::MatEntry)
        file.raiseError(messages3ds::InvalidChunkStructure);
    Material3DS material = Material3DS::defaults();
    for (Chunk3DS* child = entry.firstChild(); child; child = child->sibling()) {
        // The lookups run in turn and the first that knows the tag handles the child, so a child
        // goes through one branch only. Tags unknown to them all end in readMaterialChild, which
        // skips what it does not know.
        if (float* percentage = percentageOfTag(material, child->tag)) {
            *percentage = readPercentage(file, *child);
        } else if (bool* flag = switchOfTag(material, child->tag)) {
            *flag = true;
        } else if (Bitmap3DS* map = mapOfTag(material, child->tag)) {
            // The general settings come first, so that a bump percentage found below the bump map
            // replaces any percentage they gave: 30 makes it 0.3.
            readTextureMapSettings(file, *child, *map);
            std::int16_t bumpPercent = 0;
            if (child->tag == ChunkTag::MatBumpmap
                && takeRecord(file, findChunkInTree(child, ChunkTag::MatBumpPercent), bumpPercent))
                map->percent = bumpPercent / 100.0f;
        } else if (Bitmap3DS* procedure = procedureDataOfTag(material, child->tag)) {
            takeProcedureData(file, *child, *procedure);
        } else {
            readMaterialChild(file, *child, material);
        }
    }
    return material;
}

Material3DS extractMaterialByIndex(File3DS& file, int index)
{
    // The entry is null when the database has no material at this index; it must be checked before
    // it is dereferenced below.
    Chunk3DS* entry = findMaterialEntryByIndex(file, index);
    if (!entry)
        raiseInvalidIndex3DS(index);
    return readMaterialEntry(file, *entry);
}

} // namespace engine
