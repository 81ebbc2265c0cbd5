#include "ui/map_text.h"

#include <gtest/gtest.h>

namespace {

const char* const Opening =
    "These characters cannot be stored in a map file and will be saved as \"?\":";

// The warning names every field with a character Windows-1252 lacks and every such character
// once, in the order typed; texts that fit leave it empty.
TEST(MapTextTest, TheWarningNamesEveryFieldAndCharacterThatWillChange)
{
    const struct
    {
        std::vector<MapTextField> fields;
        const char* warning; // after the opening line; nullptr: none
    } cases[] = {
        // All in Windows-1252.
        {{{"Author", wxString::FromUTF8("Zo\u00eb \u20ac \u0160")}}, nullptr},
        {{{"Author", ""}}, nullptr},
        {{{"Author", wxString::FromUTF8("Zo\u00eb \u2603\U0001F600")}},
         "\nAuthor: \"\u2603\" (U+2603), \"\U0001F600\" (U+1F600)"},
        {{{"Map name", wxString::FromUTF8("\u0141\u0142\u0141")},
          {"Author", "fine"},
          {"Description", wxString::FromUTF8("a\nb \u2603")}},
         "\nMap name: \"\u0141\" (U+0141), \"\u0142\" (U+0142)\nDescription: \"\u2603\" (U+2603)"},
    };
    for (const auto& c : cases) {
        const wxString warning = OutsideMapTextWarning(c.fields);
        if (!c.warning)
            EXPECT_TRUE(warning.empty()) << warning;
        else
            EXPECT_EQ(warning, wxString(Opening) + wxString::FromUTF8(c.warning));
    }
}

// What the warning announces is what is stored.
TEST(MapTextTest, EachNamedCharacterIsStoredAsAQuestionMark)
{
    const wxString text = wxString::FromUTF8("Zo\u00eb \u2603\U0001F600\u2603");
    EXPECT_EQ(CharactersOutsideMapText(text).size(), 2u);
    EXPECT_EQ(WxToMapText(text), "Zo\xEB ???");
}

} // namespace
