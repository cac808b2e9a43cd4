/*
 * Loads JSON in two separate steps and reads values out of it. readFile brings a regular file of
 * bounded size into memory; parse measures the nesting before the library builds a tree, then
 * turns the library's exceptions into a message. The converters take a parsed value and give an
 * empty result when its type or range does not fit, while typeName and shortText supply wording
 * for messages about it.
 */
#include "engine/core/JsonReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

std::string errnoText(int e) {
    return std::string(std::strerror(e));
}

// Bracket depth outside strings, so that a file of a million '[' is refused before the parser builds
// anything. Linear, no allocation.
bool depthWithin(std::string_view text, int maxDepth, std::size_t& where) {
    // Brackets inside strings must not count, hence the quote and escape tracking: in "a\"[" the
    // backslash shields the quote, so the string goes on and the [ is skipped. Mismatched brackets
    // are left to the parser.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" stops at offset 2, the first bracket too many.
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// "line 3, column 7" for a byte offset.
std::string position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string plainMessage(const char* what) {
    std::string m = what;
    if (m.rfind("[json.exception", 0) == 0)
        if (auto close = m.find("] "); close != std::string::npos) m.erase(0, close + 2);
    return m;
}

}  // namespace

// Missing is kept apart from Failed and leaves `problem` alone, so the caller decides whether
// absence is an error. `contents` stays empty unless the result is Read.
JsonReader::ReadResult JsonReader::readFile(const std::filesystem::path& file, std::string& contents,
                                            std::string& problem, std::size_t maxBytes) {
    contents.clear();
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int e = errno;
        if (e == ENOENT) return ReadResult::Missing;
        problem = "cannot be opened (" + errnoText(e) + ")";
        return ReadResult::Failed;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Examines the open descriptor, not the path, so the checks and the reads concern the same
    // file even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = "cannot be examined (" + errnoText(errno) + ")";
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        return ReadResult::Failed;
    }
    // Refuses by size before reading anything. The loop checks again, since the file can grow
    // after this point.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        problem = "is too large (" + std::to_string(info.st_size) + " bytes, at most " +
                  std::to_string(maxBytes) + " are read)";
        return ReadResult::Failed;
    }
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            const int e = errno;
            // A signal interrupted the read before any data arrived; try again.
            if (e == EINTR) continue;
            problem = "cannot be read (" + errnoText(e) + ")";
            contents.clear();
            return ReadResult::Failed;
        }
        if (contents.size() + std::size_t(got) > maxBytes) {
            problem = "is too large (more than " + std::to_string(maxBytes) + " bytes)";
            contents.clear();
            return ReadResult::Failed;
        }
        contents.append(buffer, std::size_t(got));
    }
    return ReadResult::Read;
}

std::optional<JsonReader::Json> JsonReader::parse(std::string_view text, std::string& problem, int maxDepth) {
    std::size_t deep = 0;
    if (!depthWithin(text, maxDepth, deep)) {
        problem = "nests deeper than " + std::to_string(maxDepth) + " levels at " + position(text, deep);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        problem = "syntax error: " + plainMessage(e.what());
    } catch (const Json::exception& e) {
        // A number beyond a double's range (1e400) is reported as out_of_range, not as a syntax error.
        problem = plainMessage(e.what());
    }
    return std::nullopt;
}

std::optional<double> JsonReader::toDouble(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    // Whole numbers convert too, and may be rounded beyond 2^53.
    const double v = j.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> JsonReader::toFloat(const Json& j) {
    auto d = toDouble(j);
    // Compared while still a double, because converting a value outside float's range is
    // undefined: 1e39 gives an empty result.
    if (!d || std::fabs(*d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> JsonReader::toBool(const Json& j) {
    if (!j.is_boolean()) return std::nullopt;
    return j.get<bool>();
}

const std::string* JsonReader::toString(const Json& j) {
    // The pointer refers into `j` and is valid only as long as that value lives unchanged.
    return j.is_string() ? j.get_ptr<const std::string*>() : nullptr;
}

// Null means that `j` is no object or lacks the key. A key present with the value null gives a
// pointer to that null value instead.
const JsonReader::Json* JsonReader::member(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string JsonReader::typeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        // Follows how the number was written: 3 is "a whole number", 3.0 is stored as a float and
        // is "a number".
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

std::string JsonReader::shortText(const Json& j, std::size_t limit) {
    // Containers are abbreviated without dumping them, so a huge list costs nothing here.
    if (j.is_array()) return j.empty() ? "[]" : "[...]";
    if (j.is_object()) return j.empty() ? "{}" : "{...}";
    // Escaping to ASCII means the cut below cannot split a multi-byte character, and invalid UTF-8
    // is replaced rather than thrown on. The limit counts the opening quote but not the dots: the
    // text abcdefgh with limit 5 gives "abcd... without a closing quote.
    std::string s = j.dump(-1, ' ', true, Json::error_handler_t::replace);
    if (s.size() > limit) s = s.substr(0, limit) + "...";
    return s;
}

}  // namespace engine
