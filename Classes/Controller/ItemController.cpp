/*
 * Answers questions about any id of the shared id space and runs the flows that use, buy or open
 * items. Lookups resolve an id to one table row, try the tables in a fixed order, and then pick
 * the answer by the kind of row. Use flows take callbacks: a city buff passes its replace question
 * and the shield checks before the callback runs, and a purchase goes through the buy dialog
 * unless the held item can be used at once. Gift bags are opened from the recharge data, or
 * requested first and opened when the reply arrives. That last path relies on init having
 * registered the observer, and on the pending item id and request time kept in the controller.
 */
#include "Classes/Controller/ItemController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Effect/StatusConfig.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/SpeedUpItems.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"
#include "Classes/View/Item/Buff/CityBuffItemListLayer.h"
#include "Classes/View/Item/Buff/CityBuffLayer.h"
#include "Classes/View/Item/Use/ItemMultipleChoiceWindow.h"
#include "Classes/View/Item/Use/ItemUseSuccessWindows.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"

namespace {

// Item types of ItemConfig.
constexpr int32_t kCityBuffItem = 3;
constexpr int32_t kChooseOneBox = 7;

constexpr int32_t kGiftModeItem = 1020800;
constexpr int32_t kIntermediateTicket = 1020801;
constexpr int32_t kSeniorTicket = 1020802;

// View types.
constexpr int32_t kBeastFoodView = 22;
constexpr int32_t kEventTokenView = 31;

// Use-all kinds and their limiting effects.
constexpr int32_t kEnergyUseAll = 4;
constexpr int32_t kFirstLimitEffect = 13;
constexpr int32_t kSecondLimitEffect = 14;
/// The result when the player lacks the limiting effect.
constexpr int32_t kNoLimitEffect = -2;
// An effect value that sets no limit of its own. It differs from kNoLimitEffect, which says that
// the effect itself is absent.
constexpr int32_t kNoLimit = -1;

constexpr int64_t kGiftReplyWaitMs = 2000;
constexpr char kGiftBagPrefix[] = "buy_item_id_";

// Marches that a magic shield does not allow, besides offensive ones and rally leaders.
constexpr std::array kAttackingMarchTypes{9, 20, 37, 42, 7, 72, 77};

// Every kind of the id space, in the order that the lookups try them.
using Row = std::variant<std::monostate, ItemDesc::Ptr, MaterialDesc::Ptr, GemConfig::Ptr, EquipmentConfig::Ptr,
                         CoreConfig::Ptr, PieceConfig::Ptr>;

// The first table that knows the id wins, so an id present in two tables is treated as the earlier
// kind. An unknown id gives the monostate, which visitRow turns into the caller's empty value.
Row itemRowOf(int32_t id) {
    if (auto row = ItemDesc::getItemDesc(id)) return row;
    if (auto row = MaterialDesc::getMaterialDesc(id)) return row;
    if (auto row = GemConfig::getGemConfig(id)) return row;
    if (auto row = EquipmentConfig::getEquipmentConfig(id)) return row;
    if (auto row = CoreConfig::getCoreConfig(id)) return row;
    if (auto row = PieceConfig::getPieceConfig(id)) return row;
    return {};
}

// Gathers several lambdas into one callable by inheriting their call operators. Overload
// resolution then picks the case: a lambda for an exact row type is preferred over a generic one
// taking const auto&, which serves the remaining kinds.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// Callers name Result explicitly, since "" alone would be deduced as a character pointer.
// std::visit needs a case for every alternative and the same return type from each, so a kind
// added to Row does not compile here until the callers cover it, by a case of its own or a generic
// one.
template <class Result, class... Cases>
Result visitRow(int32_t id, Result empty, Cases... cases) {
    return std::visit(Overloaded{[&](std::monostate) { return empty; }, cases...}, itemRowOf(id));
}

// The key under which the gift bag of an item is requested and looked up: item 5 gives
// "buy_item_id_5".
std::string giftBagName(int32_t itemId) { return kGiftBagPrefix + std::to_string(itemId); }

// An item without an entry counts as zero, so callers need no null check.
int32_t countOf(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

std::shared_ptr<HeroConfig> lordHeroConfig() {
    const auto lord = GameUser::getInstance()->getGeneral();
    return lord ? HeroConfig::getHeroConfig(lord->getHeroId()) : nullptr;
}

bool hasView(int32_t id, int32_t viewType) {
    const auto desc = ItemDesc::getItemDesc(id);
    return desc && desc->containsViewType(viewType);
}

/// How the item list orders its rows: purchase items, then store items or items sold nowhere, then alliance-only
/// items; then parameter 3 and bag order. Rows without their tables go last, so the order stays strict.
struct ListedItem {
    ItemDesc::Ptr desc;
    ItemConfig::Ptr config;
    bool purchase = false;
    bool group = false;
};

bool listsBefore(const ListedItem& a, const ListedItem& b) {
    const bool aWhole = a.desc && a.config;
    const bool bWhole = b.desc && b.config;
    // A whole row goes before one that lacks a table. Two rows that both lack one compare as
    // equal, and the tables are not read below this line unless both rows have them.
    if (!aWhole || !bWhole) return aWhole && !bWhole;
    if (a.purchase != b.purchase) return a.purchase;
    if (a.group != b.group) return a.group;
    if (a.config->getPara3() != b.config->getPara3()) return a.config->getPara3() < b.config->getPara3();
    return a.desc->getOrderBag() < b.desc->getOrderBag();
}

// Appends to the output without clearing it, and reads each candidate without a null check, so
// callers clear the list and pass only descriptions that exist.
void listItems(const std::vector<ItemDesc::Ptr>& candidates, std::vector<int32_t>& out) {
    const UserDataManager* store = UserDataManager::getInstance();
    std::vector<ListedItem> listed;
    for (const auto& desc : candidates) {
        const int32_t id = desc->getId();
        const auto config = ItemConfig::getItemConfig(id);
        const bool onSale = store->isOnSaleItem(id);
        const bool allianceSale = store->isAllianceSaleItem(id);
        const bool purchase = store->isPurchaseItem(id);
        // A held item is listed even without its config or any sale. An item that is not held
        // needs both a config and at least one way to get it.
        if (countOf(id) <= 0 && !(config && (onSale || allianceSale || purchase))) continue;
        // The group flag is true for items in the store and for items sold nowhere. An item on
        // both store and alliance sale has it, while one on alliance sale only does not and
        // therefore sorts later.
        listed.push_back({desc, config, purchase, onSale || !(onSale || allianceSale || purchase)});
    }
    std::ranges::sort(listed, listsBefore);
    for (const auto& entry : listed) out.push_back(entry.desc->getId());
}

}  // namespace

// The observer brings the gift bag reply to onGiftInfoBack, which finishes what
// getGiftBagFromServer started.
void ItemController::init() { observe(this, note::kExchangeGiftBagDataBack, &ItemController::onGiftInfoBack); }

// Each of these tests runs the whole ordered lookup instead of asking its own table. At most one
// of them is true for an id, and they agree with the kind that the name, icon and count methods
// use.
bool ItemController::isItem(int32_t id) { return std::holds_alternative<ItemDesc::Ptr>(itemRowOf(id)); }
bool ItemController::isMaterial(int32_t id) { return std::holds_alternative<MaterialDesc::Ptr>(itemRowOf(id)); }
bool ItemController::isGem(int32_t id) { return std::holds_alternative<GemConfig::Ptr>(itemRowOf(id)); }
bool ItemController::isEquipment(int32_t id) { return std::holds_alternative<EquipmentConfig::Ptr>(itemRowOf(id)); }
bool ItemController::isCore(int32_t id) { return std::holds_alternative<CoreConfig::Ptr>(itemRowOf(id)); }
bool ItemController::isPiece(int32_t id) { return std::holds_alternative<PieceConfig::Ptr>(itemRowOf(id)); }

std::string ItemController::getItemName(int32_t id, bool withQuality) {
    // Serves the kinds without a case of their own: materials, gems, cores and pieces. Colors
    // count from zero but are shown from one, so color 0 fills the text with "1".
    const auto qualityName = [withQuality](const auto& row) {
        const std::string name = tr(row->getName());
        return withQuality ? tr("900307", std::to_string(row->getColor() + 1), name) : name;
    };
    // An item's name is returned as its row gives it, while equipment names go through the
    // translation. Neither looks at withQuality.
    return visitRow<std::string>(
        id, "", [](const ItemDesc::Ptr& row) { return row->getName(); },
        [](const EquipmentConfig::Ptr& row) { return tr(row->getName()); }, qualityName);
}

std::string ItemController::getItemDescription(int32_t id) {
    return visitRow<std::string>(id, "", [](const auto& row) { return tr(row->getDescription()); });
}

std::string ItemController::getItemIcon(int32_t id) {
    return visitRow<std::string>(
        id, "", [](const ItemDesc::Ptr& row) { return row->getIconBg(); },
        [](const auto& row) { return row->getIcon(); });
}

std::string ItemController::getItemIconNum(int32_t id) {
    const auto desc = ItemDesc::getItemDesc(id);
    return desc ? desc->getIconNum() : "";
}

// The value -1 stands for no color. An item has one only when its config marks it as equipment,
// and then it comes from parameter 2. Equipment rows themselves give -1, and the other kinds give
// the color of their row.
int32_t ItemController::getItemColor(int32_t id) {
    return visitRow<int32_t>(
        id, -1,
        [id](const ItemDesc::Ptr&) {
            const auto config = ItemConfig::getItemConfig(id);
            return config && config->getType() == ItemConfig::kEquipment ? config->getPara2() : -1;
        },
        [](const EquipmentConfig::Ptr&) { return -1; }, [](const auto& row) { return row->getColor(); });
}

int32_t ItemController::getItemNum(int32_t id) {
    // Takes the getters as member pointers so that one search fits four unrelated data types. Null
    // entries are skipped, and the first entry with the id gives the count. Inside this lambda,
    // countOf is the getter passed in and hides the function of the same name.
    const auto countIn = [id](const auto& entries, auto idOf, auto countOf) {
        for (const auto& entry : entries) {
            if (entry && (*entry.*idOf)() == id) return (*entry.*countOf)();
        }
        return 0;
    };
    // Copies the values out of a map, because countIn expects entries that can be tested and
    // dereferenced directly, not key and value pairs.
    const auto valuesOf = [](const auto& map) {
        std::vector<typename std::decay_t<decltype(map)>::mapped_type> values;
        for (const auto& [key, value] : map) values.push_back(value);
        return values;
    };
    const EquipmentDataManager* equipment = EquipmentDataManager::getInstance();
    return visitRow<int32_t>(
        id, 0, [id](const ItemDesc::Ptr&) { return countOf(id); },
        [&](const MaterialDesc::Ptr&) {
            return countIn(BuildingController::getSortedMaterialData(), &GameMaterialData::getMaterialId,
                           &GameMaterialData::getMaterialNums);
        },
        [&](const GemConfig::Ptr&) {
            return countIn(BuildingController::getSortedGemData(), &GemData::getGemId, &GemData::getGemNums);
        },
        [&](const PieceConfig::Ptr&) {
            return countIn(valuesOf(equipment->getPieceDatas()), &PieceData::getPieceId, &PieceData::getPieceNums);
        },
        [&](const CoreConfig::Ptr&) {
            return countIn(valuesOf(equipment->getCoreDatas()), &CoreData::getCoreId, &CoreData::getCoreNums);
        },
        [](const EquipmentConfig::Ptr&) { return 0; });
}

bool ItemController::hasItem(int32_t id) {
    // An entry in the ordinary bag decides alone, even with a count of zero. The items with an end
    // time are searched only when there is no such entry, and one that ends exactly now no longer
    // counts.
    if (const auto item = GameUser::getInstance()->getItem(id)) return item->getCount() > 0;
    const int64_t now = server_timestamp();
    return std::ranges::any_of(GameUser::getInstance()->getHasTimeItems(), [id, now](const auto& entry) {
        return entry.second && entry.second->getItemId() == id && entry.second->getEndTime() > now;
    });
}

bool ItemController::isEffectItem(int32_t id) {
    const auto config = ItemConfig::getItemConfig(id);
    return config && config->getType() == ItemConfig::kEffect;
}

bool ItemController::isEquipmentItem(int32_t id) {
    const auto config = ItemConfig::getItemConfig(id);
    return config && config->getType() == ItemConfig::kEquipment;
}

bool ItemController::canShowMultipleChoiceWindow(int32_t id) {
    const auto config = ItemConfig::getItemConfig(id);
    return config && config->getType() == kChooseOneBox;
}

bool ItemController::isNormalStoreItem(const std::shared_ptr<ItemConfig>& item) {
    return item && item->isSoldInStore();
}

bool ItemController::isAllianceStoreItem(const std::shared_ptr<ItemConfig>& item) {
    return item && item->isSoldInAllianceStore();
}

bool ItemController::isResourceItem(int32_t id) {
    const auto desc = ItemDesc::getItemDesc(id);
    if (!desc) return false;
    // Resource items have no type of their own here: the id qualifies when one of its view types
    // is the group of some resource tier.
    return std::ranges::any_of(ResourceTierConfig::getResourceTierConfigs(), [&desc](const auto& entry) {
        return entry.second && desc->containsViewType(entry.second->getGroup());
    });
}

bool ItemController::isSpeedUpItem(int32_t id) {
    const auto desc = ItemDesc::getItemDesc(id);
    if (!desc) return false;
    // Queue types 1 to 9 are tried in turn, and the first that accepts the item settles the
    // answer.
    for (int32_t queue = 1; queue <= 9; ++queue) {
        if (isQueueTypeValid(desc, queue)) return true;
    }
    return false;
}

// The view type comes from the hero config of the current lord, so the answer can change with the
// lord. Without a lord or a config it is false. Energy items work the same way with the second
// view type.
bool ItemController::isExpItem(int32_t id) {
    const auto hero = lordHeroConfig();
    return hero && hasView(id, hero->getViewType1());
}

bool ItemController::isEnergyItem(int32_t id) {
    const auto hero = lordHeroConfig();
    return hero && hasView(id, hero->getViewType2());
}

bool ItemController::isBeastFood(int32_t id) { return hasView(id, kBeastFoodView); }

bool ItemController::isEventCanSubmitToken(int32_t id) { return hasView(id, kEventTokenView); }

// True only for items outside the six groups tested here, so an item that belongs to just one of
// them already gives false.
bool ItemController::showBatchUseResult(int32_t id) {
    return !(isResourceItem(id) || isSpeedUpItem(id) || isExpItem(id) || isEnergyItem(id) || isBeastFood(id) ||
             isEventCanSubmitToken(id));
}

bool ItemController::isUseAll(int32_t kind) {
    constexpr uint32_t kBatchKinds = 27;  // kinds 1, 2, 4 and 5
    // 27 is 11011 in binary, and bit kind - 1 answers for the kind. Kind 3 reads bit 2, which is
    // clear, and gives false; kind 4 reads bit 3 and gives true. The range test must come first,
    // since kind 0 would shift by a negative amount.
    return kind >= 1 && kind <= 5 && ((kBatchKinds >> (kind - 1)) & 1U) != 0;
}

// Gives an upper limit for using the item at once, not the held count. Zero means that the item is
// not held or has no use-all kind, kNoLimitEffect that the effect is absent, and kNoLimit that the
// effect sets no bound.
int32_t ItemController::getUseAllCount(int32_t id) {
    const auto desc = ItemDesc::getItemDesc(id);
    if (!desc || desc->getUseAll() < 1 || countOf(id) <= 0) return 0;
    const int32_t kind = desc->getUseAll();
    // Kind 1 is limited by effect 13, and kinds 2, 4 and 5 by effect 14. Other kinds look up
    // effect 0.
    const int32_t effectId = kind == 1 ? kFirstLimitEffect : isUseAll(kind) ? kSecondLimitEffect : 0;
    const auto effect = EffectDataManager::getInstance()->getEffectData(effectId);
    if (!effect) return kNoLimitEffect;
    int32_t limit = effect->getEffectValue();
    const auto lord = GameUser::getInstance()->getGeneral();
    const auto config = ItemConfig::getItemConfig(id);
    if (kind == kEnergyUseAll && lord && config && config->getPara2() != 0) {
        // Counts how many items fill the lord up, rounding up so that the last one may overshoot.
        // With 35 of 100 and 20 per item, 65 / 20 is 3.25, so the room is 4. Energy above the
        // maximum gives a negative quotient, which is raised to 0. The test for a parameter other
        // than zero guards the division.
        const double lacking = static_cast<double>(lord->getPhysicalMax() - lord->getPhysical());
        const auto room =
            std::max(0, static_cast<int32_t>(std::ceil(static_cast<float>(lacking / config->getPara2()))));
        // With a room of 4, a limit of -1 becomes 4 and a limit of 3 stays 3. A plain minimum
        // would keep the -1 and lose the room.
        limit = limit == kNoLimit ? room : std::min(limit, room);
    }
    return limit;
}

void ItemController::getItemByIds(const std::vector<int32_t>& ids, std::vector<int32_t>& out) {
    out.clear();
    std::vector<ItemDesc::Ptr> candidates;
    for (const int32_t id : ids) {
        // Ids without an item row are dropped. An id given twice is listed twice, since nothing
        // later removes duplicates.
        if (auto desc = ItemDesc::getItemDesc(id)) candidates.push_back(std::move(desc));
    }
    listItems(candidates, out);
}

void ItemController::getItemByViewType(int32_t viewType, std::vector<int32_t>& out) {
    out.clear();
    std::vector<ItemDesc::Ptr> candidates;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (desc && desc->containsViewType(viewType)) candidates.push_back(desc);
    }
    listItems(candidates, out);
}

void ItemController::useItem(const std::shared_ptr<ItemConfig>& item, const Callback& ok, const Callback& cancel) {
    // Nothing happens, not even the cancel callback, when the item or the ok callback is missing.
    // The checks are always on along this path.
    if (ok && item) useCityBuff(item, ok, cancel, true);
}

// Runs ok at once for items that are not city buffs or have no status. With check off, both the
// replace question and the shield checks are skipped. The cancel callback is tied only to the
// replace question.
void ItemController::useCityBuff(const std::shared_ptr<ItemConfig>& item, const Callback& ok, const Callback& cancel,
                                 bool check) {
    if (!ok || !item) return;
    if (item->getType() != kCityBuffItem) return ok();
    const auto status = StatusConfig::getStatusConfig(item->getPara1());
    if (!status) return ok();
    // A shield is used only once its war checks pass, also when it replaces a running shield.
    const bool shield = check && isMagicShieldItem(item->getId());
    // The shield checks are wrapped into the callback instead of run here, so they come after the
    // replace question. For a shield that replaces another, the order is confirm,
    // checkMagicShieldItem, then ok.
    const Callback use = shield ? Callback{[this, ok] { checkMagicShieldItem(ok); }} : ok;
    if (check && status->canReplaceCityBuffStatus()) {
        WindowController::getInstance()->showConfirmWindow("A200026", "A200027", controller::action(use),
                                                           {.onCancel = controller::action(cancel)});
        return;
    }
    use();
}

// Goes from refusals to warnings. Marches, the war zone, being king and prisoners on a march each
// stop the use with their own notice. Captured generals at home or reinforcements in the embassy
// only ask for confirmation, and with neither of them ok runs at once.
void ItemController::checkMagicShieldItem(const Callback& ok) {
    if (!ok) return;
    // Sends the reason first and then the cancel note of use-all, so a batch use that waits for an
    // answer is ended as well.
    const auto fail = [](const char* reason) {
        notify(reason);
        notify(note::kUiUseAllItemCancel);
    };
    const auto marches = GameUser::getInstance()->getMarchQueues();
    for (const auto& [id, march] : marches) {
        if (!march) continue;
        // Both tests run on each march before the next one is looked at, so the first march that
        // matches either decides which reason is shown.
        if (march->isOffensiveMarching() || march->isLeader() ||
            std::ranges::find(kAttackingMarchTypes, march->getMarchType()) != kAttackingMarchTypes.end()) {
            return fail(note::kUiMagicShieldErrorByAttack);
        }
        if (march->isHelping() || march->isHelped() || march->isMember()) {
            return fail(note::kUiMagicShieldErrorByReinforce);
        }
    }
    WorldController* world = WorldController::getInstance();
    // Without a village there is no position to test, and the war zone check is passed over.
    if (const auto city = GameUser::getInstance()->getVillage();
        city && world->isInWarZone(static_cast<float>(city->getX()), static_cast<float>(city->getY()), 0)) {
        return fail(note::kUiMagicShieldErrorByWarZone);
    }
    if (world->isKing()) return fail(note::kUiMagicShieldErrorByKing);
    // A second pass, so the war zone and king refusals come before this one. It looks for busy
    // marches, other than reserved ones, whose attachment has a "prison" entry.
    for (const auto& [id, march] : marches) {
        if (march && march->isBusy() && march->getIdentity() != MarchQueue::Identity::kReserved &&
            containsKey(march->getAttachment(), "prison")) {
            return fail(note::kUiMagicShieldErrorByHasCapturedOutside);
        }
    }
    const bool captured = GameUser::getInstance()->hasCapturedGenerals();
    const auto embassy = AllianceDataManager::getInstance()->getEmbassyData();
    const bool reinforced = embassy && embassy->getReinforcement() > 0;
    // Both conditions together have their own text, so that case is tested first. Only reinforced
    // gives A40009, only captured gives A40010, and null means there is nothing to warn about.
    const char* message = captured && reinforced ? "A40011" : reinforced ? "A40009" : captured ? "A40010" : nullptr;
    if (!message) return ok();
    controller::confirm("A10000", message, ok);
}

bool ItemController::isMagicShieldItem(int32_t itemId) {
    // The item list of the shield buff decides, not the item's type or status. Without that buff
    // row no item is a shield.
    const auto shield = CityBuffDesc::getCityBuffDesc(CityBuffDesc::kMagicShield);
    return shield && std::ranges::find(shield->getItemIds(), itemId) != shield->getItemIds().end();
}

void ItemController::useAllItem(const std::shared_ptr<ItemConfig>& item, int32_t count) {
    if (!item) return;
    // The cancel button does not abort: it stands for using one item, while the ok button uses the
    // whole count. Only closing the window sends the cancel note.
    WindowController::getInstance()->showConfirmWindow("A10002", tr("A60001", count),
                                                       ConfirmEvents{.onOk = note::kUiUseAllItemConfirmUseAll,
                                                                     .onCancel = note::kUiUseAllItemConfirmUseOne,
                                                                     .onClose = note::kUiUseAllItemCancel,
                                                                     .okText = tr("B100271", count),
                                                                     .cancelText = "B100020"});
}

void ItemController::showBuyItemConfigWnd(int32_t itemId, const Callback& use, int32_t count,
                                          const std::string& extra) {
    // The dialog is skipped only when enough is held for the whole count and the config asks for
    // no pop-up. Holding 3 with a count of 5 still shows it, and so does an item without a config.
    const auto config = ItemConfig::getItemConfig(itemId);
    // Held and used without asking: there is no dialog to go through, so the use goes ahead at once. Showing
    // nothing and running nothing would leave the player's tap without effect; every caller's use step spends the
    // held item itself, as it would have done from the dialog.
    // Without a use to run there is nothing to skip to: the purchase shows, whatever the player already holds.
    if (use && countOf(itemId) >= count && config && config->getUsePop() == 0) {
        if (use) use();
        return;
    }
    // Requests the item's gift bag while the dialog opens. No pending item is set here, unlike in
    // getGiftBagFromServer, so this request does not itself ask for the gift panel.
    UserManager::getInstance()->doGetSpecialGiftbag({giftBagName(itemId)});
    BuyItemConfirmDialog::showWindow(itemId, use, count, extra);
}

void ItemController::showBuyAndUse(int32_t itemId, Callback send) {
    // The use step is handed on only when at least one item is held. Otherwise the dialog gets an
    // empty callback and is there for the purchase alone.
    showBuyItemConfigWnd(itemId, countOf(itemId) >= 1 ? std::move(send) : Callback{}, 1, "");
}

// While gift mode is closed, the call leads to the item that opens it, whoever the target is. Once
// it is open, the target must be on the player's own world server, or a notice is shown instead of
// the gift layer.
void ItemController::showGiftMode(const std::string& userId, int32_t worldServerId, const std::string& nickname) {
    if (!UserDataManager::getInstance()->isGiftModeOpen()) {
        showBuyAndUse(kGiftModeItem, [] { UserManager::getInstance()->doUseItem(kGiftModeItem, 1, false); });
        return;
    }
    if (worldServerId != GameUser::getInstance()->getWorldServerId()) {
        controller::alert(controller::kNoticeTitle, "W60000");
    } else if (MainScene* scene = controller::mainScene()) {
        scene->showGiftModeLayer(userId, nickname);
    }
}

void ItemController::openCasinoMode(const std::shared_ptr<CasinoDesc>& casino) {
    if (!casino) return;
    const int32_t casinoId = casino->getId();
    // The ids are captured by value because the use step may run later, from the dialog, after
    // this method has returned.
    const auto useTicket = [this, casinoId](int32_t ticket) {
        showBuyAndUse(ticket,
                      [ticket, casinoId] { BuildingManager::getInstance()->doUseCasinoModeItem(ticket, casinoId); });
    };
    const UserDataManager* lottery = UserDataManager::getInstance();
    if (casino->getModel() == CasinoDesc::kBasic) {
        if (!lottery->isLotteryIntermediateOpen()) useTicket(kIntermediateTicket);
    } else if (casino->getModel() == CasinoDesc::kAdvanced) {
        // With the switch on, a ticket is offered unless the advanced lottery is already open, in
        // which case nothing is done. With the switch off, the casino is sent mode 0 whether or
        // not the lottery is open.
        const bool seniorSwitch = FunctionDesc::isOpen("casino_senior");
        if (!lottery->isLotteryAdvancedOpen() && seniorSwitch) {
            useTicket(kSeniorTicket);
        } else if (!seniorSwitch) {
            BuildingManager::getInstance()->doChangeCasinoMode(casinoId, 0);
        }
    }
}

int32_t ItemController::getGiftBagId(int32_t itemId) {
    const auto& ids = RechargeDataManager::getInstance()->specialBagIds;
    const auto found = ids.find(giftBagName(itemId));
    return found == ids.end() ? -1 : found->second;
}

void ItemController::openGiftPanel(int32_t itemId) {
    // The lookup gives -1 for an unknown bag, so ids below 1 lead to a request, and the panel
    // opens from the reply instead.
    if (getGiftBagId(itemId) >= 1) {
        showGiftBagLayer(itemId);
    } else {
        getGiftBagFromServer(itemId);
    }
}

void ItemController::getGiftBagFromServer(int32_t itemId) {
    // Both fields are set before the request goes out, so the reply finds them. A second request
    // overwrites the first, and the panel then opens for the later item.
    pendingGiftItemId_ = itemId;
    giftRequestTime_ = server_timestamp();
    UserManager::getInstance()->doGetSpecialGiftbag({giftBagName(itemId)});
}

void ItemController::onGiftInfoBack(engine::Payload) {
    // A late reply opens nothing, as the player may have moved on. For a request at 10000, a reply
    // at 12000 is still taken and one at 12001 is not.
    if (server_timestamp() - giftRequestTime_ > kGiftReplyWaitMs || pendingGiftItemId_ < 1) return;
    showGiftBagLayer(pendingGiftItemId_);
    // Cleared after use, so a further reply within the two seconds does not open the panel again.
    pendingGiftItemId_ = -1;
}

void ItemController::showGiftBagLayer(int32_t itemId) { showGiftBagByKey(giftBagName(itemId)); }

void ItemController::showGiftBagByKey(const std::string& name) {
    RechargeDataManager* recharge = RechargeDataManager::getInstance();
    const auto bag = recharge->specialBagIds.find(name);
    if (bag == recharge->specialBagIds.end()) {
        // A bag name that the recharge data does not know falls back to the general recharge
        // layer, so the call still leads somewhere.
        UIManager::getInstance()->showRechargeLayer();
        return;
    }
    // The record that came with the name goes among the gift bags, which the window reads; without one the window
    // shows the bag as the gift bags know it, or nothing.
    if (const auto stored = recharge->specialBagMaps.find(name); stored != recharge->specialBagMaps.end()) {
        recharge->addGiftBagData(stored->second);
    }
    CommonPopupLayer::showRechargeRichBag(bag->second, nullptr);
}

void ItemController::showUseSuccessWindow(const ValueMap& reply) {
    // Both keys are required, and a reply without either shows no window.
    if (!containsKey(reply, "item_id") || !containsKey(reply, "reward_content")) return;
    auto* window = ItemUseSuccessWindow::create();
    if (!window) return;
    window->showWindow(reply);
    WindowController::getInstance()->showWindowInMiddle(window);
}

void ItemController::showUseAllSuccessWindow(const ValueMap& reply) {
    if (!containsKey(reply, "item_id") || !containsKey(reply, "reward_content")) return;
    auto* window = ItemUseAllSuccessWindow::create();
    if (!window) return;
    window->showWindow(reply);
    WindowController::getInstance()->showWindowInMiddle(window);
}

void ItemController::showMultipleChoiceWindow(const std::shared_ptr<ItemDesc>& desc,
                                              const std::shared_ptr<ItemConfig>& item,
                                              const std::shared_ptr<RewardContent>& reward, bool titled,
                                              int32_t count) {
    // The type is tested before the window is created, so for items that are not a choice box the
    // call does nothing.
    if (!item || item->getType() != kChooseOneBox) return;
    auto* window = ItemMultipleChoiceWindow::create();
    if (!window) return;
    window->showWindow(desc, item, reward, titled, count);
    WindowController::getInstance()->showWindowInMiddle(window);
}

void ItemController::openCityBuffLayer() {
    auto* layer = CityBuffLayer::create();
    if (!layer) return;
    // The layer is filled before it is handed to the UI manager, so it opens with its content in
    // place.
    layer->updateCityBuff();
    UIManager::getInstance()->openLayer(layer);
}

void ItemController::openCityBuffItemListLayer(const std::shared_ptr<CityBuffDesc>& buff) {
    if (!buff) return;
    auto* layer = CityBuffItemListLayer::create();
    if (!layer) return;
    layer->updateCityBuff(buff);
    UIManager::getInstance()->openLayer(layer);
}

ItemController::ItemController() = default;
ItemController::~ItemController() = default;
