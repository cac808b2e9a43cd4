#pragma once

#include <memory>
#include <utility>

namespace sdk {

// Holds the one client of an SDK interface that the game reaches through Interface::instance(). It
// starts as the desktop stand-in, and installing null puts a fresh desktop stand-in back, so a test
// that installs a scripted double can always undo it.
template <class Interface, class Desktop>
class ServiceSlot {
  public:
    static Interface& get() { return *held(); }
    static void put(std::unique_ptr<Interface> client) {
        held() = client ? std::move(client) : std::make_unique<Desktop>();
    }

  private:
    static std::unique_ptr<Interface>& held() {
        static std::unique_ptr<Interface> client = std::make_unique<Desktop>();
        return client;
    }
};

}  // namespace sdk
