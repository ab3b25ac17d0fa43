/*
 * Filters, stamps and counts log lines, then appends them to a file directly or through a memory
 * buffer. In buffered mode a flush thread empties the buffer periodically; with a maximum size
 * set, a second thread moves logging on to numbered files. m_fileLock guards the current file,
 * m_bufferLock the waiting lines and m_threadLock the stop flags. Where both are held, the file
 * lock is taken before the buffer lock, and new code has to keep that order to avoid a deadlock.
 * Engine code reaches a logger through an atomic pointer, with an inert logger as the fallback.
 */
#include "engine/core/system/Logger.h"

#include "engine/core/system/LocalTime.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The limit is the highest count that passes without action; the largest int means the level has
// no limit in practice.
struct LevelText {
    const char* prefix;
    const char* title;
    int limit;
};

// Indexed by the numeric value of LogLevel, so the rows must stay in enumerator order.
constexpr LevelText levelTexts[logLevelCount] = {
    {" (D)  ", "debug info", std::numeric_limits<int>::max()},
    {" (i)  ", "info", std::numeric_limits<int>::max()},
    {" (M)  ", "notices", std::numeric_limits<int>::max()},
    {" (W)  ", "warnings", 500},
    {" (Er)  ", "errors", 100},
    {" (!!)  ", "fatal errors", 10},
};

const LevelText& textOf(LogLevel level)
{
    return levelTexts[static_cast<int>(level)];
}

const char* modeText(LogTimeFormat format)
{
    switch (format) {
    case LogTimeFormat::None:
        return "no timestamp mode.";
    case LogTimeFormat::Date:
        return "date only mode.";
    case LogTimeFormat::Time:
        return "time only mode.";
    case LogTimeFormat::TimeExact:
        return "time mode with milliseconds.";
    case LogTimeFormat::DateTime:
        return "date and time mode.";
    case LogTimeFormat::Elapsed:
        break;
    }
    return "elapsed time mode.";
}

// A steady clock keeps elapsed stamps from jumping when the system time is changed.
std::uint64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Strips spaces only, so " (D)  " becomes "(D)"; text that is empty or all spaces gives an empty
// string.
std::string trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// The expanded pattern must fit in 63 characters plus the terminator, because strftime leaves the
// buffer's contents unspecified when it does not.
std::string localTime(const char* pattern)
{
    const std::tm parts = localTimeOf(std::time(nullptr));
    char text[64];
    std::strftime(text, sizeof(text), pattern, &parts);
    return text;
}

// Formats in two passes, the first only measuring. For "%d" with 42 it measures 2, allocates 3 to
// hold the terminator, and shrinks the result back to 2. A formatting error or an empty result
// gives an empty string.
std::string vformat(const char* format, va_list arguments)
{
    va_list copy;
    // The measuring pass uses up the argument list it is given, so it works on a copy and leaves
    // the original for the second pass.
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(size));
    return text;
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = vformat(pattern, arguments);
    va_end(arguments);
    return text;
}

// True for the log itself ("app.log") and for its rotated files ("app_1.log", "app_12.log").
bool isLogOrRotation(const fs::path& candidate, const fs::path& log)
{
    const std::string stem = log.stem().string();
    const std::string name = candidate.filename().string();
    const std::string extension = log.extension().string();
    if (name == log.filename().string())
        return true;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (candidate.extension().string() != extension || name.rfind(stem + "_", 0) != 0)
        return false;
    // For "app_12.log" this leaves "12", which is accepted; "app_old.log" leaves "old" and
    // "app_.log" leaves nothing, so both are refused.
    const std::string number = candidate.stem().string().substr(stem.size() + 1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

#ifdef _WIN32
bool askToRetryRename(const fs::path& file, int error)
{
    const std::string text = format("Renaming of \"%s\" failed with error : %d. Try again?", file.string().c_str(), error);
    return MessageBoxA(nullptr, text.c_str(), "Warning", MB_YESNO | MB_ICONWARNING) == IDYES;
}
#else
// Answering no ends the rename loop after one attempt where there is no dialog to show.
bool askToRetryRename(const fs::path&, int)
{
    return false;
}
#endif

} // namespace

Logger::Logger(fs::path file, const LoggerOptions& options)
    : m_inert(false),
      m_buffered(options.buffered),
      m_logThreadId(options.logThreadId),
      m_writeInternalMessages(options.writeInternalMessages),
      m_displayErrorDialogs(true),
      m_timeFormat(options.timeFormat),
      m_levels(options.levels),
      m_displayOnExit {LogLevel::Error, LogLevel::FatalError},
      m_startedMs(steadyMilliseconds()),
      m_originalFile(std::move(file))
{
    // A bare file name has an empty parent path, which could not be listed when looking for old
    // logs. Adding the folder here also fixes the location if the working directory changes later.
    if (!m_originalFile.has_parent_path())
        m_originalFile = fs::current_path() / m_originalFile;
    // Old logs have to move before the file is opened, or the new log would be moved along with
    // them.
    if (options.backUpOldLogs)
        backUpOldLogs();
    m_enabled = openFile(m_originalFile, options.clearOldLog);
    if (options.maximumSize > 0) {
        // Runs after openFile because it spares m_currentFile. With the old numbered files gone,
        // rotation starts again from 1.
        deleteRotatedLogs();
        setLogFileMaxSize(options.maximumSize);
    }
    if (m_writeInternalMessages) {
        writeInternal(std::string("Log subsystem started in ") + modeText(m_timeFormat));
        logLevelsLine();
        writeInternal(std::string("Buffered mode: ") + (m_buffered ? "True" : "False"));
    }
    // The start lines above are already in the buffer by now, so the thread's first flush writes
    // them.
    if (m_buffered)
        startThread(m_flushThread, m_stopFlush, &Logger::flushLoop);
}

Logger::~Logger()
{
    if (m_inert)
        return;
    // Makes the size loop return at its next wake-up even before its own stop flag is set.
    m_destroying = true;
    if (m_writeInternalMessages) {
        writeInternal(format("Logged fatal_errors: %d, errors: %d, warnings: %d, notices: %d, info: %d, debug: %d",
                             count(LogLevel::FatalError), count(LogLevel::Error), count(LogLevel::Warning),
                             count(LogLevel::Notice), count(LogLevel::Info), count(LogLevel::Debug)));
        writeInternal("Log session shutdown");
    }
    // Comes after the summary lines so that they are flushed too, and before the log may be
    // displayed, so that the viewer finds them in the file.
    setBuffered(false);
    stopThread(m_sizeThread, m_stopSize);
    for (int level = 0; level < logLevelCount; ++level) {
        if (m_displayOnExit.contains(static_cast<LogLevel>(level)) && m_counts[level] > 0) {
            displayLog();
            break;
        }
    }
}

void Logger::log(std::string_view text, LogLevel level)
{
    if (m_inert || !m_enabled || !m_levels.contains(level))
        return;
    // The line is written before it is counted, so the line that exceeds a limit is in the log
    // ahead of the message about it.
    write(stamped(text, level));
    countLine(level);
}

void Logger::logFormat(LogLevel level, const char* pattern, ...)
{
    // log() makes the same test; doing it here as well spares the formatting of lines that would
    // be dropped.
    if (m_inert || !m_enabled || !m_levels.contains(level))
        return;
    va_list arguments;
    va_start(arguments, pattern);
    const std::string text = vformat(pattern, arguments);
    va_end(arguments);
    log(text, level);
}

// The whole text is one entry: only its first line carries a stamp, and it adds one to the level's
// count.
void Logger::logException(const std::exception& exception, std::string_view function, std::string_view arguments,
                          LogLevel level)
{
    log("Exception in " + std::string(function) + ": " + exception.what() + "\nInput parameters:\n"
            + std::string(arguments),
        level);
}

// Goes straight to write(), so the line has no stamp and is not counted.
void Logger::logEmptyLine()
{
    if (!m_inert && m_enabled)
        write({});
}

// Skips the level filter and the counters, so the logger's own lines appear even when Info is
// switched off and do not add to count().
void Logger::writeInternal(std::string_view text)
{
    if (m_enabled)
        write(stamped(text, LogLevel::Info));
}

void Logger::write(const std::string& line)
{
    if (m_buffered) {
        std::lock_guard lock(m_bufferLock);
        m_buffer.push_back(line);
        return;
    }
    appendToFile({line});
}

// Puts the time, a tab, the level prefix and the text together, as in "1500", a tab and " (W)
// text" for a warning 1.5 seconds after the start in elapsed mode. Without a time format the tab
// is left out too.
std::string Logger::stamped(std::string_view text, LogLevel level) const
{
    std::string stamp;
    switch (m_timeFormat) {
    case LogTimeFormat::None:
        return textOf(level).prefix + std::string(text);
    case LogTimeFormat::Date:
        stamp = localTime("%Y-%m-%d");
        break;
    case LogTimeFormat::Time:
        stamp = localTime("%H:%M:%S");
        break;
    case LogTimeFormat::TimeExact: {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The remainder keeps the part below a second, padded to three digits: 7 becomes "007 ms".
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
        stamp = localTime("%H:%M:%S ") + format("%03d ms", static_cast<int>(milliseconds));
        break;
    }
    case LogTimeFormat::DateTime:
        stamp = localTime("%Y-%m-%d %H:%M:%S");
        break;
    case LogTimeFormat::Elapsed:
        stamp = std::to_string(steadyMilliseconds() - m_startedMs);
        break;
    }
    return stamp + "\t" + textOf(level).prefix + std::string(text);
}

void Logger::countLine(LogLevel level)
{
    const LevelText& texts = textOf(level);
    const int count = ++m_counts[static_cast<int>(level)];
    // The limit itself still passes: the 500th warning does nothing, while the 501st gives
    // "(warnings = 501)".
    if (count <= texts.limit || m_limitAction == MessageLimitAction::Continue)
        return;
    const std::string reached = std::string(texts.title) + " = " + std::to_string(count) + ")";
    if (m_limitAction == MessageLimitAction::StopLogging) {
        // Calling write() directly keeps this message out of the counters, so it cannot trigger
        // the limit again.
        write(stamped("Logging stopped due to reaching message limit (" + reached, level));
        m_enabled = false;
        return;
    }
    write(stamped("Application halted due to reaching log message limit (" + reached, level));
    // std::exit does not destroy local or heap objects, so a logger held that way would lose its
    // buffered lines without this flush.
    setBuffered(false);
    std::exit(EXIT_FAILURE);
}

// Makes the file current and creates or empties it as needed. An existing file that is to be kept
// is left untouched, and later writes append to it.
bool Logger::openFile(const fs::path& file, bool clear)
{
    std::lock_guard lock(m_fileLock);
    std::error_code error;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), error);
    m_currentFile = file;
    m_usedFiles.push_back(file);
    if (fs::exists(file, error) && !clear)
        return true;
    std::ofstream created(file, std::ios::trunc);
    return created.good();
}

// Opens and closes the file on each call. The state after close() covers a failed open, write or
// final flush alike.
bool Logger::appendToFile(const std::vector<std::string>& lines)
{
    std::lock_guard lock(m_fileLock);
    std::ofstream out(m_currentFile, std::ios::app);
    for (const std::string& line : lines)
        out << line << '\n';
    out.close();
    return !out.fail();
}

bool Logger::flushBuffer()
{
    if (m_inert)
        return true;
    // Held from the copy to the erase, so two flushes cannot write the same lines twice.
    // appendToFile takes this lock again, which works because it is recursive.
    std::lock_guard fileLock(m_fileLock);
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_bufferLock);
        // Copying lets the buffer lock go before the disk is touched, so threads that log do not
        // wait for the write.
        lines = m_buffer;
    }
    if (lines.empty())
        return true;
    if (!appendToFile(lines))
        return false;
    std::lock_guard lock(m_bufferLock);
    // Lines leave the buffer only after a successful write, so a failed one can be retried. If 3
    // lines were copied and 2 more arrived meanwhile, the first 3 go and the 2 stay.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(lines.size()));
    return true;
}

void Logger::checkLogSize()
{
    if (m_inert || m_maximumSize <= 0)
        return;
    // Covers both the measurement and the switch, so no other append can slip in between them.
    std::lock_guard lock(m_fileLock);
    std::error_code error;
    const auto size = fs::file_size(m_currentFile, error);
    if (error || static_cast<std::int64_t>(size) < m_maximumSize)
        return;
    int number = 1;
    // Numbers already taken on disk are skipped: with app_1.log and app_2.log present, the next
    // file is app_3.log.
    while (fs::exists(rotatedName(number), error))
        ++number;
    const fs::path next = rotatedName(number);
    if (m_writeInternalMessages) {
        writeInternal(format("Creating new log file \"%s\" because old one became too big (%d bytes)",
                             next.string().c_str(), static_cast<int>(size)));
        // In buffered mode the message is still in memory; flushing now puts it at the end of the
        // old file instead of the start of the new one.
        flushBuffer();
    }
    openFile(next, true);
}

fs::path Logger::currentFile() const
{
    std::lock_guard lock(m_fileLock);
    return m_currentFile;
}

// Builds on the original name, not the current one, so "logs/app.log" gives "logs/app_2.log" and
// suffixes do not pile up.
fs::path Logger::rotatedName(int number) const
{
    // The number goes before the extension of the file name itself, never into a folder name.
    const fs::path name = m_originalFile.stem().string() + "_" + std::to_string(number)
        + m_originalFile.extension().string();
    return m_originalFile.parent_path() / name;
}

void Logger::displayLog() const
{
#ifdef _WIN32
    ShellExecuteW(nullptr, L"open", L"notepad.exe", currentFile().wstring().c_str(), nullptr, SW_SHOWNORMAL);
#endif
}

void Logger::setEnabled(bool enabled)
{
    if (m_inert || m_enabled == enabled)
        return;
    if (enabled) {
        // log() drops lines while disabled, so the flag is raised before the resume message and,
        // below, lowered after the pause message.
        m_enabled = true;
        log("Logging session resumed", LogLevel::Info);
    } else {
        log("Logging session paused", LogLevel::Info);
        m_enabled = false;
    }
}

void Logger::setBuffered(bool buffered)
{
    if (m_inert || m_buffered == buffered)
        return;
    if (buffered) {
        m_buffered = true;
        startThread(m_flushThread, m_stopFlush, &Logger::flushLoop);
    } else {
        // The thread empties the buffer as it ends, and the flush below takes lines that arrived
        // since. The flag changes last, so direct writes start after the buffered ones have been
        // handled.
        stopThread(m_flushThread, m_stopFlush);
        flushBuffer();
        m_buffered = false;
    }
}

void Logger::setLogLevels(LogLevels levels)
{
    if (m_inert)
        return;
    m_levels = levels;
    logLevelsLine();
}

void Logger::setLogFileMaxSize(std::int64_t size)
{
    if (m_inert || m_maximumSize == size)
        return;
    // A size thread that is already running reads the new limit at its next check, as startThread
    // leaves it alone.
    m_maximumSize = size;
    if (size > 0)
        startThread(m_sizeThread, m_stopSize, &Logger::sizeLoop);
    else
        stopThread(m_sizeThread, m_stopSize);
}

// With warnings and errors enabled the line reads "Logging [warnings (W), errors (Er)]".
void Logger::logLevelsLine()
{
    std::string line = "Logging ";
    if (m_levels.empty()) {
        line += "nothing";
    } else {
        line += "[";
        const char* separator = "";
        for (int level = 0; level < logLevelCount; ++level) {
            if (!m_levels.contains(static_cast<LogLevel>(level)))
                continue;
            line += separator + std::string(levelTexts[level].title) + " " + trimmed(levelTexts[level].prefix);
            separator = ", ";
        }
        line += "]";
    }
    writeInternal(line);
}

void Logger::backUpOldLogs()
{
    std::error_code error;
    const fs::path folder = m_originalFile.parent_path();
    std::vector<fs::path> logs;
    // The names are collected first because renaming entries during a directory walk can affect
    // what the walk returns. A folder that cannot be read gives no entries, and so no backup
    // folder.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && isLogOrRotation(entry.path(), m_originalFile))
            logs.push_back(entry.path());
    }
    if (logs.empty())
        return;
    // Dashes stand between the time parts because Windows does not allow colons in file names.
    const fs::path backup = folder / localTime("%Y-%m-%d  %H-%M-%S");
    fs::create_directories(backup, error);
    for (const fs::path& log : logs) {
        for (;;) {
            fs::rename(log, backup / log.filename(), error);
            // A file whose rename fails for good stays where it is, and the loop goes on with the
            // next one.
            if (!error || !m_displayErrorDialogs || !askToRetryRename(log, error.value()))
                break;
        }
    }
}

void Logger::deleteRotatedLogs()
{
    std::error_code error;
    std::vector<fs::path> rotated;
    for (const auto& entry : fs::directory_iterator(m_originalFile.parent_path(), error)) {
        if (entry.path() != m_currentFile && isLogOrRotation(entry.path(), m_originalFile))
            rotated.push_back(entry.path());
    }
    for (const fs::path& file : rotated)
        fs::remove(file, error);
}

void Logger::startThread(std::thread& thread, bool& stop, void (Logger::*loop)())
{
    // A joinable thread is already running this loop, and assigning over it would terminate the
    // program.
    if (thread.joinable())
        return;
    {
        std::lock_guard lock(m_threadLock);
        stop = false;
    }
    thread = std::thread(loop, this);
}

// Sets the flag, wakes the loop and waits for it to end. The lock must be free before join(),
// since the loop needs it to leave its wait.
void Logger::stopThread(std::thread& thread, bool& stop)
{
    if (!thread.joinable())
        return;
    {
        // Changing the flag under the lock keeps the loop from missing the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(m_threadLock);
        stop = true;
    }
    // Both threads wait on this one condition variable, so waking a single waiter could reach the
    // wrong one.
    m_wake.notify_all();
    thread.join();
}

void Logger::flushLoop()
{
    std::unique_lock lock(m_threadLock);
    while (!m_stopFlush) {
        // Released during the flush so that stopThread can set the flag without waiting for the
        // disk.
        lock.unlock();
        flushBuffer();
        lock.lock();
        // The period is read anew each round, so a changed value applies from the next wait; a
        // stop request ends the wait early.
        m_wake.wait_for(lock, std::chrono::milliseconds(m_flushPeriodMs), [this] { return m_stopFlush; });
    }
    lock.unlock();
    // Stopping still writes every buffered line; a file that cannot be written ends the attempt.
    while (flushBuffer()) {
        std::lock_guard bufferLock(m_bufferLock);
        if (m_buffer.empty())
            break;
    }
}

void Logger::sizeLoop()
{
    std::unique_lock lock(m_threadLock);
    for (;;) {
        // Waits before its first check, unlike the flush loop, which flushes at once.
        m_wake.wait_for(lock, std::chrono::milliseconds(m_sizeCheckPeriodMs), [this] { return m_stopSize; });
        if (m_stopSize || m_destroying)
            return;
        lock.unlock();
        checkLogSize();
        lock.lock();
    }
}

namespace {

std::atomic<Logger*> installedLogger { nullptr };

} // namespace

Logger& globalLogger()
{
    // Created on first use, so it is ready even when called during the start-up of other static
    // objects.
    static Logger inert;
    Logger* installed = installedLogger.load();
    return installed ? *installed : inert;
}

Logger* setGlobalLogger(Logger* logger)
{
    // A single atomic step returns the old pointer and stores the new one, so two concurrent
    // callers cannot both receive the same previous installation.
    return installedLogger.exchange(logger);
}

} // namespace engine
