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

TEST(Windows1252, EncodesWhatTheCodePageHoldsAndRefusesTheRest)
{
    struct Case
    {
        std::string utf8;
        bool ok;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain ASCII ~", true, "plain ASCII ~"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xc5\xb8 \xc3\xbf", true, "Caf\xe9 \x80 \x9f \xff"},
        {"\xc2\x81\xc2\x9d", true, "\x81\x9d"}, // the bytes Windows-1252 leaves undefined
        {"\xe6\x97\xa5", false, ""},            // no byte for it
        {"\xc2\x80", false, ""},                // U+0080 is not the euro sign
        {"\xc0\xa9", false, ""},                // overlong
        {"\xc3", false, ""},                    // cut short
        {"\xa9", false, ""},                    // a lone continuation byte
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(Utf8ToWindows1252(c.utf8, bytes), c.ok) << c.utf8;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.utf8;
        }
    }
}
