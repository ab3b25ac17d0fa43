#pragma once
// Runs OnTimer every interval milliseconds while enabled. Enabling a running timer again
// does not restart its interval; changing the interval does.

#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"

#include <memory>

namespace tk {

class UtilityWindow;

class Timer : public Component {
public:
    explicit Timer(Component* owner = nullptr);
    ~Timer() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool running() const { return m_running; }

    void loaded() override;
    NotifyEvent onTimer;

private:
    void update();

    bool m_enabled { true };
    int m_interval { 1000 };
    bool m_running { false };
    std::unique_ptr<UtilityWindow> m_window;
};

} // namespace tk
