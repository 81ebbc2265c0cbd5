#include "formats/recovery_file.h"
#include "formats/recovery_store.h"

#include "core/formats/failing_writer.h"
#include "core/formats/recovery_round_trip.h"
#include "core/formats/same_map.h"
#include "core/formats/scratch_folder.h"
#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

void PutLe(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A recovery file for a map of the given size with empty texts, the layers'
// runs as given and the trailer that counts them.
std::string Craft(std::uint32_t width, std::uint32_t height, const std::string& runs)
{
    std::string out = "TSSRecov01";
    PutLe(out, 1765800000, 8);
    PutLe(out, width, 4);
    PutLe(out, height, 4);
    PutLe(out, 0, 4);
    out += std::string(16, '\0'); // four empty texts
    out += runs;
    PutLe(out, out.size(), 4);
    return out;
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
        // A count of one in two bytes: never written, so never read.
        {"a varint in more bytes than it needs",
         Craft(1, 1, std::string("\0\x81\0\0\x01\0\x01", 7))},
    };
    for (const auto& b : broken)
        EXPECT_FALSE(DecodeRecovery(b.bytes, back)) << b.what;
    ASSERT_TRUE(DecodeRecovery(Craft(1, 1, std::string("\0\x01\0\x01\0\x01", 6)), back));
}

// Decodes with room for 256 MB more than the process holds, and ends the
// process: 0 for a refused copy; an allocation past the room aborts it.
[[noreturn]] void DecodeWithLittleMemory(const std::string& bytes)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (256 << 20);
    const rlimit cap{room, room};
    setrlimit(RLIMIT_AS, &cap);
    RecoveryCopy copy;
    std::exit(DecodeRecovery(bytes, copy) ? 1 : 0);
}

// A few bytes declaring the largest map, whose runs fill two layers but not
// the third, are refused before the map (a hundred million cells, more than a
// gigabyte) is made: the decoder runs here with far less memory than that.
TEST(RecoveryFileTest, ACopyWhoseRunsFallShortCostsNoMemory)
{
    const std::string all = "\x80\xC2\xD7\x2F"; // 100000000 as a varint
    const std::string bytes = Craft(MaxMapSide, MaxMapSide,
                                    std::string("\x01", 1) + all + std::string("\x01", 1) + all +
                                        std::string("\x00\x05", 2));
    EXPECT_EXIT(DecodeWithLittleMemory(bytes), testing::ExitedWithCode(0), "");
}

// Replays the committed seed corpus of the recovery fuzz target, so that
// every build runs it.
TEST(RecoveryFileTest, EverySeedDecodesAndRoundTripsOrIsRefused)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("fuzz/recovery"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(CheckRecoveryRoundTrip(ReadBytesOf(entry.path().string())), "");
        ++seeds;
    }
    EXPECT_GE(seeds, 10);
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

// Fails its read(2) calls once limit bytes have come through, as a bad disk does.
class FailingReader : public RecoveryFileReader
{
public:
    explicit FailingReader(std::size_t limit) : limit(limit) {}

protected:
    ssize_t ReadSome(int fd, char* data, std::size_t size) override
    {
        if (done >= limit) {
            errno = EIO;
            return -1;
        }
        const ssize_t n = RecoveryFileReader::ReadSome(fd, data, std::min(size, limit - done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        return n;
    }

private:
    std::size_t limit;
    std::size_t done = 0;
};

// Whatever lies in the folder under a copy's name, the reader returns at once
// with a reason: it never opens anything but a regular file, never follows a
// link, never reads past what the file's declared map allows, and a read
// error is an answer, not an exception.
TEST_F(RecoveryStoreTest, TheReaderRefusesWhatIsNotAWholeRegularCopy)
{
    RecoveryCopy copy;
    copy.map = Sample();
    const std::string good = EncodeRecovery(copy);
    WriteBytes(scratch / "good.tssrecovery", good);
    ASSERT_EQ(mkdir((scratch / "folder.tssrecovery").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((scratch / "fifo.tssrecovery").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (scratch / "zero.tssrecovery").c_str()), 0);
    ASSERT_EQ(
        symlink((scratch / "good.tssrecovery").c_str(), (scratch / "link.tssrecovery").c_str()), 0);
    WriteBytes(scratch / "cut.tssrecovery", good.substr(0, good.size() - 1));
    WriteBytes(scratch / "other.tssrecovery", "TSSMap001 not a copy at all, but long enough");
    // A one-cell copy's header on a file of 200 MB (sparse: it costs no disk).
    WriteBytes(scratch / "huge.tssrecovery", Craft(1, 1, ""));
    ASSERT_EQ(truncate((scratch / "huge.tssrecovery").c_str(), 200 << 20), 0);

    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.tssrecovery", "is a folder"},
        {"fifo.tssrecovery", "is not a regular file"},
        {"zero.tssrecovery", "is a symbolic link"},
        {"link.tssrecovery", "is a symbolic link"},
        {"cut.tssrecovery", "is not a whole recovery copy"},
        {"other.tssrecovery", "is not a recovery copy"},
        {"huge.tssrecovery", "is larger than a copy of its map can be"},
        {"missing.tssrecovery", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecoveryCopy back;
        std::string reason;
        EXPECT_FALSE(ReadRecoveryFile(scratch / c.name, back, &reason));
        EXPECT_EQ(reason, c.reason);
    }

    RecoveryCopy back;
    std::string reason;
    ASSERT_TRUE(ReadRecoveryFile(scratch / "good.tssrecovery", back, &reason)) << reason;
    EXPECT_EQ(MapDifference(back.map, copy.map), "");
    for (const std::size_t limit : {std::size_t{0}, std::size_t{10}, good.size() - 1}) {
        SCOPED_TRACE(limit);
        EXPECT_FALSE(FailingReader(limit).Read(scratch / "good.tssrecovery", back, reason));
        EXPECT_EQ(reason, "Input/output error");
    }
}

// The folder holds the user's work: it is used only when it is the user's
// own real folder, closed to everyone else. The owner comes through the seam
// (tests cannot make a folder of another user's).
TEST_F(RecoveryStoreTest, OnlyAPrivateFolderOfTheUsersOwnIsUsed)
{
    const uid_t me = geteuid();
    ASSERT_EQ(mkdir((scratch / "mine").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((scratch / "shared").c_str(), 0700), 0);
    ASSERT_EQ(chmod((scratch / "shared").c_str(), 0770), 0);
    ASSERT_EQ(mkdir((scratch / "open").c_str(), 0700), 0);
    ASSERT_EQ(chmod((scratch / "open").c_str(), 01777), 0);
    ASSERT_EQ(symlink((scratch / "mine").c_str(), (scratch / "link").c_str()), 0);
    WriteBytes(scratch / "file", "x");
    const struct
    {
        const char* folder;
        uid_t user;
        const char* problem;
    } cases[] = {
        {"mine", me, ""},
        {"missing", me, ""}, // made private when the first copy is taken
        {"mine", me + 1, "belongs to another user"},
        {"shared", me, "can be written by other users"},
        {"open", me, "can be written by other users"},
        {"link", me, "is a symbolic link"},
        {"file", me, "is not a folder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecoveryFolderProblem(scratch / c.folder, c.user), c.problem)
            << c.folder << " for user " << c.user;

    // A copy left in a folder that is not private is not offered, and none is written there.
    for (const char* name : {"open", "link"}) {
        SCOPED_TRACE(name);
        WriteBytes(scratch / "mine/1-1-0.tssrecovery", EncodeRecovery(RecoveryCopy{}));
        EXPECT_TRUE(ClaimLeftCopies(scratch / name).empty());
        EXPECT_TRUE(ClaimNewCopy(scratch / name).GetCopyPath().empty());
    }
    EXPECT_EQ(scratch.List("open"), std::vector<std::string>{});
    EXPECT_EQ(scratch.List("mine"), std::vector<std::string>{"1-1-0.tssrecovery"});
    EXPECT_EQ(ClaimLeftCopies(scratch / "mine").size(), 1u);
}

// Copies are readable by the user alone, whatever the umask; a lock file that
// is a link is not followed (it would create or lock a file elsewhere).
TEST_F(RecoveryStoreTest, CopiesArePrivateAndLocksAreNeverLinks)
{
    const mode_t oldMask = umask(0);
    RecoveryClaim claim = ClaimNewCopy(folder);
    {
        RecoveryWriter writer;
        writer.Write(claim.GetCopyPath(), RecoveryCopy{});
    }
    umask(oldMask);
    struct stat info;
    ASSERT_EQ(stat(claim.GetCopyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(claim.GetLockPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    claim.Discard();

    WriteBytes(folder + "/5-5-0.tssrecovery", EncodeRecovery(RecoveryCopy{}));
    ASSERT_EQ(symlink((scratch / "elsewhere").c_str(), (folder + "/5-5-0.lock").c_str()), 0);
    EXPECT_TRUE(ClaimLeftCopies(folder).empty());
    EXPECT_FALSE(Exists(scratch / "elsewhere"));
}

// A copy that cannot be read is renamed out of the way with its bytes, its
// lock goes, and it is not offered again; a second one of the same name does
// not replace the first.
TEST_F(RecoveryStoreTest, ACopyThatCannotBeReadIsSetAsideNotLost)
{
    ASSERT_FALSE(ClaimNewCopy(folder).GetCopyPath().empty()); // makes the folder
    const std::string copy = folder + "/7-7-0.tssrecovery";
    for (const char* bytes : {"first", "second"}) {
        WriteBytes(copy, bytes);
        std::vector<RecoveryClaim> left = ClaimLeftCopies(folder);
        ASSERT_EQ(left.size(), 1u);
        RecoveryCopy back;
        EXPECT_FALSE(ReadRecoveryFile(copy, back));
        EXPECT_FALSE(left[0].SetAside().empty());
        EXPECT_TRUE(ClaimLeftCopies(folder).empty());
    }
    const std::vector<std::string> names = scratch.List("state/TSSMapEditor/recovery");
    EXPECT_EQ(std::count(names.begin(), names.end(), "7-7-0.tssrecovery.unreadable"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "7-7-0.tssrecovery.unreadable-1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "7-7-0.lock"), 0);
    EXPECT_EQ(ReadBytesOf(copy + ".unreadable"), "first");
    EXPECT_EQ(ReadBytesOf(copy + ".unreadable-1"), "second");

    // A folder of the copy's name goes aside the same way.
    ASSERT_EQ(mkdir(copy.c_str(), 0700), 0);
    std::vector<RecoveryClaim> left = ClaimLeftCopies(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].SetAside(), copy + ".unreadable-2");
    EXPECT_TRUE(ClaimLeftCopies(folder).empty());
}

} // namespace
