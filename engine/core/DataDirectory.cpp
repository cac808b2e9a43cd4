/*
 * Works out the user's data folder from the environment and creates it on the way. The folder is
 * resolved anew at each call, so a changed variable takes effect at once; what is remembered is
 * the last folder reported as failing, which keeps a repeated failure from filling the log.
 */
#include "engine/core/DataDirectory.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeFolder() {
    if (const char* home = environment("HOME")) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

std::filesystem::path resolve() {
    if (const char* own = environment("OFFROAD_DATA_DIR")) return own;
    // The base-directory rules say a relative value is invalid and must be ignored.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "offroad";
    return homeFolder() / ".local" / "share" / "offroad";
}

// mkdir -p, but every folder it makes is private to the user, as the base-directory rules ask.
bool createPrivate(const std::filesystem::path& folder, std::string& problem) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // For "/home/u" the steps are "/", "/home" and "/home/u"; those that exist keep their
        // mode. EEXIST also comes back for a plain file, hence the folder check after the loop.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        const int e = errno;
        problem = "cannot create '" + partial.string() + "': " + std::strerror(e);
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        problem = "'" + folder.string() + "' is not a folder";
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DataDirectory::path() {
    static std::filesystem::path lastReported;
    auto folder = resolve().lexically_normal();
    // A trailing slash leaves an empty last component: "/data/x/" becomes "/data/x", while "/"
    // stays as it is.
    if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
    std::string problem;
    if (!createPrivate(folder, problem) && folder != lastReported) {
        lastReported = folder;
        Log::error("DataDirectory: " + problem);
    }
    return folder;
}

}  // namespace engine
