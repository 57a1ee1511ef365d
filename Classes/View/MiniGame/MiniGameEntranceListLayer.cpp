/*
 * Lays out a chapter's levels as cells on its picture and turns a tap into a started level, a
 * popup or a notice. updateLayer builds the cells and fillCell writes each one's state into the
 * widget itself: the level's id as its tag, and 1 or -1 as its data index for open or locked. The
 * touch methods and the guide read that state back, so a cell has to be filled before it can be
 * tapped. Both popups are made on first use, then only shown and hidden, with the top menu hidden
 * while one is up.
 */
#include "Classes/View/MiniGame/MiniGameEntranceListLayer.h"

#include <cmath>

#include <fmt/format.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PuzzleOverviewConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/MiniGameListNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameLevels.h"
#include "Classes/View/MiniGame/MiniGameRankRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;
namespace mg = game::minigame;

constexpr float kMiniGameEntranceListBottom = 1;
constexpr float kNameWidth = 100;
constexpr int32_t kListPopupOrder = 10009;
// The popup's widgets Panel_group2 to Panel_group4 take these lines; Panel_group1 is the
// headquarters' own.
constexpr size_t kPrerequisiteLines = 3;
/// A touch that ends this far above or below where it began is a drag of the list.
constexpr float kDragDistance = 50;
constexpr char kListGuideWord[] = "click_puzzle_level";
// While this switch is open, unpassed levels can be started out of order.
constexpr char kAllLevelsSwitch[] = "puzzle_game_all_level";

/// The level's three pictures: locked, open and passed.
std::string pictureOf(const PizzleSelectConfig& level, size_t which) {
    // For "a|b", 0 gives a and 1 gives b, while 2 is past the end and gives an empty name.
    const std::vector<std::string> icons = string_split(level.getIcon(), "|");
    return which < icons.size() ? icons[which] : "";
}

// Works only on a cell that fillCell has filled, since the tag is where the level's id is kept.
PizzleSelectConfig::Ptr levelOf(const engine::Widget* cell) {
    return PizzleSelectConfig::getPizzleSelectConfig(cell->getTag());
}

// A type the player has not built counts as level 0, so a required level of 1 or more is unmet.
int32_t highestLevel(int32_t type) {
    const auto building = Building::getHighestLevelBuilding(type);
    return building ? building->getLevel() : 0;
}

}  // namespace

// Undoes what init and a tap set up: the observer, the scheduled update, the entry mark and the
// hidden bottom menu. The update is unscheduled before the menu is shown, as update would hide it
// again.
MiniGameEntranceListLayer::~MiniGameEntranceListLayer() {
    stopObserving(this, note::kUiGetPuzzleGameInfoOk);
    UserDataManager::getInstance()->miniGameEntryMark = -1;
    unscheduleUpdate();
    mg::setBottomMenuShown(true);
}

// Fails when the panel frame can't be added, before anything is observed or scheduled.
bool MiniGameEntranceListLayer::init() {
    if (!game::ui::addPanelFrame(this, listBackground, {width, height})) return false;
    listBackground->setPosition({0, 0});
    listBackground->setVisible(true);
    observe(this, note::kUiGetPuzzleGameInfoOk, &MiniGameEntranceListLayer::onGameInfoUpdate);
    scheduleUpdate();
    return true;
}

// Without a configuration for the chapter the layer stays without title, picture and cells. The
// two cell lists are cleared and later grown together, because fillRow uses one index for both.
void MiniGameEntranceListLayer::updateLayer(int32_t overviewId) {
    chapterId = overviewId;
    levelCells.clear();
    cellLevelIds.clear();
    const auto chapter = PuzzleOverviewConfig::getPuzzleOverviewConfig(overviewId);
    if (!chapter) return;
    addUIMenu(chapter->getName());

    const float W = width;
    const float H = height;
    topBorder = mg::kTopBarRoom;
    bottomBorder = kMiniGameEntranceListBottom;
    actualHeight = mg::kTopBarRoom + kMiniGameEntranceListBottom;
    setContentSize({W, H - mg::kTopBarRoom - kMiniGameEntranceListBottom});
    setScrollArea({W, H - mg::kTopBarRoom - kMiniGameEntranceListBottom}, {0, kMiniGameEntranceListBottom});

    chapterPicture = engine::Sprite::create();
    if (!chapterPicture) return;
    mg::showPicture(chapterPicture, chapter->getImageContent(), mg::kInterimPicture);
    const engine::Size picture = chapterPicture->getContentSize();
    const float h = picture.height;
    chapterPicture->setAnchorPoint({0, 0});
    chapterPicture->setScale(picture.width > 0 ? W / picture.width : 1.0F);
    // The anchor is the lower left corner, so subtracting the picture's height puts its top edge
    // right under the top bar.
    chapterPicture->setPosition({0, H - mg::kTopBarRoom - h});
    container->addChild(chapterPicture);
    actualHeight += h;

    chapterLevelIds = string_split(chapter->getContent(), "|");
    mg::sortByLevelOrder(chapterLevelIds);
    currentLevelId = mg::currentLevelId(currentLevelId);

    for (const std::string& entry : chapterLevelIds) {
        auto level = PizzleSelectConfig::getPizzleSelectConfig(string_to_long(entry));
        if (!level) continue;
        // A level with a replacement gives its place to it: id, location, pictures and requirement
        // all come from the replacement. Only one step is followed; a replacement's own
        // replacement is not looked up.
        if (level->getReplaceLv() > 0) {
            level = PizzleSelectConfig::getPizzleSelectConfig(level->getReplaceLv());
            if (!level) continue;
        }
        engine::Widget* cell = newRow();
        if (!cell) continue;
        // The location counts from the middle of the picture's lower edge. With W 640, a picture
        // 800 high whose top is at 900, and a location of (-100, 250), the cell stands at (220,
        // 350).
        const engine::Vec2 offset = mg::pointOf(level->getLocation());
        cell->setPosition({W / 2 + offset.x, H - mg::kTopBarRoom - h + offset.y});
        container->addChild(cell);
        fillCell(cell, *level);
        levelCells.push_back(cell);
        cellLevelIds.push_back(level->getId());
    }
    resize();
    scrollView->setBounceEnabled(false);
    jumpToBottom();
}

engine::Widget* MiniGameEntranceListLayer::newRow() {
    engine::Widget* cell = nullptr;
    createWidget(cell, "new/Popup_window_new_57_1");
    if (cell) cell->setAnchorPoint({0.5F, 0});
    return cell;
}

// A record outside the list, or one whose level has no configuration, leaves the row as it was.
void MiniGameEntranceListLayer::fillRow(engine::Widget* row, int32_t record) {
    if (!row || record < 0 || static_cast<size_t>(record) >= cellLevelIds.size()) return;
    if (const auto level = PizzleSelectConfig::getPizzleSelectConfig(cellLevelIds[static_cast<size_t>(record)]))
        fillCell(row, *level);
}

// Can run again on a filled cell, which is how a change of state gets shown. Image_2 is loaded
// with the pressed picture but hidden until a touch begins on the cell.
void MiniGameEntranceListLayer::fillCell(engine::Widget* cell, const PizzleSelectConfig& level) {
    cell->setTag(level.getId());
    const bool met = mg::isRequirementMet(level.getUnlock());
    cell->setDataIndex(met ? 1 : -1);
    std::string picture = pictureOf(level, met ? 1 : 0);
    // Passed wins over both other states for the picture, yet the data index still follows the
    // requirement alone.
    if (mg::isLevelPassed(level.getId())) picture = pictureOf(level, 2);
    game::ui::fill(cell, {Fill::hidden("Panel_pass"), Fill::hidden("Panel_lock"), Fill::image("Image_1", picture),
                          Fill::image("Image_2", game::minigame::formatted("%s_click", picture.c_str())),
                          Fill::hidden("Image_2")});
    if (level.getName().empty() || !met) {
        game::ui::fill(cell, {Fill::hidden("Image_7"), Fill::hidden("Label_1")});
        return;
    }
    engine::Text* name = ui_get_child_text(cell, "Label_1");
    engine::Widget* plate = ui_get_child_widget(cell, "Image_7");
    if (!VERIFY(name && plate)) return;
    name->setVisible(true);
    plate->setVisible(true);
    name->setTextAreaSize({kNameWidth, 0});
    game::ui::setMultiLineText(name, level.getName());
    // The plate's height comes from the text, so the name has to be set first; a text 40 high
    // gives a plate of 43.
    plate->setContentSize({plate->getContentSize().width, name->getContentSize().height + 3});
}

// Refills the cells in place, so their positions and order stay. The current level is worked out
// again first, since touchesEnded compares the tapped level with it.
void MiniGameEntranceListLayer::onGameInfoUpdate(engine::Payload) {
    currentLevelId = mg::currentLevelId(currentLevelId);
    for (engine::Widget* cell : levelCells) {
        if (const auto level = levelOf(cell)) fillCell(cell, *level);
    }
}

void MiniGameEntranceListLayer::showCellPressed(engine::Widget* cell, bool pressed) {
    game::ui::setVisible(cell, "Image_1", !pressed);
    game::ui::setVisible(cell, "Image_2", pressed);
}

// The scroll layer sees the touch first, so a drag that starts on a cell can still move the list.
// The start point is kept for the drag test in touchesEnded.
bool MiniGameEntranceListLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    ScrollLayer::touchesBegan(touches, event);
    if (touches.empty()) return false;
    for (engine::Widget* cell : levelCells) {
        if (!ui_child_is_clicked(cell, "Panel_1", touches[0])) continue;
        showCellPressed(cell, true);
        touchBeganPosition = touches[0]->getLocation();
        return true;
    }
    return false;
}

// The cells are tested in their order up to the tapped one: a level too new or closed stops the tap on its own cell,
// on every later cell and beside the cells.
bool MiniGameEntranceListLayer::refusedBefore(engine::Touch* touch, engine::Widget** tapped) {
    const int32_t build = mg::appBuild();
    for (engine::Widget* cell : levelCells) {
        const auto level = levelOf(cell);
        if (!level) continue;
        if (level->getVersion() > build) {
            mg::showStoreConfirm();
            return true;
        }
        if (level->getOpen() == 0) {
            mg::showClosedNotice();
            return true;
        }
        // This test comes after the two checks, which makes the order count: with the second of
        // three levels closed, a tap on the first gets through and a tap on the third stops at the
        // second.
        if (!ui_child_is_clicked(cell, "Panel_1", touch)) continue;
        *tapped = cell;
        return false;
    }
    // No cell was hit and nothing refused; the caller tells this from a hit by the tapped cell
    // still being null.
    return false;
}

// Settles a tap in a fixed order: an open popup takes it first, then the version and closed
// checks, the drag test, the lock and the playing order. Only a tap that passes them all starts
// the level.
bool MiniGameEntranceListLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (touches.empty() || !takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    ScrollLayer::touchesEnded(touches, event);
    // All cells are released, not just the tapped one, because the finger may have left the cell
    // where it began.
    for (engine::Widget* cell : levelCells) showCellPressed(cell, false);

    if (lockPopup) {
        if (ui_child_button_is_clicked(lockPopup, "Button_1", touch)) {
            lockPopup->setVisible(false);
            goToTarget(string_to_long(lockPopup->getDataId()));
            return true;
        }
        // A tap on the popup's own panel is swallowed and leaves it open; a tap elsewhere closes
        // it.
        if (ui_child_is_clicked(lockPopup, "Image_1", touch)) return true;
        if (lockPopup->isVisible()) {
            lockPopup->setVisible(false);
            mg::setTopMenuShown(true);
            return true;
        }
    }
    if (orderPopup && orderPopup->isVisible()) {
        orderPopup->setVisible(false);
        mg::setTopMenuShown(true);
        return true;
    }
    engine::Widget* cell = nullptr;
    if (refusedBefore(touch, &cell)) return true;
    if (!cell) return false;

    // In this guide step the start height is set to the end height, so the distance below is 0 and
    // the tap can't be taken for a drag.
    if (isInGuide() && mg::isGuideStepOn(*this, kListGuideWord)) {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
        touchBeganPosition.y = touch->getLocation().y;
    }
    // Only the vertical way counts: from 300 to 350 is still a tap, to 351 is a drag.
    if (std::abs(touch->getLocation().y - touchBeganPosition.y) > kDragDistance) return true;
    const auto level = levelOf(cell);
    if (cell->getDataIndex() == -1) {
        showLockPopup(level ? level->getUnlock() : "");
        return false;
    }
    UserDataManager::getInstance()->miniGameEntryMark = 3;
    const int32_t id = cell->getTag();
    // With 7 as the current level, a tap on 7 or on a passed level goes on, while an unpassed 9
    // brings the order popup. A current level below 1 sets no order.
    if (!mg::isLevelPassed(id) && !FunctionDesc::isOpen(kAllLevelsSwitch) && currentLevelId >= 1 &&
        id != currentLevelId) {
        showOrderPopup();
        return true;
    }
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showMiniGameScene(id, -1);
    return true;
}

// The mask is the popup's child and so moves with it; the negative y cancels the popup's own, for
// example -300 for a popup at 300. The popup must therefore be positioned before this call.
void MiniGameEntranceListLayer::addPopupMask(engine::Widget* popup) {
    engine::ColorLayer* mask = game::ui::addMask(popup, engine::Size{width, height}, -1);
    if (!mask) return;
    mask->setVisible(true);
    mask->setPosition({0, -popup->getPositionY()});
    mask->setName("mask");
}

void MiniGameEntranceListLayer::showOrderPopup() {
    if (!orderPopup) {
        createWidget(orderPopup, "new/Popup_window_new_59_1");
        if (!orderPopup) return;
        orderPopup->setPosition({0, orderPopup->getContentSize().height + height / 2});
        addChild(orderPopup, kListPopupOrder);
        addPopupMask(orderPopup);
    }
    game::ui::fill(orderPopup, {Fill::key("Label_1", "208124")});
    orderPopup->setVisible(true);
    mg::setTopMenuShown(false);
}

// Besides the texts, this decides where the button leads and stores it as the popup's data id,
// which touchesEnded reads back for goToTarget.
void MiniGameEntranceListLayer::showLockPopup(const std::string& requirement) {
    if (!lockPopup) {
        createWidget(lockPopup, "new/Popup_window_Level5_1");
        if (!lockPopup) return;
        lockPopup->setPosition({0, height / 2 - lockPopup->getContentSize().height / 2});
        addChild(lockPopup, kListPopupOrder);
        game::ui::fill(lockPopup, {Fill::key("Label_36", "208126")});
        addPopupMask(lockPopup);
    }
    mg::setTopMenuShown(false);
    const int32_t level = mg::requiredLevel(requirement);
    game::ui::fill(lockPopup, {Fill::text("Label_1", game::ui::getText("208125", "%d", level))});

    BuildingConfigManager* buildings = BuildingConfigManager::getInstance();
    const auto headquarters = buildings->getBuildingDesc(BuildingType::kHeadquarters);
    if (engine::Widget* line = ui_get_child_widget(lockPopup, "Panel_group1"); VERIFY(line)) {
        game::ui::fill(
            line, {Fill::text("Label_3", game::ui::getText(
                                             "140106", "%d|%s", level,
                                             headquarters ? game::ui::getText(headquarters->getName()).c_str() : "")),
                   Fill::image("Image_4", headquarters ? headquarters->getIcon() : ""), Fill::hidden("Image_5"),
                   Fill::shown("Image_6")});
    }
    // The number of headquarters levels still to gain. Only when it is exactly 1 does the button
    // lead anywhere; otherwise the target stays 0 and the button just closes the popup.
    const int32_t missing = level - highestLevel(BuildingType::kHeadquarters);
    int32_t target = 0;
    // The prerequisites are those of the headquarters at the required level. Without a row for
    // that level the empty list takes over and all the prerequisite lines are hidden.
    const auto row = BuildingConfig::getBuildingConfig(BuildingType::kHeadquarters, level);
    const std::vector<BuildingConfig::PreBuilding> none;
    const auto& prerequisites = row ? row->preBuildings : none;
    for (size_t k = 0; k < kPrerequisiteLines; ++k) {
        engine::Widget* line =
            ui_get_child_widget(lockPopup, game::minigame::formatted("Panel_group%d", static_cast<int32_t>(k + 2)));
        if (!VERIFY(line)) continue;
        if (k >= prerequisites.size()) {
            line->setVisible(false);
            continue;
        }
        const BuildingConfig::PreBuilding& need = prerequisites[k];
        const auto desc = buildings->getBuildingDesc(need.type);
        const bool met = highestLevel(need.type) >= need.level;
        line->setVisible(true);
        game::ui::fill(
            line, {Fill::text("Label_3", game::ui::getText("140106", "%d|%s", need.level,
                                                           desc ? game::ui::getText(desc->getName()).c_str() : "")),
                   Fill::image("Image_4", desc ? desc->getIcon() : ""), Fill::shown("Image_5", met),
                   Fill::shown("Image_6", !met)});
        // The first unmet prerequisite wins. If level 8 is required and the headquarters is at 7,
        // an unmet second line becomes the target; with every line met, the headquarters itself
        // does.
        if (missing == 1 && !met && target == 0) target = need.type;
    }
    if (missing == 1 && target == 0) target = BuildingType::kHeadquarters;
    game::ui::fill(lockPopup, {Fill::key("Button_1", missing == 1 ? "B100006" : "B100033")});
    lockPopup->setVisible(true);
    lockPopup->setDataId(std::to_string(target));
}

void MiniGameEntranceListLayer::goToTarget(int32_t buildingType) {
    // 0 means no target: the player stays in the list, so the top menu hidden by the popup has to
    // return.
    if (buildingType < 1) {
        mg::setTopMenuShown(true);
        return;
    }
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // Closing the top layer may end this one, so the rest uses only locals and the parameter, no
    // members.
    scene->closeTopUILayer();
    scene->switchToCityMode();
    NewBuildingUpgradeLayer* upgrade = scene->getNewBuildingUpgradeLayer();
    if (!upgrade) return;
    if (const auto building = Building::getHighestLevelBuilding(buildingType)) {
        upgrade->updateUpgrade(building->getId());
        scene->showNewBuildingUpgradeLayer();
        return;
    }
    // With no such building yet, the first slot meant for the type is offered for construction. If
    // no slot matches, the player is simply left in the city.
    for (const auto& [id, slot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        if (slot->getBuilding() != std::to_string(buildingType)) continue;
        upgrade->updateConstruction(slot->getId(), buildingType);
        scene->showNewBuildingUpgradeLayer();
        return;
    }
}

bool MiniGameEntranceListLayer::onClick(engine::Touch*) { return false; }

// Runs on each scheduled update, so the bottom menu is hidden again even if something else shows
// it while the list is open.
void MiniGameEntranceListLayer::update(float) { mg::setBottomMenuShown(false); }

bool MiniGameEntranceListLayer::hidesBottomMenu(bool) { return true; }

// The cell the guide points at: the third part of the step's area names the level. A locked cell
// is passed over, and null comes back when the step isn't on or has fewer than three parts.
engine::Widget* MiniGameEntranceListLayer::getUIButton(int32_t* index) {
    std::vector<std::string> area;
    if (!mg::isGuideStepOn(*this, kListGuideWord, &area) || area.size() < 3) return nullptr;
    const int32_t wanted = mg::effectiveLevelId(string_to_long(area[2]));
    for (engine::Widget* cell : levelCells) {
        if (cell->getDataIndex() == -1 || cell->getTag() != wanted) continue;
        if (index) *index = 1;
        return cell;
    }
    return nullptr;
}

// Claims the click when the guide's cell is there but starts nothing itself; starting the level is
// left to touchesEnded.
bool MiniGameEntranceListLayer::onGuideClick(engine::Touch* touch) {
    int32_t index = 0;
    if (!getUIButton(&index)) return TouchChainNode::onGuideClick(touch);
    return true;
}
