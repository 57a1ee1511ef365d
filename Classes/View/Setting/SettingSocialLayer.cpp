/*
 * Puts two screens of the settings into the screen registry while the program's statics are set
 * up: the list of community pages and the testers' server switch. The list layer builds its rows
 * in init() through createItem(), which files each row under its kind in linkRows, and onClick()
 * later walks that map to find the pressed button. The server screen shows the stored server type
 * and lights the button of the other kind. A press there ends in changeServer(), which clears the
 * user's data, stores the new type and goes back to the loading scene.
 */
#include "Classes/View/Setting/SettingSocialLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// The panels of the row layout that createItem() hides, so that a row shows just its background
// and its binding panel.
constexpr const char* kHiddenPanels[] = {"panel_information", "panel_mail", "panel_news",      "panel_people",
                                         "panel_alliance",    "panel_rank", "panel_blacklist", "panel_Language"};
// The testers' own words, shown as they stand: they are no text keys.
constexpr char kChangeServerTitle[] = "切换服务器";
constexpr char kCurrentServer[] = "当前服：";
constexpr char kProductionServer[] = "正式服";
constexpr char kTestServer[] = "测试服";

void registerSocialScreens(ScreenRegistry& screens) {
    screens.add<SettingSocialLayer>(ScreenId::SettingSocialLayer);
    screens.add<SettingChangeServerLayer>(ScreenId::SettingChangeServerLayer);
}
// Nothing reads the value; the constant exists so that its initializer hands the function to the
// registry before any screen is asked for by id.
[[maybe_unused]] const bool kSocialScreensRegistered = ScreenRegistry::family(&registerSocialScreens);

}  // namespace

// The community pages

bool SettingSocialListLayer::init() {
    // actualHeight starts with the two borders alone, because createItem() takes the rows' height
    // so far from it. resize() follows the last row, when the height is complete.
    fitScreenBetween(getUIResourceMenuHeight(), kBottomRoom);
    actualHeight = topBorder + bottomBorder;
    createItem(kFacebookPage, "ui_icon_facebook", "110126", "B100143");
    resize();
    return true;
}

engine::Widget* SettingSocialListLayer::createItem(SSLLListType kind, const std::string& icon,
                                                   const std::string& nameKey, const std::string& captionKey) {
    engine::Widget* row = nullptr;
    // The height without the borders is that of the rows already there, so the first row lies at
    // rowsTop() - 104 and a second one would lie at rowsTop() - 208.
    addWidget(container, row, kRowLayout, {0, rowsTop() - (actualHeight - topBorder - bottomBorder) - kRowHeight});
    // Leaving before actualHeight grows means that a row that could not be made takes no room and
    // gets no entry in linkRows.
    if (!row) return nullptr;
    row->setEnabled(false);
    game::ui::fill(row, {Fill::shown("panel_background"), Fill::shown("panel_Binding")});
    for (const char* panel : kHiddenPanels) game::ui::fill(row, {Fill::hidden(panel)});
    engine::Widget* binding = ui_get_child_widget(row, "panel_Binding");
    game::ui::setImage(binding, "icon_Binding", icon);
    game::ui::fill(binding, {Fill::key("text_Binding_name", nameKey), Fill::key("Button_Binding", captionKey)});
    actualHeight += kRowHeight;
    // One row per kind: the map is all that onClick() looks at, so a second row of the same kind
    // would take over the entry of the first.
    linkRows[kind] = row;
    return row;
}

// Asks the rows in the order of their kinds and stops at the first whose button was hit. The touch
// counts as handled for any kind, but a page opens for kFacebookPage alone, so a new kind needs
// its own branch here.
bool SettingSocialListLayer::onClick(engine::Touch* touch) {
    for (const auto& [kind, row] : linkRows) {
        if (!ui_child_button_is_clicked(row, "Button_Binding", touch)) continue;
        if (kind == kFacebookPage)
            VAZIZO::getInstance()->openUrl(GlobalData::getInstance()->stringFromKey("facebook_like_url"));
        return true;
    }
    return false;
}

bool SettingSocialLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    addUIMenu(kTitleKey);
    // The list gets the full width and the height that the menu bar leaves free.
    if (game::ui::addListLayer(this, listLayer))
        listLayer->setContentSize({size.width, size.height - getUIResourceMenuHeight()});
    return true;
}

// The server change

int32_t SettingChangeServerLayer::defaultServerType() {
    // Production mode is asked first and wins if both modes are set.
    const GlobalData& settings = *GlobalData::getInstance();
    return settings.isProductionMode() ? kProduction : settings.isTestMode() ? kTest : 0;
}

bool SettingChangeServerLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    addUIMenu(kChangeServerTitle);
    addPoolWidget(this, &poolWidgets_, panelWidget, kPanelLayout,
                  {0, size.height - getUIResourceMenuHeight() - kPanelDrop});
    const int32_t type = LocalDataManager::getInstance()->getServerType(defaultServerType());
    // With type 0 the name stays empty and the label is the prefix and the world's id: for world 7
    // it reads "当前服：7", and on the test kind "当前服：测试服7".
    const std::string kindName = type == kProduction ? kProductionServer : type == kTest ? kTestServer : "";
    // Button_1 stands for test and Button_2 for production, the reverse of the enum's numbers.
    // Type 0 lights the buttons as the test type does: Button_2 bright, Button_1 not.
    game::ui::fill(
        panelWidget,
        {Fill::text("Label_text", tr(std::string(kCurrentServer) + kindName +
                                     std::to_string(GameUser::getInstance()->getWorldServerId()))),
         Fill::text("Button_1", kTestServer), Fill::text("Button_2", kProductionServer), Fill::hidden("Button_3"),
         Fill::bright("Button_1", type == kProduction), Fill::bright("Button_2", type != kProduction)});
    return true;
}

// The type is stored before the loading scene is made, so that whatever starts from there finds
// the new one. The logout goes through the scheduler, and its lambda captures nothing, so it does
// not depend on this layer, whose scene is being replaced.
void SettingChangeServerLayer::changeServer(int32_t type) {
    GameUser::getInstance()->resetAllData();
    LocalDataManager::getInstance()->setServerType(type);
    engine::Director::getInstance()->replaceScene(LoadingLayer::scene());
    engine::Scheduler::getInstance()->runOnMainThread([] { SFSClient::getInstance()->logout(); });
}

// The name alone is not enough, as other panels may use the same button names, so the parents are
// climbed until panelWidget is met. Without a panel the answer is false, since the loop ends
// before it could compare a null node.
bool SettingChangeServerLayer::leavesTheGame(const engine::Widget& button) const {
    if (button.getName() != "Button_1" && button.getName() != "Button_2") return false;
    for (const engine::Node* node = &button; node; node = node->getParent()) {
        if (node == panelWidget) return true;
    }
    return false;
}

bool SettingChangeServerLayer::onClick(engine::Touch* touch) {
    if (ui_child_button_is_clicked(panelWidget, "Button_2", touch)) {
        changeServer(kProduction);
        return true;
    }
    if (ui_child_button_is_clicked(panelWidget, "Button_1", touch)) {
        changeServer(kTest);
        return true;
    }
    return false;
}
