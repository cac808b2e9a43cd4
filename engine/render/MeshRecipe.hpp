#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace engine {

// A mesh made from a recipe ({"type": "box", "size": [1, 2, 1]}, see MeshRecipes::fromJson), shared by
// every renderer with the same recipe, or a mesh made by code under a name of its own.
struct MeshRecipe {
    std::string key;  // the recipe's text, or the code-made mesh's name
    Json recipe;
    std::shared_ptr<const Mesh> mesh;

    // The mesh of a recipe, made once per distinct recipe; false with the reason in `error`.
    static bool make(const Json& recipe, MeshRecipe& out, std::string& error);
    // Forgets every recipe mesh (those in use stay alive with their renderers).
    static void clearCache();
};

template <>
struct FieldCodec<MeshRecipe> {
    static const char* kind() { return "mesh recipe"; }
    static void read(const Json& j, MeshRecipe& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = MeshRecipe{};
            return;
        }
        std::string error;
        if (!MeshRecipe::make(j, out, error)) ctx.fail(error);
    }
    static Json write(const MeshRecipe& m, WriteContext&) {
        return m.recipe.is_null() ? Json(m.key) : m.recipe;
    }
};

}  // namespace engine
