/*
 * Tests SafeFileWriter saving single files and sets of files. Small subclasses override its seams:
 * WriteSome for short writes, Rename to raise a signal mid-set, and Status to make paths seem
 * owned by another user. FailingWriter, given a byte limit and optionally a signal, stands for a
 * full disk or an interrupted save. Each test works in a fresh ScratchFolder and checks the result
 * code, the bytes and mode of the targets, and the folder listing, which shows any temporary file
 * left behind. Death tests run the save in a forked child and check the folder afterwards.
 */
#include "formats/safe_file_writer.h"

#include "core/formats/failing_writer.h"
#include "core/formats/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = SafeFileWriter::Result;
using Names = std::vector<std::string>;

// Differs from NewContent in content and size, so reading a file back shows which version
// survived.
const std::string OldContent = "old content that must survive";
// At 5000 bytes the failure limits below fall inside the content, and TrickleWriter needs 5000
// calls to write it.
const std::string NewContent(5000, 'n');

// Hands out one byte a call, as a slow device may.
class TrickleWriter : public SafeFileWriter
{
protected:
    // Ignores the size asked for and passes 1, so the writer must keep calling until every byte is
    // through.
    ssize_t WriteSome(int fd, const char* data, std::size_t) override
    {
        return SafeFileWriter::WriteSome(fd, data, 1);
    }
};

// Keeps the setuid, setgid and sticky bits as well as the permissions, and gives 0 when stat
// fails, so a missing file matches no expected mode.
mode_t ModeOf(const std::string& fileName)
{
    struct stat info;
    return stat(fileName.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// lstat examines the link itself, not its target; a missing path gives false.
bool IsLink(const std::string& fileName)
{
    struct stat info;
    return lstat(fileName.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(SafeFileWriter, NewFileGetsTheContentAndTheUsualMode)
{
    ScratchFolder folder;
    // 0666 masked by 027 is 0640, the mode the check below expects, so the new file is made with
    // the ordinary creation mode under the current umask.
    const mode_t oldMask = umask(027);
    const Result result = SafeFileWriter().Write(folder / "new.tss", NewContent);
    umask(oldMask);
    EXPECT_EQ(result, Result::Written);
    EXPECT_EQ(ReadBytesOf(folder / "new.tss"), NewContent);
    EXPECT_EQ(ModeOf(folder / "new.tss"), 0640u);
    // Only the target is listed, so no temporary file remains.
    EXPECT_EQ(folder.List(), Names{"new.tss"});
}

TEST(SafeFileWriter, ReplacingKeepsTheOldMode)
{
    ScratchFolder folder;
    WriteBytes(folder / "old.tss", OldContent);
    // 0604 is a mode the umask would not produce, so finding it afterwards shows the old mode was
    // carried over; the trickle also checks that short writes are finished.
    chmod((folder / "old.tss").c_str(), 0604);
    EXPECT_EQ(TrickleWriter().Write(folder / "old.tss", NewContent), Result::Written);
    EXPECT_EQ(ReadBytesOf(folder / "old.tss"), NewContent);
    EXPECT_EQ(ModeOf(folder / "old.tss"), 0604u);
    EXPECT_EQ(folder.List(), Names{"old.tss"});
}

TEST(SafeFileWriter, AWriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    // Fails before the first byte, after one byte, at 2500 and at 4999, one byte short of the end.
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{1}, NewContent.size() / 2, NewContent.size() - 1}) {
        SCOPED_TRACE(limit);
        ScratchFolder folder;
        WriteBytes(folder / "old.tss", OldContent);
        FailingWriter failing(limit);
        EXPECT_EQ(failing.Write(folder / "old.tss", NewContent), Result::WriteFailed);
        EXPECT_EQ(ReadBytesOf(folder / "old.tss"), OldContent);
        EXPECT_EQ(folder.List(), Names{"old.tss"});

        // A target that did not exist: a failed save must not leave an empty or partial new file.
        FailingWriter failingAgain(limit);
        EXPECT_EQ(failingAgain.Write(folder / "new.tss", NewContent), Result::WriteFailed);
        EXPECT_EQ(folder.List(), Names{"old.tss"}) << "no new file is made";
    }
}

TEST(SafeFileWriter, SymbolicLinksAreWrittenThrough)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "links");
    std::filesystem::create_directory(folder / "maps");
    WriteBytes(folder / "maps/target.tss", OldContent);
    const struct
    {
        const char* link;
        const char* pointsTo;
        const char* target;
    } cases[] = {
        {"links/absolute", nullptr, "maps/target.tss"},
        {"links/relative", "../maps/target.tss", "maps/target.tss"},
        {"links/chain", "relative", "maps/target.tss"},
        {"links/dangling", "../maps/created.tss", "maps/created.tss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A null pointsTo makes an absolute link to the target; links/chain points to
        // links/relative, which in turn points to the map.
        const std::string pointsTo = c.pointsTo ? c.pointsTo : folder / c.target;
        ASSERT_EQ(symlink(pointsTo.c_str(), (folder / c.link).c_str()), 0);
        const std::string content = NewContent + c.link;
        EXPECT_EQ(SafeFileWriter().Write(folder / c.link, content), Result::Written);
        // The link stays a link, so the save replaced the file it points to, and a dangling link's
        // target is created.
        EXPECT_TRUE(IsLink(folder / c.link));
        EXPECT_EQ(ReadBytesOf(folder / c.target), content);
    }
    EXPECT_EQ(folder.List("maps"), (Names{"created.tss", "target.tss"}));
    EXPECT_EQ(folder.List("links"), (Names{"absolute", "chain", "dangling", "relative"}));
}

TEST(SafeFileWriter, TargetsThatCannotBeWrittenAreRefusedUntouched)
{
    ScratchFolder folder;
    WriteBytes(folder / "plain", OldContent);
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(symlink("loop", (folder / "loop").c_str()), 0);
    // A path under a regular file, a folder, a FIFO, a link to itself, and a path in a folder that
    // does not exist.
    for (const std::string name : {"plain/below a file", "folder", "pipe", "loop", "missing/x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SafeFileWriter().Write(folder / name, NewContent), Result::CannotOpen);
    }
    EXPECT_EQ(SafeFileWriter().Write("", NewContent), Result::CannotOpen);
    EXPECT_EQ(ReadBytesOf(folder / "plain"), OldContent);
    // The listing is unchanged and the folder stays empty, so no temporary was made anywhere.
    EXPECT_EQ(folder.List(), (Names{"folder", "loop", "pipe", "plain"}));
    EXPECT_EQ(folder.List("folder"), Names{});
}

// A folder that refuses new files: the old file in it, although itself
// writable, must keep its bytes. Root ignores permission bits, so as root the
// save runs in a child process that has given up root.
TEST(SafeFileWriter, AReadOnlyFolderKeepsTheOldFile)
{
    ScratchFolder folder;
    const std::string sub = folder / "read-only";
    std::filesystem::create_directory(sub);
    WriteBytes(sub + "/old.tss", OldContent);
    chmod((sub + "/old.tss").c_str(), 0666);
    chmod(sub.c_str(), 0555);
    // The scratch folder becomes 0755 so the child can still reach the read-only folder after it
    // gives up root.
    chmod(folder.path.c_str(), 0755);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid comes before setuid because the group can no longer be changed once root is gone;
        // exit code 100 reports that the switch failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        // The Result is returned as the exit status, so its values must fit in an exit code and
        // stay apart from 100.
        _exit(static_cast<int>(SafeFileWriter().Write(sub + "/old.tss", NewContent)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "cannot give up root to test permissions";
    EXPECT_EQ(static_cast<Result>(WEXITSTATUS(status)), Result::CannotOpen);
    EXPECT_EQ(ReadBytesOf(sub + "/old.tss"), OldContent);
    EXPECT_EQ(folder.List("read-only"), Names{"old.tss"});
}

// Delivers a signal to the process half way through the content.
TEST(SafeFileWriterDeathTest, ASignalDuringASaveRemovesTheTemporaryFileAndStillKills)
{
    // The child is forked, so it writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        ScratchFolder folder;
        WriteBytes(folder / "old.tss", OldContent);
        // If the signal kills the child as expected, exit(0) is never reached; a clean exit fails
        // the check.
        EXPECT_EXIT(
            {
                RemoveTemporaryFilesOnSignals();
                FailingWriter(100, signalNumber).Write(folder / "old.tss", NewContent);
                std::exit(0);
            },
            testing::KilledBySignal(signalNumber), "");
        // Only the old file is listed, so the handler removed the temporary before the process
        // died.
        EXPECT_EQ(folder.List(), Names{"old.tss"});
        EXPECT_EQ(ReadBytesOf(folder / "old.tss"), OldContent);
    }
}

} // namespace

// A set of files named "0" to "count - 1" in the folder, each of them the
// content with its name appended.
std::vector<FileToWrite> SetOfFiles(const ScratchFolder& folder, int count,
                                    const std::string& content)
{
    std::vector<FileToWrite> files;
    for (int i = 0; i < count; ++i)
        files.push_back({folder / std::to_string(i), FixedContent(content + std::to_string(i))});
    return files;
}

TEST(SafeFileWriterSet, AFailureAnywhereLeavesEveryOldFileAndMakesNone)
{
    // Three old files, the set adds a fourth: "0" to "3".
    const auto makeOldFiles = [](const ScratchFolder& folder) {
        for (const char* name : {"0", "1", "2"})
            WriteBytes(folder / name, OldContent + name);
    };
    // Each file is NewContent plus a one-digit name, 5001 bytes; "full in the third file" gives
    // 2*5001+10 = 10012, 10 bytes into the third, and "full at the last byte" gives 20003.
    const std::size_t fileSize = NewContent.size() + 1;
    const struct
    {
        const char* name;
        std::size_t limit;   // bytes written before the disk is full
        const char* blocked; // a target that is a folder
        Result result;
    } cases[] = {
        {"full at once", 0, nullptr, Result::WriteFailed},
        {"full in the third file", 2 * fileSize + 10, nullptr, Result::WriteFailed},
        {"full at the last byte", 4 * fileSize - 1, nullptr, Result::WriteFailed},
        {"the last target a folder", SIZE_MAX, "3", Result::CannotOpen},
        {"the second target a folder", SIZE_MAX, "1", Result::CannotOpen},
        {"nothing wrong", SIZE_MAX, nullptr, Result::Written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        makeOldFiles(folder);
        if (c.blocked) {
            // "3" is not among the old files, so the remove does nothing and only the folder is
            // made.
            std::filesystem::remove(folder / c.blocked);
            std::filesystem::create_directory(folder / c.blocked);
        }
        // Taken after the blocking folder is made, so a failed set must leave exactly this
        // listing.
        const Names before = folder.List();
        FailingWriter writer(c.limit);
        EXPECT_EQ(writer.Write(SetOfFiles(folder, 4, NewContent)), c.result);
        if (c.result == Result::Written) {
            EXPECT_EQ(folder.List(), (Names{"0", "1", "2", "3"}));
            for (const char* name : {"0", "1", "2", "3"})
                EXPECT_EQ(ReadBytesOf(folder / name), NewContent + name);
            continue;
        }
        EXPECT_EQ(folder.List(), before);
        for (const char* name : {"0", "1", "2"}) {
            // A target blocked by a folder has no old bytes to compare.
            if (!c.blocked || std::string(name) != c.blocked) {
                EXPECT_EQ(ReadBytesOf(folder / name), OldContent + name);
            }
        }
    }
}

TEST(SafeFileWriterSetDeathTest, ASignalWhileASetIsWrittenRemovesEveryTemporaryFile)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    // Nine files, as a TMX export writes; the signal comes in the last.
    const int count = 9;
    // 8*5001+100 = 40108, so the signal comes 100 bytes into the ninth file after eight have been
    // written whole.
    const std::size_t limit = (count - 1) * (NewContent.size() + 1) + 100;
    ScratchFolder folder;
    for (int i = 0; i < count; ++i)
        WriteBytes(folder / std::to_string(i), OldContent);
    EXPECT_EXIT(
        {
            RemoveTemporaryFilesOnSignals();
            FailingWriter(limit, SIGTERM).Write(SetOfFiles(folder, count, NewContent));
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    // Only the nine old names remain, so the temporaries of all nine files went, including those
    // already complete.
    EXPECT_EQ(folder.List(), (Names{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(ReadBytesOf(folder / std::to_string(i)), OldContent);
}

// Raises a signal after the first rename of a set.
class SignalWhileRenaming : public SafeFileWriter
{
protected:
    // Renames first and then raises, so the signal arrives after one target has been replaced and
    // while the others are still waiting.
    int Rename(const std::string& from, const std::string& to) override
    {
        const int result = SafeFileWriter::Rename(from, to);
        if (++renames == 1)
            raise(SIGTERM);
        return result;
    }

private:
    int renames = 0;
};

TEST(SafeFileWriterSetDeathTest, ASignalWhileTheSetIsRenamedWaitsForTheWholeSet)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    ScratchFolder folder;
    for (const char* name : {"0", "1", "2"})
        WriteBytes(folder / name, OldContent);
    EXPECT_EXIT(
        {
            RemoveTemporaryFilesOnSignals();
            SignalWhileRenaming().Write(SetOfFiles(folder, 3, NewContent));
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
    // All three files hold the new content, so the signal took effect only after the whole set had
    // been renamed, not halfway through it.
    EXPECT_EQ(folder.List(), (Names{"0", "1", "2"}));
    for (const char* name : {"0", "1", "2"})
        EXPECT_EQ(ReadBytesOf(folder / name), NewContent + name);
}

// Shows chosen paths as owned by other users.
class OwnersWriter : public SafeFileWriter
{
public:
    // Pairs of an exact path and the owner its status should show.
    std::vector<std::pair<std::string, uid_t>> owners;

protected:
    int Status(const std::string& path, bool followLinks, struct stat& info) override
    {
        const int result = SafeFileWriter::Status(path, followLinks, info);
        // Only a successful status for an exactly matching path is changed; every other path keeps
        // its real owner.
        for (const auto& [owned, owner] : owners)
            if (result == 0 && path == owned)
                info.st_uid = owner;
        return result;
    }
};

// A link that another user has put into a shared sticky folder such as /tmp
// is not followed, as the system would not follow it: the save would replace
// the file it points to, which that user may not write. The owners are given
// by the seam and, where the test runs as root, for real.
TEST(SafeFileWriter, LinksInASharedStickyFolderAreFollowedOnlyWhereTheSystemWould)
{
    const uid_t me = geteuid();
    // Any id different from the test's own works as the other user.
    const uid_t other = me == 65534 ? 65533 : 65534;
    const struct
    {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool throughOwnLink; // the save names our own link to the planted one
        bool followed;
    } cases[] = {
        {"another user's link in a shared sticky folder", 01777, me, other, false, false},
        {"the same, reached through a link of ours", 01777, me, other, true, false},
        {"a link of the folder's owner", 01777, other, other, false, true},
        {"our own link", 01777, other, me, false, true},
        {"a folder that is not sticky", 0777, me, other, false, true},
        {"a sticky folder that not everyone may write", 01775, me, other, false, true},
    };
    // The real pass needs root, because only root can give files to another user; otherwise only
    // the seam is used.
    for (const bool real : {false, true}) {
        if (real && me != 0)
            continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (real ? ", for real" : ", through the seam"));
            ScratchFolder folder;
            const std::string shared = folder / "shared";
            std::filesystem::create_directory(shared);
            chmod(shared.c_str(), c.folderMode);
            WriteBytes(folder / "secret.txt", OldContent);
            const std::string planted = shared + "/shared.tss";
            // planted points at secret.txt, and mine.tss points at planted, so a followed save
            // changes secret.txt.
            ASSERT_EQ(symlink((folder / "secret.txt").c_str(), planted.c_str()), 0);
            ASSERT_EQ(symlink(planted.c_str(), (folder / "mine.tss").c_str()), 0);

            OwnersWriter writer;
            if (real) {
                ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
                ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
                ASSERT_EQ(lchown(planted.c_str(), c.linkOwner, c.linkOwner), 0);
            } else {
                // Here the owners are changed only in what Status reports; the files on disk stay
                // the test's own.
                writer.owners = {{shared, c.folderOwner}, {planted, c.linkOwner}};
            }
            const Result result =
                writer.Write(c.throughOwnLink ? folder / "mine.tss" : planted, NewContent);
            EXPECT_EQ(result, c.followed ? Result::Written : Result::CannotOpen);
            EXPECT_EQ(ReadBytesOf(folder / "secret.txt"), c.followed ? NewContent : OldContent);
            // Whether followed or not, the planted link is never replaced by a regular file.
            EXPECT_TRUE(IsLink(planted));
            EXPECT_EQ(folder.List(), (Names{"mine.tss", "secret.txt", "shared"}));
            EXPECT_EQ(folder.List("shared"), Names{"shared.tss"});
        }
    }
}
