// The game executable: registers the component types, picks the desktop backend and runs the first scene.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/platform/SdlApp.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/GameTypes.hpp"

int main(int argc, char** argv) {
    engine::SdlApp::Options options;
    options.window.title = "Offroad Haul";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            options.maxSeconds = std::atof(argv[++i]);
        else if (a == "--silent")
            options.silent = true;
        else if (a == "--scene" && i + 1 < argc)
            options.firstScene = argv[++i];
        else if (a == "--help") {
            std::printf("usage: offroad [--silent] [--seconds S] [--scene NAME]\n");
            return 0;
        }
    }
    engine::registerEngineTypes();
    game::registerGameTypes();
    return engine::SdlApp::run(options, [](engine::SdlWindow& window) -> std::unique_ptr<engine::FrameSystem> {
        std::string error;
        auto gl = engine::GLRenderer::create(&error);
        if (!gl) {
            engine::Log::error("No renderer: " + error);
            return nullptr;
        }
        engine::SdlWindow* w = &window;
        return std::make_unique<engine::RenderSystem>(std::move(gl), [w] {
            auto size = w->size();
            return std::pair<int, int>{size.width, size.height};
        });
    });
}
