/*
 * Checks the two frame rate widgets against a simulated clock, and the number formatting on its
 * own. The fixture puts one widget of each kind in a scene; run() steps frames and collects what
 * they write, and the tests compare the last text and the number of writes. Both widgets count
 * their intervals in scaled time but show the real rate, so the tests vary frame time and time
 * scale together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/FPSDisplay.hpp"
#include "game/core/FpsDisplay.hpp"
#include "game/core/FrameRateText.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

class FrameRateDisplays : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        load(R"({"objects": [{"name": "Stage"}]})");
        engine::SceneObject* bare = engine::SceneObject::create("BareText");
        bareText = bare->addComponent<engine::Text>();
        bare->addComponent<game::FPSDisplay>()->fpsText = engine::Handle<engine::Text>(bareText);
        engine::SceneObject* labelled = engine::SceneObject::create("Labelled");
        labelText = labelled->addComponent<engine::Text>();
        labelled->addComponent<game::FpsDisplay>();
    }
    // Runs `seconds` of real time and notes each new text of both widgets (marking it read each time).
    void run(float seconds) {
        const float end = engine::Time::unscaledTime() + seconds;
        // The small margin keeps float rounding in the summed clock from adding one more frame at
        // the end.
        while (engine::Time::unscaledTime() < end - 1e-4f) {
            runner.step();
            for (auto [text, out] : {std::pair{bareText, &bareWrites}, std::pair{labelText, &labelWrites}}) {
                // A text still equal to "-" has not been rewritten since it was last read, so
                // equal rates written twice still count as two writes.
                if (text->text() == "-" || text->text().empty()) continue;
                out->push_back(text->text());
                text->setText("-");
            }
        }
    }
    engine::Text* bareText = nullptr;
    engine::Text* labelText = nullptr;
    std::vector<std::string> bareWrites, labelWrites;
};

TEST_F(FrameRateDisplays, ShowTheRealRateRenewedOnTheirIntervals) {
    struct Case {
        float frameTime, timeScale;
        const char* shown;
        std::size_t bareCount, labelCount;  // in 2 s of real time
    };
    // At half speed the intervals of scaled time take twice as long in real time.
    const Case cases[] = {{1.0f / 60.0f, 1.0f, "60.00", 10, 4}, {1.0f / 30.0f, 0.5f, "30.00", 5, 2}};
    // At full speed 10 and 4 writes in 2 s mean intervals of 0.2 s and 0.5 s. At half speed only 1
    // s of scaled time passes, which gives 5 and 2.
    for (const auto& c : cases) {
        bareWrites.clear();
        labelWrites.clear();
        runner.setFrameTime(c.frameTime);
        engine::Time::setTimeScale(c.timeScale);
        run(2.0f);
        ASSERT_FALSE(bareWrites.empty()) << c.shown;
        ASSERT_FALSE(labelWrites.empty()) << c.shown;
        EXPECT_EQ(bareWrites.back(), c.shown);
        EXPECT_EQ(labelWrites.back(), std::string("FrameRate = ") + c.shown);
        // The widgets live on from one case to the next, so an interval may already be partly used
        // when counting starts; hence the tolerance of one write.
        EXPECT_NEAR(double(bareWrites.size()), double(c.bareCount), 1.0) << c.shown;
        EXPECT_NEAR(double(labelWrites.size()), double(c.labelCount), 1.0) << c.shown;
    }
}

TEST_F(FrameRateDisplays, NearlyStopWhileTheGameIsPaused) {
    // Long enough for both intervals to pass once before the pause.
    run(0.6f);
    bareWrites.clear();
    labelWrites.clear();
    engine::Time::setTimeScale(0.000001f);
    // Three real seconds at this scale are 0.000003 s of scaled time, far below either interval.
    run(3.0f);
    EXPECT_TRUE(bareWrites.empty());
    EXPECT_TRUE(labelWrites.empty());
}

TEST_F(FrameRateDisplays, AnFpsDisplayWithoutTextDoesNothing) {
    engine::SceneObject::create("NoText")->addComponent<game::FpsDisplay>();
    run(1.0f);
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
    EXPECT_EQ(engine::SceneObject::find("NoText")->getComponent<engine::Text>(), nullptr);
}

TEST(FrameRateTextTest, TwoDecimalsWithAPoint) {
    EXPECT_EQ(game::frameRateText(60.0f), "60.00");
    EXPECT_EQ(game::frameRateText(59.996f), "60.00");
    EXPECT_EQ(game::frameRateText(7.126f), "7.13");
}

}  // namespace
