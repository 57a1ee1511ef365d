/*
 * Lists the guard fields of the wall and lets the player fill, inspect or empty each open one. The
 * tab requests all fields when it opens and again after research, and redraws its rows when the
 * answer is announced. A row keeps only its field number and reads the field's state from the data
 * manager as it draws or is touched. Sending a beast home goes through the tab, because rows are
 * reused while the wait has to last until the answer, an error or the timeout.
 */
#include "Classes/View/Building/Wall/NewBuildingWallMonsterTabView.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Wall/NewBuildingWallMonsterSelectLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/TableView.h"

namespace {

// The field's number is appended: field 3 shows "icon_supermonster_0003".
constexpr char kFieldImage[] = "icon_supermonster_000";
constexpr int32_t kFieldTipZOrder = 500;
constexpr float kFieldTipGap = 5;
/// The answer to a beast sent home, or the end of its wait: the rows are drawn again.
constexpr char kFieldSentHome[] = "wall_field_sent_home";

/// The beast on the field and its row; either may be missing.
struct FieldBeast {
    std::shared_ptr<BeastiaryData> beast;
    std::shared_ptr<BaseBeastConfig> row;
};

// The row depends on the beast's quality, so without the beast there is no row either. A beast
// whose row is not found comes back with the row null, and callers have to check both.
FieldBeast beastOn(const MonsterDefenceData& field) {
    FieldBeast found;
    found.beast = BuildingDataManager::getInstance()->getBeastiaryData(field.getMonsterId());
    if (found.beast) found.row = BaseBeastConfig::getBaseBeastConfig(field.getMonsterId(), found.beast->getQuality());
    return found;
}

}  // namespace

// ---- A field -------------------------------------------------------------------------------------------------------

NewBuildingWallMonsterCell* NewBuildingWallMonsterCell::create() { return createScreen<NewBuildingWallMonsterCell>(); }

bool NewBuildingWallMonsterCell::init() {
    if (!engine::Widget::init()) return false;
    // The row takes its size from its layout, and creation fails when the layout gives no widget.
    addWidget(this, ui_, kLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

void NewBuildingWallMonsterCell::setData(int32_t field) {
    // The same row may be given another field later, so the redraw has to set what an earlier
    // field left behind.
    fieldId = field;
    refreshView();
}

void NewBuildingWallMonsterCell::refreshView() {
    // Both panels are hidden first, as the row may last have shown the other state; the branches
    // below then show one of them.
    fill({Fill::hidden("Panel_01"), Fill::hidden("Panel_02")});
    const auto field = MonsterDefenceDataManager::getInstance()->getMonsterDefenceData(fieldId);
    const std::string number = std::to_string(fieldId);
    const std::string fieldPicture = kFieldImage + number;
    // No data for the field means that it is still locked.
    if (!field) {
        engine::Widget* locked = child("Panel_02");
        fill(locked, {Fill::image("Image_5", fieldPicture), Fill::text("Label_6", tr("141306", number)),
                      Fill::key("Label_7", "141307"), Fill::key("Button_58", "B100216")});
        fill({Fill::shown("Panel_02")});
        return;
    }
    engine::Widget* open = child("Panel_01");
    fill({Fill::shown("Panel_01")});
    // A monster id of 0 marks an open field without a beast. The button is made bright again here,
    // since it may have been dimmed for a beast on its way home.
    if (field->getMonsterId() == 0) {
        fill(open, {Fill::image("Image_5", fieldPicture), Fill::text("Label_6", tr("141306", number)),
                    Fill::key("Label_7", "141307"), Fill::key("Button_58", "B100365"), Fill::hidden("Button_16"),
                    Fill::bright("Button_58", true)});
        return;
    }
    const FieldBeast held = beastOn(*field);
    // The button that opens the beast's information needs only the beast here, not its row. The
    // main button is dimmed while the tab waits for this field's beast to go home; a row without
    // an owner is never dimmed.
    fill(open, {Fill::shown("Button_16", held.beast != nullptr),
                Fill::bright("Button_58", !(owner && owner->isSendingHome(fieldId)))});
    if (!held.row) return;
    fill(open, {Fill::image("Image_5", held.row->getIcon()), Fill::key("Label_6", held.row->getName()),
                Fill::key("Label_7", held.row->getDescription()), Fill::key("Button_58", "B100366")});
}

bool NewBuildingWallMonsterCell::onClick(engine::Touch* touch) {
    engine::Widget* open = child("Panel_01");
    // The visible panel decides which buttons count, so a touch follows the state that was last
    // drawn.
    if (!open || !open->isVisible()) {
        return onClicks(child("Panel_02"), touch,
                        {{"Button_58", "unlockBtn_click", [] {
                              WindowController::getInstance()->showAlertWindow(
                                  "W10000", "W20063", engine::call([] {
                                      // The confirmed alert leads to the research. This callback
                                      // captures nothing of the row, so it does not matter whether
                                      // the row still exists when the player confirms.
                                      BuildingController::getInstance()->showTechResearchLayer(kFieldResearch);
                                  }),
                                  {.buttonText = "B100177"});
                          }}});
    }
    return onClicks(open, touch,
                    {{"Button_58", "",
                      [this] {
                          // The field is read again at the touch, because its beast may have
                          // changed since the row was drawn: an occupied field sends its beast
                          // home, an empty one opens the picker.
                          const auto field = MonsterDefenceDataManager::getInstance()->getMonsterDefenceData(fieldId);
                          if (!field) return;
                          if (field->getMonsterId() != 0) {
                              sendBeastHome();
                          } else {
                              pickBeast();
                          }
                      }},
                     {"Button_16", "", [this] { showBeast(); }}});
}

void NewBuildingWallMonsterCell::sendBeastHome() {
    if (!owner) return;
    owner->sendHome(fieldId);
    // The redraw dims the button, because the tab now reports this field as waiting. If the tab
    // was busy already, sendHome did nothing.
    refreshView();
}

void NewBuildingWallMonsterCell::pickBeast() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The picker has to be on the scene before it can be found and told its field.
    scene->showNewBuildingWallMonsterSelectLayer();
    if (auto* picker =
            dynamic_cast<NewBuildingWallMonsterSelectLayer*>(scene->find(ScreenId::NewBuildingWallMonsterSelectLayer)))
        picker->setIndex(fieldId);
}

void NewBuildingWallMonsterCell::showBeast() {
    const auto field = MonsterDefenceDataManager::getInstance()->getMonsterDefenceData(fieldId);
    if (!field) return;
    const FieldBeast held = beastOn(*field);
    if (!held.beast || !held.row) return;
    // Opened from here the dialog only informs, so its buttons are hidden; the picker's list opens
    // the same dialog with the allocation button.
    if (BeastInfoDialog* dialog = BeastInfoDialog::showWindow(held.row->getId())) dialog->hideAllBtn();
}

// ---- The tab -------------------------------------------------------------------------------------------------------

NewBuildingWallMonsterTabView* NewBuildingWallMonsterTabView::create() {
    return createScreen<NewBuildingWallMonsterTabView>();
}

bool NewBuildingWallMonsterTabView::init() {
    if (!TouchChainNode::init()) return false;
    // The sizes are set before initTableView, because the table asks for them through
    // tableCellSizeForIndex.
    actualHeight = height;
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    cellWidth = kCellWidth;
    cellHeight = kCellHeight;
    // The wait and the observers are in place before the request goes out, so its answer finds
    // both. The first refreshUI ends this wait.
    RequestingSprite::addRequestingSprite(this, {.reply = note::kUiMonsterDefenceInfoChange});
    observe(this, note::kUiMonsterDefenceInfoChange, &NewBuildingWallMonsterTabView::onInfoBack);
    observe(this, note::kUiTechUpdated, &NewBuildingWallMonsterTabView::onTechDataUpdated);
    observe(this, kFieldSentHome, [this](engine::Payload) { refreshUI(); });
    BuildingManager::getInstance()->doGetAllMonsterDefenceInfo();
    initTableView();
    return true;
}

void NewBuildingWallMonsterTabView::onInfoBack(engine::Payload /*payload*/) { refreshUI(); }

// Research can open fields.
void NewBuildingWallMonsterTabView::onTechDataUpdated(engine::Payload /*payload*/) {
    // Nothing is redrawn here; the answer to this request arrives at onInfoBack, which does it.
    BuildingManager::getInstance()->doGetAllMonsterDefenceInfo();
}

void NewBuildingWallMonsterTabView::refreshUI() {
    // Replaces the list of field numbers from which the table takes its row count and each row its
    // field.
    MonsterDefenceDataManager::getInstance()->getShowMonsterDefenceData(fieldIds);
    // The first fields end the wait of the opening; a later list leaves a beast on its way home waiting.
    if (!loaded) RequestingSprite::removeRequestingSprite(this);
    loaded = true;
    // Keeps the scroll position, so that an answer does not throw the player back to the first
    // field.
    resetTableViewAndHoldPosition();
}

void NewBuildingWallMonsterTabView::sendHome(int32_t fieldId) {
    // One wait at a time: this also turns the call away while the tab still waits for its first
    // fields.
    if (isBusy(this)) return;
    // Never reset afterwards, since it counts only together with the busy mark. After sending
    // field 2, isSendingHome(2) holds until the wait ends and isSendingHome(3) does not. The
    // initial 0 matches no field, as their numbers start at 1.
    sendingHome = fieldId;
    // The answer names its field; the list of all fields that another request brings is not it.
    showBusy(this, {.reply = note::kUiMonsterDefenceInfoChange,
                    .okRelay = kFieldSentHome,
                    .errorRelay = kFieldSentHome,
                    .timeoutRelay = kFieldSentHome,
                    .targetKey = "field_id",
                    .target = std::to_string(fieldId)});
    BuildingManager::getInstance()->doCancelMonsterDefence(fieldId);
}

bool NewBuildingWallMonsterTabView::isSendingHome(int32_t fieldId) const {
    return sendingHome == fieldId && isBusy(const_cast<NewBuildingWallMonsterTabView*>(this));
}

void NewBuildingWallMonsterTabView::setTopBorder(int32_t border) {
    // The tip is made at the first call and only moved by later ones.
    if (!tip) {
        tip = MailTipsWidget::create("141305");
        if (tip) addChild(tip, kFieldTipZOrder);
    }
    const float tipHeight = tip ? tip->getContentSize().height : 0;
    if (tip) tip->setPosition({0, height - static_cast<float>(border)});
    // The table starts below the tip and its gap. A border of 200 with a tip 40 high passes 245
    // on, and 205 without a tip; fractions are cut off.
    TableViewLayer::setTopBorder(border + static_cast<int32_t>(tipHeight + kFieldTipGap));
}

int32_t NewBuildingWallMonsterTabView::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(fieldIds.size());
}

engine::Size NewBuildingWallMonsterTabView::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {cellWidth, cellHeight};
}

engine::Widget* NewBuildingWallMonsterTabView::createItem(int32_t /*index*/) {
    NewBuildingWallMonsterCell* cell = NewBuildingWallMonsterCell::create();
    // The owner has to be set before setData draws the row, which asks it whether the beast is on
    // its way home.
    if (cell) cell->owner = this;
    return cell;
}

engine::TableViewCell* NewBuildingWallMonsterTabView::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewBuildingWallMonsterCell>(table, index, fieldIds, &cell);
    if (!row) return cell;
    // The name counts from 1, so index 0 becomes "Field_1".
    row->setName("Field_" + std::to_string(index + 1));
    // The row stands for the field of its place, whose numbers start at 1.
    row->setData(fieldIds[static_cast<size_t>(index)]);
    return cell;
}

bool NewBuildingWallMonsterTabView::onClick(engine::Touch* touch) {
    // Rows can reach beyond the visible part of the table, so a touch outside it is refused before
    // any row is asked.
    if (!tableView || !tableView->getParent() || !tableView->getViewRect().contains(touch->getLocation())) return false;
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewBuildingWallMonsterCell*>(content);
        // Hidden rows are passed over, and the first row that uses the touch ends the search.
        if (row && row->isVisible() && row->onClick(touch)) return true;
    }
    return false;
}
