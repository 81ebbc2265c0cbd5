// Replays the committed seed corpus of the clipboard block fuzz target, so
// that every build runs it.
#include "core/edit/map_part_paste_check.h"
#include "core/formats/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(MapPartCorpus, EverySeedPastesOrIsRefusedCleanly)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("fuzz/map_part"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(CheckMapPartPaste(ReadBytesOf(entry.path().string())), "");
        ++seeds;
    }
    EXPECT_GE(seeds, 8) << "the corpus is missing";
}
