#pragma once
// Makes the application's Data folder: the database and the four STL models, under the
// names the application opens. The same folder comes out byte for byte on every run.

#include <filesystem>

namespace tools {

// Builds the folder beside `folder` and moves it into place when complete, so a failed
// run leaves no half-made folder. An existing `folder` is an error.
void makeSampleData(const std::filesystem::path& folder);

} // namespace tools
