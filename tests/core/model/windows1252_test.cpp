#include "model/windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, DecodesToUtf8)
{
    struct Case
    {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xe9", "caf\xc3\xa9"},
        {"\x80", "\xe2\x82\xac"}, // euro sign
        {"\x9f", "\xc5\xb8"},     // Y with diaeresis
        {"\x81", "\xc2\x81"},     // undefined: kept as U+0081
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xff", "\xc3\xbf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Windows1252ToUtf8(c.in), c.out);
}
