/*
 * Stands in for a real context in tests: creating it, with or without a window, only marks it
 * valid and fills its entry points. The two flags let a test make activation throw or list sharing
 * be refused.
 */
#pragma once

#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/Context.h"

#include "toolkit/base/Exception.h"

#include <string>
#include <vector>

namespace engine::test {

// A rendering context without a platform: creation installs the active recording driver into
// its entry-point set, and every platform operation is written to events.
class FakeContext : public Context {
public:
    ~FakeContext() override
    {
        // Done here because virtual calls made from the base destructor would no longer reach this
        // class's overrides.
        if (isValid())
            destroyContext();
    }

    bool isValid() const override { return m_valid; }
    void swapBuffers() override {}
    DeviceHandle renderOutputDevice() const override { return nullptr; }

    std::vector<std::string> events;
    bool failActivation { false };
    bool refuseSharing { false };

protected:
    void doCreateContext(DeviceHandle) override
    {
        m_valid = true;
        // Needs a living RecordingGl, as recorder() dereferences the active one.
        recorder().install(gl());
    }
    void doCreateMemoryContext(DeviceHandle device, int, int, int) override { doCreateContext(device); }
    bool doShareLists(Context&) override
    {
        events.push_back("share");
        return !refuseSharing;
    }
    void doDestroyContext() override
    {
        events.push_back("destroy");
        m_valid = false;
    }
    void doActivate() override
    {
        // Logged before the throw, so a failed activation still shows in events.
        events.push_back("activate");
        if (failActivation)
            throw tk::Exception("device lost");
    }
    void doDeactivate() override { events.push_back("deactivate"); }

private:
    bool m_valid { false };
};

} // namespace engine::test
