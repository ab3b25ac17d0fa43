#pragma once
// Test helper: reads a zip archive back independently of the writer, through its central
// directory, checking every entry's sizes and CRC.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tk::doc::test {

// Entry name -> uncompressed content; throws std::runtime_error on any inconsistency.
std::map<std::string, std::string> readZip(const std::vector<std::uint8_t>& archive);

} // namespace tk::doc::test
