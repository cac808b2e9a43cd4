/*
 * Plays keyed curves onto scene objects by advancing a clock, mapping it to a clip time and
 * writing each curve's value to a named property. update and play both go through sample, which
 * finds each curve's target and hands the value to apply. The playing clip is kept as an index
 * into the clip list, so edits to the list must keep that index in step. Writing a property can
 * run other components' hooks, so state may change in the middle of a sample.
 */
#include "engine/ui/ClipAnimation.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

namespace {

// Vector and colour letters share slots, so 'y' and 'g' both give 1. The -1 for other letters
// tells put that no single channel is picked.
int channelIndex(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Writes the key's values into the channels (only the one picked when `channel` is not -1).
void put(std::initializer_list<float*> channels, const std::vector<float>& v, int channel) {
    int i = 0;
    for (float* f : channels) {
        // With a channel picked, only the key's first value counts. Otherwise values go in by
        // position, and channels beyond the last value keep what they had.
        if (channel >= 0) {
            if (i == channel) *f = v[0];
        } else if (i < int(v.size())) {
            *f = v[i];
        }
        ++i;
    }
}

void apply(SceneObject& o, const std::string& property, const std::vector<float>& v) {
    // put and several branches below read v[0] unchecked, so an empty key has to stop here.
    if (v.empty()) return;
    std::string base = property;
    int channel = -1;
    if (auto dot = property.find('.'); dot != std::string::npos) {
        base = property.substr(0, dot);
        // "color.a" splits into base "color" and channel 3. A trailing dot reads the string's
        // terminator, which gives -1.
        channel = channelIndex(property[dot + 1]);
    }
    Transform& t = o.transform();
    if (base == "active") {
        // Curve values are floats, so 0.5 is the line between off and on.
        o.setActive(v[0] >= 0.5f);
    } else if (base == "scale") {
        Vector3 s = t.localScale();
        // A single value scales x and y alike and leaves z: 2 turns (1, 1, 1) into (2, 2, 1).
        if (channel < 0 && v.size() == 1)
            s.x = s.y = v[0];
        else
            put({&s.x, &s.y, &s.z}, v, channel);
        t.setLocalScale(s);
    } else if (base == "localPosition") {
        Vector3 p = t.localPosition();
        put({&p.x, &p.y, &p.z}, v, channel);
        t.setLocalPosition(p);
    } else if (base == "rotation") {
        Vector3 e = t.localEulerAngles();
        put({&e.x, &e.y, &e.z}, v, channel);
        t.setLocalEulerAngles(e);
    } else if (base == "anchoredPosition" || base == "sizeDelta") {
        RectTransform* r = o.rectTransform();
        if (!r) return;
        Vector2 p = base == "sizeDelta" ? r->sizeDelta() : r->anchoredPosition();
        put({&p.x, &p.y}, v, channel);
        if (base == "sizeDelta")
            r->setSizeDelta(p);
        else
            r->setAnchoredPosition(p);
    } else if (base == "color" || base == "alpha") {
        Graphic* g = o.getComponent<Graphic>();
        if (!g) return;
        Color c = g->color();
        if (base == "alpha")
            c.a = v[0];
        else
            put({&c.r, &c.g, &c.b, &c.a}, v, channel);
        g->setColor(c);
    } else if (base == "groupAlpha") {
        if (CanvasGroup* g = o.getComponent<CanvasGroup>()) g->setAlpha(v[0]);
    }
}

}  // namespace

void ClipAnimation::reflect(TypeBuilder<ClipAnimation>& t) {
    t.field("clips", &ClipAnimation::clips_)
        .field("clip", &ClipAnimation::clip_)
        .field("playAutomatically", &ClipAnimation::playAutomatically_)
        .field("unscaledTime", &ClipAnimation::unscaledTime_)
        .op("Play", ArgKind::Text,
            [](ClipAnimation& a, const Value& v) { a.play(std::get<std::string>(v.data)); })
        .op("Stop", &ClipAnimation::stop);
}

int ClipAnimation::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

bool ClipAnimation::play(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::warning("ClipAnimation on '" + object().path() + "' has no clip '" + name + "'");
        return false;
    }
    // An explicit start replaces the pending automatic one. Otherwise play followed by stop before
    // the first update would still start the default clip.
    autoPlayPending_ = false;
    if (playing_ == i) return true;
    playing_ = i;
    time_ = 0;
    // Copied: switching objects on runs their hooks, which may change the clip list.
    AnimationClip first = clips_[i];
    sample(first, 0);
    return true;
}

bool ClipAnimation::play() {
    return play(clip_);
}

void ClipAnimation::stop() {
    playing_ = -1;
    time_ = 0;
}

bool ClipAnimation::isPlaying(const std::string& name) const {
    return playing_ >= 0 && clips_[playing_].name == name;
}

float ClipAnimation::clipLength(const std::string& name) const {
    const AnimationClip* c = getClip(name);
    return c ? c->duration() : -1.0f;
}

void ClipAnimation::addClip(const AnimationClip& clip, const std::string& name) {
    AnimationClip copy = clip;
    copy.name = name;
    int i = indexOf(name);
    if (i >= 0) {
        clips_[i] = std::move(copy);
        // The index stays valid but its slot now holds different curves, so playback restarts from
        // the beginning.
        if (playing_ == i) time_ = 0;
    } else {
        clips_.push_back(std::move(copy));
    }
}

void ClipAnimation::removeClip(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) return;
    if (playing_ == i) stop();
    // Erasing moves later clips down by one: with clip 2 playing, removing clip 0 makes it clip 1.
    if (playing_ > i) --playing_;
    clips_.erase(clips_.begin() + i);
}

const AnimationClip* ClipAnimation::getClip(const std::string& name) const {
    int i = indexOf(name);
    // The pointer leads into the list, so adding or removing a clip can invalidate it.
    return i < 0 ? nullptr : &clips_[i];
}

void ClipAnimation::sample(const AnimationClip& clip, float time) {
    // The handle is tested before any member after each curve, because a hook run by apply may
    // have destroyed the object and this component with it.
    Handle<SceneObject> self(&object());
    for (const auto& curve : clip.curves) {
        SceneObject* target = curve.path.empty() ? &object() : object().findChild(curve.path);
        if (!target) continue;
        apply(*target, curve.property, curve.sample(time));
        // A curve may switch this very object off, which ends the clip.
        if (!self || !isActiveAndEnabled()) return;
    }
}

void ClipAnimation::onDisable() {
    // The pose reached stays; playing does not go on while switched off.
    playing_ = -1;
}

void ClipAnimation::update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playAutomatically_ && !clip_.empty() && playing_ < 0) play(clip_);
        // play has already applied time 0, so the clock starts to advance on the next frame.
        return;
    }
    if (playing_ < 0) return;
    time_ += unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Copied: a curve may switch objects on or off, and their hooks may change the clip list.
    AnimationClip clip = clips_[playing_];
    float length = clip.duration();
    float at = time_;
    bool ends = false;
    switch (clip.wrapMode) {
        case AnimationClip::WrapMode::Once:
            if (time_ >= length) {
                // Sampling exactly at the end leaves the final pose in place before stop clears
                // the playback state.
                at = length;
                ends = true;
            }
            break;
        case AnimationClip::WrapMode::Loop:
            // time_ itself isn't wrapped: at time 5 with a length of 2 this samples 1, while
            // time() still reports 5.
            at = length > 0 ? std::fmod(time_, length) : 0;
            break;
        case AnimationClip::WrapMode::PingPong:
            at = length > 0 ? Mathf::pingPong(time_, length) : 0;
            break;
        case AnimationClip::WrapMode::ClampForever:
            // The last pose is applied again every frame and the clip counts as playing until
            // something stops it.
            at = std::min(time_, length);
            break;
    }
    sample(clip, at);
    if (ends) stop();
}

}  // namespace engine
