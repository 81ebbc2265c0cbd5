#pragma once

#include "formats/safe_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

// Fails its write(2) calls once limit bytes have gone through, as a full disk
// does; given a signal, it first raises that there, as a kill half way through
// a save would.
class FailingWriter : public SafeFileWriter
{
public:
    explicit FailingWriter(std::size_t limit, int signalNumber = 0)
        : limit(limit), signalNumber(signalNumber)
    {}

protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override
    {
        if (written >= limit) {
            if (signalNumber != 0)
                raise(signalNumber);
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = SafeFileWriter::WriteSome(fd, data, std::min(size, limit - written));
        if (n > 0)
            written += static_cast<std::size_t>(n);
        return n;
    }

private:
    std::size_t limit;
    int signalNumber;
    std::size_t written = 0;
};
