#pragma once

#include <cstddef>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <sys/types.h>

// Reads an open file descriptor through a stream. Unlike the standard streams,
// which take a read error for the end of the data, an error makes the stream
// bad, so that a reader can tell a cut-off input from a complete one.
class FileDescriptorBuffer : public std::streambuf
{
public:
    explicit FileDescriptorBuffer(int fd) : fd(fd) {}

protected:
    int_type underflow() override;

    // One read(2); tests override it to fail part way through.
    virtual ssize_t ReadSome(int fd, char* data, std::size_t size);

private:
    int fd;
    char piece[1 << 16];
};

// Everything the stream holds until its end; false when reading failed.
bool ReadWholeStream(std::istream& in, std::string& text);
