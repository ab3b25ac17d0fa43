/*
 * Defines the log severities and a one-byte set of them, in which a level's enumerator value is
 * its bit position.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

enum class LogLevel { Debug, Info, Notice, Warning, Error, FatalError };
// Must match the enumerators: the logger sizes its counters and text table by it.
inline constexpr int logLevelCount = 6;

// A set of log levels.
class LogLevels {
public:
    constexpr LogLevels() = default;
    constexpr LogLevels(std::initializer_list<LogLevel> levels)
    {
        for (LogLevel level : levels)
            m_bits |= bit(level);
    }
    static constexpr LogLevels all()
    {
        return {LogLevel::Debug, LogLevel::Info, LogLevel::Notice, LogLevel::Warning, LogLevel::Error, LogLevel::FatalError};
    }

    constexpr bool contains(LogLevel level) const { return (m_bits & bit(level)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr bool operator==(const LogLevels&) const = default;

private:
    // Warning has the value 3, so its bit is 8; a byte has room for eight levels.
    static constexpr std::uint8_t bit(LogLevel level) { return static_cast<std::uint8_t>(1u << static_cast<int>(level)); }

    std::uint8_t m_bits { 0 };
};

} // namespace engine
