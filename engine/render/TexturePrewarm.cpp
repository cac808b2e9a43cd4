#include "engine/render/TexturePrewarm.hpp"

#include "engine/render/TextureRecipes.hpp"

namespace engine {

std::vector<std::string> TexturePrewarm::usualNames() {
    std::vector<std::string> names = {"grass",       "dirt",        "rock",    "detail/grass",
                                      "detail/dirt", "detail/rock", "particle"};
    for (const std::string& icon : TextureRecipes::iconNames())
        names.push_back("icon/" + icon);
    return names;
}

TexturePrewarm::TexturePrewarm() : thread_([this, names = usualNames()] { run(names); }) {}

TexturePrewarm::~TexturePrewarm() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

void TexturePrewarm::run(std::vector<std::string> names) {
    for (const std::string& name : names) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        std::optional<Image> picture = TextureRecipes::byName(name);
        if (!picture) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        made_.emplace(name, std::move(*picture));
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

std::optional<std::pair<std::string, Image>> TexturePrewarm::takeAny() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (made_.empty()) return std::nullopt;
    auto node = made_.extract(made_.begin());
    return std::pair<std::string, Image>{node.key(), std::move(node.mapped())};
}

}  // namespace engine
