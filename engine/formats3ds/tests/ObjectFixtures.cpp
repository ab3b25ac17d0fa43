// The fixtures of the extractions: objects and key-framer nodes of every kind.

#include "ChunkFixtures.h"

namespace engine::test {

namespace {

// Writes a percentage the way the material settings hold it, as a whole number in an IntPercentage
// chunk inside the chunk of the setting: 40 stands for 40 percent.
void percentageChunk(ChunkBuilder& b, ChunkTag tag, std::int16_t percent)
{
    b.chunk(tag, [&] { b.shortChunk(ChunkTag::IntPercentage, percent); });
}

// Writes a material with a wide range of settings, using differing values so that a setting read
// from the wrong chunk shows up. The chunks nest by way of the lambdas: what a callback writes
// becomes the content of the chunk it was passed to.
void writeChromeMaterial(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::MatEntry, [&] {
        b.stringChunk(ChunkTag::MatName, "Хром");
        // Red and green stand side by side here, so the colour that comes out tells which of the
        // two chunks was taken.
        b.chunk(ChunkTag::MatAmbient, [&] {
            b.byteColorChunk(ChunkTag::Color24, 255, 0, 0);
            b.byteColorChunk(ChunkTag::LinColor24, 0, 255, 0);
        });
        // The diffuse colour is given as floats and the other two as bytes, which brings both
        // forms of colour into one material. The three fractions are exact in a float.
        b.chunk(ChunkTag::MatDiffuse, [&] { b.colorChunk(ChunkTag::ColorF, 0.25f, 0.5f, 0.75f); });
        b.chunk(ChunkTag::MatSpecular, [&] { b.byteColorChunk(ChunkTag::Color24, 255, 255, 255); });
        percentageChunk(b, ChunkTag::MatShininess, 40);
        // This percentage uses the other form, a float fraction: 0.5 here is what 50 would be in
        // an IntPercentage chunk.
        b.chunk(ChunkTag::MatShin2pct, [&] { b.floatChunk(ChunkTag::FloatPercentage, 0.5f); });
        percentageChunk(b, ChunkTag::MatShin3pct, 10);
        percentageChunk(b, ChunkTag::MatTransparency, 25);
        // The fall-in flag comes before the falloff amount here and after it in the Steel
        // material, so a reader may not depend on either order.
        b.chunk(ChunkTag::MatXpfallin);
        percentageChunk(b, ChunkTag::MatXpfall, 30);
        percentageChunk(b, ChunkTag::MatRefblur, 20);
        percentageChunk(b, ChunkTag::MatSelfIlpct, 60);
        // These chunks have no content; that they are present is the whole setting.
        for (ChunkTag flag : { ChunkTag::MatSelfIllum, ChunkTag::MatTwoSide, ChunkTag::MatAdditive, ChunkTag::MatFacemap,
                 ChunkTag::MatPhongsoft, ChunkTag::MatWireabs, ChunkTag::MatUseXpfall, ChunkTag::MatUseRefblur,
                 ChunkTag::MatDecal, ChunkTag::MatSupersmp })
            b.chunk(flag);
        b.integerChunk(static_cast<ChunkTag>(0x8010), 1);
        b.shortChunk(ChunkTag::MatShading, 3);
        b.floatChunk(ChunkTag::MatWiresize, 2.5f);
        b.chunk(ChunkTag::MatTexmap, [&] {
            b.shortChunk(ChunkTag::IntPercentage, 75);
            b.stringChunk(ChunkTag::MatMapname, "хром.bmp");
            // The bits add up to 0x1FB. Of the ten lowest bits, 0x4 and 0x200 are left out; 0x200
            // is written by itself in the opacity mask below.
            b.chunk(ChunkTag::MatMapTiling, [&] { out.writeWord(0x1 | 0x10 | 0x100 | 0x20 | 0x2 | 0x8 | 0x80 | 0x40); });
            b.floatChunk(ChunkTag::MatMapTexblur, 0.125f);
            b.floatChunk(ChunkTag::MatMapUscale, 2);
            b.floatChunk(ChunkTag::MatMapVscale, 3);
            b.floatChunk(ChunkTag::MatMapUoffset, 0.25f);
            b.floatChunk(ChunkTag::MatMapVoffset, 0.5f);
            b.floatChunk(ChunkTag::MatMapAng, 45);
            b.byteColorChunk(ChunkTag::MatMapCol1, 255, 0, 0);
            b.byteColorChunk(ChunkTag::MatMapCol2, 0, 0, 255);
            b.byteColorChunk(ChunkTag::MatMapRcol, 0, 255, 255);
            b.byteColorChunk(ChunkTag::MatMapGcol, 255, 0, 255);
            b.byteColorChunk(ChunkTag::MatMapBcol, 255, 255, 0);
            // The older tiling chunk stands next to the newer one, so the map has both at once.
            b.shortChunk(ChunkTag::MatMapTilingold, 1);
        });
        b.chunk(ChunkTag::MatBumpmap, [&] {
            // The map's own percentage, 0.9, and the bump percentage, 50, are separate chunks with
            // unlike values and cannot be mistaken for one another.
            b.floatChunk(ChunkTag::FloatPercentage, 0.9f);
            b.stringChunk(ChunkTag::MatMapname, "рельеф.bmp");
            b.shortChunk(ChunkTag::MatBumpPercent, 50);
        });
        b.chunk(ChunkTag::MatOpacmask, [&] {
            b.stringChunk(ChunkTag::MatMapname, "маска.bmp");
            b.chunk(ChunkTag::MatMapTiling, [&] { out.writeWord(0x200); });
        });
        b.chunk(ChunkTag::MatSelfimap, [&] { b.stringChunk(ChunkTag::MatMapname, "свет.bmp"); });
        // The two raw blocks differ in length as well as content, so swapping them or cutting one
        // short is noticed.
        b.rawChunk(ChunkTag::MatSxpTextData, { 1, 2, 3, 4 });
        b.rawChunk(ChunkTag::MatSxpReflMaskdata, { 9 });
        // The fields follow one another without tags, so their order and widths are the format:
        // two bytes, a short and two cardinals.
        b.chunk(ChunkTag::MatAcubic, [&] {
            out.writeByte(1);
            out.writeByte(2);
            out.writeShort(0x11);
            out.writeCardinal(256);
            out.writeCardinal(5);
        });
    });
}

// Writes the plain counterpart to Хром: a name, a falloff of 30 percent and two flags. Everything
// else is left to the defaults.
void writeSteelMaterial(ChunkBuilder& b)
{
    b.chunk(ChunkTag::MatEntry, [&] {
        b.stringChunk(ChunkTag::MatName, "Steel");
        percentageChunk(b, ChunkTag::MatXpfall, 30);
        b.chunk(ChunkTag::MatXpfallin);
        b.chunk(ChunkTag::MatWire);
    });
}

// Writes the one mesh of the full scene. The object's name comes first as raw text and the chunks
// follow it; the name has no chunk of its own, so it could not be found after them.
void writeHullMesh(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString("Корпус");
        b.chunk(ChunkTag::ObjHidden);
        b.chunk(ChunkTag::ObjFrozen);
        b.chunk(ChunkTag::ObjProcedural);
        b.chunk(ChunkTag::NTriObject, [&] {
            // The last point alone has a height other than 0, which makes it easy to tell from the
            // others.
            b.pointArrayChunk({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 1 } });
            b.chunk(ChunkTag::PointFlagArray, [&] {
                // The first word is the count and the next two are the flags. There are fewer
                // flags than the four vertices on purpose: the count belongs to this chunk, not to
                // the mesh.
                out.writeWord(2);
                out.writeWord(1);
                out.writeWord(2);
            });
            // The callback writes inside the face array chunk, after the faces. Groups, smoothing
            // masks and box map belong there, because they refer to the faces of that chunk.
            b.faceArrayChunk({ { 0, 1, 2, 7 }, { 0, 2, 3, 3 } }, [&] {
                b.materialGroupChunk("Хром", { 1 });
                // Face 1 is listed in both groups, so the mesh has a face claimed by two
                // materials.
                b.materialGroupChunk("Steel", { 0, 1 });
                b.smoothGroupChunk({ 1, 6 });
                b.chunk(ChunkTag::MshBoxmap, [&] {
                    // The six names stand one after the other without a count, and a side is known
                    // only by its position.
                    for (const char* name : { "перед", "зад", "лево", "право", "верх", "низ" })
                        out.writeString(name);
                });
            });
            b.texVertsChunk({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
            b.chunk(ChunkTag::MeshMatrix, [&] {
                // The first nine numbers are the three axes, here a quarter turn about z, and the
                // last three, 5, 6 and 7, are the origin.
                for (float value : { 0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7 })
                    out.writeSingle(value);
            });
            b.chunk(ChunkTag::MeshColor, [&] { out.writeByte(3); });
            b.chunk(ChunkTag::MeshTextureInfo, [&] {
                // Again untagged fields in a fixed order: the map type, two tilings, the centre,
                // the scale, the matrix and three sizes.
                out.writeWord(2);
                out.writeSingle(4);
                out.writeSingle(5);
                out.writePoint({ 1, 2, 3 });
                out.writeSingle(0.5f);
                // Each matrix element equals its own index, so a reader that is off by one field
                // finds a wrong number at once.
                for (int i = 0; i < 12; ++i)
                    out.writeSingle(static_cast<float>(i));
                out.writeSingle(10);
                out.writeSingle(20);
                out.writeSingle(30);
            });
            b.stringChunk(ChunkTag::ProcName, "волна");
            b.rawChunk(ChunkTag::ProcData, { 7, 8 });
        });
    });
}

// Writes an omni light and a spotlight. Both are NDirectLight chunks; the DlSpotlight chunk inside
// the second is what makes it a spotlight. Together they bring in the settings that the light
// tests and the motion nodes refer to by name.
void writeLights(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString("Лампа");
        b.chunk(ChunkTag::NDirectLight, [&] {
            out.writePoint({ 1, 2, 3 });
            // The bytes 255, 51 and 0 become 1, 0.2 and 0. The colour track of the light's node
            // repeats these values as floats.
            b.byteColorChunk(ChunkTag::Color24, 255, 51, 0);
            b.chunk(ChunkTag::DlOff);
            b.chunk(ChunkTag::DlAttenuate);
            // An excluded object takes one chunk per name, so the same tag appears twice in a row.
            b.stringChunk(ChunkTag::DlExclude, "Корпус");
            b.stringChunk(ChunkTag::DlExclude, "Пол");
            b.floatChunk(ChunkTag::DlInnerRange, 5);
            b.floatChunk(ChunkTag::DlOuterRange, 50);
            b.floatChunk(ChunkTag::DlMultiplier, 2);
        });
    });
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString("Прожектор");
        b.chunk(ChunkTag::NDirectLight, [&] {
            out.writePoint({ 0, 0, 10 });
            b.colorChunk(ChunkTag::ColorF, 0.5f, 0.25f, 1);
            b.chunk(ChunkTag::DlSpotlight, [&] {
                // Target, hotspot and falloff are raw fields and must come before the sub-chunks,
                // since a reader takes them from the start of the chunk.
                out.writePoint({ 0, 1, 0 });
                out.writeSingle(30);
                out.writeSingle(40);
                // Both shadow flags are written, so reading the light includes choosing between
                // ray tracing and plain shadows.
                b.chunk(ChunkTag::DlRayshad);
                b.chunk(ChunkTag::DlShadowed);
                b.chunk(ChunkTag::DlLocalShadow2, [&] {
                    // Bias, filter and map size share this chunk. The size is a short, unlike the
                    // two floats before it.
                    out.writeSingle(0.5f);
                    out.writeSingle(2);
                    out.writeShort(1024);
                });
                b.chunk(ChunkTag::DlSeeCone);
                b.chunk(ChunkTag::DlSpotRectangular);
                b.chunk(ChunkTag::DlSpotOvershoot);
                b.stringChunk(ChunkTag::DlSpotProjector, "слайд.bmp");
                b.floatChunk(ChunkTag::DlSpotRoll, 10);
                b.floatChunk(ChunkTag::DlSpotAspect, 1.5f);
                b.floatChunk(ChunkTag::DlRayBias, 0.25f);
            });
        });
    });
}

// Writes a camera with a fixed position, target and roll; name and lens are up to the caller. The
// lens may be any number: 50 reads back as 48 degrees, 0 as an infinite angle. The optional
// callback adds chunks inside the camera chunk, after its raw fields.
void writeCamera(ChunkBuilder& b, std::string_view name, float lens, const std::function<void()>& children = {})
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString(name);
        b.chunk(ChunkTag::NCamera, [&] {
            out.writePoint({ 0, -100, 50 });
            out.writePoint({ 0, 0, 10 });
            out.writeSingle(5);
            out.writeSingle(lens);
            // Calling an empty std::function throws, so cameras without extra chunks have to skip
            // this.
            if (children)
                children();
        });
    });
}

// Writes the animation segment with no check on its bounds. The fixtures use this for a reversed
// range, a negative one and a single frame.
void writeSegment(ChunkBuilder& b, std::int32_t first, std::int32_t last)
{
    b.chunk(ChunkTag::Kfseg, [&] {
        b.out().writeInteger(first);
        b.out().writeInteger(last);
    });
}

// Writes nodes of all seven kinds used by the fixtures. The ids 0 to 7 run in file order, so
// parent numbers mean the same node by id or by position. The first keys repeat the positions,
// colours and angles of the lights and the camera, while the second keys at time 20 move away from
// them. The two numbers after a node's callback are its flag words.
void writeMotionNodes(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    const KeyHeader3DS first { .time = 0 };
    // The two bits of 0x18, 0x8 and 0x10, go with the two ease values set here. Flags and values
    // must be changed together.
    const KeyHeader3DS eased { .time = 20, .rFlags = 0x18, .easeTo = 0.5f, .easeFrom = 0.25f };
    // The ambient node moves no object, and its one track is a colour. It takes id 0, so the hull
    // node has id 1.
    b.node(ChunkTag::AmbientNodeTag, 0, "$AMBIENT$", -1, [&] {
        b.track(ChunkTag::ColTrackTag, { first }, [&](int) { out.writePoint({ 0.1f, 0.2f, 0.3f }); }, 0x2);
    }, 0x4000, 0);
    b.node(ChunkTag::ObjectNodeTag, 1, "Корпус", -1, [&] {
        b.pointChunk(ChunkTag::Pivot, { 1, 1, 0 });
        b.chunk(ChunkTag::Boundbox, [&] {
            out.writePoint({ 0, 0, 0 });
            out.writePoint({ 2, 2, 1 });
        });
        b.floatChunk(ChunkTag::MorphSmooth, 45);
        // The callback gets the index of the key, not its time: key 0 gives height 0 and key 1, at
        // time 20, gives height 5.
        b.track(ChunkTag::PosTrackTag, { first, eased }, [&](int key) { out.writePoint({ 0, 0, key * 5.0f }); }, 0x3);
        b.track(ChunkTag::RotTrackTag, { first, eased }, [&](int key) {
            // A rotation key is an angle followed by its axis, here 0 and then 1.5 about z.
            out.writeSingle(key * 1.5f);
            out.writePoint({ 0, 0, 1 });
        });
        b.track(ChunkTag::SclTrackTag, { first }, [&](int) { out.writePoint({ 2, 2, 2 }); });
    }, 0x800, 0x1);
    // This node moves the same mesh as its parent, node 1. The two share the object name, and the
    // instance name is what tells them apart.
    b.node(ChunkTag::ObjectNodeTag, 2, "Корпус", 1, [&] {
        b.stringChunk(ChunkTag::InstanceName, "копия");
        b.track(ChunkTag::MorphTrackTag, { first, eased }, [&](int key) { out.writeString(key ? "Второй" : "Первый"); });
        // The keys of a hide track carry no value, so there is no callback to write one.
        b.track(ChunkTag::HideTrackTag, { first, eased }, {}, 0x8);
    });
    b.node(ChunkTag::CameraNodeTag, 3, "Камера", -1, [&] {
        b.track(ChunkTag::PosTrackTag, { first }, [&](int) { out.writePoint({ 0, -100, 50 }); });
        // The first key, 48 degrees, is the angle that the camera's lens of 50 gives; the second
        // narrows it to 30.
        b.track(ChunkTag::FovTrackTag, { first, eased }, [&](int key) { out.writeSingle(key ? 30.0f : 48.0f); }, 0x4);
        b.track(ChunkTag::RollTrackTag, { first }, [&](int) { out.writeSingle(5); });
    }, 0x1, 0x2);
    // A target node has the same name as its camera, and the tag alone shows which of the two it
    // is. Its parent is the hull, whereas the camera has none.
    b.node(ChunkTag::TargetNodeTag, 4, "Камера", 1, [&] {
        b.track(ChunkTag::PosTrackTag, { first }, [&](int) { out.writePoint({ 0, 0, 10 }); }, 0x10);
    }, 0x10, 0x20);
    b.node(ChunkTag::LightNodeTag, 5, "Лампа", 1, [&] {
        b.track(ChunkTag::ColTrackTag, { first }, [&](int) { out.writePoint({ 1, 0.2f, 0 }); }, 0x40);
    });
    b.node(ChunkTag::SpotlightNodeTag, 6, "Прожектор", -1, [&] {
        b.track(ChunkTag::PosTrackTag, { first }, [&](int) { out.writePoint({ 0, 0, 10 }); });
        b.track(ChunkTag::ColTrackTag, { first }, [&](int) { out.writePoint({ 0.5f, 0.25f, 1 }); });
        b.track(ChunkTag::HotTrackTag, { first }, [&](int) { out.writeSingle(30); });
        b.track(ChunkTag::FallTrackTag, { first }, [&](int) { out.writeSingle(40); });
        b.track(ChunkTag::RollTrackTag, { first }, [&](int) { out.writeSingle(10); });
    }, 0x3, 0x4);
    // The spotlight's target hangs on node 5, the omni light, so a target can have a parent that
    // its own light lacks.
    b.node(ChunkTag::LTargetNodeTag, 7, "Прожектор", 5, [&] {
        b.track(ChunkTag::PosTrackTag, { first }, [&](int) { out.writePoint({ 0, 1, 0 }); });
    }, 0x5, 0x6);
}

} // namespace

// Builds the full scene, with materials, a mesh, lights, a camera and their motion. The object
// tests compare against the numbers in the writers above, so a value changed there has to be
// changed in the tests too.
std::string objectsFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        // The database version, 2, differs from the mesh version, 3, so the tests can see that one
        // is not reported for the other.
        b.integerChunk(ChunkTag::M3dVersion, 2);
        b.chunk(ChunkTag::Mdata, [&] {
            b.integerChunk(ChunkTag::MeshVersion, 3);
            writeChromeMaterial(b);
            writeSteelMaterial(b);
            writeHullMesh(b);
            writeLights(b);
            // The camera's extra chunks are written through the callback and land inside NCamera,
            // next to its raw fields.
            writeCamera(b, "Камера", 50, [&] {
                b.chunk(ChunkTag::CamSeeCone);
                b.chunk(ChunkTag::CamRanges, [&] {
                    b.out().writeSingle(2);
                    b.out().writeSingle(500);
                });
            });
        });
        b.chunk(ChunkTag::Kfdata, [&] {
            b.chunk(ChunkTag::Kfhdr, [&] {
                b.out().writeShort(5);
                b.out().writeString("сцена");
                b.out().writeInteger(200);
            });
            writeSegment(b, 10, 20);
            // The current time, 15, lies inside the segment from 10 to 20.
            b.integerChunk(ChunkTag::Kfcurtime, 15);
            writeMotionNodes(b);
        });
    });
}

// Builds a scene of valid but odd objects: arrays shorter than their mesh, an empty mesh, a light
// and a camera without settings, and nodes without tracks. It has no version chunks and no
// materials.
std::string unusualObjectsFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            b.meshObject("Обрезок", [&] {
                b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
                b.faceArrayChunk({ { 0, 1, 2, 0 }, { 2, 1, 0, 0 } }, [&] {
                    // The group names a material that the file does not define and lists no faces.
                    b.materialGroupChunk("Нет такого", {});
                    // One mask for two faces and, below, one texture vertex for three vertices;
                    // the reader has to fill up the rest.
                    b.smoothGroupChunk({ 4 });
                });
                b.texVertsChunk({ { 0.5f, 0.5f } });
            });
            b.meshObject("Гладкий", [&] {
                b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
                // The smoothing chunk is present but has no masks, which differs from a mesh
                // without the chunk: the three faces still get a mask of 0.
                b.faceArrayChunk({ { 0, 1, 2, 0 }, { 0, 2, 1, 0 }, { 1, 2, 0, 0 } }, [&] { b.smoothGroupChunk({}); });
            });
            b.meshObject("Пусто", {});
            b.chunk(ChunkTag::NamedObject, [&] {
                b.out().writeString("Свеча");
                b.pointChunk(ChunkTag::NDirectLight, { 4, 5, 6 });
            });
            writeCamera(b, "Слепая", 0);
        });
        b.chunk(ChunkTag::Kfdata, [&] {
            // The segment runs backwards, from 20 to 10.
            writeSegment(b, 20, 10);
            b.node(ChunkTag::CameraNodeTag, 0, "Слепая", -1);
            // No object has this name, and neither this spotlight nor the camera before it has a
            // target node.
            b.node(ChunkTag::SpotlightNodeTag, 1, "Одинокий", -1);
            b.node(ChunkTag::LightNodeTag, 2, "Свеча", -1);
        });
    });
}

// Builds a scene with a long strip, objects that share a name, and nodes with unusual parents.
std::string repeatedNamesFile()
{
    std::vector<Point3DS> strip;
    std::vector<Face3DS> faces;
    std::vector<std::uint32_t> masks;
    // The coordinates repeat with different periods, so the strip is not flat: point 7 is (7, 1,
    // 2).
    for (int i = 0; i < 2000; ++i)
        strip.push_back({ static_cast<float>(i), static_cast<float>(i % 2), static_cast<float>(i % 5) });
    // The bound i + 2 < 2000 keeps the third corner on a real vertex. There are 1998 faces, the
    // last with corners 1997, 1998 and 1999, and neighbours share an edge.
    for (int i = 0; i + 2 < 2000; ++i) {
        faces.push_back({ static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
            static_cast<std::uint16_t>(i + 2), 0 });
        // Every fourth face is in all 32 groups and the others in one: face 5 gets 0x20, and face
        // 33 wraps round to 0x2. So face 4 shares a group with face 5, but 5 and 6 share none. The
        // remainder keeps the shift below 32, where it is defined.
        masks.push_back(i % 4 == 0 ? 0xFFFFFFFFu : 1u << (i % 32));
    }
    return buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            b.meshObject("Лента", [&] {
                b.pointArrayChunk(strip);
                b.faceArrayChunk(faces, [&] { b.smoothGroupChunk(masks); });
            });
            b.meshObject("Точка", [&] {
                b.pointArrayChunk({ { 0, 0, 0 } });
                // Both faces use the one vertex for all their corners and thus have no area. The
                // masks are the highest group alone and no group.
                b.faceArrayChunk({ { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, [&] { b.smoothGroupChunk({ 0x80000000u, 0 }); });
            });
            // A second mesh of the same name, with one other vertex and no faces, so a lookup by
            // name finds two candidates.
            b.meshObject("Точка", [&] { b.pointArrayChunk({ { 1, 1, 1 } }); });
            // The two lights are alike in name and position and differ only in their place in the
            // file.
            for (int copy = 0; copy < 2; ++copy) {
                b.chunk(ChunkTag::NamedObject, [&] {
                    b.out().writeString("Свеча");
                    b.pointChunk(ChunkTag::NDirectLight, { 1, 2, 3 });
                });
            }
            writeCamera(b, "Кривая", -50);
        });
        b.chunk(ChunkTag::Kfdata, [&] {
            // Both ends of the segment lie before frame 0.
            writeSegment(b, -5, -3);
            // No mesh is called Призрак, yet this node is the parent of the strip's node below.
            b.node(ChunkTag::ObjectNodeTag, 0, "Призрак", -1);
            // The node gives its own id as its parent, so following parents from here comes back
            // to the same node.
            b.node(ChunkTag::ObjectNodeTag, 1, "Точка", 1);
            b.node(ChunkTag::ObjectNodeTag, 2, "Лента", 0);
            b.node(ChunkTag::LightNodeTag, 3, "Свеча", 2);
        });
    });
}

// Builds a scene with count objects of each kind, plus one mesh that uses all the materials. The
// count may be 0 but not negative, as it becomes the size of a vector, and face indexes have 16
// bits, so it should stay below 65536.
std::string manyObjectsFile(int count)
{
    const auto named = [](const char* kind, int i) { return kind + std::to_string(i); };
    const KeyHeader3DS first { .time = 0 };
    // One buffer serves all the material groups; its single element is set before each use.
    std::vector<std::uint16_t> face(1);
    return buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
        ChunkWriter& out = b.out();
        b.chunk(ChunkTag::Mdata, [&] {
            for (int i = 0; i < count; ++i)
                b.chunk(ChunkTag::MatEntry, [&] { b.stringChunk(ChunkTag::MatName, named("Material", i)); });
            b.meshObject("Patchwork", [&] {
                b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
                // The faces are copies of one triangle. Face i goes to Material i, so with a count
                // of 3 the mesh has three groups of one face.
                b.faceArrayChunk(std::vector<Face3DS>(static_cast<std::size_t>(count), { 0, 1, 2, 0 }), [&] {
                    for (int i = 0; i < count; ++i) {
                        face[0] = static_cast<std::uint16_t>(i);
                        b.materialGroupChunk(named("Material", i), face);
                    }
                });
            });
            for (int i = 0; i < count; ++i) {
                b.meshObject(named("Mesh", i), [&] {
                    b.pointArrayChunk({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 } });
                    // The loop above leaves the last index in the buffer, for example 2 with a
                    // count of 3, and these meshes have face 0 alone.
                    face[0] = 0;
                    b.faceArrayChunk({ { 0, 1, 2, 0 } }, [&] { b.materialGroupChunk(named("Material", i), face); });
                });
            }
            for (int i = 0; i < count; ++i) {
                b.chunk(ChunkTag::NamedObject, [&] {
                    out.writeString(named("Lamp", i));
                    b.chunk(ChunkTag::NDirectLight, [&] {
                        out.writePoint({ static_cast<float>(i), 0, 5 });
                        b.colorChunk(ChunkTag::ColorF, 1, 1, 0.5f);
                    });
                });
            }
            for (int i = 0; i < count; ++i) {
                b.chunk(ChunkTag::NamedObject, [&] {
                    out.writeString(named("Spot", i));
                    b.chunk(ChunkTag::NDirectLight, [&] {
                        out.writePoint({ static_cast<float>(i), 0, 10 });
                        // The spotlights get no colour chunk and so keep the default colour,
                        // unlike the lamps. Each target lies straight below its light.
                        b.chunk(ChunkTag::DlSpotlight, [&] {
                            out.writePoint({ static_cast<float>(i), 0, 0 });
                            out.writeSingle(30);
                            out.writeSingle(40);
                        });
                    });
                });
            }
            for (int i = 0; i < count; ++i)
                writeCamera(b, named("Camera", i), 50);
        });
        b.chunk(ChunkTag::Kfdata, [&] {
            // The segment is the single frame 0, which is also the time of the one key in each
            // track.
            writeSegment(b, 0, 0);
            // Ids go up by one with each node, whatever its kind, so they match the file order.
            // With a count of 2 the meshes get 0 and 1, the lamps 2 and 3, and the first spotlight
            // and its target 4 and 5.
            int id = 0;
            // Node i of each kind moves its object to (0, 0, i), its target to (1, 0, i).
            const auto animated = [&](ChunkTag tag, const char* kind, int i, float x = 0) {
                b.node(tag, id++, named(kind, i), -1, [&] {
                    b.track(ChunkTag::PosTrackTag, { first }, [&](int) { out.writePoint({ x, 0, static_cast<float>(i) }); });
                });
            };
            for (int i = 0; i < count; ++i)
                animated(ChunkTag::ObjectNodeTag, "Mesh", i);
            for (int i = 0; i < count; ++i)
                animated(ChunkTag::LightNodeTag, "Lamp", i);
            // A target node follows its light directly, with the same name and the next id; the
            // cameras below are paired in the same way.
            for (int i = 0; i < count; ++i) {
                animated(ChunkTag::SpotlightNodeTag, "Spot", i);
                animated(ChunkTag::LTargetNodeTag, "Spot", i, 1);
            }
            for (int i = 0; i < count; ++i) {
                animated(ChunkTag::CameraNodeTag, "Camera", i);
                animated(ChunkTag::TargetNodeTag, "Camera", i, 1);
            }
        });
    });
}

} // namespace engine::test
