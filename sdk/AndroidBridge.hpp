#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/AndroidRef.hpp"

namespace sdk {

// The engine's bridge to the Android side of the app: classes and objects by reference, calls on them by
// method name, and posting a runnable to the Android interface thread. Off Android (DesktopAndroidBridge)
// isAndroid() answers false and callers make no other call. Tests install a scripted double.
class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;

    virtual bool isAndroid() const = 0;
    // Each of these throws std::runtime_error when the Android side reports a failure.
    virtual AndroidRef findClass(const std::string& className) = 0;
    virtual AndroidRef getStaticObject(const AndroidRef& cls, const std::string& field) = 0;
    virtual AndroidRef callObject(const AndroidRef& target, const std::string& method) = 0;
    virtual std::string callString(const AndroidRef& target, const std::string& method) = 0;
    virtual void callVoid(const AndroidRef& target, const std::string& method) = 0;
    // A static method taking (context, text, int) and returning an object: the toast factory.
    virtual AndroidRef callStaticObject(const AndroidRef& cls, const std::string& method,
                                        const AndroidRef& context, const std::string& text, int number) = 0;
    // Posts the runnable to the activity's interface thread and returns at once.
    virtual void runOnUiThread(const AndroidRef& activity, std::function<void()> runnable) = 0;
    // Drops the Android side's reference `id` (called by AndroidRef).
    virtual void release(int id) = 0;

    // The engine's player class, whose static field "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "org.offroadhaul.engine.PlayerActivity";

    static AndroidBridge& instance();
    // Replaces the bridge in use (tests); null puts the desktop bridge back.
    static void install(std::unique_ptr<AndroidBridge> bridge);

  protected:
    AndroidRef makeRef(int id) { return AndroidRef(this, id); }
};

}  // namespace sdk
