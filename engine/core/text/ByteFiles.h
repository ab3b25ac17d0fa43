#pragma once
// Whole files as single-byte strings. Every file is opened through the engine's file-stream
// routine, so a host that redirects files redirects these as well.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Creates (or empties) the file and writes the bytes; throws what opening the file throws.
void storeBytesToFile(const std::string& fileName, std::string_view data);
// The file's whole content; empty when the file does not exist.
std::string loadBytesFromFile(const std::string& fileName);
// The size of the file in bytes; 0 when it does not exist.
std::int64_t fileByteSize(const std::string& fileName);

} // namespace engine
