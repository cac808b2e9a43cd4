#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace engine {

// A material that renderers share: colour, a texture and detail textures by property name, each texture
// named by its recipe ("grass", "detail/dirt", "icon/coin"). Changing a shared material changes every
// renderer that uses it. In scene files: a name (assets/materials/<name>.json, shared) or an object
// {"color", "texture", "textureScale", "textureOffset", "details": {"_DetailAlbedoMap": {"texture",
// "tiling", "offset"}}, "unlit", "transparent", "doubleSided", "fog"} of the renderer's own.
class MaterialAsset {
  public:
    struct Detail {
        std::string texture;
        Vector2 tiling{1, 1};
        Vector2 offset{0, 0};
    };
    std::string name;
    Color color = Color::white();
    std::string texture;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    std::map<std::string, Detail> details;
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;
    bool fog = true;

    // A texture property ("_MainTex" is the main texture; others are details): none clears it.
    void setTexture(const std::string& property, const std::string& textureName);
    std::string getTexture(const std::string& property) const;
    void setTextureOffset(const std::string& property, Vector2 offset);
    Vector2 getTextureOffset(const std::string& property) const;

    // The shared material of that name, loaded once; null with the reason in `error`.
    static std::shared_ptr<MaterialAsset> shared(const std::string& name, std::string& error);
    // Reads the object form; false with the reason in `error`.
    static bool fromJson(const Json& j, MaterialAsset& out, std::string& error);
    Json toJson() const;
};

using MaterialHandle = std::shared_ptr<MaterialAsset>;

template <>
struct FieldCodec<MaterialHandle> {
    static const char* kind() { return "material"; }
    static void read(const Json& j, MaterialHandle& out, LoadContext& ctx) {
        std::string error;
        if (j.is_null()) {
            out = nullptr;
        } else if (j.is_string()) {
            out = MaterialAsset::shared(j.get_ref<const std::string&>(), error);
            if (!out) ctx.fail(error);
        } else if (j.is_object()) {
            auto m = std::make_shared<MaterialAsset>();
            if (!MaterialAsset::fromJson(j, *m, error)) ctx.fail(error);
            out = std::move(m);
        } else {
            ctx.fail("expected a material name or object, found " + detail::jsonTypeName(j));
        }
    }
    static Json write(const MaterialHandle& m, WriteContext&) {
        if (!m) return nullptr;
        if (!m->name.empty()) return m->name;
        return m->toJson();
    }
};

}  // namespace engine
