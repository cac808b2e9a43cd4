#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The more-games list: fills each entry's children "Icon", "Title" and "Des" with a promoted app (entry k
// shows app k; entries past the apps are hidden) and opens the store page of the entry clicked. An entry's
// name ends in its app's index ("Game2").
class UISdkMoreGame : public engine::Component {
  public:
    void start() override;

    // Index = the name without its first 4 characters / 6 characters.
    void ClickIconURL(engine::SceneObject* entry);
    void OnBtnCloseClick();
    // The index at the end of a name after `prefix` characters, or -1 (logged) when there is none.
    static int indexInName(const engine::SceneObject* entry, std::size_t prefix, const char* operation);

    std::vector<engine::Handle<engine::SceneObject>> allIconObj;

    static void reflect(engine::TypeBuilder<UISdkMoreGame>& t);

  private:
    void ClickBannerURL(engine::SceneObject* entry);
    void UpdateBanner() {}
    void CheckDot() {}
};

}  // namespace game
