#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The engine's video-ads service: ads by zone (no zone: the service's default zone), each show
// reported as failed, skipped or finished. The desktop service (DesktopVideoAds) is not supported,
// never initialised and never ready; tests install a scripted double.
class VideoAds {
  public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    virtual ~VideoAds() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::optional<std::string>& zone) const = 0;
    virtual void show(const std::optional<std::string>& zone, ShowOptions options) = 0;
    virtual bool isShowing() const = 0;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;

    static VideoAds& instance();
    // Replaces the service in use (tests); null puts the desktop service back.
    static void install(std::unique_ptr<VideoAds> service);
};

}  // namespace sdk
