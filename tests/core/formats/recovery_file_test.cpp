#include "formats/recovery_file.h"
#include "formats/recovery_store.h"

#include "core/formats/failing_writer.h"
#include "core/formats/same_map.h"
#include "core/formats/scratch_folder.h"
#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

// A map with roads, a river, a bridge, a city and units, drawn in its display variants.
Map Sample()
{
    Map map = MapFromPicture({
        "~~~~~~~~",
        "~..rrr.~",
        "~.vbv.C~",
        "~..r.ww~",
        "~~~~~~~~",
    });
    map.ConnectAll();
    map.SetUnit(1, 1, 500);
    map.SetUnit(6, 3, 545);
    map.SetName("Isl\xE9 of \x80");
    map.SetAuthor("Ann");
    map.SetDescription(std::string("two\nlines\0with a zero", 20));
    map.SetTileset(4);
    return map;
}

// A map wider than any map file holds, mostly one tile.
Map Wide(int width, int height)
{
    Map map(width, height);
    map.Fill(Tiles::Plain);
    map.SetTerrain(width - 1, height - 1, Tiles::Mountain, false);
    map.SetUnit(width / 2, 0, 500);
    return map;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RecoveryFileTest, EveryMapTheEditorHoldsComesBackWhole)
{
    const struct
    {
        const char* what;
        Map map;
        std::string originalFile;
    } cases[] = {
        {"a drawn map", Sample(), "/home/ann/maps/isl\xC3\xA9.tss"},
        {"one cell, never saved", Map(1, 1), ""},
        {"wider than a file holds", Wide(300, 10), "/tmp/wide.tss"},
        {"the widest", Wide(MaxMapSide, 3), "w.tsm"},
        {"the highest", Wide(3, MaxMapSide), "h.tsr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveryCopy copy;
        copy.map = c.map;
        copy.originalFile = c.originalFile;
        copy.savedAt = 1765800000;
        const std::string bytes = EncodeRecovery(copy);
        RecoveryCopy back;
        ASSERT_TRUE(DecodeRecovery(bytes, back));
        EXPECT_EQ(MapDifference(back.map, c.map), "");
        EXPECT_EQ(back.originalFile, c.originalFile);
        EXPECT_EQ(back.savedAt, 1765800000);
        EXPECT_TRUE(back.map.IsModified()); // unsaved work, whatever the copy's flag
    }
    // Runs keep a uniform large map small.
    RecoveryCopy large;
    large.map = Wide(1000, 1000);
    EXPECT_LT(EncodeRecovery(large).size(), 1000u);
}

TEST(RecoveryFileTest, AnythingButAWholeCopyIsRefused)
{
    RecoveryCopy copy;
    copy.map = Sample();
    copy.originalFile = "/maps/a.tss";
    const std::string good = EncodeRecovery(copy);
    RecoveryCopy back;
    ASSERT_TRUE(DecodeRecovery(good, back));

    // Every cut, and every cut with a trailer that agrees with it.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::string cut = good.substr(0, size);
        EXPECT_FALSE(DecodeRecovery(cut, back)) << size;
        if (size >= 14) {
            cut = good.substr(0, size - 4);
            for (int i = 0; i < 4; ++i)
                cut += static_cast<char>(((size - 4) >> (8 * i)) & 0xFF);
            EXPECT_FALSE(DecodeRecovery(cut, back)) << "trailer " << size;
        }
    }

    auto patched = [&](std::size_t at, const std::string& with) {
        std::string bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    const std::string four0("\0\0\0\0", 4);
    const struct
    {
        const char* what;
        std::string bytes;
    } broken[] = {
        {"magic", patched(0, "TSSRecov02")},
        {"width 0", patched(18, four0)},
        {"height 0", patched(22, four0)},
        {"width past the largest", patched(18, std::string("\x11\x27\0\0", 4))}, // 10001
        {"a text past the end", patched(30, std::string("\xFF\xFF\0\0", 4))},
        {"a byte more", good + "x"},
    };
    for (const auto& b : broken)
        EXPECT_FALSE(DecodeRecovery(b.bytes, back)) << b.what;
}

// Each test gets its own state folder and puts the old one back.
class RecoveryStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            previous = old;
        had = std::getenv("XDG_STATE_HOME") != nullptr;
        folder = scratch / "state/TSSMapEditor/recovery";
        setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
    }
    void TearDown() override
    {
        if (had)
            setenv("XDG_STATE_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }

    ScratchFolder scratch;
    std::string folder;
    std::string previous;
    bool had = false;
};

TEST_F(RecoveryStoreTest, TheFolderFollowsTheStateHome)
{
    EXPECT_EQ(RecoveryFolder("TSSMapEditor"), folder);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_FALSE(home.empty());
    setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: ignored
    EXPECT_EQ(RecoveryFolder("P"), home + "/.local/state/P/recovery");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryFolder("P"), home + "/.local/state/P/recovery");
}

// A copy whose editor runs is not offered; once the editor lets go (as the
// system does when it ends, killed or not), it is, oldest first; Discard
// deletes it with its lock.
TEST_F(RecoveryStoreTest, OnlyCopiesNoEditorHoldsAreOffered)
{
    RecoveryClaim first = ClaimNewCopy(folder);
    RecoveryClaim second = ClaimNewCopy(folder);
    ASSERT_FALSE(first.GetCopyPath().empty());
    ASSERT_NE(first.GetCopyPath(), second.GetCopyPath());
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    {
        RecoveryWriter writer;
        RecoveryCopy copy;
        copy.map = Sample();
        writer.Write(second.GetCopyPath(), copy);
        writer.Write(first.GetCopyPath(), copy);
    } // the writer finishes before it goes
    EXPECT_TRUE(ClaimLeftCopies(folder).empty());

    const std::string firstPath = first.GetCopyPath(), secondPath = second.GetCopyPath();
    first = RecoveryClaim();
    second = RecoveryClaim();
    std::vector<RecoveryClaim> left = ClaimLeftCopies(folder);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].GetCopyPath(), firstPath);
    EXPECT_EQ(left[1].GetCopyPath(), secondPath);
    // Claimed here, so no other editor starting now offers them too.
    EXPECT_TRUE(ClaimLeftCopies(folder).empty());

    left[0].Discard();
    EXPECT_FALSE(scratch.List("state/TSSMapEditor/recovery").empty());
    left.clear();
    left = ClaimLeftCopies(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].GetCopyPath(), secondPath);
    left[0].Discard();
    EXPECT_TRUE(scratch.List("state/TSSMapEditor/recovery").empty());
}

// Writes and removals happen in the order asked, a newer request for the same
// file replacing one still waiting; a failed write leaves the last good copy;
// the original map file is never touched.
TEST_F(RecoveryStoreTest, TheWriterKeepsOrderAndNeverTouchesTheOriginal)
{
    const std::string original = scratch / "isle.tss";
    std::ofstream(original, std::ios::binary) << "TSSMap001 original bytes";
    struct stat before;
    ASSERT_EQ(stat(original.c_str(), &before), 0);

    RecoveryClaim claim = ClaimNewCopy(folder);
    const std::string path = claim.GetCopyPath();
    RecoveryCopy copy;
    copy.map = Sample();
    copy.originalFile = original;
    {
        RecoveryWriter writer;
        for (int i = 0; i < 20; ++i) {
            copy.savedAt = i;
            writer.Write(path, copy);
        }
        writer.Wait();
        RecoveryCopy back;
        ASSERT_TRUE(ReadRecoveryFile(path, back));
        EXPECT_EQ(back.savedAt, 19);
        EXPECT_EQ(MapDifference(back.map, copy.map), "");
        EXPECT_EQ(writer.GetFailed(), 0);

        writer.Write(path, copy);
        writer.Remove(path);
        writer.Wait();
        EXPECT_FALSE(std::ifstream(path).good());
    }

    // A disk that fills up part way: the copy before stays whole.
    {
        RecoveryWriter writer;
        copy.savedAt = 1;
        writer.Write(path, copy);
    }
    const std::string whole = ReadBytes(path);
    {
        RecoveryWriter writer(std::make_unique<FailingWriter>(20));
        copy.map.SetTerrain(0, 0, Tiles::Plain, false);
        writer.Write(path, copy);
        writer.Wait();
        EXPECT_EQ(writer.GetFailed(), 1);
    }
    EXPECT_EQ(ReadBytes(path), whole);

    struct stat after;
    ASSERT_EQ(stat(original.c_str(), &after), 0);
    EXPECT_EQ(ReadBytes(original), "TSSMap001 original bytes");
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(scratch.List(""), (std::vector<std::string>{"isle.tss", "state"}));
}

} // namespace
