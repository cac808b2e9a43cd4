#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldCodec.hpp"

namespace engine {

// A named animation of interface properties over time, played by ClipAnimation. Each curve drives one
// property of the animated object or of an object below it (by path), from key frames.
//
// Properties: "active" (on at 0.5 and above), "scale" (x, y, z, or one value for x and y),
// "localPosition", "rotation" (Euler degrees), "anchoredPosition", "sizeDelta", "color" (r, g, b, a of
// the object's graphic), "alpha" (the graphic's alpha) and "groupAlpha" (its CanvasGroup's opacity).
// A suffix picks one channel: "anchoredPosition.y", "scale.x", "color.a".
// In files: {"name": "open", "wrapMode": "Once", "curves": [{"path": "Panel", "property": "scale",
// "interpolation": "Smooth", "keys": [[0, 0.8], [0.25, 1]]}]}, each key [time, values...].
struct AnimationClip {
    enum class WrapMode { Once, Loop, PingPong, ClampForever };
    enum class Interpolation { Linear, Smooth, Step };

    struct Key {
        float time = 0;  // seconds
        std::vector<float> value;
    };
    struct Curve {
        std::string path;  // "" is the animated object itself
        std::string property;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys;

        // The value at a time (before the first key the first, after the last the last).
        std::vector<float> sample(float time) const;
    };

    std::string name;
    float length = 0;  // seconds; 0: up to the last key
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;

    bool empty() const { return name.empty() && curves.empty(); }
    // Seconds the clip lasts.
    float duration() const;

    // How many values a key of the property holds (a suffixed property: 1); 0 for an unknown property.
    static int valueCount(const std::string& property);

    static void reflectStruct(StructFields<AnimationClip>& s);
};

template <>
struct EnumNames<AnimationClip::WrapMode> {
    static constexpr const char* names[] = {"Once", "Loop", "PingPong", "ClampForever"};
};
template <>
struct EnumNames<AnimationClip::Interpolation> {
    static constexpr const char* names[] = {"Linear", "Smooth", "Step"};
};

// Curves are checked as they are read: a known property, keys in time order, the right number of values.
template <>
struct FieldCodec<AnimationClip::Curve> {
    static const char* kind() { return "curve"; }
    static void read(const Json& j, AnimationClip::Curve& out, LoadContext& ctx);
    static Json write(const AnimationClip::Curve& v, WriteContext& w);
};

}  // namespace engine
