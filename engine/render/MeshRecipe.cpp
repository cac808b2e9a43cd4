/*
 * Gives equal recipes one shared, immutable mesh: the recipe's dumped text is the key into a
 * process-wide map, and a miss is built by MeshRecipes::fromJson.
 */
#include "engine/render/MeshRecipe.hpp"

#include <map>

#include "engine/render/MeshRecipes.hpp"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Mesh>>& recipeCache() {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    return cache;
}
}  // namespace

void MeshRecipe::clearCache() {
    recipeCache().clear();
}

bool MeshRecipe::make(const Json& recipe, MeshRecipe& out, std::string& error) {
    auto& cache = recipeCache();
    std::string key = recipe.dump();
    if (auto it = cache.find(key); it != cache.end()) {
        out = {key, recipe, it->second};
        return true;
    }
    auto mesh = MeshRecipes::fromJson(recipe, error);
    // A failed recipe leaves out untouched and is not cached.
    if (!mesh) return false;
    auto shared = std::make_shared<const Mesh>(std::move(*mesh));
    cache[key] = shared;
    out = {key, recipe, shared};
    return true;
}

}  // namespace engine
