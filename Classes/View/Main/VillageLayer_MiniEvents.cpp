// The city's event-driven life: mini events with their characters, the lord-quest flag, seasonal figures, the taps on
// them, and the hooks of the tutorial's cartoon. The tamed bull-ox has a file of its own.
#include <algorithm>
#include <cmath>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/ShakeAction.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Dialog/City/ChristmasTreeRewardDialog.h"
#include "Classes/View/Dialog/City/CityMiniEventWindows.h"
#include "Classes/View/Dialog/Store/DailySaleDialog.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Quest/Chapter/ChapterMainWindow.h"
#include "Classes/View/Quest/Chapter/ChapterQuestRewardsWindow.h"
#include "Classes/View/Quest/Chapter/CityMiniEventRewardWindow.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/ProgressTimer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

/// The id of a chapter claim that collected the chapter's own reward.
constexpr int32_t kChapterOwnReward = -1;

using game::ui::Fill;

/// The HUD over the city, when the city stands in a main scene that has one.
NewMenuLayer* hudOver(engine::Node* city) {
    // The cast gives null when the city has no parent or stands in another kind of scene, and the
    // second cast gives null when the scene's menu is another layer, so callers have to test the
    // result.
    auto* scene = dynamic_cast<MainScene*>(city->getParent());
    return scene ? dynamic_cast<NewMenuLayer*>(scene->getMenuLayer()) : nullptr;
}

// Z orders count only among children of one parent. The event figures go into buildingNode, the
// flag into the widget it marks and the guide layer into backgroundNode, so these three values are
// not compared with one another.
constexpr int32_t kEventFigureZOrder = 1200010000;
constexpr int32_t kFlagZOrder = 1300000000;
constexpr int32_t kGuideLayerZOrder = 1800000000;
constexpr int32_t kLordQuestFlagTag = 20220114;
// Marks the running shake on scrollView, so that the finishing notification can find the action
// and stop it.
constexpr int32_t kShakeTag = 202101201;
constexpr int32_t kCharacterType = 7;

/// The part after the ";" of an "armature;animation" column, or the whole when there is none.
std::string secondPart(const std::string& text) {
    // "ox;walk" gives "walk". A text with fewer than two parts gives an empty string, which
    // callers then pass on as the name of the movement to play.
    const std::vector<std::string> parts = string_split(text, ";");
    return parts.size() >= 2 ? parts[1] : std::string();
}

std::string firstPart(const std::string& text) {
    const std::vector<std::string> parts = string_split(text, ";");
    // The empty result matters to initCityMiniAnimation, which skips an event that names no
    // armature.
    return parts.empty() ? std::string() : parts[0];
}

// Reads the waiting place, written as "x;y", so "1200;860" becomes the point (1200, 860). With
// fewer than two numbers it returns false and leaves the caller's point as it was; numbers after
// the second are ignored.
bool miniEventPoint(const CityMiniEventConfig& event, Vec2* point) {
    const std::vector<int32_t> xy = getIntVectorFromString(event.getXyWait(), ";");
    if (xy.size() < 2) return false;
    *point = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    return true;
}

}  // namespace

// Mini events

void VillageLayer::initCityMiniAnimation() {
    // Without a plan no errands are set up here, so none could unlock the login gift on being
    // done; it is unlocked at once instead.
    const std::string& plan = GameUser::getInstance()->getAbPlan();
    if (plan.empty()) {
        loginGiftUnlocked = true;
        return;
    }
    // A 0 in the column of the player's own plan turns the errands off, again with the gift
    // unlocked. A missing row, or a plan other than "a" and "b", falls through and gets the
    // errands. Both early returns come before the clearing below, so they leave standing figures
    // and npcIds untouched.
    if (const auto row = AbPlanConfig::getAbPlanConfig("city_mini_event");
        row && ((plan == "a" && row->getAPlan() == 0) || (plan == "b" && row->getBPlan() == 0))) {
        loginGiftUnlocked = true;
        return;
    }
    // Everything below is built anew from the configuration and the quest data, which lets this
    // run again after a chapter's reward. The map is emptied along with the scene, or it would
    // keep pointers to figures that were taken out.
    for (auto& [id, figure] : miniEventFigures) figure->removeFromParent();
    miniEventFigures.clear();
    ambience->npcIds.clear();
    const int32_t chapter = QuestDataManager::getInstance()->getCurrentChapterQuestGrade();
    for (const auto& [id, event] : CityMiniEventConfig::getCityMiniEventConfigs()) {
        if (!event || event->getChapter() != chapter) continue;
        const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(id);
        // Status 3 is a collected errand: it gets no figure. Its lasting effect, the unlocked
        // login gift, has to be restored here, because completeMiniEvent sets it only at the
        // moment of collecting.
        if (data && data->getEventStatus() == 3) {
            if (event->getFunctionDone() == "login_gift") loginGiftUnlocked = true;
            continue;
        }
        Vec2 at;
        const std::string armature = firstPart(event->getAniWait());
        // An event without an armature or a readable place never enters miniEventFigures, so every
        // lookup by event id must allow for a missing figure.
        if (armature.empty() || !miniEventPoint(*event, &at)) continue;
        ArmatureWidget* figure = ArmatureWidget::create(armature);
        figure->setPosition(at);
        const bool running = data && data->getEventStatus() == 2;
        // The armature is the one from the waiting column in both states; the doing column
        // supplies just the movement. That movement therefore has to exist in the waiting
        // armature.
        figure->play(running ? secondPart(event->getAniEventDoing()) : secondPart(event->getAniWait()),
                     engine::ArmatureAnimation::kAsInData, 1);
        figure->setTag(id);
        buildingNode->addChild(figure, kEventFigureZOrder);
        miniEventFigures[id] = figure;
        const int32_t handler = string_to_long(event->getHandler());
        const auto character = BuildingConfigManager::getInstance()->getCityAnimationConfig(handler);
        // Several errands of a chapter may share one handler, so its id is added once. Handlers
        // whose row is of another type are left out of npcIds.
        if (character && character->getType() == kCharacterType &&
            std::ranges::find(ambience->npcIds, handler) == ambience->npcIds.end()) {
            ambience->npcIds.push_back(handler);
        }
    }
}

// Handles two kinds of notice: one with an event_id tells of a single errand's new status, one
// without it stands for a whole list. The list leads to a rebuild only if onChapterRewardGet asked
// for it, so other list updates leave the figures alone.
void VillageLayer::onCityMiniEventDataUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!containsKey(params, "event_id")) {
        // A whole list: the one asked for after a chapter's reward brings the next chapter's errands.
        if (miniEventsRebuildPending) rebuildMiniEventFigures();
        return;
    }
    const int32_t eventId = try_get_int_value(params, "event_id");
    switch (try_get_int_value(params, "event_status")) {
        // A finished errand is just noted here. The reply may come before or after the closing
        // movements end, and completeMiniEvent waits for both.
        case 3: reportedDoneEvents.push_back(eventId); break;
        case 2: doingCityMiniEvent(eventId); break;
        case 1: CityMiniEventComfirmWindow::showWindow(eventId); break;
        default: break;
    }
}

// Creates the dial's widget on first use and hands back the same one afterwards. It starts hidden
// with data index -1, meaning no errand, which placeChapterCountdown refuses to place.
// completeMiniEvent clears the pointer, so the next errand gets a fresh widget. The result is null
// if the layout can't be created.
engine::Widget* VillageLayer::loadChapterWidget() {
    if (!chapterWidget) {
        createWidget(chapterWidget, "new/guide_006_1");
        if (!chapterWidget) return nullptr;
        chapterWidget->setAnchorPoint(engine::anchors::kBottomLeft);
        chapterWidget->setVisible(false);
        chapterWidget->setDataIndex(-1);
        buildingNode->addChild(chapterWidget, kChapterZOrder);
    }
    return chapterWidget;
}

// Finds the timer by the name that setChapterCountdownEvent gave it; the result is null until that
// has run for the present widget.
engine::ProgressTimer* VillageLayer::chapterProgress() const {
    auto* panel = chapterWidget ? chapterWidget->getChildByName<engine::Widget>("Panel_1") : nullptr;
    return panel ? panel->getChildByName<engine::ProgressTimer>("chapter_timer") : nullptr;
}

// Puts a radial timer in place of the layout's picture and ties the dial to an errand. The timer
// itself carries the numbers updateChapterCountdown needs: its data index is the end time in
// milliseconds, its tag the full length in seconds. The dial stays hidden until
// placeChapterCountdown finds a figure for it.
void VillageLayer::setChapterCountdownEvent(int32_t eventId, ChapterLength length) {
    engine::Widget* progress = loadChapterWidget();
    auto* panel = progress ? progress->getChildByName<engine::Widget>("Panel_1") : nullptr;
    auto* image = panel ? panel->getChildByName<engine::Widget>("Image_2") : nullptr;
    if (!panel || !image) return;
    image->setVisible(false);
    // The widget may have served before. A timer left under the same name could be the one
    // chapterProgress finds, and it would still carry the old times.
    panel->removeChildByName("chapter_timer");
    engine::Sprite* dial = engine::Sprite::createWithSpriteFrameName("chapter_7.png");
    if (!dial) return;
    engine::ProgressTimer* timer = engine::ProgressTimer::create(dial);
    timer->setType(engine::ProgressTimer::Type::Radial);
    timer->setPosition(image->getPosition());
    timer->setName("chapter_timer");
    const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
    const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(eventId);
    if (data && data->getEventStatus() == 2) timer->setDataIndex(data->getEndTime());
    // The event's length in seconds, against which the dial turns: an errand that starts now has its row's length; one
    // found running when the city opens is measured by its own start and end.
    if (length == ChapterLength::OfData && data) {
        // Both times are in milliseconds, the tag in seconds: a start and end 3,600,000 apart give
        // 3600.
        timer->setTag(static_cast<int32_t>((data->getEndTime() - data->getStartTime()) / 1000));
    } else if (event) {
        timer->setTag(event->getTimeQuest());
    }
    panel->addChild(timer);
    // The widget's own data index is the event id, unlike the timer's, which is a time. Placing
    // the dial and collecting the errand by a tap both go by this id.
    progress->setDataIndex(eventId);
    updateChapterCountdown();
}

// Restores the dial for an errand that is already running. An existing dial is kept, and the first
// running errand in the list gets it, since there is one dial for the whole city.
void VillageLayer::initChapterCountdown() {
    if (chapterWidget) return;
    for (const auto& data : QuestDataManager::getInstance()->cityMiniEventDatas) {
        if (data && data->getEventStatus() == 2) {
            setChapterCountdownEvent(data->getEventId(), ChapterLength::OfData);
            return;
        }
    }
}

// Shows the dial at its errand's figure. It does nothing while the figure is missing, and nothing
// once the dial is visible, so it can be called again until it succeeds.
void VillageLayer::placeChapterCountdown() {
    if (!chapterWidget || chapterWidget->isVisible() || chapterWidget->getDataIndex() < 1) return;
    const auto figure = miniEventFigures.find(static_cast<int32_t>(chapterWidget->getDataIndex()));
    if (figure == miniEventFigures.end() || !figure->second) return;
    const engine::Size box =
        figure->second->getArmature() ? figure->second->getArmature()->getContentSize() : engine::Size{};
    // The dial is shifted from the figure's position by a third of the armature's size: a box of
    // 300 by 240 moves it by (100, 80). With no armature yet the size is zero and the dial sits on
    // the position itself.
    chapterWidget->setPosition(figure->second->getPosition() + Vec2{box.width / 3, box.height / 3});
    chapterWidget->setVisible(true);
}

// Draws the dial from the time left. After the end the timer gives way to Image_3 and a fixed
// text, the state in which a tap can collect the errand.
void VillageLayer::updateChapterCountdown() {
    engine::ProgressTimer* timer = chapterProgress();
    if (!timer) return;
    const int64_t end = timer->getDataIndex();
    const int64_t left = end - server_timestamp();
    const bool running = left > 0;
    timer->setVisible(running);
    game::ui::fill(chapterWidget->getChildByName<engine::Widget>("Panel_1"),
                   {Fill::shown("Image_3", !running),
                    Fill::text("Label_3", tr(running ? getTimestampDeviationString(end, true) : "B100058"))});
    if (!running) return;
    // Rounding up keeps a started second on the dial. With 90,500 ms left of an errand 364 seconds
    // long, 91 / 364 * 100 gives 25 percent.
    const float seconds = static_cast<float>(std::ceil(static_cast<double>(left) / 1000));
    // A length of 0 would mean dividing by zero, so the dial is then drawn empty.
    timer->setPercentage(timer->getTag() > 0 ? seconds / static_cast<float>(timer->getTag()) * 100 : 0);
}

// Turns an errand to its running state on the screen: the character and the figure change
// movement, the dial starts, the camera goes to the figure and the HUD gets its particle effect.
void VillageLayer::doingCityMiniEvent(int32_t eventId) {
    const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
    if (!event) return;
    // The character is handled before the figure is looked up, so it changes movement even if the
    // errand has no figure; everything after that needs the figure.
    const auto npc = ambience->npcs.find(string_to_long(event->getHandler()));
    if (npc != ambience->npcs.end() && npc->second.widget) {
        npc->second.widget->play(secondPart(event->getAniHandlerDoing()), engine::ArmatureAnimation::kAsInData, 1);
    }
    const auto found = miniEventFigures.find(eventId);
    if (found == miniEventFigures.end() || !found->second) return;
    ArmatureWidget* figure = found->second;
    figure->play(secondPart(event->getAniEventDoing()), engine::ArmatureAnimation::kAsInData, 1);
    // A dial already on view belongs to a running errand and is not taken over. OfRow measures the
    // new errand by its row's length, as it starts now.
    if (engine::Widget* progress = loadChapterWidget(); progress && !progress->isVisible()) {
        setChapterCountdownEvent(eventId, ChapterLength::OfRow);
        placeChapterCountdown();
    }

    const float zoom = getRealClampedScale(minScale);
    centerMoveToAndChangeScaleInDuration(figure->getPosition(), zoom, kCameraSeconds);
    // Where the figure will stand on the screen once the camera has arrived.
    const engine::Size box = figure->getArmature() ? figure->getArmature()->getContentSize() : engine::Size{};
    const float viewHeightNow = viewHeight - topBorder - bottomBorder;
    const float y = figure->getPositionY();
    // Follows the camera, which centres on the figure but stops at the map's edges. With a view of
    // 1000, zoom 0.5, a map 3000 high and the figure at 2400, centring asks for 500 - 1200 = -700,
    // and the lower bound 1000 - 1500 holds it at -500. The figure then stands at -500 + 1200 =
    // 700. The bounds are in order only if the zoomed map is at least as high as the view.
    const float offset = std::clamp(viewHeightNow * 0.5f - zoom * y, viewHeightNow - zoom * mapSize.height, 0.0f);
    // Sideways the figure is taken to end up in the middle of the view; no edge is allowed for,
    // unlike the height.
    const Vec2 point{viewWidth * 0.5f + box.width / 3, offset + zoom * y + box.height};
    if (NewMenuLayer* hud = hudOver(this)) hud->showCityMiniEventCooldownParticle(point);
}

// Goes to the first running errand and returns its id, or 0 when none is running. The id comes
// back even if that errand has no figure, in which case the camera stays put.
int32_t VillageLayer::moveCameraToCityMiniEventNpc() {
    for (const auto& data : QuestDataManager::getInstance()->cityMiniEventDatas) {
        if (!data || data->getEventStatus() != 2) continue;
        const auto figure = miniEventFigures.find(data->getEventId());
        if (figure != miniEventFigures.end() && figure->second) {
            centerMoveToAndChangeScaleInDuration(figure->second->getPosition(), getRealClampedScale(minScale),
                                                 kCameraSeconds);
        }
        return data->getEventId();
    }
    return 0;
}

// The tutorial's hooks

void VillageLayer::onGuideCartoonPlay(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const std::string cartoon = try_get_string_value(params, "cartoon");
    // Cartoons of other names, and the whole hook when the new guide is off, are passed over
    // without touching the tutorial.
    if (!NewTutorialConfig::isUseNewForceGuide() || cartoon.find("open_puzzle_level_") == std::string::npos) return;
    const std::vector<std::string> parts = string_split(cartoon, "_");
    if (parts.size() < 4) return;
    // "open_puzzle_level_5100024" splits at "_" into four parts, the last being the level. The
    // fourth part is the level only if the name begins with that prefix.
    const std::string& level = parts[3];
    if (level == "5100024") LocalDataManager::getInstance()->setMarkGuideJumpStage5Status("5100024", 1);
    const int32_t number = string_to_long(level);
    const auto puzzle = PizzleSelectConfig::getPizzleSelectConfig(number);
    if (MainScene* scene = getMainScene()) {
        // A puzzle row may name another level to play in its stead; a value below 1, or no row at
        // all, keeps the level from the cartoon's name.
        scene->showMiniGameScene(puzzle && puzzle->getReplaceLv() >= 1 ? puzzle->getReplaceLv() : number, -1);
    }
    // The mark and the tutorial's update follow even when there is no main scene to show the game
    // in.
    UserDataManager::getInstance()->miniGameEntryMark = 1;
    TutorialUIManager::getInstance()->forceUpdateTutorial();
}

void VillageLayer::onPlayShakeScreenActionCallback(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const std::string name = try_get_string_value(params, "shakeScreen");
    float seconds = static_cast<float>(try_get_double_value(params, "times"));
    // A missing or non-positive length becomes one second.
    if (seconds <= 0) seconds = 1.0f;
    if (!scrollView) return;
    if (name == note::kGuidePlayShakeScreenStart) {
        // The place is remembered before the shake moves the view, because both ways of ending it,
        // the action's last step and the finishing notice, put the view back there.
        shakeOrigin = scrollView->getPosition();
        engine::Action* shake = engine::sequence(ShakeAction::create(seconds, 10),
                                                 engine::call([this] { scrollView->setPosition(shakeOrigin); }));
        shake->setTag(kShakeTag);
        scrollView->runAction(shake);
    } else if (name == note::kGuidePlayShakeScreenFinished) {
        // Stopping the sequence early also drops its last step, so the view is put back by hand.
        // This happens only if a shake is still running; otherwise shakeOrigin may be out of date
        // and the view would jump to an old place.
        if (engine::Action* shake = scrollView->getActionByTag(kShakeTag)) {
            scrollView->stopAction(shake);
            scrollView->setPosition(shakeOrigin);
        }
    }
}

void VillageLayer::initGuideAnimationLayer() {
    // One layer is made and kept; later calls return at once. It starts hidden.
    if (guideAnimationLayer) return;
    guideAnimationLayer = VillageGuideAnimationLayer::create();
    guideAnimationLayer->setVisible(false);
    backgroundNode->addChild(guideAnimationLayer, kGuideLayerZOrder);
}

// Whatever the payload says, this hides the layer.
void VillageLayer::onHideOrShowGuideAnimationLayerCallback(engine::Payload) {
    if (!guideAnimationLayer) return;
    guideAnimationLayer->setVisible(false);
    guideAnimationLayer->hideGuideAnimationLayer(true, true);
}

// Gives a guide target's place and size on the screen, the size being multiplied by the city's
// scale. Kinds 1 and 2 point at the bull-ox widget, 2 only while the operate layer exists, and
// kind 0 at the guide layer's button. An unknown kind leaves both results as the caller set them.
void VillageLayer::getCityGuideAnimationInfo(Vec2& position, engine::Size& size, int32_t kind) {
    const float scale = getRealScale();
    switch (kind) {
        case 2:
            if (operateLayer && tameBeastWidget) {
                size = tameBeastWidget->getContentSize();
                position = getScreenCenterOffset(tameBeastWidget->getPosition() + Vec2{-65, -8});
            }
            break;
        case 1:
            if (tameBeastWidget) {
                size = tameBeastWidget->getContentSize();
                position = getScreenCenterOffset(tameBeastWidget->getPosition() +
                                                 Vec2{0, tameBeastWidget->getContentSize().height * 0.5f});
            }
            break;
        case 0: {
            Vec2 point;
            engine::Widget* button = guideAnimationLayer ? guideAnimationLayer->getUIButton(&point) : nullptr;
            if (!button) return;
            // This case scales its size itself and returns, so that the scaling after the switch
            // isn't applied a second time.
            size = button->getContentSize() * scale;
            position = getScreenCenterOffset(point);
            return;
        }
        default: return;
    }
    size = size * scale;
}

// The lord-quest flag

void VillageLayer::updateLordQuestFlagStatus() {
    // Keeps one flag on the lord quest's widget in step with the quests: state 0 while tasks are
    // unfinished or no data is there, 1 when all are finished, 2 when a reward can be received.
    const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData;
    for (auto& [id, widget] : ambience->staticWidgets) {
        const auto row = village::activeRow(id);
        if (!row || !widget || !village::isUsable(*row) ||
            (row->getClick() != "lord_quest" && row->getClick() != "lord_quest_refresh"))
            continue;
        int32_t state = 0;
        std::string picture = "lord_mission";
        // Unfinished tasks decide first: as long as one is left, the flag stays in state 0 even if
        // another task's reward is ready.
        if (group && !group->isHaveUnFinishTask()) {
            if (group->isFinishAllTask()) {
                state = 1;
                picture = "dra_interface_new_26";
            } else if (group->isHaveCanReceived()) {
                state = 2;
                picture = "lord_complete";
            }
        }
        // The flag is rebuilt only when the state changes or none exists. If several widgets
        // match, the first one gets the new flag and the others are skipped here, because the
        // state then already agrees.
        if (lordQuestFlag && state == lordQuestState) continue;
        lordQuestState = state;
        if (lordQuestCountdown) lordQuestCountdown->removeFromParent();
        // The label belongs to the old flag. Clearing the pointer keeps the text update at the end
        // from reaching a label that is gone; only state 1 sets it again.
        lordQuestCountdown = nullptr;
        if (lordQuestFlag) lordQuestFlag->removeFromParent();
        lordQuestFlag = engine::Widget::create();
        auto* image = engine::ImageView::create();
        image->setName("lordQuestFlag");
        image->setVisible(true);
        lordQuestFlag->addChild(image);
        ImageDownloaderNode::downloadImage(lordQuestFlag, "lordQuestFlag", picture, "icon_material_0000", false);
        // Measured after the picture is requested, since the countdown's centre and the flag's
        // height depend on it: a picture 80 high puts the flag at 130 in states 0 and 2.
        const engine::Size box = image->getContentSize();
        if (state == 1) {
            auto* countdown = engine::Label::create("", engine::fonts::kBody, 18);
            countdown->setAnchorPoint(engine::anchors::kMiddle);
            countdown->setAlignment(engine::TextAlign::Center);
            // The group can't be null here, as state 1 is set only after it was tested.
            countdown->setString(getTimestampDeviationString(group->getRefreshTime(), true));
            countdown->setPosition({box.width * 0.5f, box.height * 0.5f});
            image->addChild(countdown);
            lordQuestCountdown = countdown;
            lordQuestFlag->setPosition({10, 150});
        } else {
            lordQuestFlag->setPosition({10, box.height + 50});
        }
        lordQuestFlag->setVisible(true);
        lordQuestFlag->setTag(kLordQuestFlagTag);
        lordQuestFlag->setAnchorPoint(engine::anchors::kMiddleBottom);
        widget->addChild(lordQuestFlag, kFlagZOrder);
    }
    // A flag whose state is unchanged was skipped above, so its countdown gets its new text here,
    // on each call.
    if (group && group->isFinishAllTask() && lordQuestCountdown) {
        if (auto* countdown = dynamic_cast<engine::Label*>(lordQuestCountdown)) {
            countdown->setString(getTimestampDeviationString(group->getRefreshTime(), true));
        }
    }
}

// Seasonal animations

void VillageLayer::removeAnimation(int32_t id) {
    // Takes an animation out of the city and forgets its id. The erasing counts as much as the
    // removal, because updateSeasonalAnimations adds an animation only when its id is absent. An
    // unknown id is ignored, so callers needn't check.
    const auto found = ambience->staticWidgets.find(id);
    if (found == ambience->staticWidgets.end()) return;
    if (found->second) {
        found->second->stopAllActions();
        found->second->removeFromParent();
    }
    ambience->staticWidgets.erase(found);
}

void VillageLayer::updateSeasonalAnimations() {
    // The function's json column holds the id of the animation to show. The tree stands until the
    // closing time has passed, and the test for the id keeps repeated calls from adding a second
    // one.
    if (const auto tree = FunctionDesc::getFunctionDesc("christmas_tree")) {
        const int32_t id = string_to_long(tree->getJson());
        if (server_timestamp() > tree->getCloseTime()) {
            removeAnimation(id);
        } else if (!ambience->staticWidgets.contains(id)) {
            addNewAnimation(id);
        }
    }
    if (const auto calendar = FunctionDesc::getFunctionDesc("calendar")) {
        const int32_t id = string_to_long(calendar->getJson());
        // The calendar stays as long as there is check-in data. The plan and the login gift are
        // asked only when adding it, so a calendar already standing is not removed because of
        // them.
        if (!ActivityDataManager::getInstance()->getCheckinAllDatas().empty()) {
            // The calendar stands in the city once the plan shows the login gift and its errand has let it in.
            if (!ambience->staticWidgets.contains(id) && NewMenuLayer::canShowFunctionByABPlan("login_gift") &&
                loginGiftUnlocked) {
                addNewAnimation(id);
            }
        } else {
            removeAnimation(id);
        }
    }
}

// Taps on the city's life

namespace {

void logCityClick(const char* event) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "12VillageLayer"}, {"2", event}});
}

void comingSoon() { WindowController::getInstance()->showAlertWindow("W10000", "W60042"); }

// The bounding box is in the parent's coordinates, so the touch is converted through the parent
// and not through the node. A missing, hidden or detached node is never hit.
bool hits(engine::Node* node, const engine::Touch* touch) {
    return node && node->isVisible() && node->getParent() &&
           node->getBoundingBox().contains(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

}  // namespace

// Three answers are possible: true for a tap that was taken, false for one that ended at the dial
// without a claim, and nullopt when nothing here was touched. The dial is tested before the
// figures because it lies over one of them.
std::optional<bool> VillageLayer::onMiniEventClick(engine::Touch* touch) {
    // The dial of a finished errand collects it.
    if (chapterWidget && chapterWidget->isVisible() && ui_is_clicked(chapterWidget, touch)) {
        const int32_t eventId = static_cast<int32_t>(chapterWidget->getDataIndex());
        const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(eventId);
        const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
        // The tap ends at the dial either way; only the claim of a finished errand counts as taken.
        const bool finished = data && data->getEventStatus() == 2 && data->getEndTime() <= server_timestamp();
        if (finished) {
            // The claim goes out first and the closing movements start without waiting for the
            // reply. The errand's figure and dial stay until completeMiniEvent has seen both
            // movements and the server's update.
            UserManager::getInstance()->doSetCityMiniEventSt(eventId, 3);
            if (event) {
                miniEventFinishFlags = {false, false};
                pendingDoneEvent = eventId;
                // Plays a closing movement and raises its flag when it completes. A missing widget
                // or animation raises the flag at once, or completeMiniEvent would wait for a
                // movement that never ends.
                const auto finishing = [](ArmatureWidget* widget, bool* flag, const std::string& movement) {
                    if (!widget) {
                        *flag = true;
                        return;
                    }
                    widget->play(movement, engine::ArmatureAnimation::kAsInData, 0);
                    if (engine::ArmatureAnimation* animation = widget->getAnimation()) {
                        // The callback keeps the address of a member of this layer, so the layer
                        // has to outlive the movement.
                        animation->setMovementEventCallFunc(
                            [widget, flag](engine::Armature*, engine::MovementEvent phase, const std::string&) {
                                if (phase != engine::MovementEvent::Complete) return;
                                *flag = true;
                                widget->stopAllActions();
                            });
                    } else {
                        *flag = true;
                    }
                };
                const auto figure = miniEventFigures.find(eventId);
                const auto npc = ambience->npcs.find(string_to_long(event->getHandler()));
                finishing(figure != miniEventFigures.end() ? figure->second : nullptr, &miniEventFinishFlags.first,
                          secondPart(event->getAniEventDone()));
                finishing(npc != ambience->npcs.end() ? npc->second.widget : nullptr, &miniEventFinishFlags.second,
                          secondPart(event->getAniHandlerDone()));
            }
        }
        return finished && event != nullptr;
    }
    // An errand's figure: its offer, or what it is about.
    for (const auto& [eventId, figure] : miniEventFigures) {
        const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
        if (!event || !figure || !figure->isReady() || !figure->isClick(touch)) continue;
        const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(eventId);
        // No data counts as status 0, which leads to the information window below.
        const int32_t status = data ? data->getEventStatus() : 0;
        const auto npc = ambience->npcs.find(string_to_long(event->getHandler()));
        Vec2 wait;
        bool waiting = false;
        if (npc != ambience->npcs.end() && npc->second.widget) {
            npc->second.widget->setTag(eventId);
            // The character is waiting when it stands exactly on the event's point, the same point
            // the figure was placed at. A character elsewhere doesn't count, nor does an event
            // without a readable point.
            waiting = miniEventPoint(*event, &wait) && npc->second.widget->getPosition() == wait;
        }
        // Status 1 with the character in place opens the offer, and without it the information.
        // Status 2 opens the information only if the character is away; with it in place no window
        // opens, yet the tap is still taken.
        if (status == 1 && waiting) {
            CityMiniEventComfirmWindow::showWindow(eventId);
        } else if (status != 2 || !waiting) {
            CityMiniEventInfoWindow::showWindow(eventId);
        }
        return true;
    }
    // The bull-ox's harvest piles.
    for (const int32_t resource : {ResourceId::kStone, ResourceId::kWood}) {
        const auto pile = harvestAnimations.find(resource);
        if (pile == harvestAnimations.end() || !pile->second || !pile->second->isClick(touch)) continue;
        // Switched off before the request, so that further taps on the ox and its piles in
        // onDecorationClick are passed over. The tap is taken even if there is nothing to harvest.
        tameWidgetTapEnabled = false;
        if (tameBullHarvestMark) UserManager::getInstance()->doGetHarvestTameBullOXReward();
        return true;
    }
    return std::nullopt;
}

// Tries three groups in turn, the promising decorations, the bull-ox and the animations, and the
// first one hit ends the search. False means that none was touched.
bool VillageLayer::onDecorationClick(engine::Touch* touch) {
    const int64_t now = server_timestamp();
    // Decorations that promise what is still to come.
    for (const int32_t id : ambience->imageIds) {
        const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
        if (!row || row->getArmatureNames().empty() || row->getPositionVector().empty() ||
            !village::isActive(*row, now) || row->getClick() != "coming_soon")
            continue;
        // These decorations are found in the scene by name, the first armature name of their row.
        auto* sprite = buildingNode->getChildByName<engine::Sprite>(row->getArmatureNames()[0]);
        if (!hits(sprite, touch)) continue;
        playTapHighlight(sprite, comingSoon);
        return true;
    }
    // The bull-ox at work and its piles.
    if (tameBullSwitchOpen) {
        for (const int32_t id : {village::kOxAtWork, village::kRockPile, village::kWoodPile}) {
            const auto row = village::activeRow(id);
            const auto sprite = oxImages.find(id);
            if (!row || !tameWidgetTapEnabled || !UserDataManager::getInstance()->isBullOXShowProducting() ||
                row->getClick() != "monster" || sprite == oxImages.end() || !hits(sprite->second, touch))
                continue;
            engine::Sprite* picture = sprite->second;
            playTapHighlight(picture, [this, id, picture] {
                tameWidgetTapEnabled = false;
                if (id == village::kOxAtWork) {
                    UserManager::getInstance()->doGetTameBullOXDataInfo();
                    const std::string hold = UserDataManager::getInstance()->getTameBullOXHoldPos();
                    // The menu opens only for a hold position above 1; the request for fresh data
                    // goes out in either case.
                    if (string_to_long(hold) > 1) showOperateLayer(kTameBeastTag, 1119, hold, picture->getPosition());
                } else if (tameBullHarvestMark) {
                    UserManager::getInstance()->doGetHarvestTameBullOXReward();
                }
            });
            return true;
        }
    }
    // The city's animations, by what their rows say a tap does.
    for (const auto& [id, widget] : ambience->staticWidgets) {
        const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
        // A row without a click text lets the tap pass on. With one, the tap is taken even if no
        // branch below applies, for example a lord quest outside a main scene.
        if (!row || row->getClick().empty() || !widget || !widget->isClick(touch)) continue;
        const std::string& click = row->getClick();
        MainScene* scene = dynamic_cast<MainScene*>(getParent());
        if (click == "coming_soon") {
            comingSoon();
        } else if (click == "helpshift") {
            logCityClick("customService_click");
            HelpshiftSDK::getInstance()->showFAQs();
        } else if (click == "christmas_tree" && FunctionDesc::getFunctionDesc("christmas_tree")) {
            logCityClick("christmasTree_click");
            ChristmasTreeRewardDialog::showWaiting(FunctionDesc::getFunctionDesc("christmas_tree")->getEndTime());
        } else if (click == "daily_sale" && FunctionDesc::getFunctionDesc("daily_sale")) {
            logCityClick("dailySale_click");
            DailySaleDialog::showWaiting();
        } else if (click == "calendar") {
            logCityClick("calendar_click");
            UIManager::getInstance()->showCheckinLayer();
        } else if (click == "chapter_pop") {
            if (ChapterMainWindow* window = ChapterMainWindow::create())
                WindowController::getInstance()->showWindowInMiddle(window);
        } else if ((click == "lord_quest_refresh" || click == "lord_quest") && scene) {
            scene->showLordQuestMainLayer();
            if (auto* bottom = dynamic_cast<engine::Node*>(scene->getMenuBottomLayer())) bottom->setVisible(false);
            logCityClick("lordQuest_click");
        }
        return true;
    }
    return false;
}

// Closes an errand once three things are in: the figure's movement, the character's movement and
// the server's report. Until then a call changes nothing, so it has to be called repeatedly.
void VillageLayer::completeMiniEvent() {
    if (!pendingDoneEvent || !miniEventFinishFlags.first || !miniEventFinishFlags.second) return;
    // The reward shows what the server's update of the errand brought.
    const auto reported = std::ranges::find(reportedDoneEvents, pendingDoneEvent);
    if (reported == reportedDoneEvents.end()) return;
    reportedDoneEvents.erase(reported);
    // The id is copied and the waiting state cleared before the rest, so the errand is completed
    // once, even if its row turns out to be missing.
    const int32_t eventId = pendingDoneEvent;
    pendingDoneEvent = 0;
    miniEventFinishFlags = {false, false};
    const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
    if (!event) return;
    if (const auto figure = miniEventFigures.find(eventId); figure != miniEventFigures.end()) {
        if (figure->second) figure->second->removeFromParent();
        miniEventFigures.erase(figure);
    }
    const int32_t handler = string_to_long(event->getHandler());
    if (event->getFunctionDone() == "login_gift") {
        loginGiftUnlocked = true;
        // For this event the handler's id also names the animation that now joins the city.
        addNewAnimation(handler);
    }
    const auto npc = ambience->npcs.find(handler);
    const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(handler);
    if (npc != ambience->npcs.end() && npc->second.widget && row && !row->getAnimationNames().empty()) {
        // The character goes back from its closing movement to the first one of its own row.
        npc->second.widget->play(row->getAnimationNames()[0], engine::ArmatureAnimation::kAsInData, 1);
    }
    if (chapterWidget && chapterWidget->getParent()) {
        chapterWidget->removeFromParent();
        // With the pointer cleared, initChapterCountdown and loadChapterWidget can set up a dial
        // for the next errand.
        chapterWidget = nullptr;
        NewMenuLayer* hud = hudOver(this);
        if (hud && hud->miniEventCooldownWidget && hud->miniEventCooldownWidget->getParent()) {
            hud->miniEventCooldownWidget->setVisible(false);
        }
    }
    if (CityMiniEventRewardWindow* window = CityMiniEventRewardWindow::create(eventId))
        WindowController::getInstance()->showWindowInMiddle(window);
}

void VillageLayer::onChapterRewardGet(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // Claims with any other id leave the errands as they are.
    if (try_get_int_value(reply, "id") != kChapterOwnReward) return;
    if (ChapterQuestRewardsWindow* window = ChapterQuestRewardsWindow::create()) {
        WindowController::getInstance()->showWindowInMiddle(window);
        window->onRewardsGet(reply);
    }
    rebuildMiniEventFigures();
    // Set after the rebuild, which clears this mark, and before the request, so that the list that
    // comes back causes a second rebuild with the new chapter's errands.
    miniEventsRebuildPending = true;
    UserManager::getInstance()->doGetCityMiniEventInfo();
}

void VillageLayer::rebuildMiniEventFigures() {
    miniEventsRebuildPending = false;
    for (auto& [id, npc] : ambience->npcs) {
        if (npc.widget) npc.widget->removeFromParent();
    }
    // The order matters: this call fills npcIds and the figures before the characters are set up,
    // and the dial comes last.
    initCityMiniAnimation();
    initNpcAnimation();
    initChapterCountdown();
}
