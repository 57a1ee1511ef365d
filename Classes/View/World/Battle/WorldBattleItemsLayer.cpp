/*
 * Builds and runs the list of troop rows: a lord's row on top, then one row per troop type at home
 * with a slider and a typed count. A plan from march_rules goes into rebuild, which throws the old
 * rows away and lays out new ones. Afterwards the fields' texts are the counts: getTotalCount adds
 * them up, and slider moves and typing are held against that sum and the march size. A typed
 * change runs from the input widget through its parent list to the screen, and back into
 * updateTextField. Each change ends by telling the screen to add up the march again, so the rows
 * must be written before that call.
 */
#include "Classes/View/World/Battle/WorldBattleItemsLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kMarchHeroRow[] = "new/league_main_04_wars06_1";
constexpr char kMarchTroopRow[] = "new/league_main_04_wars07_1";
constexpr char kMarchCountField[] = "TextField_21";
constexpr char kMarchCountBox[] = "league_9patch_14.png";
/// The count's edit box, by which a tap finds it.
constexpr char kMarchCountBoxName[] = "EditBox_21";
/// The room that the panels above and below the list take, besides the resource bar.
constexpr float kMarchListReserved = 325 + 150 + 98 + 64;
// The tip stands at this share of the list's height, measured from the bottom.
constexpr float kMarchEmptyTipShare = 0.35f;
constexpr float kMarchFieldWidth = 126;
constexpr float kMarchFieldHeight = 44;
// As plain digits this allows counts up to 99,999,999.
constexpr int32_t kMarchCountDigits = 8;
constexpr int32_t kMarchEquipmentPanels = 7;
/// Slider moves are applied at most once in this many milliseconds.
constexpr int64_t kMarchSliderPause = 10;

/// The lord's states that keep the lord's box closed, and why.
constexpr std::pair<int32_t, const char*> kLordAwayTips[] = {
    {1, "301103"}, {2, "301105"}, {3, "301106"}, {5, "301103"}};

/// A count as a row shows it, separators taken out; 0 for anything else.
int64_t marchCountOf(std::string text) {
    // The rows write counts through toThousandSeparatorString, and from_chars would stop at the
    // first comma: 12,500 would read as 12.
    std::erase(text, ',');
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too long for 64 bits still counts as a very large one, which the stock and the
    // march size then cut down, instead of falling to 0.
    if (error == std::errc::result_out_of_range) return INT32_MAX;
    // from_chars stops at the first character that is no digit, so 12a gives 12; where not even
    // one digit was read, end still stands at the start and the count is 0.
    return end == text.data() ? 0 : value;
}

/// The player's troops with their stocks, strongest first; types without a table row are left out.
std::vector<march_rules::Stock> marchStocks() {
    // Read afresh from the user's data on each call, so a rebuild sees the stocks as they are at
    // that moment.
    std::vector<march_rules::Stock> stocks;
    for (const auto& [id, record] : GameUser::getInstance()->getBarrackDatas()) {
        if (!record) continue;
        const auto troop = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
        if (!troop) continue;
        // The level comes from the troop table, the count from the player's record.
        stocks.push_back({record->getSoldierId(), troop->getLevel(), record->getSoldierNums()});
    }
    // quickFill takes its list as sorted, and rebuild lays out the rows in this same order.
    march_rules::sortStocks(stocks);
    return stocks;
}

// During the tutorial the rows are built without touch, and slider moves and typed counts are
// dropped.
bool inMarchTutorial() { return NewTutorialConfig::isInNewUserTutorial(); }

// The fixed panels take 325 + 150 + 98 + 64 = 637. A view 1136 high thus leaves 499 for the list,
// less the resource bar and, when presets are open, the strip.
float marchListReserved() {
    return getUIResourceMenuHeight() + kMarchListReserved +
           (FunctionDesc::isOpen("march_preset") ? WorldBattleLayer::kStripHeight : 0);
}

}  // namespace

// The count field.

WorldBattleInputWidget* WorldBattleInputWidget::create(engine::Widget* cell, const std::string& textFieldName) {
    return createNoThrow<WorldBattleInputWidget>(cell, textFieldName);
}

WorldBattleInputWidget::~WorldBattleInputWidget() {
    // The box hangs in the row and can outlive this widget; with the delegate left in place it
    // would call into a destroyed object.
    if (engine::EditBox* box = editBox.get()) box->setDelegate(nullptr);
}

// Fails only without a row or when the base widget fails. With the text field or the box missing
// it still succeeds: setText and getText then work on the stored text alone.
bool WorldBattleInputWidget::init(engine::Widget* row, const std::string& textFieldName) {
    if (!engine::Widget::init() || !VERIFY(row)) return false;
    // These notifications reach the input of each row, not just the one being typed in, so
    // beginTyping and endTyping have to sort out whom they concern.
    observe(this, note::kUiKeyboardDidShow, &WorldBattleInputWidget::onKeyboardShown);
    observe(this, note::kUiKeyboardDidHide, &WorldBattleInputWidget::onKeyboardHidden);
    observe(this, note::kAppWillEnterBackground, &WorldBattleInputWidget::onBackground);
    cell = row;
    cell->setEnabled(true);
    cell->setTouchEnabled(true);
    setAnchorPoint({0, 0});
    cellSize = cell->getContentSize();
    setContentSize(cellSize);
    textField = ui_get_child_textfield(row, textFieldName);
    if (!VERIFY(textField)) return true;
    textField->setAlignment(engine::TextAlign::Center);
    textField->setVerticalAlignment(engine::TextVerticalAlign::Center);
    // Size and position are kept before the field is put to the fixed size of the count box.
    fieldSize = textField->getContentSize();
    fieldPosition = textField->getPosition();
    textField->setContentSize({kMarchFieldWidth, kMarchFieldHeight});
    engine::EditBox* box = createEditBox(textField, this, kMarchCountBox);
    if (!VERIFY(box)) return true;
    editBox = box;
    editBox->setInputMode(engine::EditBox::InputMode::Numeric);
    editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox->setMaxLength(kMarchCountDigits);
    // The screen opens the keyboard when a tap lands on the field.
    editBox->setTouchEnabled(false);
    // setInputOnOff of the screen looks the box up under the row by this tag.
    box->setTag(kEditBoxTag);
    box->setName(kMarchCountBoxName);
    // Added here only if createEditBox has not already given the box a parent.
    if (engine::Node* parent = textField->getParent(); parent && !editBox->getParent()) parent->addChild(editBox);
    return true;
}

void WorldBattleInputWidget::setText(const std::string& value) {
    // Stored before the box is written: should the box report the change back, editBoxTextChanged
    // finds it equal to the stored text and drops it.
    text = value;
    if (editBox) editBox->setText(value);
}

std::string WorldBattleInputWidget::getText() const { return editBox ? editBox->getText() : text; }

std::string WorldBattleInputWidget::getTextString() const { return textField ? textField->getString() : ""; }

int64_t WorldBattleInputWidget::getCount() const { return marchCountOf(getText()); }

void WorldBattleInputWidget::setPlaceholder(const std::string& value) {
    if (editBox) editBox->setPlaceholder(value);
}

void WorldBattleInputWidget::setMaxLength(int32_t length) {
    maxLength = length;
    if (editBox) editBox->setMaxLength(length);
}

void WorldBattleInputWidget::setBeginPosition(engine::Vec2 position) {
    beginPosition = position;
    setPosition(position);
}

void WorldBattleInputWidget::report(int32_t phase) {
    // The widget has to be a direct child of the list, and the list a direct child of the screen;
    // otherwise the report goes nowhere. The screen hands it on to the list's updateTextField.
    auto* rows = dynamic_cast<WorldBattleItemsLayer*>(getParent());
    if (WorldBattleLayer* screen = rows ? rows->getBattleLayer() : nullptr)
        screen->updateBattleItemsLayer(soldierId, phase);
}

void WorldBattleInputWidget::onKeyboardShown(engine::Payload) { beginTyping(); }

void WorldBattleInputWidget::editBoxEditingDidBegin(engine::EditBox*) { beginTyping(); }

void WorldBattleInputWidget::editBoxEditingDidEnd(engine::EditBox*) { endTyping(); }

void WorldBattleInputWidget::beginTyping() {
    // Set on the inputs of all rows when the keyboard shows, before the check below picks out the
    // one being typed in.
    imeOpening = true;
    auto* rows = dynamic_cast<WorldBattleItemsLayer*>(getParent());
    WorldBattleLayer* screen = rows ? rows->getBattleLayer() : nullptr;
    // The screen notes the tapped row's soldier id before it opens the keyboard, and only that row
    // goes on. Keyboard notification and box delegate both lead here; the second to come finds
    // editingSoldierId already set and stops, so phase 0 is reported once.
    if (!screen || soldierId != screen->getNowClickedID() || editingSoldierId == soldierId) return;
    editingSoldierId = soldierId;
    report(0);
}

void WorldBattleInputWidget::onKeyboardHidden(engine::Payload) { endTyping(); }

void WorldBattleInputWidget::endTyping() {
    imeOpening = false;
    // Rows that were not being typed in stop here, and so does the second of the two end signals,
    // since the first has set the id back to 0.
    if (editingSoldierId < 1) return;
    editingSoldierId = 0;
    report(2);
}

void WorldBattleInputWidget::editBoxTextChanged(engine::EditBox*, const std::string& typed) {
    auto* rows = dynamic_cast<WorldBattleItemsLayer*>(getParent());
    WorldBattleLayer* screen = rows ? rows->getBattleLayer() : nullptr;
    // Drops texts that setText itself wrote and changes in a row that was not the last one tapped.
    if (typed == text || !screen || soldierId != screen->getNowClickedID()) return;
    text = typed;
    report(1);
}

void WorldBattleInputWidget::editBoxReturn(engine::EditBox*) {}

void WorldBattleInputWidget::onBackground(engine::Payload) {
    if (!editBox) return;
    editBox->closeKeyboard();
    editBox->setVisible(false);
}

// The rows.

WorldBattleItemsLayer* WorldBattleItemsLayer::create() { return createScreen<WorldBattleItemsLayer>(); }

WorldBattleItemsLayer::~WorldBattleItemsLayer() {
    // The inputs are children of this list, not of the rows. They are taken off here, while the
    // members of this object still stand.
    for (WorldBattleInputWidget* input : inputs) input->removeFromParent();
}

bool WorldBattleItemsLayer::init() {
    observe(this, note::kUiHeroInfoUpdated, &WorldBattleItemsLayer::updateHeroInfo);
    observe(this, note::kUiMarchSizeChange, &WorldBattleItemsLayer::onMarchSizeChanged);
    topBorder = 1;
    bottomBorder = 1;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The list spans the whole width and the height that the screen's panels leave over.
    width = visible.width;
    height = visible.height - marchListReserved();
    setContentSize({width, height});
    setScrollArea({width, height}, {0, bottomBorder});
    // Positions count from the bottom up. In a list 500 high the lord's row stands at 500 - 1 - 95
    // = 404, and the troop rows follow at 309, 214 and so on.
    addWidget(container, heroRow, kMarchHeroRow, {0, height - bottomBorder - kRowHeight});
    if (heroRow) game::ui::hide(heroRow, "Image_kuang1");
    updateHeroInfo();
    addEmptyTipWidget(this, &pool, emptyTip, "301107");
    if (emptyTip) {
        emptyTip->setVisible(false);
        emptyTip->setPositionY(height * kMarchEmptyTipShare);
    }
    // Until the first rebuild the content is the lord's row alone: 1 + 95 = 96.
    actualHeight = bottomBorder + kRowHeight;
    resize();
    // Slider moves are only noted when they happen; without the frame update they would not be
    // applied.
    scheduleUpdate();
    return true;
}

WorldBattleLayer* WorldBattleItemsLayer::getBattleLayer() const { return dynamic_cast<WorldBattleLayer*>(getParent()); }

// Asked anew each time and not kept, so a changed march size counts from the next use on. The war
// is null until updateAllianceWarData has stored one.
int64_t WorldBattleItemsLayer::marchMax() const { return AllianceController::getMarchingMax(warData); }

void WorldBattleItemsLayer::updateHeroInfo(engine::Payload) {
    if (!heroRow) return;
    // All equipment panels are hidden first, so pieces taken off since the last call leave no
    // picture behind.
    for (int32_t panel = 1; panel <= kMarchEquipmentPanels; ++panel)
        game::ui::hide(heroRow, "Panel_2" + std::to_string(panel));
    const auto lord = GameUser::getInstance()->getGeneral();
    if (!lord) return;
    game::ui::setHeroHead(heroRow, "Image_face", lord->getHead());
    fill(heroRow, {Fill::text("Label_name", lord->getName())});
    int32_t panel = 0;
    for (const auto& entry : lord->getEquipmentInfos()) {
        // Empty entries and those without a config use up no panel. Entries with the ids 0, 501,
        // 0, 502 fill Panel_21 and Panel_22; anything past the seventh panel is left out.
        if (entry.equipmentId == 0 || panel >= kMarchEquipmentPanels) continue;
        const auto equipment = EquipmentConfig::getEquipmentConfig(entry.equipmentId);
        if (!equipment) continue;
        engine::Widget* slot = game::ui::getWidget(heroRow, "Panel_2" + std::to_string(++panel));
        if (!slot) continue;
        slot->setVisible(true);
        game::ui::setImage(slot, "Image_lv", ResourceController::getQualityBackground(entry.quality));
        ImageDownloaderNode::downloadImage(slot, "Image_icon", equipment->getIcon(), "icon_equipment_0000");
    }
}

void WorldBattleItemsLayer::onMarchSizeChanged(engine::Payload) {
    // Makes the rebuild below put 0 into the rows instead of the quick fill, so the counts chosen
    // for the old size are dropped. rebuild clears the flag again.
    noAutoFill = true;
    updateSoldiers();
    if (WorldBattleLayer* screen = getBattleLayer()) screen->updateSoldiers();
}

void WorldBattleItemsLayer::updateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position) {
    // Without tile data the id is made from the position, so the target still has one.
    tileId = tile ? tile->getId() : TileData::generateId(position);
    targetPos = position;
    updateSoldiers();
}

void WorldBattleItemsLayer::updateAllianceWarData(const std::shared_ptr<AllianceWarData>& war) {
    // A null war leaves the rows, and the war stored earlier, as they were.
    if (!war) return;
    warData = war;
    updateSoldiers();
}

void WorldBattleItemsLayer::updateAllianceMember(const AllianceMember& member) {
    targetPos = engine::Vec3(member.getX(), member.getY(), member.getWorldServerId());
    tileId = TileData::generateId(targetPos);
    updateSoldiers();
}

void WorldBattleItemsLayer::updateSoldiers() { rebuild(march_rules::quickFill(marchStocks(), marchMax())); }

void WorldBattleItemsLayer::updateSoldiers(const std::map<int32_t, int32_t>& table) {
    rebuild(march_rules::presetFill(table, marchStocks(), marchMax()));
}

void WorldBattleItemsLayer::rebuild(const march_rules::Fill& plan) {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    defaultCounts.clear();
    for (WorldBattleInputWidget* input : inputs) input->removeFromParent();
    inputs.clear();
    // A slider noted for the next frame belongs to a row that has just been removed; update would
    // otherwise work on a widget that may be gone.
    pendingSlider = nullptr;
    sliderPending = false;
    defaultCounts = plan.counts;
    for (const march_rules::Stock& stock : marchStocks()) {
        const auto record = GameUser::getInstance()->getBarrackData(stock.soldierId);
        // Types without a record or with nothing at home get no row. The index is taken from the
        // rows built so far, so skipped types leave no gap.
        if (!record || stock.count <= 0) continue;
        const auto found = defaultCounts.find(stock.soldierId);
        // The lord's row takes place 0, hence the + 1. A type missing from the plan starts at 0,
        // as do all types while noAutoFill is set, which it is for the very first build.
        addRow(*record, noAutoFill || found == defaultCounts.end() ? 0 : found->second, rows.size() + 1);
    }
    if (heroRow) {
        // Goes by the stock of the types that took part in the plan, not by the number of rows.
        const bool troops = plan.stockTotal > 0;
        fill(heroRow,
             {Fill::shown("Image_kuang", troops), Fill::shown("Panel_tips", !troops), Fill::hidden("Label_tips")});
        if (!troops) game::ui::hide(heroRow, "Image_kuang1");
        if (emptyTip) emptyTip->setVisible(!troops);
        // Has to come after the fill above, which shows or hides the lord's box and the tips panel
        // by troops alone; a reason that keeps the lord at home overrides that.
        showLordBox();
    }
    // The flag holds for one rebuild; the next one fills the march again.
    noAutoFill = false;
    // The lord's row counts too: three troop rows give 1 + 4 x 95 = 381.
    actualHeight = bottomBorder + static_cast<float>(rows.size() + 1) * kRowHeight;
    resize();
}

void WorldBattleItemsLayer::addRow(const BarrackData& stock, int64_t count, size_t index) {
    const auto troop = ConfigManager::getInstance()->getArmDesc(stock.getSoldierId());
    if (!troop) return;
    engine::Widget* row = nullptr;
    // Without the lord's row the troops keep the places they would have under it.
    const float heroY = heroRow ? heroRow->getPositionY() : height - bottomBorder - kRowHeight;
    addPoolWidget(container, &pool, row, kMarchTroopRow, {0, heroY - static_cast<float>(index) * kRowHeight});
    if (!VERIFY(row)) return;
    const bool live = !inMarchTutorial();
    const int32_t soldierId = stock.getSoldierId();
    // The tag carries the offset, so soldier id 7 gives 527, and getRow must add the same. The
    // custom tag below holds the bare id, which the slider handling and the sending of the march
    // read.
    row->setTag(soldierId + kRowTagOffset);
    row->setName("Troop_" + std::to_string(soldierId));
    row->setVisible(true);
    row->setEnabled(live);
    row->setTouchEnabled(live);
    // The row lets touches through to what lies below it, while a live slider keeps its own.
    row->setSwallowTouches(false);
    row->setCustomTag(soldierId);
    fill(row, {Fill::image("Image_face", troop->getMarchIcon()),
               Fill::text("Label_name", tr("900313", tr(troop->getName()), std::to_string(troop->getLevel()),
                                           troop->getTypeName()))});
    WorldBattleInputWidget* input = WorldBattleInputWidget::create(row, kMarchCountField);
    if (input) {
        input->setSoldierId(soldierId);
        inputs.push_back(input);
        // Added to the list and not to the row, because report finds the list as the widget's
        // parent.
        addChild(input);
    }
    if (auto* slider = ui_get_child_slider(row, "Slider_1")) {
        slider->setVisible(true);
        slider->setEnabled(live);
        slider->setTouchEnabled(live);
        slider->setSwallowTouches(live);
        slider->setCustomTag(soldierId);
        game::ui::onSliderMoved(slider, [this](engine::Slider* sender) { onSliderPercentChanged(sender); });
        // A count of 250 out of 1,000 puts the slider to 25.
        slider->setPercent(march_rules::percentOf(count, stock.getSoldierNums()));
    }
    rows.push_back(row);
    // Comes last: it writes the count into the row, the field and the label of what stays at home.
    showCount(row, input, toThousandSeparatorString(count), stock.getSoldierNums());
}

void WorldBattleItemsLayer::showCount(engine::Widget* row, WorldBattleInputWidget* input, const std::string& shown,
                                      int64_t stock) {
    if (input) input->setText(shown);
    // The custom text is the count that the sums and the march requests read from the row, so it
    // has to change together with the field.
    row->setCustomText(shown);
    // The count is read back from its shown form: with 5,000 in stock and 1,200 shown, 3,800 stay
    // at home.
    fill(row, {Fill::text("Label_n1", toThousandSeparatorString(stock - marchCountOf(shown)))});
}

void WorldBattleItemsLayer::showLordBox() {
    WorldController* world = WorldController::getInstance();
    const auto kingdom = static_cast<int32_t>(targetPos.z);
    const char* tip = nullptr;
    // The first reason that applies gives the tip: the king's friend at the kingdom city, then the
    // king when a hero already stands there, then a target the lord may not be sent to, and last
    // the lord's own state.
    if (world->isInKingdomCitySpriteZone(targetPos) && world->isFriendOfKing(kingdom)) {
        tip = "301110";
    } else if (world->isInKingdomCitySpriteZone(targetPos) && world->isKing(kingdom) &&
               world->hasAnyHeroInKingdomCity(targetPos)) {
        tip = "301111";
    } else if (!canReinforceWithHero()) {
        tip = "301108";
    } else if (const auto lord = GameUser::getInstance()->getGeneral()) {
        // The states in the table differ from each other, so at most one entry matches.
        for (const auto& [status, key] : kLordAwayTips) {
            if (lord->getStatus() == status) tip = key;
        }
    }
    // Without a reason the box stays as rebuild has just set it.
    if (!tip) return;
    // The visible tips panel also makes onClick refuse taps on the lord's row.
    fill(heroRow, {Fill::hidden("Image_kuang"), Fill::hidden("Image_kuang1"), Fill::shown("Panel_tips"),
                   Fill::key("Label_tips", tip)});
}

void WorldBattleItemsLayer::changeGeneralJoinedStatus(bool join) {
    // Only the tick is drawn here; the choice itself is kept by the screen.
    if (heroRow) game::ui::setVisible(heroRow, "Image_kuang1", join);
}

bool WorldBattleItemsLayer::canReinforceWithHero() {
    // Tells whether this kind of march can have the lord at all. Whether he is in town is asked
    // separately, when the box is tapped.
    switch (battleMode) {
        case WorldBattleLayer::Mode::kAllianceWar: return false;
        case WorldBattleLayer::Mode::kTile:
        case WorldBattleLayer::Mode::kRally: return true;
        case WorldBattleLayer::Mode::kReinforce: break;
    }
    WorldBattleLayer* screen = getBattleLayer();
    // A list that hangs under no screen cannot ask and counts as not allowed.
    return screen && screen->mayLeadInto(targetPos);
}

bool WorldBattleItemsLayer::onClick(engine::Touch* touch) {
    if (!heroRow || ui_is_visible(heroRow, "Panel_tips")) return false;
    // Tested before the row as a whole, because the box lies in the row: the other way round a tap
    // on it would open the lord's info.
    if (ui_child_is_clicked(heroRow, "Image_kuang", touch)) {
        const bool ticked = ui_is_visible(heroRow, "Image_kuang1");
        // Taking the tick away needs no lord in town, setting it does. The screen gets the change
        // and calls back to draw the tick.
        if (ticked || HeroController::getInstance()->isGeneralInTown()) {
            if (WorldBattleLayer* screen = getBattleLayer()) screen->changeGeneralJoinedStatus(!ticked);
        } else {
            WindowController::getInstance()->showAlertWindow("W10011", "W40014");
        }
        return true;
    }
    if (ui_is_clicked(heroRow, touch)) {
        HeroController::getInstance()->openHeroInfoLayer(GameUser::getInstance()->getId());
        return true;
    }
    return false;
}

void WorldBattleItemsLayer::onSliderPercentChanged(engine::Slider* slider) {
    if (inMarchTutorial()) return;
    // Only the latest move is kept, so several moves between two frames cost one recalculation.
    pendingSlider = slider;
    sliderPending = true;
}

void WorldBattleItemsLayer::update(float) {
    if (!sliderPending) return;
    const int64_t now = client_timestamp();
    // With the last move applied at 1000, a frame at 1006 leaves the new one waiting and a frame
    // at 1016 applies it. The distance is taken without its sign, so a clock set back does not
    // hold the slider up.
    if (std::llabs(now - lastSliderTime) < kMarchSliderPause) return;
    engine::Slider* slider = pendingSlider;
    // Cleared before the move is applied, so that a move noted while updateSlider runs is kept for
    // a later frame.
    sliderPending = false;
    pendingSlider = nullptr;
    lastSliderTime = now;
    if (slider) updateSlider(slider);
}

engine::Widget* WorldBattleItemsLayer::getRow(int32_t soldierId) const {
    for (engine::Widget* row : rows) {
        if (row->getTag() == soldierId + kRowTagOffset) return row;
    }
    return nullptr;
}

WorldBattleInputWidget* WorldBattleItemsLayer::getInputWidget(int32_t soldierId) const {
    for (WorldBattleInputWidget* input : inputs) {
        if (input->getSoldierId() == soldierId) return input;
    }
    return nullptr;
}

int64_t WorldBattleItemsLayer::getTotalCount() const {
    int64_t total = 0;
    for (const WorldBattleInputWidget* input : inputs) {
        // The fields are the source of the sum; a new count must be in its field before the total
        // is asked for. An empty field adds nothing.
        if (!input->getText().empty()) total += input->getCount();
    }
    return total;
}

void WorldBattleItemsLayer::updateSlider(engine::Slider* slider) {
    const int32_t soldierId = slider->getCustomTag();
    engine::Widget* row = getRow(soldierId);
    WorldBattleInputWidget* input = getInputWidget(soldierId);
    const auto record = GameUser::getInstance()->getBarrackData(soldierId);
    if (!row || !input || !record) return;
    const int64_t stock = record->getSoldierNums();
    const auto moved =
        march_rules::sliderMove(input->getCount(), slider->getPercent(), stock, getTotalCount(), marchMax());
    if (slider->getPercent() != moved.percent) slider->setPercent(moved.percent);
    // Written before the screen is told, since the screen reads the counts from the rows.
    showCount(row, input, toThousandSeparatorString(moved.count), stock);
    if (WorldBattleLayer* screen = getBattleLayer()) screen->updateSoldiers();
}

void WorldBattleItemsLayer::updateTextField(int32_t soldierId, int32_t phase) {
    if (inMarchTutorial()) return;
    const auto record = GameUser::getInstance()->getBarrackData(soldierId);
    engine::Widget* row = getRow(soldierId);
    auto* slider = row ? ui_get_child_slider(row, "Slider_1") : nullptr;
    WorldBattleInputWidget* input = slider ? getInputWidget(slider->getCustomTag()) : nullptr;
    if (!record || !input) return;
    const int64_t typed = input->getCount();
    // The room for this row depends on what the others hold, so its own count is taken out of the
    // sum again.
    const int64_t others = getTotalCount() - (input->getText().empty() ? 0 : typed);
    const int64_t stock = record->getSoldierNums();
    const int64_t most = marchMax();
    const auto held = march_rules::typedCount(typed, others, most, stock);
    if (phase == 0) {
        // While typing, the field shows plain digits, and a 0 becomes an empty field ready for the
        // first digit.
        input->setText(held.count == 0 ? "" : std::to_string(held.count));
    } else if (phase == 1) {
        // The text is rewritten only once a limit is reached, so it does not change under the
        // player's fingers before. With a march size of 1,000, 700 in the other rows and a stock
        // of 500, 45 stays as typed, while 450 becomes 300.
        if (others + typed >= most || held.rest == 0) input->setText(std::to_string(held.count));
    } else {
        // The end of typing brings the separators back: 12500 becomes 12,500.
        input->setText(toThousandSeparatorString(held.count));
    }
    slider->setPercent(march_rules::typedPercent(held.count, stock));
    // An empty field goes into the row as 0, so that readers of the custom text find a number
    // there.
    row->setCustomText(input->getText().empty() ? "0" : input->getText());
    fill(row, {Fill::text("Label_n1", toThousandSeparatorString(held.rest))});
    if (WorldBattleLayer* screen = getBattleLayer()) screen->updateSoldiers();
}
