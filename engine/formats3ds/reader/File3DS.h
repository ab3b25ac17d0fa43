#pragma once
// A reader of 3DS files: mesh files, project files and material libraries. A load walks the
// file's chunk headers once and builds the chunk tree; the data of a chunk is decoded when
// somebody asks for it, from the stream that stays attached to the reader. Each key-framer
// node that has a parent gets a PARENT_NAME chunk below its NODE_HDR holding the parent's
// name.
//
// Texts are decoded from the file's single-byte code page into UTF-8, once, when a chunk's
// data is decoded; the code page is the user's ANSI code page unless set.
//
// The reader owns three lists that extract records from the database on first access and
// keep them until the next load: the materials, the named objects (meshes, lights, cameras)
// and the key framer (settings and motions).
//
// Damaged files raise Error3DS or tk::ReadError ("Stream read error"), naming the file; what
// was read before stays in the database until the next load or the reader's end.

#include "engine/formats3ds/reader/Database3DS.h"
#include "engine/formats3ds/reader/ReleaseLevel3DS.h"
#include "engine/formats3ds/reader/SceneSettings3DS.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tk {
class Stream;
class StringList;
}

namespace engine {

class ChunkInput;
class KeyFramer3DS;
class MaterialList3DS;
class ObjectList3DS;

enum class DatabaseType3DS { Unknown, MeshFile, ProjectFile, MaterialFile };

// Terse: a line per chunk; Medium: also the data of the chunks that have a text form;
// Maximum: also every element of arrays and the names of node flags.
enum class DumpLevel3DS { Terse, Medium, Maximum };

class File3DS {
public:
    // Called once at the start of a load with (0, stream size), then with (position, 0) for
    // every chunk header the walk meets.
    using LoadProgress = std::function<void(std::int64_t streamPos, std::int64_t streamMax)>;

    File3DS();
    // Loads the file as loadFromFile does.
    explicit File3DS(const std::string& fileName);
    File3DS(const File3DS&) = delete;
    File3DS& operator=(const File3DS&) = delete;
    ~File3DS();

    // Opens the file, denying writers while the reader holds it.
    void loadFromFile(const std::string& fileName);
    // Reads from the stream's start. The stream must stay alive and unchanged while the reader
    // decodes from it (the reader keeps some of its bytes buffered).
    void loadFromStream(tk::Stream& stream);
    // Frees the extracted records and the database.
    void clearLists();

    MaterialList3DS& materials() { return *m_materials; }
    ObjectList3DS& objects() { return *m_objects; }
    KeyFramer3DS& keyFramer() { return *m_keyFramer; }
    ReleaseLevel3DS databaseRelease();
    ReleaseLevel3DS meshRelease();

    // Decodes the chunk's data unless it has some already.
    void readChunkData(Chunk3DS& chunk);
    // The chunk's data decoded as the record type; null when its tag decodes to another (or
    // to none).
    template <class Record>
    Record* readChunkDataAs(Chunk3DS& chunk)
    {
        readChunkData(chunk);
        return chunk.dataAs<Record>();
    }

    // Adds the dump of the whole database to the list; nothing without a database.
    void dumpDataBase(tk::StringList& strings, DumpLevel3DS level);

    Database3DS& database() { return m_database; }
    // The database's top chunk; null before a load.
    Chunk3DS* topChunk() const { return m_database.topChunk.get(); }
    DatabaseType3DS databaseType() const;
    // Empty after a load from a stream.
    const std::string& fileName() const { return m_fileName; }

    // Each read runs its reader on the database again.
    MeshSet3DS meshSettings();
    Atmosphere3DS atmosphere();
    Background3DS background();
    Viewport3DS viewport();

    // Error3DS with the message, and the name of the file when the stream has one.
    [[noreturn]] void raiseError(std::string_view message) const;

    int codePage() const { return m_codePage; }
    void setCodePage(int codePage) { m_codePage = codePage; }

    const LoadProgress& onLoadProgress() const { return m_onLoadProgress; }
    void setOnLoadProgress(LoadProgress handler) { m_onLoadProgress = std::move(handler); }

private:
    void releaseStream();
    void attachStream(tk::Stream& stream);
    void readDatabase();

    Database3DS m_database;
    std::unique_ptr<MaterialList3DS> m_materials;
    std::unique_ptr<ObjectList3DS> m_objects;
    std::unique_ptr<KeyFramer3DS> m_keyFramer;
    std::unique_ptr<tk::Stream> m_ownedStream;
    std::unique_ptr<ChunkInput> m_input;
    std::string m_fileName;
    int m_codePage;
    LoadProgress m_onLoadProgress;
};

// Decodes the chunk, copies its data into `value` when it is a record of that type, and frees
// the chunk's data again; false when the chunk is null or holds no such record.
template <class Record>
bool takeRecord(File3DS& file, Chunk3DS* chunk, Record& value)
{
    if (!chunk)
        return false;
    const Record* record = file.readChunkDataAs<Record>(*chunk);
    if (record)
        value = *record;
    freeChunkData(*chunk);
    return record != nullptr;
}

} // namespace engine
