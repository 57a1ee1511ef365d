/*
 * Paces what is sent to the server about timed quests, and shows hero experience with the player's
 * bonus in labels and in a tip. Both request functions keep their times in one process-wide
 * record, so screens that ask independently of each other share the same pause, and an arriving
 * list empties the record. The tip has an order of calls: addHeroXpTip loads it hidden with its
 * captions, fillHeroXpTip then writes the three amounts, and showing it is left to the screen that
 * owns it.
 */
#include "Classes/View/Quest/QuestWidgets.h"

#include <cmath>
#include <map>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace game::quest {

namespace {

/// How long an unanswered request for the timed quests keeps the next one back.
constexpr int64_t kTimedQuestRetryMs = 5000;
constexpr char kHeroXpTipLayout[] = "new/Popup_window_new_55_1";
constexpr int32_t kHeroXpTipZOrder = 501;

struct TimedQuestAsk {
    int64_t sentAt = 0;
    /// When each quest's end was last told, by its id.
    std::map<int32_t, int64_t> completing;
};

}  // namespace

void askForTimedQuests() {
    int64_t& sentAt = engine::processState<TimedQuestAsk>().sentAt;
    const int64_t now = client_timestamp();
    // A time of 0 means that no request is open. After one at 10,000 ms, an ask at 13,000 is
    // dropped and one at 15,000 goes out.
    if (sentAt > 0 && now - sentAt < kTimedQuestRetryMs) return;
    sentAt = now;
    UserManager::getInstance()->doGetDailyQuestList();
}

// Forgets the told ends together with the ask, so a quest that the new list still shows as ended
// can be told at once.
void timedQuestsArrived() { engine::processState<TimedQuestAsk>() = {}; }

void completeTimedQuest(int32_t questId) {
    const int64_t now = client_timestamp();
    // For a quest already in the map this inserts nothing and yields the earlier time, which the
    // pause is measured from.
    const auto [told, first] = engine::processState<TimedQuestAsk>().completing.try_emplace(questId, now);
    if (!first) {
        if (now - told->second < kTimedQuestRetryMs) return;
        told->second = now;
    }
    UserManager::getInstance()->doDailyQuestCompleted(questId);
}

int64_t boostedHeroXp(int64_t amount) {
    const double percent = EffectDataManager::getInstance()->heroXPEffectPercent;
    return withPercentBonus(static_cast<double>(amount), percent);
}

std::string heroXpBonusText() {
    return num_to_text<double>(EffectDataManager::getInstance()->heroXPEffectPercent) + "%";
}

void fillHeroXpTip(engine::Widget* tip, int64_t amount) {
    engine::Widget* values = tip ? ui_get_child_widget(tip, "Panel_03") : nullptr;
    if (!values) return;
    game::ui::fill(values, {ui::Fill::text("Label_01", toThousandSeparatorString(amount)),
                            ui::Fill::text("Label_02", heroXpBonusText()),
                            ui::Fill::text("Label_03", toThousandSeparatorString(boostedHeroXp(amount)))});
}

void showBoostedHeroXp(engine::Widget* parent, const char* label, int64_t amount) {
    engine::Text* text = parent ? ui_get_child_text(parent, label) : nullptr;
    if (!text) return;
    text->setVisible(true);
    game::ui::writeText(text, toThousandSeparatorString(boostedHeroXp(amount)));
    text->setTextColor(engine::colors::kGreen);
    HeroController::getInstance()->addColorHyperLink(text, engine::colors::kGreen, true);
}

void addHeroXpTip(engine::Node* parent, engine::Widget*& slot, float y) {
    // A filled slot is left as it is, so repeated calls add no second tip.
    if (slot || !parent) return;
    createWidget(slot, kHeroXpTipLayout, {0, y});
    if (!slot) return;
    slot->setLocalZOrder(kHeroXpTipZOrder);
    slot->setVisible(false);
    parent->addChild(slot);
    game::ui::fill(slot, {ui::Fill::key("Label_Title", "W10027")});
    game::ui::fill(ui_get_child_widget(slot, "Panel_02"),
                   {ui::Fill::key("Label_01", "W10028"), ui::Fill::key("Label_02", "W10029"),
                    ui::Fill::key("Label_03", "W10030")});
}

}  // namespace game::quest
