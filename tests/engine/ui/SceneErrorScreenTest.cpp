/*
 * Runs real scene files from a temporary assets folder through SceneManager and checks what the
 * player sees when a load fails. The fixture writes one good scene and one that is refused, and
 * installs a callback that turns a scene name and an error into the text of an error scene. The
 * tests then read that scene's texts and press its buttons. The last test covers the notice about
 * a damaged save, which has to stay up across a scene change.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/SaveDamageNotice.hpp"
#include "engine/ui/SceneErrorScreen.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

class SceneErrorScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        registerRenderTypes();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "scenes");
        setenv("OFFROAD_ASSETS", assets.c_str(), 1);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before a test loads it.
        std::ofstream(assets / "scenes/menu.json") << R"({"objects": [{"name": "Menu thing"}]})";
        // The position has two numbers, which the loader refuses. The error has to name
        // 'position'.
        std::ofstream(assets / "scenes/track9.json") << R"({"objects": [{"name": "A", "position": [1, 2]}]})";
        SceneManager::setFailureScreen([](const std::string& scene, const std::string& error) {
            // The last argument is the scene to go back to. It is empty when the menu itself
            // failed, and then the screen has no Menu button.
            return SceneErrorScreen::sceneText(scene, error, scene == "menu" ? "" : "menu");
        });
    }
    void TearDown() override {
        // The callback and the environment variable live outside the fixture and would reach later
        // tests in the same process.
        SceneManager::setFailureScreen(nullptr);
        unsetenv("OFFROAD_ASSETS");
        UiTest::TearDown();
    }
    std::string shown(const std::string& path) {
        Text* t = get<Text>(path);
        // A missing text gives a message with its path, so a failed check prints where it looked
        // instead of reading through null.
        return t ? t->text() : "<no text at " + path + ">";
    }
    std::filesystem::path assets;
};

TEST_F(SceneErrorScreenTest, AFailedSceneChangeShowsTheFileAndLeadsBackToTheMenu) {
    ASSERT_TRUE(SceneManager::loadSceneNow("menu"));
    // loadScene only asks for the change, which happens while frames run; loadSceneNow has its
    // result on return.
    SceneManager::loadScene("track9");
    runner.step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "error");
    EXPECT_NE(shown("Canvas/Title").find("track9"), std::string::npos);
    EXPECT_NE(shown("Canvas/Message").find("scenes/track9.json"), std::string::npos)
        << shown("Canvas/Message");
    EXPECT_NE(shown("Canvas/Message").find("'position'"), std::string::npos) << shown("Canvas/Message");

    ASSERT_NE(get<Button>("Canvas/Menu"), nullptr);
    get<Button>("Canvas/Menu")->press();
    runner.step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "menu");
}

TEST_F(SceneErrorScreenTest, WhenTheMenuItselfFailsOnlyQuitIsOffered) {
    // Replaces the good menu from SetUp with JSON that breaks off inside the list.
    std::ofstream(assets / "scenes/menu.json") << "{\"objects\": [";
    EXPECT_FALSE(SceneManager::loadSceneNow("menu"));
    ASSERT_TRUE(SceneManager::showFailure("menu")) << "as at start-up, when the first scene fails";
    EXPECT_EQ(SceneManager::activeSceneName(), "error");
    EXPECT_NE(shown("Canvas/Message").find("scenes/menu.json"), std::string::npos) << shown("Canvas/Message");
    EXPECT_EQ(find("Canvas/Menu"), nullptr);
    ASSERT_NE(get<Button>("Canvas/Quit"), nullptr);
    get<Button>("Canvas/Quit")->press();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SceneErrorScreenTest, WithoutAFailureScreenARefusedLoadKeepsThePreviousScene) {
    SceneManager::setFailureScreen(nullptr);
    ASSERT_TRUE(SceneManager::loadSceneNow("menu"));
    SceneManager::loadScene("track9");
    runner.step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "menu");
    EXPECT_NE(SceneManager::lastError().find("scenes/track9.json"), std::string::npos);
}

// A damaged save is set aside by the store; the player is told over the scenes until they dismiss it.
TEST_F(SceneErrorScreenTest, ADamagedSaveIsToldOnScreenUntilDismissed) {
    const auto file = dataDir / "damaged.json";
    // The JSON is well formed, but 1e400 is beyond the range of a double (about 1.8e308), so load
    // refuses the file.
    std::ofstream(file) << R"({"format": 1, "entries": {"coins": {"int": 1e400}}})";
    PreferenceStore store(file);
    EXPECT_FALSE(store.load());
    // Only the start of the new file name is compared, so what follows "damaged-" may vary.
    ASSERT_NE(store.setAsideNote().find("damaged.json.damaged-"), std::string::npos) << store.setAsideNote();

    ASSERT_TRUE(SceneManager::loadSceneNow("menu"));
    SceneObject* notice = SaveDamageNotice::show(store.setAsideNote());
    ASSERT_NE(notice, nullptr);
    runner.step();
    EXPECT_NE(shown("Save Notice/Panel/Message").find("damaged.json.damaged-"), std::string::npos);
    ASSERT_TRUE(SceneManager::loadSceneNow("menu"));
    runner.step();
    ASSERT_NE(get<Button>("Save Notice/Panel/OK"), nullptr) << "the notice outlives a scene change";
    get<Button>("Save Notice/Panel/OK")->press();
    runner.step(2);
    EXPECT_EQ(find("Save Notice"), nullptr);
}

}  // namespace
