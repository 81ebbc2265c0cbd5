/*
 * Takes a file's identity with stat, which follows symbolic links, and compares identities field
 * by field, so a new file, size or modification time makes them differ.
 */
#include "formats/file_identity.h"

#include <sys/stat.h>

FileIdentity FileIdentity::Of(const std::string& fileName)
{
    FileIdentity identity;
    struct stat info;
    // On failure every field stays zero and known false, so two unreadable names compare equal.
    if (stat(fileName.c_str(), &info) != 0)
        return identity;
    identity.known = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<long>(info.st_mtim.tv_nsec);
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return known == other.known && device == other.device && inode == other.inode &&
           size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
}
