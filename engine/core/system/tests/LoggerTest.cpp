/*
 * Runs the logger against real files and compares what it wrote line by line. Each fixture test
 * gets a folder of its own, starts from plain options, changes the few it is about, and reads the
 * file back. Where the closing lines or the last buffered ones matter, the logger lives in an
 * inner block, so that its destructor has run before the file is read. Tests of rotation, cleanup
 * and backup plant neighbouring files first, to show which names the logger takes for its own.
 */
#include "TestFolder.h"
#include "engine/core/system/Logger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = testsupport::testFolder()
            / ("engine-logger-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of a run that broke off before TearDown would otherwise count as earlier logs
        // and change what the backup and rotation tests see.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    // Runs after the test body has returned, so loggers local to it are already destroyed when
    // their files are deleted.
    void TearDown() override { fs::remove_all(m_folder); }

    // Without timestamps and session messages a file holds just the lines a test logs, so whole
    // files can be compared exactly. The levels keep their defaults, and several tests count on
    // these letting info lines through.
    static LoggerOptions plain()
    {
        LoggerOptions options;
        options.timeFormat = LogTimeFormat::None;
        options.writeInternalMessages = false;
        return options;
    }

    // The newline ending the last line adds no entry, while an empty line gives "". A file that
    // cannot be opened gives an empty list, so a missing log shows up as a failed comparison.
    static std::vector<std::string> lines(const fs::path& file)
    {
        std::ifstream in(file);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    static void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text << '\n'; }

    // A logger that never opens the editor when it ends.
    static void quiet(Logger& log) { log.setDisplayLogOnExitIfItContains({}); }

    fs::path m_folder;
};

} // namespace

TEST_F(LoggerTest, GlobalLoggerIsInert)
{
    Logger& log = globalLogger();
    EXPECT_TRUE(log.isInert());
    log.logError("nothing");
    log.logFormat(LogLevel::FatalError, "%d", 1);
    log.setLogLevels(LogLevels::all());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::FatalError), 0);
    EXPECT_FALSE(log.enabled());
}

TEST_F(LoggerTest, WritesLevelsItKeepsWithTheirPrefixes)
{
    const fs::path file = m_folder / "app.log";
    {
        LoggerOptions options = plain();
        options.levels = {LogLevel::Error, LogLevel::Notice};
        Logger log(file, options);
        quiet(log);
        log.logInfo("ignored");
        log.logError("broken");
        log.logFormat(LogLevel::Notice, "%s has %d items", "list", 3);
        // An empty line is written bare, without a level prefix, and reads back as the third entry
        // "".
        log.logEmptyLine();
        EXPECT_EQ(log.count(LogLevel::Info), 0);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Notice), 1);
    }
    EXPECT_EQ(lines(file), (std::vector<std::string> {" (Er)  broken", " (M)  list has 3 items", ""}));
}

TEST_F(LoggerTest, InternalMessagesDescribeTheSessionFromStartToSummary)
{
    const fs::path file = m_folder / "app.log";
    {
        LoggerOptions options = plain();
        options.writeInternalMessages = true;
        options.levels = {LogLevel::Warning, LogLevel::FatalError};
        Logger log(file, options);
        quiet(log);
        log.logWarning("careful");
        // An empty set of levels still lets the logger's own messages through: this change, the
        // summary and the shutdown line all appear below. The second warning, made while the
        // logger is also disabled, is neither written nor counted, so the summary says warnings:
        // 1.
        log.setLogLevels({});
        log.setEnabled(false);
        log.logWarning("not written");
        log.setEnabled(true);
    }
    EXPECT_EQ(lines(file), (std::vector<std::string> {
                               " (i)  Log subsystem started in no timestamp mode.",
                               " (i)  Logging [warnings (W), fatal errors (!!)]",
                               " (i)  Buffered mode: False",
                               " (W)  careful",
                               " (i)  Logging nothing",
                               " (i)  Logged fatal_errors: 0, errors: 0, warnings: 1, notices: 0, info: 0, debug: 0",
                               " (i)  Log session shutdown",
                           }));
}

TEST_F(LoggerTest, StampsLinesWithATabAfterTheStamp)
{
    const fs::path file = m_folder / "app.log";
    {
        LoggerOptions options = plain();
        options.timeFormat = LogTimeFormat::Elapsed;
        Logger log(file, options);
        quiet(log);
        log.logDebug("tick");
    }
    const auto written = lines(file);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("\t (D)  tick"), std::string::npos);
    // The first character that is not a digit must be the tab, so the elapsed stamp consists of
    // digits alone.
    EXPECT_EQ(written[0].find_first_not_of("0123456789"), written[0].find('\t'));
}

TEST_F(LoggerTest, StopsLoggingAtTheFatalErrorLimit)
{
    const fs::path file = m_folder / "app.log";
    {
        Logger log(file, plain());
        quiet(log);
        log.setMessageLimitAction(MessageLimitAction::StopLogging);
        // One call more than the limit lets through: the eleventh message is still written and
        // then stops the logger, and the twelfth is dropped. The file thus holds 11 messages plus
        // the closing notice, 12 lines, although internal messages are off.
        for (int i = 0; i < 12; ++i)
            log.logFatalError("fatal " + std::to_string(i + 1));
        EXPECT_FALSE(log.enabled());
        EXPECT_EQ(log.count(LogLevel::FatalError), 11);
    }
    const auto written = lines(file);
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[10], " (!!)  fatal 11");
    EXPECT_EQ(written[11], " (!!)  Logging stopped due to reaching message limit (fatal errors = 11)");
}

TEST_F(LoggerTest, BufferedLinesReachTheFileWhenFlushedOrEnded)
{
    const fs::path file = m_folder / "app.log";
    {
        LoggerOptions options = plain();
        options.buffered = true;
        Logger log(file, options);
        quiet(log);
        // A long period keeps a timed flush from getting in between, so the first two lines arrive
        // through flushBuffer and the third through the destructor.
        log.setFlushBufferPeriod(60000);
        log.logInfo("one");
        log.logInfo("two");
        EXPECT_TRUE(log.flushBuffer());
        EXPECT_EQ(lines(file), (std::vector<std::string> {" (i)  one", " (i)  two"}));
        log.logInfo("three");
    }
    EXPECT_EQ(lines(file), (std::vector<std::string> {" (i)  one", " (i)  two", " (i)  three"}));
}

TEST_F(LoggerTest, RotatesToTheFirstFreeNumberedName)
{
    const fs::path folder = m_folder / "logs.d";
    const fs::path file = folder / "app.log";
    LoggerOptions options = plain();
    options.writeInternalMessages = true;
    Logger log(file, options);
    quiet(log);
    log.setCheckFileSizePeriod(60000);
    // The session messages written at the start already exceed 10 bytes, so the check below
    // rotates without further logging.
    log.setLogFileMaxSize(10);
    // Planted after the logger has started, in the folder the logger made. With app_1.log taken,
    // rotation has to move on to app_2.log instead of overwriting it.
    writeFile(folder / "app_1.log", "someone else's");

    log.checkLogSize();
    EXPECT_EQ(log.currentFile(), folder / "app_2.log");
    log.logInfo("after rotation");
    EXPECT_EQ(lines(folder / "app_2.log"), (std::vector<std::string> {" (i)  after rotation"}));
    EXPECT_NE(lines(file).back().find("Creating new log file \"" + (folder / "app_2.log").string()
                                      + "\" because old one became too big"),
              std::string::npos);
}

// The name has no extension, so the only dot in the path belongs to the folder. The number must go
// at the end, giving logs.d/trace_1, and must not split the path at that dot.
TEST_F(LoggerTest, RotationNumberGoesOnTheFileNameNotOnADottedFolder)
{
    const fs::path folder = m_folder / "logs.d";
    Logger log(folder / "trace", plain());
    quiet(log);
    log.setCheckFileSizePeriod(60000);
    log.setLogFileMaxSize(1);
    log.logInfo("fills the file");
    log.checkLogSize();
    EXPECT_EQ(log.currentFile(), folder / "trace_1");
}

TEST_F(LoggerTest, StartingWithASizeLimitDeletesOnlyEarlierRotations)
{
    // Only the log's own name followed by an underscore and a number counts as a rotation: app_1
    // and app_22 go, while apple lacks the underscore and app_notes has no number after it.
    writeFile(m_folder / "app_1.log", "old");
    writeFile(m_folder / "app_22.log", "old");
    writeFile(m_folder / "apple.log", "unrelated");
    writeFile(m_folder / "app_notes.log", "unrelated");
    LoggerOptions options = plain();
    options.maximumSize = 1000;
    Logger log(m_folder / "app.log", options);
    quiet(log);
    EXPECT_FALSE(fs::exists(m_folder / "app_1.log"));
    EXPECT_FALSE(fs::exists(m_folder / "app_22.log"));
    EXPECT_TRUE(fs::exists(m_folder / "apple.log"));
    EXPECT_TRUE(fs::exists(m_folder / "app_notes.log"));
    EXPECT_TRUE(fs::exists(m_folder / "app.log"));
}

TEST_F(LoggerTest, BackupMovesEarlierLogsIntoADatedFolder)
{
    writeFile(m_folder / "app.log", "previous run");
    writeFile(m_folder / "app_3.log", "previous rotation");
    writeFile(m_folder / "apple.log", "unrelated");
    LoggerOptions options = plain();
    options.backUpOldLogs = true;
    {
        Logger log(m_folder / "app.log", options);
        quiet(log);
        log.logInfo("new run");
    }
    fs::path backup;
    // The test makes no folder inside m_folder, so the directory found here is the backup the
    // logger created.
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        if (entry.is_directory())
            backup = entry.path();
    }
    ASSERT_FALSE(backup.empty());
    const std::string name = backup.filename().string();
    // Ten characters, two spaces and eight more make 20. The stamp's value changes with each run,
    // so only its shape is checked.
    EXPECT_EQ(name.size(), 20u);
    EXPECT_EQ(name.substr(10, 2), "  ");
    EXPECT_EQ(lines(backup / "app.log"), (std::vector<std::string> {"previous run"}));
    EXPECT_TRUE(fs::exists(backup / "app_3.log"));
    EXPECT_TRUE(fs::exists(m_folder / "apple.log"));
    EXPECT_EQ(lines(m_folder / "app.log"), (std::vector<std::string> {" (i)  new run"}));
}

TEST_F(LoggerTest, AFileThatCannotBeOpenedLeavesTheLoggerDisabled)
{
    // No folder can exist beneath a regular file, so opening the log fails whatever rights the
    // test runs with.
    writeFile(m_folder / "blocker", "a file where a folder should be");
    Logger log(m_folder / "blocker" / "app.log", plain());
    quiet(log);
    EXPECT_FALSE(log.enabled());
    log.logError("goes nowhere");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(LoggerArguments, DescribesEachKindOfArgument)
{
    const int value = 5;
    EXPECT_EQ(describeArguments(), "");
    EXPECT_EQ(describeArguments(1, true, std::string("text"), "chars", nullptr), "(1; True; text; chars; ^(NIL));");
    // The address differs between runs, so only the opening bracket and the pointer mark are
    // compared.
    EXPECT_EQ(describeArguments(&value).substr(0, 2), "(^");
}
