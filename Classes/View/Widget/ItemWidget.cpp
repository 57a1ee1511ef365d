/*
 * Shows one item as a row and turns touches on it into requests and owner callbacks. updateItem
 * keeps the item's info and refills the row; the layout is loaded on first need and then reused,
 * so a refill has to undo what the last item left. Free energy fills the same layout by a path of
 * its own, and the alliance's soul has a second layout. Counts are worked out before the panels
 * that read them, and the height comes last. The slider and the edit box both write useCount,
 * which clickAction hands to the owner.
 */
#include "Classes/View/Widget/ItemWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <algorithm>
#include <array>
#include <new>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Item/Use/ItemBatchUseWindow.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

using Mode = ItemWidget::ButtonMode;
using game::ui::Fill;

constexpr char kItemWidgetLayout[] = "new/lords_new_05_1";
constexpr char kLineLayout[] = "new/lords_new_11_1";
constexpr char kSoulLayout[] = "new/alliance_monster_03_1";
constexpr float kItemSpinnerScale = 0.5f;
// updateHeight gives this tag to the strip that it adds, and tryUpdateItem finds the strip by it
// to take it away before the next fill.
constexpr int32_t kStripTag = 10000;
constexpr int32_t kItemRowZOrder = 500;
// Used both to place the reward lines and to reserve their height in getItemHeight; the two have
// to change together.
constexpr float kRewardRowHeight = 45;
constexpr int32_t kUseButtonExtra = 23;
constexpr float kStripThreshold = 50;
constexpr int32_t kSoulRowHeight = 104;
constexpr float kLongDescription = 80;
constexpr float kSmallDescriptionFont = 15;
/// Configuration types with a line under the row: equipment, and gifts that send an item.
constexpr int32_t kEquipmentType = 6;
constexpr int32_t kEquipmentType2 = 8;
constexpr int32_t kSendType = 10;

/// The action panels and the modes that show each.
struct ActionPanel {
    const char* name;
    std::initializer_list<Mode> modes;
};

// A mode stands in one panel at most, as panelOf stops at the first match. Plain and Locked stand
// in none, so such a row shows no action panel.
const std::array<ActionPanel, 7> kActionPanels{{
    {"Panel_11", {Mode::Buy, Mode::BuyAndUse}},
    {"Panel_10", {Mode::Use, Mode::UseMany}},
    {"Panel_blue", {Mode::AllianceBuy, Mode::AllianceBuyAndUse}},
    {"Panel_100", {Mode::Information}},
    {"Panel_blue1", {Mode::AllianceUse}},
    {"Panel_gold", {Mode::GiftBag}},
    {"Panel_12", {Mode::Claim}},
}};

// Null for a mode without a panel. The label code in updatePanels passes the result straight on,
// which holds because it runs for the four buying modes alone, and the table has them all.
const char* panelOf(Mode mode) {
    for (const ActionPanel& panel : kActionPanels) {
        if (std::ranges::find(panel.modes, mode) != panel.modes.end()) return panel.name;
    }
    return nullptr;
}

bool isAlliancePriced(Mode mode) { return mode == Mode::AllianceBuy || mode == Mode::AllianceBuyAndUse; }

/// A button of a panel of the row.
engine::Button* buttonIn(engine::Widget* root, const char* panel, const char* button = "Button_9") {
    return ui_get_child_button(ui_get_child_widget(root, panel), button);
}

/// Items that may be used many at once.
bool isUseAll(int32_t useAll) { return ItemController::isUseAll(useAll); }

/// How many may be used at once; -1 for no limit.
int32_t useAllLimit(int32_t itemId) { return ItemController::getUseAllCount(itemId); }

// The id is looked up first; the key of a timed item counts only when the id finds nothing and the
// key is at least 1.
std::shared_ptr<Item> ownedItem(const ItemWidget::ItemInfo& info) {
    GameUser* user = GameUser::getInstance();
    if (auto item = user->getItem(info.id)) return item;
    return info.itemKey >= 1 ? user->getHasTimeItem(info.itemKey) : nullptr;
}

int32_t ownedCountOf(const ItemWidget::ItemInfo& info) {
    const std::shared_ptr<Item> item = ownedItem(info);
    return item ? item->getCount() : 0;
}

/// The rewards of a chest that can be shown.
std::vector<RewardItemDesc> chestRewards(const ItemWidget::ItemInfo& info) {
    // The list stays empty for an item that is no chest and for a chest whose content is not held.
    // Rewards without a description are dropped here, so updateRewardItem and getItemHeight, which
    // both call this, agree on the number of lines.
    std::vector<RewardItemDesc> rewards;
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info.id);
    if (!config || !config->isChest()) return rewards;
    const std::shared_ptr<ItemBoxData> box = UserDataManager::getInstance()->getItemBox(info.id);
    if (!box || !box->getRewardContent()) return rewards;
    for (const RewardContent::ItemInfo& reward : box->getRewardContent()->getItemInfos()) {
        if (auto [found, desc] = get_reward_item_desc(reward.id, reward.nums); found) rewards.push_back(desc);
    }
    return rewards;
}

// The same test by which updatePanels shows the use button in a shop row; getItemHeight adds
// kUseButtonExtra for it.
bool usableAndOwned(const ItemWidget::ItemInfo& info) {
    const ItemDesc::Ptr desc = ItemDesc::getItemDesc(info.id);
    return desc && desc->getUse() != 0 && ownedCountOf(info) >= 1;
}

/// Fills one line under the row: an item's picture on the frame of its quality, or on its own for none (below 0),
/// its name and its count.
void fillLine(engine::Widget* line, const std::string& icon, const std::string& numberIcon, int32_t quality,
              const std::string& name, const std::string& count) {
    // Quality 0 still gets a frame; updateExtraRow passes -1 for a sent item to show it bare. Both
    // pictures are switched each time, because a reused line may have shown the other one before.
    const bool onFrame = quality >= 0;
    game::ui::fill(line, {Fill::shown("Panel_eq", onFrame), Fill::shown("Image_24", !onFrame)});
    if (onFrame) {
        game::ui::fill(line, {Fill::image("Image_eq", icon),
                              Fill::image("Image_lv", ResourceController::getQualityBackground(quality))});
    } else {
        game::ui::fill(line, {Fill::image("Image_24", icon)});
    }
    show_item_num_icon(line, "Image_number", numberIcon);
    LanguageDownloaderNode::setText(line, "Label_25", name);
    game::ui::fill(line, {Fill::text("Label_26", count)});
}

/// Shows one line under the row with its lower-left corner at the height, in front of the row's picture.
void placeItemLine(engine::Widget* line, float y) {
    line->setVisible(true);
    line->setAnchorPoint({0, 0});
    line->setPosition({0, y});
    line->setLocalZOrder(kItemRowZOrder);
}

/// A text with its placeholders filled.
std::string textWith(const std::string& key, const std::vector<std::string>& arguments) {
    return game::ui::getText(key, arguments);
}

}  // namespace

ItemWidget* ItemWidget::create() { return createNoThrow<ItemWidget>(); }

bool ItemWidget::init() {
    setAnchorPoint({0, 0});
    // Adding and removing end in the same redraw, which reads the set of favourites afresh and so
    // needs nothing from the notification. The layout is not loaded here but with the first item.
    observe(this, note::kUiAddGiftFavoriteUpdated, &ItemWidget::doUpdateFavorite);
    observe(this, note::kUiRemoveGiftFavoriteUpdated, &ItemWidget::doUpdateFavorite);
    return true;
}

void ItemWidget::updateItem(const std::shared_ptr<ItemInfo>& info, bool buttonsEnabled) {
    // The info is shared with the caller, not copied: setHasLoadingAnimation writes into this same
    // object.
    info_ = info;
    updateItem(buttonsEnabled);
}

void ItemWidget::updateItem(bool buttonsEnabled) {
    if (!info_) return;
    setTag(info_->id);
    tryUpdateItem();
    // This follows the fill because the fill may be what loads the layout, and without a layout
    // setButtonEnalbed does nothing.
    if (info_->id > 0) setButtonEnalbed(buttonsEnabled);
    // Starts the calls of update, which move the countdown and turn the spinner.
    scheduleUpdate();
}

// Loads the layout once and makes it the visible one on each fill. False means that the layout or
// its main panel could not be had, and the callers then stop before filling anything.
bool ItemWidget::prepareLayout() {
    if (!ui_) {
        addCacheWidget(this, ui_, kItemWidgetLayout, {0, 0});
        if (!VERIFY(ui_)) return false;
        engine::Widget* panel = child("Panel_1");
        if (!VERIFY(panel)) return false;
        // The size is kept from the untouched layout. updateHeight stretches this panel later, and
        // measuring it again would add the extra height of one item to that of the next.
        panelSize_ = panel->getContentSize();
        if (engine::Text* description = child<engine::Text>("Label_7")) descriptionFont_ = description->getFontSize();
        spinner_ = engine::Sprite::create(game::ui::kSpinnerFrame);
        if (spinner_) {
            spinner_->setScale(kItemSpinnerScale);
            // The spinner is a child of the main panel, so spinOn has to convert a button's
            // position into that panel's coordinates.
            panel->addChild(spinner_);
        }
        setContentSize(ui_->getContentSize());
    }
    ui_->setEnabled(true);
    // A row that showed the alliance's soul shows an item in the item layout alone.
    ui_->setVisible(true);
    if (soulRoot_) soulRoot_->setVisible(false);
    if (spinner_) spinner_->setVisible(info_->loading);
    return true;
}

void ItemWidget::tryUpdateItem() {
    // The strip was sized for the last item, so it goes first, whichever of the paths below fills
    // the row.
    if (ui_) {
        if (engine::Widget* background = child("Image_2")) {
            if (engine::Node* strip = background->getChildByTag(kStripTag)) strip->removeFromParent();
        }
    }
    // Both special rows leave before the lookup of description and configuration, so they do not
    // depend on finding either.
    if (info_->id == kFreeEnergyId && info_->mode == Mode::Claim) return updateFreeEnergy();
    if (info_->id == kAllianceSoulId) return updateAllianceSoul();

    const ItemDesc::Ptr desc = ItemDesc::getItemDesc(info_->id);
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info_->id);
    // An item without a description or a configuration is not filled in: apart from the removed
    // strip, the row stays as it was. The methods called below rely on this test and use both
    // without asking again.
    if (!desc || !config || !prepareLayout()) return;

    setVisible("Button_more", config->showOddsDialog());
    updatePicture(config->getPara1(), config->getPara2(), desc->getIconBg(), desc->getIconNum());
    setItemName(desc->getName());
    if (engine::Text* description = child<engine::Text>("Label_7")) {
        const std::string text = desc->getDescription().empty() ? " " : desc->getDescription();
        // Every fill starts from the layout's font: a reused row may have shrunk it for its last text.
        description->setFontSize(descriptionFont_);
        game::ui::setMultiLineText(description, description->getContentSize(), text);
        // The text is measured at the layout's font first. A description 80 high keeps that font;
        // a taller one is shrunk.
        if (description->getRenderedSize().height > kLongDescription) description->setFontSize(kSmallDescriptionFont);
    }
    // The order matters: updatePanels reads the counts and the expired flag set here, and it hides
    // the count label again for modes that do without it.
    updateCountsAndTimer();
    updatePanels();
    updateRewardItem();
    updateExtraRow();
    setVisible("Panel_29", favoritesEnabled);
    doUpdateFavorite();
    updateHeight();
}

void ItemWidget::updatePicture(int32_t para1, int32_t para2, const std::string& icon, const std::string& numberIcon) {
    // Equipment shows on the frame of its quality; anything else on its own, with its number badge.
    const bool equipment = EquipmentConfig::getEquipmentConfig(para1) != nullptr;
    // The badge is hidden before the branch because equipment returns without touching it, and a
    // reused row could otherwise keep the number of its last item.
    fill({Fill::hidden("Image_number"), Fill::shown("Panel_eq", equipment), Fill::shown("Image_5", !equipment)});
    if (equipment) {
        ImageDownloaderNode::downloadImage(ui_, "Image_icon", icon);
        fill({Fill::image("Image_lv", ResourceController::getQualityBackground(para2))});
        return;
    }
    fill({Fill::image("Image_5", icon)});
    show_item_num_icon(ui_, numberIcon);
}

// An item that is not owned gives 0; the callers take any end below 1 as no end at all.
int64_t ItemWidget::endTime() const {
    const std::shared_ptr<Item> item = ownedItem(*info_);
    return item ? item->getEndTime() : 0;
}

void ItemWidget::updateCountsAndTimer() {
    ownedCount = ownedCountOf(*info_);
    const int32_t limit = useAllLimit(info_->id);
    // A limit of -1 leaves the whole stock: 20 owned give 20. With a limit of 50 the same 20 stay
    // 20, and with a limit of 5 they become 5.
    useAllCount = limit == -1 ? ownedCount : std::min(limit, ownedCount);
    // None to use is stored as -2. The later tests ask for at least 1 or 2, so it turns off the
    // slider and the batch controls.
    if (useAllCount == 0) useAllCount = -2;
    setItemCount(ownedCount);
    hide("Panel_hd");
    if (editBox_) editBox_->setText("");
    // The choice starts at one again, so a number picked for the last item is not handed on with
    // this one.
    useCount = 1;

    const int64_t end = endTime();
    const int64_t now = saturatingAdd(client_timestamp(), GameUser::getInstance()->getTimeDiff());
    // The moment of the end already counts as expired: with an end of 1000, a time of 999 is still
    // running and 1000 is over. An end of 0 never expires.
    expired = end >= 1 && now >= end;
    // An item with an end shows the time left, or that it has expired.
    if (expired) {
        fill({Fill::key("Label_5_0", "200718"), Fill::hidden("Label_5")});
    } else if (end >= 1) {
        fill({Fill::text("Label_5", textWith("200717", {getTimestampDeviationString(end, true)})),
              Fill::hidden("Label_5_0")});
    } else {
        fill({Fill::hidden("Label_5"), Fill::hidden("Label_5_0")});
    }
}

// Sets the visibility that follows from expiry and mode, then lets the switch fill in texts and
// exceptions. Expiry beats the mode for the action panels: they are all hidden and Panel_red takes
// their place.
void ItemWidget::updatePanels() {
    const Mode mode = info_->mode;
    const ItemDesc::Ptr desc = ItemDesc::getItemDesc(info_->id);
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info_->id);
    setVisible("Panel_red", expired);
    if (expired) {
        engine::Button* remove = buttonIn(ui_, "Panel_red");
        game::ui::setButtonText(remove, "B100032");
        if (remove) remove->setTitleFontSize(21);
    }
    for (const ActionPanel& panel : kActionPanels) {
        setVisible(panel.name, !expired && std::ranges::find(panel.modes, mode) != panel.modes.end());
    }
    const bool allianceLook = mode == Mode::AllianceBuy || mode == Mode::AllianceBuyAndUse || mode == Mode::AllianceUse;
    // Panels 18 and 19 start hidden for every mode; the buying case below brings one of them back
    // for a usable item. Without this a reused row would keep the one of its last item.
    fill({Fill::shown("Image_1", allianceLook), Fill::shown("Image_2", !allianceLook), Fill::hidden("Panel_18"),
          Fill::hidden("Panel_19"), Fill::shown("Image_lock", mode == Mode::Locked)});

    // A price of 0 or more in the info wins, so 0 is a real price; a negative one, such as -1,
    // means the configured price, from the alliance's or the ordinary shop according to the mode.
    const auto configuredPrice = [&] {
        if (info_->price >= 0) return info_->price;
        return truncateToInt(isAlliancePriced(mode) ? config->getPriceAlliance() : config->getPrice());
    };
    // Writes the title into the panel of the current mode and the price after it. setItemPrice
    // chooses its panel by isAlliancePriced, which matches the table of panels for the buying
    // modes.
    const auto panelLabel = [&](const std::string& key) {
        fill(ui_->findWidget(panelOf(mode)), {Fill::key("Label_17", key)});
        setItemPrice(configuredPrice());
    };
    switch (mode) {
        case Mode::Buy:
        case Mode::AllianceBuy:
            hide("Panel_hd");
            // A usable item says how many the player owns: dimmed when none, or with its use button.
            if (desc->getUse() != 0) {
                // The count moves from its usual label into panel 18 or 19, so the label is hidden
                // to keep it from showing twice.
                hide("Label_4");
                if (ownedCount < 1) {
                    show("Panel_18");
                    fill(child("Panel_18"),
                         {Fill::text("Button_17", textWith("140302", {toThousandSeparatorString(ownedCount)})),
                          Fill::bright("Button_17", false)});
                } else {
                    fill({Fill::shown("Panel_19"),
                          Fill::text("Label_23", textWith("140302", {std::to_string(ownedCount)})),
                          Fill::key("Label_24", "B100020")});
                }
            }
            panelLabel("B100189");
            break;
        case Mode::Use:
        case Mode::AllianceUse:
        case Mode::UseMany:
            // Batch controls need an item that allows them, two in stock and a limit of at least
            // two; otherwise there is no number to choose. With 20 owned and a limit of 1,
            // useAllCount is 1 and the controls stay hidden.
            if (isUseAll(desc->getUseAll()) && ownedCount >= 2 && useAllCount >= 2) {
                buildBatchUse();
                show("Panel_hd");
            } else {
                hide("Panel_hd");
            }
            game::ui::setButtonText(buttonIn(ui_, mode == Mode::AllianceUse ? "Panel_blue1" : "Panel_10"), "B100020");
            break;
        case Mode::BuyAndUse:
            hide("Panel_hd");
            panelLabel("B100181");
            break;
        case Mode::Locked:
            hide("Panel_hd");
            hide("Label_4");
            break;
        case Mode::Information: game::ui::setButtonText(buttonIn(ui_, "Panel_100"), "B100047"); break;
        case Mode::AllianceBuyAndUse: panelLabel("B100181"); break;
        case Mode::GiftBag:
            game::ui::setButtonText(buttonIn(ui_, "Panel_gold"), "B100189");
            hide("Label_4");
            break;
        default: break;
    }
}

void ItemWidget::buildBatchUse() {
    // The slider's pointer doubles as the mark that the controls are ready, so the callbacks and
    // positions below are set once for the life of the row.
    if (slider_) return;
    // The batch-use controls are made here once: a number field that only shows the count, the edit box over it that
    // takes the typed one, and the slider, each set up as an input of its kind and not as something the row shows.
    numberField_ = child<engine::TextField>("TextField_number");
    engine::Widget* textPanel = child("Panel_text");
    slider_ = child<engine::Slider>("Slider_1");
    if (!VERIFY(numberField_ && textPanel && slider_)) {
        // Clearing the pointer leaves the controls marked as not built: the slider code elsewhere
        // skips them, and a later fill tries again.
        slider_ = nullptr;
        return;
    }
    numberField_->setPlaceholder("");
    numberField_->setAlignment(engine::TextAlign::Center);
    numberField_->setString(num_to_english_text(useCount));
    numberField_->setTouchEnabled(false);
    numberField_->setEnabled(false);
    editBox_ = createCountBox(this, 9);
    textPanel->addChild(editBox_);
    slider_->setPercent(0);
    slider_->setTouchEnabled(true);
    slider_->setSwallowTouches(true);
    slider_->setEventCallback(
        [this](engine::Slider* sender, engine::Slider::EventType) { onSliderPercentChanged(sender->getPercent()); });
    numberField_->setPosition({numberField_->getPosition().x, 40});
    editBox_->setPosition({editBox_->getPosition().x, -15});
    slider_->setPosition({slider_->getPosition().x, 12});
}

void ItemWidget::updateRewardItem() {
    // Lines are made when first needed and kept for later items. All are hidden first, also ahead
    // of the return for a locked row, so lines of a longer chest do not stay behind.
    for (engine::Widget* row : rewardRows_) row->setVisible(false);
    if (info_->mode == Mode::Locked) return;
    const std::vector<RewardItemDesc> rewards = chestRewards(*info_);
    engine::Widget* panel = child("Panel_1");
    const auto count = static_cast<int32_t>(rewards.size());
    for (int32_t i = 0; i < count; ++i) {
        if (i >= static_cast<int32_t>(rewardRows_.size())) {
            engine::Widget* row = nullptr;
            addWidget(panel, row, kLineLayout);
            if (!VERIFY(row)) return;
            rewardRows_.push_back(row);
        }
        engine::Widget* row = rewardRows_[i];
        const RewardItemDesc& reward = rewards[i];
        // Heights count from the bottom, so the first reward gets the highest line: three rewards
        // stand at 105, 60 and 15.
        placeItemLine(row, static_cast<float>(count - 1 - i) * kRewardRowHeight + 15);
        fillLine(row, reward.icon, reward.numberIcon, ItemController::getItemColor(reward.id), reward.name,
                 "x" + std::to_string(reward.count));
    }
}

void ItemWidget::updateExtraRow() {
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info_->id);
    const int32_t type = config ? config->getType() : 0;
    const bool equipment = type == kEquipmentType || type == kEquipmentType2;
    const bool send = type == kSendType;
    engine::Widget* panel = child("Panel_1");
    // Takes the row by reference, so a line is loaded the first time that an item needs it and
    // stays in its field afterwards. It returns true when the line is shown and has to be filled;
    // an unwanted line is just hidden.
    const auto place = [&](engine::Widget*& row, bool shown) {
        if (!shown) {
            if (row) row->setVisible(false);
            return false;
        }
        if (!row) addWidget(panel, row, kLineLayout);
        if (!VERIFY(row)) return false;
        placeItemLine(row, 5);
        return true;
    };
    // For equipment, para2 is the quality. A negative one is raised to 0, because fillLine would
    // take it as a wish for no frame.
    if (place(equipmentRow_, equipment)) {
        const ItemDesc::Ptr desc = ItemDesc::getItemDesc(info_->id);
        // Either kind of equipment item names the quality that it stands for.
        fillLine(equipmentRow_, desc->getIconBg(), "", std::max(config->getPara2(), 0), desc->getName(), "x1");
    }
    if (place(sendRow_, send)) {
        // Here para1 names the item that is sent and para2 says how many, unlike equipment, where
        // para2 is the quality.
        const ItemDesc::Ptr sent = ItemDesc::getItemDesc(config->getPara1());
        if (sent) {
            fillLine(sendRow_, sent->getIconBg(), sent->getIconNum(), -1, sent->getName(),
                     "x" + std::to_string(config->getPara2()));
        }
    }
}

void ItemWidget::updateHeight() {
    // getItemHeight counts from the nominal row height, so its difference to that is added to the
    // panel's measured one. A chest with three rewards and no use button grows by 3 * 45 + 10 =
    // 145. Starting from the kept panelSize_ stops repeated fills from adding up.
    const float height = static_cast<float>(getItemHeight(*info_)) + panelSize_.height - getLordNew05Height();
    if (engine::Widget* panel = child("Panel_1")) panel->setContentSize({panelSize_.width, height});
    for (const char* name : {"Image_2", "Image_1"}) {
        if (engine::Widget* background = child(name)) {
            background->setContentSize({background->getContentSize().width, height});
        }
    }
    setContentSize({panelSize_.width, height});
    // One line under the row adds 55 and brings the strip; the 23 for a use button alone stays
    // below the threshold.
    if (height <= panelSize_.height + kStripThreshold) return;
    engine::Widget* background = child("Image_2");
    if (!background) return;
    const bool vez = GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vez";
    const engine::Color color = vez ? engine::Color{33, 30, 29, 255} : engine::Color{48, 51, 58, 255};
    // The strip is inset by 10 on both sides and starts 15 above the bottom, which leaves 35 free
    // at the top. It is sized for this one fill and replaced at the next.
    auto* strip = engine::ColorLayer::create(color, engine::Size{background->getContentSize().width - 20, height - 50});
    strip->setPosition({10, 15});
    strip->setCascadeColorEnabled(false);
    background->addChild(strip, 2, kStripTag);
}

// Has to foresee what the update methods will show, so a change to the lines or the use button
// belongs here as well. The tests run from the special to the general: soul, chest, extra line,
// then the modes.
int32_t ItemWidget::getItemHeight(const ItemInfo& info) {
    const auto plain = static_cast<int32_t>(getLordNew05Height());
    if (info.id == kAllianceSoulId) return kSoulRowHeight;
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info.id);
    if (config && config->isChest() && info.mode != Mode::Locked) {
        const auto rewards = static_cast<int32_t>(chestRewards(info).size());
        // A chest without rewards to show falls through to the tests below and is measured like
        // another item. With two rewards and a use button the height is the plain one + 90 + 10 +
        // 23.
        if (rewards > 0) {
            return static_cast<int32_t>(plain + kRewardRowHeight * static_cast<float>(rewards) + 10) +
                   (usableAndOwned(info) ? kUseButtonExtra : 0);
        }
    }
    if (config && (config->getType() == kEquipmentType || config->getType() == kSendType ||
                   config->getType() == kEquipmentType2)) {
        // Equipment and sent items show a single line, so the height grows by 55 whatever the
        // mode.
        return plain + static_cast<int32_t>(kRewardRowHeight) + 10;
    }
    // This compares the order of the modes: whatever is declared after Claim gets no height. A new
    // mode must be placed with that in mind.
    if (static_cast<int32_t>(info.mode) > static_cast<int32_t>(Mode::Claim)) return 0;
    if (info.mode == Mode::Buy || info.mode == Mode::AllianceBuy) {
        return plain + (usableAndOwned(info) ? kUseButtonExtra : 0);
    }
    return plain;
}

int32_t ItemWidget::getItemOffsetHeight() const {
    // The difference can be other than a number of lines: for the alliance's soul it is 104 less
    // the plain height. Without an info it is 0.
    return info_ ? getItemHeight(*info_) - static_cast<int32_t>(getLordNew05Height()) : 0;
}

void ItemWidget::setButtonEnalbed(bool enabled) {
    if (!ui_) return;
    // Only the brightness of the buttons in panels 10, 11 and 19 is set; the alliance's panels are
    // not touched.
    fill(child("Panel_10"), {Fill::bright("Button_9", enabled)});
    fill(child("Panel_11"), {Fill::bright("Button_9", enabled)});
    fill(child("Panel_19"), {Fill::bright("Button_17", enabled)});
}

void ItemWidget::setItemName(const std::string& name) {
    if (!ui_) return;
    // Two labels exist for the name, one for a row with favourites and one without; the unused one
    // is hidden so the name shows once.
    game::ui::setText(ui_, favoritesEnabled ? "Label_6" : "Label_32", name);
    hide(favoritesEnabled ? "Label_32" : "Label_6");
}

void ItemWidget::setItemPrice(int32_t price) {
    if (!ui_) return;
    // Without an info the row is treated as Plain, which sends the price to Panel_11.
    const Mode mode = info_ ? info_->mode : Mode::Plain;
    // The price is in the currency of the item's tier; an alliance's shop without one asks for loyalty.
    std::string currency = isAlliancePriced(mode) ? "loyalty_icon" : "";
    if (const ItemConfig::Ptr config = info_ ? ItemConfig::getItemConfig(info_->id) : nullptr) {
        if (const ResourceTierConfig::Ptr tier = ResourceTierConfig::getResourceTierConfig(config->getTypeGold())) {
            currency = tier->getIcon();
        }
    }
    fill(child(isAlliancePriced(mode) ? "Panel_blue" : "Panel_11"),
         {Fill::key("Label_18", tr(num_to_english_text(price))), Fill::image("Image_16", currency)});
}

void ItemWidget::setItemCount(int32_t count) {
    if (!ui_) return;
    engine::Text* label = child<engine::Text>("Label_4");
    if (!VERIFY(label)) return;
    // This makes the label visible again each time, so code that wants it hidden has to run
    // afterwards, as updatePanels does.
    label->setVisible(true);
    game::ui::setMultiLineText(label, textWith("140302", {toThousandSeparatorString(count)}), {.raw = true});
}

void ItemWidget::setHasLoadingAnimation(bool loading) {
    // Only the shared info is changed; the spinner follows at the next fill, when prepareLayout
    // reads the flag.
    if (info_) info_->loading = loading;
}

bool ItemWidget::hasLoadingAnimation() const { return info_ && info_->loading; }

void ItemWidget::setFavoriteEnabled(bool enabled) {
    // While the function is missing or closed the call changes nothing, in either direction: the
    // earlier setting stays.
    if (FunctionDesc::getFunctionDesc("gift_mode") && FunctionDesc::isOpen("gift_mode")) favoritesEnabled = enabled;
}

bool ItemWidget::getPanelHdStatus() const { return ui_is_visible(ui_, "Panel_hd"); }

void ItemWidget::showInfo() {
    const ItemDesc::Ptr desc = info_ ? ItemDesc::getItemDesc(info_->id) : nullptr;
    if (desc) WindowController::getInstance()->showAlertWindow("W10017", desc->getInfo());
}

void ItemWidget::doUpdateFavorite() {
    // A notification can arrive before the first item is set or its layout loaded, so each of
    // these is tested here.
    if (!favoritesEnabled || !info_ || !ui_) return;
    const UserDataManager::ItemIds favourites =
        UserDataManager::getInstance()->getGiftFavorites(GameUser::getInstance()->getId());
    // Image_32 is shown in either case, and Image_31 joins it for a favourite.
    setVisible("Image_31", favourites.contains(info_->id));
    show("Image_32");
}

void ItemWidget::updateFreeEnergy() {
    // This path skips the usual fill, so it hides for itself the panels and labels that an earlier
    // item may have left on show.
    if (!prepareLayout()) return;
    // The free energy is a row of its own: its picture, the claims left and the claim button, on the selected look.
    fill({Fill::hidden("Button_more"), Fill::hidden("Label_5"), Fill::hidden("Label_5_0"), Fill::hidden("Panel_eq"),
          Fill::hidden("Panel_hd"), Fill::hidden("Image_2"), Fill::hidden("Panel_18"), Fill::hidden("Panel_19"),
          Fill::hidden("Image_lock"), Fill::hidden("Panel_29"), Fill::hidden("Panel_red"), Fill::shown("Image_5"),
          Fill::image("Image_5", "special_freeEneryIcon"), Fill::shown("Label_4"), Fill::shown("Image_1")});
    show_item_num_icon(ui_, "");
    // Making one side a std::string compares the texts; two plain character pointers would be
    // compared by address.
    for (const ActionPanel& panel : kActionPanels) setVisible(panel.name, panel.name == std::string("Panel_12"));
    const std::shared_ptr<DataConfig> energy = ConfigManager::getInstance()->getDataConfig("free_energy");
    UserDataManager* holdings = UserDataManager::getInstance();
    int32_t claims = holdings->freeEnergyTimes;
    // The held number of claims goes first; when it is below 1 the configured k1 stands in, and 0
    // when there is no configuration either.
    if (claims < 1) claims = energy ? truncateToInt(energy->getValue("k1")) : 0;
    const int32_t perClaim = energy ? truncateToInt(energy->getValue("k2")) : 0;
    // With 3 claims and 1 used, 2 are left; a used count above the claims gives 0 and not a
    // negative number.
    const int32_t left = std::max(claims - holdings->freeEnergyTimesUsed, 0);
    const bool claimable = left > 0;
    fill({Fill::text("Label_4", textWith("160513", {std::to_string(left)})), Fill::text("Label_6", tr("160514"))});
    setItemName(tr("160514"));
    game::ui::setMultiLineText(ui_, "Label_7", textWith("160515", {std::to_string(perClaim)}), {.raw = true});
    fill(child("Panel_12"), {Fill::key("Button_9", claimable ? "B100058" : "B100247")});
    // A disabled button is also what clickAction looks at, so with no claims left the touch is not
    // taken as a claim.
    if (engine::Button* claim = buttonIn(ui_, "Panel_12")) claim->setEnabled(claimable);
    updateHeight();
}

void ItemWidget::updateAllianceSoul() {
    if (!soulRoot_) {
        addCacheWidget(this, soulRoot_, kSoulLayout, {0, 0});
        if (!VERIFY(soulRoot_)) return;
        if (auto* bar = ui_get_child_loadingbar(soulRoot_, "ProgressBar_8")) bar->setPercent(0);
    }
    // A row that showed an item shows the soul in its own layout alone, at that layout's height.
    soulRoot_->setVisible(true);
    // The item layout is hidden and not removed, so prepareLayout can show it again when the row
    // gets an ordinary item.
    if (ui_) ui_->setVisible(false);
    setContentSize(soulRoot_->getContentSize());
    AllianceDataManager* alliance = AllianceDataManager::getInstance();
    fill(soulRoot_, {Fill::text("Label_6", textWith("137807", {std::to_string(alliance->getSoulTimes())}))});
    const int32_t used = alliance->getMySoulTimes();
    const int32_t most = alliance->getMySoulTimesMax();
    // The bar shows what is left: 1 used of 4 gives 75. A maximum of 0 gives 0 and avoids the
    // division.
    const int32_t percent = most == 0 ? 0 : static_cast<int32_t>(static_cast<double>(most - used) / most * 100);
    fill(soulRoot_, {Fill::percent("ProgressBar_8", static_cast<float>(percent)),
                     Fill::text("Label_7", textWith("137808", {std::to_string(most - used), std::to_string(most)}))});
}

void ItemWidget::logAction(const std::string& action, int32_t count, bool withCount) const {
    // The class name comes from the object's runtime type, so a derived row logs under its own
    // name. The count is added only on request.
    ValueMap event{{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", action}, {"3", info_->id}};
    if (withCount) event["4"] = count;
    VAZIZO::getInstance()->logEventByWebsocket(event);
}

void ItemWidget::spinOn(engine::Widget* button) {
    engine::Widget* panel = child("Panel_1");
    if (!spinner_ || !panel || !button || !button->getParent()) return;
    // The button's position is in its parent's coordinates, so it goes through world space into
    // those of the main panel. The spinner is only moved; its visibility follows the info's
    // loading flag.
    spinner_->setPosition(panel->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())));
}

// Returns true when the row has taken the touch. The order decides between overlapping parts: the
// action buttons come before the favourite pictures, those before the odds button, and the number
// field last.
bool ItemWidget::onClick(engine::Touch* touch) {
    if (!info_) return false;
    if (info_->id == kAllianceSoulId) {
        if (!ui_child_button_is_clicked(soulRoot_, "Button_12", touch)) return false;
        WindowController::getInstance()->showAlertWindow("W10025", "W30037");
        return true;
    }
    if (info_->id < 0 || !ui_) return false;
    if (ui_child_is_clicked(ui_, "Panel_click", touch)) return true;
    // A probing row answers for Panel_click alone and starts no action.
    if (probeOnly) return false;
    if (clickAction(touch)) return true;

    if (favoritesEnabled) {
        const bool favourite =
            UserDataManager::getInstance()->getGiftFavorites(GameUser::getInstance()->getId()).contains(info_->id);
        // A tap on the item's picture toggles the favourite as well as one on the mark. The state
        // is read at the time of the click, so the request is the opposite of what is held then.
        for (const char* name : {favourite ? "Image_31" : "Image_32", "Image_3", "Image_5", "Panel_eq"}) {
            if (!ui_child_is_clicked(ui_, name, touch)) continue;
            if (favourite) {
                logAction("gift_remove");
                UserManager::getInstance()->doRemoveGiftFavorite(info_->id);
            } else {
                logAction("gift_get");
                UserManager::getInstance()->doAddGiftFavorite(info_->id);
            }
            return true;
        }
    }
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info_->id);
    if (info_->id > 0 && config && config->showOddsDialog() && ui_child_button_is_clicked(ui_, "Button_more", touch)) {
        logAction("itemOdds_show");
        ItemOddsDialog::showOdds(info_->id, ItemOddTableViewLayer::kItemBox);
        return true;
    }
    if (ui_child_is_clicked(ui_, "Panel_text", touch) && editBox_) {
        // Field and box are both emptied so the old number does not stand behind the typing.
        // Leaving the box empty gives a count of 1 in editBoxReturn.
        if (numberField_) numberField_->setString("");
        editBox_->setText("");
        editBox_->openKeyboard();
        return true;
    }
    return false;
}

// Tries the buttons that belong to the current mode. True means that the touch was taken, even
// when no request followed, as with a purchase that the alliance's check turned down.
bool ItemWidget::clickAction(engine::Touch* touch) {
    const Mode mode = info_->mode;
    const int32_t id = info_->id;
    const auto pressed = [&](const char* panel, const char* button = "Button_9") -> engine::Button* {
        engine::Button* found = buttonIn(ui_, panel, button);
        // The panels share one layout, so a button counts only while its own panel is visible.
        return ui_is_visible(ui_, panel) && ui_button_is_clicked(found, touch) ? found : nullptr;
    };
    if (mode == Mode::Plain) {
        // Panel_red is shown for an expired item alone, so a Plain row has nothing to press before
        // that. The deletion goes by the key of the timed item, not by its id.
        engine::Button* button = pressed("Panel_red");
        if (!button) return false;
        logAction("item_delete");
        if (spinner_) {
            spinOn(button);
            UserManager::getInstance()->doDeleteItem(info_->itemKey);
        }
        return true;
    }
    if (mode == Mode::Buy || mode == Mode::AllianceBuy) {
        if (engine::Button* button = pressed(mode == Mode::Buy ? "Panel_11" : "Panel_blue")) {
            logAction("libao_show");
            // The alliance's check comes before the callback, and a refusal ends the click there:
            // the owner never hears of it.
            if (mode == Mode::AllianceBuy &&
                !AllianceDataManager::getInstance()->checkAllianceBuy(alliancePrice(), true)) {
                return true;
            }
            if (spinner_) {
                spinOn(button);
                onBuyClicked(this, id);
            }
            return true;
        }
        if (engine::Button* button = pressed("Panel_19", "Button_17")) {
            const ItemDesc::Ptr desc = ItemDesc::getItemDesc(id);
            // The use button of a shop row has no slider, so a stock of several goes to the window
            // where the number is chosen; otherwise one is used directly.
            if (desc && isUseAll(desc->getUseAll()) && ownedCount > 1 && useAllCount > 1) {
                logAction("ItemBatchUseWindow_show");
                if (ItemBatchUseWindow* window = ItemBatchUseWindow::create()) {
                    WindowController::getInstance()->showWindow(window);
                    window->setData(id);
                }
            } else {
                logAction("item_use", 1, true);
                if (spinner_) {
                    spinOn(button);
                    onUseClicked(this, id, 1);
                }
            }
            return true;
        }
        return false;
    }
    if (mode == Mode::Use || mode == Mode::AllianceUse || mode == Mode::UseMany) {
        engine::Button* button = pressed(mode == Mode::AllianceUse ? "Panel_blue1" : "Panel_10");
        if (!button) return false;
        // The number is the last one set by the slider or the edit box, or 1 when neither was
        // touched since the fill.
        logAction("item_use", useCount, true);
        if (spinner_) {
            spinOn(button);
            onUseClicked(this, id, useCount);
        }
        return true;
    }
    if (mode == Mode::BuyAndUse || mode == Mode::AllianceBuyAndUse) {
        engine::Button* button = pressed(mode == Mode::BuyAndUse ? "Panel_11" : "Panel_blue");
        if (!button) return false;
        logAction("item_buy&use");
        if (mode == Mode::AllianceBuyAndUse &&
            !AllianceDataManager::getInstance()->checkAllianceBuy(alliancePrice(), true)) {
            return true;
        }
        spinOn(button);
        onBuyAndUseClicked(this, id);
        return true;
    }
    if (mode == Mode::Information) {
        if (!pressed("Panel_100")) return false;
        logAction("itemInfo_show");
        showInfo();
        return true;
    }
    if (mode == Mode::GiftBag) {
        if (!pressed("Panel_gold")) return false;
        logAction("libao_show");
        ItemController::getInstance()->openGiftPanel(id);
        return true;
    }
    if (mode == Mode::Claim) {
        engine::Button* button = pressed("Panel_12");
        // A disabled claim button gives the touch back, and onClick goes on to the other parts of
        // the row.
        if (!button || !button->isEnabled()) return false;
        logAction("item_get");
        if (spinner_) {
            spinOn(button);
            onGetReceiveClicked(this, id);
        }
        return true;
    }
    return false;
}

void ItemWidget::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    // Until the batch controls are built there is no slider; the test of the width guards the
    // division below.
    if (!slider_ || !touch || slider_->getContentSize().width <= 0) return;
    const float x = slider_->convertTouchToNodeSpace(touch).x;
    // A touch at 50 on a slider 200 wide gives 25 percent, from which the count is worked out
    // next.
    slider_->setPercent(static_cast<int32_t>(x / slider_->getContentSize().width * 100));
    onSliderPercentChanged(slider_->getPercent());
}

void ItemWidget::onSliderPercentChanged(int32_t percent) {
    if (NewTutorialConfig::isInNewUserTutorial() || useAllCount < 1) return;
    // Spreads 0 to 100 percent over 1 to useAllCount and cuts the fraction: with 11 usable, 0
    // gives 1, 50 gives 6 and 100 gives 11; with 4 usable, 50 gives 2. The minimum holds the count
    // when the percentage passes 100.
    int32_t count = static_cast<int32_t>(static_cast<double>(useAllCount - 1) * percent / 100 + 1);
    count = std::min(count, useAllCount);
    useCount = count == 0 ? 1 : count;
    showUseCount();
}

int32_t ItemWidget::alliancePrice() const {
    // The same rule as for the displayed price, so the alliance's check tests the amount that the
    // row shows. Without a configuration it is 0.
    if (info_->price >= 0) return info_->price;
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(info_->id);
    return config ? truncateToInt(config->getPriceAlliance()) : 0;
}

void ItemWidget::showUseCount() {
    if (numberField_) numberField_->setString(num_to_english_text(useCount));
}

void ItemWidget::editBoxReturn(engine::EditBox* box) {
    const std::string typed = box->getText();
    int32_t count = typed.empty() ? 1 : truncateToInt(std::atof(typed.c_str()));
    // An entry of 250 with 99 usable becomes 99; 0 or text that is no number becomes 1. The inner
    // maximum keeps the range valid when useAllCount is -2.
    useCount = std::clamp(count, 1, std::max(useAllCount, 1));
    // The box lies over the number field, so it is emptied to let the field show the accepted
    // count.
    box->setText("");
    showUseCount();
    // Turns the count back into a percentage: 6 of 11 gives 50. One usable item is left out, as it
    // would divide by zero.
    if (slider_ && useAllCount > 1) slider_->setPercent((useCount - 1) * 100 / (useAllCount - 1));
}

void ItemWidget::update(float /*seconds*/) {
    if (!info_) return;
    if (info_->itemKey >= 1 && ui_) {
        const std::shared_ptr<Item> timed = GameUser::getInstance()->getHasTimeItem(info_->itemKey);
        // The countdown runs only while the end lies ahead. After that the label keeps its last
        // text, and the expired look comes with the next updateItem, which works out the flag
        // anew.
        if (timed && timed->getEndTime() > server_timestamp()) {
            if (engine::Text* timer = child<engine::Text>("Label_5")) {
                game::ui::writeText(timer,
                                    textWith("200717", {getTimestampDeviationString(timed->getEndTime(), true)}));
            }
        }
    }
    // The step is added per call and not per second, so the speed follows the frame rate; the
    // remainder keeps the angle within one turn.
    if (spinner_ && spinner_->isVisible())
        spinner_->setRotation(std::fmod(spinner_->getRotation() + game::ui::kSpinnerStep, 360));
}
