/*
 * Checks that uniqueName appends the lowest number from 1 whose name the predicate leaves free,
 * and takes 1 without a predicate.
 */
#include "skin/ribbon/RibbonNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using skin::ribbonNames::uniqueName;

TEST(RibbonNames, UniqueNameSkipsTakenNumbers)
{
    const std::set<std::string> taken { "Shelf1", "Shelf2", "Shelf4" };
    EXPECT_EQ(uniqueName("Shelf", [&](const std::string& name) { return taken.contains(name); }), "Shelf3");
    EXPECT_EQ(uniqueName("Shelf", {}), "Shelf1");
}

} // namespace
