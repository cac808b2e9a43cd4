#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

// The image widget ("Image" in scene files): a sprite made by a texture recipe ("icon/coin", "white"),
// tinted by its colour; without a sprite a plain colour rectangle. Filled images (field "imageType")
// show only a part of the sprite (gauges, bars), from one edge.
class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string recipeName) { sprite_ = std::move(recipeName); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // 0..1, the part shown by a filled image.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Keeps the sprite's width to height ratio inside the rectangle (placed by the pivot).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // The part of the rectangle (own space) the picture covers, and the part of the picture shown.
    void drawnRect(Rect& local, Rect& uv) const;

    void populate(std::vector<UiDraw>& out, const UiDrawContext& context) const override;
    static void reflect(TypeBuilder<UiImage>& t);

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

template <>
struct EnumNames<UiImage::Type> {
    static constexpr const char* names[] = {"Simple", "Filled"};
};
template <>
struct EnumNames<UiImage::FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
template <>
struct EnumNames<UiImage::FillOrigin> {
    static constexpr const char* names[] = {"Start", "End"};
};

}  // namespace engine
