/*
 * Writes the flag and the count ahead of the strings, because a reader needs both to know which
 * values follow.
 */
#include "engine/core/objects/VirtualWriter.h"

namespace engine {

void VirtualWriter::writeStrings(const std::vector<std::string>& strings, bool withObjects)
{
    writeBoolean(withObjects);
    writeInteger(static_cast<int>(strings.size()));
    for (const std::string& text : strings) {
        writeString(text);
        if (withObjects)
            writeInteger(0);
    }
}

} // namespace engine
