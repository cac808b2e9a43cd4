#pragma once

#include <string>

#include "engine/math/Vector4.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A picture widget showing a whole texture by name (a texture recipe such as "grass" or
// "icon/truck"), or the part of it given by the uv rectangle.
class RawImage : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void setTexture(std::string name) { texture_ = std::move(name); }
    // x, y, width, height in 0..1 of the texture, origin bottom left; (0, 0, 1, 1) is all of it.
    Rect uvRect() const { return Rect(uvRect_.x, uvRect_.y, uvRect_.z, uvRect_.w); }
    void setUvRect(Rect uv) { uvRect_ = Vector4(uv.x, uv.y, uv.width, uv.height); }

    void populate(std::vector<UiDraw>& out, const UiDrawContext& context) const override;
    static void reflect(TypeBuilder<RawImage>& t);

private:
    std::string texture_;
    Vector4 uvRect_{0, 0, 1, 1};
};

}  // namespace engine
