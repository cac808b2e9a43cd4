#pragma once

#include <utility>

namespace sdk {

class AndroidBridge;

// A reference to an object or class on the Android side. Move-only; the reference is released
// (AndroidBridge::release) when it goes, so a failing call between taking and releasing cannot leak it.
class AndroidRef {
  public:
    AndroidRef() = default;
    AndroidRef(AndroidBridge* bridge, int id) : bridge_(bridge), id_(id) {}
    AndroidRef(AndroidRef&& o) noexcept
        : bridge_(std::exchange(o.bridge_, nullptr)), id_(std::exchange(o.id_, 0)) {}
    AndroidRef& operator=(AndroidRef&& o) noexcept {
        if (this != &o) {
            reset();
            bridge_ = std::exchange(o.bridge_, nullptr);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    AndroidRef(const AndroidRef&) = delete;
    AndroidRef& operator=(const AndroidRef&) = delete;
    ~AndroidRef() { reset(); }

    int id() const { return id_; }
    explicit operator bool() const { return bridge_ != nullptr; }
    void reset();

  private:
    AndroidBridge* bridge_ = nullptr;
    int id_ = 0;
};

}  // namespace sdk
