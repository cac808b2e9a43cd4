// The game executable: registers the component types, picks the desktop backend and runs the first scene.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/platform/HeapSettings.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/platform/SdlApp.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TexturePrewarm.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/SaveDamageNotice.hpp"
#include "engine/ui/SceneErrorScreen.hpp"
#include "game/GameTypes.hpp"
#include "game/boot/MenuPrewarm.hpp"

int main(int argc, char** argv) {
    engine::RunReport::processSeconds();
    engine::HeapSettings::apply();
    engine::SdlApp::Options options;
    bool report = false;
    bool drive = false;
    options.window.title = "Offroad Haul";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            options.maxSeconds = std::atof(argv[++i]);
        else if (a == "--silent")
            options.silent = true;
        else if (a == "--scene" && i + 1 < argc)
            options.firstScene = argv[++i];
        else if (a == "--report")
            report = true;
        else if (a == "--uncapped")
            options.uncapped = true;
        else if (a == "--drive")
            drive = true;
        else if (a == "--help") {
            std::printf(
                "usage: offroad [--silent] [--seconds S] [--scene NAME] [--report] [--uncapped]\n"
                "  --report    print the run's timings, frame rate, CPU per frame and peak memory at exit\n"
                "  --uncapped  draw as fast as possible (no frame-rate target, no vsync)\n"
                "  --drive     hold the gas (up arrow) from the first frame, for timed driving runs\n");
            return 0;
        }
    }
    engine::RenderSystem* renderSystem = nullptr;  // set once the window and renderer exist
    std::optional<engine::RunReport> timings;
    if (report) timings.emplace();
    if (report || drive) {
        options.frameDone = [&timings, drive, held = false](bool presented) mutable {
            if (timings) timings->frameDone(presented);
            if (drive && !held) engine::Input::feedKey(engine::KeyCode::UpArrow, true);
            held = true;
        };
    }
    if (timings) {
        engine::SceneManager::addLoadedListener([&timings, &renderSystem](const std::string& name) {
            timings->sceneLoaded(name, !(renderSystem && renderSystem->pictureReused()));
        });
    }
    engine::registerEngineTypes();
    game::registerGameTypes();
    // A scene that cannot be loaded is shown as an error screen naming the file, with the way to the menu.
    engine::SceneManager::setFailureScreen([](const std::string& scene, const std::string& error) {
        return engine::SceneErrorScreen::sceneText(scene, error, scene == "menu" ? "" : "menu");
    });
    // The menu, read ahead while the start-up screen shows, gets its first frame ready there too.
    game::MenuPrewarm::install([&renderSystem] { return renderSystem; });
    // Leaving the menu goes through the loading screen, whose wait covers making what driving needs.
    engine::SceneManager::addLoadedListener([&renderSystem](const std::string& name) {
        if (renderSystem && renderSystem->gl() && name != "startup" && name != "menu")
            renderSystem->gl()->prewarmRecipeTextures(engine::TexturePrewarm::drivingNames());
    });
    // A damaged save that was set aside is told on screen over the first scene.
    engine::SceneManager::addLoadedListener(
        [](const std::string&) { engine::SaveDamageNotice::showIfSaveWasDamaged(); });
    // The frame loop asks the renderer whether a frame changed the picture, and tells it when the window lost
    // it.
    options.pictureReused = [&renderSystem] { return renderSystem && renderSystem->pictureReused(); };
    options.pictureLost = [&renderSystem] {
        if (renderSystem) renderSystem->invalidatePicture();
    };
    const int code = engine::SdlApp::run(
        options,
        [&renderSystem, &options](engine::SdlWindow& window) -> std::unique_ptr<engine::FrameSystem> {
            std::string error;
            auto gl = engine::GLRenderer::create(&error);
            if (!gl) {
                engine::Log::error("No renderer: " + error);
                return nullptr;
            }
            // The textures the menu uses are made while the start-up screen shows; those only the
            // driving scenes use wait for one of those (see the listener above), unless the run starts
            // in one.
            const bool menuFirst = options.firstScene == "startup" || options.firstScene == "menu";
            gl->prewarmRecipeTextures(menuFirst ? engine::TexturePrewarm::menuNames()
                                                : engine::TexturePrewarm::usualNames());
            engine::SdlWindow* w = &window;
            auto system = std::make_unique<engine::RenderSystem>(std::move(gl), [w] {
                auto size = w->size();
                return std::pair<int, int>{size.width, size.height};
            });
            renderSystem = system.get();
            return system;
        });
    renderSystem = nullptr;
    if (timings) std::fputs(timings->text().c_str(), stdout);
    return code;
}
