#pragma once
// Makes the application's Data folder: the database and the four STL models, under the
// names the application opens. The same folder comes out byte for byte on every run.

#include "tools/SampleDatabase.h"

#include <filesystem>

namespace tools {

// Builds the folder beside `folder` and moves it into place when complete, so a failed
// run leaves no half-made folder. An existing `folder` is an error. With DatabaseRows::None
// the database has its tables and password but no rows: a user's own catalogue starts there.
void makeSampleData(const std::filesystem::path& folder, DatabaseRows rows = DatabaseRows::Sample);

} // namespace tools
