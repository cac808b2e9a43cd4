/*
 * Converts materials between JSON and their in-memory fields, and hands out named ones from a
 * process-wide cache. A named material is parsed from its file, filled by fromJson and then
 * stored, so later requests get the same object. The texture accessors send "_MainTex" to the main
 * texture fields and other property names to the details map, which fromJson and toJson carry as a
 * nested object.
 */
#include "engine/render/MaterialAsset.hpp"

#include "engine/core/Assets.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace engine {

namespace {
// Takes a hex text or an array of three or four numbers; [0.2, 0.4, 0.6] gets alpha 1. out is
// written only once the whole value has been read.
bool readColor(const Json& j, Color& out) {
    if (j.is_string()) {
        auto c = Color::fromHex(j.get_ref<const std::string&>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto v = JsonReader::toFloat(j[i]);
        if (!v) return false;
        c[i] = *v;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}
bool readVec2(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    auto x = JsonReader::toFloat(j[0]), y = JsonReader::toFloat(j[1]);
    if (!x || !y) return false;
    out = Vector2(*x, *y);
    return true;
}
// The name becomes part of a file path, so it is limited to letters, digits, '_', '-' and '/':
// "detail/dirt" passes, "/dirt" and "a.b" do not. The cast is needed because isalnum is undefined
// for negative char values.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return n.find("..") == std::string::npos && n[0] != '/';
}
}  // namespace

void MaterialAsset::setTexture(const std::string& property, const std::string& textureName) {
    if (property == "_MainTex") {
        texture = textureName;
        return;
    }
    // Clearing a detail drops its tiling and offset too, while naming a new texture for an
    // existing detail keeps them.
    if (textureName.empty())
        details.erase(property);
    else
        details[property].texture = textureName;
}

std::string MaterialAsset::getTexture(const std::string& property) const {
    if (property == "_MainTex") return texture;
    auto it = details.find(property);
    return it == details.end() ? std::string() : it->second.texture;
}

void MaterialAsset::setTextureOffset(const std::string& property, Vector2 offset) {
    // For a property not yet in the map, operator[] creates a detail without a texture, so an
    // offset may be set before its texture.
    if (property == "_MainTex")
        textureOffset = offset;
    else
        details[property].offset = offset;
}

Vector2 MaterialAsset::getTextureOffset(const std::string& property) const {
    if (property == "_MainTex") return textureOffset;
    auto it = details.find(property);
    return it == details.end() ? Vector2() : it->second.offset;
}

// Fields missing from the object keep the value m already has, so a fresh m supplies the defaults.
// On failure, m may already hold some of the fields.
bool MaterialAsset::fromJson(const Json& j, MaterialAsset& m, std::string& error) {
    if (!j.is_object()) {
        error = "a material is an object of fields";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        bool ok = true;
        // In the texture case the comma expression assigns only after the type test has passed,
        // then yields true.
        if (k == "color")
            ok = readColor(v, m.color);
        else if (k == "texture")
            ok = v.is_string() && (m.texture = v.get_ref<const std::string&>(), true);
        else if (k == "textureScale")
            ok = readVec2(v, m.textureScale);
        else if (k == "textureOffset")
            ok = readVec2(v, m.textureOffset);
        else if (k == "unlit" || k == "transparent" || k == "doubleSided" || k == "fog") {
            ok = v.is_boolean();
            // The type is tested first because get<bool> throws on any other type. The conditional
            // picks the target member; its last arm is fog.
            if (ok)
                (k == "unlit"         ? m.unlit
                 : k == "transparent" ? m.transparent
                 : k == "doubleSided" ? m.doubleSided
                                      : m.fog) = v.get<bool>();
        } else if (k == "details") {
            ok = v.is_object();
            // Starts at the end when v is not an object, so the error is left to the common check
            // below.
            for (auto d = ok ? v.begin() : v.end(); ok && d != v.end(); ++d) {
                Detail detail;
                const Json& dj = d.value();
                // Only the texture is required. The contains test must come first, since
                // operator[] on a const object needs the key to exist.
                if (!dj.is_object() || !dj.contains("texture") || !dj["texture"].is_string()) {
                    error = "material field 'details." + d.key() +
                            "': expected {\"texture\", \"tiling\", \"offset\"}";
                    return false;
                }
                detail.texture = dj["texture"].get_ref<const std::string&>();
                if (dj.contains("tiling") && !readVec2(dj["tiling"], detail.tiling)) ok = false;
                if (dj.contains("offset") && !readVec2(dj["offset"], detail.offset)) ok = false;
                m.details[d.key()] = detail;
            }
        } else {
            error = "unknown material field '" + k + "'";
            return false;
        }
        if (!ok) {
            error = "material field '" + k + "' has a wrong value";
            return false;
        }
    }
    return true;
}

Json MaterialAsset::toJson() const {
    Json j = {{"color", {color.r, color.g, color.b, color.a}},
              {"textureScale", {textureScale.x, textureScale.y}},
              {"textureOffset", {textureOffset.x, textureOffset.y}},
              {"unlit", unlit},
              {"transparent", transparent},
              {"doubleSided", doubleSided},
              {"fog", fog}};
    // An empty texture or details map is left out, and fromJson then keeps its defaults. The
    // material's name is not written either.
    if (!texture.empty()) j["texture"] = texture;
    Json d = Json::object();
    for (auto& [k, v] : details)
        d[k] = {{"texture", v.texture},
                {"tiling", {v.tiling.x, v.tiling.y}},
                {"offset", {v.offset.x, v.offset.y}}};
    if (!d.empty()) j["details"] = d;
    return j;
}

std::shared_ptr<MaterialAsset> MaterialAsset::shared(const std::string& name, std::string& error) {
    static std::map<std::string, std::shared_ptr<MaterialAsset>> cache;
    // Only successful loads are stored, so a name that failed is tried again on the next call.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!validName(name)) {
        error = "'" + name + "' is not a material name";
        return nullptr;
    }
    std::string label = "materials/" + name + ".json";
    try {
        Json j = SceneLoader::parseFile(Assets::path(label), label);
        auto m = std::make_shared<MaterialAsset>();
        if (!fromJson(j, *m, error)) {
            error = label + ": " + error;
            return nullptr;
        }
        // A non-empty name marks the material as shared: FieldCodec then writes just the name
        // instead of the whole object.
        m->name = name;
        cache[name] = m;
        return m;
    } catch (const SceneError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
