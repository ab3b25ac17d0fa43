/*
 * Keeps one set of transfer settings per direction, so that uploads and read-backs can differ, and
 * answers queries from those copies without asking GL. Callers change a set through the setters,
 * choosing it by PixelDirection, while the private helpers do the shared work.
 */
#pragma once
// The pixel storage of uploads (unpack) and read-backs (pack), as the state cache believes GL
// holds it. Setters follow the plain rule.

#include "engine/core/gl/StateGroup.h"

namespace engine {

class PixelStoreState : public StateGroup {
public:
    // The defaults equal GL's initial values, so a new object agrees with a context whose pixel
    // storage is untouched.
    struct PixelStorage {
        bool swapBytes { false };
        bool lsbFirst { false };
        GLint imageHeight { 0 };
        GLint skipImages { 0 };
        GLint rowLength { 0 };
        GLint skipRows { 0 };
        GLint skipPixels { 0 };
        GLint alignment { 4 };
    };
    enum class PixelDirection { Unpack, Pack };

    PixelStoreState(EntryPoints& gl, ListRecording& recording) : StateGroup(gl, recording) {}

    // The reference is bound to the live cache: later changes to that direction show through it.
    const PixelStorage& pixelStorage(PixelDirection direction) const;
    void setSwapBytes(PixelDirection direction, bool flag);
    void setLsbFirst(PixelDirection direction, bool flag);
    void setImageHeight(PixelDirection direction, GLint value);
    void setSkipImages(PixelDirection direction, GLint value);
    void setRowLength(PixelDirection direction, GLint value);
    void setSkipRows(PixelDirection direction, GLint value);
    void setSkipPixels(PixelDirection direction, GLint value);
    void setAlignment(PixelDirection direction, GLint value);

private:
    void setPixelStoreFlag(PixelDirection direction, bool PixelStorage::*field, GLenum unpackName, GLenum packName,
                           bool flag);
    void setPixelStoreValue(PixelDirection direction, GLint PixelStorage::*field, GLenum unpackName, GLenum packName,
                            GLint value);
    PixelStorage& storage(PixelDirection direction);

    PixelStorage m_unpack;
    PixelStorage m_pack;
};

} // namespace engine
