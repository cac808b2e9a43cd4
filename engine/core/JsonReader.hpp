#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The one way the engine and the game read JSON: files are checked to be regular and not too large, text
// is checked for nesting depth before it is parsed, every parse, type and range problem comes back as a
// plain message instead of an exception escaping from the JSON library, and numbers are converted only
// when they fit the wanted type.
class JsonReader {
  public:
    using Json = nlohmann::json;

    // Far above anything the game writes (the largest scene is well under 1 MB and 20 levels deep),
    // low enough that a hostile file cannot exhaust memory or the stack.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxDepth = 256;

    enum class ReadResult { Read, Missing, Failed };

    // Reads a whole regular file of at most `maxBytes`. A FIFO, a device, a folder or a file that grows past
    // the cap while being read is refused without blocking; `problem` says why ("is not a regular file").
    static ReadResult readFile(const std::filesystem::path& file, std::string& contents, std::string& problem,
                               std::size_t maxBytes = kMaxFileBytes);

    // Parses text; null with `problem` naming the line and column, the nesting depth or the number that does
    // not fit a double.
    static std::optional<Json> parse(std::string_view text, std::string& problem, int maxDepth = kMaxDepth);

    // Checked conversions of one value: nullopt when it has another JSON type or lies outside the type's
    // range.
    static std::optional<double> toDouble(const Json& j);  // finite
    static std::optional<float> toFloat(const Json& j);    // finite and inside float's range
    template <class T>
    static std::optional<T> toInt(const Json& j);  // a whole number inside T's range
    static std::optional<bool> toBool(const Json& j);
    static const std::string* toString(const Json& j);

    // A member of an object, or null when `j` is no object or lacks it.
    static const Json* member(const Json& j, std::string_view key);

    // "a number", "a text", ... for messages.
    static std::string typeName(const Json& j);
    // `j` as short printable JSON for a message (never recursing into a large value).
    static std::string shortText(const Json& j, std::size_t limit = 60);
};

template <class T>
std::optional<T> JsonReader::toInt(const Json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 ||
                static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

}  // namespace engine
