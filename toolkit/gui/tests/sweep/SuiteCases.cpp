/*
 * Reads the list line by line and keeps the names whose first word is this program's stem; an
 * empty set means a readable list without such lines.
 */
#include "SuiteCases.h"

#include "RaiseRecord.h"

#include <fstream>
#include <sstream>

namespace tk::sweep {

std::optional<std::set<std::string>> listedSuiteCases()
{
    std::ifstream list(suiteCasesFile);
    if (!list)
        return std::nullopt;
    std::set<std::string> cases;
    const std::string program = programStem();
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string listedProgram, name;
        // A line with fewer than two words is skipped.
        if (fields >> listedProgram >> name && listedProgram == program)
            cases.insert(name);
    }
    return cases;
}

} // namespace tk::sweep
