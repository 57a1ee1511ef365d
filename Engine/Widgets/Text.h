#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Text/FontTables.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A widget that shows text, in the font that the font tables give for the one asked for. With auto-size, which is on
/// at first, it is as large as its text area or its text; without, the text wraps in the widget's own box.
class Text : public Widget {
public:
    Text();
    CREATE_WITH_INIT(Text)
    bool init() { return true; }
    /// Without a size, a bitmap font has the one that the font tables give it.
    bool init(const std::string& text, const std::string& fontName = fonts::kBody, float fontSize = 0);

    static void setCurrentLanguageCode(std::string code) { fontTables().currentLanguageCode = std::move(code); }

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }

    void setStyle(const TextStyle& style);
    /// As it was asked for.
    const TextStyle& getStyle() const { return style_; }
    void setFontName(const std::string& name) { setStyle(with(style_, &TextStyle::fontName, name)); }
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size) { setStyle(with(style_, &TextStyle::fontSize, size)); }
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(Color color) { setStyle(with(style_, &TextStyle::color, color)); }
    Color getTextColor() const { return style_.color; }
    /// Any colour but white takes the text colour's place, so that it comes out pure; white brings that back.
    void setColor(Color color) override;
    void enableOutline(Color color, float width = 1) { setStyle(style_.outlined(color, width)); }
    void enableShadow(Color color = colors::kBlack, Vec2 offset = {2, -2}) { setStyle(style_.shadowed(color, offset)); }
    void setUnderline(bool underline) { setStyle(with(style_, &TextStyle::underline, underline)); }
    void disableEffects() { setStyle(style_.withoutEffects()); }

    /// Its area is the text area.
    void setFormat(const TextFormat& format);
    const TextFormat& getFormat() const { return format_; }
    /// The widget takes this size. With a height of 0 the text wraps and is never cut, whatever the widget's height.
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const { return format_.area; }
    void setAlignment(TextAlign align) { setFormat(with(format_, &TextFormat::align, align)); }
    void setVerticalAlignment(TextVerticalAlign align) { setFormat(with(format_, &TextFormat::verticalAlign, align)); }
    /// Shrink makes the text fit the box.
    void setOverflow(TextOverflow overflow) { setFormat(with(format_, &TextFormat::overflow, overflow)); }
    void setLineBreakWithoutSpace(bool enabled) { setFormat(with(format_, &TextFormat::breakWithoutSpaces, enabled)); }

    /// A width with a height of 0 sets the text area and auto-size instead.
    void setContentSize(Size size) override;
    void setAutoSize(bool autoSize) override;
    /// The size that auto-size gives: the text area, or the text's own where that is 0.
    Size getNaturalSize() const override;

    /// The widest line by the height of all lines.
    Size getRenderedSize() const { return label_->getRenderedSize(); }
    /// The size that each text would be rendered at.
    std::vector<Size> measure(std::span<const std::string> texts) const;
    std::string getFirstLineWithEllipsis(const std::string& text, float width, const std::string& ellipsis = "...",
                                         float fontSize = 0) const {
        return label_->getFirstLineWithEllipsis(text, width, ellipsis, fontSize);
    }
    /// It shares the widget's space, and tells where the ink lies and whether text was cut off.
    const Label* getLabel() const { return label_; }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void onSizeChanged() override { applyFormat(); }
    void setSpans(std::vector<TextSpan> spans);
    /// Gives the label the style.
    virtual void applyStyle();

private:
    void applyFormat();

    Label* label_ = nullptr;
    TextStyle style_;
    TextFormat format_;
};

}  // namespace engine
