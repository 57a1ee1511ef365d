/*
 * Runs the shared parts of the monster window: layout records, periodic refresh, energy display,
 * attack count and tutorial hooks. init records the layout's original places before any view can
 * move them, then starts the per-frame update. showWindow and update both go through
 * showWindowRealInner, which picks the lord quest, dragon or classic view and sets the flags that
 * onClick later follows. The slider stores attackCount_, which the classic attack sends.
 */
#include "Classes/View/World/Window/Monster/NewWorldMonsterWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kMonsterLayout[] = "new/world_map_monster1_1";
/// The effect that lowers the energy of an attack on a monster, in percent.
constexpr int32_t kMonsterEnergyReductionEffect = 6040;
// At 60 frames a second this gives six refreshes a second.
constexpr int32_t kMonsterRefreshFrames = 10;
constexpr char kMonsterAttackGuide[] = "button_monster_attack";

/// The parts whose places, sizes and anchors the views change; each view starts from the layout's.
constexpr const char* kMonsterMovedParts[] = {"Image_monster", "Image_resources",    "Panel_78",      "Panel_1",
                                              "Panel_move",    "Panel_ProgressBar2", "Panel_Slider1", "Image_large",
                                              "Label_9",       "Label_18",           "Label_6"};

}  // namespace

// Takes the animation out of its parent and drops the pointer to it before the window goes.
NewWorldMonsterWindow::~NewWorldMonsterWindow() { hideLordQuestAnimation(); }

bool NewWorldMonsterWindow::init() {
    if (!engine::Widget::init()) return false;
    if (!loadLayout(this, kMonsterLayout)) return false;
    setContentSize(ui_->getContentSize());
    // The title and its size are recorded while they are still the layout's, since the research
    // panel overwrites them.
    if (auto* button = child<engine::Button>("Button_3")) {
        actionButtonTitle_ = button->getTitleText();
        actionButtonTitleSize_ = button->getTitleRenderer()->getFontSize();
    }
    // Has to follow loadLayout, which supplies the parts, and come before the first view, which
    // may move them.
    initUIBaseInfo();
    scheduleUpdate();
    return true;
}

void NewWorldMonsterWindow::initUIBaseInfo() {
    bodyPanel_ = child("Panel_78");
    engine::Widget* monster = child("Image_monster");
    engine::Widget* large = child("Image_large");
    engine::Widget* slider = child("Panel_Slider1");
    engine::Widget* move = child("Panel_move");
    engine::Widget* streak = child("Panel_Heroattack");
    engine::Widget* group1 = child("Panel_group1");
    engine::Widget* group2 = child("Panel_group2");
    engine::Widget* group3 = child("Panel_group3");
    engine::Widget* upper = child("Panel_1");
    engine::Widget* thumb = child("Slider_67");
    engine::Widget* energy = child("Panel_ProgressBar2");
    // Recording is all or nothing. If one part is missing, metrics_.recorded stays false and
    // restoredParts_ stays empty, so restoreLayout then moves nothing. bodyPanel_ is already
    // stored by then if it was found.
    if (!bodyPanel_ || !monster || !large || !slider || !move || !streak || !group1 || !group2 || !group3 || !upper ||
        !thumb || !energy) {
        return;
    }
    metrics_ = {.monster = monster->getContentSize(),
                .monsterY = monster->getPositionY(),
                .slider = slider->getContentSize(),
                // In the window's own space: where the slider's panel goes when a long hint pushes it down.
                .sliderY = ui_->convertToNodeSpace(thumb->getParent()->convertToWorldSpace(thumb->getPosition())).y,
                .large = large->getContentSize(),
                .largeY = large->getPositionY(),
                .body = bodyPanel_->getContentSize(),
                .bodyY = bodyPanel_->getPositionY(),
                .moveY = move->getPositionY(),
                .group1Y = group1->getPositionY(),
                .group2Y = group2->getPositionY(),
                .group3Y = group3->getPositionY(),
                .streakHeight = streak->getContentSize().height,
                .energyY = energy->getPositionY(),
                .upperY = upper->getPositionY(),
                .recorded = true};
    // Some of these names, such as the labels, were not checked above, so each is tested here and
    // skipped if absent. The list is appended to, so a second call would record parts twice,
    // possibly in moved places.
    for (const char* name : kMonsterMovedParts) {
        if (engine::Widget* part = child(name)) {
            restoredParts_.push_back({part, part->getAnchorPoint(), part->getPosition(), part->getContentSize()});
        }
    }
}

// Writes back absolute values, not offsets, so repeated calls end in the same layout.
void NewWorldMonsterWindow::restoreLayout() {
    for (const RestoredPart& part : restoredParts_) {
        part.widget->setAnchorPoint(part.anchor);
        part.widget->setPosition(part.position);
        part.widget->setContentSize(part.size);
    }
}

void NewWorldMonsterWindow::update(float /*delta*/) {
    // The counter rises before the test, so the first refresh comes on the tenth frame, not at
    // once.
    if (++frameCounter_ % kMonsterRefreshFrames != 0) return;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    // With no tile data the last contents stay on screen until data is found again.
    if (!tile) return;
    // Calls the inner method and not showWindow, which would request the march queues again on
    // every refresh of a lord quest.
    showWindowRealInner(*tile);
    if (!tile->isDraMonsterType13() && ui_is_visible(ui_, "Panel_Heroattack")) {
        setText("Label_15", getTimestampDeviationString(tile->getMonsterBuffEndTime(), true));
    }
    // Zero means that no countdown is running, so the "full" text or empty label from
    // updatePhysicalView is not overwritten.
    if (energyFullTime_ > 0) setText("Label_8", getTimestampDeviationString(energyFullTime_, true));
}

void NewWorldMonsterWindow::showWindow(TileData& tile) {
    lordQuestView_ = tile.isNewLordQuestType();
    // Sent once per opening; the refreshes in update do not repeat it.
    if (lordQuestView_) WorldManager::getInstance()->doGetMarchQueues();
    showWindowRealInner(tile);
}

// The order decides the view: a lord quest wins over a dragon, and a dragon over an ordinary
// monster. A tile that is none of these draws nothing new and leaves dragonView_ unchanged.
void NewWorldMonsterWindow::showWindowRealInner(TileData& tile) {
    lordQuestView_ = tile.isNewLordQuestType();
    if (lordQuestView_) {
        // A lord quest's target has no monster row: the dragon's actions must not follow it here.
        dragonView_ = false;
        showNewLordQuestRescueOrMiniGameWindow(tile);
    } else if (tile.isDraMonsterType13()) {
        dragonView_ = true;
        showDragNewTypeMonsterWindow(tile);
    } else if (tile.isMonster()) {
        dragonView_ = false;
        showOriginTypeMonterWindow(tile);
    }
}

int32_t NewWorldMonsterWindow::getAttackCost(const TileData& tile) {
    const auto reduction = static_cast<float>(getConfigEffectPercent({kMonsterEnergyReductionEffect}));
    // The cast cuts the fraction, in the player's favour: an energy of 10 with a 15 percent
    // reduction gives 85 * 10 / 100 = 8.5, so 8. A reduction of 100 gives 0, which getMaxAttacks
    // handles.
    return static_cast<int32_t>((100 - reduction) * static_cast<float>(tile.getMonsterEnergy()) / 100);
}

int32_t NewWorldMonsterWindow::getMaxAttacks(int32_t energy, int32_t cost, int32_t atLeast) {
    // Guards the division below against a zero cost. Such a cost allows one attack, whatever
    // atLeast says.
    if (cost < 1) return 1;
    // With 35 energy and a cost of 8 the result is 4. With 5 energy the division gives 0, which is
    // raised to 1, so the slider still has a valid count.
    return std::max({energy / cost, atLeast, 1});
}

void NewWorldMonsterWindow::updatePhysicalView() {
    const auto general = GameUser::getInstance()->getGeneral();
    if (!general) return;
    const HeroController* heroes = HeroController::getInstance();
    // The current value is the controller's running one, whereas the maximum comes from the lord's
    // record.
    const int32_t current = heroes->getRealtimePhysical();
    const int32_t maximum = general->getPhysicalMax();
    char energyText[64];
    std::snprintf(energyText, sizeof energyText, "%s/%s", toThousandSeparatorString(current).c_str(),
                  toThousandSeparatorString(maximum).c_str());
    setText("Label_7", energyText);
    // The moment of a full store is worked out again on every view: energy spent since makes it later.
    energyFullTime_ = 0;
    // Energy that has come back in full since the lord's record was last told is full as well: no countdown to none.
    if (general->getPhysical() >= maximum || current >= maximum) {
        fill({Fill::key("Label_8", "160504")});
    } else if (heroes->getActualEnergySpeed() > 0) {
        const int64_t seconds = heroes->getSecondsUntilFullEnergy();
        // The seconds become milliseconds before they are added: 90 seconds add 90000. Storing the
        // end moment lets update recount the label without asking for the remaining time again.
        energyFullTime_ = client_timestamp() + GameUser::getInstance()->getTimeDiff() + seconds * 1000;
        setText("Label_8", getTimeDiffDeviationString(seconds));
    } else {
        setText("Label_8", "");
    }
    // The test avoids dividing by a maximum of zero and shows an empty bar instead. Otherwise 40
    // of 160 gives 25 percent.
    fill({Fill::shown("ProgressBar_2"),
          Fill::percent("ProgressBar_2", maximum > 0 ? static_cast<float>(current) * 100 / maximum : 0)});
}

void NewWorldMonsterWindow::onSliderPercentChanged(engine::Slider* sender, engine::Slider::EventType /*event*/) {
    // The dragon's action does not use a count, so slider events are ignored in that view.
    if (dragonView_ || !sender || !attackSlider_) return;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    if (!tile) return;
    const int32_t cost = getAttackCost(*tile);
    // Worked out again for each event because energy changes with time, and the same slider
    // position can then mean a different count.
    const int32_t most = getMaxAttacks(HeroController::getInstance()->getRealtimePhysical(), cost);
    if (ui_is_visible(ui_, "Panel_button1")) {
        // Maps 0 to 100 percent onto 1 to most, rounding down. With most at 9, 0 percent gives 1,
        // 50 percent gives 50 * 8 / 100 + 1 = 5, and 100 percent gives 9.
        int32_t count = static_cast<int32_t>(sender->getPercent() * (most - 1) / 100.0 + 1);
        count = std::min(count, most);
        attackCount_ = count == 0 ? 1 : count;
    }
    engine::Widget* panel = child("Panel_button1");
    if (!panel) return;
    // The total is multiplied in 64 bits so that a large cost times a large count does not
    // overflow. A cost of 8 and a count of 5 show 40.
    fill(panel, {Fill::text("Label_10", toThousandSeparatorString(int64_t{cost} * attackCount_)),
                 Fill::text("Label_13", game::ui::getText("300610", "%d", attackCount_))});
}

void NewWorldMonsterWindow::setWrappedText(const std::string& name, const std::string& text, size_t wrapFrom) {
    auto* label = child<engine::Text>(name);
    // A part that is missing or is not a text widget goes through the general setText, without
    // wrapping.
    if (!label) {
        setText(name, text);
        return;
    }
    // The length is in bytes, so text with multi-byte characters reaches the limit with fewer
    // visible characters than plain ASCII does.
    if (text.size() < wrapFrom) {
        label->setVisible(true);
        game::ui::writeText(label, text);
        return;
    }
    label->setAlignment(engine::TextAlign::Center);
    label->setVerticalAlignment(engine::TextVerticalAlign::Center);
    label->setVisible(true);
    game::ui::setMultiLineText(label, text, {.raw = true});
}

// Every tap outside the body asks to close, so the body's size decides how much of the window can
// be touched without closing it.
bool NewWorldMonsterWindow::onCloseClick(engine::Touch* touch) { return !ui_is_clicked(bodyPanel_, touch); }

// The tutorial's step names the attack button in the second part of its area.

bool NewWorldMonsterWindow::isInGuide() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    // guideStep_ starts at -1 and is set by getUIButton, so this is true only once that method has
    // run for the current step.
    return step && step->getId() == guideStep_;
}

bool NewWorldMonsterWindow::onGuideClick(engine::Touch* touch) {
    if (!isInGuide()) return false;
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit() || getIntVectorFromRegex(step->getArea()).empty()) return false;
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    // The second part is read below, so an area with fewer than two parts is turned down first.
    if (parts.size() < 2) return false;
    if (parts[1].find(kMonsterAttackGuide) != std::string::npos) return true;
    return WorldTileWindow::onGuideClick(touch);
}

engine::Widget* NewWorldMonsterWindow::getUIButton(int32_t* index) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->isUILimit()) {
        const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
        if (parts.size() > 1) {
            // Recorded even when the step names some other button, so that isInGuide also
            // recognises steps whose button the base class finds.
            guideStep_ = step->getId();
            if (parts[1].find(kMonsterAttackGuide) != std::string::npos) {
                if (engine::Widget* button = child("Button_2")) {
                    // The caller may pass null when it has no use for the index.
                    if (index) *index = 1;
                    return button;
                }
            }
        }
    }
    return WorldTileWindow::getUIButton(index);
}

void NewWorldMonsterWindow::hideLordQuestAnimation() {
    // Makes a repeated call harmless, such as the destructor's after the animation has already
    // been hidden.
    if (!lordQuestAnimation_) return;
    lordQuestAnimation_->removeFromParent();
    // Removal from the parent may free the animation, so the pointer is dropped at once. The art's
    // name is emptied with it, so that it never names a picture no longer shown.
    lordQuestAnimation_ = nullptr;
    lordQuestArt_.clear();
}
