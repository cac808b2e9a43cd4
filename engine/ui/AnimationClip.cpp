/*
 * Reads animation curves from JSON, checks them, samples them at a given time and writes them
 * back. The property table sets how many values a key holds, and the reader rejects curves that do
 * not fit it. Sampling relies on what the reader enforces: keys in time order with equal value
 * counts.
 */
#include "engine/ui/AnimationClip.hpp"

#include <algorithm>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {
// The position of a letter in channels is of no importance to valueCount(), which only asks
// whether it occurs.
struct PropertyInfo {
    const char* name;
    int count;
    const char* channels;
};
constexpr PropertyInfo kProperties[] = {
    {"active", 1, ""},
    {"scale", 3, "xyz"},
    {"localPosition", 3, "xyz"},
    {"rotation", 3, "xyz"},
    {"anchoredPosition", 2, "xy"},
    {"sizeDelta", 2, "xy"},
    {"color", 4, "rgba"},
    {"alpha", 1, ""},
    {"groupAlpha", 1, ""},
};
}  // namespace

// Splits at the first dot and looks up the part before it. "color" gives 4 and "color.a" gives 1,
// while "color.x" and "scale.xy" give 0, as a suffix must be one letter of that property.
int AnimationClip::valueCount(const std::string& property) {
    std::string base = property, channel;
    if (auto dot = property.find('.'); dot != std::string::npos) {
        base = property.substr(0, dot);
        channel = property.substr(dot + 1);
    }
    for (const auto& p : kProperties) {
        if (base != p.name) continue;
        if (channel.empty()) return p.count;
        return channel.size() == 1 && std::string(p.channels).find(channel[0]) != std::string::npos ? 1 : 0;
    }
    return 0;
}

// Returns an empty vector when there are no keys, so the caller has to allow for that.
std::vector<float> AnimationClip::Curve::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two range checks above guarantee that it exists
    // and has a key before it. Where two inner keys share a time, the later one becomes a, which
    // gives a clean jump.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (interpolation == Interpolation::Step) return a.value;
    float span = b.time - a.time;
    // With keys [0, 0.8] and [0.25, 1], time 0.125 gives t = 0.5 and a linear value of 0.9.
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    if (interpolation == Interpolation::Smooth) t = Mathf::smoothStep(0.0f, 1.0f, t);
    std::vector<float> out(a.value.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Should the next key hold fewer values, the missing ones stay at those of the current
        // key.
        float bv = i < b.value.size() ? b.value[i] : a.value[i];
        out[i] = a.value[i] + (bv - a.value[i]) * t;
    }
    return out;
}

float AnimationClip::duration() const {
    // A set length wins even if keys lie beyond it. Otherwise the latest last key counts, which is
    // enough because keys are in time order.
    if (length > 0) return length;
    float end = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    return end;
}

void AnimationClip::reflectStruct(StructFields<AnimationClip>& s) {
    s.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrapMode", &AnimationClip::wrapMode)
        .field("curves", &AnimationClip::curves);
}

// The code after each ctx.fail() depends on it not returning, for example where a number is
// dereferenced.
void FieldCodec<AnimationClip::Curve>::read(const Json& j, AnimationClip::Curve& out, LoadContext& ctx) {
    if (!j.is_object())
        ctx.fail("expected a curve {\"path\", \"property\", \"keys\"}, found " + detail::jsonTypeName(j));
    // The field name is extended for each part, such as ".keys[2]", so that errors point to the
    // exact place, and is put back at the end.
    std::string field = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "interpolation" && it.key() != "keys")
            ctx.fail("unknown curve key '" + it.key() + "'");
    // Clears whatever the target held, so an absent path or interpolation falls back to its
    // default.
    out = {};
    if (j.contains("path")) {
        ctx.field = field + ".path";
        FieldCodec<std::string>::read(j["path"], out.path, ctx);
    }
    ctx.field = field + ".property";
    if (!j.contains("property")) ctx.fail("a curve needs a \"property\"");
    FieldCodec<std::string>::read(j["property"], out.property, ctx);
    int count = AnimationClip::valueCount(out.property);
    if (count == 0) ctx.fail("unknown property '" + out.property + "'");
    bool uniformScale = out.property == "scale";
    if (j.contains("interpolation")) {
        ctx.field = field + ".interpolation";
        FieldCodec<AnimationClip::Interpolation>::read(j["interpolation"], out.interpolation, ctx);
    }
    ctx.field = field + ".keys";
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        ctx.fail("a curve needs \"keys\": [[time, values...], ...]");
    const Json& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ctx.field = field + ".keys[" + std::to_string(i) + "]";
        const Json& k = keys[i];
        if (!k.is_array() || k.size() < 2)
            ctx.fail("expected [time, values...], found " + detail::jsonTypeName(k));
        AnimationClip::Key key;
        for (std::size_t n = 0; n < k.size(); ++n) {
            auto v = JsonReader::toFloat(k[n]);
            if (!v) ctx.fail("expected finite numbers, found " + detail::jsonTypeName(k[n]));
            if (n == 0)
                key.time = *v;
            else
                key.value.push_back(*v);
        }
        int got = int(key.value.size());
        // Only the whole "scale" may hold a single value instead of three. It is stored as one
        // value here, not expanded.
        if (got != count && !(uniformScale && got == 1))
            ctx.fail("'" + out.property + "' takes " + std::to_string(count) + " value(s) per key, found " +
                     std::to_string(got));
        // Equal times are allowed; only going back is refused. The count check keeps a scale curve
        // from mixing keys such as [0, 1] and [1, 1, 1, 1].
        if (!out.keys.empty() &&
            (key.time < out.keys.back().time || got != int(out.keys.back().value.size())))
            ctx.fail(key.time < out.keys.back().time
                         ? "keys must be in time order"
                         : "every key of a curve holds the same number of values");
        out.keys.push_back(std::move(key));
    }
    ctx.field = field;
}

Json FieldCodec<AnimationClip::Curve>::write(const AnimationClip::Curve& v, WriteContext& w) {
    Json keys = Json::array();
    for (auto& k : v.keys) {
        // Starts with the time and appends the values, the flat form that read() expects; a
        // single-value scale key comes out as it went in.
        Json a = Json::array({k.time});
        for (float x : k.value)
            a.push_back(x);
        keys.push_back(std::move(a));
    }
    return {{"path", v.path},
            {"property", v.property},
            {"interpolation", FieldCodec<AnimationClip::Interpolation>::write(v.interpolation, w)},
            {"keys", std::move(keys)}};
}

}  // namespace engine
