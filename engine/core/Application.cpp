/*
 * Keeps process-wide settings in one function-local object and starts the desktop's opener for web
 * addresses. An address is checked first, then goes to the installed opener or, when none is set,
 * to a child process that a detached thread waits for. The frame rate and the quit request are
 * only stored here; the loop has to ask for them.
 */
#include "engine/core/Application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {

namespace {
struct State {
    int targetFps = -1;
    bool quit = false;
    std::function<bool(const std::vector<std::string>&)> opener;
};
State& st() {
    static State s;
    return s;
}

bool spawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // These pointers borrow from args, which must stay alive and unchanged until the spawn call
    // returns.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return false;
    // The opener hands the page to the browser and exits; reap it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool safeUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("https://", 0) != 0 && lower.rfind("http://", 0) != 0) return false;
    // Refuses spaces, control characters and DEL. The unsigned type matters: as negative chars,
    // UTF-8 bytes would fail the first test.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}
}  // namespace

void Application::setTargetFrameRate(int fps) { st().targetFps = fps; }
int Application::targetFrameRate() { return st().targetFps; }
void Application::quit() { st().quit = true; }
bool Application::quitRequested() { return st().quit; }

void Application::setUrlOpener(std::function<bool(const std::vector<std::string>&)> opener) {
    st().opener = std::move(opener);
}

bool Application::openURL(const std::string& url) {
    if (!safeUrl(url)) {
        Log::error("Refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    std::vector<std::string> argv{"xdg-open", url};
    bool ok = st().opener ? st().opener(argv) : spawnDetached(argv);
    if (!ok) Log::warning("Could not open " + url);
    return ok;
}

void Application::reset() { st() = State{}; }

}  // namespace engine
