/*
 * Draws the lord quest board: a map with a flag for each known quest and, below it, a reward panel
 * for the tapped flag. The list's init asks for the quest group, and the answer's notification
 * leads to refreshUIView, which empties the container and builds the map again, so widget
 * pointers, selection and reward icons are reset there together. A tap runs through onClick to
 * updateBottomRewardWidget, which builds the panel and fills it once it shows; the panel's button
 * sends a claim or a trip request. Their answers return as notifications, which forget the request
 * and then rebuild, fly icons or travel.
 */
#include "Classes/View/Lord/Quest/LordQuestMainLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Lord/LordLevel.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LordQuestNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/Quest/LordQuestLevelDetailLayer.h"
#include "Classes/View/Lord/Quest/LordQuestRequirement.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kFlagLayout[] = "new/lord_quest_flag_1";
constexpr char kMapLayout[] = "new/lord_quest_map_1";
constexpr char kPanelLayout[] = "new/lord_quest_reward_1";
constexpr char kRewardItemLayout[] = "new/lord_quest_reward_item_1";
constexpr char kQuestDefaultIcon[] = "lord_quest_7";
constexpr char kItemDefault[] = "icon_item_0000";
// Serves both as the effect's tag and as its z-order in the container.
constexpr int32_t kRewardEffectTag = 20000;
// Marks the label that stands in the button's place on a received quest, so that filling the panel
// finds an existing copy instead of adding another.
constexpr int32_t kReceivedCopyTag = 1001;
constexpr float kButtonFontSize = 21;
constexpr float kFlagTapSeconds = 0.1f;
// The width reckoned for one icon when the reward row is spaced; it is not read from the item's
// layout.
constexpr float kRewardIconWidth = 80;
constexpr float kFlyLeft = 20;
constexpr uint8_t kDimmedOpacity = 180;
/// The march targets of a lord quest's tile.
constexpr int32_t kQuestTargetTypes[] = {10, 13, 16, 17};

// The offset tables of the flags' last rules; a draw never reaches the last entry of a table.
const std::vector<float> kOffsetsA{5.5f, 12.5f, 22.5f, 32.5f, 50.4f};
const std::vector<float> kOffsetsB{5.5f, 12.5f, 22.5f, 32.5f, 40.4f};
// Holds steps of both signs, so a flag that overlaps the one before it can be pushed either way on
// each axis.
const std::vector<float> kOffsetsC{60, -60, 55.5f, -55.5f, 50.4f, -50.4f, 40.4f, -40.4f};
const std::vector<float> kOffsetsD{18.5f, 12.5f, 22.5f, 32.5f, 50.4f};

/// How a ring's four lists are laid: the rows along the bottom and top, the columns along the left and right.
struct RingLook {
    int32_t rowCount;
    float rowStep;
    float bottomY;
    float topY;
    int32_t columnCount;
    float columnStart;
    float columnStep;
    float leftX;
    float rightX;
    bool rightWhole;
};
// The rows of the outer ring run from x 84 to 84 + 9 * 29.6875 = 351.1875, its columns from y 174
// to about 445.67, before the random shifts of randomFlgPosArea.
constexpr RingLook kOuterLook{10, 29.6875f, 197.6f, 485, 11, 174, 27.166666f, 105.4f, 509, true};
constexpr RingLook kMiddleLook{10, 19.8125f, 250.6f, 432, 8, 227, 29.5f, 184.4f, 430, false};
constexpr RingLook kInnerLook{8, 15.9f, 303.6f, 379, 6, 280, 16.25f, 263.4f, 351, false};
constexpr float kRowStart = 84;

/// The progress of a count towards a need, in percent; nothing is needed of a need of 0.
float lordQuestMainPercentOf(int64_t count, int64_t need) {
    // The count is made a float before the division, so 1 of 3 gives about 33.3 and not 0. The
    // result can pass 100 when the count exceeds the need; setPercent clamps it.
    return need > 0 ? static_cast<float>(count) * 100.0f / static_cast<float>(need) : 0;
}

void setPercent(engine::Widget* root, float percent) {
    game::ui::fill(root, {game::ui::Fill::percent("ProgressBar_1", std::clamp(percent, 0.0f, 100.0f))});
}

/// The height that a multi-line text took beyond its first height.
float grownText(engine::Widget* panel, const char* name, const std::string& text, float first) {
    engine::Text* label = ui_get_child_text(panel, name);
    if (!label) return 0;
    // The text must be set before the height is read, since the growth is measured on the laid-out
    // label.
    game::ui::setMultiLineText(label, text, {.raw = true});
    // A label first 27 high that now takes 54 returns 27. One that became lower returns 0, so
    // nothing below it is ever pulled up.
    return std::max(label->getContentSize().height - first, 0.0f);
}

void moveDown(engine::Widget* panel, std::initializer_list<const char*> names, float by) {
    // The move is relative to where the widgets stand now, so repeating it on the same panel adds
    // up. Names that the panel lacks are skipped.
    if (by <= 0) return;
    for (const char* name : names) {
        if (engine::Widget* widget = ui_get_child_widget(panel, name))
            widget->setPositionY(widget->getPositionY() - by);
    }
}

/// The flags come with the answer to the map's request for the group: the pictures of the flag and of the quests' icons
/// are read in the background from the screen's creation on, beside the screen's own, not in the frame that the answer
/// comes in.
void readFlagPicturesAhead() {
    std::vector<std::string> icons;
    for (const auto& [id, row] : LordQuest::table().all()) {
        // Quests may share an icon, so a name already in the list is not added again. Table
        // entries without a row are passed over.
        if (row && std::ranges::find(icons, row->getLQ_Icon()) == icons.end()) icons.push_back(row->getLQ_Icon());
    }
    game::ui::readImagesInBackground(icons, {layoutPath(kFlagLayout)});
}

}  // namespace

// A flag.

bool FlagWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, flagLayout, kFlagLayout);
    if (!VERIFY(flagLayout)) return false;
    setContentSize(flagLayout->getContentSize());
    // With the anchor at the middle of the bottom edge, a flag's position is its foot, and the
    // scaling on a tap grows it upwards from there.
    setAnchorPoint(engine::anchors::kMiddleBottom);
    questImage = ui_get_child_widget(flagLayout, "Image_1");
    glowImage = ui_get_child_widget(flagLayout, "Image_2");
    // Both pictures stay hidden until refreshView knows the quest's status.
    if (questImage) questImage->setVisible(false);
    if (glowImage) glowImage->setVisible(false);
    setScale(kScale);
    return true;
}

void FlagWidget::setFlagData(const FlagItemInfo& flag) {
    // The data is stored first because refreshView reads the status from it, and isMarchedTo the
    // tile.
    info = flag;
    refreshView();
}

// Looks for a march of the player's own that is bound for this flag's tile. The target type, both
// coordinates and the server must all match, so a march of another kind to the same tile does not
// count.
bool FlagWidget::isMarchedTo() const {
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    for (const auto& [id, march] : WorldDataManager::getInstance()->getMapMarchDatas()) {
        if (!march || !march->isSelf()) continue;
        if (std::ranges::find(kQuestTargetTypes, march->getTargetMapType()) == std::end(kQuestTargetTypes)) continue;
        if (march->getEndX() == info.posX && march->getEndY() == info.posY && march->getEndServerId() == server)
            return true;
    }
    return false;
}

void FlagWidget::refreshView() {
    if (!questImage || !glowImage) return;
    if (info.lordQuestId > 0) {
        // A quest without a config row keeps the picture that the layout came with; a row with an
        // empty icon name gets the default icon.
        if (const auto row = LordQuest::getLordQuestDescByLordQuestId(info.lordQuestId))
            game::ui::setImage(flagLayout, "Image_1",
                               row->getLQ_Icon().empty() ? kQuestDefaultIcon : row->getLQ_Icon());
    }
    // A flag can be refreshed more than once: the endless glow of an earlier status must be
    // stopped, and the dimming of an earlier march undone, before the new status is applied.
    glowImage->stopAllActions();
    questImage->setOpacity(255);
    switch (info.status) {
        case LordQuestData::kClaimable:
            questImage->setVisible(true);
            glowImage->setVisible(true);
            // The glow starts dark so that its first fade-in is seen in full. One round takes 2 +
            // 1 + 2 = 5 seconds and repeats until the actions are stopped.
            glowImage->setOpacity(0);
            glowImage->runAction(
                engine::repeatForever(engine::sequence(engine::fadeIn(2), engine::delay(1), engine::fadeOut(2))));
            break;
        case LordQuestData::kUnfinished:
            questImage->setVisible(true);
            glowImage->setVisible(false);
            // An unfinished quest that the player's troops are already heading for is drawn
            // fainter.
            if (isMarchedTo()) questImage->setOpacity(kDimmedOpacity);
            break;
        default:
            // Any other status hides both pictures but leaves the layout itself, which is what
            // onClick tests.
            questImage->setVisible(false);
            glowImage->setVisible(false);
            break;
    }
}

bool FlagWidget::onClick(engine::Touch* touch) { return flagLayout && ui_is_clicked(flagLayout, touch); }

// The map.

LordQuestMainScrollLayer::~LordQuestMainScrollLayer() {
    // getFlyWidgets retains each clone that it stores, so the ones still held are released here.
    for (auto& [name, clone] : flyClones) clone->release();
}

bool LordQuestMainScrollLayer::init() {
    // The map fills the screen under the top bar: the top border keeps it off the bar.
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    fitBetween(getUIResourceMenuHeight(), 2);
    actualHeight = height;
    // The source of all random choices on the map. It must not give a negative number, because
    // remainders of it, less one, are used as list indices.
    draw = [] { return engine::Random::integer(0, INT32_MAX); };
    refreshSwitchOpen = FunctionDesc::isOpen("lord_quest_refresh");
    // The candidate places are drawn once for the layer's life, before any answer can ask for
    // them.
    randomFlgPosArea();
    observe(this, note::kUiGetUserLordQuestGroupinfoOk, &LordQuestMainScrollLayer::onLordQuestDataChange);
    observe(this, note::kUiGetLordQuestRewardOk, &LordQuestMainScrollLayer::onLordQuestGetRewardOK);
    observe(this, note::kUiGetLordQuestRewardError, &LordQuestMainScrollLayer::onLordQuestGetRewardError);
    observe(this, note::kUiGotoLordQuestRefreshInfoOk, &LordQuestMainScrollLayer::onLordQuestGotoRequestOK);
    observe(this, note::kUiGotoLordQuestRefreshInfoError, &LordQuestMainScrollLayer::onLordQuestGotoRequestError);
    observe(this, note::kUiCommitResUpgradePlayAni, &LordQuestMainScrollLayer::onLordQuestUpgradeRadarOK);
    // The level window may be closed before its upgrade is answered: the board takes the new level from the answer
    // itself, and the window's own word after it finds the level already shown.
    observe(this, note::kUiGetUserUpgradeWithResOk, &LordQuestMainScrollLayer::onLordQuestUpgradeRadarOK);
    // Sent at the end of the reward flight that onLordQuestGetRewardOK starts; this is how the
    // board gets rebuilt after a claim whose icons flew.
    observe(this, note::kUiFlyRewardIconsOk, &LordQuestMainScrollLayer::onLordQuestUpgradeRadarOK);
    // The request goes out after the observers are set, so its answer cannot arrive unheard.
    UserManager::getInstance()->doGetLordQuestGroupInfo();
    return true;
}

// Fills the three rings with candidate places for flags. Rows have even steps in x and a random
// height; columns have even steps in y and a random x.
void LordQuestMainScrollLayer::randomFlgPosArea() {
    const auto build = [this](const RingLook& look, Ring& ring) {
        ring = {};
        for (int32_t i = 0; i < look.rowCount; ++i) {
            const float x = kRowStart + look.rowStep * static_cast<float>(i);
            const float rise = static_cast<float>(1 + draw() % 10);
            // The bottom row strays 1 to 10 to either side: for the outer ring, 197.6 gives
            // heights from 187.6 to 207.6. The top row below strays only upwards, by 0 to 9.
            const float bottom = draw() % 2 == 1 ? look.bottomY - rise : look.bottomY + rise;
            ring.bottom.push_back({x, bottom});
            ring.top.push_back({x, look.topY + static_cast<float>(draw() % 10)});
        }
        for (int32_t i = 0; i < look.columnCount; ++i) {
            const float y = look.columnStart + look.columnStep * static_cast<float>(i);
            // Even entries of a column go right of its line and odd ones left, by 26.3 to 55.3. On
            // the outer left line at 105.4, entry 0 lands between 131.7 and 160.7 and entry 1
            // between 50.1 and 79.1.
            const float sign = i % 2 == 1 ? -1.0f : 1.0f;
            ring.left.push_back({look.leftX + sign * (26.3f + static_cast<float>(draw() % 30)), y});
            float right = look.rightX + sign * (26.3f + static_cast<float>(draw() % 30));
            // Drops the fraction, so 509 + 26.3 = 535.3 becomes 535.
            if (look.rightWhole) right = std::trunc(right);
            ring.right.push_back({right, y});
        }
    };
    build(kOuterLook, outer);
    build(kMiddleLook, middle);
    build(kInnerLook, inner);
}

// Rings are numbered from the inside out. An unknown number gives null, and
// getPositionByFreshSymbolIndex then answers with the zero position.
const LordQuestMainScrollLayer::Ring* LordQuestMainScrollLayer::ringOf(int32_t ring) const {
    switch (ring) {
        case 1: return &inner;
        case 2: return &middle;
        case 3: return &outer;
        default: return nullptr;
    }
}

bool LordQuestMainScrollLayer::pick(const std::vector<engine::Vec2>& list, engine::Vec2* found) {
    if (list.empty()) return false;
    // The remainder less one is the index, so a list of ten gives -1 to 8. With -1 the call fails
    // and leaves the output as it was, so the caller keeps the coordinate it had.
    const int32_t index = draw() % static_cast<int32_t>(list.size()) - 1;
    if (index < 0) return false;
    *found = list[static_cast<size_t>(index)];
    return true;
}

float LordQuestMainScrollLayer::offset(const std::vector<float>& table) {
    // Uses the same draw as pick, but an index of -1 means no offset. A table of five thus gives 0
    // or one of its first four values.
    const int32_t index = draw() % static_cast<int32_t>(table.size()) - 1;
    return index < 0 ? 0 : table[static_cast<size_t>(index)];
}

// Chooses a place on a ring according to where the quest's tile lies from the player's village. A
// coordinate that gets no candidate stays 0, which refreshUIView takes as the sign to use its
// place near the corner.
engine::Vec2 LordQuestMainScrollLayer::getPositionByFreshSymbolIndex(int32_t ringIndex, int32_t x, int32_t y) {
    engine::Vec2 position{0, 0};
    const Ring* ring = ringOf(ringIndex);
    if (!ring) return position;
    engine::Vec2 candidate;
    // Height and x are taken by separate draws from separate lists, so the place combines a row's
    // height with a column's x and need not equal any single candidate.
    const auto takeY = [&](const std::vector<engine::Vec2>& list) {
        if (pick(list, &candidate)) position.y = candidate.y;
    };
    const auto takeX = [&](const std::vector<engine::Vec2>& list) {
        if (pick(list, &candidate)) position.x = candidate.x;
    };
    // A quest without a tile has no direction, so it takes a whole candidate from any of the four
    // sides.
    if (x < 1 && y < 1) {
        const int32_t side = draw() % 8;
        const std::vector<engine::Vec2>* lists[] = {&ring->bottom, &ring->top, &ring->left, &ring->right};
        // Draws of 0 to 3 choose bottom or top by parity, 4 to 7 left or right. A draw of 5 gives
        // 2 + 1 = 3, the right column.
        const size_t list = side < 4 ? static_cast<size_t>(side % 2) : static_cast<size_t>(2 + side % 2);
        if (pick(*lists[list], &candidate)) position = candidate;
        return position;
    }
    const auto village = GameUser::getInstance()->getVillage();
    // Without a village the directions are reckoned from tile 0, 0.
    const int32_t cx = village ? village->getX() : 0;
    const int32_t cy = village ? village->getY() : 0;
    // This test also takes the ties, a quest straight above or straight to the left. What is left
    // for the last two branches is a quest straight below the village and one straight to its
    // right.
    if (x <= cx && y >= cy) {
        takeY(ring->top);
        takeX(ring->left);
    } else if (x < cx && y < cy) {
        takeY(ring->bottom);
        takeX(ring->left);
    } else if (x > cx && y > cy) {
        takeY(ring->top);
        takeX(ring->right);
    } else if (x > cx && y < cy) {
        takeY(ring->bottom);
        takeX(ring->right);
    } else if (x == cx) {
        position.x = static_cast<float>(x);
        takeY(ring->bottom);
    } else if (y == cy) {
        position.y = static_cast<float>(y);
        takeX(ring->right);
    }
    return position;
}

// Rebuilds the whole board from the manager's group. With newPositions the flags get new places;
// otherwise they keep the stored ones, unless a refresh of the quests is pending.
void LordQuestMainScrollLayer::refreshUIView(bool newPositions) {
    container->removeAllChildren();
    // These widgets were children of the container and are gone with it, so no pointer to them may
    // be kept.
    mapWidget = rewardPanel = rewardPanelCopy = hiddenPanel = nullptr;
    // The reward icons went with their panel: a claim answered now flies none of them.
    rewardIcons.clear();
    rewardEffect = nullptr;
    requestButton = nullptr;
    firstSelection = true;
    effectDone = false;
    // updateBottomRewardWidget ignores a tap on the quest already selected. Resetting the id lets
    // the same flag open its panel again after a rebuild.
    selectedUniqueId = -1;
    flagWidgets.clear();
    quests.clear();
    requirementValues.clear();
    requirementIndex = 0;
    actualHeight = topBorder + bottomBorder;
    // The timer is stopped here and set again at the end only if the refresh time still lies
    // ahead.
    unschedule(&LordQuestMainScrollLayer::doRefreshCDTimesSecs);
    cursorY = height - topBorder - bottomBorder;

    addWidget(container, mapWidget, kMapLayout);
    if (!VERIFY(mapWidget)) return;
    mapWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    mapWidget->setVisible(true);
    // The widget hangs by its bottom left corner while the cursor marks the top of the free space,
    // hence the subtraction of the height.
    mapWidget->setPosition({0, cursorY - kMapHeight});
    cursorY -= kMapHeight;
    actualHeight += kMapHeight;
    hiddenPanel = ui_get_child_widget(mapWidget, "Panel_5");
    if (hiddenPanel) {
        hiddenPanel->setVisible(false);
        game::ui::setText(hiddenPanel, "Label_4", "151013");
    }

    QuestDataManager* questData = QuestDataManager::getInstance();
    groupData = questData->lordQuestInfoGroupData;
    // Until the group has arrived there is just the map with its refresh button.
    if (groupData) {
        refreshTime = groupData->getRefreshTime();
        shownLevel = groupData->getLevel();
        quests = groupData->getLordQuestVecs();
        game::ui::setText(mapWidget, "Label_1", "151001", "%s", getTimestampDeviationString(refreshTime, true).c_str());
        if (engine::Widget* flags = ui_get_child_widget(mapWidget, "Panel_2")) flags->removeAllChildren();

        std::map<int32_t, engine::Vec2> stored;
        // Stored places keep the flags from jumping whenever the board is rebuilt, for instance
        // after a claim. A refresh item used in onClick sets the pending mark, which is spent here
        // by the next rebuild.
        if (!questData->lordQuestMapRefreshPending && !newPositions) {
            stored = questData->markCurLordQuestMapAxisMap;
        } else {
            questData->lordQuestMapRefreshPending = false;
        }
        std::map<int32_t, engine::Vec2> positions;
        int32_t firstRing = 1;
        // Far outside the map, so the first flag cannot count as overlapping.
        engine::Vec2 previous{-1000, -1000};
        for (size_t i = 0; i < quests.size(); ++i) {
            const auto& quest = quests[i];
            const auto row = LordQuest::getLordQuestDescByLordQuestId(quest->getLordQuestId());
            // The first quest sets the ring for the overlap rule even if its row is missing, in
            // which case ring 1 is assumed.
            if (i == 0) firstRing = row ? row->getLQ_FreshSymbol() : 1;
            if (!row) continue;
            // Places are stored under the quest's position in the list, not under its id.
            const int32_t index = static_cast<int32_t>(i);
            // A stored place stands in for a new one; the rules that keep flags apart and off the head apply to both.
            const auto known = stored.find(index);
            engine::Vec2 position =
                known != stored.end()
                    ? known->second
                    : getPositionByFreshSymbolIndex(row->getLQ_FreshSymbol(), quest->getPosX(), quest->getPosY());
            // A tile that gives no candidate gets a place near the map's corner.
            if (static_cast<int32_t>(position.x) <= 1 || static_cast<int32_t>(position.y) <= 1)
                position = {94.4f + offset(kOffsetsA), 156.7f + offset(kOffsetsB)};
            // Where overlap takes a flag away from the one before it on the first quest's ring.
            if (row->getLQ_FreshSymbol() == firstRing && std::abs(position.x - previous.x) < 60 &&
                std::abs(position.y - previous.y) < 60) {
                // Each axis gets its own draw, and either may be 0. The shift is made once and not
                // checked again, so it makes an overlap less likely without ruling it out.
                position.x += offset(kOffsetsC);
                position.y += offset(kOffsetsC);
            }
            // The next flag is compared with this place as it was before keepOffHead; the place
            // stored for later rebuilds is the one after it.
            previous = position;
            keepOffHead(position);
            FlagWidget* flag = FlagWidget::create();
            if (!flag) continue;
            flag->setFlagData({.uniqueId = quest->getUniqueId(),
                               .status = quest->getStatus(),
                               .lordQuestId = quest->getLordQuestId(),
                               .posX = quest->getPosX(),
                               .posY = quest->getPosY(),
                               .endTime = quest->getEndTime(),
                               .reward = quest->rewardContent,
                               .marchReward = quest->marchRewardContent});
            flag->setDataIndex(quest->getLordQuestId());
            flag->setName("Flag_" + std::to_string(index));
            // Flags with a status of 1 or more stand above the others, and within a group later
            // quests above earlier ones: index 3 gets 2003 or 1003.
            flag->setLocalZOrder((quest->getStatus() >= 1 ? 2000 : 1000) + index);
            positions[index] = position;
            flag->setPosition(position);
            mapWidget->addChild(flag);
            flagWidgets.push_back(flag);
        }
        // A group that produced no flags does not wipe the places stored before.
        if (!positions.empty()) questData->setMarkCurLordQuestMapAxisMap(positions);
        game::ui::setText(mapWidget, "Label_2", "151002", "%d", shownLevel);
        showProgress();
    }

    engine::Widget* refresh = ui_get_child_widget(mapWidget, "Button_11");
    if (VERIFY(refresh)) {
        game::ui::setButtonText(mapWidget, "Button_11", "B100120");
        if (auto* button = dynamic_cast<engine::Button*>(refresh)) button->setTitleFontSize(kButtonFontSize);
        // The button shows when the feature is open, or when the player still holds at least one
        // scroll.
        refresh->setVisible(refreshSwitchOpen || ItemController::getItemNum(kRefreshItem) >= 1);
    }
    // The layout state with the map alone. updateBottomRewardWidget returns to it before placing a
    // panel, so successive panels take the same spot and do not lengthen the list.
    savedCursorY = cursorY;
    savedContentHeight = actualHeight;
    resize();
    // This timer also starts the cycle through several requirements, so without it the first
    // requirement stays on show.
    if (refreshTime > 0 && refreshTime >= server_timestamp())
        schedule(&LordQuestMainScrollLayer::doRefreshCDTimesSecs, engine::Timing(1.0f));
}

// Applies its rules in order to the whole parts of the coordinates. For (50, 490), the height
// falls to 480.5 and x becomes 84 plus an offset, say 89.5; that lies in the corner box tested
// last, so x ends between 145 and 177.5.
void LordQuestMainScrollLayer::keepOffHead(engine::Vec2& position) {
    if (const auto y = static_cast<int32_t>(position.y); y >= 488 && y <= 493) position.y = 480.5f;
    if (const auto x = static_cast<int32_t>(position.x); x >= 554 && x <= 557) position.x = 544.5f;
    if (static_cast<int32_t>(position.x) <= 84) position.x = 84 + offset(kOffsetsA);
    // Read again, because the lines above may have moved the place into the box.
    const auto x = static_cast<int32_t>(position.x);
    const auto y = static_cast<int32_t>(position.y);
    if (x >= 84 && x <= 140 && y >= 434 && y <= 490) position.x = 145 + offset(kOffsetsD);
}

// Needs groupData to be set; refreshUIView calls it inside that check. It also sets requireType,
// which decides whether the timer may start the requirement cycle.
void LordQuestMainScrollLayer::showProgress() {
    const int32_t level = groupData->getLevel();
    const int32_t levelMax = groupData->getLevelMax();
    if (level >= levelMax) {
        game::ui::setText(mapWidget, "Label_3", "151014");
        setPercent(mapWidget, lordQuestMainPercentOf(level, levelMax));
        // At the top level nothing is required, and type 0 keeps the cycle from starting.
        requireType = 0;
        return;
    }
    const auto row = LordLevel::getLordLevelDescByLevel(level);
    requireType = row ? row->getLL_RequireType() : 0;
    const std::string content = row ? row->getLL_RequireContent() : "";
    const auto show = [this](int64_t count, int64_t need) {
        game::ui::setText(mapWidget, "Label_3", "151003", "%lld|%lld", static_cast<long long>(count),
                          static_cast<long long>(need));
        setPercent(mapWidget, lordQuestMainPercentOf(count, need));
    };
    if (requireType == 1) {
        // For this type the content is a single number. An empty content reads as 0, which leaves
        // the bar empty.
        show(groupData->getQuestUpgradeNum(), std::atoll(content.c_str()));
    } else if (requireType == 3) {
        const std::vector<int64_t> numbers = lordQuestRequirementNumbers(content);
        // Here the second number of the content is the need; with fewer than two, the label and
        // bar stay as they are.
        if (numbers.size() >= 2) show(groupData->getMonsterUpgradeNum(), numbers[1]);
    } else if (requireType == 2) {
        // The content is a list of parts divided by a bar sign, and the second number of each is a
        // need. Parts with fewer than two numbers are dropped, so the cycle may have fewer steps
        // than the content has parts.
        for (const std::string& part : string_split(content, "|")) {
            const std::vector<int64_t> pair = lordQuestRequirementNumbers(part);
            if (pair.size() >= 2) requirementValues.push_back(static_cast<int32_t>(pair[1]));
        }
        if (!requirementValues.empty()) {
            requirementIndex = 0;
            // The cycle itself begins at the next tick of doRefreshCDTimesSecs; until then the
            // first need is shown.
            startCycle = true;
            show(0, requirementValues.front());
            setPercent(mapWidget, 0);
        }
    }
}

void LordQuestMainScrollLayer::doRefreshCDTimesSecs(float) {
    if (!mapWidget) return;
    game::ui::setText(mapWidget, "Label_1", "151001", "%s", getTimestampDeviationString(refreshTime, true).c_str());
    if (rewardPanel && rewardPanel->isVisible())
        game::ui::setText(rewardPanel, "Label_2", "151011", "%s",
                          getTimestampDeviationString(selectedEndTime, true).c_str());
    // The mark is cleared at once, so the timer starts the cycle a single time. From then on each
    // turn starts the next.
    if (startCycle && requireType == 2 && !requirementValues.empty()) {
        startCycle = false;
        requirementIndex = 0;
        if (engine::Widget* bar = ui_get_child_widget(mapWidget, "ProgressBar_1")) bar->stopAllActions();
        if (engine::Widget* label = ui_get_child_widget(mapWidget, "Label_3")) label->stopAllActions();
        startRequirementCycle();
    }
}

void LordQuestMainScrollLayer::startRequirementCycle() { showUpgradeTypeUIChange(requirementValues); }

// Shows one need with a count of 0, then fades it out and calls itself for the next. With two
// values the index goes 0, 1, 0 and so on.
void LordQuestMainScrollLayer::showUpgradeTypeUIChange(const std::vector<int32_t>& values) {
    if (!mapWidget || values.empty()) return;
    const size_t index = static_cast<size_t>(requirementIndex) % values.size();
    game::ui::setText(mapWidget, "Label_3", "151003", "0|%d", values[index]);
    setPercent(mapWidget, 0);
    const int32_t next = static_cast<int32_t>((index + 1) % values.size());
    engine::Widget* bar = ui_get_child_widget(mapWidget, "ProgressBar_1");
    engine::Widget* label = ui_get_child_widget(mapWidget, "Label_3");
    // The callback runs about seven seconds later, when the map may be gone, so it holds a weak
    // pointer and its own copy of the values.
    engine::Weak<LordQuestMainScrollLayer> self(this);
    if (bar) {
        bar->runAction(engine::sequence(engine::fadeIn(1), engine::delay(5), engine::fadeOut(1),
                                        engine::call([self, next, values] {
                                            if (LordQuestMainScrollLayer* map = self.get()) {
                                                map->requirementIndex = next;
                                                map->showUpgradeTypeUIChange(values);
                                            }
                                        })));
    }
    // The label runs the same 1 + 5 + 1 seconds as the bar but carries no callback: the bar alone
    // moves the cycle on.
    if (label) label->runAction(engine::sequence(engine::fadeIn(1), engine::delay(5), engine::fadeOut(1)));
}

bool LordQuestMainScrollLayer::onClick(engine::Touch* touch) {
    // While a claim or trip is waiting for its answer the tap is swallowed, so no second request
    // and no other selection can begin.
    if (requestButton && isBusy(requestButton)) return true;
    if (!mapWidget) return false;
    engine::Widget* refresh = ui_get_child_widget(mapWidget, "Button_11");
    if (refresh && refresh->isVisible() && ui_button_is_clicked(refresh, touch)) {
        // The dialog's confirmation uses a scroll that the player holds; without one, it is bought and used at once
        // after the purchase confirmation.
        ItemController::getInstance()->showBuyItemConfigWnd(
            kRefreshItem,
            [] {
                game::ui::useOrBuyItem(kRefreshItem, [] {
                    if (ItemController::getItemNum(kRefreshItem) >= 1) {
                        UserManager::getInstance()->doUseItem(kRefreshItem, 1, 0);
                    } else {
                        UserManager::getInstance()->doBuyItemDirectly(kRefreshItem, 1, true);
                    }
                    // Tells the next refreshUIView to drop the stored places, since the quests on
                    // the flags will be different ones.
                    QuestDataManager::getInstance()->lordQuestMapRefreshPending = true;
                });
            },
            1, "A10002");
        return true;
    }
    if (engine::Widget* badge = ui_get_child_widget(mapWidget, "Image_2"); badge && ui_is_clicked(badge, touch)) {
        LordQuestLevelDetailLayer::showLordQuestLevelDetail(shownLevel);
        return true;
    }
    // A panel still hidden behind the first selection's effect is not filled yet, so its button
    // must not react.
    if (rewardPanel && rewardPanel->isVisible()) {
        engine::Widget* button = ui_get_child_widget(rewardPanel, "Button_10");
        if (button && button->isVisible() && ui_button_is_clicked(button, touch)) {
            sendPanelRequest();
            return true;
        }
    }
    for (FlagWidget* flag : flagWidgets) {
        if (!flag->onClick(touch)) continue;
        updateBottomRewardWidget(flag->getInfo(), flag);
        return true;
    }
    return false;
}

void LordQuestMainScrollLayer::sendPanelRequest() {
    engine::Widget* button = ui_get_child_widget(rewardPanel, "Button_10");
    if (!button) return;
    // The mark dims the button and keeps the map's taps away until the answer, a refusal or its wait.
    if (selectedStatus == LordQuestData::kClaimable && selectedUniqueId > 0) {
        requestButton = button;
        // The claimed quest is remembered apart from the selection, which may have changed by the
        // time the answer comes.
        claimUniqueId = selectedUniqueId;
        showBusy(button, note::kUiGetLordQuestRewardOk, note::kUiGetLordQuestRewardError);
        UserManager::getInstance()->doLordQuestGetReward(selectedUniqueId);
    } else if (selectedStatus == LordQuestData::kUnfinished && selectedUniqueId >= 1) {
        requestButton = button;
        // onLordQuestGotoRequestOK finds the tile to travel to by this id.
        tripUniqueId = selectedUniqueId;
        showBusy(button, note::kUiGotoLordQuestRefreshInfoOk, note::kUiGotoLordQuestRefreshInfoError);
        UserManager::getInstance()->doGotoLordQuestRefreshInfo(selectedUniqueId);
    }
}

void LordQuestMainScrollLayer::updateBottomRewardWidget(const FlagItemInfo& info, FlagWidget* tapped) {
    const auto row = LordQuest::getLordQuestDescByLordQuestId(info.lordQuestId);
    // A tap on the quest already selected changes nothing, and neither does a quest without a
    // config row.
    if (!row || info.uniqueId == selectedUniqueId) return;
    for (FlagWidget* flag : flagWidgets) {
        if (flag == tapped) continue;
        flag->stopAllActions();
        flag->setScale(FlagWidget::kScale);
    }
    // The selection is shown by size: the tapped flag grows while the loop above has put the
    // others back to their normal scale.
    if (tapped) tapped->runAction(engine::scaleTo(kFlagTapSeconds, FlagWidget::kSelectedScale));

    // The panel is built anew under the map; the old one stays in view until the new one shows.
    if (rewardPanelCopy) rewardPanelCopy->removeFromParent();
    rewardPanelCopy = rewardPanel;
    rewardPanel = nullptr;
    cursorY = savedCursorY;
    actualHeight = savedContentHeight;
    addWidget(container, rewardPanel, kPanelLayout);
    if (!VERIFY(rewardPanel)) return;
    rewardPanel->setAnchorPoint(engine::anchors::kBottomLeft);
    rewardPanel->setPosition({0, cursorY - kPanelHeight});
    cursorY -= kPanelHeight;
    actualHeight += kPanelHeight;
    resize();
    // Stays hidden until showPanel fills it, so the bare layout is never seen.
    rewardPanel->setVisible(false);
    // The request button belonged to the panel that goes.
    requestButton = nullptr;

    // The quest's data is captured by copy, because on a first selection this runs only after the
    // effect has ended, when the flag it came from may no longer exist.
    const auto showPanel = [this, id = info.lordQuestId, info] {
        if (!rewardPanel) return;
        rewardPanel->setVisible(true);
        refreshSetRewardInfoUI(id, info);
        if (rewardPanelCopy) rewardPanelCopy->removeFromParent();
        rewardPanelCopy = nullptr;
        // Cleared only once a panel has shown. A different flag tapped while the first effect
        // still plays is therefore treated as a first selection too.
        firstSelection = false;
    };
    // Removes the effect of the previous selection, whether it had ended or not, before a new one
    // takes its place.
    if (rewardEffect) {
        rewardEffect->removeFromParent();
        rewardEffect = nullptr;
    }
    const engine::Vec2 at = rewardPanel->getPosition();
    const bool first = firstSelection;
    rewardEffect = ArmatureWidget::create(first ? "ui_quest_eff01" : "ui_quest_eff02");
    engine::ArmatureAnimation* animation = rewardEffect ? rewardEffect->getAnimation() : nullptr;
    if (!first || !animation) {
        // Later selections fill at once; so does a first one whose effect cannot play.
        if (rewardEffect && !animation) rewardEffect = nullptr;
        if (rewardEffect) {
            rewardEffect->setAnchorPoint(engine::anchors::kBottomLeft);
            rewardEffect->setPosition({at.x + 10, at.y - kPanelHeight / 2 + 40});
            rewardEffect->setTag(kRewardEffectTag);
            container->addChild(rewardEffect, kRewardEffectTag);
            rewardEffect->play(first ? "ui_quest_eff01" : "ui_quest_eff02", -1, 0);
        }
        effectDone = true;
        showPanel();
        return;
    }
    rewardEffect->setAnchorPoint(engine::anchors::kBottomLeft);
    rewardEffect->setPosition(at);
    rewardEffect->setTag(kRewardEffectTag);
    container->addChild(rewardEffect, kRewardEffectTag);
    engine::Weak<LordQuestMainScrollLayer> self(this);
    animation->setMovementEventCallFunc(
        [self, showPanel](engine::Armature*, engine::MovementEvent event, const std::string&) {
            LordQuestMainScrollLayer* map = self.get();
            // Other movement events are passed over; the panel waits for the end of the animation.
            if (!map || event != engine::MovementEvent::Complete) return;
            map->effectDone = true;
            if (map->rewardEffect) map->rewardEffect->removeFromParent();
            // The pointer is cleared before the panel shows, so that the next selection does not
            // remove the same effect again.
            map->rewardEffect = nullptr;
            showPanel();
        });
    rewardEffect->play("ui_quest_eff01", -1, 0);
}

// Fills a newly built panel and makes its quest the selected one. The id and status stored here
// are what sendPanelRequest acts on, and the end time is what the timer counts down.
void LordQuestMainScrollLayer::refreshSetRewardInfoUI(int32_t lordQuestId, const FlagItemInfo& info) {
    const auto row = LordQuest::getLordQuestDescByLordQuestId(lordQuestId);
    if (!rewardPanel || !row) return;
    rewardIcons.clear();
    // The clones belong to the icons of the panel shown before.
    for (auto& [name, clone] : flyClones) clone->release();
    flyClones.clear();
    selectedEndTime = info.endTime;
    selectedUniqueId = info.uniqueId;
    selectedStatus = info.status;

    // Each text takes the lines it needs, and what stands below it moves down by its extra height.
    const float name = grownText(rewardPanel, "Label_1", tr(row->getLQ_QuestName()), 27);
    moveDown(rewardPanel, {"Image_Line1", "Image_Line2", "Image_Line3", "Label_2", "Label_3", "Label_4"}, name);
    const float time =
        grownText(rewardPanel, "Label_2",
                  game::ui::getText("151011", "%s", getTimestampDeviationString(selectedEndTime, true).c_str()), 27);
    moveDown(rewardPanel, {"Image_Line2", "Image_Line3", "Label_3", "Label_4"}, time);
    const float about = grownText(rewardPanel, "Label_3", tr(row->getLQ_QuestDes()), 60);
    moveDown(rewardPanel, {"Image_Line3", "Label_4"}, about);
    const float title = grownText(rewardPanel, "Label_4", tr("151012"), 27);
    engine::Widget* rewards = ui_get_child_widget(rewardPanel, "Panel_2");
    // The reward row is not in the lists above, so it moves once by the whole sum: growths of 27,
    // 0, 20 and 0 lower it by 47.
    if (rewards) rewards->setPositionY(rewards->getPositionY() - (name + time + about + title));

    engine::Widget* button = ui_get_child_widget(rewardPanel, "Button_10");
    engine::Widget* received = rewardPanel->getChildByTag(kReceivedCopyTag)
                                   ? static_cast<engine::Widget*>(rewardPanel->getChildByTag(kReceivedCopyTag))
                                   : nullptr;
    if (button) {
        // For status 3 a copy of the name label, with its own text, takes the place of the button,
        // which is hidden further down.
        if (info.status == 3 && !received) {
            if (engine::Widget* nameLabel = ui_get_child_widget(rewardPanel, "Label_1")) {
                received = widget_clone(nameLabel);
                if (received) {
                    received->setTag(kReceivedCopyTag);
                    received->setAnchorPoint(engine::anchors::kMiddle);
                    received->setPosition(button->getPosition());
                    rewardPanel->addChild(received);
                    if (auto* text = dynamic_cast<engine::Text*>(received)) game::ui::writeText(text, tr("151017"));
                }
            }
        }
        if (received) received->setVisible(info.status == 3);
        if (info.status == LordQuestData::kClaimable || info.status == LordQuestData::kUnfinished) {
            game::ui::setButtonText(rewardPanel, "Button_10",
                                    info.status == LordQuestData::kClaimable ? "B100058" : "B100071");
            if (auto* title = dynamic_cast<engine::Button*>(button)) title->setTitleFontSize(kButtonFontSize);
            button->setVisible(true);
        } else {
            button->setVisible(false);
        }
    }

    if (!rewards) return;
    rewards->removeAllChildren();
    const std::vector<RewardContent::RewardInfo> entries =
        info.reward ? info.reward->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    const float n = static_cast<float>(entries.size());
    const float room = rewards->getContentSize().width;
    // Icons are spread over the full width when they fit: three in a width of 400 leave (400 -
    // 240) / 2 = 80 between them and stand at 0, 160 and 320. A single icon, or more than fit,
    // uses a gap of 10; the size test also avoids dividing by zero.
    const float spacing =
        entries.size() > 1 && room >= kRewardIconWidth * n ? (room - kRewardIconWidth * n) / (n - 1) : 10;
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Widget* item = nullptr;
        addWidget(rewards, item, kRewardItemLayout);
        if (!item) continue;
        const float k = static_cast<float>(i);
        item->setAnchorPoint(engine::anchors::kBottomLeft);
        item->setPosition({std::trunc(kRewardIconWidth * k + spacing * k), 0});
        const std::string& icon = entries[i].icon;
        game::ui::setImage(item, "Image_2", icon.empty() ? kItemDefault : icon);
        // Keyed by icon name, so rewards with the same icon share one entry, the last of them, and
        // one flight.
        if (engine::Widget* image = ui_get_child_widget(item, "Image_2")) rewardIcons[icon] = image;
    }
}

// Makes a hidden clone of each reward icon for the popup layer to fly, and keeps a reference to
// each until the next call, the next filled panel or the destructor.
game::ui::FlyWidgets LordQuestMainScrollLayer::getFlyWidgets() {
    for (auto& [name, clone] : flyClones) clone->release();
    flyClones.clear();
    game::ui::FlyWidgets icons;
    for (const auto& [name, icon] : rewardIcons) {
        engine::Widget* clone = widget_clone(icon);
        if (!clone) continue;
        clone->setVisible(false);
        clone->setName("_icon");
        // The clone has no parent yet, so its place is given in world coordinates and not in those
        // of the reward item.
        const engine::Vec2 world =
            icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
        clone->setPosition({world.x - kFlyLeft, world.y});
        // Without a parent nothing else is sure to keep the clone alive; the matching release goes
        // through flyClones.
        clone->retain();
        flyClones[name] = clone;
        icons[clone] = name;
    }
    return icons;
}

void LordQuestMainScrollLayer::clearRequest() { requestButton = nullptr; }

// Flags keep their stored places here, unless a used refresh item has left its pending mark.
void LordQuestMainScrollLayer::onLordQuestDataChange(engine::Payload) { refreshUIView(false); }

void LordQuestMainScrollLayer::onLordQuestGetRewardOK(engine::Payload) {
    clearRequest();
    // The panel shown may be another quest's by now (chosen after the wait ran out), or none (the board was built
    // anew): its icons are not what the claim brought.
    const bool ownPanel = std::exchange(claimUniqueId, -1) == selectedUniqueId;
    const auto icons = ownPanel ? getFlyWidgets() : game::ui::FlyWidgets{};
    PopupLayer* popup = UIManager::getInstance()->getPopupLayer();
    if (icons.empty() || !popup) {
        // No flight ends to build the board anew: it shows the claimed quest now, not a reward still to claim.
        refresh();
        return;
    }
    // The board is rebuilt when this notification arrives, not now, so the icons' panel stays in
    // view during the flight.
    popup->flyIconsFast(icons, note::kUiFlyRewardIconsOk);
}

void LordQuestMainScrollLayer::onLordQuestGotoRequestOK(engine::Payload) {
    clearRequest();
    // The group is read anew from the manager, since the answer may have changed it. If the quest
    // is no longer in it, no trip is made.
    const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData;
    if (!group) return;
    for (const auto& quest : group->getLordQuestVecs()) {
        if (quest->getUniqueId() != tripUniqueId) continue;
        WorldController::getInstance()->goToWorldMapFromUI(
            {static_cast<float>(quest->getPosX()), static_cast<float>(quest->getPosY()),
             static_cast<float>(GameUser::getInstance()->getWorldServerId())});
        return;
    }
}

// The mark has lit the button again; the map only forgets the request.
void LordQuestMainScrollLayer::onLordQuestGetRewardError(engine::Payload) {
    clearRequest();
    claimUniqueId = -1;
}

// The trip's id may stay: the next trip request overwrites it before it is used.
void LordQuestMainScrollLayer::onLordQuestGotoRequestError(engine::Payload) { clearRequest(); }

void LordQuestMainScrollLayer::onLordQuestUpgradeRadarOK(engine::Payload) { refresh(); }

void LordQuestMainScrollLayer::refresh() {
    if (!mapWidget || !ui_get_child_widget(mapWidget, "Image_2")) return;
    const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData;
    // New places are drawn only when the level has risen since the board was built. With 4 shown
    // and 5 in the group the flags move; a second notification then finds 5 shown and keeps them.
    refreshUIView(group && shownLevel < group->getLevel());
}

// The screen.

LordQuestMainLayer::~LordQuestMainLayer() {
    if (scrollLayer) scrollLayer->removeFromParent();
}

bool LordQuestMainLayer::init() {
    readFlagPicturesAhead();
    setContentSize(visibleSize_);
    addUIMenu("151000");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    if (rootWidget) game::ui::setImage(rootWidget, "Image_123_0", "lord_quest_bg");
    // The list's init sends the request for the group, so it comes after the reading of the flag
    // pictures has begun.
    scrollLayer = LordQuestMainScrollLayer::create();
    // A screen without its list counts as failed.
    if (!scrollLayer) return false;
    game::ui::hangListLayer(this, scrollLayer, 400);
    mask = game::ui::addMask(this, visibleSize_);
    return true;
}
