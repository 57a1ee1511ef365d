/*
 * Puts an arc of buttons over the selected object and pans the city view to it. setBuildngIdAndPos
 * only stores the selection, so it has to come before showOperateLayer, which has placeButtons
 * turn the selection into records and the records into widgets. When fresh bull data arrives, the
 * arc is rebuilt without moving the city. Taps are handed to the widgets in turn until one
 * accepts, and the tutorial finds a button by the name in its current step.
 */
#include "Classes/View/Building/Ring/BuildingOperateLayer.h"

#include <map>
#include <string>
#include <utility>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kLayout[] = "new/dra_build_new_40";
constexpr int32_t kTameBull = BuildingOperateWidget::kTameBull;
// The city view pans this many points a second at zoom 1.
constexpr float kPanSpeed = 1200;

// How a button type looks: the key of its caption and two picture names without an extension, to
// which the widget adds ".png".
struct OperateLook {
    const char* caption;
    const char* picture;
    const char* pressed;
};

// Built on the first call and shared afterwards. A type that is not in the table keeps its
// record's default pictures and name.
const std::map<int32_t, OperateLook>& operateLooks() {
    static const std::map<int32_t, OperateLook> looks{
        {kOperateBullTrainTime, {"B100417", "niutouguai_time", "niutouguai_time"}},
        {kOperateBullTrainGold, {"B100416", "niutouguai_gold", "niutouguai_gold"}},
        {kOperateBullTrainItem, {"B100418", "niutouguai_props", "niutouguai_props"}},
        {kOperateBullProduceStone, {"B100419", "niutouguai_stone", "niutouguai_stone"}},
        {kOperateBullProduceWood, {"B100420", "niutouguai_wood", "niutouguai_wood"}},
    };
    return looks;
}

// The tutorial's names of the ring's buttons.
const std::map<std::string, int32_t>& tutorialNames() {
    // Several names may lead to one type, as the two dragon names do. A name found here still
    // needs a button of that type in the arc before getUIButton can return it.
    static const std::map<std::string, int32_t> names{
        {"button_ring_upgrade", kOperateUpgrade},
        {"button_ring_speedup", kOperateSpeedup},
        {"button_ring_speedup_research", kOperateSpeedupResearch},
        {"button_speedup_heal", kOperateSpeedupHeal},
        {"button_ring_speedup_train", kOperateSpeedupTrain},
        {"button_ring_speedup_craft", kOperateSpeedupCraft},
        {"button_ring_speedup_forge", kOperateSpeedupForge},
        {"button_ring_research", kOperateResearch},
        {"button_ring_supply", kOperateSupply},
        {"button_ring_craft", kOperateCraft},
        {"button_ring_train", kOperateTrain},
        {"button_ring_trap", kOperateTrap},
        {"button_ring_avarathall", kOperateAvatarHall},
        {"button_ring_dragon", kOperateDragon},
        {"button_ring_dragon1", kOperateDragon},
        {"button_monster_stone", kOperateBullProduceStone},
        {"button_object_hunt", kOperateHunt},
        {"button_object_cut", kOperateCut},
        {"button_object_burn", kOperateBurn},
        {"button_object_clean", kOperateClean},
    };
    return names;
}

// Null when there is no main scene or its village layer is not a ZoomScrollLayer; showOperateLayer
// then does nothing.
ZoomScrollLayer* cityView() {
    MainScene* scene = controller::mainScene();
    return scene ? dynamic_cast<ZoomScrollLayer*>(scene->getVillageLayer()) : nullptr;
}

}  // namespace

BuildingOperateLayer::~BuildingOperateLayer() = default;

bool BuildingOperateLayer::init() {
    addWidget(this, layout, kLayout);
    if (layout) {
        if (engine::Widget* arc = layout->findWidget("Image_1")) arc->setPositionY(arc->getPositionY() - 25);
        setContentSize(layout->getContentSize());
    }
    // Made even if the layout did not load, because placeButtons and hitButton use the container
    // without a check. The test keeps a second init from adding another one.
    if (!buttons) {
        buttons = engine::Node::create();
        addChild(buttons);
    }
    observe(this, note::kUiGetTameBulloxDataOk,
            [this](engine::Payload payload) { onClickTameBullRefreshBtnsOK(std::move(payload)); });
    return true;
}

// Changes nothing on the screen: the buttons of the previous selection stay until placeButtons
// runs again.
void BuildingOperateLayer::setBuildngIdAndPos(int32_t building, int32_t pos, int32_t extBuilding) {
    buildingId = building;
    position = pos;
    extBuildingId = extBuilding;
}

// Each list must hold exactly as many places as its count, since placeButtons uses one index for
// both buttons and places. The arc sags in the middle: for three buttons the outer two sit at -25
// and the middle one at -55.
std::vector<engine::Vec2> BuildingOperateLayer::arcPositions(size_t count) {
    switch (count) {
        case 1: return {{212, -26}};
        case 2: return {{154, -52}, {270.5f, -52}};
        case 3: return {{89.5f, -25}, {212, -55}, {333.5f, -25}};
        case 4: return {{39, -26}, {154, -52}, {270.5f, -52}, {386, -26}};
        case 5: return {{-19, 3}, {93.5f, -25}, {209, -51}, {326, -26}, {441, 3}};
        default: return {};
    }
}

// Appends to the list without clearing it. With suppress set the records are still built but none
// is added.
void BuildingOperateLayer::getOperateBtns(OperateList& list, int32_t building, int32_t pos, int32_t extBuilding,
                                          bool suppress) {
    std::vector<BuildingOperateType> types;
    int32_t producing = 0;
    int32_t status = 0;
    // Both ids must name the bull. Without bull data, or with a status other than producing or
    // taming, no types are chosen, and the empty list makes placeButtons return false.
    if (building == kTameBull && extBuilding == kTameBull) {
        if (const auto bull = UserDataManager::getInstance()->tameBullOXData) {
            producing = bull->getOX_pro_resource();
            status = bull->getOX_status();
            if (status == TameBullOXData::kProducing) {
                types = {kOperateBullProduceStone, kOperateBullProduceWood};
            } else if (status == TameBullOXData::kTaming) {
                types = {kOperateBullTrainTime, kOperateBullTrainGold, kOperateBullTrainItem};
            }
        }
    } else {
        // Other buildings get no buttons here.
        (void)BuildingDataManager::getInstance()->getBuilding(building);
    }
    for (const BuildingOperateType type : types) {
        auto record = std::make_shared<BuildingOperateWidgetData>();
        record->setBtnType(type);
        const auto look = operateLooks().find(type);
        if (look != operateLooks().end()) {
            record->setBtnPic(look->second.picture);
            record->setBtnPic1(look->second.pressed);
            record->setBtnName(look->second.caption);
        }
        // Marks the button of the resource being produced: if that is wood, the wood button blinks
        // and the stone button does not. Nothing blinks while the bull is being tamed.
        const bool blinking = producing > 0 && status == TameBullOXData::kProducing &&
                              ((type == kOperateBullProduceWood && producing == ResourceId::kWood) ||
                               (type == kOperateBullProduceStone && producing == ResourceId::kStone));
        record->setIsBlinkLight(blinking);
        record->setBuildingId(building);
        record->setExtBuildingId(extBuilding);
        record->setPos(pos);
        // Mode 0 lets the widget act on a tap; with another mode it takes the tap and does
        // nothing.
        record->setOperateTypeMode(0);
        if (!suppress) list.push_back(std::move(record));
    }
}

bool BuildingOperateLayer::placeButtons() {
    buttons->setVisible(true);
    // The old buttons go before the new count is known, so the container is left empty when this
    // returns false.
    buttons->removeAllChildren();
    OperateList list;
    getOperateBtns(list, buildingId, position, extBuildingId, false);
    const std::vector<engine::Vec2> places = arcPositions(list.size());
    if (places.empty()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        BuildingOperateWidget* button = BuildingOperateWidget::create();
        // A button that could not be made leaves its place in the arc empty; the others do not
        // move up.
        if (!VERIFY(button)) continue;
        button->setData(list[i]);
        buttons->addChild(button);
        // The places give centres while the widget is placed by its left edge, so a button 100
        // wide at 212 goes to x 162.
        button->setPosition({places[i].x - button->getContentSize().width / 2, places[i].y});
    }
    return true;
}

// Moves the city in two steps: a pan at the current zoom, then a short correction that also brings
// in the new zoom if one is wanted. Nothing moves if there is no city view or no arc for the
// selection.
void BuildingOperateLayer::showOperateLayer(engine::Vec2 point, float scale, bool zoom) {
    ZoomScrollLayer* city = cityView();
    if (!city) return;
    // Drops the second step of an earlier call that may still be waiting, which would otherwise
    // pull the view back to the former object.
    stopAllActions();
    if (!placeButtons()) return;
    const float current = city->getRealScale();
    // Remembered only while the layer is hidden. Going straight from one object to another keeps
    // the zoom from before the first one, which getShowScale hands out.
    if (!isVisible() && zoom) showScale = current;
    // Where the view ends up, found by trying it without animation.
    const engine::Vec2 start = city->getRealCenterPos();
    // The order of the trial matters: the first result is read after the pan and the zoom, the
    // second after centring once more at the new scale.
    city->centerMoveToByAnimated(point, false);
    if (zoom) city->changeScaleTo(scale, false);
    const engine::Vec2 end = city->getRealCenterPos();
    city->centerMoveToByAnimated(point, false);
    const engine::Vec2 corrected = city->getRealCenterPos();
    // The scale goes back before the centre, because the starting centre was read at that scale.
    if (zoom) city->changeScaleTo(current, false);
    city->centerMoveToByAnimated(start, false);
    // The distance is multiplied by the zoom to get points on the screen: 2400 at zoom 0.5 is 1200
    // points, which takes one second.
    const float duration = current * start.distance(end) / kPanSpeed;
    city->centerMoveToInDuration(end, duration);
    using namespace engine;
    // The extra 0.03 seconds let the first pan finish before the second step takes over the view.
    runAction(sequence(delay(duration + 0.03f), call([city, zoom, scale, corrected] {
                           // The zoom and the last step of the pan run together: the offset that ends on the
                           // centre is the one for the scale that the zoom ends at, not for the scale it starts
                           // from, which would leave the view at that scale's share of the centre, far off the
                           // object.
                           if (zoom) {
                               city->centerMoveToAndChangeScaleInDuration(corrected, scale, 0.2f);
                           } else {
                               city->centerMoveToInDuration(corrected, 0.2f);
                           }
                       })));
    // Comes last because the test for the remembered zoom has to see whether the layer was hidden
    // before this call.
    setVisible(true);
}

// Hides at once, whatever the argument. Stopping the actions also cancels a waiting second pan
// step; the zoom is not restored here.
void BuildingOperateLayer::hideOperateLayer(bool) {
    if (!isVisible()) return;
    stopAllActions();
    setVisible(false);
}

void BuildingOperateLayer::onClickTameBullRefreshBtnsOK(engine::Payload) {
    // Fresh data is ignored during the guide, while the layer is hidden, or when something other
    // than the bull is selected.
    if (isInGuide() || !isVisible() || buildingId != kTameBull || extBuildingId != kTameBull) return;
    placeButtons();
}

// The test is passed in so that asking and acting share one walk over the buttons. With onClick as
// the test, the tap is carried out during the walk, which ends at the first button that accepts
// it.
BuildingOperateWidget* BuildingOperateLayer::hitButton(engine::Touch* touch,
                                                       bool (BuildingOperateWidget::*test)(engine::Touch*)) {
    if (!isVisible()) return nullptr;
    for (engine::Node* child : buttons->getChildren()) {
        auto* button = dynamic_cast<BuildingOperateWidget*>(child);
        if (button && (button->*test)(touch)) return button;
    }
    return nullptr;
}

bool BuildingOperateLayer::onClick(engine::Touch* touch) {
    return hitButton(touch, &BuildingOperateWidget::onClick) != nullptr;
}

// Only asks whether a button is hit; onClick above also triggers it.
bool BuildingOperateLayer::isClick(engine::Touch* touch) {
    return hitButton(touch, &BuildingOperateWidget::isClick) != nullptr;
}

bool BuildingOperateLayer::getHideScaleFlag(engine::Touch* touch) {
    BuildingOperateWidget* button = hitButton(touch, &BuildingOperateWidget::isClick);
    if (!button || !button->getData()) return false;
    const int32_t type = button->getData()->getBtnType();
    // Relies on the bull's button types lying together between these two values, so a new bull
    // type has to be numbered within them. A tap that hits no button gives false as well.
    return type < kOperateBullTrainTime || type > kOperateBullProduceWood;
}

// Answers only for a tutorial step limited to the city whose area has at least two parts, the
// second being the button's name. An unknown name, or one without a matching button in the arc, is
// passed on to the base class.
engine::Widget* BuildingOperateLayer::getUIButton(int32_t* index, engine::Vec2) {
    if (!isVisible()) return nullptr;
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isCityLimit()) return nullptr;
    const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    if (area.size() < 2) return nullptr;
    const auto named = tutorialNames().find(area[1]);
    if (named != tutorialNames().end()) {
        for (engine::Node* child : buttons->getChildren()) {
            auto* button = dynamic_cast<BuildingOperateWidget*>(child);
            if (button && button->getData() && button->getData()->getBtnType() == named->second)
                return button->getBtn();
        }
    }
    return TouchChainNode::getUIButton(index);
}
