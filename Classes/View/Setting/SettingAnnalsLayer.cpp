/*
 * Builds a scrolling column of history records out of widget templates taken from one hidden
 * layout. openAnnalsLayer raises the busy mark and sends the request; the notification named in
 * that wait also runs onGetReward, which clears the column and lays it out again from
 * AnnalsConfig. init has to come first, since it subscribes to the notification and finds the
 * templates that the rows are cloned from.
 */
#include "Classes/View/Setting/SettingAnnalsLayer.h"

#include <cstdio>

#include "Classes/Config/AnnalsConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/SettingNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The text's colour: the game's own light text, which the dark frame of the settings screens needs (a brown ink
/// would not read on it).
constexpr engine::Color kAnnalsTextColor{242, 232, 208};

void registerAnnalsScreens(ScreenRegistry& screens) { screens.add<SettingAnnalsLayer>(ScreenId::SettingAnnalsLayer); }
[[maybe_unused]] const bool kAnnalsScreensRegistered = ScreenRegistry::family(&registerAnnalsScreens);

}  // namespace

SettingAnnalsLayer::~SettingAnnalsLayer() = default;

bool SettingAnnalsLayer::init() {
    observe(this, note::kUiGetAnnalsOk, &SettingAnnalsLayer::onGetReward);
    initSettingFrame(kTitleKey);
    if (engine::ImageView* banner = engine::ImageView::create(kBannerPicture)) {
        banner->setAnchorPoint(engine::anchors::kBottomLeft);
        banner->setPosition({0, kBottomRoom});
        addChild(banner, 1);
    }
    addWidget(this, records, kRecordsLayout);
    if (records) {
        // The layout itself stays hidden: it only lends its children for cloning, and each clone
        // is made visible when it becomes a row.
        records->setVisible(false);
        titleTemplate = ui_get_child_widget(records, "Panel_2");
        game::ui::fill(titleTemplate, {Fill::hidden("Image_up"), Fill::hidden("Image_down")});
        imageTemplate = ui_get_child_widget(records, "Image_6");
        textTemplate = ui_get_child_widget(records, "Label_9");
        separatorTemplate = ui_get_child_widget(records, "Image_7");
    }
    resize();
    return true;
}

void SettingAnnalsLayer::openAnnalsLayer() {
    // A call during the wait sends nothing, so requests from this screen do not pile up.
    if (isBusy(this)) return;
    showBusy(this, note::kUiGetAnnalsOk);
    UserManager::getInstance()->doGetAnnals();
}

std::string SettingAnnalsLayer::substitute(const std::string& key, const std::vector<std::string>& arguments) {
    std::string text = tr(key);
    // The arguments are keys too and go through tr. One occurrence of each placeholder is filled:
    // with two arguments, "{0} joined {1}" has "{0}" replaced, then "{1}", while a text without
    // "{0}" ends the loop at once and keeps its "{1}" as it is.
    for (size_t i = 0; i < arguments.size(); ++i) {
        char placeholder[16];
        const int length = std::snprintf(placeholder, sizeof placeholder, "{%d}", static_cast<int>(i));
        const size_t at = text.find(placeholder);
        if (at == std::string::npos) break;
        text.replace(at, static_cast<size_t>(length), tr(arguments[i]));
    }
    return text;
}

void SettingAnnalsLayer::onGetReward(engine::Payload /*payload*/) {
    // Every reply holds the whole history: it replaces what the screen showed.
    clearRows();
    // Without all four templates no record is laid out; the rows are already cleared, so only the
    // empty column is resized.
    if (!titleTemplate || !imageTemplate || !textTemplate || !separatorTemplate) return resize();
    const auto add = [this](engine::Widget* source, float rowHeight, float y) {
        engine::Widget* row = widget_clone(source);
        row->setVisible(true);
        stackRow(row, rowHeight, y);
        return row;
    };
    for (const auto& record : AnnalsConfig::getAnnalsConfigs()) {
        engine::Widget* title = add(titleTemplate, titleTemplate->getContentSize().height, 0);
        game::ui::fill(title, {Fill::text("Label_10", substitute(record->getName(), record->getNameParams()))});
        addGap(kTitleGap);
        // A record without a picture gets no picture row, and its text follows the title's gap
        // directly.
        if (!record->getImage().empty()) {
            const float h = imageTemplate->getContentSize().height;
            ui_set_image(add(imageTemplate, h, h / 2), "Image_6", record->getImage());
        }
        engine::Widget* text = widget_clone(textTemplate);
        if (auto* label = dynamic_cast<engine::Text*>(text)) {
            label->setFontSize(kTextFontSize);
            label->setTextColor(kAnnalsTextColor);
            label->setTextAreaSize({kTextWidth, 0});
            label->setAutoSize(false);
            game::ui::setMultiLineText(label, substitute(record->getDes(), record->getDesParams()), {.raw = true});
            text->setVisible(true);
            // The height is read only after the font size, the width and the text are set, because
            // the wrapped lines decide it.
            const float h = label->getRenderedSize().height;
            stackRow(text, h, h);
        }
        const float line = separatorTemplate->getContentSize().height;
        add(separatorTemplate, line, 0);
        addGap(line);
    }
    resize();
}
