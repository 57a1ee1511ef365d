/*
 * Builds the feedback screen, whose topic rows open a support conversation, and the help screen,
 * which shows a running server clock, the app's version and the device's id. The feedback screen
 * is made in two steps: init clears the shared topHeight, and updateLayer then adds the tip and
 * the list. The tip hands its lower edge to the list through that static value, so it has to be
 * laid out before the list is created. The help screen redraws its clock from a one-second
 * schedule.
 */
#include "Classes/View/Setting/SettingFeedbackLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

struct FeedbackTopic {
    const char* textKey;
    const char* tag;
};

// An entry's place in the table is also its row's place on the screen: init takes the text of row
// k from entry k, and onClick sends the tag of the same entry.
constexpr FeedbackTopic kFeedbackTopics[SettingFeedbackTableViewLayer::kTopicCount] = {
    {"206702", "purchase"}, {"206703", "troops"}, {"206704", "item"},   {"206705", "login"},
    {"206706", "account"},  {"206707", "report"}, {"206708", "advice"},
};

constexpr char kHelpTag[] = "more";

void registerFeedbackScreens(ScreenRegistry& screens) { screens.add<SettingHelpLayer>(ScreenId::SettingHelpLayer); }
// Kept for its initializer, which hands the function above to the registry during static
// initialization.
[[maybe_unused]] const bool kFeedbackScreensRegistered = ScreenRegistry::family(&registerFeedbackScreens);

}  // namespace

// The topics

bool SettingFeedbackTableViewLayer::init() {
    fitScreenBetween(SettingFeedbackLayer::topHeight, kBottomRoom);
    const float top = rowsTop();
    engine::Widget* first = nullptr;
    addWidget(container, first, kRowLayout);
    // Without a first row there is neither a height to measure nor a widget to clone. The layer
    // still counts as made, with topicRows empty, so onClick finds nothing to hit.
    if (!first) return true;
    const float rowHeight = first->getContentSize().height;
    first->setPositionY(top - rowHeight);
    topicRows.push_back(first);
    for (int32_t k = 1; k < kTopicCount; ++k) {
        engine::Widget* row = widget_clone(first);
        // Rows go down from the first one. With top at 600 and a row height of 80, the first row
        // stands at 520 and row k = 3 at 520 - 240 = 280.
        row->setPositionY(first->getPositionY() - static_cast<float>(k) * rowHeight);
        container->addChild(row);
        topicRows.push_back(row);
    }
    for (size_t k = 0; k < topicRows.size(); ++k)
        game::ui::fill(topicRows[k], {Fill::key("Label_text", kFeedbackTopics[k].textKey)});
    // The scroll height is worked out from the full topic count; resize comes after it so that it
    // works with the final value.
    actualHeight = topBorder + kTopicCount * rowHeight + bottomBorder;
    resize();
    return true;
}

bool SettingFeedbackTableViewLayer::onClick(engine::Touch* touch) {
    for (size_t k = 0; k < topicRows.size(); ++k) {
        if (!ui_is_clicked(topicRows[k], touch)) continue;
        HelpshiftSDK::getInstance()->showConversation({kFeedbackTopics[k].tag});
        return true;
    }
    return false;
}

// The feedback screen

float SettingFeedbackLayer::topHeight = 0;

bool SettingFeedbackLayer::init() {
    setContentSize(game::ui::visibleSize());
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, backgroundWidget, game::ui::visibleSize());
    // topHeight is static and outlives the screen. Since initTipWidget adds to it, a value left
    // from an earlier opening would push the tip and the list too far down.
    topHeight = 0;
    return true;
}

void SettingFeedbackLayer::updateLayer() {
    initTipWidget();
    initListLayer();
}

void SettingFeedbackLayer::initTipWidget() {
    tipWidget = game::ui::createWidget(this, kTipLayout, topHeight);
    if (!tipWidget) return;
    const engine::Size size = tipWidget->getContentSize();
    float extra = 0;
    if (engine::Text* tip = ui_get_child_text(tipWidget, "Label_3")) {
        const float before = tip->getContentSize().height;
        game::ui::setMultiLineText(tip, tip->getContentSize(), "206701");
        // The panel grows by what the wrapped text needs beyond the layout's label, and never
        // shrinks for a shorter text. A label going from 40 to 64 gives 24, so a panel of 100
        // becomes 124; with a top bar of 80, topHeight rises from 0 to 204.
        extra = std::max(0.0f, tip->getContentSize().height - before);
    }
    tipWidget->setContentSize({size.width, size.height + extra});
    topHeight += size.height + extra + getUIResourceMenuHeight();
    tipWidget->setPositionY(game::ui::visibleSize().height - topHeight);
}

void SettingFeedbackLayer::initListLayer() {
    // A list that already exists is kept, at the place worked out when it was made.
    if (listLayer) return;
    if (game::ui::addListLayer(this, listLayer, kListPriority)) listLayer->onShow();
}

// The help screen

bool SettingHelpLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    addUIMenu(kTitleKey);
    addWidget(this, helpWidget, kHelpLayout);
    if (helpWidget) {
        helpWidget->setAnchorPoint(engine::anchors::kTopLeft);
        helpWidget->setPosition({0, size.height - getUIResourceMenuHeight()});
        helpWidget->setLocalZOrder(500);
    }
    // Fills the clock at once; the schedule below would leave it unset for the first second.
    serverTimeUpdate(0);
    DeviceUtil* device = DeviceUtil::getInstance();
    ui_set_text_with_arg_1(helpWidget, "Label_19", "102031", device->getVersion());
    ui_set_text_with_arg_1(helpWidget, "Label_20", "102032", device->getDeviceUID());
    game::ui::fill(helpWidget,
                   {Fill::key("Button_23", "B100151"), Fill::key("Button_24", "B100153"), Fill::hidden("Button_25")});
    schedule(&SettingHelpLayer::serverTimeUpdate, 1.0F);
    return true;
}

std::string SettingHelpLayer::serverTimeText(int64_t seconds) { return utc_time_text(seconds, "%Y-%m-%d %I:%M:%S"); }

void SettingHelpLayer::serverTimeUpdate(float /*delta*/) {
    const int64_t now = server_second_by_device();
    const std::string text = tr("102030", serverTimeText(now));
    engine::Text* label = ui_get_child_text(helpWidget, "Label_18");
    if (!label) return;
    label->setVisible(true);
    // The text changes once a second at most, so a tick that yields the same text leaves the label
    // alone.
    if (label->getString() != text) label->setString(text);
}

engine::Widget* SettingHelpLayer::getHelpButton() const { return ui_get_child_widget(helpWidget, "Button_23"); }

bool SettingHelpLayer::onClick(engine::Touch* touch) {
    return onClicks(helpWidget, touch,
                    {{"Button_23", "", [] { HelpshiftSDK::getInstance()->showConversation({kHelpTag}); }},
                     {"Button_24"},
                     {"Button_25"}});
}
