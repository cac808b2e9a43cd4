/*
 * Makes named pictures on a background thread so that callers can collect finished ones later.
 * Names queue in waiting_, the thread moves results into made_, and take or takeAny hands a result
 * over and forgets it; one mutex guards both containers and the flags. The thread ends when it
 * finds the queue empty, and a later add starts another.
 */
#include "engine/render/TexturePrewarm.hpp"

#include <algorithm>
#include <iterator>

#include "engine/render/TextureRecipes.hpp"

namespace engine {

namespace {
// The icons the menu's screens show; the others are the driving screens'.
const char* const kMenuIcons[] = {"arrow_left", "arrow_right", "coin",     "home", "lock", "music_on",
                                  "play",       "settings",    "sound_on", "star", "truck"};

bool menuIcon(const std::string& icon) {
    return std::find(std::begin(kMenuIcons), std::end(kMenuIcons), icon) != std::end(kMenuIcons);
}
}  // namespace

std::vector<std::string> TexturePrewarm::menuNames() {
    std::vector<std::string> names = {"grass", "dirt", "particle"};
    for (const std::string& icon : TextureRecipes::iconNames())
        if (menuIcon(icon)) names.push_back("icon/" + icon);
    return names;
}

std::vector<std::string> TexturePrewarm::drivingNames() {
    std::vector<std::string> names = {"rock", "detail/grass", "detail/dirt", "detail/rock"};
    for (const std::string& icon : TextureRecipes::iconNames())
        if (!menuIcon(icon)) names.push_back("icon/" + icon);
    return names;
}

std::vector<std::string> TexturePrewarm::usualNames() {
    std::vector<std::string> names = menuNames();
    for (const std::string& name : drivingNames())
        names.push_back(name);
    return names;
}

TexturePrewarm::TexturePrewarm(std::vector<std::string> names) {
    add(names);
}

TexturePrewarm::~TexturePrewarm() {
    {
        // The lock is released before the join, because the thread needs it to see the flag; a
        // picture already being made is finished first.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

void TexturePrewarm::add(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& name : names)
        if (!made_.count(name) && std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end())
            waiting_.push_back(name);
    // The thread clears running_ under the same lock with which it finds the queue empty, so a
    // name added here is either seen by it or starts a new thread.
    if (running_ || waiting_.empty()) return;
    // The thread before has ended (it found nothing waiting): joining it does not wait.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void TexturePrewarm::run() {
    for (;;) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || waiting_.empty()) {
                running_ = false;
                return;
            }
            // The name stays at the front while its picture is made, so add does not queue it
            // twice.
            name = waiting_.front();
        }
        // The lock is not held here, so callers need not wait for a picture in progress.
        std::optional<Image> picture = TextureRecipes::byName(name);
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.pop_front();
        if (picture) made_.emplace(name, std::move(*picture));
    }
}

std::optional<Image> TexturePrewarm::take(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = made_.find(name);
    if (it == made_.end()) return std::nullopt;
    Image picture = std::move(it->second);
    made_.erase(it);
    return picture;
}

// An empty result means only that no picture is ready now; others may still be waiting.
std::optional<std::pair<std::string, Image>> TexturePrewarm::takeAny() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (made_.empty()) return std::nullopt;
    auto node = made_.extract(made_.begin());
    return std::pair<std::string, Image>{node.key(), std::move(node.mapped())};
}

}  // namespace engine
