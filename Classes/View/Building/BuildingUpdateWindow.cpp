/*
 * Shows the stronghold's level-up in one of two looks, chosen by a stored interface setting,
 * together with the buildings that the level unlocks and the rewards it brings. showWindow() keeps
 * the parameters and the new level, then builds either the animated look, whose panels fade in one
 * after another and hold the rewards themselves, or the classic one, which stacks still panels
 * over a picture. Confirming the classic look passes the same parameters on to a separate reward
 * window. Both looks share the code that fills the unlock slots, and both reward lists use the
 * same table widget. A slot's tag carries its building type from the filling to the tap.
 */
#include "Classes/View/Building/BuildingUpdateWindow.h"

#include <algorithm>
#include <new>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/PolicyConfirmWindow.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr int32_t kStronghold = BuildingType::kHeadquarters;
constexpr char kAnimatedLook[] = "vivuz";
// Within the window the pictures lie lowest, the title above them and the panels on top, so that a
// picture scaled past its area never covers a text or a button.
constexpr int32_t kTitleZOrder = 300;
constexpr int32_t kPanelZOrder = 400;
constexpr int32_t kPictureZOrder = 100;
constexpr int32_t kRewardListZOrder = 9999;
constexpr float kRowWidth = 640;
constexpr float kRowHeight = 40;
/// The reward window's own list.
constexpr int32_t kRewardWindowListHeight = 290;
constexpr float kRewardWindowListY = 12;
/// The slots of the unlock panel, in the order they fill.
constexpr const char* kSlotNames[] = {"Panel_2", "Panel_3", "Panel_4"};
/// Where two unlocked buildings stand.
constexpr float kPairX[] = {166, 353};
constexpr int32_t kForever = 2147483647;

// Asked anew at each use and not stored, so the window's layout, its confirm button and the
// stripes of the reward rows all go by the same setting.
bool animatedLook() { return GlobalData::getInstance()->stringFromKey("game_ui_flag") == kAnimatedLook; }

engine::Size screenSize() { return engine::Director::getInstance()->getVisibleSize(); }

/// Starts a node invisible and fades it, with its whole sub-tree, in after a wait.
void fadeInLater(engine::Node* node, float wait, float seconds) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    // Set directly because the sequence begins with a wait, during which the node would otherwise
    // be seen.
    node->setOpacity(0);
    node->runAction(engine::sequence(engine::delay(wait), engine::fadeIn(seconds)));
}

/// The level's upgrade-reward item's badge text: the list is indexed by level less one; past its end, nothing.
std::string upgradeRewardBadge(const BuildingDesc& desc, int32_t level) {
    const auto& rewards = desc.getUpgradeRewards();
    // Level 1 reads entry 0 and level 5 reads entry 4. The clamp lets level 0 read entry 0 as
    // well; a plain -1 would become a huge size_t and count as past the end.
    const size_t index = static_cast<size_t>(std::max(level - 1, 0));
    if (index >= rewards.size()) return "";
    const auto item = ItemDesc::getItemDesc(static_cast<int32_t>(string_to_long(rewards[index])));
    return item ? item->getIconNum() : "";
}

std::string rewardIcon(int32_t level) { return string_printf("icon_upgrade_reward_%d", level); }

/// Whether a feature switch that names a level in its first server id is open for this level.
bool switchOpenAtLevel(const std::string& name, int32_t level) {
    const auto feature = FunctionDesc::getFunctionDesc(name);
    if (!feature || feature->getOpen() == 0 || feature->getServerIds().empty()) return false;
    // The match is exact: a switch naming 10 holds on reaching level 10 and no longer at 11, so
    // what depends on it comes up at that one level-up. The check for an empty list above makes
    // front() valid.
    return feature->getServerIds().front() == level;
}

}  // namespace

// What a level-up shares with the other windows that celebrate.

void playLevelUpBurst(engine::Node* window, engine::Size size) {
    // Plays the burst in the middle of the given size and lets it drift upward. A null window or a
    // missing armature simply gives no burst.
    auto* burst = window ? ArmatureWidget::create("building_levelup_1") : nullptr;
    if (!burst) return;
    burst->play("building_levelup_1", -1, 1);
    burst->setPosition({0.5f * size.width, 0.5f * size.height});
    window->addChild(burst);
    burst->setScale(0.1f);
    burst->setOpacity(0);
    burst->setCascadeOpacityEnabled(true);
    // The scales multiply one another: 0.1 times 10 gives 1, times 0.9 gives 0.9, and times 0.8
    // ends at 0.72. The steps last 0.1, 0.1, 0.1 and 1 second, 1.3 in all, with the rise of a
    // quarter of the height done in the first half second of the last step.
    burst->runAction(
        engine::sequence(engine::fadeIn(0.1f), engine::scaleBy(0.1f, 10), engine::scaleBy(0.1f, 0.9f),
                         engine::spawn(engine::moveBy(0.5f, {0, 0.25f * size.height}), engine::scaleBy(1.0f, 0.8f))));
}

BuildingUpdateRewardItemsWidget* addLevelUpRewardList(engine::Widget* panel, int32_t panelHeight,
                                                      const std::shared_ptr<RewardContent>& reward, float wait) {
    // The 180 taken off is the room for the button and the title: a panel 426 high gets a list of
    // 246. A panel lower than 180 gives a negative height, which the list's init() turns into 0.
    auto* list = panel && reward ? BuildingUpdateRewardItemsWidget::create(panelHeight - 180) : nullptr;
    if (!list) return nullptr;
    panel->addChild(list);
    list->setAnchorPoint({0, 0});
    // The panel's layout grows upward from its foot, where its button stays; so the button keeps its place as the
    // panel grows (were it moved down by the growth, it would leave the panel on tall screens), and the list fills
    // the room between the button and the title.
    engine::Widget* ok = ui_get_child_widget(panel, "Button_bt");
    const float buttonY = ok ? ok->getPositionY() : 0;
    list->setPosition({0, buttonY + 50});
    list->setLocalZOrder(kRewardListZOrder);
    list->updateItems(reward);
    // This has to follow updateItems(), which loads the table and so brings the rows into being;
    // before it there would be nothing to fade.
    for (engine::Widget* row : game::ui::tableRows<engine::Widget>(list->getTableView())) fadeInLater(row, wait, 0.5f);
    return list;
}

// The level-up window.

BuildingUpdateWindow* BuildingUpdateWindow::create() { return createScreen<BuildingUpdateWindow>(); }

bool BuildingUpdateWindow::init() {
    if (!UIWidget::init()) return false;
    // The window covers the whole visible screen, because both looks place their parts by the
    // screen's width and height.
    setContentSize(screenSize());
    return true;
}

bool BuildingUpdateWindow::isAnimated() const { return animatedLook(); }

void BuildingUpdateWindow::showWindow(const ValueMap& params) {
    const auto stronghold = Building::getHighestLevelBuilding(kStronghold);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(kStronghold);
    // Nothing is built when either is absent. buildAnimated() dereferences the stronghold and
    // buildClassic() its description on the strength of this check.
    if (!stronghold || !desc) return;
    windowParams = params;
    // Stored before either look is built, since the pictures, titles and unlock slots are all
    // chosen by the new level and not by the one the building data holds.
    newLevel = try_get_int_value(params, "level");
    const engine::Size size = screenSize();
    if (isAnimated()) {
        buildAnimated(size.width, size.height);
    } else {
        buildClassic(size.width, size.height);
    }
}

void BuildingUpdateWindow::buildAnimated(float width, float height) {
    const auto stronghold = Building::getHighestLevelBuilding(kStronghold);
    setMaskOpacity(kDefaultMaskOpacity);

    playLevelUpBurst(this, {width, height});
    // The stronghold's armature has a large sheet of its own: it is read on the helper threads and the armature
    // joins its place, under the panels, once it has been, rather than holding up the window's first frame.
    const std::string image = BuildingController::getBuildingImage(*stronghold, newLevel);
    if (engine::Node* place = image.empty() ? nullptr : engine::Node::create()) {
        addChild(place);
        ArmatureWidget::whenSheetRead(image, place, [this, place, image, width, height] {
            buildingArmature = ArmatureWidget::create(image);
            if (!buildingArmature) return;
            buildingArmature->setScale(0.6f);
            buildingArmature->play(image, -1, -1);
            buildingArmature->setPosition({0.5f * width, 0.25f * height});
            buildingArmature->setCascadeOpacityEnabled(true);
            place->addChild(buildingArmature);
            // The picture stands for 1.3 seconds, fades for half a second and takes itself out of
            // the scene 1.8 seconds after it joined. The count starts when its sheet has been
            // read, not when the window opens.
            buildingArmature->runAction(
                engine::sequence(engine::delay(1.3f), engine::fadeOut(0.5f), engine::removeSelf()));
        });
    }

    const auto level = BuildingConfig::getBuildingConfig(kStronghold, newLevel);
    // A level that unlocks nothing gets no unlock panel, and the position of the panel below is
    // then chosen without it.
    if (level && !level->getUnlock().empty()) {
        unlockWidget = engine::LayoutReader::getInstance()->read("ui/new/Popup_window_levelup2_1.csb");
        if (unlockWidget) {
            addChild(unlockWidget);
            fillUnlockSlots(true);
            unlockWidget->setPositionY(0.5f * height - 0.5f * unlockWidget->getContentSize().height);
            // The unlock panel starts to appear at 2 seconds and the reward panel at 2.5, so the
            // first has fully come in when the second begins.
            fadeInLater(unlockWidget, 2.0f, 0.5f);
        }
    }

    bottomWidget = game::ui::createWidget(this, "Popup_window_levelup3_1", engine::Vec2(0, 0));
    if (!bottomWidget) return;
    bottomWidget->setLocalZOrder(kPanelZOrder);
    fadeInLater(bottomWidget, 2.5f, 0.5f);
    // The icon that the classic look fills stays hidden here, as this panel shows the rewards
    // themselves as rows.
    fill(bottomWidget, {Fill::hidden("Image_sin"), Fill::hidden("Image_kuang"), Fill::hidden("Image_icon"),
                        Fill::text("Label_top", tr("202008", newLevel)), Fill::key("Button_bt", "B100033")});

    const auto h1 = static_cast<int32_t>(0.5f * height);
    // The panel takes three eighths of the screen: at a height of 1136, h1 is 568 and h2 is 568
    // less 142, which is 426. Both the background and the panel get this size, so that the picture
    // behind the rows grows along with it.
    const auto h2 = static_cast<int32_t>(0.5f * height - 0.125f * height);
    const engine::Size panelSize(bottomWidget->getContentSize().width, static_cast<float>(h2));
    if (engine::Widget* background = ui_get_child_widget(bottomWidget, "Image_bg"))
        background->setContentSize(panelSize);
    bottomWidget->setContentSize(panelSize);
    // On a screen 1136 high, an unlock panel 200 high stands at 468 and puts this one at 468 less
    // 400, which is 68. Without an unlock panel it stands at 568 less 380, which is 188.
    bottomWidget->setPositionY(unlockWidget ? unlockWidget->getPositionY() - 2 * unlockWidget->getContentSize().height
                                            : static_cast<float>(h1 - 380));

    const auto found = windowParams.find("reward_content");
    // The value's type is checked before asValueMap(), so a missing or differently shaped entry
    // ends in no rewards and the panel stays without rows.
    const bool hasReward = found != windowParams.end() && found->second.isMap();
    const auto reward = hasReward ? RewardContent::getRewardContent(found->second.asValueMap()) : nullptr;
    if (!reward) return;
    std::map<int32_t, double> amounts;
    for (const auto& [id, amount] : reward->getResource()) amounts[id] = static_cast<double>(amount);
    // The resource amounts are handed over under their ids before the list is made; other kinds of
    // reward are not part of this map.
    GameUser::getInstance()->setAddRssMaps(amounts);

    // The wait equals that of the panel, so the rows come in together with it.
    addLevelUpRewardList(bottomWidget, h2, reward, 2.5f);
}

void BuildingUpdateWindow::buildClassic(float width, float height) {
    const auto stronghold = Building::getHighestLevelBuilding(kStronghold);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(kStronghold);

    titleWidget = game::ui::createWidget(this, "Popup_window_levelup1_1", engine::Vec2(0, 0));
    if (titleWidget) {
        // Anchored by its upper left corner, the title hangs from the top edge whatever its own
        // height is.
        titleWidget->setAnchorPoint({0, 1});
        titleWidget->setPosition({0, height});
        titleWidget->setLocalZOrder(kTitleZOrder);
        fill(titleWidget, {Fill::key("Label_top", "202005"), Fill::key("Label_level", "202006")});
    }
    bottomWidget = game::ui::createWidget(this, "Popup_window_levelup3_1", engine::Vec2(0, 0));
    if (bottomWidget) {
        bottomWidget->setLocalZOrder(kPanelZOrder);
        fill(bottomWidget, {Fill::key("Label_top", "202001"), Fill::key("Button_bt", "B100033"),
                            Fill::image("Image_icon", rewardIcon(newLevel))});
        show_item_num_icon(ui_get_child_widget(bottomWidget, "Image_icon"), upgradeRewardBadge(*desc, newLevel));
    }
    // Measured before the unlock panel is made, because that panel is set directly on top of this
    // one. A missing panel counts as 0 and the rest moves down.
    const float bottomHeight = bottomWidget ? bottomWidget->getContentSize().height : 0;

    const auto level = BuildingConfig::getBuildingConfig(kStronghold, newLevel);
    if (level && !level->getUnlock().empty()) {
        unlockWidget = game::ui::createWidget(this, "Popup_window_levelup2_1", engine::Vec2(0, bottomHeight));
        if (unlockWidget) {
            unlockWidget->setLocalZOrder(kPanelZOrder);
            fillUnlockSlots(false);
        }
    }

    backgroundImage = engine::ImageView::create("ui/new/general_4_640960.png");
    if (backgroundImage) {
        backgroundImage->setAnchorPoint({0.5f, 0.5f});
        backgroundImage->setPosition({0.5f * width, 0.5f * height});
        backgroundImage->setLocalZOrder(kPictureZOrder);
        addChild(backgroundImage);
        const engine::Size picture = backgroundImage->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // The larger ratio makes the picture cover the screen without bars. For a screen of
            // 750 by 1334 and a picture of 640 by 960 the ratios are about 1.17 and 1.39; 1.39
            // fills the height and lets the sides run over. The check above keeps an empty picture
            // from dividing by zero.
            backgroundImage->setScale(std::max(width / picture.width, height / picture.height));
        }
    }

    // The 50 taken off lets the picture's area reach a little way under the title. With a title of
    // 200, a bottom panel of 300, an unlock panel of 200 and a screen of 1136, areaA is 686 high,
    // areaCHeight is 486 and bandBase is 500.
    const float titleHeight = (titleWidget ? titleWidget->getContentSize().height : 0) - 50;
    const float unlockHeight = unlockWidget ? unlockWidget->getContentSize().height : 0;
    const engine::Size areaA(width, height - titleHeight - bottomHeight);
    const float areaCHeight = height - titleHeight - bottomHeight - unlockHeight;
    const float bandBase = bottomHeight + unlockHeight;

    auto* flourish = engine::ImageView::create("ui/new/huawen01.png");
    if (flourish) {
        flourish->setAnchorPoint({0.5f, 0.5f});
        flourish->setLocalZOrder(kPictureZOrder);
        addChild(flourish);
    }
    const std::string picture = stronghold ? BuildingController::getBuildingImage(*stronghold, newLevel) : "";
    buildingImage = picture.empty() ? nullptr : engine::ImageView::create();
    if (buildingImage) {
        buildingImage->loadTexture(string_printf("%s.png", picture));
        // Read after loadTexture(), since the size is that of the loaded picture. Inside this
        // block the name hides the path string declared above.
        const engine::Size picture = buildingImage->getContentSize();
        float scale = 1;
        if (picture.width > 0 && picture.height > 0) {
            // The smaller ratio keeps the whole building in view, and 0.65 leaves a margin around
            // it. The size is taken from areaA, which disregards the unlock panel, so a building
            // is drawn equally large with or without that panel.
            scale = 0.65f * std::min(areaA.width / picture.width, areaA.height / picture.height);
        }
        buildingImage->setScale(scale);
        buildingImage->setAnchorPoint({0.5f, 0});
        // The picture is centred in the band between the unlock panel and the title. With a band
        // of 486 starting at 500 and a picture drawn 416 high, its foot is at 500 plus 243 less
        // 208, which is 535. The ornament then goes to the middle, at 743.
        buildingImage->setPosition({0.5f * width, bandBase + 0.5f * areaCHeight - 0.5f * picture.height * scale});
        buildingImage->setLocalZOrder(kPictureZOrder);
        addChild(buildingImage);
        if (flourish) {
            flourish->setPosition(
                {buildingImage->getPositionX(), buildingImage->getPositionY() + scale * 0.5f * picture.height});
        }
    }
    VAZIZO::getInstance()->gameEventLogByHttp("stronghold_levelup", std::to_string(newLevel));
}

void BuildingUpdateWindow::fillUnlockSlots(bool animated) {
    if (!unlockWidget) return;
    fill(unlockWidget, {Fill::key("Label_top", "202007"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"),
                        Fill::hidden("Panel_4"), Fill::hidden("Button_left"), Fill::hidden("Button_right")});
    for (size_t i = 0; i < std::size(kSlotNames); ++i) {
        unlockSlots[i] = ui_get_child_widget(unlockWidget, kSlotNames[i]);
        // A tag of 0 marks a slot without a building; onClickAndClose() ignores such a slot
        // because it asks for a type of at least 1.
        if (unlockSlots[i]) unlockSlots[i]->setTag(0);
    }
    const auto level = BuildingConfig::getBuildingConfig(kStronghold, newLevel);
    if (!level) return;
    const std::vector<int32_t>& types = level->getUnlockVector();
    if (types.size() == 1) {
        // A single building takes the middle slot, so that it stands centred.
        showUnlockSlot(unlockSlots[1], types[0], animated);
    } else if (types.size() == 2) {
        for (size_t i = 0; i < 2; ++i) {
            showUnlockSlot(unlockSlots[i], types[i], animated);
            // Two buildings use the first two slots, moved from their places in the layout so that
            // they stand evenly as a pair.
            if (unlockSlots[i]) unlockSlots[i]->setPositionX(kPairX[i]);
        }
    } else {
        size_t slot = 0;
        for (const int32_t type : types) {
            if (slot >= std::size(unlockSlots)) break;
            // The slot number advances only for types that have a description, so the slots fill
            // without gaps: of three types whose second has none, the first and third take slots 0
            // and 1. Types beyond the third filled slot are dropped.
            if (!BuildingConfigManager::getInstance()->getBuildingDesc(type)) continue;
            showUnlockSlot(unlockSlots[slot++], type, animated);
        }
    }
}

void BuildingUpdateWindow::showUnlockSlot(engine::Widget* slot, int32_t type, bool animated) {
    if (!slot) return;
    slot->setVisible(true);
    // The tag is what a tap reads back to learn the type. It is set before the description is
    // looked up, so a slot without one still answers a tap, only without starting a guide.
    slot->setTag(type);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return;
    fill(slot, {Fill::image("Image_icon", desc->getIcon()), Fill::key("Label_ms", desc->getName())});
    engine::Widget* frame = ui_get_child_widget(slot, "Image_kuang");
    auto* effect = frame ? ArmatureWidget::create("science_effect_new1") : nullptr;
    if (!effect) return;
    effect->play("science_effect_new", -1, kForever);
    frame->addChild(effect);
    if (animated) {
        effect->setPosition({68, 68});
        // The same wait and length as the unlock panel's own fade, so the glow appears with its
        // slot and not ahead of it.
        fadeInLater(effect, 2.0f, 0.5f);
    } else {
        effect->setPosition({68, 82});
    }
}

// Answers true for the confirm button and for a filled slot. A tap on a slot leads the player to
// that building: it returns to the city and starts the guide for building or upgrading it.
bool BuildingUpdateWindow::onClickAndClose(engine::Touch* touch) {
    if (onClicks(bottomWidget, touch, {{"Button_bt", "", [this] { confirm(); }}})) return true;
    int32_t type = 0;
    for (engine::Widget* slot : unlockSlots) {
        // Visibility is asked because unused slots are only hidden and still belong to the panel.
        if (slot && slot->isVisible() && ui_is_clicked(slot, touch)) {
            type = slot->getTag();
            break;
        }
    }
    if (type < 1) return false;
    // This way out does not pass through confirm(), so the pending flag has to be cleared here as
    // well.
    BuildingController::getInstance()->setStrongholdLevelupPending(false);
    logClick("newUnlockBuilding_click");
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The city is brought up before the guide layer is asked for, as the guide is about a building
    // in it. Without a main scene both steps are skipped and the tap still counts as handled.
    if (scene && scene->getSceneMode() != MainScene::kCityMode) scene->switchToCityMode();
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    auto* guide = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
    if (desc && guide) {
        // A type the player already owns gets the upgrade guide, aimed at the highest building of
        // that type by its item id; one not yet built gets the building guide with 0 in place of
        // an id.
        if (const auto building = Building::getHighestLevelBuilding(desc->getId())) {
            guide->showGuideById(desc->getTutUpgrade(), building->getItemId());
        } else {
            guide->showGuideById(desc->getTutBuild(), 0);
        }
    }
    return true;
}

void BuildingUpdateWindow::confirm() {
    // The flag holds the promotion windows back while the level-up is on the screen, however it closes.
    BuildingController::getInstance()->setStrongholdLevelupPending(false);
    if (isAnimated()) {
        // The animated look has already listed its rewards, so no second window opens; the
        // notification carries an id made of the building type and the new level, ending in "_7"
        // for level 7.
        notify(guide::trigger::kNotification,
               ValueMap{{"id", "first_build_" + std::to_string(kStronghold) + "_" + std::to_string(newLevel)}});
    } else {
        auto* rewards = BuildingUpdateRewardWindow::create();
        if (!rewards) return;
        // The reward window is filled before it is shown, from the same parameters that this
        // window received.
        rewards->showWindow(windowParams);
        WindowController::getInstance()->showWindowInMiddle(rewards);
    }
    if (switchOpenAtLevel("sys_invite_type", newLevel)) AllianceManager::getInstance()->doGetRecommendAlliance();
    if (switchOpenAtLevel("tos_pup", newLevel)) PolicyConfirmWindow::showWindow();
    logClick("confirmBtn_click");
}

bool BuildingUpdateWindow::onClickAndStay(engine::Touch* touch) {
    // The looks build different parts, and null ones are passed over: in the animated look only
    // the bottom panel can answer here. The casts bring the image views to the common type that
    // the list needs.
    for (engine::Widget* part : {titleWidget, bottomWidget, static_cast<engine::Widget*>(backgroundImage),
                                 static_cast<engine::Widget*>(buildingImage)}) {
        if (part && ui_is_clicked(part, touch)) {
            logClick("okBtn_click");
            return true;
        }
    }
    return false;
}

engine::Widget* BuildingUpdateWindow::getUIButton(int32_t* out) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return nullptr;
    // Remembered before the area is examined, so isInGuide() recognises the step even when it does
    // not point at this window's button. Until this method has run during a step, isInGuide() has
    // no id of that step to compare.
    guideStepId = step->getId();
    const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    // The area must split into at least two strings, the second naming the confirm button; the
    // size is tested first so that area[1] exists.
    if (area.size() < 2 || area[1].find("button_city_level_confirm") == std::string::npos || !bottomWidget) {
        return nullptr;
    }
    engine::Widget* button = ui_get_child_widget(bottomWidget, "Button_bt");
    if (button && out) *out = 1;
    return button;
}

bool BuildingUpdateWindow::isInGuide() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && step->getId() == guideStepId;
}

bool BuildingUpdateWindow::onGuideClick(engine::Touch* touch) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->isUILimit() && getStringVectorFromRegex(step->getArea()).size() >= 2) {
        int32_t type = 0;
        // When the current step points at the confirm button the tap is taken here and does not
        // reach the base class. Any other step is left to the base class.
        if (getUIButton(&type)) return true;
    }
    return AbstractWindowWidget::onGuideClick(touch);
}

// The classic level-up's reward window.

BuildingUpdateRewardWindow* BuildingUpdateRewardWindow::create() { return createScreen<BuildingUpdateRewardWindow>(); }

bool BuildingUpdateRewardWindow::init() {
    if (!UIWidget::init()) return false;
    rootWidget = game::ui::createWidget(this, "Popup_window_new_03_1", engine::Vec2(0, 0));
    // The window takes the size of its layout before the caller puts it in the middle of the
    // screen.
    if (rootWidget) setContentSize(rootWidget->getContentSize());
    return true;
}

void BuildingUpdateRewardWindow::showWindow(const ValueMap& params) {
    windowParams = params;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(kStronghold);
    if (desc && rootWidget) {
        const int32_t level = try_get_int_value(params, "level");
        fill(rootWidget, {Fill::image("Image_14", rewardIcon(level)), Fill::text("Label_top", tr("202008", level)),
                          Fill::key("Label_8", "202001")});
        show_item_num_icon(rootWidget, upgradeRewardBadge(*desc, level));
        game::ui::setMultiLineText(rootWidget, "Label_10", "202009");
    }
    // The list does not depend on the texts above: it is made even when the description or the
    // layout is absent, and left out only when there is no reward to show.
    const auto reward = RewardContent::getRewardContent(try_get_value_map(params, "reward_content"));
    if (!reward) return;
    // At 40 a row, the height of 290 shows seven rows and a quarter; longer lists scroll.
    auto* list = BuildingUpdateRewardItemsWidget::create(kRewardWindowListHeight);
    if (!list) return;
    addChild(list);
    list->setAnchorPoint({0, 0});
    list->setPosition({0, kRewardWindowListY});
    list->setLocalZOrder(kRewardListZOrder);
    list->updateItems(reward);
}

bool BuildingUpdateRewardWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(rootWidget, touch, {{"Button_close"}});
}

bool BuildingUpdateRewardWindow::onClickAndStay(engine::Touch* touch) {
    // Taps on the window's own surface are held here, once the close button has had its chance in
    // onClickAndClose().
    return rootWidget && ui_is_clicked(rootWidget, touch);
}

// The list of reward rows.

BuildingUpdateRewardItemsWidget* BuildingUpdateRewardItemsWidget::create(int32_t height) {
    auto* widget = new (std::nothrow) BuildingUpdateRewardItemsWidget();
    if (!widget) return nullptr;
    if (!widget->init(height)) {
        // A list whose init() failed gives up its only reference and is destroyed. On success
        // autorelease() passes that reference to the pool, so the caller has to add the list to a
        // parent, or retain it, to keep it.
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool BuildingUpdateRewardItemsWidget::init(int32_t height) {
    if (!UIWidget::init()) return false;
    // A negative height, as from a panel too low for its button and title, becomes 0 and gives an
    // empty view instead of an invalid size.
    const engine::Size size(kRowWidth, static_cast<float>(std::max(height, 0)));
    setContentSize(size);
    setAnchorPoint({0, 0});
    tableView = game::ui::topDownTable(this, size);
    // The other methods use tableView without asking, which holds because a list without a table
    // is never handed out by create().
    if (!tableView) return false;
    tableView->setPosition({0, 0});
    addChild(tableView);
    return true;
}

void BuildingUpdateRewardItemsWidget::updateItems(std::shared_ptr<RewardContent> reward) {
    if (!reward) return;
    // The entries are stored before the reload, because reloading makes the table ask this widget
    // for the number of rows and for their contents. A null reward leaves the present rows
    // standing.
    rewardInfos = reward->getRewardInfos();
    tableView->reloadData();
}

int32_t BuildingUpdateRewardItemsWidget::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(rewardInfos.size());
}

engine::Size BuildingUpdateRewardItemsWidget::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {kRowWidth, kRowHeight};
}

engine::TableViewCell* BuildingUpdateRewardItemsWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = game::ui::tableRowCell(
        table, index, [this] { return createItem(); }, &row);
    // The row is filled on every request, not only when createItem() makes it, so a row used again
    // shows the entry of its new index.
    if (row) updateItem(row, index);
    return cell;
}

engine::Widget* BuildingUpdateRewardItemsWidget::createItem() {
    return engine::LayoutReader::getInstance()->read("ui/new/Popup_window_new_06_1.csb");
}

void BuildingUpdateRewardItemsWidget::updateItem(engine::Widget* row, int32_t index) {
    // An index outside the entries leaves the row untouched; the sign is tested before the cast,
    // which would turn -1 into a huge number.
    if (!row || index < 0 || static_cast<size_t>(index) >= rewardInfos.size()) return;
    const RewardContent::RewardInfo& entry = rewardInfos[static_cast<size_t>(index)];
    // The layout holds four alternative panels for a row, and a reward uses the first; the others
    // are hidden so that they do not lie over it.
    fill(row, {Fill::shown("Panel_font1"), Fill::hidden("Panel_font2"), Fill::hidden("Panel_font3"),
               Fill::hidden("Panel_font4")});
    engine::Widget* panel = ui_get_child_widget(row, "Panel_font1");
    if (!panel) return;
    fill(panel, {Fill::image("Image_31", entry.icon), Fill::key("Label_32", entry.name),
                 Fill::text("Label_33", toThousandSeparatorString(entry.count))});
    show_item_num_icon(ui_get_child_widget(panel, "Image_31"), ItemController::getItemIconNum(entry.id));
    // The two backgrounds take turns: rows 0 and 2 show Image_q, rows 1 and 3 show Image_s. Both
    // are set each time, so that a row used again at another index loses its former stripe. The
    // classic look keeps what the layout has.
    if (animatedLook()) fill(row, {Fill::shown("Image_q", index % 2 == 0), Fill::shown("Image_s", index % 2 == 1)});
}
