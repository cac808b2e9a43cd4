#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.hpp"

namespace engine {

// Makes the pictures of the usual texture recipes (the ground textures, their detail forms, the particle
// and every icon) on a background thread, so a scene that needs them later finds them made. Pictures are
// handed out once each; a name not made yet is the caller's to make.
class TexturePrewarm {
  public:
    // The names made, in the order they are made: the menu's, then those only driving uses.
    static std::vector<std::string> usualNames();
    // What the menu shows (its grass and yard, the particle, its icons).
    static std::vector<std::string> menuNames();
    // The rest (the rock, the detail forms, the driving screens' icons), which only the driving scenes
    // use: made while the start-up screen shows, they would sit in memory all through the menu.
    static std::vector<std::string> drivingNames();

    explicit TexturePrewarm(std::vector<std::string> names = usualNames());
    // Waits for the picture being made, if any, and drops the rest.
    ~TexturePrewarm();
    TexturePrewarm(const TexturePrewarm&) = delete;
    TexturePrewarm& operator=(const TexturePrewarm&) = delete;

    // Makes these too, after those asked for before; a name already made or asked for is skipped.
    void add(const std::vector<std::string>& names);
    // The picture of `name` when it has been made (and not taken before); never waits.
    std::optional<Image> take(const std::string& name);
    // A made picture nobody has taken yet, with its name; never waits.
    std::optional<std::pair<std::string, Image>> takeAny();

  private:
    void run();

    std::mutex mutex_;
    std::deque<std::string> waiting_;
    std::map<std::string, Image> made_;
    bool stopping_ = false;
    // The thread ends when nothing waits; add() starts another.
    bool running_ = false;
    std::thread thread_;
};

}  // namespace engine
