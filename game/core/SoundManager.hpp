#pragma once

#include "engine/audio/SoundSource.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"

namespace game {

// An older sound holder kept for scenes that may carry it; nothing reads its sources.
class SoundManager : public engine::Component {
  private:
    inline static engine::Handle<engine::SoundSource> coinGUIAudio;
    inline static engine::Handle<engine::SoundSource> coinAudio;
    inline static engine::Handle<engine::SoundSource> musicAudio;
};

}  // namespace game
