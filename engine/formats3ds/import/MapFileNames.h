#pragma once
// Which map (texture) file names a 3DS model may give: only names of files inside the folders
// the reader looks in. A name is refused when it is empty, absolute, a network (UNC) name,
// names a drive or a stream (any ':'), climbs out with "..", or when any of its parts is a
// Windows device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-COM9, LPT1-LPT9, in any case,
// with or without extension), which Windows opens as the device whatever the folder.

#include <string_view>

namespace engine {

bool isRefusedMapFileName(std::string_view name);

} // namespace engine
