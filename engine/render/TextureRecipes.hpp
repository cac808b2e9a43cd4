#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.hpp"
#include "engine/render/Image.hpp"

namespace engine {

// Pictures made from code: plain fills, tileable ground details, a particle and the game's icons.
// Sizes are in pixels. Icons are drawn on a transparent ground; the ones without a colour of their own
// (arrows, pedals, buttons) are white so the UI can tint them.
class TextureRecipes {
public:
    static Image flat(Color color, int size = 4);
    static Image verticalGradient(Color top, Color bottom, int width = 4, int height = 256);
    static Image horizontalGradient(Color left, Color right, int width = 256, int height = 4);
    static Image checker(Color a, Color b, int cells = 8, int size = 256);

    // Tileable fractal value noise: base colour varied by +-variation, `scale` lattice cells per tile.
    static Image noise(Color base, float variation, int size = 256, std::uint32_t seed = 1, int scale = 8);
    // Tileable ground albedos.
    static Image dirt(int size = 256, std::uint32_t seed = 7);
    static Image grass(int size = 256, std::uint32_t seed = 11);
    static Image rock(int size = 256, std::uint32_t seed = 13);
    // The same picture rescaled to a mean of 0.5 grey per channel, to be multiplied in as a detail texture.
    static Image asDetail(const Image& albedo);

    // A white disc with a smooth alpha fall-off to the edge.
    static Image softParticle(int size = 64);

    // The icon names ("coin", "fuel", "star", "star_empty", "lock", "arrow_left", "arrow_right",
    // "arrow_up", "arrow_down", "pedal_gas", "pedal_brake", "steering_wheel", "pause", "home", "restart",
    // "play", "settings", "sound_on", "sound_off", "music_on", "music_off", "truck").
    static const std::vector<std::string>& iconNames();
    // The icon at size x size pixels; nothing for an unknown name.
    static std::optional<Image> icon(const std::string& name, int size = 128);

    // A picture from a recipe name: "icon/<name>", "particle", "dirt", "grass", "rock",
    // "detail/dirt" (and grass, rock), "checker", "white". Nothing for an unknown name.
    static std::optional<Image> byName(const std::string& name, int size = 0);

    // A picture from a JSON recipe such as {"type": "checker", "colors": ["#202020", "#e0e0e0"],
    // "cells": 8, "size": 256} or {"type": "icon", "name": "coin", "size": 128}. On a broken recipe
    // returns nothing and sets `error` to a message naming the field.
    static std::optional<Image> fromJson(const nlohmann::json& recipe, std::string& error);
};

}  // namespace engine
