#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents, never a mix.
class AtomicFile {
public:
    // Writes `contents` to a temporary file in the same folder, flushes (fsync), renames over `path`,
    // then fsyncs the folder. An existing file keeps its permission bits; a new one gets 0666 less the umask.
    // Returns false and fills `error` on any failure; the old file is then untouched, except when only the
    // final folder flush failed (the error says so): the new contents are then in place.
    static bool write(const std::filesystem::path& path, std::string_view contents,
                      std::string* error = nullptr);

    // Removes temporary files that an interrupted write of `path` by a process no longer running left behind.
    // Returns how many were removed.
    static std::size_t removeStaleTemporaries(const std::filesystem::path& path);

    // The prefix every temporary file of `path` starts with (".<name>.tmp-"), in the same folder.
    static std::string temporaryPrefix(const std::filesystem::path& path);
};

}  // namespace engine
