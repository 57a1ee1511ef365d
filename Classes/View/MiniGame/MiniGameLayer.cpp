/*
 * Builds the chapter map from the puzzle overview config and turns taps into a selection or an
 * entry. One loop in init fills three parallel vectors (gate, lit gate, name plate), so an index
 * means the same chapter in each, and the gate's tag holds the chapter id. The selection lives in
 * selectedGateIndex and currentOverviewId, which touchesEnded moves together. From there enterMap
 * picks a notice, the gate popup or the level list. A notification refills the panel and the
 * complete marks, while update keeps the main scene's bottom menu hidden until onExit brings it
 * back.
 */
#include "Classes/View/MiniGame/MiniGameLayer.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/MiniGameListNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MiniGame/MiniGameEntranceListLayer.h"
#include "Classes/View/MiniGame/MiniGameLevels.h"
#include "Classes/View/MiniGame/MiniGameRankRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;
namespace mg = game::minigame;

/// The chapter that the map selects as it opens.
constexpr int32_t kFirstChapter = 5120000;
/// Below this height to width, the panel slides away and the gates shrink.
constexpr float kTallRatio = 1.4F;
// The scale of the gates' node on a screen that is not tall; a tall one takes the background's
// scale instead.
constexpr float kShortGateScale = 0.8F;
constexpr int32_t kBannerOrder = 11;
// Clouds pass over the gates, whose orders are 0 and 1, but under the plates and the banner at 11,
// so the names stay uncovered.
constexpr int32_t kCloudOrder = 10;
constexpr int32_t kPlateOrder = 11;
constexpr int32_t kMapPopupOrder = 10000;
/// The empty widget that takes a gate's taps.
constexpr int32_t kGateHitTag = 20211214;
/// The panel's part that stays on screen when it has slid away.
constexpr float kPanelPeek = 80;
/// The picture of a chapter that is still being played, and of a complete one, by their offsets from the chapter id.
constexpr int32_t kPlayingPictureBase = 5119939;
constexpr int32_t kCompletePictureBase = 5119962;
constexpr float kPopupBackHeight = 385;
constexpr float kPopupTextWidth = 500;
constexpr float kMiniGameDescriptionWidth = 580;
constexpr char kMapPicture[] = "backgroudmap";
constexpr char kBannerPicture[] = "image_overview_topbanner";
constexpr char kMapGuideWord[] = "click_puzzle_overview";
constexpr char kPlateLayout[] = "new/Popup_window_new_60_1";
constexpr char kStripLayout[] = "new/build_new_03_1";
constexpr char kGatePopupLayout[] = "new/Popup_window_new_56_1";
constexpr char kBottomPanelLayout[] = "new/Popup_window_new_58_1";

// A cloud's starting point, in the space of the node that holds the gates.
struct Cloud {
    float x;
    float y;
};
constexpr std::array<Cloud, 3> kMiniGameClouds{{{-277, 245}, {25, -328}, {105, 248}}};

// Indexes count from 0 and the pictures from 1, so index 0 gives the name that ends in 1.
std::string cloudPicture(size_t index) {
    return game::minigame::formatted("image_overview_clould%d", static_cast<int32_t>(index + 1));
}

// The time of one leg of a cloud's way: 250 seconds plus a random part, drawn anew per call so
// that the clouds do not drift in step.
float drawCloudSeconds() { return 250.0F + static_cast<float>(engine::Random::integer(0, 99)); }

// An empty picture name still gives a sprite, just without a picture. A null therefore means that
// no sprite could be made, which init takes as its own failure.
engine::Sprite* pictureSprite(const std::string& picture) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (sprite && !picture.empty()) ImageDownloaderNode::doSetImage(sprite, picture);
    return sprite;
}

}  // namespace

// Undoes what outlives the layer: the observer that init registered and the entry mark that
// enterMap set to 2.
MiniGameLayer::~MiniGameLayer() {
    stopObserving(this, note::kUiGetPuzzleGameInfoOk);
    UserDataManager::getInstance()->miniGameEntryMark = -1;
}

// The limit itself counts as tall. A 640 x 960 screen has 1.5 and is tall; 768 x 1024 has 1.33 and
// is not.
bool MiniGameLayer::isTall() const { return visibleSize_.height / visibleSize_.width >= kTallRatio; }

// Returns false as soon as a part that the other methods use without a check is missing, such as
// the mask, the popup, the bottom panel or a gate. The description strip is the exception: the map
// works without it.
bool MiniGameLayer::init() {
    const float W = visibleSize_.width;
    const float H = visibleSize_.height;
    setContentSize(visibleSize_);
    addUIMenu("208101");
    observe(this, note::kUiGetPuzzleGameInfoOk, &MiniGameLayer::onOverviewUpdated);

    // The names are gathered before any sprite or layout is made, since reading ahead only helps
    // when it comes before the first use.
    std::vector<std::string> pictures{kMapPicture, kBannerPicture};
    for (size_t k = 0; k < kMiniGameClouds.size(); ++k) pictures.push_back(cloudPicture(k));
    for (const auto& [id, chapter] : PuzzleOverviewConfig::getPuzzleOverviewConfigs()) {
        pictures.insert(pictures.end(), {chapter->getImage(), chapter->getImageSelect()});
    }
    mg::readPicturesAhead(pictures, {kPlateLayout, kStripLayout, kGatePopupLayout, kBottomPanelLayout});

    engine::Sprite* background = engine::Sprite::create();
    if (!background) return false;
    mg::showPicture(background, kMapPicture, mg::kInterimPicture);
    background->setAnchorPoint({0.5F, 0.5F});
    background->setPosition({W / 2, (H - mg::kTopBarRoom) / 2});
    background->setVisible(true);
    const float width = background->getContentSize().width;
    // Fits the picture to the screen's width: 1280 wide on a 640 screen gives 0.5. A sprite
    // without a picture has width 0 and keeps scale 1, which avoids a division by zero.
    const float s = width > 0 ? W / width : 1.0F;
    background->setScale(s);
    addChild(background);

    // A sprite without a picture serves as the common parent of gates, clouds, plates and banner.
    // Its scale multiplies into their own scales and into their offsets, so the whole group
    // shrinks together.
    engine::Sprite* gates = engine::Sprite::create();
    if (!gates) return false;
    gates->setAnchorPoint({0.5F, 0.5F});
    gates->setPosition({W / 2, H / 2});
    gates->setScale(isTall() ? s : kShortGateScale);
    addChild(gates);

    engine::Sprite* banner = pictureSprite(kBannerPicture);
    if (!banner) return false;
    banner->setAnchorPoint({0.5F, 0.5F});
    // The height is that of the picture, so the sprite must have it before this line. With H 960
    // and a banner 100 high, y is 480 - 70 - 50 - 30 = 330 above the node's origin.
    banner->setPosition({3, H / 2 - mg::kTopBarRoom - banner->getContentSize().height / 2 - 30});
    banner->setScale(s * 0.7F);
    banner->setVisible(isTall());
    gates->addChild(banner, kBannerOrder);

    for (size_t k = 0; k < kMiniGameClouds.size(); ++k) {
        engine::Sprite* cloud = pictureSprite(cloudPicture(k));
        if (!cloud) return false;
        const Cloud start = kMiniGameClouds[k];
        const float w = cloud->getContentSize().width;
        cloud->setAnchorPoint({0.5F, 0.5F});
        cloud->setScale(s);
        cloud->setPosition({start.x, start.y});
        gates->addChild(cloud, kCloudOrder);
        const float first = drawCloudSeconds();
        const float second = drawCloudSeconds();
        // The moves are relative, so without the fixed place between them each round would push
        // the cloud further right. With W 640 and a start at x 105, the second leg begins at 105 -
        // 768 = -663. Both durations are drawn once here and repeat with the sequence.
        cloud->runAction(engine::repeatForever(engine::sequence(engine::moveBy(first, {W + start.x + w, 0}),
                                                                engine::place({start.x - 1.2F * W, start.y}),
                                                                engine::moveBy(second, {1.5F * W + start.x + w, 0}))));
    }

    for (const auto& [id, chapter] : PuzzleOverviewConfig::getPuzzleOverviewConfigs()) {
        // The config's points are moved down by the top bar's room; the plate below starts from
        // this moved point too.
        const engine::Vec2 at = mg::pointOf(chapter->getNewLocation()) - engine::Vec2{0, mg::kTopBarRoom};
        engine::Sprite* gate = pictureSprite(chapter->getImage());
        engine::Sprite* lit = pictureSprite(chapter->getImageSelect());
        if (!gate || !lit) return false;
        for (engine::Sprite* sprite : {gate, lit}) {
            sprite->setAnchorPoint({0.5F, 0.5F});
            sprite->setScale(s);
            sprite->setPosition(at);
        }
        // The tag must be set before platePanel runs for this gate, because the panel's name is
        // built from it. Selection and mark refresh also read the chapter id back from here.
        gate->setTag(id);
        if (!gate->getChildByTag(kGateHitTag)) {
            engine::Widget* hit = engine::Widget::create();
            hit->setContentSize(gate->getContentSize());
            hit->setAnchorPoint({0.5F, 0.5F});
            hit->setPosition({gate->getContentSize().width / 2, gate->getContentSize().height / 2});
            hit->setTag(kGateHitTag);
            gate->addChild(hit);
        }
        gates->addChild(gate);
        gateSprites.push_back(gate);
        lit->setVisible(false);
        // Order 1 puts the lit picture above neighbouring gates. It stays hidden until mapState
        // swaps it with the plain one.
        gates->addChild(lit, 1);
        gateSelectedSprites.push_back(lit);

        engine::Widget* plate = nullptr;
        createWidget(plate, kPlateLayout);
        if (!plate) return false;
        plate->setAnchorPoint({0.5F, 0.5F});
        plate->setPosition(at + mg::pointOf(chapter->getNewNameLocation()));
        gates->addChild(plate, kPlateOrder);
        // The plate layout holds panels named by chapter. All its parts are hidden first, then the
        // one of this chapter is shown, such as "Panel_5120000".
        for (engine::Node* part : plate->getChildren()) part->setVisible(false);
        gateNamePlates.push_back(plate);
        // The plate was pushed just above, so the last index is this chapter's in both vectors
        // that platePanel reads.
        if (engine::Widget* panel = platePanel(gateNamePlates.size() - 1); VERIFY(panel)) {
            panel->setVisible(true);
            game::ui::fill(panel, {Fill::shown("Image_1"), Fill::hidden("Image_2"),
                                   Fill::shown("Image_4", mg::chapterProgress(*chapter).isComplete())});
        }
    }

    engine::Widget* strip = nullptr;
    addWidget(this, strip, kStripLayout);
    if (strip) {
        strip->setAnchorPoint({0, 1});
        strip->setPosition({0, H - mg::kTopBarRoom});
        if (engine::Text* text = ui_get_child_text(strip, "Label_3"); VERIFY(text)) {
            // The width is fixed and the text wraps within it, so its height is known only after
            // the text is set. The back picture is then sized from it: a text 90 high gives a back
            // of 100.
            text->setTextAreaSize({kMiniGameDescriptionWidth, 0});
            game::ui::setMultiLineText(text, "208102");
            if (engine::Widget* back = ui_get_child_widget(strip, "Image_2"); VERIFY(back))
                back->setContentSize({back->getContentSize().width, text->getContentSize().height + 10});
        }
    }

    maskLayer = game::ui::addMask(this, visibleSize_);
    if (!maskLayer) return false;

    // One popup serves every chapter. It is built hidden here and showGateWindow refills it at
    // each opening.
    createWidget(gatePopup, kGatePopupLayout);
    if (!gatePopup) return false;
    gatePopup->setPosition({0, (H - gatePopup->getContentSize().height) / 2});
    gatePopup->setVisible(false);
    addChild(gatePopup, kMapPopupOrder);

    createWidget(bottomPanel, kBottomPanelLayout);
    if (!bottomPanel) return false;
    bottomPanel->setPosition({0, 0});
    addChild(bottomPanel, game::ui::kWindowZOrder);
    game::ui::fill(bottomPanel, {Fill::key("Button_1", "B100273")});

    // Needs the bottom panel, so it comes after that is built. It sets the current chapter id; the
    // loop below finds the matching gate. Without a gate of that id, selectedGateIndex stays -1
    // and mapState ignores it.
    bottomWindow(kFirstChapter);
    for (size_t k = 0; k < gateSprites.size(); ++k) {
        if (gateSprites[k]->getTag() != kFirstChapter) continue;
        mapState(static_cast<int32_t>(k), true);
        selectedGateIndex = static_cast<int32_t>(k);
    }
    scheduleUpdate();
    return true;
}

// The bound is checked on the plates, which init pushes last, so a valid index is valid for the
// gates as well.
engine::Widget* MiniGameLayer::platePanel(size_t index) const {
    if (index >= gateNamePlates.size()) return nullptr;
    return ui_get_child_widget(gateNamePlates[index], "Panel_" + std::to_string(gateSprites[index]->getTag()));
}

// Refills the panel for the chapter already selected, so new results show without moving the
// player's selection.
void MiniGameLayer::onOverviewUpdated(engine::Payload) {
    bottomWindow(currentOverviewId);
    refreshCompleteMarks();
}

void MiniGameLayer::refreshCompleteMarks() {
    for (size_t k = 0; k < gateSprites.size(); ++k) {
        const auto chapter = PuzzleOverviewConfig::getPuzzleOverviewConfig(gateSprites[k]->getTag());
        engine::Widget* panel = platePanel(k);
        if (chapter && panel) game::ui::setVisible(panel, "Image_4", mg::chapterProgress(*chapter).isComplete());
    }
}

void MiniGameLayer::bottomWindow(int32_t overviewId) {
    // Stored before the lookup: an id without a config leaves the panel's contents as they were,
    // and enterMap then stops at the same missing config.
    currentOverviewId = overviewId;
    const auto chapter = PuzzleOverviewConfig::getPuzzleOverviewConfig(overviewId);
    if (!chapter) return;
    game::ui::fill(bottomPanel, {Fill::key("Label_1", chapter->getName())});
    int32_t chest = 0;
    for (const std::string& entry : string_split(chapter->getContent(), "|")) {
        const auto level = PizzleSelectConfig::getPizzleSelectConfig(string_to_long(entry));
        if (!level || !mg::isChestLevel(*level)) continue;
        // The n-th chest level of the content fills "Panel_groupn". The count rises before the
        // group is looked up, so a missing group does not shift the later ones.
        ++chest;
        engine::Widget* group = ui_get_child_widget(bottomPanel, game::minigame::formatted("Panel_group%d", chest));
        if (!VERIFY(group)) continue;
        const bool passed = mg::isLevelPassed(level->getId());
        // The label comes from the chest's number, not from the level's position: 4, 8, 12 and so
        // on.
        game::ui::fill(group, {Fill::key("Label_3", std::to_string(4 * chest)), Fill::shown("Image_box1", !passed),
                               Fill::shown("Image_box2", passed)});
    }
    const mg::ChapterProgress progress = mg::chapterProgress(*chapter);
    // Chapter 5120000 shows "outpost_new_61" while it is played and "outpost_new_38" once
    // complete; the next id shows 62 or 39. New chapter ids therefore need pictures at these
    // offsets.
    const int32_t picture = overviewId - (progress.isComplete() ? kCompletePictureBase : kPlayingPictureBase);
    // The total is at least 1, so the division holds for an empty chapter. With 5 of 12 passed the
    // bar stands at about 41.7.
    game::ui::fill(bottomPanel, {Fill::text("Label_2", game::ui::getText("208131", "%d", progress.passed)),
                                 Fill::image("Image_3", game::minigame::formatted("outpost_new_%d", picture)),
                                 Fill::percent("ProgressBar_1", static_cast<float>(progress.passed) /
                                                                    static_cast<float>(progress.total) * 100.0F)});
}

// Swaps the plain and lit pictures of one gate and its plate. It touches neither the other gates
// nor the stored selection, so callers unlight the rest and set selectedGateIndex themselves. An
// index out of range, such as -1, does nothing.
void MiniGameLayer::mapState(int32_t index, bool selected) {
    if (index < 0 || index >= static_cast<int32_t>(gateSprites.size())) return;
    const auto k = static_cast<size_t>(index);
    gateSprites[k]->setVisible(!selected);
    gateSelectedSprites[k]->setVisible(selected);
    if (engine::Widget* panel = platePanel(k)) {
        game::ui::setVisible(panel, "Image_1", !selected);
        game::ui::setVisible(panel, "Image_2", selected);
    }
}

void MiniGameLayer::openLevelList(int32_t overviewId) {
    MiniGameEntranceListLayer* list = MiniGameEntranceListLayer::create();
    if (!list) return;
    // The list gets its chapter before it is opened. If it could not be created, the map and an
    // open popup stay as they are.
    list->updateLayer(overviewId);
    UIManager::getInstance()->openLayer(list);
    hidePopup();
    mg::setBottomMenuShown(false);
}

void MiniGameLayer::enterMap() {
    // touchesEnded unlights every gate before a second tap comes here, so the selected one is lit
    // again first.
    mapState(selectedGateIndex, true);
    const auto chapter = PuzzleOverviewConfig::getPuzzleOverviewConfig(currentOverviewId);
    if (!chapter) return;
    // The first check that fails decides what the player sees: app build, then open state, then
    // requirement. With build 120, a chapter of version 130 leads to the store prompt even if it
    // is closed as well.
    if (mg::appBuild() < chapter->getVersion()) return mg::showStoreConfirm();
    if (chapter->getOpen() == 0) return mg::showClosedNotice();
    if (!mg::isRequirementMet(chapter->getUnlock())) return showGateWindow(currentOverviewId);
    openLevelList(currentOverviewId);
    UserDataManager::getInstance()->miniGameEntryMark = 2;
    // The tutorial moves on only after the list has been asked to open, and only if its step
    // points at this map.
    if (isInGuide() && mg::isGuideStepOn(*this, kMapGuideWord)) TutorialUIManager::getInstance()->forceUpdateTutorial();
}

void MiniGameLayer::showGateWindow(int32_t overviewId) {
    gatePopup->setVisible(true);
    maskLayer->setVisible(true);
    const auto chapter = PuzzleOverviewConfig::getPuzzleOverviewConfig(overviewId);
    if (!chapter) return;
    game::ui::fill(gatePopup,
                   {Fill::key("Label_top", chapter->getName()), Fill::image("Image_3", chapter->getImagePopup())});
    engine::Widget* back = ui_get_child_widget(gatePopup, "Image_back");
    engine::Text* text = ui_get_child_text(gatePopup, "Label_text");
    engine::Widget* button = ui_get_child_widget(gatePopup, "Button_down");
    engine::Widget* note = ui_get_child_widget(gatePopup, "Label_down");
    if (!VERIFY(back && text && button && note)) return;
    // The popup is reused, so the back returns to its base height before the new text is measured.
    back->setContentSize({back->getContentSize().width, kPopupBackHeight});
    text->setTextAreaSize({kPopupTextWidth, 0});
    game::ui::setMultiLineText(text, chapter->getDes());
    // The text's height beyond 24 is added to the back and taken from the button and the note. A
    // text 72 high gives 48: the back becomes 433, the button goes to y 2 and the note to 54. The
    // positions start from constants, so repeated openings do not add up.
    const float grown = text->getContentSize().height - 24;
    back->setContentSize({back->getContentSize().width, kPopupBackHeight + grown});
    button->setPositionY(50 - grown);
    note->setPositionY(102 - grown);
    const bool met = mg::isRequirementMet(chapter->getUnlock());
    // The tag and data index carry the popup's state to touchesEnded: tag 1 lets the button open
    // the level list of the stored chapter, -1 makes it just close the popup.
    gatePopup->setTag(met ? 1 : -1);
    gatePopup->setDataIndex(overviewId);
    if (met) {
        game::ui::fill(gatePopup, {Fill::hidden("Label_down"), Fill::key("Button_down", "B100273")});
    } else {
        game::ui::fill(
            gatePopup,
            {Fill::text("Label_down", game::ui::getText("208104", "%d", mg::requiredLevel(chapter->getUnlock()))),
             Fill::key("Button_down", "B100033")});
    }
}

void MiniGameLayer::bottomWindowAutoHide(bool hide) {
    if (isTall()) return;
    // A slide still running would go on moving the panel against the new one, so it is stopped and
    // the new slide starts from where the panel stands.
    bottomPanel->stopAllActions();
    const float y = bottomPanel->getPositionY();
    // A panel 380 high rests at -300 when hidden, which leaves its top 80 points on screen.
    const float low = kPanelPeek - bottomPanel->getContentSize().height;
    if (hide) {
        // The time is the share of the way still to go, so the speed stays the same: from y 0 to
        // -300 takes one second, from -150 half a second.
        bottomPanel->runAction(engine::moveTo(std::abs((low - y) / low), {0, low}));
    } else {
        bottomPanel->runAction(engine::moveTo(std::abs(y / low), {0, 0}));
    }
}

// The two go together: a mask left visible would make touchesEnded swallow every later tap.
void MiniGameLayer::hidePopup() {
    gatePopup->setVisible(false);
    maskLayer->setVisible(false);
}

// The last gate in the list whose picture is under the finger; with the plates, their two pictures count too.
int32_t MiniGameLayer::gateAt(engine::Touch* touch, bool withPlates) const {
    int32_t found = -1;
    for (size_t k = 0; k < gateSprites.size(); ++k) {
        // Both pictures are tested because mapState shows one of the pair at a time.
        bool hit = ui_sprite_is_clicked(gateSelectedSprites[k], touch) || ui_sprite_is_clicked(gateSprites[k], touch);
        if (withPlates && !hit) {
            engine::Widget* panel = platePanel(k);
            hit =
                panel && (ui_child_is_clicked(panel, "Image_1", touch) || ui_child_is_clicked(panel, "Image_3", touch));
        }
        if (!hit) continue;
        // With plates the search ends at the first hit; without them it runs on and a later gate
        // wins. Where gates 2 and 4 overlap, the first way gives 2 and the second 4.
        if (withPlates) return static_cast<int32_t>(k);
        found = static_cast<int32_t>(k);
    }
    return found;
}

bool MiniGameLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    TouchChainMiddleLayer::touchesBegan(touches, event);
    if (touches.empty()) return false;
    const int32_t gate = gateAt(touches[0], false);
    if (gate < 0) return false;
    // Lights the pressed gate at once. The selection itself changes only when the finger lifts, in
    // touchesEnded.
    for (size_t k = 0; k < gateSprites.size(); ++k) mapState(static_cast<int32_t>(k), static_cast<int32_t>(k) == gate);
    return false;
}

// Tests go from the topmost part down: popup, mask, panel button, gates, panel. A tap that hits
// several is taken by the first, so the button wins over a gate behind the panel.
bool MiniGameLayer::touchesEnded(const engine::Touches& touches, engine::Event*) {
    if (touches.empty() || !takesTouches(touches)) return false;
    engine::Touch* touch = touches[0];
    if (gatePopup->isVisible()) {
        if (ui_child_is_clicked(gatePopup, "Button_close", touch)) {
            hidePopup();
            return true;
        }
        if (ui_child_is_clicked(gatePopup, "Button_down", touch)) {
            if (gatePopup->getTag() == 1) {
                openLevelList(gatePopup->getDataIndex());
            } else {
                hidePopup();
            }
            return true;
        }
    }
    // While the mask shows, taps beside the popup's buttons end here and do not reach the map.
    if (maskLayer->isVisible()) return true;
    if (ui_child_is_clicked(bottomPanel, "Button_1", touch)) {
        enterMap();
        return true;
    }
    if (const int32_t gate = gateAt(touch, true); gate >= 0) {
        for (size_t k = 0; k < gateSprites.size(); ++k) mapState(static_cast<int32_t>(k), false);
        // The comparison uses the selection from before this tap, so it must come before
        // selectedGateIndex is set below.
        if (gate == selectedGateIndex) {
            enterMap();
            return true;
        }
        mapState(gate, true);
        // The tag gives the chapter id, which keeps the panel and currentOverviewId in step with
        // the gate that is lit.
        bottomWindow(gateSprites[static_cast<size_t>(gate)]->getTag());
        selectedGateIndex = gate;
        bottomWindowAutoHide(false);
        return true;
    }
    if (ui_child_is_clicked(bottomPanel, "Image_1", touch)) {
        bottomWindowAutoHide(false);
        return true;
    }
    // A tap on nothing slides the panel away on a screen that is not tall, and is reported as not
    // taken.
    bottomWindowAutoHide(true);
    return false;
}

bool MiniGameLayer::onClick(engine::Touch*) { return false; }

// Runs every frame, so a bottom menu that something else shows meanwhile is hidden again.
void MiniGameLayer::update(float) { mg::setBottomMenuShown(false); }

void MiniGameLayer::onExit() {
    // Stopped before the menu is shown, as a further update would hide it again.
    unscheduleUpdate();
    mg::setBottomMenuShown(true);
    TouchChainMiddleLayer::onExit();
}

bool MiniGameLayer::hidesBottomMenu(bool) { return true; }

// Gives the panel's button while the tutorial's step points at this map, else null. The index
// parameter is not used.
engine::Widget* MiniGameLayer::getUIButton(int32_t*) {
    if (!mg::isGuideStepOn(*this, kMapGuideWord)) return nullptr;
    return ui_get_child_widget(bottomPanel, "Button_1");
}

// Reports the tap as taken while the guided button exists; otherwise the base class decides.
bool MiniGameLayer::onGuideClick(engine::Touch* touch) {
    int32_t index = 0;
    if (!getUIButton(&index)) return TouchChainNode::onGuideClick(touch);
    return true;
}
