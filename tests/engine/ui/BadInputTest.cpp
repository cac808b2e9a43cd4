/*
 * Feeds scene texts with one faulty component each to the loader and expects a refusal that tells
 * the author of the scene what is wrong and where. A table pairs each component with the words its
 * error must contain, and the loop puts the component into the same surrounding canvas.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

// A broken widget in a scene file refuses the scene with a message naming the place and the fault.
TEST_F(UiTest, BrokenWidgetFieldsAreRefusedByName) {
    struct Case {
        const char* component;
        const char* message;
    };
    // Values are counted without the time: the colour key [0, 1, 1] has two values where four are
    // needed. The key times 0.5 and 0.2 run backwards. In the Button case the target exists, so
    // the fault is the operation and not the reference.
    const Case cases[] = {
        {R"({"type": "Text", "alignment": "Sideways"})", "unknown value \"Sideways\""},
        {R"({"type": "Text", "fontSize": "big"})", "expected a whole number"},
        {R"({"type": "Image", "imageType": "Sliced"})", "unknown value \"Sliced\""},
        {R"({"type": "Slider", "fillRect": "Canvas/Nowhere"})", "no object 'Canvas/Nowhere'"},
        {R"({"type": "EventTrigger", "triggers": [{"eventID": "Hover", "callback": []}]})",
         "unknown value \"Hover\""},
        {R"({"type": "ClipAnimation", "clips": [{"name": "a", "curves": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
         "unknown property 'wobble'"},
        {R"({"type": "ClipAnimation", "clips": [{"name": "a", "curves": [{"property": "color", "keys": [[0, 1, 1]]}]}]})",
         "'color' takes 4 value(s) per key, found 2"},
        {R"({"type": "ClipAnimation", "clips": [{"name": "a", "curves": [{"property": "alpha",
             "keys": [[0.5, 1], [0.2, 0]]}]}]})",
         "keys must be in time order"},
        {R"({"type": "ClipAnimation", "clips": [{"name": "a", "curves": [{"property": "alpha", "keys": []}]}]})",
         "a curve needs \"keys\""},
        {R"({"type": "Button", "onClick": [{"target": "Canvas", "component": "Canvas", "call": "Explode"}]})",
         "Canvas has no operation 'Explode'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Errors of earlier cases must go, since several cases expect similar words and all of
        // them expect the same path.
        Log::clear();
        // The component lands on Widget below Canvas, which is why each case can look for
        // "Canvas/Widget" in the log.
        std::string json = R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Widget", "rect": {}, "components": [)" +
                           std::string(c.component) + "]}]}]}";
        EXPECT_FALSE(runner.loadSceneFromText(json, "broken"));
        EXPECT_TRUE(logged(Log::Level::Error, c.message));
        EXPECT_TRUE(logged(Log::Level::Error, "Canvas/Widget"));
        EXPECT_EQ(World::current().objectCount(), 0u);  // nothing half-built stays
    }
}
