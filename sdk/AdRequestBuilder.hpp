#pragma once

#include <string>

#include "sdk/AdRequest.hpp"

namespace sdk {

// Builds an ad request; build() with nothing added gives a request without any option.
class AdRequestBuilder {
  public:
    AdRequestBuilder& addKeyword(std::string keyword) {
        request_.keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequestBuilder& addTestDevice(std::string device) {
        request_.testDevices.push_back(std::move(device));
        return *this;
    }
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace sdk
