#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The running application: frame-rate cap, quitting, opening web pages, platform.
class Application {
public:
    // Frames per second the loop is held to on a real display; -1 for no cap. Headless runs ignore it.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void quit();
    static bool quitRequested();
    // Opens an http or https address in the desktop's browser (spawned with an argument vector, never
    // through a shell). Other schemes are refused with an error line; returns whether it was started.
    static bool openURL(const std::string& url);
    static bool isAndroid() { return false; }
    // Replaces the program that opens addresses (tests); by default "xdg-open".
    static void setUrlOpener(std::function<bool(const std::vector<std::string>& argv)> opener);
    static void reset();
};

}  // namespace engine
