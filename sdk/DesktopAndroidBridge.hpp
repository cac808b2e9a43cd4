/*
 * Stands in for the Android bridge where there is no Android: callers ask isAndroid() first, and a
 * call made regardless throws std::runtime_error.
 */
#pragma once

#include <stdexcept>

#include "sdk/AndroidBridge.hpp"

namespace sdk {

// The desktop has no Android side: not Android, and every call fails.
class DesktopAndroidBridge : public AndroidBridge {
  public:
    bool isAndroid() const override { return false; }
    // fail() never returns, so the functions with a result need no return statement.
    AndroidRef findClass(const std::string&) override { fail(); }
    AndroidRef getStaticObject(const AndroidRef&, const std::string&) override { fail(); }
    AndroidRef callObject(const AndroidRef&, const std::string&) override { fail(); }
    std::string callString(const AndroidRef&, const std::string&) override { fail(); }
    void callVoid(const AndroidRef&, const std::string&) override { fail(); }
    AndroidRef callStaticObject(const AndroidRef&, const std::string&, const AndroidRef&, const std::string&,
                                int) override {
        fail();
    }
    void runOnUiThread(const AndroidRef&, std::function<void()>) override { fail(); }
    // Does nothing instead of throwing: AndroidRef calls it from its destructor, where an escaping
    // exception would end the program.
    void release(int) override {}

  private:
    [[noreturn]] static void fail() { throw std::runtime_error("there is no Android side on this platform"); }
};

}  // namespace sdk
