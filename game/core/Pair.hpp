/*
 * Holds two independently typed values; the constructor goes through the same setters as later
 * writes, and each setter takes its argument by value and moves it in.
 */
#pragma once

#include <utility>

namespace game {

// A plain two-value record.
template <class T, class U>
class Pair {
  public:
    Pair() = default;
    Pair(T first, U second) {
        First(std::move(first));
        Second(std::move(second));
    }

    const T& First() const { return first_; }
    void First(T value) { first_ = std::move(value); }
    const U& Second() const { return second_; }
    void Second(U value) { second_ = std::move(value); }

  private:
    T first_{};
    U second_{};
};

}  // namespace game
