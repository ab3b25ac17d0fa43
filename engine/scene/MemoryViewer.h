#pragma once
// The off-screen viewer that renders into a pbuffer context of its size, with one to four
// colour buffers.
//
// Stored as TGLMemoryViewer.

#include "engine/scene/NonVisualViewer.h"

namespace engine {

class MemoryViewer : public NonVisualViewer {
public:
    explicit MemoryViewer(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Kept within 1..4; a change drops the context.
    int bufferCount() const { return m_bufferCount; }
    void setBufferCount(int value);
    int colourBufferCount() const override { return m_bufferCount; }

    // Makes the off-screen context when the buffer has none. Throws where the platform has no
    // off-screen contexts.
    void instantiateRenderingContext();
    void render(BaseSceneObject* baseObject = nullptr) override;

private:
    int m_bufferCount { 1 };
};

} // namespace engine
