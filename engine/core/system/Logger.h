#pragma once

#include "engine/core/system/LogLevel.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// How each line is stamped.
enum class LogTimeFormat { None, Date, Time, TimeExact, DateTime, Elapsed };

// What happens when a level logs more lines than its limit (500 warnings, 100 errors,
// 10 fatal errors).
enum class MessageLimitAction { Continue, StopLogging, Halt };

struct LoggerOptions {
    LogTimeFormat timeFormat { LogTimeFormat::DateTime };
    LogLevels levels { LogLevels::all() };
    bool logThreadId { true };
    // Lines collect in memory and a background thread appends them to the file.
    bool buffered { false };
    // Above 0: when the file reaches this size, logging moves on to name_1.ext, name_2.ext, ...
    std::int64_t maximumSize { 0 };
    // Moves earlier logs of this name into a folder named by the current time before starting.
    bool backUpOldLogs { false };
    bool clearOldLog { true };
    // Start, level, rotation and summary lines written by the logger itself.
    bool writeInternalMessages { true };
};

// A levelled text log. The default-constructed logger is inert: it has no file and every call
// returns at once; that is what globalLogger() gives, so the engine writes no log unless a
// caller makes a file logger of its own.
class Logger {
public:
    Logger() = default;
    Logger(std::filesystem::path file, const LoggerOptions& options);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void log(std::string_view text, LogLevel level);
    void logDebug(std::string_view text) { log(text, LogLevel::Debug); }
    void logInfo(std::string_view text) { log(text, LogLevel::Info); }
    void logNotice(std::string_view text) { log(text, LogLevel::Notice); }
    void logWarning(std::string_view text) { log(text, LogLevel::Warning); }
    void logError(std::string_view text) { log(text, LogLevel::Error); }
    void logFatalError(std::string_view text) { log(text, LogLevel::FatalError); }
    // printf-style formatting, logged at the given level.
    void logFormat(LogLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // "Exception in <function>: <message>", a line break, "Input parameters:", a line break and
    // the arguments as describeArguments() writes them.
    void logException(const std::exception& exception, std::string_view function, std::string_view arguments,
                      LogLevel level);
    void logEmptyLine();

    // Writes the buffered lines now.
    bool flushBuffer();
    // Rotates to the next numbered file when the current one has reached the maximum size; the
    // size-check thread calls this periodically.
    void checkLogSize();
    // Opens the current log file in the system's text editor.
    void displayLog() const;

    bool isInert() const { return m_inert; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool buffered() const { return m_buffered; }
    void setBuffered(bool buffered);
    LogLevels logLevels() const { return m_levels; }
    void setLogLevels(LogLevels levels);
    MessageLimitAction messageLimitAction() const { return m_limitAction; }
    void setMessageLimitAction(MessageLimitAction action) { m_limitAction = action; }
    std::int64_t logFileMaxSize() const { return m_maximumSize; }
    void setLogFileMaxSize(std::int64_t size);
    int flushBufferPeriod() const { return m_flushPeriodMs; }
    void setFlushBufferPeriod(int milliseconds) { m_flushPeriodMs = milliseconds; }
    int checkFileSizePeriod() const { return m_sizeCheckPeriodMs; }
    void setCheckFileSizePeriod(int milliseconds) { m_sizeCheckPeriodMs = milliseconds; }
    LogLevels displayLogOnExitIfItContains() const { return m_displayOnExit; }
    void setDisplayLogOnExitIfItContains(LogLevels levels) { m_displayOnExit = levels; }
    bool displayErrorDialogs() const { return m_displayErrorDialogs; }
    void setDisplayErrorDialogs(bool display) { m_displayErrorDialogs = display; }
    bool logThreadId() const { return m_logThreadId; }
    bool writeInternalMessages() const { return m_writeInternalMessages; }

    // Lines logged so far at a level.
    int count(LogLevel level) const { return m_counts[static_cast<int>(level)]; }
    std::filesystem::path currentFile() const;

private:
    void write(const std::string& line);
    void writeInternal(std::string_view text);
    std::string stamped(std::string_view text, LogLevel level) const;
    void countLine(LogLevel level);
    bool openFile(const std::filesystem::path& file, bool clear);
    bool appendToFile(const std::vector<std::string>& lines);
    void logLevelsLine();
    void backUpOldLogs();
    void deleteRotatedLogs();
    std::filesystem::path rotatedName(int number) const;
    void startThread(std::thread& thread, bool& stop, void (Logger::*loop)());
    void stopThread(std::thread& thread, bool& stop);
    void flushLoop();
    void sizeLoop();

    bool m_inert { true };
    // Read by the flush and size-check threads as well.
    std::atomic<bool> m_enabled { false };
    std::atomic<bool> m_buffered { false };
    std::atomic<bool> m_destroying { false };
    bool m_logThreadId { false };
    bool m_writeInternalMessages { false };
    bool m_displayErrorDialogs { false };
    LogTimeFormat m_timeFormat { LogTimeFormat::None };
    LogLevels m_levels;
    LogLevels m_displayOnExit;
    std::atomic<MessageLimitAction> m_limitAction { MessageLimitAction::Halt };
    std::atomic<std::int64_t> m_maximumSize { 0 };
    std::atomic<int> m_flushPeriodMs { 5000 };
    std::atomic<int> m_sizeCheckPeriodMs { 4000 };
    std::array<std::atomic<int>, logLevelCount> m_counts {};
    std::uint64_t m_startedMs { 0 };
    std::filesystem::path m_originalFile;
    std::filesystem::path m_currentFile;
    std::vector<std::filesystem::path> m_usedFiles;

    std::vector<std::string> m_buffer;
    std::mutex m_bufferLock;
    mutable std::recursive_mutex m_fileLock;
    std::mutex m_threadLock;
    std::condition_variable m_wake;
    bool m_stopFlush { false };
    bool m_stopSize { false };
    std::thread m_flushThread;
    std::thread m_sizeThread;
};

namespace detail {

inline void describeArgument(std::ostringstream& out, bool value)
{
    out << (value ? "True" : "False");
}
inline void describeArgument(std::ostringstream& out, std::nullptr_t)
{
    out << "^(NIL)";
}
inline void describeArgument(std::ostringstream& out, const void* value)
{
    if (value)
        out << "^(" << value << ")";
    else
        out << "^(NIL)";
}
inline void describeArgument(std::ostringstream& out, const char* value)
{
    out << (value ? value : "");
}
template <typename Pointee>
void describeArgument(std::ostringstream& out, Pointee* value)
{
    describeArgument(out, static_cast<const void*>(value));
}
template <typename Value>
void describeArgument(std::ostringstream& out, const Value& value)
{
    out << value;
}

} // namespace detail

// Writes the arguments of a failed call for the log: "(1; True; text; ^(NIL));"; no arguments
// give an empty text.
template <typename... Arguments>
std::string describeArguments(const Arguments&... arguments)
{
    if constexpr (sizeof...(arguments) == 0) {
        return {};
    } else {
        std::ostringstream out;
        out << "(";
        const char* separator = "";
        ((out << separator, detail::describeArgument(out, arguments), separator = "; "), ...);
        out << ");";
        return out.str();
    }
}

// The engine's logger: inert, so the engine's messages go nowhere, unless a host installed
// one of its own.
Logger& globalLogger();
// Makes `logger` the engine's logger (null: the inert one again) and gives the previous one
// (null for the inert one). The caller keeps it alive while it is installed.
Logger* setGlobalLogger(Logger* logger);

} // namespace engine
