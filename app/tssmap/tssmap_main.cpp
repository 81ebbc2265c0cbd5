#include "formats/safe_file_writer.h"
#include "tssmap.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

// A standard stream that was closed gets /dev/null opened the wrong way round
// in its place: using it then fails as a closed one would, and no file the
// program opens can take its number and receive its output by mistake.
void FillClosedStandardStreams()
{
    for (const int fd : {0, 1, 2})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
}

} // namespace

int main(int argc, char** argv)
{
    FillClosedStandardStreams();
    int status = 2;
    try {
        RemoveTemporaryFilesOnSignals();
        const std::vector<std::string> args(argv + 1, argv + argc);
        status = RunTssmap(args, std::cout, std::cerr);
    } catch (...) {
        // RunTssmap reports what its commands throw; this is for what is left
        // (no memory for the arguments, a message that could not be written).
        std::fputs("tssmap: stopped by an unexpected error\n", stderr);
        return 2;
    }
    // An error the system reports only when the output is closed is a failure
    // too, whatever the command found, unless a failure was reported already.
    if ((std::fflush(stdout) != 0 || close(STDOUT_FILENO) != 0) && status != 2) {
        std::cerr << "tssmap: the output could not be written\n";
        status = 2;
    }
    return status;
}
