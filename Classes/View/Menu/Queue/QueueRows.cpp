/*
 * Builds the rows of the queue panel: each rowOf overload reads one job and returns a fresh
 * QueueInfo by value. entry() first fills what the kinds share (type, id, times, and the title and
 * icon from the panel's config); the overload then adds a subject key and texts and settles the
 * button or the idle look. That order matters, because setIdle wipes the title and texts written
 * before it. A locked row has no job behind it and skips entry(). showsBefore ranks finished rows
 * by the same config.
 */
#include "Classes/View/Menu/Queue/QueueRows.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Equipment/EquipmentForgeQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Toolkit/Text.h"

namespace queue_rows {
namespace {

// buttonLook picks these by position, so the order free, speed up, help must stay in step with its
// switch. The bar names stand in the same order as kBars in the header.
constexpr ButtonLook kLooks[] = {
    {"B100007", "mianban_icon_button_z.png", "mianban_icon_button_z0.png", "ProgressBar_1"},
    {"B100002", "mianban_icon_button_b.png", "mianban_icon_button_b0.png", "ProgressBar_3"},
    {"B100008", "mianban_icon_button_y.png", "mianban_icon_button_y0.png", "ProgressBar_2"},
};

// The row's idle titles.
constexpr char kIdleBuilding[] = "140422";
constexpr char kIdleResearch[] = "140423";
constexpr char kIdleTraining[] = "140424";
constexpr char kRallyCaption[] = "B100090";
// Marches of these types show no coordinates while on their way.
constexpr int32_t kMarchTypesWithoutPlace[] = {35, 36, 70, 71};

// The pointer leads into the panel's own config map, so use it at once and do not store it. A kind
// without an entry gives null, which the callers here check.
const QueueConfig* configOf(QueueInfo::QueueType type) {
    const auto& configs = QueuePanelWidget::getQueueConfigs();
    const auto found = configs.find(type);
    return found == configs.end() ? nullptr : &found->second;
}

/// The kind's title, icon and key, with the job's times.
QueueInfo entry(QueueInfo::QueueType type, const IQueue& queue) {
    // A kind without a config keeps QueueInfo's default title and icon. Subject, texts, colour and
    // button are left for the caller to fill.
    QueueInfo info;
    info.type = type;
    info.queueId = queue.getId();
    info.startTime = queue.getStartTime();
    info.endTime = queue.getEndTime();
    info.reducedTime = queue.getReducedTime();
    if (const QueueConfig* config = configOf(type)) {
        info.titleKey = config->getShowStr1();
        info.icon = config->getIcon();
    }
    return info;
}

// The fallback is static because the function returns a reference; a plain local would be gone
// before the caller could read it.
const std::string& showStr1(QueueInfo::QueueType type) {
    static const std::string kNone;
    const QueueConfig* config = configOf(type);
    return config ? config->getShowStr1() : kNone;
}

const std::string& showStr2(QueueInfo::QueueType type) {
    static const std::string kNone;
    const QueueConfig* config = configOf(type);
    return config ? config->getShowStr2() : kNone;
}

// A caption passed in wins over the look's own; with neither, the key becomes empty. For example,
// kFree without a caption gives "B100007".
void setButton(QueueInfo& info, QueueInfo::QueueColorType colorType, const char* caption = nullptr) {
    info.colorType = colorType;
    const ButtonLook* look = buttonLook(colorType);
    info.buttonKey = caption ? caption : look ? look->caption : "";
}

/// A row without an action: its idle title, no texts and no button.
void setIdle(QueueInfo& info, const char* title) {
    // Runs after entry(), whose title for the kind it replaces. Icon, subject and times stay as
    // they were.
    info.colorType = QueueInfo::kNone;
    info.titleKey = title;
    info.texts.clear();
    info.buttonKey.clear();
}

// A missing description gives an empty name, so the row's text can still be composed around it.
std::string nameOf(const std::shared_ptr<ArmDesc>& desc) { return desc ? tr(desc->getName()) : std::string(); }

std::string count(int32_t number) { return toThousandSeparatorString(number); }

}  // namespace

// Chooses by enum name, so the numeric values of the colours do not matter. A new colour gives
// null until it gets its own case and its own entry in kLooks.
const ButtonLook* buttonLook(QueueInfo::QueueColorType colorType) {
    switch (colorType) {
        case QueueInfo::kFree: return &kLooks[0];
        case QueueInfo::kSpeedup: return &kLooks[1];
        case QueueInfo::kHelp: return &kLooks[2];
        default: return nullptr;
    }
}

// The building's status refines the row's type first, because the title, icon and text keys are
// all looked up by that type. A queue whose building is not found stays a plain kBuilding row
// without texts.
QueueInfo rowOf(const BuildingQueue& queue) {
    const Building::Ptr building = BuildingDataManager::getInstance()->getBuilding(queue.getBuildingId());
    QueueInfo::QueueType type = QueueInfo::kBuilding;
    if (building && building->getStatus() == Building::kUpgrading) type = QueueInfo::kBuildingStatus2;
    if (building && building->getStatus() == Building::kRemoving) type = QueueInfo::kBuildingStatus3;
    QueueInfo info = entry(type, queue);
    info.subjectKey = std::to_string(queue.getBuildingId());
    // An idle row shows no texts, so none is composed for it.
    const bool idle = !queue.canFree() && !queue.canHelp() && !queue.canSpeedup() && queue.isAvailableAndIdle();
    // Null for an idle row and for a missing building, so the one check below covers both cases.
    const auto desc = building && !idle ? building->getBuildingDesc() : nullptr;
    if (desc && !showStr2(type).empty()) {
        // An upgrade shows the level it leads to: a building at level 4 reads 5 while upgrading,
        // but 4 while being removed.
        const int32_t level = building->getLevel() + (type == QueueInfo::kBuildingStatus2 ? 1 : 0);
        info.texts = {showStr1(type), game::ui::getText(showStr2(type), "%d|%s", level, tr(desc->getName()).c_str())};
    }
    // The first match wins: finishing for free comes before asking for help, and help before a
    // paid or item speedup is offered. A queue that matches no branch keeps its title and gets no
    // button.
    if (queue.canFree()) {
        setButton(info, QueueInfo::kFree);
    } else if (queue.canHelp()) {
        setButton(info, QueueInfo::kHelp);
    } else if (queue.canSpeedup()) {
        setButton(info, QueueInfo::kSpeedup);
    } else if (queue.isAvailableAndIdle()) {
        setIdle(info, kIdleBuilding);
    }
    return info;
}

// Same precedence as for buildings but without a free finish. The text shows the level being
// researched, one above the level reached.
QueueInfo rowOf(const ResearchQueue& queue) {
    QueueInfo info = entry(QueueInfo::kResearch, queue);
    info.subjectKey = std::to_string(queue.getTechId());
    // The exact opposite of the case that ends in setIdle below, so texts are composed just for
    // rows that keep them.
    if (queue.canHelp() || queue.canSpeedup() || !queue.isAvailableAndIdle()) {
        const auto tech = GameUser::getInstance()->getTechData(queue.getTechId());
        const auto desc = ConfigManager::getInstance()->getScienceDesc(queue.getTechId());
        // A technology the user has no data for counts as going to level 1; one at level 3 reads
        // 4. A missing description leaves the name blank.
        info.texts = {showStr1(info.type),
                      game::ui::getText(showStr2(info.type), "%d|%s", tech ? tech->getLevel() + 1 : 1,
                                        desc ? tr(desc->getName()).c_str() : "")};
    }
    if (queue.canHelp()) {
        setButton(info, QueueInfo::kHelp);
    } else if (queue.canSpeedup()) {
        setButton(info, QueueInfo::kSpeedup);
    } else if (queue.isAvailableAndIdle()) {
        setIdle(info, kIdleResearch);
    }
    return info;
}

// Training knows no help button. A busy queue that cannot be sped up keeps its title and texts but
// has no button.
QueueInfo rowOf(const TrainingQueue& queue) {
    QueueInfo info = entry(QueueInfo::kTraining, queue);
    info.subjectKey = std::to_string(queue.getSoldierId());
    if (queue.canSpeedup() || queue.isBusy()) {
        // count() and nameOf() return temporary strings. Their c_str() pointers hold until this
        // whole statement ends, which covers the getText call; kept in a variable they would
        // dangle.
        info.texts = {
            showStr1(info.type),
            game::ui::getText(showStr2(info.type), "%s|%s", count(queue.getSoldierNums()).c_str(),
                              nameOf(ConfigManager::getInstance()->getArmDesc(queue.getSoldierId())).c_str())};
    }
    if (queue.canSpeedup()) {
        setButton(info, QueueInfo::kSpeedup);
    } else if (!queue.isBusy()) {
        setIdle(info, kIdleTraining);
    }
    return info;
}

QueueInfo rowOf(const TrapQueue& queue) {
    QueueInfo info = entry(QueueInfo::kTrap, queue);
    info.subjectKey = std::to_string(queue.getTrapId());
    // An idle workshop shows in the strip, which shows no texts, so none is composed for it.
    if (queue.isBusy()) {
        info.texts = {showStr1(info.type),
                      game::ui::getText(showStr2(info.type), "%s|%s", count(queue.getTrapNums()).c_str(),
                                        nameOf(ConfigManager::getInstance()->getArmDesc(queue.getTrapId())).c_str())};
    }
    // There is no setIdle here, so an idle trap queue keeps the title from its config.
    if (queue.canSpeedup()) setButton(info, QueueInfo::kSpeedup);
    return info;
}

QueueInfo rowOf(const EquipmentForgeQueue& queue) {
    QueueInfo info = entry(QueueInfo::kForge, queue);
    info.subjectKey = std::to_string(queue.getEquipmentId());
    const auto config = EquipmentConfig::getEquipmentConfig(queue.getEquipmentId());
    // Unlike the other kinds, the forge uses the second config text as its first line and the bare
    // equipment name as its second, without a format. Both are set whatever the queue's state.
    info.texts = {showStr2(info.type), config ? tr(config->getName()) : std::string()};
    if (queue.canHelp()) {
        setButton(info, QueueInfo::kHelp);
    } else if (queue.canSpeedup()) {
        setButton(info, QueueInfo::kSpeedup);
    }
    return info;
}

QueueInfo rowOf(const HospitalQueue& queue) {
    QueueInfo info = entry(QueueInfo::kHospital, queue);
    // The subject is the length of the healing, not an id: a start of 1000 and an end of 1600 give
    // "600".
    info.subjectKey = std::to_string(queue.getEndTime() - queue.getStartTime());
    if (queue.canHelp() || queue.isBusy()) {
        info.texts = {showStr1(info.type),
                      game::ui::getText(showStr2(info.type), "%s", count(queue.getHealingTotal()).c_str())};
    }
    // Help wins over speedup. Any other busy hospital gets the speedup button without a canSpeedup
    // check.
    if (queue.canHelp()) {
        setButton(info, QueueInfo::kHelp);
    } else if (queue.isBusy()) {
        setButton(info, QueueInfo::kSpeedup);
    }
    return info;
}

QueueInfo rowOf(const MarchQueue& march) {
    // Returning is tested first, so a rally on its way home is a kMarchBack row and not a rally
    // row.
    const QueueInfo::QueueType type = march.isReturning()   ? QueueInfo::kMarchBack
                                      : march.isTeamRally() ? QueueInfo::kRallyMarch
                                                            : QueueInfo::kMarchGoing;
    QueueInfo info = entry(type, march);
    info.subjectKey = std::to_string(march.getId());
    // Set for every march, even one that ends up without a button caption below.
    info.colorType = QueueInfo::kSpeedup;
    // A server without its row shows under its own number.
    const auto server = BattleServerConfig::getBattleServerConfig(march.getEndServerId());
    const int32_t shownServer = server ? server->getShowServerId() : march.getEndServerId();
    // Writes the texts with server and coordinates plus the speedup caption. The look is used
    // without a null check because kSpeedup has an entry in kLooks.
    const auto place = [&] {
        info.texts = {showStr1(type),
                      game::ui::getText(showStr2(type), "%d|%d|%d", shownServer, march.getEndX(), march.getEndY())};
        info.buttonKey = buttonLook(QueueInfo::kSpeedup)->caption;
    };
    const bool onItsWay = march.isMarching() || march.isHelping() || march.isTeamAttack() || march.isResourceHelping();
    const bool placeless =
        std::ranges::find(kMarchTypesWithoutPlace, march.getMarchType()) != std::end(kMarchTypesWithoutPlace);
    // The placeless types lose their coordinates just on the way out: type 35 shows none while
    // marching, but does once it returns.
    if (march.isReturning() || (onItsWay && !placeless)) {
        place();
    } else if (type == QueueInfo::kRallyMarch) {
        // Reached by a rally that is not on its way by the tests above, or whose type is
        // placeless. A march that fits neither branch keeps its title alone.
        info.texts = {showStr1(type), showStr2(type)};
        info.buttonKey = kRallyCaption;
    }
    return info;
}

QueueInfo taskRowOf(QueueInfo::QueueType type, const IQueue& task, const std::string& userId) {
    QueueInfo info = entry(type, task);
    info.subjectKey = userId;
    // The two config texts are used as they stand, with no values put in.
    info.texts = {showStr1(type), showStr2(type)};
    setButton(info, QueueInfo::kSpeedup);
    return info;
}

QueueInfo lockedRow(QueueInfo::QueueType type) {
    // Any type other than kLockedBuilding gets the research icon. With no job behind the row, its
    // times stay at their defaults.
    QueueInfo info;
    info.type = type;
    info.icon = type == QueueInfo::kLockedBuilding ? "build_lock_icon" : "research_lock_icon";
    return info;
}

bool showsBefore(const QueueInfo& a, const QueueInfo& b) {
    const QueueConfig* first = configOf(a.type);
    const QueueConfig* second = configOf(b.type);
    // Two kinds without a config must compare as equal, so this test comes first; answering true
    // both ways would break the strict ordering that sorting needs.
    if (!first) return false;
    if (!second) return true;
    // With orders 7, 5 and 5 and starts 10, 100 and 200, the row of order 7 comes first, then the
    // start at 200, then the one at 100.
    if (first->getOrder() != second->getOrder()) return first->getOrder() > second->getOrder();
    return a.startTime > b.startTime;
}

}  // namespace queue_rows
