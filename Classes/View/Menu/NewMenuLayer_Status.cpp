// The HUD's side panels: city and kingdom buffs, the event ticker, alliance help, the watchtower alarm, the march
// counter, the kingdom-war panel of the kingdom map, the distance-to-home marker and the join-alliance reward.

#include <algorithm>
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Event/EventInfoData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/MapViewArea.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

// The extra icons of a set carry the tags base, base + 1 and so on, and removeTagged walks the
// same run to take them away. The three bases lie 111 apart, so sets that share a parent stay
// separate as long as none holds more than 111 icons.
constexpr int32_t kCityBuffTagBase = 555;
constexpr int32_t kKingdomBuffTagBase = 777;
constexpr int32_t kAlarmTagBase = 666;
constexpr const char* kNoBuffIcon = "citybuff_icon";
constexpr const char* kNoEventIcon = "events_solo_icon";
/// The take-turns loop runs for as good as ever: ten days of one icon.
constexpr uint64_t kTakeTurnsRepeats = 864000;
// One icon's turn in runTakeTurns: 1 s fade in, 2 s shown, 1 s fade out. The three parts must add
// up to this value, or neighbouring icons overlap or leave a gap between them.
constexpr float kTakeTurnsSeconds = 4.0f;
/// How long the event ticker shows one event: fade in, stay, fade out.
constexpr float kTickerFade = 1.0f;
// With the two fades an event holds the ticker for 1 + 5 + 1 = 7 seconds. The icon and the
// countdown label use the same three times and so stay in step.
constexpr float kTickerStay = 5.0f;

/// One kind of incoming march of the watchtower, in the order of its tests.
struct AlarmKind {
    // A pointer to a member function lets each table row carry its own test; alarmBitOf calls it
    // on the march at hand.
    bool (MarchQueue::*test)() const;
    uint8_t bit;
    const char* icon;
};

// The order matters twice: alarmBitOf takes the first test that passes, and updateAlarm lists the
// icons in this order. Each kind needs a bit of its own within the eight bits of the mask, since
// the set of kinds is compared as one number.
constexpr AlarmKind kAlarmKinds[] = {
    {&MarchQueue::isScouting, 2, "wt_scout_icon"},
    {&MarchQueue::isPersonalAttack, 1, "wt_attack_icon"},
    {&MarchQueue::isTeamAttack, 4, "wt_war_icon"},
    {&MarchQueue::isHelping, 8, "wt_reinforce_icon"},
    {&MarchQueue::isResourceHelping, 16, "wt_trade_icon"},
    {&MarchQueue::isTeamRallyByMember, 32, "wt_reinforce_rally_icon"},
};
/// A march that passes none of the tests counts as an attack.
constexpr uint8_t kUnknownAlarmBit = 1;

// Lets only real numbers into the alarm sum. Strings, booleans, maps and empty values are refused
// here, before asLongLong is called on them.
bool isPlainNumber(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Byte:
        case Value::Type::Integer:
        case Value::Type::Unsigned:
        case Value::Type::Float:
        case Value::Type::Double:
        case Value::Type::UnsignedLong:
        case Value::Type::Long:
        case Value::Type::UnsignedLongLong:
        case Value::Type::LongLong: return true;
        default: return false;
    }
}

// A start of zero or less means the buff was never set. Otherwise the end alone decides, and a
// buff whose end equals now is already over. The times must be in the unit of now, which is
// milliseconds for the callers here.
bool isActive(int64_t start, int64_t end, int64_t now) { return start > 0 && end > now; }

/// Icon k of n fades in, stays, fades out and waits while the others show: one every four seconds.
void runTakeTurns(engine::Node* icon, size_t k, size_t n) {
    using namespace engine;
    // The icon has to be transparent before its first delay, or all the icons would lie visibly on
    // top of each other until their turns came.
    icon->setOpacity(0);
    // With n = 3 the icon k = 1 waits 4 s, then repeats 4 s of its own turn and 4 * 2 = 8 s of
    // waiting. The cycle of 12 s is the same for the three icons, so the offset between them never
    // changes.
    icon->runAction(sequence(
        delay(kTakeTurnsSeconds * static_cast<float>(k)),
        repeat(sequence(fadeIn(1.0f), delay(2.0f), fadeOut(1.0f), delay(kTakeTurnsSeconds * static_cast<float>(n - 1))),
               kTakeTurnsRepeats)));
}

// The count must be the number of icons added last time, as only the tags base to base + count - 1
// are looked for. A null parent is accepted, which updateAlarm relies on.
void removeTagged(engine::Node* parent, int32_t base, size_t count) {
    if (!parent) return;
    for (size_t i = 0; i < count; ++i) parent->removeChildByTag(base + static_cast<int32_t>(i));
}

/// The frame NAME.png, else the shipped file image/NAME, else an empty sprite that the download fills.
engine::Sprite* makeIconSprite(const std::string& icon) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(icon + ".png")) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    const std::string file = "image/" + icon;
    if (ZEMFileUtil::isFileExist(file)) return engine::Sprite::create(ZEMFileUtil::fullPathForFilename(file));
    // The sprite is returned before its picture has arrived, so the caller can place it, add it
    // and start its fades at once.
    engine::Sprite* sprite = engine::Sprite::create();
    ImageDownloaderNode::downloadImage(sprite, icon, kNoBuffIcon);
    return sprite;
}

std::string countdownTo(int64_t endMs) { return getTimestampDeviationString(endMs, true); }

/// The text of a key with {0} and {1} filled as they stand.
std::string textWith(const std::string& key, const std::string& first, const std::string& second = "") {
    // An empty second argument selects the text with one gap, so a key with two gaps needs a
    // second value that is not empty.
    return second.empty() ? ui_get_string_with_arg_1(key, first) : ui_get_string_with_arg_2(key, first, second);
}

void writeChildText(engine::Widget* parent, std::string_view name, const std::string& text) {
    if (engine::Text* label = ui_get_child_text(parent, name); VERIFY(label)) game::ui::writeText(label, text);
}

// The pointer does not own the map. Callers read it within the same call and don't store it.
const ValueMap* tipsMap() {
    const std::shared_ptr<ValueMap> tips = GameUser::getInstance()->getTips();
    return tips ? tips.get() : nullptr;
}

/// Shows or hides the event ticker's title and countdown, and the box of their own that they stand in.
void showTickerTexts(engine::Widget* panel, bool shown) {
    engine::Widget* title = ui_get_child_widget(panel, "Label_1");
    for (const char* name : {"Label_1", "Label_2"}) {
        if (engine::Widget* text = ui_get_child_widget(panel, name)) text->setVisible(shown);
    }
    // Where the labels sit directly in the panel there is no box to switch, and hiding their
    // parent would take the whole panel with its icon away.
    if (engine::Node* box = title ? title->getParent() : nullptr; box && box != panel) box->setVisible(shown);
}

}  // namespace

// Draws one of three states: no buff gives the plain mark, one icon goes into the layout's own
// picture, several become sprites that take turns. The shown lists are the memory of the last
// call; an unchanged list touches nothing, because rebuilding the sprites would restart their
// fades. The map holds each icon once and sets the order of the turns by name.
void NewMenuLayer::showBuffIcons(engine::Widget* panel, std::string_view iconName, int32_t tagBase,
                                 std::vector<int32_t> ids, std::map<std::string, std::string> icons,
                                 std::vector<int32_t>& shownIds, std::map<std::string, std::string>& shownIcons) {
    engine::ImageView* iconView = ui_get_child_imageview(panel, iconName);
    if (!VERIFY(iconView)) return;
    engine::Node* holder = iconView->getParent();
    // The empty case is tested before the comparison. On a first call both the new and the
    // remembered lists are empty, and a comparison alone would find no change and never set the
    // plain mark.
    if (icons.empty()) {
        removeTagged(holder, tagBase, shownIcons.size());
        iconView->setVisible(true);
        game::ui::doSetImage(iconView, kNoBuffIcon);
    } else if (ids != shownIds || icons != shownIcons) {
        // Lists are compared whole: two sets of buffs may well add up to the same ids.
        removeTagged(holder, tagBase, std::max(shownIcons.size(), icons.size()));
        if (icons.size() == 1) {
            // An earlier list of several icons may have hidden the picture, so going from three
            // buffs to one has to show it again.
            iconView->setVisible(true);
            game::ui::doSetImage(iconView, icons.begin()->second);
        } else {
            // The picture is only hidden, not removed: its anchor, position and z order are read
            // below to place the sprites, and a later state with one icon or none uses it again.
            iconView->setVisible(false);
            size_t k = 0;
            // The icons take turns in the place of the layout's one picture; a sprite of each is laid exactly over
            // it, which no fill line does.
            for (const auto& [key, icon] : icons) {
                engine::Sprite* sprite = makeIconSprite(icon);
                sprite->setAnchorPoint(iconView->getAnchorPoint());
                sprite->setPosition(iconView->getPosition());
                sprite->setScale(0.55f);
                // The tag counts from the base, so the third kingdom icon gets 777 + 2 = 779, and
                // the next change removes it by that number. The sprite shares the z order of the
                // picture it replaces.
                holder->addChild(sprite, iconView->getLocalZOrder(), tagBase + static_cast<int32_t>(k));
                sprite->setVisible(true);
                runTakeTurns(sprite, k, icons.size());
                ++k;
            }
        }
    }
    // The lists are remembered in all three states, the empty one included, so the first buff
    // after a pause differs from the memory and is drawn.
    shownIds = std::move(ids);
    shownIcons = std::move(icons);
}

// Gathers the active buffs from the tips if they have a buff list, else from the effect data, and
// adds the player's kingdom titles to either. The result goes to showBuffIcons, which decides
// whether anything on screen changes.
void NewMenuLayer::updateCityBuff() {
    if (!cityBuffPanel || !cityBuffButton) return;
    if (isKingdomOrServerMapMode() || UserDataManager::getInstance()->bullGuideRunning) {
        cityBuffPanel->setVisible(false);
        return;
    }
    const int64_t now = server_timestamp();
    std::vector<int32_t> ids;
    std::map<std::string, std::string> icons;
    // One status may belong to several descriptions, and each of them adds its id. Two
    // descriptions with the same picture give two ids but one icon, which is then shown steadily
    // without taking turns.
    const auto addByStatus = [&](int32_t status) {
        for (const auto& [id, desc] : CityBuffDesc::getCityBuffDescs()) {
            const std::vector<int32_t>& statuses = desc->getStatusIds();
            if (std::find(statuses.begin(), statuses.end(), status) == statuses.end()) continue;
            ids.push_back(desc->getId());
            icons[desc->getIconMain()] = desc->getIconMain();
        }
    };
    const ValueMap* tips = tipsMap();
    // The presence of the key decides, not its content: an empty buff list in the tips means no
    // buffs and does not fall back to the effect data.
    if (tips && tips->contains("buff")) {
        forEachValueMapVector(*tips, "buff", [&](const ValueMap& entry) {
            // The tips give the end in seconds while now is in milliseconds, hence the factor. The
            // start needs none, as it is only tested for being set.
            if (try_get_longlong_value(entry, "starttime") > 0 &&
                try_get_longlong_value(entry, "endtime") * kMsPerSecond > now) {
                addByStatus(try_get_int_value(entry, "buff_type"));
            }
        });
    } else {
        // These times go into the comparison with now as they stand, without the factor that the
        // tips need.
        for (const auto& [key, buff] : EffectDataManager::getInstance()->getCityBuffDatas()) {
            if (isActive(buff->getStartTime(), buff->getEndTime(), now)) addByStatus(buff->getType());
        }
    }
    // Without war data for the player's current server there are no titles to add, and the buffs
    // found so far are shown alone.
    if (auto war = WorldDataManager::getInstance()->getKingdomWarData(GameUser::getInstance()->getWorldServerId())) {
        for (const auto& [id, desc] : CityBuffDesc::getCityBuffDescs()) {
            if (desc->getShow() != 3) continue;
            for (const KingdomWarData::MyTitleInfo& title : war->getMyTitles()) {
                if (title.title != desc->getTitle()) continue;
                // The ids serve only to notice a change between two calls, so the title's number
                // can stand here in place of the description's id.
                ids.push_back(desc->getTitle());
                icons[desc->getIconMain()] = desc->getIconMain();
            }
        }
    }
    showBuffIcons(cityBuffPanel, "Image_icon", kCityBuffTagBase, std::move(ids), std::move(icons), cityBuffIds,
                  cityBuffIcons);
}

void NewMenuLayer::updateKingdomBuff() {
    if (!kingdomBuffPanel || !kingdomBuffButton) return;
    if (NewTutorialConfig::isInNewUserTutorial()) {
        kingdomBuffPanel->setVisible(false);
        return;
    }
    if (isKingdomOrServerMapMode() || isWorldMapMode()) {
        showKingdomBuffPanel(false);
        return;
    }
    // The list is copied, so the sort below leaves the order in the activity data as it was.
    std::vector<std::shared_ptr<KingdomBuffData>> buffs = ActivityDataManager::getInstance()->kingdomBuffDatas;
    std::vector<int32_t> ids;
    std::map<std::string, std::string> icons;
    if (buffs.empty()) {
        kingdomBuffPanel->setVisible(false);
        kingdomBuffButton->setVisible(false);
    } else {
        // Panel and button show as soon as the list has an entry, running or not. If none is
        // active, showBuffIcons receives empty lists and puts up the plain mark.
        kingdomBuffPanel->setVisible(true);
        kingdomBuffButton->setVisible(true);
        // The order fixes the sequence of the ids, which showBuffIcons compares as a whole; the
        // same buffs arriving in another order would otherwise count as a change and restart the
        // fades. Buffs of equal order stay as they came.
        std::stable_sort(buffs.begin(), buffs.end(),
                         [](const auto& a, const auto& b) { return a->getOrder() < b->getOrder(); });
        const int64_t now = server_timestamp();
        for (const auto& buff : buffs) {
            if (!isActive(buff->getTimeStart(), buff->getTimeEnd(), now)) continue;
            ids.push_back(buff->getId());
            icons[buff->getIcon()] = buff->getIcon();
        }
    }
    // This is called for an empty list as well, so that old sprites are removed and the remembered
    // lists are cleared.
    showBuffIcons(kingdomBuffPanel, "Image_buff", kKingdomBuffTagBase, std::move(ids), std::move(icons), kingdomBuffIds,
                  kingdomBuffIcons);
}

// Decides between restarting the ticker and refreshing its texts. showEventPanel runs the icon and
// the fades on its own timer, while updateEventPanel rewrites the texts of the event at
// eventPanelIndex, which the ticker moves on. The early return leaves the panel as it is.
void NewMenuLayer::updateEvent() {
    if (!eventPanel || NewTutorialConfig::isInNewUserTutorial() || !canShowVillageTips("event") ||
        UserDataManager::getInstance()->bullGuideRunning) {
        return;
    }
    const ValueMap* tips = tipsMap();
    const bool hasEvents = tips && tips->contains("event_info_array");
    // A missing key hides the panel; a key with an empty list keeps it visible with the plain
    // mark.
    eventPanel->setVisible(hasEvents && !inBuildingEditMode);
    if (!hasEvents) return;
    const ValueVector events = try_get_value_vector(*tips, "event_info_array");
    if (events.empty()) {
        // With no event left the panel shows the plain mark alone: the ticker of the last list stops, and the
        // countdown of an event that has ended goes with it.
        for (const char* name : {"Image_gd", "Label_2"}) {
            if (engine::Widget* widget = ui_get_child_widget(eventPanel, name)) {
                // An action stopped in the middle of a fade leaves the widget half transparent, so
                // full opacity is set right after it.
                widget->stopAllActions();
                widget->setOpacity(255);
            }
        }
        game::ui::setImage(eventPanel, "Image_gd", kNoEventIcon);
        showTickerTexts(eventPanel, false);
        return;
    }
    // Tips without their time never restart the ticker: only the texts of the event shown are refreshed.
    const int64_t updateTime = try_get_longlong_value(*tips, "updatetime");
    // Only tips newer than the remembered ones start over at the first event. If 100 is
    // remembered, 120 restarts the ticker, while 100 or less refreshes the texts and lets the
    // running fade go on.
    if (updateTime > eventTipsUpdateTime) {
        eventTipsUpdateTime = updateTime;
        eventPanelIndex = 0;
        // The old chain has to end before a new one starts. Its closure still holds the previous
        // list and would go on calling showEventPanel, so two chains would move the same index.
        if (engine::Widget* icon = ui_get_child_widget(eventPanel, "Image_gd")) icon->stopAllActions();
        if (engine::Widget* label = ui_get_child_widget(eventPanel, "Label_2")) label->stopAllActions();
        showEventPanel(events);
    } else {
        updateEventPanel(events, eventPanelIndex);
    }
}

// Shows the icon of the current event and starts the fades, at whose end it calls itself for the
// next event, so one call keeps the ticker going. It must not be called while a chain is running.
// The texts are not written here.
void NewMenuLayer::showEventPanel(const ValueVector& events) {
    if (events.empty() || !eventPanel) return;
    // An index outside this list starts over at 0, which keeps the access below in range.
    if (eventPanelIndex < 0 || static_cast<size_t>(eventPanelIndex) >= events.size()) eventPanelIndex = 0;
    // An entry that is not a map is treated as an empty one, so the ticker passes over it with its
    // usual timing and does not stop.
    const ValueMap entry = events[eventPanelIndex].isMap() ? events[eventPanelIndex].asValueMap() : ValueMap{};
    // With three events the index runs 0, 1, 2, 0. With a single event (0 + 1) % 1 is 0 again, so
    // the same one fades out and back in.
    const int32_t next = static_cast<int32_t>((static_cast<size_t>(eventPanelIndex) + 1) % events.size());
    const int32_t scheduleId = try_get_int_value(entry, "schedule_id");
    std::string icon = kNoEventIcon;
    if (const auto list = EventDataManager::getInstance()->getEventInfoDatas()) {
        // The first event with this schedule id supplies the icon. If none matches, the plain mark
        // set above stays.
        for (const auto& [id, event] : *list) {
            if (event->getScheduleId() != scheduleId) continue;
            icon = event->getIconMini();
            break;
        }
    }
    engine::Widget* image = ui_get_child_widget(eventPanel, "Image_gd");
    engine::Widget* label = ui_get_child_widget(eventPanel, "Label_2");
    if (!VERIFY(image) || !VERIFY(label)) return;
    ImageDownloaderNode::downloadImage(eventPanel, "Image_gd", icon, kNoEventIcon);
    using namespace engine;
    // The closure keeps its own copy of the list, so the ticker still has its events when the tips
    // are replaced meanwhile. The index changes only after the fade out, so the texts refreshed
    // during a fade belong to the icon on screen.
    image->runAction(sequence(fadeIn(kTickerFade), delay(kTickerStay), fadeOut(kTickerFade), call([this, events, next] {
                                  eventPanelIndex = next;
                                  showEventPanel(events);
                              })));
    // The label runs the same times but without the closing call: if both chains moved on, the
    // ticker would start twice for each event.
    label->runAction(sequence(fadeIn(kTickerFade), delay(kTickerStay), fadeOut(kTickerFade)));
}

void NewMenuLayer::updateEventPanel(const ValueVector& events, int32_t index) {
    if (!eventPanel || index < 0 || static_cast<size_t>(index) >= events.size()) return;
    const ValueMap entry = events[index].isMap() ? events[index].asValueMap() : ValueMap{};
    const int32_t status = try_get_int_value(entry, "status");
    engine::Widget* title = ui_get_child_widget(eventPanel, "Label_1");
    engine::Widget* countdown = ui_get_child_widget(eventPanel, "Label_2");
    if (!VERIFY(title) || !VERIFY(countdown)) return;
    const auto showTexts = [&](bool shown) { showTickerTexts(eventPanel, shown); };
    // Writes the heading and the countdown of an event that is shown with its time. The entry's
    // end is in seconds and is scaled to the milliseconds that countdownTo takes.
    const auto running = [&](const char* key) {
        writeChildText(eventPanel, "Label_1", tr(key));
        showTexts(true);
        // An entry without its end counts as ended: the countdown reads zero.
        writeChildText(eventPanel, "Label_2", countdownTo(try_get_longlong_value(entry, "endtime") * kMsPerSecond));
    };
    // Status 1 and 4 show the icon alone, 2 and 3 add a countdown under headings of their own.
    // Another status changes nothing, so the texts stay as the last call left them.
    switch (status) {
        case 1:
        case 4: showTexts(false); break;
        case 2: running("200510"); break;
        case 3: running("2000000"); break;
        default: break;
    }
}

// Shows the number of open helps while the player has an alliance and there is something to help
// with, and hides the panel otherwise. The hidden case can also push a waiting guide step forward.
void NewMenuLayer::updateAllianceHelp() {
    if (!allianceHelpPanel) return;
    if (isKingdomOrServerMapMode()) {
        allianceHelpPanel->setVisible(false);
        return;
    }
    const bool hasAlliance = AllianceDataManager::getInstance()->hasAlliance();
    const int32_t helps = GameUser::getInstance()->getAllianceHelpTimes();
    if (hasAlliance && helps > 0) {
        allianceHelpPanel->setVisible(!inBuildingEditMode);
        if (VERIFY(ui_get_child_text(allianceHelpPanel, "Label_nub"))) {
            game::ui::setRawText(allianceHelpPanel, "Label_nub", "%d", helps);
        }
        return;
    }
    allianceHelpPanel->setVisible(false);
    // The flag lets the guide be pushed once. Without it each update with no helps would force the
    // tutorial again. getUIButton clears it when a step asks for the queue's help button.
    if (!hasAlliance || allianceHelpGuideFlag) return;
    // A guide step that points at the help button moves on when there is nothing to help.
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->getType() == 1 && step->getArea().find("button_mian_help") != std::string::npos &&
        step->isUILimit()) {
        // The flag is set before the forced update, so a call that comes back here during that
        // update already ends at the test above.
        allianceHelpGuideFlag = true;
        TutorialUIManager::getInstance()->forceUpdateTutorial();
    }
}

// The number and the icons come from two sources: the tower counts in the tips give the number,
// and the marches of the sentry page give the kinds. The number is therefore written on each
// visible update, while the icons are rebuilt only when the set of kinds changes.
void NewMenuLayer::updateAlarm() {
    if (!alarmPanel) return;
    const ValueMap* tips = tipsMap();
    if (isKingdomOrServerMapMode() || !tips || !tips->contains("tower")) {
        alarmPanel->setVisible(false);
        return;
    }
    const ValueMap tower = try_get_value_map(*tips, "tower");
    // A count that is missing or not a number adds nothing. With hostile 2, friendly 1 and no
    // clash the sum is 3.
    int64_t sum = 0;
    for (const char* key : {"hostile", "friendly", "clash"}) {
        const auto found = tower.find(key);
        if (found != tower.end() && isPlainNumber(found->second)) sum += found->second.asLongLong();
    }
    if (sum <= 0) {
        alarmPanel->setVisible(false);
        return;
    }
    alarmPanel->setVisible(!inBuildingEditMode);
    if (!VERIFY(ui_get_child_text(alarmPanel, "Label_nub"))) return;
    game::ui::setRawText(alarmPanel, "Label_nub", "%lld", static_cast<long long>(sum));

    // Each march sets the bit of its kind, so repeats don't matter: two scouts and one attack give
    // 2 | 2 | 1 = 3, which means two icons.
    uint8_t bits = 0;
    if (const auto page = BattleDataManager::getInstance()->getSentryAlarmPageData()) {
        for (const auto& march : page->getMarchQueue()) {
            if (march) bits |= alarmBitOf(*march);
        }
    }
    engine::Node* holder = alarmIcon ? alarmIcon->getParent() : nullptr;
    if (bits == 0) {
        removeTagged(holder, kAlarmTagBase, alarmIcons.size());
        // Resetting the bits makes the next march count as a change, even if it is of the same
        // kind as the last one shown.
        alarmBits = 0;
        alarmIcons.clear();
        return;
    }
    // The same kinds as before leave the icons alone, so their fades run on while marches of those
    // kinds come and go.
    if (bits == alarmBits) return;
    // This has to happen before the list is cleared, since its length tells how many tagged icons
    // there are to remove.
    removeTagged(holder, kAlarmTagBase, alarmIcons.size());
    alarmBits = bits;
    alarmIcons.clear();
    for (const AlarmKind& kind : kAlarmKinds) {
        if (bits & kind.bit) alarmIcons.push_back(kind.icon);
    }
    engine::ImageView* image = ui_get_child_imageview(alarmPanel, "Image_p");
    if (!VERIFY(image) || !holder) return;
    if (alarmIcons.size() == 1) {
        image->setVisible(true);
        game::ui::doSetImage(image, alarmIcons.front());
        return;
    }
    image->setVisible(false);
    for (size_t k = 0; k < alarmIcons.size(); ++k) {
        engine::Widget* clone = widget_clone(image);
        if (!VERIFY(clone)) continue;
        const std::string name = "image_tmp_" + std::to_string(k);
        clone->setName(name);
        const int32_t order = kAlarmTagBase + static_cast<int32_t>(k);
        // One number serves as z order and as tag. The tag is what removeTagged looks for later,
        // so it must count up from the base without gaps in meaning: icon k has base + k.
        holder->addChild(clone, order, order);
        if (auto* cloneImage = dynamic_cast<engine::ImageView*>(holder->getChildByName(name))) {
            game::ui::doSetImage(cloneImage, alarmIcons[k]);
        }
        // The picture was hidden just before it was cloned, so the clone is switched on
        // explicitly.
        clone->setVisible(true);
        runTakeTurns(clone, k, alarmIcons.size());
    }
}

// A march counts for one kind only. One that passes both the scouting and the personal attack test
// returns 2, because scouting is tested first; one that passes none returns 1 and gets the attack
// icon.
uint8_t NewMenuLayer::alarmBitOf(const MarchQueue& march) {
    for (const AlarmKind& kind : kAlarmKinds) {
        if ((march.*kind.test)()) return kind.bit;
    }
    return kUnknownAlarmBit;
}

void NewMenuLayer::updateMarchInfo() {
    if (!marchPanel) return;
    const int32_t marches = WorldController::getInstance()->getAvailableMarchQueueCount();
    // The counter shows only on the world map, with the map's menus open and at least one march.
    // The number below is written even while the panel is hidden.
    marchPanel->setVisible(isWorldMapMode() && marches > 0 && worldMapAllMenuShown);
    game::ui::setVisible(marchPanel, "Panel_2", marches > 0);
    if (!VERIFY(ui_get_child_text(marchPanel, "Label_nub"))) return;
    writeChildText(marchPanel, "Label_nub", toThousandSeparatorString(marches));
}

// Writes the status line and the title of the kingdom panel. Without war data both stay as they
// are.
void NewMenuLayer::updateKingdomWarCountdown() {
    if (!kingdomInfoPanel) return;
    WorldDataManager* world = WorldDataManager::getInstance();
    const int32_t serverId = GameUser::getInstance()->getWorldServerId();
    const std::shared_ptr<KingdomWarData> war = world->getKingdomWarData(serverId);
    if (!war) return;
    // The status picks the text: 0 has no countdown, 1 and 2 share one, 3 has its own, the latter
    // two both running to the war's end. An unlisted status leaves the line unchanged.
    switch (static_cast<int32_t>(war->getStatus())) {
        case 0: writeChildText(kingdomInfoPanel, "Label_down", tr("301800")); break;
        case 1:
        case 2:
            writeChildText(kingdomInfoPanel, "Label_down", textWith("301801", countdownTo(war->getEndTime())));
            break;
        case 3:
            writeChildText(kingdomInfoPanel, "Label_down", textWith("301802", countdownTo(war->getEndTime())));
            break;
        default: break;
    }
    writeChildText(kingdomInfoPanel, "Label_top", kingdomTitleText(*war, serverId));
    // A kingdom without its server row reads as an ordinary one.
    const BattleServerConfig::Ptr server = BattleServerConfig::getBattleServerConfig(serverId);
    // This comes last on purpose of order: on a battle server it overwrites the status line
    // written above, and it counts to the end time of the battle server in place of the war's.
    if (server && server->getIsBattle() >= 1) {
        writeChildText(kingdomInfoPanel, "Label_down", textWith("303107", countdownTo(world->battleServerEndTime)));
    }
}

// Chooses among six texts. A battle server comes first, then a kingdom without a king, then one
// with a king, and each of these has one form with the server's name and one with a number for a
// server without a name.
std::string NewMenuLayer::kingdomTitleText(const KingdomWarData& war, int32_t serverId) {
    const std::shared_ptr<WorldServerData> record = WorldDataManager::getInstance()->getWorldServerData(serverId);
    const std::string name = record ? record->getServerName() : "";
    const BattleServerConfig::Ptr server = BattleServerConfig::getBattleServerConfig(serverId);
    // The server row may give another number for display than the id itself; without a row the id
    // is shown.
    const std::string shownId = std::to_string(server ? server->getShowServerId() : serverId);
    if (server && server->getIsBattle() >= 1) {
        // On a battle server the name is a text key and goes through tr. The other kingdoms use
        // the name as it stands.
        return name.empty() ? textWith("302600", shownId) : textWith("302103", tr(name));
    }
    const std::string& nickname = war.getKingUserNickname();
    if (nickname.empty()) return name.empty() ? textWith("302008", shownId) : textWith("302011", name);
    const std::string& shortName = war.getKingAllianceShortName();
    const std::string king = taggedName(shortName, nickname);
    return name.empty() ? textWith("302007", std::to_string(serverId), king) : textWith("302010", name, king);
}

// Finds where the line from the screen's middle towards home crosses the screen's edge. The
// direction is relative to the middle with y pointing up, half is half the screen, and the
// position returned counts from the lower left corner.
NewMenuLayer::HomeMarker NewMenuLayer::placeHomeMarker(engine::Vec2 direction, engine::Size half, bool searchOpen) {
    const float w = half.width;
    const float h = half.height;
    const engine::Vec2 d = direction;
    HomeMarker marker;
    // The factor turns radians into degrees, and the minus sign reverses the counter-clockwise
    // angle of atan2. A direction of (1, 1) gives -45.
    marker.rotation = -57.29578f * std::atan2(d.y, d.x);
    // Pointing left turns the widget by more than a quarter, which would put its text upside down.
    // showHomeMarker turns the label back.
    marker.flipText = d.x <= 0;
    // The ray's line meets the right, bottom, left and top edges at these points.
    const auto atX = [&](float x) { return engine::Vec2(x, d.x == 0 ? 0 : d.y * x / d.x); };
    // A direction without a y part would divide by zero, so x is 0 then. The points lie on the
    // whole line, also behind the start: for (-1, 0) the right edge is met too, which is why the
    // tests below check the sign of the direction as well.
    const auto atY = [&](float y) { return engine::Vec2(d.y == 0 ? 0 : d.x * y / d.y, y); };
    engine::Vec2 point;
    bool onSide = true;
    // For half = (320, 480) and direction (200, 100) the line meets the right edge at y = 100 *
    // 320 / 200 = 160. That is within 480, so the point is (320, 160) and the position becomes
    // (640, 640).
    if (const engine::Vec2 right = atX(w); d.x > 0 && right.y >= -h && right.y <= h) {
        point = right;
    } else if (const engine::Vec2 bottom = atY(-h); d.y < 0 && bottom.x > -w && bottom.x < w) {
        point = bottom;
    } else if (const engine::Vec2 left = atX(-w); d.x < 0 && left.y >= -h && left.y <= h) {
        point = left;
    } else {
        // What is left points up through the top edge. A direction of (0, 0) also ends here and
        // puts the marker at the middle of the top.
        point = atY(h);
        onSide = false;
    }
    marker.position = engine::Vec2(w + point.x, h + point.y);
    // With the search window open a marker below the middle is raised by 385, so one on the bottom
    // edge moves from y = 0 to y = 385. Markers at or above the middle keep their place.
    if (searchOpen && onSide && point.y < 0) marker.position.y += 385;
    return marker;
}

void NewMenuLayer::updateWorldDistanceWidget() {
    if (!worldDistanceWidget) return;
    MainScene* scene = getMainScene();
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    // Asking for the world map makes it: only in the world mode.
    if (!scene || !village) return;
    if (!isWorldMapMode() || worldMapAllMenuShown) {
        worldDistanceWidget->setVisible(false);
        return;
    }
    auto* map = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer());
    if (!map) return;
    // With home on the screen there is nothing to point at.
    if (map->isHomeShowing()) {
        worldDistanceWidget->setVisible(false);
        return;
    }
    // The third coordinate carries the server, so that home and the screen's centre can be told
    // apart when the map shows another kingdom.
    const engine::Vec3 home(village->getX(), village->getY(), GameUser::getInstance()->getWorldServerId());
    showHomeMarker(home, map->getScreenCenterCoordinate(), MapViewArea::getViewPos(home) - map->getScreenCenterPos());
}

void NewMenuLayer::showHomeMarker(engine::Vec3 home, engine::Vec3 centre, engine::Vec2 direction) {
    if (!worldDistanceWidget) return;
    const int32_t serverId = GameUser::getInstance()->getWorldServerId();
    std::string distance = "???";
    // The server id travels as a float in z and is brought back to a whole number for the
    // comparison. On another server tile coordinates can't be compared, so the question marks
    // stay.
    if (static_cast<int32_t>(std::floor(centre.z)) == serverId) {
        // Straight distance in tiles, cut to a whole number: home at (100, 100) and the centre at
        // (103, 104) give 5, and a distance of 1.41 reads as 1.
        const float tiles = std::hypot(home.x - centre.x, home.y - centre.y);
        distance = toThousandSeparatorString(static_cast<int32_t>(tiles));
    }
    writeChildText(worldDistanceWidget, "Label_s", textWith("302009", distance));
    worldDistanceWidget->setVisible(true);
    const HomeMarker marker = placeHomeMarker(direction, {visibleSize_.width / 2, visibleSize_.height / 2},
                                              WorldController::getInstance()->getSearchWindowOpen());
    worldDistanceWidget->setRotation(marker.rotation);
    if (engine::Widget* label = ui_get_child_widget(worldDistanceWidget, "Label_s")) {
        // A scale of -1 on both axes is a half turn, which makes the text readable on a widget
        // that points left. The other case must set 1 again, as the label keeps its last scale.
        label->setScale(marker.flipText ? -1.0f : 1.0f, marker.flipText ? -1.0f : 1.0f);
    }
    worldDistanceWidget->setPosition(marker.position);
}

// Takes the reward out of the tips and marks it as pending. The user's copy is reset only at the
// end, after the content has been built, so a reward that can't be read is not dropped from the
// user data.
void NewMenuLayer::onJoinAllianceRewardUpdated([[maybe_unused]] engine::Payload sender) {
    const ValueMap* tips = tipsMap();
    if (!tips || tips->empty()) return;
    const ValueMap reward = try_get_value_map(*tips, "join_alliance_reward");
    if (reward.empty()) return;
    joinAllianceReward = RewardContent::getRewardContent(reward);
    if (!joinAllianceReward) return;
    joinAllianceRewardPending = true;
    GameUser::getInstance()->resetJoinAllianceReward();
}
