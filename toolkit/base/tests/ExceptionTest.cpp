/*
 * Checks the message, unit and line an assertion failure carries, and that the exception classes
 * derive from the families handlers catch.
 */
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(Exception, AssertionNamesTextUnitAndLine)
{
    try {
        TK_ASSERT(1 + 1 == 3, "Unbalanced brackets");
        FAIL();
    } catch (const AssertionFailed& e) {
        // The 3 is the distance in lines from here up to the TK_ASSERT, so adding or removing a
        // line between them breaks the check.
        EXPECT_EQ(e.line(), __LINE__ - 3);
        EXPECT_NE(e.unit().find("ExceptionTest.cpp"), std::string::npos);
        EXPECT_EQ(e.message(), "Unbalanced brackets (" + e.unit() + ", line " + std::to_string(e.line()) + ")");
    }
    try {
        TK_ASSERT(false);
        FAIL();
    } catch (const Exception& e) {
        // rfind with position 0 matches only at the start, making this a prefix test.
        EXPECT_EQ(e.message().rfind("Assertion failure (", 0), 0u);
    }
    EXPECT_NO_THROW(TK_ASSERT(true, "never"));
}

TEST(Exception, HierarchyLetsHandlersCatchByFamily)
{
    EXPECT_THROW(throw ReadError("x"), StreamError);
    EXPECT_THROW(throw ClassNotFound("x"), FilerError);
    EXPECT_THROW(throw FileOpenError("x"), StreamError);
    EXPECT_THROW(throw Abort(), Exception);
    EXPECT_EQ(listIndexError(5).message(), "List index out of bounds (5)");
}
