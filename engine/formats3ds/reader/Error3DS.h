#pragma once
// The exception of the 3DS reader and its messages. Messages raised while a file is read end
// with the name of the file (as " (name)"), when the stream has one.

#include "toolkit/base/Exception.h"

#include <string>
#include <string_view>

namespace engine {

class Error3DS : public tk::Exception {
    using tk::Exception::Exception;
};

namespace messages3ds {

inline constexpr std::string_view NotEnoughMemory = "Not enough memory to complete operation.";
inline constexpr std::string_view InvalidArgument = "The argument passed to the function is invalid.\r"
                                                    "Usually caused by a nil pointer or an out of range numeric argument.";
inline constexpr std::string_view DatabaseNotCreated = "The database passed as an argument has not be created yet.";
inline constexpr std::string_view WrongDatabaseKind = "The database passed as an argument is the wrong kind of\r"
                                                      "database for this function.";
inline constexpr std::string_view InvalidChunkStructure = "An invalid Chunk structure was encountered while reading\r"
                                                          "the database. Usually caused by a corrupt database or file.";
inline constexpr std::string_view WrongObjectKind
    = "The Name passed to the functions exists but is not the type of object asked for.\r"
      "For example asking for a mesh object with the GetCameraByName3DS function.";

} // namespace messages3ds

[[noreturn]] void raiseError3DS(std::string_view message);
// "Invalid index %d." with the index.
[[noreturn]] void raiseInvalidIndex3DS(int index);

} // namespace engine
