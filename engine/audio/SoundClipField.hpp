#pragma once

#include "engine/audio/Audio.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace engine {

// A clip in a scene file is its recipe name ("coin", "menu_music"); "" or null is no clip.
template <>
struct FieldCodec<SoundClipHandle> {
    static const char* kind() { return "sound clip"; }
    static void read(const Json& j, SoundClipHandle& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) ctx.fail("expected a sound name, found " + detail::jsonTypeName(j));
        std::string name = j.get_ref<const std::string&>();
        if (name.empty()) {
            out = nullptr;
            return;
        }
        if (!Audio::library().has(name)) ctx.fail("no sound recipe '" + name + "'");
        out = Audio::library().get(name);
    }
    static Json write(const SoundClipHandle& v, WriteContext&) { return v ? Json(v->name()) : Json(nullptr); }
};

}  // namespace engine
