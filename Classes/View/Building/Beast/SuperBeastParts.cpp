/*
 * Loads the layouts and pictures of the super beast screens, measures tip bubbles, draws level
 * digits and experience, and sends the roll, save and lock of trial attributes. Nothing here keeps
 * state between calls: the beast is looked up from its row id each time, and an animation lives in
 * a slot that the caller owns. Effect lists come in as text and leave as parsed entries. Requests
 * go through BuildingManager: a roll or a save is sent from a window's callback, a lock either at
 * once or after one confirmation.
 */
#include "Classes/View/Building/Beast/SuperBeastParts.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace game::beast {

using game::ui::Fill;

namespace {

constexpr char kSheetTexture[] = "plist/ironsmith-0.pvr.ccz";
constexpr char kSheetPlist[] = "plist/ironsmith-0.plist";
constexpr float kDigitScale = 0.4f;
constexpr float kDigitOffset = 3;

// An item without a record counts as 0, so callers can compare the count without a null check.
int32_t heldItems(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

BuildingManager& requests() { return *BuildingManager::getInstance(); }

// Text that does not start with a number gives 0 instead of an exception, here and in numberOf.
int32_t wholeOf(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

double numberOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

engine::Widget* addLayout(engine::Node* parent, const std::string& layout, engine::Vec2 position) {
    constexpr std::string_view kFolder = "new/";
    // Both spellings reach the same layout: "new/super_monster_04_1" is cut to
    // "super_monster_04_1", and a name without the folder passes unchanged.
    const std::string_view name = std::string_view(layout).starts_with(kFolder)
                                      ? std::string_view(layout).substr(kFolder.size())
                                      : std::string_view(layout);
    return game::ui::createWidget(parent, std::string(name), position);
}

void preloadIronsmithSheet() {
    ThreadSafeFileUtils* files = ThreadSafeFileUtils::getInstance();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(files->getResourcePath(kSheetPlist),
                                                                     files->getResourcePath(kSheetTexture));
}

void setTipText(engine::Widget* tip, const std::string& text) {
    // The bubble's width and alignment first, then the finished text.
    setEmptyTipText(tip, "");
    engine::Text* label = ui_get_child_text(tip, "Label_4");
    if (!label) return;
    game::ui::setMultiLineText(label, text, {.growParent = true, .raw = true});
}

float tipHeight(const engine::Widget* tip) {
    constexpr float kTipMargin = 16;
    // The cast is there for the lookup's parameter; the label is only measured. A text 60 high
    // gives 76, a tip without the label gives its own height, and a null tip gives 0.
    const engine::Widget* label = tip ? ui_get_child_widget(const_cast<engine::Widget*>(tip), "Label_4") : nullptr;
    if (label) return label->getContentSize().height + kTipMargin;
    return tip ? tip->getContentSize().height : 0;
}

void placeTipText(engine::Widget* tip, engine::Vec2 middle) {
    if (!tip) return;
    const engine::Widget* label = ui_get_child_widget(tip, "Label_4");
    float offset = 0;
    if (label) {
        // The middle of the text in the tip's own coordinates, whatever the label's anchor. With a
        // tip 100 high anchored at 0.5 and a label 40 high anchored at 1 and placed at y 80, the
        // middle is 60 and the offset 10 at scale 1, so the tip is set 10 below the wanted point.
        const float labelMiddle =
            label->getPosition().y + (0.5f - label->getAnchorPoint().y) * label->getContentSize().height;
        offset = (labelMiddle - tip->getAnchorPoint().y * tip->getContentSize().height) * tip->getScaleY();
    }
    tip->setPosition({middle.x, middle.y - offset});
}

int32_t Owned::type() const { return row ? row->getType() : 0; }

Owned ownedSuperBeast(int32_t monsterId) {
    Owned owned{SuperBeastConfig::getSuperBeastConfig(monsterId), nullptr};
    // The record is found by type, which comes from the row, so an unknown id leaves both pointers
    // null. The row can be there without the record; test the whole Owned before reading the
    // beast.
    if (owned.row) owned.beast = BuildingDataManager::getInstance()->getBeastiaryData(owned.row->getType());
    return owned;
}

std::vector<EffectEntry> effectEntries(const std::string& list, size_t parts) {
    std::vector<EffectEntry> entries;
    for (const std::string& entry : string_split(list, "|")) {
        const std::vector<std::string> fields = string_split(entry, ";");
        // An entry with another number of fields is dropped whole. With 3 parts "7;1;3" gives id 7
        // and the values 1 and 3, while "7;1" is skipped, so callers may index up to parts - 2
        // unchecked.
        if (fields.size() != parts) continue;
        EffectEntry parsed{wholeOf(fields[0]), {}};
        if (!EffectDesc::getEffectDesc(parsed.id)) continue;
        for (size_t field = 1; field < parts; ++field) parsed.values.push_back(numberOf(fields[field]));
        entries.push_back(std::move(parsed));
    }
    return entries;
}

int32_t experiencePercent(int64_t current, int64_t span) {
    if (span == 0) return current > 0 ? 100 : 0;
    // The fraction is cut off and the result kept in range: 30 of 120 gives 25, and 150 of 120
    // gives 100. A span of 0 has to be handled before this division.
    return std::clamp(static_cast<int32_t>(static_cast<double>(current) * 100.0 / static_cast<double>(span)), 0, 100);
}

void fillExperience(engine::Widget* part, const std::string& label, const std::string& bar,
                    const BeastiaryData& beast) {
    const int32_t type = beast.getBeastId();
    const int32_t current = BeastiaryData::getLevelExp(beast.getLevel(), beast.getExp(), type);
    const int32_t span = BeastiaryData::getLevelMaxExp(beast.getLevel(), type);
    const bool top = BeastiaryData::isReachMaxLv(beast.getLevel(), type);
    // At the top level a fixed text takes the place of the numbers, but the bar is still filled
    // from them.
    game::ui::fill(part, {top ? Fill::key(label, "144526")
                              : Fill::text(label, tr(num_to_english_text(current) + "/" + num_to_english_text(span))),
                          Fill::percent(bar, static_cast<float>(experiencePercent(current, span)))});
}

void drawLevelDigits(engine::Widget* panel, int32_t level) {
    if (!panel) return;
    // The digits are rebuilt from nothing on each call, so the panel must not hold other children
    // that should stay.
    panel->removeAllChildren();
    const engine::Size size = panel->getContentSize();
    std::vector<engine::Sprite*> digits;
    float total = 0;
    for (const char digit : std::to_string(level)) {
        engine::Sprite* image =
            engine::Sprite::createWithSpriteFrameName(std::string("multiplier_icon_") + digit + ".png");
        if (!image) continue;
        image->setScale(kDigitScale);
        image->setAnchorPoint({0, 0.5f});
        image->setPositionY(size.height * 0.5f);
        panel->addChild(image);
        digits.push_back(image);
        total += image->getContentSize().width * kDigitScale;
    }
    // The start needs the total width, hence the second pass. In a panel 100 wide, two digits of
    // 50 at scale 0.4 take 40, so they start at 33 and 53.
    float x = (size.width - total) * 0.5f + kDigitOffset;
    for (engine::Sprite* image : digits) {
        image->setPositionX(x);
        x += image->getContentSize().width * kDigitScale;
    }
}

void placeIdleAnimation(engine::Node* parent, ArmatureWidget*& slot, const std::string& name, engine::Vec2 position,
                        float scale) {
    // The same name leaves the running animation as it is, with its old position and scale.
    // Another name removes it and empties the slot before the new one is made; an empty name just
    // removes it.
    if (slot && slot->getName() != name) {
        slot->removeFromParent();
        slot = nullptr;
    }
    if (slot || name.empty() || !parent) return;
    slot = ArmatureWidget::create(name);
    if (!slot) return;
    // The name is what the next call compares with, so without it the animation would be replaced
    // each time.
    slot->setName(name);
    slot->play(kIdleMovement, engine::ArmatureAnimation::kAsInData, 1);
    slot->setScale(scale);
    slot->setPosition(position);
    parent->addChild(slot, kAnimationZOrder);
}

int32_t lockedCount(const std::vector<TmpEvolveProperty>& properties, int32_t quality) {
    return static_cast<int32_t>(std::ranges::count_if(properties, [&](const TmpEvolveProperty& property) {
        return property.getLock() != 0 && (quality == kNoQuality || property.getQua() == quality);
    }));
}

std::vector<int32_t> idsAfterToggle(const std::vector<TmpEvolveProperty>& properties, int32_t tapped, int32_t quality,
                                    bool* locking) {
    std::vector<int32_t> ids;
    *locking = false;
    for (const TmpEvolveProperty& property : properties) {
        // Attributes of other qualities stay out of the list. With 1 and 2 locked, a tap on 3
        // gives 1, 2, 3 and sets locking; a tap on 2 gives just 1 and leaves it false.
        if (quality != kNoQuality && property.getQua() != quality) continue;
        const bool locked = property.getLock() != 0;
        if (property.getId() == tapped) {
            if (!locked) {
                ids.push_back(property.getId());
                *locking = true;
            }
        } else if (locked) {
            ids.push_back(property.getId());
        }
    }
    return ids;
}

void rollAgain(int32_t type, int32_t quality, int32_t locked) {
    // No lock costs 1, three locks cost 8. The clamp keeps the shift within a positive 32-bit
    // number.
    const int32_t cost = 1 << std::clamp(locked, 0, 30);
    const auto send = [type, quality] { requests().doResetSuperBeastTmpEvolveProp(type, quality); };
    ItemController::getInstance()->showBuyItemConfigWnd(
        kRollItem,
        [cost, send] {
            // The stock is counted when the player confirms, not when the window opens, as it may
            // have changed in between.
            if (heldItems(kRollItem) >= cost) return send();
            const auto item = ItemConfig::getItemConfig(kRollItem);
            if (!item || !hasEnoughCoins(item->getPrice())) return;
            UIManager::getInstance()->showConfirm(getBuyItemConfirmString(kRollItem, 0), item->getPrice(),
                                                  engine::call(send), nullptr);
        },
        cost, tr("200715", cost));
}

void saveRoll(int32_t type, int32_t quality) {
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A20015", engine::call([type, quality] {
            // The second question is asked from the first one's callback, so the request needs
            // both answers.
            WindowController::getInstance()->showConfirmLeftWindow(
                "A10009", "A20016",
                engine::call([type, quality] { requests().doSaveSuperBeastTmpEvolveProp(type, quality); }));
        }));
}

void lockAttributes(int32_t type, const std::vector<int32_t>& ids, int32_t quality, bool locking) {
    // The ids are captured by copy because the confirmation may come after the caller's vector is
    // gone.
    const auto send = [type, ids, quality] { requests().doLockSuperBeastTmpEvolveProp(type, ids, quality); };
    if (!locking) return send();
    // The list already holds the attribute being locked, so this is the price of a roll
    // afterwards: with two locked, locking a third shows 8.
    const int32_t cost = 1 << std::clamp(static_cast<int32_t>(ids.size()), 0, 30);
    WindowController::getInstance()->showConfirmWindow("A10008", tr("A20014", cost), engine::call(send));
}

}  // namespace game::beast
