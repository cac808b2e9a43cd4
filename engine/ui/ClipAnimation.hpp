#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/AnimationClip.hpp"

namespace engine {

// Holds named animation clips and plays one at a time on its object and the objects below it. With
// playAutomatically the default clip starts when the component is enabled (decided at its first frame,
// so a component set up at creation may turn it off). Runs on scaled time unless told otherwise.
class ClipAnimation : public Component {
public:
    // Starts the named clip from its beginning (a clip already playing goes on); false, with a
    // warning, when there is no clip of that name. The clip's first frame is applied at once.
    bool play(const std::string& name);
    // The default clip.
    bool play();
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(const std::string& name) const;
    // Seconds of the named clip; -1 when there is none.
    float clipLength(const std::string& name) const;
    // Seconds into the playing clip.
    float time() const { return time_; }

    // Adds a clip under a name (replacing a clip of that name).
    void addClip(const AnimationClip& clip, const std::string& name);
    void removeClip(const std::string& name);
    const AnimationClip* getClip(const std::string& name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

    const std::string& defaultClip() const { return clip_; }
    void setDefaultClip(std::string name) { clip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }
    bool unscaledTime() const { return unscaledTime_; }
    void setUnscaledTime(bool on) { unscaledTime_ = on; }

    // Applies a clip at a time without playing it.
    void sample(const AnimationClip& clip, float time);

    void onEnable() override { autoPlayPending_ = true; }
    void onDisable() override;
    void update() override;
    static void reflect(TypeBuilder<ClipAnimation>& t);

private:
    int indexOf(const std::string& name) const;

    std::vector<AnimationClip> clips_;
    std::string clip_;
    bool playAutomatically_ = true;
    bool unscaledTime_ = false;

    int playing_ = -1;
    float time_ = 0;
    bool autoPlayPending_ = false;
};

}  // namespace engine
