/*
 * Names a program's per-user config and state folders from an XDG variable or from HOME, and
 * creates a folder path one prefix at a time, asking for mode 0700.
 */
#include "formats/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// A relative value counts as unset: with no XDG_STATE_HOME and HOME=/home/u the state folder is
// /home/u/.local/state/<program>, and it is empty when neither variable works.
std::string UserFolder(const char* variable, const char* underHome, const std::string& program)
{
    const char* base = std::getenv(variable);
    if (base && base[0] == '/')
        return std::string(base) + "/" + program;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + underHome + program;
    return std::string();
}

} // namespace

std::string UserConfigFolder(const std::string& program)
{
    return UserFolder("XDG_CONFIG_HOME", "/.config/", program);
}

std::string UserStateFolder(const std::string& program)
{
    return UserFolder("XDG_STATE_HOME", "/.local/state/", program);
}

bool MakePrivateFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    // For /a/b it makes /a, then /a/b (substr to npos takes the whole path); EEXIST is not an
    // error.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // An existing final part may be a file, so only this check tells that it is a folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
