#pragma once

#include <string>

#include "Engine/Widgets/Text.h"

namespace engine {

/// A text widget that shows markup (see parseMarkup). Its own style holds where no tag says otherwise, getString() is
/// the text without the tags, and no line is cut off.
class RichText : public Text {
public:
    RichText() { setOverflow(TextOverflow::Visible); }
    CREATE_WITH_INIT(RichText)
    bool init(const std::string& markup = "");

    void setMarkup(std::string markup);
    const std::string& getMarkup() const { return markup_; }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void applyStyle() override;

private:
    std::string markup_;
};

}  // namespace engine
