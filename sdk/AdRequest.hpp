#pragma once

#include <string>
#include <vector>

namespace sdk {

// An ad request of the mobile-ads plugin: targeting keywords and test devices, both optional. Made by
// AdRequestBuilder.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    bool empty() const { return keywords.empty() && testDevices.empty(); }
};

}  // namespace sdk
