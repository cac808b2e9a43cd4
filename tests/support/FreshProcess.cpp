#include "tests/support/FreshProcess.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {
[[noreturn]] void runAndExit(const std::function<void()>& checks) {
    checks();
    // The copy's own failures are not printed by the framework: hand them to the parent's report.
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
        if (result.GetTestPartResult(i).failed())
            std::fprintf(stderr, "%s\n", result.GetTestPartResult(i).message());
    std::exit(result.Failed() ? 1 : 0);
}
}  // namespace

void expectInFreshProcess(const std::function<void()>& checks) {
    // "threadsafe" starts the copy anew from main, where "fast" would fork this process with its state.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runAndExit(checks), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace testsupport
