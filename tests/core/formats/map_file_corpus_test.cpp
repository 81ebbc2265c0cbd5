// Replays the committed seed corpus of the map file fuzz target, so that every
// build runs it.
#include "core/formats/map_round_trip.h"
#include "core/formats/scratch_folder.h"

#include <gtest/gtest.h>

TEST(MapFileCorpus, EverySeedLoadsOrFailsCleanlyAndRoundTrips)
{
    TheEditorConfig() = EditorConfig{};
    const std::filesystem::path corpus = TestDataPath("fuzz/map_file");
    ScratchFolder folder;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(CheckMapFileRoundTrip(ReadBytesOf(entry.path().string()), folder.path), "");
        ++seeds;
    }
    EXPECT_GE(seeds, 10) << "the corpus is missing from " << corpus;
}
