/*
 * Runs the three windows of the bull's training: one for a means of training, one that guides the
 * player to what is still needed, and one with explanatory text. The training window reads the
 * bull's record and the config row, then showAction picks a button and, where the guide is needed,
 * the guideStep. A press on that button hands type and step to the guide window, whose rows lead
 * on to the task guides. The windows share a frame that claims touches when they begin, and they
 * do their work when a touch ends.
 */
#include "Classes/View/Dialog/City/TameBullDialogs.h"

#include <algorithm>
#include <array>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Touches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kAcademyType = 100100;
// Also the base of the science's config ids: getTreeItemStatusByTechIdLevel adds the level, so
// level 1 is looked up as 2030001.
constexpr int32_t kBullScienceId = 2030000;
constexpr char kBullConfigRow[] = "new_monster";
/// The task guides that lead to the science, to building the academy and to researching in it.
constexpr int32_t kScienceTaskGuide = 252300;
constexpr int32_t kAcademyTaskGuide = 250000;
constexpr int32_t kResearchTaskGuide = 210108;
/// The caption hangs this far below the window it names.
constexpr float kCaptionGap = 50;
constexpr float kGuideGap = 10;
constexpr float kGuidePanelWidth = 567;
constexpr float kGuidePanelHeight = 476;
// Both drops are measured from the caption's line, not from the row above, so the second row
// stands 58 below the first.
constexpr float kTameBullFirstRowDrop = 63;
constexpr float kSecondRowDrop = 121;
constexpr int32_t kCaptionZOrder = 10000;
constexpr int32_t kTameBullHistoryListZOrder = 400;
constexpr std::array<const char*, 3> kHistoryParagraphs{"144569", "144570", "144576"};

MainScene* tameBullMainScene() { return UIManager::getInstance()->getMainScene(); }

// Null when there is no main scene, no guide layer, or a layer of another type, so callers test
// the result before they use it.
NewTutorialLayer* guideLayer() {
    MainScene* scene = tameBullMainScene();
    return scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
}

/// The academy, when the player has one.
std::shared_ptr<Building> academy() {
    if (!BuildingController::hasBuilding(kAcademyType)) return nullptr;
    return BuildingDataManager::getInstance()->getBuildingByType(kAcademyType);
}

/// A fresh caption: the bar of "new/window_tamebull_detail_title_1" with its title.
engine::Widget* makeCaption(const std::string& key) {
    // createWidget reports through the pointer it is given, which stays null on failure. The
    // caller has to place the caption and add it to a parent.
    engine::Widget* caption = nullptr;
    createWidget(caption, TameBullTrainingItemWindow::kCaptionLayout);
    if (!caption) return nullptr;
    VERIFY(ui_get_child_text(caption, "Label_1"));
    game::ui::fill(caption, {game::ui::Fill::key("Label_1", key)});
    return caption;
}

}  // namespace

// The frame of the three windows.

bool TameBullDialogFrame::init() {
    if (!initFrame()) return false;
    // The mask goes one step below the window's order, so that it is drawn behind the window and
    // not over it.
    mask_->setLocalZOrder(kWindowZOrder - 1);
    scheduleUpdate();
    listener = game::ui::swallowTouches(this);
    return true;
}

void TameBullDialogFrame::update(float /*seconds*/) {}

// Taps are not handled on this path; the three windows act in onTouchEnded instead.
bool TameBullDialogFrame::onClick(engine::Touch* /*touch*/) { return false; }

// Claims each touch wherever it lands, which lets the windows judge at the end of the touch
// whether it fell inside or outside.
bool TameBullDialogFrame::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void TameBullDialogFrame::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

// The training window.

void TameBullTrainingItemWindow::showUseItemTrainingWindow(int32_t type, int32_t value) {
    if (TameBullTrainingItemWindow* window = getPopupLayer()) window->initWindow(type, value);
}

TameBullTrainingItemWindow* TameBullTrainingItemWindow::getPopupLayer() {
    return popupOf<TameBullTrainingItemWindow>(ScreenId::TameBullTrainingItemWindow);
}

void TameBullTrainingItemWindow::closeLayer() { closeInScene(ScreenId::TameBullTrainingItemWindow); }

void TameBullTrainingItemWindow::showBaseUIInit(int32_t shownType, int32_t shownValue) {
    initWindow(shownType, shownValue);
}

// Gives 2 when the player's level has reached the maximum, 1 when the config row for techId +
// level has its required sciences and buildings, and 0 otherwise, also for an unknown science. The
// maximum is tested against the player's own record, not against the level passed in; without a
// record the science counts as unfinished.
int32_t TameBullTrainingItemWindow::getTreeItemStatusByTechIdLevel(int32_t techId, int32_t level) {
    const auto desc = ConfigManager::getInstance()->getScienceDesc(techId);
    if (!desc) return 0;
    const auto tech = GameUser::getInstance()->getTechData(techId);
    if (tech && tech->getLevel() >= desc->getMaxLevel()) return 2;
    const auto config = ConfigManager::getInstance()->getScienceConfig(techId + level);
    return config && config->isPreTechsValid() && config->isPreBuildingsValid() ? 1 : 0;
}

// The order matters: the layout comes first because the caption is placed by ui_, and type, value
// and the bull's figures have to be set before the three show methods read them.
void TameBullTrainingItemWindow::initWindow(int32_t shownType, int32_t shownValue) {
    if (!loadWindow(kLayout, kHeightShare)) return;
    addCaption();
    type = shownType;
    value = shownValue;
    readBull();
    engine::Widget* panel = child("Panel_1");
    if (!panel) return;
    showMeans(panel);
    showAction(panel);
    if (engine::Widget* progress = child("Panel_3")) showProgress(progress);
}

void TameBullTrainingItemWindow::addCaption() {
    engine::Widget* caption = makeCaption("144586");
    if (!caption) return;
    game::ui::fill(caption, {game::ui::Fill::hidden("Image_1")});
    if (auto* title = ui_get_child_text(caption, "Label_1")) title->setTextColor({255, 255, 255, 255});
    caption->setAnchorPoint(engine::anchors::kMiddle);
    // The caption is a child of the dialog and not of ui_, so it is placed from the window's
    // position. For a window at y 500 that is 600 tall, it stands at 500 - (50 + 300) = 150.
    caption->setPosition(
        {ui_->getPositionX(), ui_->getPositionY() - (kCaptionGap + ui_->getContentSize().height * 0.5F)});
    addChild(caption, kCaptionZOrder);
}

void TameBullTrainingItemWindow::readBull() {
    bull = UserDataManager::getInstance()->tameBullOXData;
    // Without a record the fields keep the values they had, so the show methods still have
    // something to work with.
    if (bull) {
        status = bull->getOX_status();
        producedResources = bull->getOX_pro_resource();
        trainingPoints = bull->getOX_train_points();
        trainingCountdown = bull->getOX_train_countdown();
    }
    if (const auto row = ConfigManager::getInstance()->getDataConfig(kBullConfigRow)) {
        // The value is cut to a whole number and then divided by 60 without a remainder: 5430
        // gives 90 minutes.
        waitMinutes = static_cast<int64_t>(row->getValue("k2")) / 60;
        pointsTarget = static_cast<int32_t>(row->getValue("k1"));
        gemCost = static_cast<int32_t>(row->getValue("k4"));
    }
}

void TameBullTrainingItemWindow::showMeans(engine::Widget* panel) {
    const std::string minutes = std::to_string(waitMinutes);
    switch (type) {
        case kTime:
            fill(panel, {Fill::image("Image_icon", "niutouguai_time"), Fill::key("Label_1", "B100417"),
                         Fill::text("Label_3", ui_get_string_with_arg_1("144569", minutes))});
            break;
        case kGems:
            fill(panel, {Fill::image("Image_icon", "niutouguai_gold"), Fill::key("Label_1", "B100416"),
                         Fill::text("Label_3", ui_get_string_with_arg_1("144568", minutes))});
            break;
        case kItem:
            // These two are looked up from the whole window, while the fill below works inside the
            // panel. Only the item means hides them.
            fill({Fill::hidden("Button_Tips"), Fill::hidden("Panel_2")});
            fill(panel, {Fill::image("Image_icon", ItemController::getItemIcon(value)), Fill::key("Label_1", "B100418"),
                         Fill::key("Label_3", "144567")});
            // For this means value is the item's id. An id of 0 or less has no count to show, so
            // Label_2 is left alone.
            if (value > 0) {
                fill(panel, {Fill::text("Label_2",
                                        tr("205400") + toThousandSeparatorString(ItemController::getItemNum(value)))});
            }
            break;
        default: break;
    }
}

void TameBullTrainingItemWindow::showAction(engine::Widget* panel) {
    // All three are hidden first because the window may be filled again for another case. At most
    // one is chosen below.
    fill(panel, {Fill::hidden("Button_green"), Fill::hidden("Button_blue"), Fill::hidden("Button_purple")});
    const char* button = nullptr;
    const char* caption = nullptr;
    auto choose = [&](const char* name, const char* key) {
        button = name;
        caption = key;
    };
    // The order of the tests is the order of what the player lacks: an item at hand wins at once,
    // then a missing academy or one below level 1, then the science. With no item and no academy
    // the result is the purple button and kBuildAcademy.
    if (type == kItem) {
        const auto school = academy();
        if (ItemController::getItemNum(value) >= 1) {
            choose("Button_green", "B100226");
        } else if (!school || school->getLevel() < 1) {
            // guideStep has to be set wherever the purple button is chosen, since openGuide passes
            // it on to the guide window.
            guideStep = TameBullTrainingGuideWindow::kBuildAcademy;
            choose("Button_purple", "B100071");
        } else if (const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(kBullScienceId);
                   science.desc) {
            // Only the finished science is told apart here; statuses 0 and 1 both lead to the
            // research step.
            if (getTreeItemStatusByTechIdLevel(kBullScienceId, science.level) == 2) {
                guideStep = TameBullTrainingGuideWindow::kScienceDone;
                choose("Button_blue", "B100421");
            } else {
                guideStep = TameBullTrainingGuideWindow::kResearchScience;
                choose("Button_purple", "B100071");
            }
        }
    } else if (type == kGems) {
        const auto village = GameUser::getInstance()->getVillage();
        if (village && village->getDiamond() < gemCost) choose("Button_blue", "B100219");
    } else if (type == kTime) {
        // The client's clock is corrected by the user's time difference before it is compared with
        // the countdown. A countdown of 0 or less counts as run out.
        const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
        if (trainingCountdown <= 0 || now >= trainingCountdown) choose("Button_blue", "B100422");
    }
    // No branch may have chosen a button, for instance while the countdown still runs; then all
    // three stay as they were set above.
    if (button) fill(panel, {Fill::key(button, caption)});
}

void TameBullTrainingItemWindow::showProgress(engine::Widget* panel) {
    const bool reached = trainingPoints >= pointsTarget;
    std::string state;
    if (status == TameBullOXData::kTaming) state = tr("144564");
    // While the bull produces, the text depends on whether at least one unit has been produced. If
    // the points fall short of the target, state stays empty and the label is blanked.
    if (status == TameBullOXData::kProducing && reached) state = tr(producedResources < 1 ? "144565" : "144566");
    if (status == TameBullOXData::kTaming || status == TameBullOXData::kProducing)
        fill(panel, {Fill::text("Label_6", state)});
    // A target of 0, as when the config gives none, would divide by zero, so the bar then stands
    // at 0. Otherwise 30 points of 120 give 25 percent.
    const float percent = pointsTarget == 0 ? 0.0F : static_cast<float>(trainingPoints) * 100.0F / pointsTarget;
    // The count is written only while the bull is being tamed; in any other status the label is
    // emptied.
    const std::string points = status == TameBullOXData::kTaming
                                   ? std::to_string(trainingPoints) + "/" + std::to_string(pointsTarget)
                                   : std::string();
    fill(panel, {Fill::percent("ProgressBar_1", percent), Fill::text("Label_7", points)});
}

void TameBullTrainingItemWindow::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!ui_) return;
    // Image_1 marks the window's body, so a touch that ends beside it closes the window.
    if (!ui_child_is_clicked(ui_, "Image_1", touch)) closeLayer();
    if (ui_child_button_is_clicked(ui_, "Button_green", touch)) train();
    // The blue button is answered for the item means alone, where showAction chooses it once the
    // science is finished.
    if (ui_child_button_is_clicked(ui_, "Button_blue", touch) && type == kItem) startScienceGuide();
    if (ui_child_button_is_clicked(ui_, "Button_purple", touch)) openGuide();
}

void TameBullTrainingItemWindow::train() {
    // The training with an item is training type 2 on the server, whatever the window's own numbering.
    UserManager::getInstance()->doAfterTameBullOXTraining(2);
    closeLayer();
}

void TameBullTrainingItemWindow::startScienceGuide() {
    closeLayer();
    if (NewTutorialLayer* guide = guideLayer()) {
        // The flag is set only when there is a guide layer to show the guide, and before the guide
        // starts.
        UserDataManager::getInstance()->bullTaskGuideShown = true;
        guide->showTaskGuide(kScienceTaskGuide);
    }
}

void TameBullTrainingItemWindow::openGuide() {
    // The guide window is given type and guideStep, both members of this window, before this
    // window closes.
    TameBullTrainingGuideWindow::showTameBullTrainingGuideWindow(type, guideStep);
    closeLayer();
}

// The guide window.

void TameBullTrainingGuideWindow::showTameBullTrainingGuideWindow(int32_t type, int32_t step) {
    if (TameBullTrainingGuideWindow* window = getPopupLayer()) window->initWindow(type, step);
}

TameBullTrainingGuideWindow* TameBullTrainingGuideWindow::getPopupLayer() {
    return popupOf<TameBullTrainingGuideWindow>(ScreenId::TameBullTrainingGuideWindow);
}

void TameBullTrainingGuideWindow::closeLayer() { closeInScene(ScreenId::TameBullTrainingGuideWindow); }

void TameBullTrainingGuideWindow::showBaseUIInit(int32_t shownType, int32_t shownStep) {
    initWindow(shownType, shownStep);
}

void TameBullTrainingGuideWindow::initWindow(int32_t shownType, int32_t shownStep) {
    if (!loadWindow(kLayout, kHeightShare)) return;
    type = shownType;
    step = shownStep;
    // rows holds bare pointers to widgets of an earlier filling, so it is emptied before new rows
    // are added; otherwise onTouchEnded would go on testing the old ones.
    rows.clear();
    VERIFY(ui_get_child_text(ui_, "Label_1"));
    fill({Fill::key("Label_1", "140500")});
    if (engine::Text* label = ui_get_child_text(ui_, "Label_2")) {
        label->setAlignment(engine::TextAlign::Center);
        // The text is already translated and joined from two keys, so it is passed as raw instead
        // of being looked up as a key. It has to be set before addTargetRows, which measures this
        // label.
        game::ui::setMultiLineText(label, label->getContentSize(), tr("144571") + "\n\n" + tr("144572"), {.raw = true});
    }
    if (type == TameBullTrainingItemWindow::kItem) addTargetRows();
}

void TameBullTrainingGuideWindow::addTargetRows() {
    VERIFY(child("Panel_2"));
    fill({Fill::hidden("Panel_2")});
    engine::Widget* label = child("Label_2");
    engine::Widget* caption = makeCaption("142502");
    if (!label || !caption) return;
    const float labelHeight = label->getContentSize().height;
    const float captionHeight = caption->getContentSize().height;
    // Stacks the caption under the text. A label at y 400 that is 120 tall and a caption 40 tall
    // give 400 - 120 - 10 - 40 = 230, so the rows stand at 167 and 109.
    const float captionLine = label->getPositionY() - labelHeight - kGuideGap - captionHeight;
    caption->setPosition({0, captionLine});
    ui_->addChild(caption);
    if (engine::Widget* panel = child("Panel_3")) {
        // The panel takes what is left of its full height below text and caption: with the same
        // sizes, 476 - 120 - 10 - 40 - 10 = 296.
        panel->setContentSize(
            {kGuidePanelWidth, kGuidePanelHeight - labelHeight - kGuideGap - captionHeight - kGuideGap});
    }
    const auto science = ConfigManager::getInstance()->getScienceDesc(kBullScienceId);
    // A missing description leaves both strings empty, which addRow takes as the sign to keep the
    // row's designed look.
    const std::string scienceName = science ? science->getName() : std::string();
    const std::string scienceIcon = science ? science->getIcon() : std::string();
    // Research needs the science row alone. Building the academy shows the academy first and the
    // science below it, and any other step adds no rows.
    if (step == kResearchScience) {
        addRow(scienceName, scienceIcon, kScienceRow, captionLine - kTameBullFirstRowDrop);
    } else if (step == kBuildAcademy) {
        const auto school = BuildingConfigManager::getInstance()->getBuildingDesc(kAcademyType);
        addRow(school ? school->getName() : std::string(), school ? school->getIcon() : std::string(), kAcademyRow,
               captionLine - kTameBullFirstRowDrop);
        addRow(scienceName, scienceIcon, kScienceRow, captionLine - kSecondRowDrop);
    }
}

engine::Widget* TameBullTrainingGuideWindow::addRow(const std::string& name, const std::string& icon, int64_t index,
                                                    float y) {
    engine::Widget* row = nullptr;
    createWidget(row, kRowLayout);
    if (!row) return nullptr;
    VERIFY(ui_get_child_text(row, "Label_1"));
    VERIFY(ui_get_child_button(row, "Button_1"));
    // A target without a description keeps the row's designed name and picture.
    if (!name.empty()) fill(row, {Fill::text("Label_1", "Lv.1 " + tr(name)), Fill::image("Image_icon", icon)});
    fill(row, {Fill::key("Button_1", "B100071")});
    // The index travels with the widget and comes back in onTouchEnded, which is how onRowPressed
    // knows the target of the press.
    row->setDataIndex(index);
    row->setPosition({0, y});
    ui_->addChild(row);
    rows.push_back(row);
    return row;
}

void TameBullTrainingGuideWindow::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!ui_) return;
    if (ui_child_is_clicked(ui_, "Button_1", touch)) closeLayer();
    // The loop runs over a copy because a press can close the window or have it filled again, and
    // initWindow clears rows, which would upset a loop over the member itself.
    const std::vector<engine::Widget*> pressed = rows;
    for (engine::Widget* row : pressed) {
        if (ui_child_is_clicked(row, "Button_1", touch)) onRowPressed(row->getDataIndex());
    }
}

void TameBullTrainingGuideWindow::onRowPressed(int64_t index) {
    // While the academy is missing both rows lead to the same guide, since the science cannot be
    // researched without it.
    if (step == kBuildAcademy && (index == kAcademyRow || index == kScienceRow)) {
        closeLayer();
        if (NewTutorialLayer* guide = guideLayer()) guide->showTaskGuide(kAcademyTaskGuide);
    } else if (step == kResearchScience && index == kScienceRow) {
        // The building is looked up before closing, so the window stays open if there is none.
        // After closeLayer only locals, constants and free functions are used, not members of this
        // window.
        const auto school = academy();
        if (!school) return;
        closeLayer();
        if (MainScene* scene = tameBullMainScene()) {
            // The building's layer is opened before the guide starts, as the guide leads through
            // research in it.
            scene->showNewBuildingLayer(school, false);
            if (NewTutorialLayer* guide = guideLayer()) guide->showTaskGuide(kResearchTaskGuide);
        }
    }
}

// The history window.

void TameBullHistoryDescLayer::showHistoryDescWindow() {
    if (TameBullHistoryDescLayer* window = getPopupLayer()) window->initWindow();
}

TameBullHistoryDescLayer* TameBullHistoryDescLayer::getPopupLayer() {
    return popupOf<TameBullHistoryDescLayer>(ScreenId::TameBullHistoryDescLayer);
}

void TameBullHistoryDescLayer::closeLayer() { closeInScene(ScreenId::TameBullHistoryDescLayer); }

void TameBullHistoryDescLayer::showBaseUIInit() { initWindow(); }

void TameBullHistoryDescLayer::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    mask_->setVisible(false);
    engine::Widget* panel = child("Panel_2");
    if (!VERIFY(panel)) return;
    scrollView = engine::ScrollView::create();
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView->setLayoutType(engine::Layout::Type::Vertical);
    scrollView->setEnabled(true);
    scrollView->setTouchEnabled(true);
    scrollView->setSwallowTouches(true);
    scrollView->setBounceEnabled(true);
    scrollView->setInertiaScrollEnabled(true);
    // The view fills the panel exactly, and its inner container starts at the same size.
    scrollView->setContentSize(panel->getContentSize());
    scrollView->setInnerContainerSize(panel->getContentSize());
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setVisible(true);
    panel->addChild(scrollView, kTameBullHistoryListZOrder);
    // The first paragraph is the rested bull's text of the training window, which names the minutes of rest.
    const auto row = ConfigManager::getInstance()->getDataConfig(kBullConfigRow);
    // Same reckoning as in readBull: 5400 gives 90, and a missing config row gives 0. Each
    // paragraph gets the minutes as its argument.
    const std::string minutes = std::to_string(row ? static_cast<int64_t>(row->getValue("k2")) / 60 : 0);
    for (const char* key : kHistoryParagraphs) {
        engine::Widget* item = nullptr;
        createWidget(item, kItemLayout);
        if (!item) continue;
        // Stands as the height of an item whose layout has no Label_6; with a label, the text can
        // only raise it.
        float height = kMinItemHeight;
        if (engine::Text* label = ui_get_child_text(item, "Label_6")) {
            label->setAlignment(engine::TextAlign::Right);
            game::ui::setMultiLineText(label, label->getContentSize(), ui_get_string_with_arg_1(key, minutes),
                                       {.raw = true});
            height = std::max(label->getContentSize().height, kMinItemHeight);
        }
        if (engine::Widget* back = ui_get_child_widget(item, "Panel_1"))
            back->setContentSize({back->getContentSize().width, height});
        // The item gets the same height as its background. The vertical layout places items by
        // their own size, so an item left at its designed height would let a long paragraph run
        // into the next.
        item->setContentSize({item->getContentSize().width, height});
        scrollView->addChild(item);
    }
}

// Touches inside Image_1 do nothing here, which leaves them to the scrolling of the text.
void TameBullHistoryDescLayer::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (ui_ && !ui_child_is_clicked(ui_, "Image_1", touch)) closeLayer();
}
