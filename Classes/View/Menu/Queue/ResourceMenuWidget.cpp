/*
 * Writes the village's resource and diamond amounts into text widgets that the caller hands in.
 * init stores the widgets, fills them once and then subscribes to both the update notification and
 * the frame tick; each path ends in updateResource. onClick tests a tap against the same entries.
 */
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"

#include <cmath>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kFrameLimit = 10000;
constexpr int32_t kRefreshFrames = 15;
/// Diamonds from here on show in the brief form.
constexpr double kBriefDiamonds = 1'000'000'000;
constexpr float kResourceMenuBlinkSeconds = 1.0f;

bool touches(engine::Node* node, const engine::Touch* touch) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    return widget && touch && widget->isHit(touch->getLocation());
}

}  // namespace

bool ResourceMenuWidget::init(const std::vector<Entry>& entries, engine::Widget* icon, engine::Text* text) {
    if (!engine::Widget::init()) return false;
    // try_emplace keeps the first entry when a resource type is listed twice.
    for (const auto& [type, entryIcon, entryText] : entries)
        resourceEntries.try_emplace(type, ResourceEntry{type, entryIcon, entryText, 0});
    diamondIcon = icon;
    diamondText = text;
    updateResource();
    observe(this, note::kUiResourceUpdated, &ResourceMenuWidget::onResourceUpdated);
    scheduleUpdate();
    return true;
}

void ResourceMenuWidget::onResourceUpdated(engine::Payload) { updateResource(); }

void ResourceMenuWidget::update(float) {
    // Counts from 1 to 10000 and starts over. As 10000 is no multiple of 15, the wrap stretches
    // one gap: after frame 9990 the next refresh comes 25 frames later.
    frameCount = frameCount % kFrameLimit + 1;
    if (frameCount % kRefreshFrames == 0) updateResource();
}

bool ResourceMenuWidget::onClick(engine::Touch* touch) {
    if (!isVisible()) return false;
    for (const auto& [type, entry] : resourceEntries) {
        if (!entry.icon || !entry.text || (!touches(entry.icon, touch) && !touches(entry.text, touch))) continue;
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            if (scene->getItemResourceLayer<TouchChainNode>()) scene->showItemResourceLayer();
        }
        // A hit counts as handled even when the scene or its layer is not there.
        return true;
    }
    return false;
}

void ResourceMenuWidget::updateResource() {
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) return;
    // Brings the village's amounts up to date before they are read below.
    village->updateResource();
    for (auto& [type, entry] : resourceEntries) {
        if (!entry.text) continue;
        entry.amount = std::floor(village->getResource(type));
        game::ui::writeText(entry.text, num_to_text(static_cast<int64_t>(entry.amount)));
        if (type != ResourceType::Food) continue;
        if (village->isFoodDecreasing()) {
            // Starts the blinking once; without this check each refresh would stack another
            // endless action.
            if (entry.text->getNumberOfRunningActions() == 0) {
                entry.text->runAction(engine::repeatForever(engine::sequence(
                    engine::tintTo(0, engine::colors::kRed), engine::delay(kResourceMenuBlinkSeconds),
                    engine::tintTo(0, engine::colors::kWhite), engine::delay(kResourceMenuBlinkSeconds))));
            }
        } else {
            // A blink may be stopped halfway to red, so the colour is put back as well.
            entry.text->setColor(engine::colors::kWhite);
            entry.text->stopAllActions();
        }
    }
    if (diamondText) {
        diamondAmount = std::floor(village->getDiamond());
        const auto amount = static_cast<int64_t>(diamondAmount);
        // 999,999,999 is still written in full; 1,000,000,000 is the first brief one.
        game::ui::writeText(diamondText, diamondAmount >= kBriefDiamonds
                                             ? num_to_english_brief_text(amount)
                                             : toThousandSeparatorString(static_cast<long long>(amount)));
    }
}
