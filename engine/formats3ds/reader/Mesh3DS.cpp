/*
 * Builds the starting mesh record by setting the mapping icon's non-zero values on an all-zero
 * one.
 */
#include "engine/formats3ds/reader/Mesh3DS.h"

namespace engine {

Mesh3DS Mesh3DS::defaults()
{
    Mesh3DS mesh;
    MapInfo3DS& map = mesh.map;
    map.tileX = map.tileY = map.scale = 1;
    map.matrix[0] = map.matrix[4] = 1;
    map.pw = map.ph = map.ch = 1;
    return mesh;
}

} // namespace engine
