#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A sound recipe that cannot be used. field() is the path of the offending value, e.g. "layers[2].osc"
// (empty when the text is not JSON at all); what() is "<field>: <problem>".
class SoundRecipeError : public std::runtime_error {
public:
    SoundRecipeError(std::string field, const std::string& problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem), field_(std::move(field)) {}

    const std::string& field() const { return field_; }

private:
    std::string field_;
};

}  // namespace engine
