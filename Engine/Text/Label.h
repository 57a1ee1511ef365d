#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Node.h"
#include "Engine/Text/TextStyle.h"

namespace engine {

class TextMesh;
struct TextLayout;

/// A node that shows text. Every change is measured at once, with or without a surface to draw on: the content size is
/// the area, or the text's own size where the area is 0. The node's colour and opacity multiply the text's.
class Label : public Node {
public:
    static Label* create(const std::string& text = "", const std::string& fontName = fonts::kBody, float fontSize = 20);
    /// Measured once, in the whole style.
    static Label* createWithStyle(const std::string& text, const TextStyle& style);
    /// In a ".fnt" font, at the size it was made in.
    static Label* createWithBitmapFont(const std::string& path, const std::string& text,
                                       TextAlign align = TextAlign::Left);

    Label();
    ~Label() override;

    /// Takes over the other's text, style and format without measuring again.
    void copyTextFrom(const Label& other);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Shows text in mixed styles, until the next setString() or change of style.
    void setSpans(std::vector<TextSpan> spans);

    void setStyle(const TextStyle& style);
    const TextStyle& getStyle() const { return style_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(Color color);
    Color getTextColor() const { return style_.color; }
    void enableOutline(Color color, float width = 1);
    void enableShadow(Color color = colors::kBlack, Vec2 offset = {2, -2});
    void setUnderline(bool underline);
    /// Removes outline, shadow and underline.
    void disableEffects();

    void setFormat(const TextFormat& format);
    const TextFormat& getFormat() const { return format_; }
    void setArea(Size area);
    Size getArea() const { return format_.area; }
    void setAlignment(TextAlign align);
    void setVerticalAlignment(TextVerticalAlign align);
    void setOverflow(TextOverflow overflow);
    void setLineBreakWithoutSpace(bool enabled);
    void setLineSpacing(float points);

    /// The widest line by the height of all lines, whatever the area. Lines that Clip leaves out count too.
    Size getRenderedSize() const;
    int32_t getLineCount() const;
    float getLineHeight() const;
    /// The box around the marks that the text leaves, in the label's own space; empty for blank text.
    Rect getInkBounds() const;
    /// Whether some of the text is left out, or reaches beyond the area.
    bool isCutOff() const;
    const TextLayout& getLayout() const { return *layout_; }

    /// The size that `text` would be rendered at in this label, which stays as it is.
    Size measure(const std::string& text) const;
    /// As much of the first line of `text` as fits `width` in this label's font, ending in `ellipsis` if anything was
    /// left out. It is measured at `fontSize` if that is larger than the label's own.
    std::string getFirstLineWithEllipsis(const std::string& text, float width, const std::string& ellipsis = "...",
                                         float fontSize = 0) const;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void layOut();
    /// Paints the lines as they stand in the style's colour.
    void recolour();
    void show(std::shared_ptr<const TextLayout> layout);

    std::string text_;
    std::vector<TextSpan> spans_;  // empty unless the styles are mixed
    TextStyle style_;
    TextFormat format_;
    std::shared_ptr<const TextLayout> layout_;
    std::unique_ptr<TextMesh> mesh_;
};

}  // namespace engine
