#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"

namespace game {

// The in-house interstitial: a strip of three promotion pages (x 892, 0, -892 show pages 0, 1, 2) that
// moves on a 9-second cycle of scaled time (slides run on real time), three page dots, and the current
// page's app with its icon, title and a made-up review count. Its buttons open the app's store page,
// close the panel, quit the app or open the studio's store page.
class UISdkInterstitial : public engine::Component {
  public:
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    static UISdkInterstitial* Instance() { return _instance.get(); }
    void UpdateScroll();
    void OpenBigURL();
    void QuitGame_BtnNo();
    void OnBtnCloseClick(engine::SceneObject* /*unused*/) { QuitGame_BtnNo(); }
    void QuitGame_BtnYes();
    void QuitGame_BtnMoreGame();
    void OnDownloadClick() {}
    // "(r / 1000,r % 1000)" for a random r in 1000..4999, the remainder written with three digits.
    static std::string reviewCount(int r);

    engine::Handle<engine::Transform> content;
    float distance = 892.0f;
    float time = 0.0f;  // scaled seconds in the current cycle
    engine::Handle<engine::UiImage> dot1, dot2, dot3;
    std::vector<engine::Handle<engine::RawImage>> pop_image;
    engine::Handle<engine::RawImage> pop_icon;
    engine::Handle<engine::Text> pop_name;
    engine::Handle<engine::Text> pop_pinglun;

    inline static int _index = 0;

    static void reflect(engine::TypeBuilder<UISdkInterstitial>& t);

  private:
    engine::Routine setUp();
    void OpenCurBannerUrl(engine::SceneObject* /*unused*/) { OpenBigURL(); }
    void UpdateCurBanner() {}
    void CheckDot() {}
    void setDots(int current);

    float bounceFri = 3000.0f;  // units per real second
    std::array<std::string, 3> pinglunNum;
    inline static engine::Handle<UISdkInterstitial> _instance;
};

}  // namespace game
