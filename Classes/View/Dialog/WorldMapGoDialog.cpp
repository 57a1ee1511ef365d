/*
 * Lets the player type a tile and sends the world map there. After init has set up the frame,
 * showWindow loads the layout and prefills the fields with the player's own city and kingdom. A
 * tap on Button_2 runs from onClick to goToTarget, which reads the fields through typedTarget,
 * asks the cross-server controller for permission, and then either moves the map and closes the
 * dialog or shows the refusal. The kingdom field is built while its switch is open; otherwise
 * kingdomField stays null and the player's own kingdom is the target.
 */
#include "Classes/View/Dialog/WorldMapGoDialog.h"

#include <array>
#include <utility>

#include "Classes/View/Widget/CreateNoThrow.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kKingdomSearchSwitch[] = "search_k";
constexpr char kGoToRefusedKey[] = "300805";
/// The mask lies right over what the dialog covers.
constexpr int32_t kGoToMaskZOrder = 1;
/// How far the x and the y part move left when the kingdom part is hidden.
constexpr float kXPartShift = 120;
constexpr float kYPartShift = 60;

void registerWorldMapGoScreens(ScreenRegistry& screens) { screens.add<WorldMapGoDialog>(ScreenId::WorldMapGoDialog); }
// Initializing this variable is what registers the screen with its family, at static
// initialization; nothing reads the value.
[[maybe_unused]] const bool kWorldMapGoScreensRegistered = ScreenRegistry::family(&registerWorldMapGoScreens);

}  // namespace

WorldMapGoInputWidget* WorldMapGoInputWidget::create(engine::Widget* container, const std::string& textFieldName) {
    return createNoThrow<WorldMapGoInputWidget>(container, textFieldName);
}

void WorldMapGoDialog::show() {
    if (WorldMapGoDialog* dialog = getPopupLayer()) dialog->showWindow();
}

WorldMapGoDialog* WorldMapGoDialog::getPopupLayer() { return popupOf<WorldMapGoDialog>(ScreenId::WorldMapGoDialog); }

void WorldMapGoDialog::closeLayer() { closeInScene(ScreenId::WorldMapGoDialog); }

// The window itself is not loaded here, so the dialog has no fields until showWindow runs.
bool WorldMapGoDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kGoToMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    notify(note::kUiSearchWindowClose);
    return true;
}

void WorldMapGoDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void WorldMapGoDialog::showWindow() {
    GameUser* user = GameUser::getInstance();
    const auto village = user->getVillage();
    // The start tile comes from the village, so without one there is nothing to prefill and the
    // window is not loaded.
    if (!user->getGeneral() || !village) return;
    startX = village->getX();
    startY = village->getY();
    initWindow();
    // Everything below works on the loaded layout, so a failed load ends here.
    if (!ui_) return;
    fill({Fill::key("Label_top", "300800"), Fill::key("Label_1", "300801"), Fill::key("Button_1", "B100034"),
          Fill::key("Button_2", "B100071"), Fill::key("Label_2", "300802"), Fill::key("Label_3", "300803"),
          Fill::key("Label_4", "300804")});
    showOrHideZPart();
    if (FunctionDesc::isOpen(kKingdomSearchSwitch)) {
        // Without a row for the own kingdom the field starts empty.
        const auto own = BattleServerConfig::getBattleServerConfig(user->getWorldServerId());
        kingdomField = addField("TextField_15", WorldMapGoInputWidget::kKingdomField,
                                own ? std::to_string(own->getShowServerId()) : std::string());
    }
    xField = addField("TextField_16", WorldMapGoInputWidget::kXField, std::to_string(startX));
    yField = addField("TextField_17", WorldMapGoInputWidget::kYField, std::to_string(startY));
    // A blank line until a jump is refused.
    fill({Fill::key("Label_red", " ")});
    ui_->setEnabled(true);
    ui_->setVisible(true);
    mask_->setVisible(true);
}

// A field that cannot be created is reported and left null, which typedTarget then reads as 0. A
// created one becomes a child of the dialog.
WorldMapGoInputWidget* WorldMapGoDialog::addField(const std::string& textFieldName, int32_t mode,
                                                  const std::string& text) {
    WorldMapGoInputWidget* field = WorldMapGoInputWidget::create(ui_, textFieldName);
    if (!VERIFY(field)) return nullptr;
    field->setText(text);
    field->setMode(mode);
    addChild(field);
    return field;
}

// Closes the gap left by the hidden kingdom part. The shift is relative to the current position,
// so a second call on the same widgets would move them again.
void WorldMapGoDialog::showOrHideZPart() {
    if (FunctionDesc::isOpen(kKingdomSearchSwitch)) return;
    fill({Fill::hidden("Image_1"), Fill::hidden("Label_2"), Fill::hidden("TextField_15")});
    for (const auto& [names, shift] : {std::pair{std::array{"Image_2", "Label_3", "TextField_16"}, kXPartShift},
                                       std::pair{std::array{"Image_3", "Label_4", "TextField_17"}, kYPartShift}}) {
        for (const char* name : names) {
            if (engine::Widget* part = child(name)) part->setPositionX(part->getPositionX() - shift);
        }
    }
}

engine::Vec3 WorldMapGoDialog::typedTarget() const {
    const auto number = [](const WorldMapGoInputWidget* field) { return field ? Value(field->getText()).asInt() : 0; };
    int32_t kingdom = GameUser::getInstance()->getWorldServerId();
    // The typed number is matched against the show numbers, and the first matching row supplies
    // the id. For example, with a row of id 12 and show number 7, typing 7 gives 12. If no row
    // matches, the typed number itself goes on as the kingdom.
    if (kingdomField) {
        kingdom = number(kingdomField);
        for (const auto& [id, row] : BattleServerConfig::getBattleServerConfigs()) {
            if (row && row->getShowServerId() == kingdom) {
                kingdom = row->getId();
                break;
            }
        }
    }
    return {static_cast<float>(number(xField)), static_cast<float>(number(yField)), static_cast<float>(kingdom)};
}

bool WorldMapGoDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    // A tap beside the panel is consumed without effect, while a tap on the panel that hits no
    // button returns false below.
    if (!ui_is_clicked(ui_, touch)) return true;
    if (clicked("Button_close", touch)) {
        logButton("closeBtn_click");
        closeLayer();
        return true;
    }
    if (clicked("Button_2", touch)) {
        goToTarget();
        return true;
    }
    if (clicked("Button_1", touch)) {
        logButton("cancelBtn_click");
        closeLayer();
        return true;
    }
    return false;
}

void WorldMapGoDialog::goToTarget() {
    const engine::Vec3 target = typedTarget();
    if (!WorldCrossServerController::getInstance()->canGoTo(target)) {
        fill({Fill::key("Label_red", kGoToRefusedKey)});
        return;
    }
    // The scene must be in world mode before its map layer is fetched, since the layer is what
    // carries out the jump. If the scene or the layer is missing, the dialog stays open.
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (scene->getSceneMode() != MainScene::kWorldMapMode) scene->switchToWorldMode(target);
    SceneWorldMap* map = scene->getWorldMapLayer();
    if (!map) return;
    map->goTo(target, false, true);
    logButton("gotoBtn_click", "x:" + std::to_string(static_cast<int32_t>(target.x)) +
                                   " y:" + std::to_string(static_cast<int32_t>(target.y)) +
                                   " serverId:" + std::to_string(static_cast<int32_t>(target.z)));
    // Closing comes last because the logging before it still uses this dialog.
    closeLayer();
}

void WorldMapGoDialog::logButton(const std::string& action, const std::string& detail) const {
    ValueMap event{{"0", "click"}, {"1", "16WorldMapGoDialog"}, {"2", action}};
    // Key 3 is left out when there is no detail, as for the close and cancel buttons.
    if (!detail.empty()) event["3"] = detail;
    VAZIZO::getInstance()->logEventByWebsocket(event);
}
