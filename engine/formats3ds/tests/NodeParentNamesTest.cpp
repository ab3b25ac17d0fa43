#include "ChunkFixtures.h"

#include <gtest/gtest.h>
