#pragma once

#include "formats/safe_file_writer.h"

#include <algorithm>
#include <cerrno>

// Fails its write(2) calls once limit bytes have gone through, as a full disk
// does.
class FailingWriter : public SafeFileWriter
{
public:
    explicit FailingWriter(std::size_t limit) : limit(limit) {}

protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override
    {
        if (written >= limit) {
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
    std::size_t written = 0;
};
