#pragma once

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
    // The names made, in the order they are made.
    static std::vector<std::string> usualNames();

    TexturePrewarm();
    // Waits for the picture being made, if any, and drops the rest.
    ~TexturePrewarm();
    TexturePrewarm(const TexturePrewarm&) = delete;
    TexturePrewarm& operator=(const TexturePrewarm&) = delete;

    // The picture of `name` when it has been made (and not taken before); never waits.
    std::optional<Image> take(const std::string& name);
    // A made picture nobody has taken yet, with its name; never waits.
    std::optional<std::pair<std::string, Image>> takeAny();

  private:
    void run(std::vector<std::string> names);

    std::mutex mutex_;
    std::map<std::string, Image> made_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
