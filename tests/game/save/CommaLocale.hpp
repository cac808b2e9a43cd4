#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace game::testing {

// Switches the C and C++ locales of the process to one whose decimal separator is a comma. Uses an
// installed locale when there is one; otherwise compiles de_DE.UTF-8 into a folder of the test with
// localedef (from the glibc sources of the "locales" package) and points LOCPATH at it.
// Returns the locale's name, or an empty text when no comma locale can be had.
inline std::string switchToCommaLocale(const std::filesystem::path& scratch) {
    const auto tryLocale = [](const char* name) -> bool {
        if (std::setlocale(LC_ALL, name) == nullptr) return false;
        const std::lconv* conventions = std::localeconv();
        if (conventions == nullptr || std::string(conventions->decimal_point) != ",") {
            std::setlocale(LC_ALL, "C");
            return false;
        }
        try {
            std::locale::global(std::locale(name));
        } catch (const std::exception&) {
            std::setlocale(LC_ALL, "C");
            return false;
        }
        return true;
    };
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                             "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8", "de_DE"}) {
        if (tryLocale(name)) return name;
    }
    const std::filesystem::path folder = scratch / "locales";
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "";
    ::setenv("LOCPATH", folder.c_str(), 1);
    if (tryLocale("de_DE.UTF-8")) return "de_DE.UTF-8";
    return "";
}

inline void restoreClassicLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace game::testing
