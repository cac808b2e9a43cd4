#pragma once

#include <functional>

namespace testsupport {

// Runs `checks` in a freshly started copy of this test program, for behaviour that happens once per
// process (a store opened on first use, an error told once), and fails the running test when a check
// failed there, with the failed checks' messages. Whatever earlier tests of this process did, the
// copy starts clean and runs only this test.
void expectInFreshProcess(const std::function<void()>& checks);

}  // namespace testsupport
