/*
 * Reads a file descriptor through a stream buffer one piece at a time; a failed read throws out of
 * underflow, so the istream turns bad, and ReadWholeStream then returns false instead of a short
 * text.
 */
#include "file_descriptor_buffer.h"

#include <cerrno>
#include <istream>
#include <string>
#include <system_error>
#include <unistd.h>

FileDescriptorBuffer::int_type FileDescriptorBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    ssize_t n;
    // A read cut short by a signal is retried rather than taken as a failure.
    do
        n = ReadSome(fd, piece, sizeof piece);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        // The stream catches it and turns bad.
        throw std::system_error(errno, std::generic_category(), "read");
    if (n == 0)
        return traits_type::eof();
    setg(piece, piece, piece + n);
    return traits_type::to_int_type(*gptr());
}

ssize_t FileDescriptorBuffer::ReadSome(int fd, char* data, std::size_t size)
{
    return read(fd, data, size);
}

bool ReadWholeStream(std::istream& in, std::string& text)
{
    char piece[1 << 14];
    text.clear();
    do {
        in.read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    } while (in);
    return !in.bad();
}
