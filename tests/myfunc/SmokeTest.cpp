/*
 * Only checks that the conversion code links and converts one plain decimal.
 */
#include <gtest/gtest.h>

#include "MyFunc/TextConvert.h"

TEST(Smoke, Builds) { EXPECT_EQ(TextToInt("42"), 42); }
