#pragma once

#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Geometry.h"

namespace engine {
class Text;
}

/// An alliance's headline or slogan in the place of a text of a layout: the layout's text is hidden and a clone of it
/// in the system font, which shows any characters, draws the headline inside the text's box. A headline of plain ASCII
/// scrolls through the box like a ticker; any other stands still.
class AllianceHeadlineWidget : public UIWidget {
public:
    static constexpr char kCloneName[] = "text_clone_1";

    /// Over the text of a layout, the clone anchored at `anchor` and standing at `offset` in the text's parent. Null
    /// without a text.
    static AllianceHeadlineWidget* create(engine::Text* text, engine::Vec2 anchor, engine::Vec2 offset,
                                          bool topAligned);

    /// An empty headline hides the clone; any other shows it.
    void setText(const std::string& headline);
    /// The headline as last given.
    const std::string& getText() const { return text_; }
    engine::Text* getClone() const;
    bool isAsciiOnly() const { return asciiOnly; }

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init(engine::Text* text, engine::Vec2 anchor, engine::Vec2 offset, bool topAligned);
    void doSetText(const std::string& headline);
    void doHideText();

    /// The texts that draw the headline; the first is the clone named "text_clone_1".
    std::vector<engine::Text*> clones;
    /// The headline with the spaces that fill its box.
    std::string paddedText;
    std::string text_;
    bool asciiOnly = false;
    engine::Size boxSize_;
    engine::Vec2 anchor_;
    engine::Vec2 offset_;
    bool topAligned_ = false;
    engine::Vec2 layoutTextPosition;
};
