/*
 * Reads the scene-wide settings of the editor section: mesh settings, atmosphere and background.
 * Each reader finds the MDATA section, starts from its record's defaults and overwrites the values
 * for which the file holds a chunk. Without an MDATA section the result is an empty record, not
 * the defaults. Which atmosphere or background is active comes from separate marker chunks, whose
 * mere presence counts.
 */
#include "engine/formats3ds/reader/SceneSettings3DS.h"

#include "engine/formats3ds/reader/ChunkLists3DS.h"
#include "engine/formats3ds/reader/File3DS.h"

namespace engine {

namespace {

// Used for each of the three channels, so the default ambient light is a grey.
constexpr float DefaultAmbient = 0.39216f;

// A colour found in the chunk: the first chunk with the float tag, else the first with the
// byte tag; false when there is neither.
bool readColor(File3DS& file, Chunk3DS& chunk, ChunkTag floatTag, ChunkTag byteTag, Color3DS& color)
{
    // The float colour is tried first and ends the search, so a byte colour beside it is ignored.
    if (takeRecord(file, findChunkInTree(&chunk, floatTag), color))
        return true;
    ByteColor3DS bytes;
    if (!takeRecord(file, findChunkInTree(&chunk, byteTag), bytes))
        return false;
    color = colorFromBytes(bytes);
    return true;
}

// The gradient's colours: the first chunk with the tag found in the gradient gives the top,
// the next along its sibling chain the middle, the one after that the bottom; a colour whose
// chunk is missing keeps its value.
void readGradientColors(File3DS& file, Chunk3DS& gradient, ChunkTag tag, VGradientBgnd3DS& colors)
{
    Chunk3DS* chunk = findChunkInTree(&gradient, tag);
    // The order of this list is the order in which the file's colours are assigned. With only two
    // matching chunks, top and middle are set and the bottom colour stays as it was.
    for (Color3DS* color : { &colors.top, &colors.mid, &colors.bottom }) {
        if (!chunk)
            return;
        takeRecord(file, chunk, *color);
        // The search resumes behind the chunk just read; starting at the chunk itself would find
        // the same colour again.
        chunk = findSiblingChunk(chunk->sibling(), tag);
    }
}

} // namespace

MeshSet3DS MeshSet3DS::defaults()
{
    MeshSet3DS settings;
    settings.masterScale = 1;
    settings.shadow.type = ShadowStyle3DS::UseShadowMap;
    settings.shadow.bias = 1;
    settings.shadow.rayBias = 1;
    settings.shadow.mapSize = 512;
    settings.shadow.filter = 3;
    settings.ambientLight = { DefaultAmbient, DefaultAmbient, DefaultAmbient };
    return settings;
}

Atmosphere3DS Atmosphere3DS::defaults()
{
    Atmosphere3DS atmosphere;
    // The braces fill the members by position, so reordering the members of these records would
    // change the defaults. The empty braces leave the colours at their initial value.
    atmosphere.fog = { 0, 0, 1000, 100, {}, true };
    atmosphere.layerFog = { 0, 100, 50, {}, LayerFogFalloff3DS::NoFall, true };
    atmosphere.dCue = { 0, 0, 1000, 100, false };
    return atmosphere;
}

Background3DS Background3DS::defaults()
{
    Background3DS background;
    background.vGradient.gradPercent = 0.5f;
    return background;
}

MeshSet3DS readMeshSettings(File3DS& file)
{
    Chunk3DS* editor = findChunkInTree(file.topChunk(), ChunkTag::Mdata);
    if (!editor)
        return {};
    MeshSet3DS settings = MeshSet3DS::defaults();
    // Only direct children of the section are considered here, so a chunk with the same tag deeper
    // in the tree cannot supply a setting. A value whose chunk is missing keeps its default.
    takeRecord(file, findChildChunk(*editor, ChunkTag::MasterScale), settings.masterScale);
    takeRecord(file, findChildChunk(*editor, ChunkTag::LoShadowBias), settings.shadow.bias);
    takeRecord(file, findChildChunk(*editor, ChunkTag::RayBias), settings.shadow.rayBias);
    takeRecord(file, findChildChunk(*editor, ChunkTag::ShadowMapSize), settings.shadow.mapSize);
    takeRecord(file, findChildChunk(*editor, ChunkTag::ShadowFilter), settings.shadow.filter);
    if (Chunk3DS* ambient = findChildChunk(*editor, ChunkTag::AmbientLight)) {
        readColor(file, *ambient, ChunkTag::ColorF, ChunkTag::Color24, settings.ambientLight);
        // Runs after the plain colour and writes to the same field, so a linear colour wins when
        // the file holds both. With neither, the default grey remains.
        readColor(file, *ambient, ChunkTag::LinColorF, ChunkTag::LinColor24, settings.ambientLight);
    }
    takeRecord(file, findChildChunk(*editor, ChunkTag::OConsts), settings.oConsts);
    return settings;
}

Atmosphere3DS readAtmosphere(File3DS& file)
{
    Chunk3DS* editor = findChunkInTree(file.topChunk(), ChunkTag::Mdata);
    if (!editor)
        return {};
    Atmosphere3DS atmosphere = Atmosphere3DS::defaults();
    Chunk3DS* fog = findChunkInTree(editor, ChunkTag::Fog);
    if (!fog)
        return atmosphere;
    // The data goes through a temporary record because the stored layout lacks the colour and the
    // background flag, which come from chunks below the fog chunk.
    Fog3DS fogData;
    if (takeRecord(file, fog, fogData)) {
        atmosphere.fog.nearPlane = fogData.nearPlaneDist;
        atmosphere.fog.nearDensity = fogData.nearPlaneDensity;
        atmosphere.fog.farPlane = fogData.farPlaneDist;
        atmosphere.fog.farDensity = fogData.farPlaneDensity;
    }
    takeRecord(file, findChunkInTree(fog, ChunkTag::ColorF), atmosphere.fog.fogColor);
    // The flag is the presence of the chunk, so a fog chunk without FOG_BGND turns the default of
    // true into false.
    atmosphere.fog.fogBgnd = findChunkInTree(fog, ChunkTag::FogBgnd) != nullptr;

    LayerFog3DS layerData;
    // The chunk and its record are taken in one condition, so the body runs only when the layer
    // data was read, and layer can be searched for its colour there.
    if (Chunk3DS* layer = findChunkInTree(editor, ChunkTag::LayerFog); takeRecord(file, layer, layerData)) {
        atmosphere.layerFog.zMin = layerData.zMin;
        atmosphere.layerFog.zMax = layerData.zMax;
        atmosphere.layerFog.density = layerData.density;
        // The type word packs the background flag and the falloff. For example, 0x100001 gives a
        // fogged background with BottomFall, and 0x2 gives TopFall without it. When both low bits
        // are set, TopFall wins because it is tested first.
        atmosphere.layerFog.fogBgnd = (layerData.type & 0x100000) != 0;
        atmosphere.layerFog.fallOff = (layerData.type & 0x2) ? LayerFogFalloff3DS::TopFall
            : (layerData.type & 0x1)                         ? LayerFogFalloff3DS::BottomFall
                                                             : LayerFogFalloff3DS::NoFall;
        takeRecord(file, findChunkInTree(layer, ChunkTag::ColorF), atmosphere.layerFog.fogColor);
    }

    DistanceCue3DS cueData;
    if (Chunk3DS* cue = findChunkInTree(editor, ChunkTag::DistanceCue); takeRecord(file, cue, cueData)) {
        atmosphere.dCue.nearPlane = cueData.nearPlaneDist;
        atmosphere.dCue.nearDim = cueData.nearPlaneDimming;
        atmosphere.dCue.farPlane = cueData.farPlaneDist;
        atmosphere.dCue.farDim = cueData.farPlaneDimming;
        // As with the fog, the flag follows from the chunk's presence alone.
        atmosphere.dCue.dCueBgnd = findChunkInTree(cue, ChunkTag::DcueBgnd) != nullptr;
    }

    // The first marker found decides, so a file with several is resolved in the order fog, layer
    // fog, distance cue. The parameters read above are kept whichever one is active.
    atmosphere.activeAtmo = findChunkInTree(editor, ChunkTag::UseFog) ? AtmosphereType3DS::UseFog
        : findChunkInTree(editor, ChunkTag::UseLayerFog)               ? AtmosphereType3DS::UseLayerFog
        : findChunkInTree(editor, ChunkTag::UseDistanceCue)            ? AtmosphereType3DS::UseDistanceCue
                                                                       : AtmosphereType3DS::NoAtmo;
    return atmosphere;
}

Background3DS readBackground(File3DS& file)
{
    Chunk3DS* editor = findChunkInTree(file.topChunk(), ChunkTag::Mdata);
    if (!editor)
        return {};
    Background3DS background = Background3DS::defaults();
    takeRecord(file, findChunkInTree(editor, ChunkTag::BitMap), background.bitmap);
    if (Chunk3DS* solid = findChunkInTree(editor, ChunkTag::SolidBgnd)) {
        takeRecord(file, findChunkInTree(solid, ChunkTag::ColorF), background.solid);
        // Overwrites the plain colour when a linear one exists, so this order must stay.
        takeRecord(file, findChunkInTree(solid, ChunkTag::LinColorF), background.solid);
    }
    if (Chunk3DS* gradient = findChunkInTree(editor, ChunkTag::VGradient)) {
        // The gradient chunk's own data is the percentage, while its colours are separate chunks
        // below it.
        takeRecord(file, gradient, background.vGradient.gradPercent);
        readGradientColors(file, *gradient, ChunkTag::ColorF, background.vGradient);
        // The second pass replaces colours one by one: with a single linear colour only the top
        // changes, and the middle and bottom keep the plain ones.
        readGradientColors(file, *gradient, ChunkTag::LinColorF, background.vGradient);
    }
    // Bitmap is tested before solid colour, and solid colour before gradient, so only one is
    // reported even if several markers are present. The settings of the others remain filled in.
    background.bgndUsed = findChunkInTree(editor, ChunkTag::UseBitMap) ? BackgroundType3DS::UseBitmapBgnd
        : findChunkInTree(editor, ChunkTag::UseSolidBgnd)              ? BackgroundType3DS::UseSolidBgnd
        : findChunkInTree(editor, ChunkTag::UseVGradient)              ? BackgroundType3DS::UseVGradientBgnd
                                                                       : BackgroundType3DS::NoBgnd;
    return background;
}

} // namespace engine
