/*
 * Checks how a connection string of key=value parts, separated by semicolons, is taken apart by
 * ConnectionString::parse and put together by forDatabase. The two are tested against fixed texts
 * and then against each other, so what one writes the other must read. Bad input has to raise
 * tk::Exception with the offending part in its message, except for the password's value.
 */
#include "toolkit/base/Exception.h"
#include "toolkit/data/ConnectionString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using tk::data::AccessMode;
using tk::data::ConnectionString;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ConnectionString, ReadsEveryPartOfADesktopDatabaseString)
{
    const auto parsed = ConnectionString::parse(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Work dir\\Data\\DB_Brelvanox.mdb;Mode=ReadWrite|Share Deny "
        "None;Persist Security Info=False;Jet OLEDB:Database Password=мокдуст");
    EXPECT_EQ(parsed.provider(), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(parsed.dataSource(), "C:\\Work dir\\Data\\DB_Brelvanox.mdb");
    EXPECT_EQ(parsed.mode(), AccessMode::ReadWrite);
    EXPECT_FALSE(parsed.persistSecurityInfo());
    EXPECT_TRUE(parsed.hasPassword());
    EXPECT_EQ(parsed.password(), "мокдуст");
}

TEST(ConnectionString, WritesTheDesktopDatabaseStringForAFileAndPassword)
{
    EXPECT_EQ(ConnectionString::forDatabase("C:\\Work dir\\Data\\DB_Brelvanox.mdb", "мокдуст"),
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Work dir\\Data\\DB_Brelvanox.mdb;Mode=ReadWrite|Share Deny "
        "None;Persist Security Info=False;Jet OLEDB:Database Password=мокдуст");
}

TEST(ConnectionString, WrittenValuesReadBackUnchanged)
{
    // Semicolons, quotes and outer blanks mean something to the parser, so forDatabase must quote
    // such values: written bare, pass;Mode=Read would end the password at pass and change the
    // mode.
    const std::pair<const char*, const char*> cases[] {
        { "a.db", "" },
        { "C:\\dir;with;semicolons\\a.db", "pass;Mode=Read" },
        { "it's \"quoted\".db", "'\"" },
        { " blank ends.db ", " secret " },
    };
    for (const auto& [path, password] : cases) {
        const auto parsed = ConnectionString::parse(ConnectionString::forDatabase(path, password));
        EXPECT_EQ(parsed.dataSource(), path);
        EXPECT_EQ(parsed.password(), password) << path;
        // True for the empty password of the first case too: forDatabase writes the key even then,
        // and hasPassword tells of the key, not of a non-empty value.
        EXPECT_TRUE(parsed.hasPassword()) << path;
        EXPECT_EQ(parsed.mode(), AccessMode::ReadWrite) << path;
    }
}

TEST(ConnectionString, AcceptsQuotingSpacingCaseAndUnknownParts)
{
    struct Case {
        const char* text;
        const char* dataSource;
        AccessMode mode;
        const char* password;
    };
    // Blanks around keys and values are dropped, a doubled quote inside quotes stands for one,
    // empty and unknown parts are skipped, and the last of two equal keys wins. Read|Write gives
    // ReadWrite, and so does a string with no Mode or with only a share flag.
    const Case cases[] {
        { "data source = a.db ; MODE = read", "a.db", AccessMode::Read, "" },
        { "Data Source=\"x;y.db\";Mode=Share Deny None", "x;y.db", AccessMode::ReadWrite, "" },
        { "Data Source='it''s.db';Mode=Write|Share Exclusive", "it's.db", AccessMode::Write, "" },
        { ";;Extended Properties=whatever;Data Source=b.db;", "b.db", AccessMode::ReadWrite, "" },
        { "Data Source=c.db;Mode=Read|Write;Jet OLEDB:Database Password=\"a;b\"", "c.db", AccessMode::ReadWrite, "a;b" },
        { "Data Source=first.db;Data Source=second.db", "second.db", AccessMode::ReadWrite, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ConnectionString::parse(c.text);
        EXPECT_EQ(parsed.dataSource(), c.dataSource);
        EXPECT_EQ(parsed.mode(), c.mode);
        EXPECT_EQ(parsed.password(), c.password);
    }
}

TEST(ConnectionString, MalformedPartIsAnErrorNamingIt)
{
    struct Case {
        const char* text;
        const char* named;
    };
    // An opening quote runs on to its partner across semicolons, so in the third case it swallows
    // ;Mode=Read and reaches the end of the text.
    const Case cases[] {
        { "Provider=X;Data Source", "\"Data Source\": no '='" },
        { "=value;Provider=X", "\"=value\": the key is empty" },
        { "Data Source=\"C:\\a.db;Mode=Read", "no closing quote" },
        { "Data Source='a.db' b;Mode=Read", "\"Data Source='a.db' b\": text after the closing quote" },
        { "Mode=ReadWrite|Sometimes", "\"Mode=ReadWrite|Sometimes\": unknown mode \"Sometimes\"" },
        { "Persist Security Info=Maybe", "\"Persist Security Info=Maybe\": expected True or False" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ConnectionString::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const tk::Exception& error) {
            EXPECT_THAT(error.message(), HasSubstr(c.named));
        }
    }
}

TEST(ConnectionString, ErrorNeverRepeatsThePassword)
{
    try {
        // The missing closing quote makes the password's own part the faulty one; the message
        // keeps its key and puts ... in place of the value.
        ConnectionString::parse("Data Source=a.db;Jet OLEDB:Database Password='секрет");
        FAIL() << "no error";
    } catch (const tk::Exception& error) {
        EXPECT_THAT(error.message(), HasSubstr("Jet OLEDB:Database Password=..."));
        EXPECT_THAT(error.message(), Not(HasSubstr("секрет")));
    }
}
