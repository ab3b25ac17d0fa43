#pragma once
// The ways a frame of the case's viewer is drawn, which raise the events of the frame and of what
// it draws: a repaint the window asks for, the snapshot the program copies to the clipboard, a
// print into a bitmap, the frame a program freezes, and a pick by a click in the view (a program
// picks in its mouse-down handler).

#include "Sweep.h"

#include <functional>
#include <vector>

namespace app::sweep {

// The window asked to repaint the view, and the view printed into a bitmap as a program prints it.
void repaintView(tk::sweep::Scene& scene);
void printView(tk::sweep::Scene& scene);
// A repaint, a snapshot, a print into a bitmap and a frozen frame, each after `ready` (what the
// case needs before the first frame it waits for).
std::vector<tk::sweep::Way> frameWays(std::function<void(tk::sweep::Scene&)> ready = {});
// The pick by a click in the viewer.
tk::sweep::Way pickByClick();
// The frame's ways, then the pick (which draws the scene as well).
std::vector<tk::sweep::Way> frameAndPickWays();

} // namespace app::sweep
