#pragma once
// What a case's handler was called from, for the check that every raise site of the libraries'
// code is reached by some case with a handler that deletes: with SWEEP_RAISE_RECORD naming a
// folder, the first call of each case's handler appends to the folder's
// <program>-<shard>-<process>.record one line, the case's name and the calls on the stack as
// offsets into the program's image, which scripts/raise-sites-reached names by the program's
// symbols. Unset, nothing is recorded.

#include <string>

namespace tk::sweep {

void recordRaise(const std::string& caseName);

// A record file of this process's own in the folder (made when missing): the shards of a
// program run as processes of their own beside each other, and two processes appending to one
// file through Windows can write at the same place, one line over another.
std::string processRecordPath(const char* folder, const char* extension);

// Adds the line to the end of the file, made when missing.
void appendLine(const std::string& path, const std::string& line);

// The running program's file name without its folder and extension: what names its record and
// its entries in the list of the cases the suite runs besides each event's first way.
std::string programStem();

} // namespace tk::sweep
