#pragma once

#include <cstdint>
#include <string>

// What tells one state of a file from another without reading it: the device
// and inode (a file replaced by another under the same name has a new one),
// the size and the modification time to the nanosecond. Unknown for a name
// that could not be looked at, such as a file that does not exist.
struct FileIdentity
{
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    // The file the name leads to now (a symbolic link is followed).
    static FileIdentity Of(const std::string& fileName);

    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};
