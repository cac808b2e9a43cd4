#pragma once

#include <memory>
#include <string>

#include "engine/render/TextLayout.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A text widget: the text laid out in its rectangle with the system's sans font (regular or bold).
// Sizes are in canvas units (usual 14..64); they are scaled with the canvas to pixels when drawn.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { color_ = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    Anchor alignment() const { return alignment_; }
    void setAlignment(Anchor anchor) { alignment_ = anchor; }
    // Best fit: the largest size in minSize..maxSize at which the text fits the rectangle.
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) { bestFit_ = on; }
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    void setMinSize(int size) { minSize_ = size; }
    void setMaxSize(int size) { maxSize_ = size; }
    // Times the font's line height (1 = single spacing).
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Breaking lines at spaces to fit the width (off: lines run past the edge).
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    // The layout as drawn at the canvas' current scale: glyphs in UiDraw pixels (origin top left) and
    // the pixel size used. Empty when no font could be found.
    TextLayout::Result layout(const UiDrawContext& context) const;
    // Width and height the text needs at its font size, canvas units (no wrapping).
    Vector2 preferredSize() const;

    void populate(std::vector<UiDraw>& out, const UiDrawContext& context) const override;
    static void reflect(TypeBuilder<Text>& t);

private:
    // Canvas units to pixels for this object (canvas scale times its own scale).
    float pixelScale() const;
    TextLayout::Style style(float scale) const;

    std::string text_;
    int fontSize_ = 14;
    bool bold_ = false;
    Anchor alignment_ = Anchor::UpperLeft;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;

    struct Cache {
        std::string text;
        float width = -1, height = -1;
        int size = 0, minSize = 0, maxSize = 0;
        bool bold = false, bestFit = false, wrap = false;
        Anchor alignment = Anchor::UpperLeft;
        float lineSpacing = 0;
        TextLayout::Result result;
    };
    mutable Cache cache_;
};

template <>
struct EnumNames<Text::Anchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace engine
