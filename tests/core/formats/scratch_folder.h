/*
 * Gives file tests a private temporary folder and small helpers that write, read and check files
 * by name. ScratchFolder makes a uniquely named folder when constructed. On destruction it gives
 * the owner full rights over everything inside, then removes the tree, so tests that make files
 * read-only still clean up. The free functions take any path, usually one built with operator/.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tss-test-XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place; if it fails, path stays empty.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder()
    {
        // The error_code overloads keep the destructor from throwing, and a missing or unreadable
        // folder is skipped silently.
        std::error_code error;
        // Owner rights are added before removal, since remove_all may be unable to delete entries
        // in a folder whose write or execute bits were taken away.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path, error);
    }
    // Copying is deleted so that only one object ever removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Joins with a plain slash, so a name such as "a/b" gives a nested path.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // The names in the folder, sorted.
    std::vector<std::string> List(const std::string& sub = "") const
    {
        std::vector<std::string> names;
        // Lists only direct entries, not recursively, and throws if the folder is missing because
        // no error_code is passed.
        for (const auto& entry : std::filesystem::directory_iterator(path + "/" + sub))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string path;
};

inline void WriteBytes(const std::string& fileName, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, which flushes the bytes.
    std::ofstream(fileName, std::ios::binary) << bytes;
}

inline std::string ReadBytesOf(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& fileName)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(fileName, error));
}

// The committed test data folder, tests/data.
inline std::string TestDataPath(const std::string& name)
{
    const std::filesystem::path here(__FILE__);
    // Climbs three levels from this header's own path (tests/core/formats) to tests, then goes
    // into data.
    return (here.parent_path().parent_path().parent_path() / "data" / name).string();
}
