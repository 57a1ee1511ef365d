/*
 * Lists what a building level or a science asks for, one row per requirement, and answers whether
 * the command may go ahead. Each updateRequirements overload empties the list, adds the lines for
 * queues, buildings, items and the like, and adds resource lines only when all of those are met;
 * updateRequirementWidgets then creates the rows and lets each line draw itself. A line knows
 * whether it is met, how it looks and what a tap on it does, often through a callback into this
 * widget. The queries at the end run over the same list, so its order and the last update decide
 * their answers. Rows belong to the widget tree and lines only point to them, so these pointers
 * are cleared when the rows go.
 */
#include "Classes/View/Widget/Building/NewBuildingRequirementsWidget.h"

#include <algorithm>
#include <limits>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;
using game::ui::visibleSize;

using Requirement = NewBuildingRequirementsWidget::Requirement;

constexpr char kRequirementsRowLayout[] = "new/build_new_06_1";
constexpr char kRequirementsHeaderLayout[] = "new/build_new_05_1";
// Set as the data id of each row in a science list; PreBuildingRequirement::initItem reads it back
// to tell the two lists apart.
constexpr char kScienceRows[] = "science";
constexpr int32_t kResearchBuildingType = BuildingType::kAcademy;
// The two queue types are passed on with a call for alliance help and to the boost layer.
constexpr int32_t kBuildingQueueType = 1;
constexpr int32_t kBuildingRequirementsResearchQueueType = 2;
/// The rows refresh their countdowns on nine frames of ten.
constexpr int64_t kRefreshPeriod = 10;
/// An unmet requirement's name shows in plain red.
constexpr engine::Color kShort = engine::colors::kRed;

/// The resource id of a resource type, for a line that has only its type.
int32_t resourceIdOfType(int32_t type) {
    // ResourceRequirement::onClicked falls back on this when its line has no resource id. A type
    // without a case gives 0.
    switch (type) {
        case 1: return ResourceId::kWood;
        case 2: return ResourceId::kIron;
        case 3: return ResourceId::kFood;
        case 4: return ResourceId::kGold;
        case 5: return ResourceId::kStone;
        case 6: return ResourceId::kDiamond;
        default: return 0;
    }
}

/// An item's picture with its number badge, in the place of the plain icon.
void showItemIcon(engine::Widget* row, const std::string& icon, const std::string& number) {
    game::ui::fill(row, {Fill::hidden("Image_icon"), Fill::shown("Image_icon1"), Fill::image("Image_icon1", icon)});
    show_item_num_icon(ui_get_child_widget(row, "Image_icon1"), number);
}

void showButton(engine::Widget* row, std::string_view name, const std::string& key) {
    game::ui::show(row, name);
    game::ui::setButtonText(row, name, key);
}

/// The analytics event of a row's button, under the row's own class, with the kind of line and the button.
void logRowClick(const Requirement& requirement, const char* line, const char* button) {
    // typeid of a reference to a polymorphic object names its actual class, so the event carries
    // the subclass of the line and not Requirement.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(requirement))}, {"2", line}, {"3", button}});
}

void logGoto(const Requirement& requirement) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(requirement))}, {"2", "gotoBtn_click"}});
}

// The row is null once the list has been cleared, and a line may still be asked after that,
// because onClick walks a copy.
bool onRow(engine::Widget* row, const engine::Touch* touch) { return row && touch && ui_is_clicked(row, touch); }

/// The panel, the unmet item or the resource line: the name, what the player has and "/" what is needed.
void showAmounts(engine::Widget* row, const std::string& name, double owned, double needed) {
    game::ui::fill(row, {Fill::shown("Panel_11"), Fill::hidden("Label_font1")});
    engine::Widget* panel = ui_get_child_widget(row, "Panel_11");
    if (!VERIFY(panel)) return;
    game::ui::fill(panel, {Fill::text("Label_14", name), Fill::text("own", num_to_english_text(owned)),
                           Fill::text("need", "/" + num_to_english_text(needed))});
}

/// The go button that stands in for the cross of an unmet prerequisite.
void offerGoto(engine::Widget* row) {
    // The cross is there only after Requirement::initItem has found the line unmet and without a
    // button text, so this must run after it. A met line keeps its tick and gets no button.
    if (!ui_is_visible(row, "Image_no")) return;
    game::ui::hide(row, "Image_no");
    showButton(row, "Button_blue", "B100071");
}

template <class Kind>
bool is(const std::shared_ptr<Requirement>& requirement) {
    // Also true for a class derived from Kind; an empty pointer gives false.
    return dynamic_cast<const Kind*>(requirement.get()) != nullptr;
}

}  // namespace

// Requirement

void Requirement::initItem() {
    if (!row) return;
    const bool met = isFullFilled();
    const std::string key = getButtonText();
    game::ui::fill(row, {Fill::image("Image_icon", getIcon()), Fill::text("Label_font1", getDescription()),
                         Fill::hidden("Label_font2_1"), Fill::hidden("Label_font2_2"), Fill::hidden("Panel_11"),
                         Fill::hidden("Button_gold"), Fill::hidden("Button_blue"), Fill::hidden("Button_purple"),
                         Fill::shown("Button_more", !key.empty() && !met), Fill::shown("Image_yes", met),
                         Fill::shown("Image_no", key.empty() && !met)});
    show_item_num_icon(ui_get_child_widget(row, "Image_icon"), getIconNum());
    if (!key.empty() && !met) game::ui::fill(row, {Fill::key("Button_more", key)});
}

// QueueRequirement

std::shared_ptr<IQueue> NewBuildingRequirementsWidget::QueueRequirement::getQueue() const {
    auto* city = BuildingDataManager::getInstance();
    if (research) return city->getResearchQueue(queueId);
    return city->getBuildingQueue(queueId);
}

bool NewBuildingRequirementsWidget::QueueRequirement::isFullFilled() const {
    const auto queue = getQueue();
    // A queue that is gone blocks nothing, so it counts as met. The end time itself already counts
    // too: a queue ending at 1000 is free when the server time is 1000.
    return !queue || queue->getEndTime() <= server_timestamp();
}

// Draws the whole row without Requirement::initItem, because it needs the two-part label which
// that method hides, and neither tick nor cross.
void NewBuildingRequirementsWidget::QueueRequirement::initItem() {
    if (!row) return;
    for (const char* name : {"Image_icon", "Label_font2_1", "Label_font2_2"}) game::ui::show(row, name);
    for (const char* name : {"Image_no", "Label_font1", "Image_yes", "Button_more", "Button_blue", "Button_purple",
                             "Button_gold", "Panel_11"})
        game::ui::hide(row, name);
    game::ui::setImage(row, "Image_icon", getIcon());
    show_item_num_icon(ui_get_child_widget(row, "Image_icon"), getIconNum());
    const auto queue = getQueue();
    game::ui::setText(row, "Label_font2_1", research ? "142504" : "140104");
    // A research can be helped or sped up; a building job can be helped, finished free, or else sped up.
    bool help = false;
    bool free = false;
    // Starts as true for the building line, which therefore ends up with one of the three buttons.
    // A research line sets it from its queue and may show no button.
    bool speedUp = true;
    if (research) {
        const auto busy = std::dynamic_pointer_cast<ResearchQueue>(queue);
        help = busy && busy->canHelp();
        speedUp = busy && busy->canSpeedup();
    } else if (const auto busy = std::dynamic_pointer_cast<BuildingQueue>(queue)) {
        help = busy->canHelp();
        free = busy->canFree();
    }
    // Only one button is shown, with help before the free finish and that before the speed-up.
    // onClicked goes by which of them is visible, so a new button needs a branch in both methods.
    if (help) {
        showButton(row, "Button_gold", "B100008");
    } else if (free) {
        showButton(row, "Button_purple", "B100007");
    } else if (speedUp) {
        showButton(row, "Button_blue", "B100002");
    }
    // Fills in the countdown at once instead of leaving the label until the next refreshing frame.
    updateItem();
}

// Called from the widget's frame step; the remaining time is worked out anew from the queue's end
// time, so skipped frames add no drift.
void NewBuildingRequirementsWidget::QueueRequirement::updateItem() {
    const auto queue = getQueue();
    if (!row || !queue) return;
    game::ui::setText(row, "Label_font2_2", tr("140105", getTimestampDeviationString(queue->getEndTime(), true)));
}

bool NewBuildingRequirementsWidget::QueueRequirement::onClicked(engine::Touch* touch) {
    const auto queue = getQueue();
    if (!row || !queue) return false;
    const char* line = research ? "researchQueue" : "buildingQueue";
    const int32_t queueType = research ? kBuildingRequirementsResearchQueueType : kBuildingQueueType;
    // A call for help and a free finish wait, dimmed, for their answer: the busy mark takes the button's taps.
    const auto waitOn = [&](const char* name, const char* reply) {
        // False means that the button is missing or already waiting. The branches below then
        // return true, so the tap is used up without a second request.
        engine::Widget* button = row->findWidget(name);
        if (!button || RequestingSprite::hasRequestingSprite(button)) return false;
        RequestingSprite::addRequestingSprite(button, {.reply = reply});
        return true;
    };
    if (ui_is_visible(row, "Button_gold") && ui_child_is_clicked(row, "Button_gold", touch)) {
        if (!waitOn("Button_gold", note::kUiCallAllianceHelpOk)) return true;
        logRowClick(*this, line, "helpBtn_click");
        AllianceManager::getInstance()->doCallAllianceHelp(queueType, queueId);
        return true;
    }
    // Only building jobs can be finished free, so a research line skips this branch.
    if (!research && ui_is_visible(row, "Button_purple") && ui_child_is_clicked(row, "Button_purple", touch)) {
        if (!waitOn("Button_purple", note::kBuildingUiFreeOk)) return true;
        logRowClick(*this, line, "freeBtn_click");
        BuildingManager::getInstance()->doFree(queueId);
        return true;
    }
    if (ui_is_visible(row, "Button_blue") && ui_child_is_clicked(row, "Button_blue", touch)) {
        logRowClick(*this, line, "boostBtn_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            // The boost layer gets its queue before it is shown.
            if (auto* boostLayer = scene->getBoostLayer())
                boostLayer->updateBoostLayer(queue, UserManager::QueueType(queueType), research ? "201801" : "201800",
                                             false);
            scene->showBoostLayer();
        }
        return true;
    }
    // A touch that hit no button is left for the lines after this one.
    return false;
}

// PreBuildingRequirement

NewBuildingRequirementsWidget::PreBuildingRequirement::PreBuildingRequirement(int32_t buildingId, int32_t buildingType,
                                                                              int32_t level)
    : desc(BuildingConfigManager::getInstance()->getBuildingDesc(buildingType)),
      buildingId(buildingId),
      buildingType(buildingType),
      level(level) {}

std::string NewBuildingRequirementsWidget::PreBuildingRequirement::getIcon() const {
    return desc ? desc->getIcon() : "";
}

std::string NewBuildingRequirementsWidget::PreBuildingRequirement::getDescription() const {
    return desc ? tr("140106", toThousandSeparatorString(level), tr(desc->getName())) : "";
}

bool NewBuildingRequirementsWidget::PreBuildingRequirement::isFullFilled() const {
    // A building type without a description can't be checked, so it counts as unmet and holds the
    // command back.
    if (!desc) return false;
    // One building of the type is enough, and the highest counts: for level 5, buildings at levels
    // 3 and 6 meet the line.
    const auto highest = Building::getHighestLevelBuilding(buildingType);
    return highest && highest->getLevel() >= level;
}

void NewBuildingRequirementsWidget::PreBuildingRequirement::initItem() {
    Requirement::initItem();
    if (!row) return;
    // The research building in a science list keeps the plain row.
    if (buildingType == kResearchBuildingType && row->getDataId() == kScienceRows) return;
    // Clears the buttons first, so that the go button is the only one that can appear.
    for (const char* name : {"Button_more", "Button_blue", "Button_purple"}) game::ui::hide(row, name);
    offerGoto(row);
}

// Gives the guide to start and the building it is for. Without a building of the type it is the
// build guide and 0; with one below the level it is the upgrade guide and that building's item id.
// A met line, or one without a description, gives two zeros.
std::pair<int32_t, int32_t> NewBuildingRequirementsWidget::PreBuildingRequirement::getGoTo() const {
    if (!desc) return {0, 0};
    const auto highest = Building::getHighestLevelBuilding(buildingType);
    if (!highest) return {desc->getTutBuild(), 0};
    if (highest->getLevel() < level) return {desc->getTutUpgrade(), highest->getItemId()};
    return {0, 0};
}

bool NewBuildingRequirementsWidget::PreBuildingRequirement::onClicked(engine::Touch* touch) {
    // The whole row reacts, not just its button. The list's onClick passes on only touches for
    // unmet lines.
    if (!desc || !onRow(row, touch)) return false;
    const auto [guide, type] = getGoTo();
    logGoto(*this);
    callback(guide, type);
    return true;
}

// PreTechRequirement

NewBuildingRequirementsWidget::PreTechRequirement::PreTechRequirement(int32_t scienceId, int32_t level)
    : desc(ConfigManager::getInstance()->getScienceDesc(scienceId)), scienceId(scienceId), level(level) {}

std::string NewBuildingRequirementsWidget::PreTechRequirement::getIcon() const { return desc ? desc->getIcon() : ""; }

std::string NewBuildingRequirementsWidget::PreTechRequirement::getDescription() const {
    return tr("140106", toThousandSeparatorString(level), desc ? tr(desc->getName()) : std::string());
}

bool NewBuildingRequirementsWidget::PreTechRequirement::isFullFilled() const {
    // A science that the player has no data for counts as unmet, whatever level is asked.
    const auto tech = GameUser::getInstance()->getTechData(scienceId);
    return tech && tech->getLevel() >= level;
}

void NewBuildingRequirementsWidget::PreTechRequirement::initItem() {
    Requirement::initItem();
    if (row) offerGoto(row);
}

bool NewBuildingRequirementsWidget::PreTechRequirement::onClicked(engine::Touch* touch) {
    // As with buildings, a tap anywhere on the row follows the prerequisite.
    if (!onRow(row, touch)) return false;
    callback(scienceId);
    return true;
}

// ItemRequirement

NewBuildingRequirementsWidget::ItemRequirement::ItemRequirement(int32_t itemId, int32_t count)
    : desc(ItemDesc::getItemDesc(itemId)),
      itemId(itemId),
      needed(BuildingConfigManager::getInstance()->getBuildingItemNeed(itemId, count)),
      owned(0) {
    // The count to show is taken once, when the line is made, while isFullFilled asks the player's
    // items again each time. The number on screen therefore changes only when the list is rebuilt.
    if (const auto item = GameUser::getInstance()->getItem(itemId)) owned = item->getCount();
}

std::string NewBuildingRequirementsWidget::ItemRequirement::getIcon() const { return desc ? desc->getIconBg() : ""; }

std::string NewBuildingRequirementsWidget::ItemRequirement::getIconNum() const {
    return desc ? desc->getIconNum() : "";
}

std::string NewBuildingRequirementsWidget::ItemRequirement::getDescription() const {
    const std::string name = desc ? tr(desc->getName()) : std::string();
    return tr("140107", name, toThousandSeparatorString(owned), toThousandSeparatorString(needed));
}

bool NewBuildingRequirementsWidget::ItemRequirement::isFullFilled() const {
    if (!desc) return false;
    const auto item = GameUser::getInstance()->getItem(itemId);
    // An item that the player doesn't have counts as 0.
    return (item ? item->getCount() : 0) >= needed;
}

bool NewBuildingRequirementsWidget::ItemRequirement::canBuyItem() const {
    // Being on sale is all that is asked; whether the player can pay for it is not checked here.
    return desc && UserDataManager::getInstance()->isOnSaleItem(itemId);
}

void NewBuildingRequirementsWidget::ItemRequirement::initItem() {
    Requirement::initItem();
    if (!row) return;
    showItemIcon(row, getIcon(), getIconNum());
    // A met line keeps the single text with the owned and needed counts; only an unmet one changes
    // to the panel with separate amounts.
    if (isFullFilled()) return;
    showAmounts(row, desc ? tr(desc->getName()) : std::string(), owned, needed);
    // An item that isn't on sale offers its gift panel instead of the purchase. Hiding Button_more
    // matters beyond the look, because onClicked decides by the visible buttons.
    if (!canBuyItem()) {
        for (const char* name : {"Button_more", "Image_yes", "Image_no"}) game::ui::hide(row, name);
        showButton(row, "Button_gold", "B100019");
    }
}

bool NewBuildingRequirementsWidget::ItemRequirement::onClicked(engine::Touch* touch) {
    if (!onRow(row, touch)) return false;
    const bool buy = ui_is_visible(row, "Button_more");
    const bool gift = ui_is_visible(row, "Button_gold");
    // With only the buy button showing, a tap anywhere on the row buys. If the gift button were
    // visible too, the buy button itself would have to be hit and the rest of the row would open
    // the gifts.
    if (buy && (ui_child_is_clicked(row, "Button_more", touch) || !gift)) {
        // Passes the amount needed in all, not the part that is still missing.
        callback(itemId, needed);
        return true;
    }
    if (gift) {
        ItemController::getInstance()->openGiftPanel(itemId);
        return true;
    }
    return false;
}

// GoldStoreItemRequirement

NewBuildingRequirementsWidget::GoldStoreItemRequirement::GoldStoreItemRequirement(int32_t levelRowId,
                                                                                  int32_t buildingType, double amount)
    : desc(BuildingConfigManager::getInstance()->getBuildingDesc(buildingType)),
      levelRowId(levelRowId),
      buildingType(buildingType),
      amount(amount) {}

std::string NewBuildingRequirementsWidget::GoldStoreItemRequirement::getDescription() const {
    return tr("140111", num_to_english_text(amount));
}

bool NewBuildingRequirementsWidget::GoldStoreItemRequirement::isFullFilled() const {
    const auto data = UserDataManager::getInstance()->getUserData();
    if (!data) return false;
    const double most = data->getPurchasePriceMax();
    // The amount comes in as a float and is widened: 0.1 becomes about 0.10000000149, so a stored
    // 0.1 would fail the first test. Amounts that print alike therefore count as equal.
    return most >= amount || num_to_english_text(most) == num_to_english_text(amount);
}

void NewBuildingRequirementsWidget::GoldStoreItemRequirement::initItem() {
    Requirement::initItem();
    if (!row) return;
    showItemIcon(row, getIcon(), getIconNum());
    // Without deposit data the row stays as the common drawing left it, apart from the icon.
    if (!UserDataManager::getInstance()->getDepositData()) return;
    game::ui::fill(row, {Fill::text("Label_font1", getDescription())});
    if (isFullFilled()) {
        game::ui::fill(row, {Fill::hidden("Button_more"), Fill::hidden("Image_no"), Fill::hidden("Button_gold"),
                             Fill::shown("Image_yes")});
    } else {
        if (engine::Text* text = ui_get_child_text(row, "Label_font1")) text->setTextColor(kShort);
        game::ui::fill(row, {Fill::hidden("Button_more"), Fill::hidden("Image_yes"), Fill::hidden("Image_no"),
                             Fill::key("Button_gold", "B100019")});
    }
}

bool NewBuildingRequirementsWidget::GoldStoreItemRequirement::onClicked(engine::Touch* touch) {
    // Only the gold button reacts here, unlike the item line, where the whole row can be tapped.
    if (!row || !ui_is_visible(row, "Button_gold") || !ui_child_is_clicked(row, "Button_gold", touch)) return false;
    UIManager::getInstance()->showRechargeLayer();
    return true;
}

// ResourceRequirement

double NewBuildingRequirementsWidget::ResourceRequirement::getOwned() const {
    GameUser* user = GameUser::getInstance();
    if (resourceId > 0) return user->getResource() ? user->getResource()->getUserResource(resourceId) : 0;
    return user->getVillage() ? user->getVillage()->getResource(type) : 0;
}

std::string NewBuildingRequirementsWidget::ResourceRequirement::getIcon() const {
    if (resourceId > 0) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
        return tier ? tier->getIcon() : "";
    }
    // The unsigned cast turns a negative type into a huge index, so the one comparison below keeps
    // out values beyond either end of the table.
    const auto index = static_cast<size_t>(type);
    return index < std::size(RESOURCE_ICONS) ? RESOURCE_ICONS[index] : "";
}

std::string NewBuildingRequirementsWidget::ResourceRequirement::getDescription() const {
    return num_to_english_text(getOwned()) + "/" + num_to_english_text(amount);
}

// Reads the amounts afresh on each call, so the answer can change while the drawn row stays the
// same until the list is rebuilt.
bool NewBuildingRequirementsWidget::ResourceRequirement::isFullFilled() const { return getOwned() >= amount; }

// Follows the same preference as getOwned: the id when it is positive, else the bare type.
// needResourceType hands the result on.
int32_t NewBuildingRequirementsWidget::ResourceRequirement::getNeedResourceType() {
    return resourceId > 0 ? resourceId : static_cast<int32_t>(type);
}

void NewBuildingRequirementsWidget::ResourceRequirement::initItem() {
    Requirement::initItem();
    // A met line keeps the plain text from the common drawing, such as owned/needed in one label.
    if (!row || isFullFilled()) return;
    showAmounts(row, "", getOwned(), amount);
    // Without a name the amounts stand alone in the middle of the line.
    if (engine::Widget* panel = ui_get_child_widget(row, "Panel_11")) game::ui::hide(panel, "Label_14");
}

bool NewBuildingRequirementsWidget::ResourceRequirement::onClicked(engine::Touch* touch) {
    if (!row || !ui_is_visible(row, "Button_more") || !ui_child_is_clicked(row, "Button_more", touch)) return false;
    // The handler expects a resource id, so a line that has only a type is translated first.
    callback(resourceId != 0 ? resourceId : resourceIdOfType(static_cast<int32_t>(type)), amount);
    return true;
}

// The list

NewBuildingRequirementsWidget* NewBuildingRequirementsWidget::create() {
    return createScreen<NewBuildingRequirementsWidget>();
}

NewBuildingRequirementsWidget::~NewBuildingRequirementsWidget() {
    // Lines are shared and can outlive the widget, for instance in the copy that onClick walks.
    // With a null row their click methods return before they reach a callback, which would use
    // this widget.
    for (const auto& requirement : requirements) requirement->row = nullptr;
}

bool NewBuildingRequirementsWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, header, kRequirementsHeaderLayout, {0, 0});
    game::ui::fill(header, {Fill::key("Label_3", "140103"), Fill::hidden("Label_4")});
    setAnchorPoint({0, 0});
    // Without the frame step the countdowns of the queue lines would stand still.
    scheduleUpdate();
    return true;
}

void NewBuildingRequirementsWidget::update(float) {
    // The counter goes up after the test: frames 0, 10 and 20 return here, while 1 to 9 go on to
    // the refresh.
    if (frameCount++ % kRefreshPeriod == 0) return;
    for (const auto& requirement : requirements) requirement->updateItem();
}

void NewBuildingRequirementsWidget::clearRequirements() {
    for (const auto& requirement : requirements) {
        if (requirement->row) requirement->row->removeFromParent();
        // Cleared although the list is emptied below, because someone else may still hold the line
        // and would otherwise reach a removed row.
        requirement->row = nullptr;
    }
    requirements.clear();
}

void NewBuildingRequirementsWidget::tryAddRequirement(std::shared_ptr<Requirement> requirement) {
    // The make methods give null for a line that isn't needed, and this is where it drops out; the
    // loops over the list count on having no null entries.
    if (requirement) requirements.push_back(std::move(requirement));
}

void NewBuildingRequirementsWidget::updateRequirements(const std::shared_ptr<BuildingConfig>& row) {
    if (!row) return;
    clearRequirements();
    auto* city = BuildingDataManager::getInstance();
    // Busy queues are a hindrance only when no queue can take a job of this length. In that case
    // each available queue gets a line, so the player can choose which one to hurry.
    if (!city->getIdleBuildingQueue(static_cast<int32_t>(row->getActualTime()))) {
        for (const auto& [id, queue] : city->getBuildingQueues()) {
            if (queue && queue->isAvailable()) tryAddRequirement(makeQueueRequirement(id));
        }
    }
    for (const auto& pre : row->preBuildings) tryAddRequirement(makePreBuildingRequirement(pre.type, pre.level));
    for (const auto& item : row->preItems) tryAddRequirement(makeItemRequirement(item.itemId, item.num));
    if (row->getDollar() > 0)
        tryAddRequirement(makeGoldStoreItemRequirement(row->getId(), row->getType(), row->getDollar()));
    // Resource lines wait until everything above is met, queue lines included. Until then
    // needResourceType finds no resource line either, so the check must come after the other lines
    // are in the list.
    if (isFullPreRequirements()) {
        ResourceAmounts costs;
        row->getRssMap(costs);
        for (const auto& [id, amount] : costs) tryAddRequirement(makeResourceRequirement(id, amount));
    }
    updateRequirementWidgets("building");
}

void NewBuildingRequirementsWidget::updateRequirements(const std::shared_ptr<ScienceConfig>& row) {
    if (!row) return;
    clearRequirements();
    game::ui::show(header, "Label_3");
    // Replaces the title that init set; the overload for buildings leaves the title alone.
    game::ui::setText(header, "Label_3", "142502");
    for (const auto& pre : row->getPreBuildings()) tryAddRequirement(makePreBuildingRequirement(pre.id, pre.level));
    // The level field of an item entry is used as the count that is needed.
    for (const auto& item : row->getPreItems()) tryAddRequirement(makeScienceItemRequirement(item.id, item.level));
    // At most one queue line, and none when a research queue is idle.
    tryAddRequirement(makeQueueRequirement(row));
    for (const auto& pre : row->getPreTechs()) tryAddRequirement(makePreTechRequirement(pre.id, pre.level));
    // The same gate as for buildings: the costs appear only once the other lines are met.
    if (isFullPreRequirements()) {
        ResourceAmounts costs;
        row->getProductResource(costs);
        for (const auto& [id, amount] : costs) tryAddRequirement(makeResourceRequirement(id, amount));
    }
    updateRequirementWidgets(kScienceRows);
}

void NewBuildingRequirementsWidget::updateRequirementWidgets(const std::string& kind) {
    const auto count = static_cast<float>(requirements.size());
    // The first line gets the highest place. With h as the row height, three lines stand at 2h, h
    // and 0 and the header at 3h. An empty list leaves the header at 0.
    float y = kRowHeight * count - kRowHeight;
    for (const auto& requirement : requirements) {
        engine::Widget* row = nullptr;
        addWidget(this, row, kRequirementsRowLayout, {0, y});
        y -= kRowHeight;
        if (!VERIFY(row)) continue;
        // The data id and the row pointer must both be set before initItem: it does nothing
        // without a row, and the building line reads the data id.
        row->setDataId(kind);
        requirement->row = row;
        requirement->initItem();
    }
    if (header) header->setPosition({0, kRowHeight * count});
    setContentSize({visibleSize().width, kRowHeight * count + kHeaderHeight});
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeQueueRequirement(int32_t queueId) {
    return std::make_shared<QueueRequirement>(queueId, false);
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeQueueRequirement(
    const std::shared_ptr<ScienceConfig>& row) {
    auto* city = BuildingDataManager::getInstance();
    // No line is needed while a research queue is free.
    if (!row || city->hasIdleResearchQueue()) return nullptr;
    std::shared_ptr<ResearchQueue> first;
    for (const auto& [id, queue] : city->getResearchQueues()) {
        // Keeps the busy queue that ends first, since that one frees a place soonest: of two
        // ending at 900 and 500 the second is taken.
        if (queue && queue->isBusy() && (!first || queue->getEndTime() < first->getEndTime())) first = queue;
    }
    // A queue without a usable end time or id can't be counted down or found again by its id, so
    // it gets no line.
    if (!first || first->getEndTime() < 1 || first->getId() <= 0) return nullptr;
    return std::make_shared<QueueRequirement>(first->getId(), true);
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makePreBuildingRequirement(int32_t buildingType,
                                                                                       int32_t level) {
    const auto highest = Building::getHighestLevelBuilding(buildingType);
    // The building id is 0 when the player has no building of the type yet.
    auto requirement = std::make_shared<PreBuildingRequirement>(highest ? highest->getId() : 0, buildingType, level);
    // The handler is read when the tap comes, not now, so it may be assigned or replaced after the
    // list is built. The captured pointer requires the widget to be alive at that moment.
    requirement->callback = [this](int32_t guide, int32_t type) { onPreBuildingClicked(guide, type); };
    return requirement;
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makePreTechRequirement(int32_t scienceId, int32_t level) {
    auto requirement = std::make_shared<PreTechRequirement>(scienceId, level);
    requirement->callback = [this](int32_t id) { onPreTechClicked(id); };
    return requirement;
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeItemRequirement(int32_t itemId, int32_t count) {
    auto requirement = std::make_shared<ItemRequirement>(itemId, count);
    // The count passed on is the line's own needed amount, which may differ from the one given
    // here because the constructor runs it through getBuildingItemNeed.
    requirement->callback = [this](int32_t id, int32_t needed) { onBuyItemClicked(id, needed); };
    return requirement;
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeScienceItemRequirement(int32_t itemId, int32_t count) {
    return makeItemRequirement(itemId, count);
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeGoldStoreItemRequirement(int32_t levelRowId,
                                                                                         int32_t buildingType,
                                                                                         float amount) {
    return std::make_shared<GoldStoreItemRequirement>(levelRowId, buildingType, static_cast<double>(amount));
}

std::shared_ptr<Requirement> NewBuildingRequirementsWidget::makeResourceRequirement(int32_t resourceId, double amount) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
    // A cost of zero or less, or a resource without a tier entry, gets no line and so can't hold
    // the command back.
    if (!tier || amount <= 0) return nullptr;
    auto requirement =
        std::make_shared<ResourceRequirement>(static_cast<ResourceType>(tier->getGroup()), amount, resourceId);
    requirement->callback = [this](int32_t id, double needed) { onBuyResourceClicked(id, needed); };
    return requirement;
}

// Decides whether the resource lines may be added, so lines of that kind are passed over. An empty
// list counts as met.
bool NewBuildingRequirementsWidget::isFullPreRequirements() const {
    return std::ranges::all_of(requirements,
                               [](const auto& r) { return is<ResourceRequirement>(r) || r->isFullFilled(); });
}

// Passes over queues and buildings, so a true result doesn't mean that a queue is free or that the
// buildings stand. Unmet buildings are caught by isFullFillInstantUpgradeRequirements with scope 0
// or 1.
bool NewBuildingRequirementsWidget::isFullFillUpgradeRequirements() const {
    return std::ranges::all_of(requirements, [](const auto& r) {
        return is<QueueRequirement>(r) || is<PreBuildingRequirement>(r) || r->isFullFilled();
    });
}

// Resources and queues don't count for the instant way. Scope 0 passes over items as well: with
// one unmet item as the only obstacle, scope 0 gives true and scope 1 false. A scope other than
// these gives true without looking at the list.
bool NewBuildingRequirementsWidget::isFullFillInstantUpgradeRequirements(int32_t scope) const {
    if (scope != 0 && scope != 1) return true;
    return std::ranges::all_of(requirements, [scope](const auto& r) {
        if (is<ResourceRequirement>(r) || is<QueueRequirement>(r)) return true;
        if (scope == 0 && is<ItemRequirement>(r)) return true;
        return r->isFullFilled();
    });
}

// The first unmet item or gold store line decides, even if later ones would answer differently.
// With none unmet there is nothing to buy, and the answer is true.
bool NewBuildingRequirementsWidget::canBuyItem() const {
    for (const auto& requirement : requirements) {
        if ((is<ItemRequirement>(requirement) || is<GoldStoreItemRequirement>(requirement)) &&
            !requirement->isFullFilled())
            return requirement->canBuyItem();
    }
    return true;
}

// Gives the first shortfall in list order, or 0 when there is none. BuildingCommandWidget keeps
// the same convention, where 0 lets the normal button start the command.
int32_t NewBuildingRequirementsWidget::needResourceType() const {
    for (const auto& requirement : requirements) {
        if ((is<ResourceRequirement>(requirement) || is<GoldStoreItemRequirement>(requirement)) &&
            !requirement->isFullFilled())
            return requirement->getNeedResourceType();
    }
    return 0;
}

bool NewBuildingRequirementsWidget::onClick(engine::Touch* touch) {
    // A line may rebuild the list from its button, so the loop walks a copy.
    const auto lines = requirements;
    // Met lines are skipped, and the search ends at the first line that takes the touch, so one
    // touch sets off at most one action.
    return std::ranges::any_of(lines, [touch](const auto& r) { return !r->isFullFilled() && r->onClicked(touch); });
}
