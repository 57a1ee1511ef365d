/*
 * Fills one list window with either of two contents, chosen by kind. The prize chances are written
 * at once from the treasure data already held, while the luck log is requested and its rows are
 * added when the reply reaches onLogUpdated. Both contents share the list view, so each sets its
 * own row model before it adds rows.
 */
#include "Classes/View/Dialog/Treasure/TreasureInfoDialog.h"

#include <string>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/Treasure/TreasureCard.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ListView.h"

namespace {

constexpr char kPrizeRowLayout[] = "new/treasure_chest_ui_5_1";
constexpr char kLuckLogRowLayout[] = "new/treasure_chest_ui_6_1";

}  // namespace

void TreasureInfoDialog::showWindow(int32_t kind) {
    if (TreasureInfoDialog* dialog = getPopupLayer()) dialog->showBuffWindow(kind);
}

TreasureInfoDialog* TreasureInfoDialog::getPopupLayer() {
    return popupOf<TreasureInfoDialog>(ScreenId::TreasureInfoDialog);
}

void TreasureInfoDialog::closeLayer() { closeInScene(ScreenId::TreasureInfoDialog); }

bool TreasureInfoDialog::init() {
    observe(this, note::kUiGetTreasureLucklogOk, &TreasureInfoDialog::onLogUpdated);
    return initFrame();
}

void TreasureInfoDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    // Both fillers work through this pointer, so it is looked up again after each successful load.
    listView = child<engine::ListView>("ListView_1");
}

void TreasureInfoDialog::showBuffWindow(int32_t shown) {
    // Stored before anything is shown, because onLogUpdated compares it to decide whether a reply
    // belongs in this window.
    kind = shown;
    initWindow();
    if (!ui_) return;
    if (kind == kLuckLog) {
        // A busy mark means that a log request is still waiting, so no second one is sent.
        if (isBusy(ui_)) return;
        showBusy(ui_, note::kUiGetTreasureLucklogOk);
        fill({Fill::key("Label_top", "207834")});
        UserManager::getInstance()->doGetTreasureLuckLog();
    } else if (kind == kPrizeChances) {
        showPrizeChances();
    }
}

void TreasureInfoDialog::showPrizeChances() {
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    // Checked before the title is set: without prizes, chances or a list the window stays as it
    // was loaded.
    if (!treasure || !treasure->getBigRewardContent() || treasure->getBigRewardChances().empty() || !listView) return;
    // Chances and prizes are matched by position. If the text is "a;b" and there are three prizes,
    // the first two rows show a and b and the third hides its label.
    const std::vector<std::string> chances = string_split(treasure->getBigRewardChances(), ";");
    fill({Fill::key("Label_top", "207811")});
    engine::Widget* model = nullptr;
    createWidget(model, kPrizeRowLayout);
    listView->setItemModel(model);
    const auto& prizes = treasure->getBigRewardContent()->getItemInfos();
    for (size_t i = 0; i < prizes.size(); ++i) {
        engine::Widget* row = listView->pushBackDefaultItem();
        if (!row) return;
        // The empty label leaves the card's own count unwritten, since the amount follows the
        // item's name in the next text, as in " x3".
        game::treasure::fillItemCard(row, prizes[i].id, prizes[i].nums, "");
        LanguageDownloaderNode::setText(
            row, "Label_name",
            tr(ItemController::getItemName(prizes[i].id, false)) + " x" + std::to_string(prizes[i].nums), "", false);
        // A prize without a chance of its own shows none.
        fill(row, {i < chances.size() ? Fill::text("Label_n", tr(chances[i])) : Fill::hidden("Label_n")});
    }
}

void TreasureInfoDialog::onLogUpdated(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const ValueVector& entries = try_get_value_vector(reply, "list");
    // A reply brings the whole log, and only the log's window shows it: the rows of an earlier reply go.
    if (kind != kLuckLog || !listView) return;
    // Cleared before the check for an empty log, so that an empty reply also removes the old rows.
    listView->removeAllItems();
    if (entries.empty()) return;
    engine::Widget* model = nullptr;
    createWidget(model, kLuckLogRowLayout);
    // New rows are made from the model, so it has to be set before the first one is added.
    listView->setItemModel(model);
    forEachValueMapVector(entries, [this](const ValueMap& entry) {
        engine::Widget* row = listView->pushBackDefaultItem();
        // This leaves the lambda for one entry only, unlike the same check in showPrizeChances,
        // which ends the whole filling.
        if (!row) return;
        game::treasure::fillItemCard(row, try_get_int_value(entry, "item_id"), 0, "");
        // A win without its moment shows no date.
        const int64_t seconds = try_get_longlong_value(entry, "timestamp") / 1000;
        // A lord's name is his own words, shown as he wrote them even where they read as one of the game's texts.
        fill(row, {Fill::text("Label_name", try_get_string_value(entry, "nickname")),
                   Fill::text("Label_data", seconds > 0 ? tr(getTimeDateString_minutes(seconds)) : ""),
                   Fill::text("Label_n", tr(" x" + std::to_string(try_get_int_value(entry, "item_nums"))))});
    });
}

bool TreasureInfoDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A tap outside the window is reported as handled and does not close it.
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}});
}
