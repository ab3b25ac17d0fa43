#pragma once
// What the textures library's tests share: a current fake context with a render record, and
// an installed file logger whose error lines can be read back.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/system/Logger.h"
#include "engine/core/testing/FakeContext.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// A current fake context with four texture units; mesh coordinates go to unit 0, as when a
// render pass starts.
class FakeContextTest : public ::testing::Test {
protected:
    FakeContextTest()
    {
        registerTexturesClasses();
        m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        m_driver.integers[GL_MAX_TEXTURE_UNITS] = 4;
        m_context.createContext(nullptr);
        m_context.activate();
        m_context.multitextureCoordinator().mapTexCoordToMain();
        m_rci.glStates = &m_context.glStates();
        m_rci.bufferLighting = true;
    }
    ~FakeContextTest() override { m_context.deactivate(); }

    RecordingGl m_driver;
    FakeContext m_context;
    RenderContextInfo m_rci;
};

// A form for form streams that hold a material library and the components linked to it.
class LibraryForm : public tk::Component {
public:
    explicit LibraryForm(tk::Component* owner = nullptr) : tk::Component(owner) {}
    static const tk::ClassInfo& staticClassInfo()
    {
        static const tk::ClassInfo info("TTestLibraryForm", &tk::Component::staticClassInfo(), {},
            [](tk::Component* owner) -> tk::Persistent* { return new LibraryForm(owner); });
        return info;
    }
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

// Installs a logger writing to a file of the test folder while it lives.
class CapturedLog {
public:
    explicit CapturedLog(const std::string& name)
        : m_file(std::filesystem::temp_directory_path() / ("engine-textures-" + name + ".log"))
    {
        LoggerOptions options;
        options.timeFormat = LogTimeFormat::None;
        options.writeInternalMessages = false;
        options.logThreadId = false;
        m_logger = std::make_unique<Logger>(m_file, options);
        m_logger->setDisplayLogOnExitIfItContains({});
        m_previous = setGlobalLogger(m_logger.get());
    }
    ~CapturedLog()
    {
        setGlobalLogger(m_previous);
        m_logger.reset();
        std::filesystem::remove(m_file);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    int errors() const { return m_logger->count(LogLevel::Error); }
    // Whether a logged line ends with the text.
    bool contains(const std::string& text) const
    {
        m_logger->flushBuffer();
        std::ifstream in(m_file);
        for (std::string line; std::getline(in, line);) {
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return true;
        }
        return false;
    }

private:
    std::filesystem::path m_file;
    std::unique_ptr<Logger> m_logger;
    Logger* m_previous { nullptr };
};

} // namespace engine::testing
