// Replays the committed seed corpus of the editing script fuzz target, so that
// every build runs it.
#include "cli/map_script_check.h"
#include "core/formats/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(MapScriptCorpus, EverySeedParsesOrIsRefusedOnOneLine)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("fuzz/map_script"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(CheckMapScriptParse(ReadBytesOf(entry.path().string())), "");
        ++seeds;
    }
    EXPECT_GE(seeds, 8) << "the corpus is missing";
}
