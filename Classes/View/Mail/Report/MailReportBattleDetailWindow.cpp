/*
 * Shows the detail of one battle report as a table of rows. A request sends the mail's ids out,
 * the reply notification starts the loading of the arm sheet, and its callback turns the stored
 * detail page into a flat list of items. A second list holds each item's size at the same index,
 * and the table reads both when it asks for counts, sizes and cells. One row widget serves every
 * row type: it keeps up to four sub-layouts and shows the one that fits the item it is given. The
 * rows must be built before the table is reloaded, and the loader, once set, keeps later replies
 * from adding them again.
 */
#include "Classes/View/Mail/Report/MailReportBattleDetailWindow.h"

#include <map>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Mail/BattleReportDetail.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/TableView.h"

namespace {

// The window's own layout; the four after it are the sub-layouts that a row widget loads when it
// first needs them.
constexpr char kDetailLayout[] = "new/mail_battlereport_detail_01_1";
constexpr char kDetailTitleLayout[] = "new/mail_battlereport_detail_02_1";
constexpr char kDetailNameLayout[] = "new/mail_battlereport_detail_03_1";
constexpr char kDetailSoldierLayout[] = "new/mail_battlereport_detail_04_1";
constexpr char kDetailKillsLayout[] = "new/mail_battlereport_detail_05_1";
constexpr char kArmSheetTexture[] = "plist/arm-0.pvr.ccz";
constexpr char kArmSheetPlist[] = "plist/arm-0.plist";
/// The room that the window leaves above and below it, and that its head and foot leave around the list.
constexpr float kDetailScreenMargin = 300;
constexpr float kDetailListMargin = 90;
constexpr float kMailReportBattleDetailListBottom = 20;
constexpr float kDetailRowWidth = 640;
/// The side that the first group lists.
constexpr int32_t kFirstSide = 1;
constexpr int32_t kDraMonsterFight = 1;
constexpr size_t kDetailTroopFields = 5;

// The single source of row heights: the table takes its cell sizes from here and the row widget
// its content size, so the two agree. A new row type needs an entry, or its rows get no height.
// The map is built on the first call and then shared.
const std::map<int32_t, float>& detailRowHeights() {
    using Item = MailReportBattleDetailItemWidget;
    static const std::map<int32_t, float> heights{
        {Item::FirstSideTitle, 50}, {Item::SecondSideTitle, 50}, {Item::PlayerTitle, 85}, {Item::TrapTitle, 85},
        {Item::UnitRow, 32},        {Item::TroopKills, 46},      {Item::TrapKills, 46}};
    return heights;
}

// An empty id is never the player's own, so a row made without one cannot match even while the
// user's id is still empty.
bool isPlayerRow(const std::string& uid) { return !uid.empty() && uid == GameUser::getInstance()->getId(); }

/// A troop or trap row of five numbers; false for a shorter one.
bool readDetailTroop(const Value& row, BattleSoliderResult& result) {
    // The size is checked before any field is read. Fields past the fifth are ignored, and on
    // false the result keeps whatever it held before.
    if (!row.isVector() || row.asValueVector().size() < kDetailTroopFields) return false;
    const ValueVector& fields = row.asValueVector();
    result = {fields[0].asInt(), fields[1].asInt(), fields[2].asInt(), fields[3].asInt(), fields[4].asInt()};
    return true;
}

}  // namespace

// A row

bool MailReportBattleDetailItemWidget::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

engine::Size MailReportBattleDetailItemWidget::getItemContentSize(int32_t type) {
    // A type that is missing from the map gives a zero size instead of failing.
    const auto found = detailRowHeights().find(type);
    return found == detailRowHeights().end() ? engine::Size{} : engine::Size{kDetailRowWidth, found->second};
}

void MailReportBattleDetailItemWidget::hideAll() {
    // A slot is null until its row type has been shown once, hence the test. Hidden layouts stay
    // loaded, so a row that returns to an earlier type does not load again.
    for (engine::Widget* layout : {titleLayout, nameLayout, soldierLayout, killsLayout}) {
        if (layout) layout->setVisible(false);
    }
}

// The slot is a reference to one of the four members, so a layout loaded here is found again on
// the next call. A failed load leaves it null: the caller gets null, draws nothing, and the next
// update tries again.
engine::Widget* MailReportBattleDetailItemWidget::part(engine::Widget*& slot, const char* layoutName,
                                                       engine::Size size) {
    if (!slot) addWidget(this, slot, layoutName);
    if (!slot) return nullptr;
    slot->setVisible(true);
    slot->setContentSize(size);
    return slot;
}

void MailReportBattleDetailItemWidget::updateItem(const Item& item) {
    // Hiding comes first because the branch below makes one layout visible again; in the other
    // order the row would end up blank. Without it, a row that was a unit and is now a heading
    // would show both layouts.
    hideAll();
    const engine::Size size = getItemContentSize(item.type);
    setContentSize(size);
    switch (item.type) {
        case FirstSideTitle:
        case SecondSideTitle: return updateTitleItem(item, size);
        case PlayerTitle:
        case TrapTitle: return updateNameItem(item, size);
        case UnitRow: return updateSoldierItem(item, size);
        case TroopKills:
        case TrapKills: return updateKillsItem(item, size);
    }
}

void MailReportBattleDetailItemWidget::updateTitleItem(const Item& item, engine::Size size) {
    engine::Widget* layout = part(titleLayout, kDetailTitleLayout, size);
    if (!layout) return;
    const bool first = item.type == FirstSideTitle;
    // Both headings share one layout with a panel for each side. Both visibilities are set each
    // time, since the row may have shown the other side before.
    fill(layout, {Fill::shown("Panel_1", first), Fill::shown("Panel_2", !first)});
    if (engine::Widget* panel = game::ui::getWidget(layout, first ? "Panel_1" : "Panel_2"))
        game::ui::setText(panel, "Label_3", first ? "131005" : "131006");
}

void MailReportBattleDetailItemWidget::updateNameItem(const Item& item, engine::Size size) {
    engine::Widget* layout = part(nameLayout, kDetailNameLayout, size);
    if (!layout) return;
    // The trap test comes first because a trap heading carries neither id nor name. After it the
    // player's own rows get a fixed text, and the others show the name that was stored with the
    // item.
    const std::string heading = item.type == TrapTitle  ? tr("131044")
                                : isPlayerRow(item.uid) ? tr("131043")
                                                        : item.name;
    fill(layout, {Fill::text("Label_top", heading), Fill::key("Label_1", "131045"), Fill::key("Label_2", "131046"),
                  Fill::key("Label_3", "131047")});
}

void MailReportBattleDetailItemWidget::updateSoldierItem(const Item& item, engine::Size size) {
    engine::Widget* layout = part(soldierLayout, kDetailSoldierLayout, size);
    if (!layout) return;
    if (const auto arm = ConfigManager::getInstance()->getArmDesc(item.result.troopId))
        game::ui::setText(layout, "Label_1", arm->getName());
    fill(layout, {Fill::text("Label_2", toThousandSeparatorString(item.result.survivors)),
                  Fill::text("Label_3", toThousandSeparatorString(item.result.losses))});
}

void MailReportBattleDetailItemWidget::updateKillsItem(const Item& item, engine::Size size) {
    engine::Widget* layout = part(killsLayout, kDetailKillsLayout, size);
    if (!layout) return;
    const std::string count = toThousandSeparatorString(item.count);
    std::string text;
    // Trap kills are tested before the owner, so they read the same for everyone and name no
    // player. Only troop kills tell the player's own row from another's.
    if (item.type == TrapKills) {
        text = ui_get_string_with_arg_1("131050", count);
    } else if (isPlayerRow(item.uid)) {
        text = ui_get_string_with_arg_1("131048", count);
    } else {
        text = ui_get_string_with_arg_2("131049", item.name, count);
    }
    fill(layout, {Fill::text("Label_1", text)});
}

// The window

MailReportBattleDetailWindow::~MailReportBattleDetailWindow() { notify(note::kMailReportBattleDetailWindowClosed); }

bool MailReportBattleDetailWindow::init() {
    if (!AbstractWindowWidget::init()) return false;
    // The layout has to be loaded before anything else, as its width sets the window's width and
    // the table becomes its child.
    addWidget(this, root, kDetailLayout);
    if (!root) return false;
    // On a visible height of 1136 the window is 1136 - 300 = 836 high and its table 836 - 90 =
    // 746, starting 20 above the window's bottom edge.
    const float height = game::ui::visibleSize().height - kDetailScreenMargin;
    const engine::Size size{root->getContentSize().width, height};
    root->setContentSize(size);
    setContentSize(size);
    game::ui::setText(root, "Label_3", "131013");
    tableView = game::ui::topDownTable(this, engine::Size{kDetailRowWidth, height - kDetailListMargin});
    if (!tableView) return false;
    tableView->setPosition({0, kMailReportBattleDetailListBottom});
    root->addChild(tableView);
    // The observer is set up here, before a caller can ask for a detail through
    // updateBattleDetail, so the reply finds it in place.
    observe(this, note::kUiGetBattleReportDetailListOk, &MailReportBattleDetailWindow::onDetailDataUpdated);
    return true;
}

bool MailReportBattleDetailWindow::onClickAndClose(engine::Touch* touch) {
    return ui_child_is_clicked(root, "Button_5", touch);
}

void MailReportBattleDetailWindow::updateBattleDetail(int32_t id) {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(id);
    if (!mail) return;
    // Kept as the second way to find the mail when the rows are built; the overload that takes a
    // mail leaves it at -1.
    mailId = id;
    updateBattleDetail(mail);
}

void MailReportBattleDetailWindow::updateBattleDetail(const MailData::Ptr& mail) {
    if (!mail) return;
    // Set before the request goes out, so that the reply can be matched against it.
    askedMailId = mail->getId();
    // A refused request ends the wait as the reply does.
    showBusy(this, note::kUiGetBattleReportDetailListOk);
    MailManager::getInstance()->doGetBattleReportDetails(mail->getId(), mail->getTargetId(), 0);
}

void MailReportBattleDetailWindow::onDetailDataUpdated(engine::Payload) {
    // A loader exists from the first accepted reply on, so it also marks the rows as under way or
    // done.
    if (loader) return;
    // The late page of a detail asked for in a window closed since then.
    const int32_t pageMailId = MailDataManager::getInstance()->getBattleReportDetailPageData().getMailId();
    // An id of 0 on either side means it is not known, and the page is accepted. If mail 12 was
    // asked for and the page belongs to mail 15, the reply is dropped while the loader is still
    // null, so the page of mail 12 can still be taken later.
    if (pageMailId != 0 && askedMailId != 0 && pageMailId != askedMailId) return;
    loader = std::make_shared<AsyncImageLoader>(kArmSheetTexture, kArmSheetPlist,
                                                [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void MailReportBattleDetailWindow::loadingResourceFinished(engine::Texture*) { doUpdateBattleDetail(); }

void MailReportBattleDetailWindow::doUpdateBattleDetail() {
    using Item = MailReportBattleDetailItemWidget::Item;
    using Type = MailReportBattleDetailItemWidget::ItemType;
    MailDataManager* mails = MailDataManager::getInstance();
    const BattleReportDetailPageData& detail = mails->getBattleReportDetailPageData();
    // Without a participant the window keeps an empty table, with no side headings either.
    if (detail.getTotalCount() < 1) return;
    // The mail is needed only for its parameters. The page's own mail id is tried first, then the
    // id the window was opened with; if neither is found, the battle is listed with two sides.
    MailData::Ptr mail = mails->getMailData_(detail.getMailId());
    if (!mail) mail = mails->getMailData_(mailId);
    // When this parameter is 1, the second side's heading and all its entries are left out.
    const bool oneSide = mail && try_get_int_value(mail->getParam(), "dra_monster") == kDraMonsterFight;
    const auto page = detail.getPage(0);
    items.emplace_back(Type::FirstSideTitle);
    // The page is walked once per side, which groups the players by side and keeps the page's
    // order within each. Null entries are skipped.
    for (const auto& entry : page) {
        if (entry && entry->getType() == kFirstSide) appendPlayer(*entry);
    }
    if (!oneSide) {
        items.emplace_back(Type::SecondSideTitle);
        for (const auto& entry : page) {
            if (entry && entry->getType() != kFirstSide) appendPlayer(*entry);
        }
    }
    // Rebuilt from the items so that both lists match index by index, and before the reload,
    // during which the table may ask for sizes. A first side of one player with two units and no
    // traps takes 50 + 85 + 2 * 32 + 46 = 245.
    cellSizes.clear();
    for (const Item& item : items) cellSizes.push_back(MailReportBattleDetailItemWidget::getItemContentSize(item.type));
    if (tableView) tableView->reloadData();
}

void MailReportBattleDetailWindow::appendPlayer(const BattleReportDetail& detail) {
    using Type = MailReportBattleDetailItemWidget::ItemType;
    // The heading carries the name with the alliance tag, while the kill rows below use the bare
    // nickname.
    items.emplace_back(Type::PlayerTitle, detail.getUserId(),
                       taggedName(detail.getAllianceShortName(), detail.getNickname()));
    BattleSoliderResult result;
    for (const Value& troop : detail.getTroops()) {
        // A troop entry that cannot be read is left out and the rest still get their rows.
        if (readDetailTroop(troop, result)) items.emplace_back(Type::UnitRow, result);
    }
    // The trap heading depends on the list being non-empty, not on how many of its entries can be
    // read.
    if (!detail.getTraps().empty()) {
        items.emplace_back(Type::TrapTitle);
        for (const Value& trap : detail.getTraps()) {
            if (readDetailTroop(trap, result)) items.emplace_back(Type::UnitRow, result);
        }
    }
    // The troop kills are listed even when they are 0; the trap kills need at least 1.
    items.emplace_back(Type::TroopKills, detail.getUserId(), detail.getNickname(), detail.getKillSoldier());
    if (detail.getKillTrap() >= 1)
        items.emplace_back(Type::TrapKills, detail.getUserId(), detail.getNickname(), detail.getKillTrap());
}

int32_t MailReportBattleDetailWindow::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

engine::Size MailReportBattleDetailWindow::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the list gets a zero size. The signed index is tested for being negative
    // before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= cellSizes.size()) return {};
    return cellSizes[static_cast<size_t>(index)];
}

engine::TableViewCell* MailReportBattleDetailWindow::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // The helper hands back the row widget and sets the cell through the pointer. The row is
    // filled only if there is one, but the cell is returned either way.
    if (auto* row = game::ui::tableRow<MailReportBattleDetailItemWidget>(table, index, items, &cell)) {
        updateItem(row, index);
    }
    return cell;
}

void MailReportBattleDetailWindow::updateItem(MailReportBattleDetailItemWidget* widget, int32_t index) {
    if (!VERIFY(widget && index >= 0 && static_cast<size_t>(index) < items.size())) return;
    widget->updateItem(items[static_cast<size_t>(index)]);
}
