#include <gtest/gtest.h>

#include "support/run_program.h"

TEST(Spine, Placeholder) { SUCCEED(); }
