// Replays the committed seed corpus of the TMX fuzz target, so that every
// build runs it.
#include "core/formats/scratch_folder.h"
#include "tests/tmx/tmx_fuzz_check.h"

#include <gtest/gtest.h>

TEST(TmxCorpus, EverySeedReadsOrIsRefusedCleanly)
{
    const std::filesystem::path corpus = TSS_SOURCE_DIR "/tests/data/fuzz/tmx";
    int seeds = 0, read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadBytesOf(entry.path().string());
        bool wasRead = false;
        EXPECT_EQ(CheckTmxReader(bytes, &wasRead), "");
        read += wasRead;
        ++seeds;
    }
    EXPECT_GE(seeds, 10) << "the corpus is missing from " << corpus;
    EXPECT_GE(read, 4) << "the corpus holds too few maps that read";
}
