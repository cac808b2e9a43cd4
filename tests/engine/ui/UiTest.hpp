/*
 * Base fixture that gives interface tests a fresh UiSystem, a canvas built from JSON text, and
 * short ways to tap, look up components and collect draws.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/UiDraw.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/support/EngineTest.hpp"

// An engine with the interface types, a 1280 x 720 screen and helpers for pointer input.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::registerUiTypes();
        // The system is one shared instance that outlives a test, so it is cleared before the
        // screen size is set.
        engine::UiSystem::instance().reset();
        engine::UiSystem::instance().setScreenSize(1280, 720);
        engine::UiSystem::instance().setTextureResolver(nullptr);
        engine::UiSystem::instance().setTextureSizer(nullptr);
    }

    // A scene of one canvas (1280 x 720 reference) holding `children` (a JSON list body).
    void loadCanvas(const std::string& children, const std::string& canvasFields = "") {
        // canvasFields lands right after the type entry, so a non-empty value starts with a comma.
        load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas")" +
             canvasFields + R"(}], "children": [)" + children + "]}]}");
    }

    // Null when the path is missing and also when the object lacks a T.
    template <class T>
    T* get(const std::string& path) {
        engine::SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    void tap(engine::Vector2 p, int id = -1) {
        // Press and release get a frame each, so the release finds a press already handled.
        runner.pointerDown(p, id);
        runner.step();
        runner.pointerUp(p, id);
        runner.step();
    }

    std::vector<engine::UiDraw> draws(int w = 1280, int h = 720) {
        std::vector<engine::UiDraw> out;
        engine::UiSystem::collect(out, w, h);
        return out;
    }
};
