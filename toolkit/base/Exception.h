#pragma once
// The toolkit's exception hierarchy. Messages are UTF-8. Every error the toolkit raises
// derives from tk::Exception, so a default handler can show any of them by its message;
// tk::Abort is the silent one that such handlers swallow without showing anything.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tk {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// Ends the current operation without a message; default exception handlers ignore it.
class Abort : public Exception {
public:
    Abort() : Exception("Operation aborted") {}
};

// A value could not be converted: bad number text, or an object that cannot take
// another's value in assign().
class ConvertError : public Exception {
    using Exception::Exception;
};

class InvalidCast : public Exception {
public:
    InvalidCast() : Exception("Invalid class typecast") {}
    using Exception::Exception;
};

class ListError : public Exception {
    using Exception::Exception;
};

// An index outside a list: "List index out of bounds (5)".
ListError listIndexError(std::int64_t index);

class AbstractError : public Exception {
public:
    AbstractError() : Exception("Abstract Error") {}
};

// A failed operating-system call, with the system's own text for the error code.
class OsError : public Exception {
public:
    OsError(const std::string& message, std::uint32_t code) : Exception(message), m_code(code) {}
    std::uint32_t code() const { return m_code; }

private:
    std::uint32_t m_code { 0 };
};

class StreamError : public Exception {
    using Exception::Exception;
};

class FileOpenError : public StreamError {
    using StreamError::StreamError;
};

class FileCreateError : public StreamError {
    using StreamError::StreamError;
};

// Errors of component streaming and other structured readers and writers.
class FilerError : public StreamError {
    using StreamError::StreamError;
};

class ReadError : public FilerError {
    using FilerError::FilerError;
};

class WriteError : public FilerError {
    using FilerError::FilerError;
};

class ClassNotFound : public FilerError {
    using FilerError::FilerError;
};

class InvalidProperty : public FilerError {
    using FilerError::FilerError;
};

// Bad text in a structured text format, with the line it was found on.
class ParserError : public Exception {
public:
    ParserError(const std::string& message, int line) : Exception(message), m_line(line) {}
    int line() const { return m_line; }

private:
    int m_line { 0 };
};

// A failed assertion: its text (or "Assertion failure"), then the source file and line.
class AssertionFailed : public Exception {
public:
    AssertionFailed(const std::string& text, const std::string& unit, int line);
    const std::string& unit() const { return m_unit; }
    int line() const { return m_line; }

private:
    std::string m_unit;
    int m_line { 0 };
};

// Raises AssertionFailed naming the calling file and line when the condition is false.
// Assertions stay active in every build.
#define TK_ASSERT(condition, ...)                                                              \
    do {                                                                                       \
        if (!(condition))                                                                      \
            throw ::tk::AssertionFailed(std::string { __VA_ARGS__ }, __FILE__, __LINE__);     \
    } while (false)

// The system's message for an error code (GetLastError on Windows, errno elsewhere).
std::string systemErrorMessage(std::uint32_t code);
std::uint32_t lastSystemError();

} // namespace tk
