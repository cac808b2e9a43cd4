/*
 * Ties a unique directory to the life of an object and offers helpers that address its entries by
 * name. The constructor creates the directory and stores its path, on which the helpers build; the
 * destructor unlocks the content and deletes it. Bytes pass in and out unchanged, without newline
 * translation.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace prefs_test {

// A fresh folder under the system's temporary directory, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a
        // string, which afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "offroad-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overloads taking an error_code report failures without throwing from the destructor.
        // Each entry is unlocked before the iterator steps into it, so locked folders can be
        // entered.
        std::error_code ec;
        // Tests lock folders and files; open them up again so that removal works without root.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string read(std::string_view name) const { return readFile(path_ / name); }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // File names directly inside the folder.
    std::set<std::string> names() const {
        // A set is sorted, so comparisons do not depend on the order in which the system lists the
        // folder.
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.insert(entry.path().filename().string());
        return found;
    }

private:
    std::filesystem::path path_;
};

}  // namespace prefs_test
