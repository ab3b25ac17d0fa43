#pragma once
// A stream over a file named by a UTF-8 path, which it opens and closes. Failing to create
// or open the file throws FileCreateError or FileOpenError naming the file and the reason.

#include "toolkit/base/HandleStream.h"

#include <string>

namespace tk {

enum class FileMode {
    Create,        // create or truncate, read and write
    OpenRead,      // existing file, read only
    OpenWrite,     // existing file, write only
    OpenReadWrite, // existing file, read and write
};

// What other openers of the same file may do meanwhile (honoured on Windows).
enum class FileShare { Exclusive, DenyWrite, DenyRead, DenyNone };

class FileStream : public HandleStream {
public:
    FileStream(const std::string& fileName, FileMode mode, FileShare share = FileShare::DenyWrite);
    ~FileStream() override;

    const std::string& fileName() const { return name(); }
};

bool fileExists(const std::string& fileName);

} // namespace tk
