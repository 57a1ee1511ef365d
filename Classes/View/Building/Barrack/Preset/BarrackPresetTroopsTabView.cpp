/*
 * Builds the rows in which the player picks the hero of a march preset and splits the march
 * between troop types, and keeps them in step with the preset. Hero taps, sliders and number boxes
 * write straight into the working copy held by MarchPresetDataManager; update() then polls that
 * copy and brings the troop rows and the header in line with it. Rows carry their hero or troop id
 * as tag or data index, which leads from a touch or a refresh back to the record. Hero rows must
 * be built before troop rows, because both move the same cursor down.
 */
#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetTabs.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kPresetHeroRowLayout[] = "new/league_main_04_wars06_1";
constexpr char kPresetTroopRowLayout[] = "new/march_new_07_1";
constexpr char kPresetShareBackground[] = "ui_9patch_empty.png";
/// The shortest time between two refreshes of the rows and the header, in milliseconds.
constexpr int64_t kPresetRefreshMs = 10;
// The sum in percent that the shares of one preset may reach; updateNum() cuts an edit that would
// pass it.
constexpr int32_t kWholeMarch = 100;

using game::ui::Fill;

// The preset under edit, fetched anew for each read or write instead of being kept in a member.
// Callers check it for null and then show shares of 0 or leave the rows alone.
MarchPresetDataManager::Ptr troopsCopy() { return MarchPresetDataManager::getInstance()->getFakeData(-1); }

// A troop type without an entry counts as 0, so a missing entry and a stored 0 look the same in
// the rows.
int32_t shareOf(const MarchPresetData& copy, int32_t soldierId) {
    const auto& troops = copy.getTroops();
    const auto found = troops.find(soldierId);
    return found == troops.end() ? 0 : found->second;
}

// Adds up every entry of the copy, including troop types that have no row in this tab, so the
// header's total can exceed the sum of the visible rows.
int32_t totalShare(const MarchPresetData& copy) {
    int32_t total = 0;
    for (const auto& [id, share] : copy.getTroops()) total += share;
    return total;
}

/// The released heroes, by their order, lowest first.
std::vector<int32_t> presetHeroIds() {
    std::vector<int32_t> ids = ConfigManager::getInstance()->getHeroReleaseIds();
    std::ranges::stable_sort(ids, [](int32_t a, int32_t b) {
        const auto left = HeroConfig::getHeroConfig(a);
        const auto right = HeroConfig::getHeroConfig(b);
        return left && right && left->getOrder() < right->getOrder();
    });
    return ids;
}

/// The troop types that the player has barracks records of and that have a description: highest level first, then
/// by id.
std::vector<std::pair<int32_t, std::shared_ptr<ArmDesc>>> presetTroops() {
    std::vector<std::pair<int32_t, std::shared_ptr<ArmDesc>>> troops;
    for (const auto& [id, record] : GameUser::getInstance()->getBarrackDatas()) {
        // Empty records and troop types without a description are left out, so addSoldierRows()
        // can use each description without a check.
        if (!record) continue;
        if (auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId()))
            troops.emplace_back(record->getSoldierId(), std::move(arm));
    }
    // A level 5 type with id 30 comes before a level 4 type with id 10; within a level the lower
    // id comes first.
    std::ranges::sort(troops, [](const auto& a, const auto& b) {
        if (a.second->getLevel() != b.second->getLevel()) return a.second->getLevel() > b.second->getLevel();
        return a.first < b.first;
    });
    return troops;
}

}  // namespace

BarrackPresetTroopsTabView* BarrackPresetTroopsTabView::create(int32_t topBorder) {
    return createNoThrow<BarrackPresetTroopsTabView>(topBorder);
}

BarrackPresetTroopsTabView::~BarrackPresetTroopsTabView() {
    // The boxes hold this tab as their delegate. The link is cut here, since a box that outlives
    // the tab would otherwise call into a destroyed object.
    for (engine::EditBox* box : shareBoxes) box->setDelegate(nullptr);
}

bool BarrackPresetTroopsTabView::init(int32_t border) {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiHeroInfoUpdated, &BarrackPresetTroopsTabView::onHeroInfoUpdated);
    observe(this, note::kUiMarchSizeChange, &BarrackPresetTroopsTabView::onMarchSizeChange);
    // Both borders must be set before the header and the scroll view are made: the header hangs
    // below the top border and extends it, and the scroll view fills what is left between the two.
    bottomBorder = kPresetBottomBorder;
    topBorder = static_cast<float>(border);
    addMarchHeader();
    initScrollView();
    // Starts the calls of update(), after the header and all rows exist.
    scheduleUpdate();
    return true;
}

void BarrackPresetTroopsTabView::initScrollView() {
    initPresetScroll();
    addHeroRows();
    // Until this call the new hero rows carry only their tag and name; it fills in the face, the
    // label and the mark.
    updateHeroInfo();
    addSoldierRows();
    // Comes last because actualHeight is complete only once both kinds of rows have added their
    // heights.
    resize();
}

void BarrackPresetTroopsTabView::addHeroRows() {
    for (const int32_t heroId : presetHeroIds()) {
        engine::Widget* row = nullptr;
        createWidget(row, kPresetHeroRowLayout);
        if (!row) continue;
        container->addChild(row);
        const float rowHeight = row->getContentSize().height;
        // The cursor moves before the row is placed, so it stands at the row's lower edge: from
        // 600, a row 120 high goes to 480 and the next one to 360.
        cursor -= rowHeight;
        row->setPosition({0, cursor});
        actualHeight += rowHeight;
        // updateHeroInfo() and onClick() read the hero id back from this tag.
        row->setTag(heroId);
        row->setName("Hero_" + std::to_string(heroId));
        heroRows.push_back(row);
    }
}

void BarrackPresetTroopsTabView::addSoldierRows() {
    const auto copy = troopsCopy();
    for (const auto& [soldierId, arm] : presetTroops()) {
        engine::Widget* row = nullptr;
        addPoolWidget(container, &poolWidgets_, row, kPresetTroopRowLayout);
        if (!row) continue;
        cursor -= kSoldierRowHeight;
        row->setPosition({0, cursor});
        row->setEnabled(true);
        row->setVisible(true);
        // Lets touches on the row pass on to the scrolling list; the slider below keeps its own,
        // so that dragging it does not move the list.
        row->setSwallowTouches(false);
        // The offset keeps the row's tag apart from that of its box, which is the bare troop id:
        // type 30 gives row tag 550 and box tag 30. The data index holds the bare id for both.
        row->setTag(soldierId + kSoldierRowTag);
        row->setName("Troop_" + std::to_string(soldierId));
        row->setDataIndex(soldierId);
        const auto record = GameUser::getInstance()->getBarrackData(soldierId);
        const int32_t share = copy ? shareOf(*copy, soldierId) : 0;
        game::ui::fill(
            row, {Fill::image("Image_face", arm->getMarchIcon()),
                  Fill::text("Label_name", tr("900313", tr(arm->getName()), arm->getLevel(), tr(arm->getTypeName()))),
                  Fill::text("Label_n1", toThousandSeparatorString(record ? record->getSoldierNums() : 0)),
                  Fill::text("Label_13", "%")});
        if (engine::TextField* field = ui_get_child_textfield(row, "TextField_21"); VERIFY(field)) {
            if (engine::EditBox* box = createEditBox(field, this, kPresetShareBackground)) {
                box->setMaxLength(kShareDigits);
                box->setPlaceholder(tr("140742"));
                box->setInputMode(engine::EditBox::InputMode::Numeric);
                box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
                box->setReturnKey(engine::EditBox::ReturnKey::Done);
                box->setAlignment(engine::TextAlign::Right);
                box->setTag(soldierId);
                box->setDataIndex(soldierId);
                box->setName("EditBox_21");
                box->setText(toThousandSeparatorString(share));
                // The box becomes a sibling of the field it covers, which is where shareBoxOf()
                // looks for it by tag.
                field->getParent()->addChild(box);
                shareBoxes.push_back(box);
            }
        }
        if (engine::Slider* slider = ui_get_child_slider(row, "Slider_1"); VERIFY(slider)) {
            slider->setVisible(true);
            slider->setEnabled(true);
            slider->setTouchEnabled(true);
            slider->setSwallowTouches(true);
            slider->setDataIndex(soldierId);
            slider->setPercent(share);
            // Attached after the starting percent is set, so that filling the row does not reach
            // this callback as an edit by the player.
            slider->setEventCallback(
                [this](engine::Slider* moved, engine::Slider::EventType) { onSliderPercentChanged(moved); });
        }
        if (engine::Text* percent = ui_get_child_text(row, "Label_13"))
            percent->setVerticalAlignment(engine::TextVerticalAlign::Center);
        soldierRows.push_back(row);
        actualHeight += kSoldierRowHeight;
    }
}

void BarrackPresetTroopsTabView::refreshUI() {
    updateHeroInfo();
    updateSoldiers();
    updateMarchInfo(header);
}

void BarrackPresetTroopsTabView::onHeroInfoUpdated(engine::Payload /*payload*/) { updateHeroInfo(); }

void BarrackPresetTroopsTabView::onMarchSizeChange(engine::Payload /*payload*/) { updateSoldiers(); }

// Fills each row in two steps: first name and icon from the hero's configuration, then, for a hero
// the player has, the mark and the hero's own name and head over them. A row without such a hero
// stops after the first step.
void BarrackPresetTroopsTabView::updateHeroInfo() {
    const auto copy = troopsCopy();
    for (engine::Widget* row : heroRows) {
        // Every hero row shows who it is; only a hero in the player's service takes the mark.
        const auto config = HeroConfig::getHeroConfig(row->getTag());
        if (config) game::ui::fill(row, {Fill::text("Label_name", tr(config->getName()))});
        if (config) game::ui::fill(row, {Fill::image("Image_face", config->getIconId())});
        const auto hero = HeroController::getInstance()->getHero(row->getTag());
        if (!hero) continue;
        game::ui::fill(row, {Fill::shown("Image_kuang1", copy && copy->getHeroId() == hero->getHeroId())});
        if (!hero->getName().empty()) game::ui::fill(row, {Fill::text("Label_name", tr(hero->getName()))});
        for (int32_t panel = 21; panel <= 27; ++panel) game::ui::hide(row, "Panel_" + std::to_string(panel));
        if (hero->getHead() > 0) game::ui::setHeroHead(row, "Image_face", hero->getHead());
    }
}

// Finds the box through the parent it shares with "TextField_21", by the troop id that is both the
// row's data index and the box's tag. Null when the field or the box is missing.
engine::EditBox* BarrackPresetTroopsTabView::shareBoxOf(engine::Widget* row) const {
    engine::Widget* field = ui_get_child_widget(row, "TextField_21");
    engine::Node* parent = field ? field->getParent() : nullptr;
    return parent ? dynamic_cast<engine::EditBox*>(parent->getChildByTag(static_cast<int32_t>(row->getDataIndex())))
                  : nullptr;
}

// Pulls the shares from the working copy into sliders and boxes. This is also how a cut value
// becomes visible: if 150 is typed while only 70 is free, updateNum() stores 70 and the next pass
// writes 70 into the box.
void BarrackPresetTroopsTabView::updateSoldiers() {
    const auto copy = troopsCopy();
    if (!copy) return;
    for (engine::Widget* row : soldierRows) {
        const int32_t share = shareOf(*copy, static_cast<int32_t>(row->getDataIndex()));
        if (engine::Slider* slider = ui_get_child_slider(row, "Slider_1"); slider && slider->getPercent() != share)
            slider->setPercent(share);
        // The box is compared as formatted text and written only when it differs, which leaves a
        // box alone while its text already matches the share.
        const std::string text = toThousandSeparatorString(share);
        if (engine::EditBox* box = shareBoxOf(row); box && box->getText() != text) box->setText(text);
    }
    // Runs on each pass, whether or not a share has changed, so the callback must be cheap and
    // must not call back into this method.
    onChange();
}

// Static and given its header, so it needs no tab instance. The speed bonus depends on whether the
// copy has a hero, not on the shares; without a copy both figures are 0.
void BarrackPresetTroopsTabView::updateMarchInfo(engine::Widget* header) {
    const auto copy = troopsCopy();
    const int32_t total = copy ? totalShare(*copy) : 0;
    const float speed =
        copy ? WorldController::getInstance()->getTroopMarchBuff(copy->getHeroId() > 0, MarchType::kGotoCamp, false, 0)
             : 0;
    if (!header) return;
    game::ui::fill(header, {Fill::text("Label_left1", tr("140746", toThousandSeparatorString(total) + "%")),
                            Fill::text("Label_right2", tr("140747", toThousandSeparatorString(speed) + "%"))});
}

// Sums the other types first and gives this one at most the rest: with 70 taken elsewhere, 50 is
// stored as 30 and -5 as 0. The others are not reduced to make room. Only the data changes here;
// widgets and onChange follow with the next updateSoldiers().
void BarrackPresetTroopsTabView::updateNum(int32_t soldierId, int32_t percent) {
    const auto copy = troopsCopy();
    if (!copy) return;
    int32_t others = 0;
    for (const auto& [id, share] : copy->getTroops()) {
        if (id != soldierId) others += share;
    }
    // A typed minus sign must not make room for the other troop types beyond the whole march.
    const int32_t room = std::max(kWholeMarch - others, 0);
    auto troops = copy->getTroops();
    troops[soldierId] = std::clamp(percent, 0, room);
    copy->setTroops(std::move(troops));
}

// Each slider event is stored at once. A slider dragged past the free share is set back by the
// next updateSoldiers().
void BarrackPresetTroopsTabView::onSliderPercentChanged(engine::Slider* slider) {
    updateNum(static_cast<int32_t>(slider->getDataIndex()), slider->getPercent());
}

// Stores the share while the player is still typing, so the header's total follows each keystroke.
void BarrackPresetTroopsTabView::editBoxTextChanged(engine::EditBox* box, const std::string& /*text*/) {
    updateNum(box->getTag(), fromThousandSeparatorString(box->getText()));
}

void BarrackPresetTroopsTabView::editBoxReturn(engine::EditBox* box) {
    updateNum(box->getTag(), fromThousandSeparatorString(box->getText()));
}

// Only hero rows are handled here; sliders and boxes report through their own callbacks. A tap on
// a hero the player does not have is still consumed, but changes nothing.
bool BarrackPresetTroopsTabView::onClick(engine::Touch* touch) {
    const auto copy = troopsCopy();
    for (engine::Widget* row : heroRows) {
        if (!copy || ui_is_visible(row, "Panel_tips")) continue;
        if (!ui_child_is_clicked(row, "Image_kuang", touch)) continue;
        if (const auto hero = HeroController::getInstance()->getHero(row->getTag())) {
            // A second tap on the chosen hero takes him out again, leaving hero id 0. The loop
            // then marks the tapped row, or no row at all if the id is 0.
            copy->setHeroId(copy->getHeroId() == hero->getHeroId() ? 0 : hero->getHeroId());
            for (engine::Widget* other : heroRows)
                game::ui::setVisible(other, "Image_kuang1", other == row && copy->getHeroId() != 0);
        }
        return true;
    }
    return false;
}

// Polls the working copy, so changes made outside this tab show up too. Frames that come less than
// kPresetRefreshMs after the last refresh are skipped.
void BarrackPresetTroopsTabView::update(float /*delta*/) {
    const int64_t now = client_timestamp();
    if (now - lastRefresh < kPresetRefreshMs) return;
    lastRefresh = now;
    updateSoldiers();
    updateMarchInfo(header);
}
