#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/menu/GarageManager.hpp"
#include "game/menu/LevelManager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/VideoTimer.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/support/GameTest.hpp"

namespace game::testing {

// The game's own menu scene, reached as a player reaches it: start-up first (its audio manager, save
// loads and services), then "menu". Input goes through the pointer and the keys.
class MenuFixture : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        games = &ScriptedGamesService::install();
        ads = &ScriptedAdNetwork::install();
        runner.setFrameTime(1.0f / 60.0f);
    }
    // Start-up, then the menu after its wait, then the menu's first frame.
    void openMenu() {
        ASSERT_TRUE(runner.loadScene("startup"));
        // The run-long ad clock and video cooldown, where start-up does not carry them yet.
        if (!engine::World::current().findFirstOfType<VideoTimer>())
            engine::SceneObject::create("VideoTimer")->addComponent<VideoTimer>();
        if (!engine::World::current().findFirstOfType<AdOrganizer>())
            engine::SceneObject::create("AdOrganizer")->addComponent<AdOrganizer>();
        untilScene("menu", 5.0f);
        ASSERT_EQ(scene(), "menu");
        runner.step();
    }
    void untilScene(const std::string& name, float seconds) {
        for (float t = 0; scene() != name && t < seconds; t += runner.frameTime())
            runner.step();
    }
    static std::string scene() { return engine::SceneManager::activeSceneName(); }

    engine::SceneObject* object(const std::string& path) const {
        engine::SceneObject* canvas = engine::SceneObject::find("Canvas");
        return canvas ? canvas->findChild(path) : nullptr;
    }
    // A click in the middle of a widget (path below "Canvas"), then time for the panels' clips.
    void click(const std::string& path, float settle = 0.5f) {
        engine::SceneObject* o = object(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
        const auto corners = engine::Canvas::screenCorners(*o->rectTransform());
        runner.click((corners[0] + corners[2]) * 0.5f);
        runner.step(2);
        runner.stepSeconds(settle);
    }
    void press(engine::KeyCode key, float settle = 0.5f) {
        runner.pressKey(key);
        runner.step(2);
        runner.stepSeconds(settle);
    }
    UiPanel* panel(const std::string& name) const {
        engine::SceneObject* o = object(name);
        return o ? o->getComponent<UiPanel>() : nullptr;
    }
    bool isOpen(const std::string& name) const {
        UiPanel* p = panel(name);
        return p && p->isOpen();
    }
    std::string text(const std::string& path) const {
        return object(path)->getComponent<engine::Text>()->text();
    }
    MenuManager& menu() const { return *engine::SceneObject::find("Canvas")->getComponent<MenuManager>(); }
    GarageManager& garage() const {
        return *engine::SceneObject::find("Canvas")->getComponent<GarageManager>();
    }
    PanelManager& panels() const {
        return *engine::SceneObject::find("Canvas")->getComponent<PanelManager>();
    }
    static AudioManager& audio() { return *SingletonComponent<AudioManager>::Instance(); }

    ScriptedGamesService* games = nullptr;
    ScriptedAdNetwork* ads = nullptr;
};

}  // namespace game::testing
