/*
 * Lists the offered languages and the automatic translation switches, and passes the player's
 * choice to the server. A language change has two stages: a confirmed tap sends the request
 * through UserManager, and the restart waits for the kUiSettingLanguageOk notification. A
 * translation switch is redrawn, sent and stored within the tap itself. Both lists stack their
 * items downward by using actualHeight as a running total, and call resize once the last item is
 * in.
 */
#include "Classes/View/Setting/SettingLanguageLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/SettingNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// The two switches of a translation card: its panel and the label of the language.
struct SwitchSide {
    const char* panel;
    const char* label;
};
constexpr SwitchSide kLeftSwitch{"Panel_2", "Label_18"};
constexpr SwitchSide kRightSwitch{"Panel_2_0", "Label_18_0"};

void registerLanguageScreens(ScreenRegistry& screens) {
    screens.add<SettingLanguageLayer>(ScreenId::SettingLanguageLayer);
    screens.add<SettingTranslationLayer>(ScreenId::SettingTranslationLayer);
}
[[maybe_unused]] const bool kLanguageScreensRegistered = ScreenRegistry::family(&registerLanguageScreens);

/// Shows a switch in its state.
void showSwitch(engine::Widget* panel, bool on) {
    // Exactly one of the two images is shown. The translation list's onClick tells the wanted
    // state from the image that was hit.
    game::ui::fill(panel, {Fill::shown("Image_on", on), Fill::shown("Image_off", !on)});
}

}  // namespace

// The languages

SettingLanguageListLayer::SettingLanguageListLayer() {
    observe(this, note::kUiSettingLanguageOk, [this](engine::Payload) { settingLanguageOK(this); });
}

SettingLanguageListLayer::~SettingLanguageListLayer() = default;

bool SettingLanguageListLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kHeaderHeight, kBottomRoom);
    // The total starts with the borders alone, so createItem finds a content height of 0 for the
    // first row.
    actualHeight = topBorder + bottomBorder;
    for (const auto& [key, row] : SwitchLangConfig::getSwitchLangConfigs()) languageRows.push_back(row);
    // Sorting comes before the widgets are made, because each widget stores an index into the
    // sorted list. Languages with an equal order keep the sequence in which the configuration gave
    // them.
    std::ranges::stable_sort(languageRows, {}, [](const SwitchLangConfig::Ptr& row) { return row->getOrder(); });
    for (size_t i = 0; i < languageRows.size(); ++i) {
        engine::Widget* widget = nullptr;
        createWidget(widget, kRowLayout);
        // A row that could not be made leaves no gap, since positions follow actualHeight. The
        // rows after it still carry their own index in languageRows, so a tap finds the right
        // language.
        if (!widget) continue;
        createItem(widget, static_cast<int32_t>(i), languageRows[i]->getName());
        game::ui::fill(widget, {Fill::shown("Image_2", i % 2 == 0), Fill::shown("Image_3", i % 2 == 1)});
    }
    resize();
    return true;
}

// Places one row under those already added and enters it in rowWidgets. The name serves both as
// the text key and as the map key, so it has to be unique: a repeated name would replace the
// earlier row in the map that onClick searches.
engine::Widget* SettingLanguageListLayer::createItem(engine::Widget* widget, int32_t index, const std::string& name) {
    const float contentHeight = actualHeight - topBorder - bottomBorder;
    widget->setAnchorPoint({0, 0});
    // With rowsTop() at 500 and rows of 50, the first row stands at 450; actualHeight then grows
    // by 50, which puts the second at 400.
    widget->setPosition({0, rowsTop() - contentHeight - kRowHeight});
    widget->setLocalZOrder(500);
    widget->setVisible(true);
    // The row takes no touches of its own; the layer's onClick does the hit test on its Image_4.
    widget->setEnabled(false);
    widget->setTouchEnabled(false);
    container->addChild(widget);
    // The mark is hidden on each row first and shown again below for the language in use, whatever
    // state the layout gives it.
    game::ui::fill(widget, {Fill::key("Label_3", name), Fill::hidden("Image_5")});
    actualHeight += kRowHeight;
    widget->setDataIndex(index);
    rowWidgets[name] = widget;
    // getVersion() holds the language code here, the same value that a tap sends. If no row
    // matches, selectedIndex stays -1.
    if (languageRows[index]->getVersion() == LanguageConfig::getInstance()->getLanguage()) {
        game::ui::fill(widget, {Fill::shown("Image_5")});
        selectedIndex = index;
    }
    return widget;
}

bool SettingLanguageListLayer::onClick(engine::Touch* touch) {
    for (const auto& [name, widget] : rowWidgets) {
        if (!ui_child_is_clicked(widget, "Image_4", touch)) continue;
        // The map runs in the order of the names, not of the screen, so the index stored in the
        // widget leads back to the language.
        const SwitchLangConfig::Ptr row = languageRows.at(static_cast<size_t>(widget->getDataIndex()));
        // The code is copied because the callback runs after this method has returned, when the
        // player confirms.
        const std::string code = row->getVersion();
        WindowController::getInstance()->showConfirmWindow(
            "A10001", ui_get_string_with_arg_1("A60020", tr(row->getName())),
            engine::call([code] { UserManager::getInstance()->doSetLanguage(code); }));
        return true;
    }
    return false;
}

// Runs on the notification, not on the tap. The order matters: the connection is closed before the
// player's data is reset, and the loading scene is created after the resets, so that it starts
// from the cleared state.
void SettingLanguageListLayer::settingLanguageOK(engine::Object* /*sender*/) {
    // The stored login bindings stay: a bound player comes back on his own account in the new language.
    LanguageConfig::getInstance()->clearStringMap();
    SFSClient::getInstance()->logoutAndDisconnect();
    GameUser::getInstance()->resetAllData();
    LocalDataManager::getInstance()->resetUserLocalData();
    EngineExtensionHelper::getInstance()->initContext();
    engine::Director::getInstance()->replaceScene(LoadingLayer::scene());
    WorldDataManager::getInstance()->hasKingdomBattleEvent = false;
}

bool SettingLanguageLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    const float menu = getUIResourceMenuHeight();
    setContentSize(size);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    addUIMenu(kTitleKey);
    // The header fills the strip of kHeaderHeight that the list's own init leaves free above its
    // rows. On a screen 1000 high with a top bar of 80, the header stands at 860, and the list
    // below is given a height of 860.
    addWidget(this, headerWidget, kHeaderLayout, {0, size.height - menu - SettingLanguageListLayer::kHeaderHeight});
    if (headerWidget) game::ui::fill(headerWidget, {Fill::key("Label_4", "203800")});
    game::ui::addListLayer(this, listLayer, {size.width, size.height - menu - SettingLanguageListLayer::kHeaderHeight});
    return true;
}

// The list is asked first. A tap that it doesn't use still counts as handled when it lands on the
// background.
bool SettingLanguageLayer::onClick(engine::Touch* touch) {
    if (listLayer && listLayer->onClick(touch)) return true;
    return backgroundWidget && ui_is_clicked(backgroundWidget, touch);
}

// The translation switches

bool SettingTranslationListLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kHeaderHeight, kBottomRoom);
    actualHeight = topBorder + bottomBorder;
    createWidget(templateWidget, kCardLayout);
    if (!templateWidget) return true;
    // The template is never added to the container, so no parent holds it. This reference keeps it
    // alive while cards are cloned, and the pointer is cleared as soon as the reference is given
    // up.
    templateWidget->retain();
    const GameUser& user = *GameUser::getInstance();
    createItem("en", "115000", user.getTranslateLanguageStatus("en"), "ru", "115007",
               user.getTranslateLanguageStatus("ru"));
    templateWidget->release();
    templateWidget = nullptr;
    resize();
    return true;
}

// Clones the template that init holds for the length of its call, so it belongs inside init. The
// first code goes to the left switch, the second to the right one.
engine::Widget* SettingTranslationListLayer::createItem(const std::string& code1, const std::string& textKey1,
                                                        int32_t flag1, const std::string& code2,
                                                        const std::string& textKey2, int32_t flag2) {
    engine::Widget* card = widget_clone(templateWidget);
    if (!card) return nullptr;
    const float contentHeight = actualHeight - topBorder - bottomBorder;
    card->setAnchorPoint({0, 0});
    card->setPosition({0, rowsTop() - contentHeight - kCardHeight});
    card->setLocalZOrder(500);
    card->setVisible(true);
    card->setEnabled(false);
    card->setTouchEnabled(false);
    container->addChild(card);
    const auto fillSide = [&](const SwitchSide& side, const std::string& code, const std::string& key, int32_t flag) {
        engine::Widget* panel = ui_get_child_widget(card, side.panel);
        // A side whose panel is absent gets no entry in switchPanels, so onClick never considers
        // it.
        if (!panel) return;
        game::ui::fill(panel, {Fill::shown("Image_3"), Fill::shown("Image_4"), Fill::key(side.label, key)});
        // Any flag other than 0 is shown as on.
        showSwitch(panel, flag != 0);
        switchPanels[code] = panel;
    };
    fillSide(kLeftSwitch, code1, textKey1, flag1);
    fillSide(kRightSwitch, code2, textKey2, flag2);
    actualHeight += kCardHeight;
    return card;
}

bool SettingTranslationListLayer::onClick(engine::Touch* touch) {
    for (const auto& [code, panel] : switchPanels) {
        // Holds the state asked for, which is the opposite of the image that was hit: Image_off
        // gives 1 and Image_on gives 0. It stays -1 when the tap missed both.
        int32_t flag = -1;
        if (ui_child_is_clicked(panel, "Image_off", touch))
            flag = 1;
        else if (ui_child_is_clicked(panel, "Image_on", touch))
            flag = 0;
        if (flag < 0) continue;
        // The switch turns without waiting for an answer. Storing the flag in GameUser as well
        // lets init show the new state when the screen is opened again.
        showSwitch(panel, flag == 1);
        UserManager::getInstance()->doSetTranslateLanguage(code, flag);
        GameUser::getInstance()->setTranslateLanguageStatus(code, flag);
        return true;
    }
    return false;
}

bool SettingTranslationLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    const float menu = getUIResourceMenuHeight();
    setContentSize(size);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    addUIMenu(kTitleKey);
    engine::Widget* note = nullptr;
    // The note stands in the strip that the list keeps free through the same kHeaderHeight; the
    // two have to change together.
    addWidget(this, note, kNoteLayout, {0, size.height - menu - SettingTranslationListLayer::kHeaderHeight});
    if (note) {
        note->setLocalZOrder(500);
        game::ui::fill(note, {Fill::key("Label_4", "102028")});
    }
    game::ui::addListLayer(this, listLayer,
                           {size.width, size.height - menu - SettingTranslationListLayer::kHeaderHeight});
    return true;
}
