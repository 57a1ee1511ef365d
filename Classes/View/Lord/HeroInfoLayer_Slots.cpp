// The hero page's equipment positions: the worn pieces with their gems, locks, countdowns and "new" badges, and the
// taps on them.

#include <array>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentPlacesLayer.h"
#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/Lord/OtherHeroEquipmentWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The position that each slot widget "weapon1" to "weapon7" shows.
constexpr std::array<int32_t, 7> kSlotPositions = {5, 1, 3, 6, 2, 4, 7};
/// The positions that share one type, whose badges go together.
constexpr int32_t kSharedSlotType = 4;
constexpr char kSlotTutorialName[] = "hero_weapon";
constexpr char kSlotDefaultIcon[] = "icon_equipment_0000";
constexpr float kBadgeFadeSeconds = 1.0F;
constexpr int32_t kBadgeBlinkTag = 7401;

// Accepts null, because callers pass on a widget lookup that may have found nothing.
void blinkBadge(engine::Widget* badge, bool blinking) {
    if (!badge) return;
    // Stopping by tag ends an earlier blink first, so repeated refreshes don't pile up blinks on
    // one badge, and its other actions go on.
    badge->stopActionByTag(kBadgeBlinkTag);
    badge->setVisible(blinking);
    if (!blinking) return;
    badge->setOpacity(0);
    engine::Action* blink = engine::repeatForever(engine::sequence(
        engine::fadeIn(kBadgeFadeSeconds), engine::delay(kBadgeFadeSeconds), engine::fadeOut(kBadgeFadeSeconds)));
    blink->setTag(kBadgeBlinkTag);
    badge->runAction(blink);
}

/// Both panels' "new" badges of a slot, stopped and hidden.
void hideBadges(engine::Widget* slot) {
    // The badge may be blinking on either panel, depending on whether the slot held a piece at its
    // last refresh, so both are stopped.
    for (const char* panel : {"Panel_a", "Panel_b"}) {
        if (engine::Widget* part = ui_get_child_widget(slot, panel))
            blinkBadge(ui_get_child_widget(part, "Image_n"), false);
    }
}

// The device clock corrected by the user's time difference; refreshCountdowns compares expiry
// dates with it.
int64_t serverTimeNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

}  // namespace

void HeroInfoLayer::buildSlots() {
    // Emptying the list lets the slots be built again without duplicates, but it invalidates
    // pointers that getEquipmentSlot returned earlier.
    slots.clear();
    for (size_t index = 0; index < kSlotPositions.size(); ++index) {
        engine::Widget* widget = ui_get_child_widget(equipmentPanel, "weapon" + std::to_string(index + 1));
        // The position comes from the widget's index and not from the list's length, so a missing
        // widget does not shift the ones after it.
        if (!widget) continue;
        slots.push_back({kSlotPositions[index], widget});
        if (index == 0) tutorialAnchors_[kSlotTutorialName] = widget;
    }
}

HeroInfoLayer::EquipmentSlot* HeroInfoLayer::getEquipmentSlot(int32_t pos) {
    // The result points into the slot list, so it holds only until that list changes; a position
    // without a widget gives null.
    const auto found = std::ranges::find(slots, pos, &EquipmentSlot::pos);
    return found == slots.end() ? nullptr : &*found;
}

// Counts by type, not by position: positions that share a type get the same number. Every owned
// piece of the type counts, with no test of whether it is worn.
int32_t HeroInfoLayer::getEquipmentCount(int32_t pos) const {
    const int32_t type = getEquipmentType(EquipmentPos(pos));
    int32_t count = 0;
    for (const auto& [id, piece] : EquipmentDataManager::getInstance()->getEquipmentDatas()) {
        const auto row = EquipmentConfig::getEquipmentConfig(piece->getEquipmentId());
        if (row && row->getType() == type) ++count;
    }
    return count;
}

General::EquipmentInfo HeroInfoLayer::getEquipmentInfo(int32_t pos) const {
    const auto hero = GameUser::getInstance()->getGeneral(heroUid);
    // An unknown hero gives a default-built record instead of an error.
    return hero ? hero->getEquipmentInfo(pos) : General::EquipmentInfo{};
}

bool HeroInfoLayer::isEffectOpen(int32_t type, int32_t typeCore) const {
    return game::forge::isFourthSocketOpen(type, typeCore);
}

std::string HeroInfoLayer::timeLeftText(int64_t expiry) const { return tr(getTimestampDeviationString(expiry, true)); }

void HeroInfoLayer::refreshSlots(const General& hero) {
    const std::vector<General::EquipmentInfo> infos = hero.getEquipmentInfos();
    // Positions start at 1 and the list at 0: position 5 reads infos[4], and the widget "weapon1"
    // shows it.
    for (int32_t pos = 1; pos <= static_cast<int32_t>(infos.size()); ++pos) {
        EquipmentSlot* slot = getEquipmentSlot(pos);
        if (!slot) continue;
        const General::EquipmentInfo& info = infos[static_cast<size_t>(pos - 1)];
        // This has to come before the badge is handled, because it sets the tag that decides below
        // whether the badge blinks.
        updateEquipmentSlot(*slot, info);
        const bool worn = info.equipmentId != 0 && EquipmentConfig::getEquipmentConfig(info.equipmentId);
        engine::Widget* panel = ui_get_child_widget(slot->widget, worn ? "Panel_a" : "Panel_b");
        blinkBadge(panel ? ui_get_child_widget(panel, "Image_n") : nullptr, slot->widget->getTag() == kNewBadgeTag);
    }
}

void HeroInfoLayer::updateEquipmentSlot(EquipmentSlot& slot, const General::EquipmentInfo& info) {
    const auto row = EquipmentConfig::getEquipmentConfig(info.equipmentId);
    // The tag is cleared on each refresh and must be earned again below, so a badge does not
    // outlive the new pieces that caused it.
    slot.widget->setTag(0);
    const bool worn = row && info.equipmentId != 0;
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(info.id);
    engine::Widget* own = ui_get_child_widget(slot.widget, "Panel_a");
    // One entry a slot: a refresh hands the slot's entry to the piece that it shows now.
    const auto countDown = [this, &slot](int32_t pieceId) {
        // The search goes by position, not by piece, so swapping the piece in a slot replaces its
        // entry instead of adding a second one.
        const auto entry = std::ranges::find(timedSlots, slot.pos, &std::pair<int32_t, int32_t>::second);
        if (entry == timedSlots.end()) {
            timedSlots.emplace_back(pieceId, slot.pos);
        } else {
            entry->first = pieceId;
        }
    };
    if (isSelfHero() && own) {
        // A worn piece has three cases here: type core 1 shows the fire and the countdown, an
        // owned piece with a magic formula shows the countdown without fire, and the rest show
        // neither. An empty slot also falls to the last case.
        if (row && row->getTypeCore() == 1 && worn) {
            fill(own, {Fill::shown("Image_fire"), Fill::shown("Image_time"), Fill::shown("Label_time")});
            // Without the owned record the slot keeps what it showed.
            if (!piece) return;
            countDown(piece->getId());
            fill(own, {Fill::text("Label_time", timeLeftText(piece->getExpirydate()))});
        } else if (piece && piece->getMagicFormulaId() >= 1 && worn) {
            fill(own, {Fill::hidden("Image_fire"), Fill::shown("Image_time"), Fill::shown("Label_time"),
                       Fill::text("Label_time", timeLeftText(piece->getExpirydate()))});
            countDown(piece->getId());
        } else {
            // Dropping the entry stops refreshCountdowns from following a piece that this slot no
            // longer counts down.
            std::erase_if(timedSlots, [&slot](const auto& entry) { return entry.second == slot.pos; });
            fill(own, {Fill::hidden("Image_fire"), Fill::hidden("Image_time"), Fill::hidden("Label_time")});
        }
    }
    if (isSelfHero()) {
        // The own hero's worn pieces use Panel_a and another player's use Panel_c; Panel_b is the
        // empty slot for both.
        fill(slot.widget, {Fill::shown("Panel_a", worn), Fill::shown("Panel_b", !worn), Fill::hidden("Panel_c")});
        const int32_t type = getEquipmentType(EquipmentPos(slot.pos));
        EquipmentDataManager* manager = EquipmentDataManager::getInstance();
        // The tag depends on what the player owns, not on what is worn: one owned piece of this
        // type with its new flag at 1 tags even an empty slot. Each such piece is also noted by id
        // with its type, which clearNewBadges reads to know whose flags to reset.
        for (const auto& [id, owned] : manager->getEquipmentDatas()) {
            const auto ownedRow = EquipmentConfig::getEquipmentConfig(owned->getEquipmentId());
            if (!ownedRow || ownedRow->getType() != type || owned->getNewFlag() != 1) continue;
            slot.widget->setTag(kNewBadgeTag);
            manager->heroSlotTags[owned->getId()] = ownedRow->getType();
        }
    } else {
        fill(slot.widget, {Fill::hidden("Panel_a"), Fill::shown("Panel_b", !worn), Fill::shown("Panel_c", worn)});
        hideBadges(slot.widget);
    }
    // Past this point the configuration row is known to exist, so the lines below use it without
    // testing it again.
    if (!worn) return;
    engine::Widget* shown = ui_get_child_widget(slot.widget, isSelfHero() ? "Panel_a" : "Panel_c");
    if (!VERIFY(shown)) return;
    fill(shown, {Fill::image("Image_lv", ResourceController::getQualityBackground(info.quality))});
    ImageDownloaderNode::downloadImage(shown, isSelfHero() ? "Image_eq" : "weapon3_icon", row->getIcon(),
                                       kSlotDefaultIcon, false);
    // Another player's slot ends with quality and icon; the gem sockets and the lock are filled
    // for the own hero alone.
    if (!isSelfHero()) return;
    const std::array<int32_t, 4> gems = {info.gem1, info.gem2, info.gem3, info.gem4};
    for (size_t k = 0; k < gems.size(); ++k) {
        const std::string socket = "Image_gem" + std::to_string(k + 1);
        // An id below 1 means no gem, and an id without a configuration is treated alike: the
        // socket's image is hidden.
        const auto gem = gems[k] >= 1 ? GemConfig::getGemConfig(gems[k]) : nullptr;
        if (gem) {
            fill(shown, {Fill::image(socket, gem->getIcon())});
        } else {
            fill(shown, {Fill::hidden(socket)});
        }
    }
    // The lock depends on the type and type core of the piece, so it is worked out anew whenever
    // the slot shows another one.
    fill(shown, {Fill::shown("Image_lock", !isEffectOpen(row->getType(), row->getTypeCore()))});
}

void HeroInfoLayer::refreshCountdowns() {
    const int64_t now = serverTimeNow();
    // A piece that is gone leaves its entry; the others go on counting.
    std::erase_if(timedSlots, [this, now](const std::pair<int32_t, int32_t>& entry) {
        const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(entry.first);
        EquipmentSlot* slot = getEquipmentSlot(entry.second);
        engine::Widget* own = slot ? ui_get_child_widget(slot->widget, "Panel_a") : nullptr;
        if (!piece || !own) return true;
        // The expiry moment itself counts as expired: with an expiry of 1000 the label is still
        // rewritten at 999, and at 1000 it is hidden and the entry goes.
        if (now < piece->getExpirydate()) {
            fill(own, {Fill::text("Label_time", timeLeftText(piece->getExpirydate()))});
            return false;
        }
        fill(own, {Fill::hidden("Label_time"), Fill::hidden("Image_time")});
        return true;
    });
}

void HeroInfoLayer::clearNewBadges(const EquipmentSlot& slot) {
    const int32_t type = getEquipmentType(EquipmentPos(slot.pos));
    for (EquipmentSlot& each : slots) {
        // A tap on one slot of the shared type clears the badges of all slots of that type, since
        // the same owned pieces tagged them. For other types only the tapped slot is cleared.
        const bool together = type == kSharedSlotType && getEquipmentType(EquipmentPos(each.pos)) == kSharedSlotType;
        if (each.widget != slot.widget && !together) continue;
        hideBadges(each.widget);
        each.widget->setTag(0);
    }
    // The ids are gathered by type from what updateEquipmentSlot noted; when none match, no reset
    // is asked for.
    std::vector<int32_t> ids;
    for (const auto& [id, pieceType] : EquipmentDataManager::getInstance()->heroSlotTags) {
        if (pieceType == type) ids.push_back(id);
    }
    if (!ids.empty()) EquipmentManager::getInstance()->doResetNewFlag(ids);
}

void HeroInfoLayer::clickSlot(const EquipmentSlot& slot) {
    const std::string pos = std::to_string(slot.pos);
    if (isSelfHero()) {
        // The test is whether the player owns a piece of this slot's type at all. With none there
        // is nothing to choose from, so a tip appears instead of the list of pieces.
        if (getEquipmentCount(slot.pos) == 0) {
            showTipWindow("W10000", "W1600900");
            logClick("equipmentSlot_click", {"tip_show", "W1600900", tr("W1600900")});
            return;
        }
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (scene) {
            // The layer is told the position before it is shown, so it opens on the tapped slot.
            if (NewPlaceInfoLayer* places = scene->getNewPlaceInfoLayer()) places->updatePlace(EquipmentPos(slot.pos));
            scene->showNewPlaceInfoLayer();
        }
        // The reset runs only for a slot that carries the tag, so ordinary taps don't ask for one.
        if (slot.widget->getTag() == kNewBadgeTag) clearNewBadges(slot);
        logClick("equipmentSlot_click", {"equipment_pos", pos});
        return;
    }
    // Another player's piece can only be looked at: a filled position opens a window with its
    // details, an empty one a tip.
    const General::EquipmentInfo info = getEquipmentInfo(slot.pos);
    if (info.equipmentId != 0) {
        if (auto* window = OtherHeroEquipmentWindow::create()) {
            window->showWindow(info);
            WindowController::getInstance()->showWindow(window);
            applyUICameraMask(window);
        }
        logClick("equipmentSlot_click", {"equipment_pos", pos});
        return;
    }
    showTipWindow("W300016", "W300017");
    logClick("equipmentSlot_click", "W300017");
}

void HeroInfoLayer::onBeginEquipOrUnequip(engine::Payload payload) {
    // The position comes as a value or as a plain number.
    const auto* value = payload.as<Value>();
    const auto* number = payload.as<int32_t>();
    // A payload of neither kind gives no slot, as does a position without a widget, and the call
    // then does nothing.
    EquipmentSlot* slot = value ? getEquipmentSlot(value->asInt()) : number ? getEquipmentSlot(*number) : nullptr;
    // One slot waits at a time: the page's next hero or gem reply ends it, whichever slot it is for.
    if (!slot || isSlotWaiting()) return;
    // The slot is remembered so that endSlotWait can find the mark to remove, whichever position
    // the reply was about.
    slotWaiting = slot->widget;
    showBusy(slot->widget, note::kUiHeroInfoUpdated, note::kUiHeroInfoError);
}

// Both parts count: the widget must still exist and still wear its busy mark. Once the mark is
// gone another slot may start waiting, even if the old one is still remembered.
bool HeroInfoLayer::isSlotWaiting() const { return slotWaiting && isBusy(slotWaiting); }

void HeroInfoLayer::endSlotWait() {
    // The weak reference is empty if the widget has been destroyed, and then there is no mark to
    // take off.
    if (slotWaiting) RequestingSprite::removeRequestingSprite(slotWaiting);
    slotWaiting = nullptr;
}

void HeroInfoLayer::onEquipmentDecomposed(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const auto found = reply.find("decompose_reward");
    // A reply without a reward map shows nothing and leaves the reward of the previous
    // decomposition in place.
    if (found == reply.end() || !found->second.isMap()) return;
    decomposeReward = RewardContent::getRewardContent(found->second.asValueMap());
    IronSimithPopupLayer::showDecomposedMaterial(decomposeReward->getRewardInfos());
}
