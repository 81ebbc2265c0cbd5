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
    RemoveTemporaryFilesOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = RunTssmap(args, std::cout, std::cerr);
    // An error the system reports only when the output is closed is a failure too.
    if ((std::fflush(stdout) != 0 || close(STDOUT_FILENO) != 0) && status == 0) {
        std::cerr << "tssmap: the output could not be written\n";
        status = 2;
    }
    return status;
}
