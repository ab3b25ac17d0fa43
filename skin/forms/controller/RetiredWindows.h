#pragma once
// Windows that close from inside one of their own handlers (a choice made with the mouse, a
// key, a message that dismisses popups) must outlive that handler. Every handler of such a
// window runs under a Scope; a window retired meanwhile is hidden by its owner and deleted
// when the outermost scope ends, or at once outside any scope. The windows share the list
// with their owner, so it outlives an owner that a handler deleted.

#include "toolkit/gui/Control.h"

#include <memory>
#include <vector>

namespace skin {

class RetiredWindows {
public:
    class Scope {
    public:
        explicit Scope(std::shared_ptr<RetiredWindows> retired);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<RetiredWindows> m_retired;
    };

    void retire(std::unique_ptr<tk::Control> window);

private:
    int m_depth = 0;
    std::vector<std::unique_ptr<tk::Control>> m_windows;
};

} // namespace skin
