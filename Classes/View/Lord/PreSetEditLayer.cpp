/*
 * Draws a scrolling list of equipment presets, one card per slot, and turns taps on it into
 * requests and further windows. refreshView builds the cards from LordDataManager, while
 * refreshView2 refills the ones that stand; both go through the same fill methods. Filling also
 * collects the panel lists that onClick and the one-second tick walk, so these lists must be
 * cleared whenever their cards are removed. Replies arrive as notifications, and the choice
 * between refilling and rebuilding is made there. Spending an item passes through the buy window
 * first, and the request is sent from its callback.
 */
#include "Classes/View/Lord/PreSetEditLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentPlacesLayer.h"
#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kPresetHeaderLayout[] = "new/invite_04_1";
constexpr char kPresetCardLayout[] = "lords_new_29_1";
constexpr char kLockedCardLayout[] = "lords_new_30_1";
constexpr char kPresetTipLayout[] = "new/lords_new_06_1";
constexpr char kPresetFeature[] = "equ_preset";
constexpr float kPresetBottomBorder = 150;
constexpr int32_t kPresetEditorZOrder = 500;
constexpr int32_t kPresetTipZOrder = 9999;
constexpr engine::Size kHeaderTextArea{608, 200};
constexpr float kHeaderWidth = 620;
constexpr float kHeaderFontSize = 18;
constexpr float kHeaderPadding = 10;
constexpr int32_t kAcademy = 100100;
constexpr int32_t kResearchSound = 35074;

void registerPreSetEditScreens(ScreenRegistry& screens) { screens.add<PreSetEditLayer>(ScreenId::PreSetEditLayer); }
// Initialising this constant is what registers the screen. Nothing reads its value, hence the
// maybe_unused.
[[maybe_unused]] const bool kPreSetEditScreensRegistered = ScreenRegistry::family(&registerPreSetEditScreens);

engine::Widget* presetPlaceOf(engine::Widget* card, int32_t place) {
    return ui_get_child_widget(card, "Panel_eq" + std::to_string(place));
}

// Gives null both when the user has no general and when the general's hero has no configuration
// row; the callers stop quietly in either case.
std::shared_ptr<HeroConfig> presetHero() {
    const auto hero = GameUser::getInstance()->getGeneral();
    return hero ? HeroConfig::getHeroConfig(hero->getHeroId()) : nullptr;
}

/// The academy's research of the preset slot, or why it cannot open.
void openPresetResearch() {
    const auto hero = presetHero();
    if (!hero) return;
    const auto academy = Building::getHighestLevelBuilding(kAcademy);
    // The building check runs only when an academy exists. A missing academy and a failed check
    // both fall through to the alert below.
    if (academy && BuildingController::getInstance()->checkBeforeOpenBuilding(academy)) {
        AudioController::getInstance()->triggerClientAudioEffect(kResearchSound);
        BuildingController::getInstance()->showTechResearchLayer(hero->getPresetGet());
        return;
    }
    WindowController::getInstance()->showAlertWindow("W10011", "W20036", nullptr, {.buttonText = "B100033"});
}

void showPresetAlert(const std::string& text) {
    WindowController::getInstance()->showAlertWindow("W10000", text, nullptr, {.buttonText = "B100033"});
}

}  // namespace

PreSetEditLayer::~PreSetEditLayer() = default;

bool PreSetEditLayer::init() {
    addUIMenu("161600");
    // The cards are built before the observers are added, so the handlers find the lists already
    // filled.
    refreshView();
    observe(this, note::kUiPresetEquipmentUpdated, &PreSetEditLayer::OnPreSetEquipmentUpdated2);
    observe(this, note::kUiLearnSkillPointOk, &PreSetEditLayer::OnPreSetEquipmentUpdated);
    observe(this, note::kUiPresetInfoUpdated, &PreSetEditLayer::OnPreSetEquipmentUpdated);
    observe(this, note::kUiEquipmentDataUpdated, &PreSetEditLayer::onBreakItemSuccess);
    observe(this, note::kUiLackAllianceContribution, &PreSetEditLayer::onLackAlliancePoint);
    nameEditor = HeadLineTextInputWidget::create();
    if (!nameEditor) return false;
    // The editor must start hidden: while it is visible, onClick sends it every tap and the cards
    // get none.
    nameEditor->setVisible(false);
    nameEditor->onCompleteEdit = guarded([this](const std::string& name) { onCompleteEdit(name); });
    addChild(nameEditor, kPresetEditorZOrder);
    return true;
}

// Building the cards

bool PreSetEditLayer::isVivuz() const { return GlobalData::getInstance()->isVivuzUi(); }

// Sets up the two running values of the layout. The cursor is the y at which the next element's
// top goes, and actualHeight sums the content together with both borders. With a height of 1136
// and a top border of 80, the area is 1136 - 80 - 150 = 906 high, the cursor starts at 906 and
// actualHeight at 230.
void PreSetEditLayer::initScrollView() {
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kPresetBottomBorder;
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    cursor = height - topBorder - bottomBorder;
}

// Clears both lists along with the widgets, so that no pointer to a removed card stays behind. The
// header is not among them and survives a rebuild. The panel lists still point into the removed
// cards until refreshView clears them.
void PreSetEditLayer::recycleWidgets() {
    for (engine::Widget* card : presetCards) card->removeFromParent();
    for (engine::Widget* card : lockedCards) card->removeFromParent();
    presetCards.clear();
    lockedCards.clear();
}

void PreSetEditLayer::refreshView() {
    // The tick writes into panels of the cards, so it is stopped before they are removed and
    // started again once the new ones stand.
    unschedule(&PreSetEditLayer::updatePerSecond);
    recycleWidgets();
    initScrollView();
    placePanels.clear();
    coreCountdowns.clear();
    formulaCountdowns.clear();
    // The header is loaded and styled once. Later rebuilds only place it again, because the cursor
    // starts afresh each time.
    if (!header) {
        addWidget(container, header, kPresetHeaderLayout);
        if (VERIFY(header)) {
            header->setAnchorPoint(engine::anchors::kBottomLeft);
            header->setLocalZOrder(kPresetEditorZOrder);
            header->setVisible(true);
            header->setEnabled(false);
            header->setTouchEnabled(false);
            if (auto* label = header->findWidget<engine::Text>("Label_text")) {
                label->setVisible(true);
                label->setFontName(game::ui::kSystemFont);
                label->setFontSize(kHeaderFontSize);
                label->setAlignment(engine::TextAlign::Center);
                label->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
                label->setAnchorPoint(engine::anchors::kBottomLeft);
                label->setPosition({});
                label->setLineBreakWithoutSpace(true);
                label->setTextAreaSize(kHeaderTextArea);
                label->setString(game::ui::getText("161601"));
                // The height can be measured only after the font, the text area and the string are
                // set: a text rendered 54 high gives a header of 64.
                const engine::Size size{kHeaderWidth, label->getRenderedSize().height + kHeaderPadding};
                if (engine::Widget* background = header->findWidget("Image_bg")) background->setContentSize(size);
                header->setContentSize(size);
            }
        }
    }
    if (header) {
        // Centres the header and hangs it below the cursor. In a width of 640 the 620 wide header
        // stands at x 10; with the cursor at 906 and a height of 64 it stands at y 842, which
        // becomes the top of the first card.
        header->setPosition({(width - header->getContentSize().width) / 2, cursor - header->getContentSize().height});
        actualHeight += header->getContentSize().height;
        cursor = header->getPositionY();
    }
    auto* presets = LordDataManager::getInstance();
    for (int32_t slot = 1; slot <= presets->getTotalSlots(); ++slot) {
        // Slots count from 1, and a slot without preset data gets the locked card. A card that
        // fails to load is skipped and takes up no height.
        const auto preset = presets->getPreSetData(slot);
        engine::Widget* card = nullptr;
        addWidget(container, card, preset ? kPresetCardLayout : kLockedCardLayout);
        if (!VERIFY(card)) continue;
        if (preset) {
            // placePanels was emptied above, so the panels can be appended without a search for
            // duplicates.
            fillPresetCard(card, *preset, slot, true);
        } else {
            fillLockedCard(card);
        }
        const float cardHeight = card->getContentSize().height;
        actualHeight += cardHeight;
        card->setPosition({0, cursor - cardHeight});
        // The data index carries the slot number; findCard, fillRow and onClick rely on it to get
        // from a card back to its preset.
        card->setDataIndex(slot);
        card->setName((preset ? "Preset_" : "PresetSlot_") + std::to_string(slot));
        cursor -= cardHeight;
        (preset ? presetCards : lockedCards).push_back(card);
    }
    resizeKeepingTop();
    schedule(&PreSetEditLayer::updatePerSecond, 1.0f);
}

// Keeps the top edge of the content where the user left it, although resize may change the height.
// Content 1000 high at y -400 has its top at 600; grown to 1200 it is moved to -400 + (1000 -
// 1200) = -600, and the top is still at 600.
void PreSetEditLayer::resizeKeepingTop() {
    engine::Node* inner = scrollView->getInnerContainer();
    const float before = inner->getContentSize().height;
    const float previousY = inner->getPositionY();
    resize();
    inner->setPositionY(previousY + (before - inner->getContentSize().height));
}

engine::Widget* PreSetEditLayer::findCard(const std::vector<engine::Widget*>& cards, int32_t slot) const {
    const auto found =
        std::ranges::find_if(cards, [slot](engine::Widget* card) { return card->getDataIndex() == slot; });
    return found == cards.end() ? nullptr : *found;
}

// Refills the cards where they stand and never swaps a locked card for a preset card or back. A
// slot whose card or preset is absent is passed over.
void PreSetEditLayer::refreshView2() {
    auto* presets = LordDataManager::getInstance();
    for (int32_t slot = 1; slot <= presets->getTotalSlots(); ++slot) {
        if (engine::Widget* locked = findCard(lockedCards, slot)) {
            fillLockedCard(locked);
            continue;
        }
        engine::Widget* card = findCard(presetCards, slot);
        const auto preset = presets->getPreSetData(slot);
        if (card && preset) fillPresetCard(card, *preset, slot, false);
    }
    resizeKeepingTop();
}

// A single busy button on one card withholds all rows, as does a busy layer; a reset waiting for
// its answer is such a case.
std::vector<engine::Widget*> PreSetEditLayer::refilledRows() {
    if (isBusy(this)) return {};
    for (engine::Widget* card : presetCards) {
        for (const char* button : {"Button_red", "Button_blue", "Button_yellow"}) {
            if (engine::Widget* shown = card->findWidget(button); shown && isBusy(shown)) return {};
        }
    }
    return presetCards;
}

// The record is an index into presetCards, not a slot. With slots 1 and 3 held, record 1 is the
// second card, whose data index gives slot 3.
void PreSetEditLayer::fillRow(engine::Widget* row, int32_t record) {
    if (record < 0 || static_cast<size_t>(record) >= presetCards.size()) return;
    auto* presets = LordDataManager::getInstance();
    const int32_t slot = static_cast<int32_t>(presetCards[static_cast<size_t>(record)]->getDataIndex());
    const auto preset = presets->getPreSetData(slot);
    if (!preset) return;
    // These lists hold raw panel pointers, so they are collected anew from all cards. The row
    // itself is left out of the loop and filled last, which keeps it from being filled twice.
    placePanels.clear();
    coreCountdowns.clear();
    formulaCountdowns.clear();
    for (engine::Widget* card : presetCards) {
        const auto own = card == row ? nullptr : presets->getPreSetData(static_cast<int32_t>(card->getDataIndex()));
        if (own) fillPresetCard(card, *own, static_cast<int32_t>(card->getDataIndex()), false);
    }
    fillPresetCard(row, *preset, slot, false);
}

engine::Widget* PreSetEditLayer::newRow() {
    engine::Widget* card = nullptr;
    createWidget(card, kPresetCardLayout);
    if (card) card->setName("");
    return card;
}

// Fills a card for its slot and records its place panels for onClick. Pass appendPlaces as true
// only when placePanels holds none of this card's panels, since that path does not look for
// duplicates.
void PreSetEditLayer::fillPresetCard(engine::Widget* card, const PreSetData& preset, int32_t slot, bool appendPlaces) {
    const int32_t status = preset.getStatus();
    const bool vivuz = isVivuz();
    for (int32_t place = 1; place <= kPlaces; ++place) {
        engine::Widget* panel = presetPlaceOf(card, place);
        if (!VERIFY(panel)) continue;
        // Must come before fillPlace, which reads the place number back from the panel, as onClick
        // does later.
        panel->setDataIndex(place);
        // In placePanels the number of the pair is the preset slot; in the two countdown lists the
        // same type carries an equipment record id.
        const PanelPair pair{slot, panel};
        if (appendPlaces) {
            placePanels.push_back(pair);
        } else if (std::ranges::find(placePanels, pair) == placePanels.end()) {
            // A card kept in place keeps its panels; only one that was missing joins.
            placePanels.push_back(pair);
        }
        // An unusable preset shows each place as empty without looking at its equipment. The last
        // place also shows Panel_c until pos7Unlocked is set.
        if (status == kUnusable) {
            fill(panel, {Fill::hidden("Panel_a"), Fill::shown("Panel_b")});
            if (place == kPlaces) fill(panel, {Fill::shown("Panel_c", !preset.pos7Unlocked)});
        } else {
            fillPlace(panel, preset, status);
        }
    }
    const bool active = status == kActive;
    // The default text 161603 stands in for the name when the preset has none, and also when the
    // preset is unusable, even if a name is stored.
    fill(card, {Fill::text("Label_hero_999", game::ui::getText(std::to_string(preset.getSkillPoint()))),
                Fill::text("Label_monster_999", game::ui::getText(std::to_string(preset.getMonsterPoint()))),
                Fill::shown("Label_monster_999", !vivuz), Fill::shown("Image_monster", !vivuz),
                Fill::shown("Image_monster_bg", !vivuz), Fill::shown("Image_select", active),
                Fill::shown("Image_eqr", active),
                Fill::text("Label_name", status == kUnusable || preset.getName().empty() ? game::ui::getText("161603")
                                                                                         : preset.getName()),
                Fill::text("Label_99", std::to_string(slot)), Fill::key("Button_red", "B100314"),
                Fill::key("Button_blue", "B100315"), Fill::key("Label_bt", "B100048")});
    if (FunctionDesc::getFunctionDesc(kPresetFeature)) fill(card, {Fill::hidden("Panel_center")});
}

// A hero whose getPresetGet is below 1 gets the texts of a slot opened with an item, otherwise
// those of one opened by research. openLockedSlot makes the same test, and the two must agree or
// the button would announce the wrong way.
void PreSetEditLayer::fillLockedCard(engine::Widget* card) {
    const auto hero = presetHero();
    if (!hero) return;
    const bool bought = hero->getPresetGet() < 1;
    fill(card,
         {Fill::key("Label_84", bought ? "161604" : "161602"), Fill::key("Button_83", bought ? "B100189" : "B100177")});
}

void PreSetEditLayer::fillPlace(engine::Widget* panel, const PreSetData& preset, int32_t status) {
    const int32_t place = static_cast<int32_t>(panel->getDataIndex());
    const PreSetData::EquipmentInfo info = preset.getEquipmentInfo(place);
    if (place == kPlaces) fill(panel, {Fill::shown("Panel_c", !preset.pos7Unlocked)});
    // Equipment id 0 means an empty place. An id without a configuration row is shown the same
    // way.
    const auto kind = info.equipmentId == 0 ? nullptr : EquipmentConfig::getEquipmentConfig(info.equipmentId);
    if (!kind) {
        fill(panel, {Fill::hidden("Panel_a"), Fill::shown("Panel_b")});
        return;
    }
    engine::Widget* shown = ui_get_child_widget(panel, "Panel_a");
    if (!VERIFY(shown)) return;
    const auto& records = EquipmentDataManager::getInstance()->getEquipmentDatas();
    const bool core = kind->getTypeCore() == 1;
    // A card filled again in place shows no time of the piece or the state that it showed before.
    fill(shown, {Fill::hidden("Image_fire"), Fill::hidden("Image_time"), Fill::text("Label_time", ""),
                 Fill::shown("Label_time")});
    for (const auto& [id, record] : records) {
        if (record->getEquipmentId() != info.equipmentId) continue;
        // Skips the record when both sides agree. A core piece (type core 1) therefore takes a
        // record with formula id 0 and passes over one with 5, while any other piece takes the 5
        // and passes over the 0.
        if (core == (record->getMagicFormulaId() >= 1)) continue;
        std::vector<PanelPair>& countdowns = core ? coreCountdowns : formulaCountdowns;
        const PanelPair pair{info.id, panel};
        // A record with an expiry date joins its countdown list, and its label stays empty until
        // the next tick writes the time. A core piece without one shows its full duration instead,
        // but only while the preset is idle.
        if (record->getExpirydate() >= 1) {
            if (std::ranges::find(countdowns, pair) == countdowns.end()) countdowns.push_back(pair);
        } else if (core && status == kIdle) {
            fill(shown, {Fill::text("Label_time", game::ui::getText(getTimeDiffDeviationString(record->getDuration()))),
                         Fill::shown("Image_fire"), Fill::shown("Image_time")});
        }
        // The first record that passes both tests decides; later ones with the same equipment id
        // are not looked at.
        break;
    }
    fill(panel, {Fill::shown("Panel_a"), Fill::hidden("Panel_b")});
    updateEquipmentSlot(shown, info);
}

void PreSetEditLayer::updateEquipmentSlot(engine::Widget* place, const PreSetData::EquipmentInfo& info) {
    const auto kind = EquipmentConfig::getEquipmentConfig(info.equipmentId);
    if (!place || !kind) return;
    fill(place, {Fill::image("Image_lv", ResourceController::getQualityBackground(info.quality))});
    ImageDownloaderNode::downloadImage(place, "Image_eq", kind->getIcon(), "icon_equipment_0000");
    const int32_t gems[] = {info.gem1, info.gem2, info.gem3, info.gem4};
    for (int32_t n = 1; n <= 4; ++n) {
        const std::string name = "Image_gem" + std::to_string(n);
        // The array counts from 0 and the widgets from 1, so gems[0] goes to Image_gem1. An id
        // below 1 and a gem without a configuration row both hide the image.
        const auto gem = gems[n - 1] >= 1 ? GemConfig::getGemConfig(gems[n - 1]) : nullptr;
        if (gem) {
            fill(place, {Fill::shown(name), Fill::image(name, gem->getIcon())});
        } else {
            fill(place, {Fill::hidden(name)});
        }
    }
    if (isEffectOpen(kind->getType(), kind->getTypeCore())) fill(place, {Fill::hidden("Image_lock")});
}

bool PreSetEditLayer::isEffectOpen(int32_t type, int32_t typeCore) {
    return game::forge::isFourthSocketOpen(type, typeCore);
}

// Counts the user's pieces whose configured type fits the place, whatever preset they are in.
// Records without a configuration row do not count. onClick shows a tip instead of the chooser
// when the result is 0.
int32_t PreSetEditLayer::getEquipmentCount(int32_t place) {
    const int32_t type = PreSetData::getEquipmentType(place);
    return static_cast<int32_t>(
        std::ranges::count_if(EquipmentDataManager::getInstance()->getEquipmentDatas(), [type](const auto& entry) {
            const auto row = EquipmentConfig::getEquipmentConfig(entry.second->getEquipmentId());
            return row && row->getType() == type;
        }));
}

// An unknown preset or a place outside 1 to kPlaces yields a default EquipmentInfo, so callers can
// read a field from the result without a check.
PreSetData::EquipmentInfo PreSetEditLayer::getEquipmentInfo(int32_t preset, int32_t place) {
    const auto record = LordDataManager::getInstance()->getPreSetData(preset);
    if (!record || place < 1 || place > kPlaces) return {};
    return record->getEquipmentInfo(place);
}

// The countdowns

void PreSetEditLayer::updatePerSecond(float) {
    tickCountdowns(coreCountdowns);
    tickCountdowns(formulaCountdowns);
}

void PreSetEditLayer::tickCountdowns(std::vector<PanelPair>& countdowns) {
    // Expiry dates are compared with the client clock corrected by the user's time difference, not
    // with the bare device time.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    // A record that has gone, such as a piece taken apart, leaves its list; the others go on.
    std::erase_if(countdowns, [this, now](const PanelPair& pair) {
        // The predicate also draws: std::erase_if calls it once for each pair, so each label is
        // written once a tick, and the return value says whether the pair leaves.
        const auto record = EquipmentDataManager::getInstance()->getEquipmentData(pair.first);
        if (!record) return true;
        engine::Widget* shown = ui_get_child_widget(pair.second, "Panel_a");
        if (!shown) return true;
        const std::string left = game::ui::getText(getTimestampDeviationString(record->getExpirydate(), true));
        fill(shown, {Fill::text("Label_time", left)});
        // A date equal to now has already run out. With an expiry of 5000 the pair stays at 4999;
        // at 5000 its time is hidden and it leaves the list. fillPlace shows the label again on
        // the next fill.
        if (record->getExpirydate() > now) {
            fill(shown, {Fill::shown("Image_time")});
            return false;
        }
        fill(shown, {Fill::hidden("Image_time"), Fill::hidden("Label_time")});
        return true;
    });
}

// Taps

bool PreSetEditLayer::onClick(engine::Touch* touch) {
    // The order of the tests matters. An open name editor takes the tap first, then a visible tip,
    // then the place panels, and only then the cards, because the panels lie inside the cards and
    // would otherwise never be reached.
    if (nameEditor && nameEditor->isVisible()) return nameEditor->onClick(touch);
    if (tipWindow && tipWindow->isVisible()) {
        // While the tip is visible it swallows every tap: one outside hides it, one inside goes to
        // its button, and nothing beneath reacts.
        if (ui_is_clicked(tipWindow, touch)) {
            onTipWindowClicked(touch);
        } else {
            hideTipWindow();
        }
        return true;
    }
    for (const auto& [presetId, panel] : placePanels) {
        if (!ui_is_clicked(panel, touch)) continue;
        const int32_t place = static_cast<int32_t>(panel->getDataIndex());
        const auto preset = LordDataManager::getInstance()->getPreSetData(presetId);
        // The lock of the last place is tested before the equipment count, so its tip wins when
        // both apply. A preset that is no longer there counts as locked.
        if (place == kPlaces && !(preset && preset->pos7Unlocked)) {
            showTipWindow("W10000", "W1600901");
        } else if (getEquipmentCount(place) == 0) {
            showTipWindow("W10000", "W1600900");
        } else if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            // Remembered so that onBreakItemSuccess can update the same place later, when the
            // notification brings neither number.
            openedPlace = place;
            openedPreset = presetId;
            if (auto* places = scene->getPreSetPlaceInfoLayer()) {
                places->updatePlace(EquipmentPos(place), presetId, getEquipmentInfo(presetId, place).equipmentId);
                scene->showPreSetPlaceInfoLayer();
            }
        }
        return true;
    }
    for (engine::Widget* card : lockedCards) {
        if (!ui_is_clicked(card, touch)) continue;
        // The research is run at once here; openLockedSlot takes the runner as a parameter, so a
        // caller can put a step of its own before it.
        openLockedSlot([](const std::function<void()>& research) { research(); });
        return true;
    }
    for (engine::Widget* card : presetCards) {
        if (!ui_is_clicked(card, touch)) continue;
        const auto presetId = static_cast<int32_t>(card->getDataIndex());
        const auto preset = LordDataManager::getInstance()->getPreSetData(presetId);
        if (!preset) return true;
        const int32_t status = preset->getStatus();
        if (ui_child_is_clicked(card, "Button_yellow", touch)) {
            HeroController::getInstance()->openPreSetSkillLayer(GameUser::getInstance()->getId(), presetId);
        } else if (ui_child_is_clicked(card, "Label_name", touch)) {
            // Must be set before the input opens, as onCompleteEdit receives only the new name and
            // takes the preset from here.
            editingPreset = presetId;
            nameEditor->openInput("", kNameLength);
        } else if (ui_child_is_clicked(card, "Button_blue", touch)) {
            // Activation is refused for a preset that is already active or unusable. The reset
            // below is refused only for an unusable one, so an active preset can be reset.
            if (status == kActive) {
                showPresetAlert("W50005");
            } else if (status == kUnusable) {
                showPresetAlert("W50004");
            } else {
                useItemToActivePreSet(presetId);
            }
        } else if (ui_child_is_clicked(card, "Button_red", touch)) {
            if (status == kUnusable) {
                showPresetAlert("W50004");
            } else {
                useItemToResetPreSet(presetId, ui_get_child_widget(card, "Button_red"));
            }
        }
        // A tap on a card counts as handled even when it hits none of the buttons.
        return true;
    }
    return false;
}

// Nothing opens for an item without a configuration row. The action is not run here: it travels
// through the window's callback into useOrBuyItem.
void PreSetEditLayer::useItemFor(int32_t itemId, std::function<void()> act) {
    if (!ItemConfig::getItemConfig(itemId)) return;
    ItemController::getInstance()->showBuyItemConfigWnd(
        itemId, [itemId, act = std::move(act)] { game::ui::useOrBuyItem(itemId, act); }, 1, "");
}

void PreSetEditLayer::openLockedSlot(const std::function<void(std::function<void()>)>& research) {
    const auto hero = presetHero();
    if (!hero) return;
    if (hero->getPresetGet() >= 1) {
        research(openPresetResearch);
        return;
    }
    // The string holds an item id and a count, so "2001;3" opens the window for item 2001 with a
    // count of 3. With any other number of parts nothing opens.
    const std::vector<int32_t> item = getIntVectorFromString(hero->getPresetItem(), ";");
    if (item.size() == 2) ItemController::getInstance()->showBuyItemConfigWnd(item[0], nullptr, item[1], "");
}

void PreSetEditLayer::useItemToActivePreSet(int32_t preset) {
    useItemFor(kActivateItem, [preset] {
        UserManager::getInstance()->doActivePreSet(preset);
        // The editor is closed right after the request is made, without waiting for an answer.
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closePreSetEditLayer();
    });
}

void PreSetEditLayer::useItemToResetPreSet(int32_t preset, engine::Widget* button) {
    if (!button) return;
    // The callback runs later, when a rebuild may already have removed the card, so the button is
    // held weakly and tested again before use.
    useItemFor(kResetItem, guarded([this, preset, button = engine::Weak<engine::Widget>(button)] {
                   if (!button || isBusy(button)) return;
                   // The busy mark is set before the request goes out and stays until the reset's
                   // own notification. Meanwhile another reset on this button is dropped and
                   // refilledRows gives no rows.
                   showBusy(button, note::kUiPresetResetAnswered);
                   UserManager::getInstance()->doResetPreSet(preset);
               }));
}

void PreSetEditLayer::onCompleteEdit(const std::string& name) {
    // A second name is dropped while the first waits. The notification that ends the wait is also
    // the one that runs OnPreSetEquipmentUpdated, which brings the new name onto the card.
    if (isBusy(this)) return;
    showBusy(this, note::kUiPresetInfoUpdated);
    UserManager::getInstance()->doModifyPreSetName(name, editingPreset);
}

// The replies

void PreSetEditLayer::onChangeHeadlineSuccess() {}

void PreSetEditLayer::OnPreSetEquipmentUpdated2(engine::Payload) {
    refreshView2();
    onChangeHeadlineSuccess();
}

// A list that holds the same slots, held and not, fills the cards where they stand, so that a reset's busy mark on its
// card's button waits on for its own answer; other slots build the cards anew.
void PreSetEditLayer::OnPreSetEquipmentUpdated(engine::Payload) {
    auto* presets = LordDataManager::getInstance();
    // The totals are compared first, then the kind of each card. With 3 held and 2 locked cards
    // for 5 slots the totals match, but if slot 4 has just gained a preset it is sought among
    // presetCards, not found there, and the list is rebuilt.
    bool same = presetCards.size() + lockedCards.size() == static_cast<size_t>(presets->getTotalSlots());
    for (int32_t slot = 1; same && slot <= presets->getTotalSlots(); ++slot) {
        same = findCard(presets->getPreSetData(slot) ? presetCards : lockedCards, slot) != nullptr;
    }
    if (same) {
        refreshView2();
    } else {
        refreshView();
    }
    onChangeHeadlineSuccess();
}

void PreSetEditLayer::onBreakItemSuccess(engine::Payload) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Places count from 1, so 0 means that none has been opened yet and there is nothing to
    // update.
    if (!scene || openedPlace == 0) return;
    if (auto* places = scene->getPreSetPlaceInfoLayer()) {
        places->updatePlace(EquipmentPos(openedPlace), openedPreset,
                            getEquipmentInfo(openedPreset, openedPlace).equipmentId);
    }
}

void PreSetEditLayer::onLackAlliancePoint(engine::Payload) {}

// The tip

void PreSetEditLayer::showTipWindow(const std::string& titleKey, const std::string& textKey) {
    // The tip is loaded on first use and then kept, so its texts are written on every call. If
    // loading fails nothing is shown, and the next call tries again.
    if (!tipWindow) {
        addWidget(this, tipWindow, kPresetTipLayout);
        if (!VERIFY(tipWindow)) return;
        tipWindow->setLocalZOrder(kPresetTipZOrder);
        tipWindow->setAnchorPoint(engine::anchors::kMiddle);
        tipWindow->setPosition({width * 0.5f, height * 0.7f});
    }
    fill(tipWindow, {Fill::key("Label_5", titleKey), Fill::lines("Label_4", textKey), Fill::shown("Button_3"),
                     Fill::key("Button_3", "B100033")});
    tipWindow->setVisible(true);
}

// Hides the tip without removing it; onClick goes by its visibility, so the cards take taps again
// from here on.
void PreSetEditLayer::hideTipWindow() {
    if (tipWindow) tipWindow->setVisible(false);
}

void PreSetEditLayer::onTipWindowClicked(engine::Touch* touch) {
    // A tap inside the tip but beside its button leaves it open.
    if (ui_child_is_clicked(tipWindow, "Button_3", touch)) hideTipWindow();
}
