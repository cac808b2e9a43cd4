#include <gtest/gtest.h>

#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

// The demo scene loads, and its wiring from the file works under the pointer.
TEST_F(UiTest, WidgetDemoSceneRunsUnderThePointer) {
    ASSERT_TRUE(runner.loadScene("widget_demo"));
    runner.stepSeconds(1);
    Text* status = get<Text>("Canvas/Status");
    ASSERT_NE(status, nullptr);

    tap({200, 210});  // Pulse
    EXPECT_EQ(status->text(), "Pulse!");
    tap({970, 358});  // the third list entry, a prefab instance
    EXPECT_EQ(status->text(), "Track 3 picked");

    // The slider drives the gauge through its value-changed event.
    tap({120 + 400 * 0.25f, 360 - 80 + 80});
    auto* gauge = get<UiImage>("Canvas/Panel/Controls/Gauge");
    EXPECT_NEAR(gauge->fillAmount(), get<Slider>("Canvas/Panel/Controls/Volume")->value(), 1e-5f);
    EXPECT_LT(gauge->fillAmount(), 0.4f);

    // "Controls on" off makes the controls' group not interactable.
    tap({360, 460});
    tap({200, 210});
    tap({970, 358});
    EXPECT_EQ(status->text(), "Track 3 picked");  // the list still works, the Pulse button does not
    status->setText("");
    tap({200, 210});
    EXPECT_EQ(status->text(), "");

    EXPECT_FALSE(logged(Log::Level::Error, ""));
}
