#pragma once
// The application menu's skinned look.

namespace skin {
} // namespace skin
