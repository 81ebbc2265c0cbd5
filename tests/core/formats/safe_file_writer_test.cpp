#include "formats/safe_file_writer.h"

#include "core/formats/failing_writer.h"
#include "core/formats/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = SafeFileWriter::Result;
using Names = std::vector<std::string>;

const std::string OldContent = "old content that must survive";
const std::string NewContent(5000, 'n');

// Hands out one byte a call, as a slow device may.
class TrickleWriter : public SafeFileWriter
{
protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t) override
    {
        return SafeFileWriter::WriteSome(fd, data, 1);
    }
};

mode_t ModeOf(const std::string& fileName)
{
    struct stat info;
    return stat(fileName.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& fileName)
{
    struct stat info;
    return lstat(fileName.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(SafeFileWriter, NewFileGetsTheContentAndTheUsualMode)
{
    ScratchFolder folder;
    const mode_t oldMask = umask(027);
    const Result result = SafeFileWriter().Write(folder / "new.tss", NewContent);
    umask(oldMask);
    EXPECT_EQ(result, Result::Written);
    EXPECT_EQ(ReadBytesOf(folder / "new.tss"), NewContent);
    EXPECT_EQ(ModeOf(folder / "new.tss"), 0640u);
    EXPECT_EQ(folder.List(), Names{"new.tss"});
}

TEST(SafeFileWriter, ReplacingKeepsTheOldMode)
{
    ScratchFolder folder;
    WriteBytes(folder / "old.tss", OldContent);
    chmod((folder / "old.tss").c_str(), 0604);
    EXPECT_EQ(TrickleWriter().Write(folder / "old.tss", NewContent), Result::Written);
    EXPECT_EQ(ReadBytesOf(folder / "old.tss"), NewContent);
    EXPECT_EQ(ModeOf(folder / "old.tss"), 0604u);
    EXPECT_EQ(folder.List(), Names{"old.tss"});
}

TEST(SafeFileWriter, AWriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{1}, NewContent.size() / 2, NewContent.size() - 1}) {
        SCOPED_TRACE(limit);
        ScratchFolder folder;
        WriteBytes(folder / "old.tss", OldContent);
        FailingWriter failing(limit);
        EXPECT_EQ(failing.Write(folder / "old.tss", NewContent), Result::WriteFailed);
        EXPECT_EQ(ReadBytesOf(folder / "old.tss"), OldContent);
        EXPECT_EQ(folder.List(), Names{"old.tss"});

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
        const std::string pointsTo = c.pointsTo ? c.pointsTo : folder / c.target;
        ASSERT_EQ(symlink(pointsTo.c_str(), (folder / c.link).c_str()), 0);
        const std::string content = NewContent + c.link;
        EXPECT_EQ(SafeFileWriter().Write(folder / c.link, content), Result::Written);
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
    for (const std::string name : {"plain/below a file", "folder", "pipe", "loop", "missing/x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SafeFileWriter().Write(folder / name, NewContent), Result::CannotOpen);
    }
    EXPECT_EQ(SafeFileWriter().Write("", NewContent), Result::CannotOpen);
    EXPECT_EQ(ReadBytesOf(folder / "plain"), OldContent);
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
    chmod(folder.path.c_str(), 0755);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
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
class InterruptedWriter : public SafeFileWriter
{
public:
    explicit InterruptedWriter(int signalNumber) : signalNumber(signalNumber) {}

protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override
    {
        const ssize_t n = SafeFileWriter::WriteSome(fd, data, std::min<std::size_t>(size, 100));
        raise(signalNumber);
        return n;
    }

private:
    int signalNumber;
};

TEST(SafeFileWriterDeathTest, ASignalDuringASaveRemovesTheTemporaryFileAndStillKills)
{
    // The child is forked, so it writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        ScratchFolder folder;
        WriteBytes(folder / "old.tss", OldContent);
        EXPECT_EXIT(
            {
                RemoveTemporaryFilesOnSignals();
                InterruptedWriter(signalNumber).Write(folder / "old.tss", NewContent);
                std::exit(0);
            },
            testing::KilledBySignal(signalNumber), "");
        EXPECT_EQ(folder.List(), Names{"old.tss"});
        EXPECT_EQ(ReadBytesOf(folder / "old.tss"), OldContent);
    }
}

} // namespace
