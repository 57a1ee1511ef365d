/*
 * Lets the player tick bookmarks for a letter and draws the bookmarks a letter already carries.
 * The picker's list notes tile ids and creation times once, when it is made, and looks the
 * bookmark itself up by id whenever a row is drawn. The opening screen must call updateBookmark,
 * which ticks what is already attached and settles which screen confirm writes to. Confirming
 * hands the ticked ids to that screen and closes the picker, while the close button closes it and
 * hands over nothing. The attached list keeps only ids and takes a whole new set with each
 * setData.
 */
#include "Classes/View/Mail/Write/MailWriteAttachmentLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Mail/Write/MailTopBar.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/KingdomCity/WorldKingsPowerMailLayer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kPickRowLayout[] = "new/mail_letter_view_12_1";
constexpr char kAttachedRowLayout[] = "new/mail_letter_view_18_1";
constexpr int32_t kPickListPriority = 400;
constexpr float kPickRowHeight = 80;
constexpr float kPickBottomBorder = 150;
constexpr float kAttachedRowHeight = 60;
constexpr float kAttachedBottomBorder = 160;

MainScene* pickScene() { return UIManager::getInstance()->getMainScene(); }

std::shared_ptr<TileMapBookmark> bookmarkOf(int64_t tileId) {
    return WorldDataManager::getInstance()->getTileMapBookmark(tileId);
}

// The id is rebuilt from place and server, and bookmarkOf later finds the bookmark by it.
int64_t tileIdOf(const TileMapBookmark& bookmark) {
    return TileData::generateId({static_cast<float>(bookmark.getX()), static_cast<float>(bookmark.getY()),
                                 static_cast<float>(bookmark.getServerId())});
}

}  // namespace

// The picker's list

bool MailWriteAttachmentTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    for (const auto& [id, bookmark] : WorldDataManager::getInstance()->getTileMapBookmarks()) {
        if (bookmark && bookmark->getType() != TileMapBookmark::Type::None)
            entries.push_back({.tileId = tileIdOf(*bookmark), .createdAt = bookmark->getCreatedAt()});
    }
    // Bookmarks with equal creation times keep the order in which they were read.
    // getSelectInfoVector walks the entries in this order too.
    std::ranges::stable_sort(entries, {}, &Entry::createdAt);
    engine::Widget* templateRow = nullptr;
    addWidget(this, templateRow, kPickRowLayout);
    if (!templateRow) return false;
    templateRow->setVisible(false);
    cellTemplate = templateRow;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kPickBottomBorder;
    cellWidth = width;
    cellHeight = kPickRowHeight;
    // Each entry adds its row height to the two borders: five entries add 5 * 80 = 400.
    actualHeight = topBorder + bottomBorder + kPickRowHeight * static_cast<float>(entries.size());
    initTableView();
    // The tip stays hidden until updateBookmark has looked at whether there are entries.
    addEmptyTipWidget(this, &pool, emptyTip, "131610");
    if (emptyTip) emptyTip->setVisible(false);
    return true;
}

void MailWriteAttachmentTableViewLayer::updateBookmark(const std::vector<int64_t>& tileIds) {
    if (emptyTip) emptyTip->setVisible(entries.empty());
    // This only adds ticks: an entry ticked before and absent from the ids stays ticked. An id
    // without an entry, such as that of a bookmark deleted since, is passed over and so drops out
    // of the selection.
    for (const int64_t id : tileIds) {
        const auto entry = std::ranges::find(entries, id, &Entry::tileId);
        if (entry != entries.end()) entry->ticked = true;
    }
    // The rows need drawing again only when ticks may have changed.
    if (!tileIds.empty()) resetTableView();
}

std::vector<int64_t> MailWriteAttachmentTableViewLayer::getSelectInfoVector() const {
    std::vector<int64_t> ids;
    for (const Entry& entry : entries) {
        if (entry.ticked) ids.push_back(entry.tileId);
    }
    return ids;
}

int32_t MailWriteAttachmentTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::TableViewCell* MailWriteAttachmentTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &row);
    if (row) {
        updateShowCellInfo(row, index);
    }
    return cell;
}

// A bookmark that has gone since the list was made keeps the row as it was.
void MailWriteAttachmentTableViewLayer::updateShowCellInfo(engine::Widget* row, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
    const Entry& entry = entries[static_cast<size_t>(index)];
    const auto bookmark = bookmarkOf(entry.tileId);
    if (!bookmark) return;
    // The row remembers its entry here, and onClick reads it back to find what was tapped.
    row->setDataIndex(index);
    game::ui::fill(row, {Fill::shown("Image_6", entry.ticked), Fill::image("Image_8", bookmark->getBookmarkIcon()),
                         Fill::text("Label_7", bookmark->getName())});
    ui_set_coordinates(row, "Label_8", bookmark->getServerId(), bookmark->getX(), bookmark->getY());
}

bool MailWriteAttachmentTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, row] : itemWidgets) {
        if (!ui_child_is_clicked(row, "Image_5", touch)) continue;
        // The entry comes from the number stored on the row, not from the key in itemWidgets, and
        // is checked against the list before use.
        const int64_t place = row->getDataIndex();
        if (place < 0 || static_cast<size_t>(place) >= entries.size()) return false;
        Entry& entry = entries[static_cast<size_t>(place)];
        entry.ticked = !entry.ticked;
        // Only the tapped row's tick is redrawn; the table is not reset.
        game::ui::fill(row, {Fill::shown("Image_6", entry.ticked)});
        return true;
    }
    return false;
}

// The picker

bool MailWriteAttachmentLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    UIMenuTopLayer::addUIMenu("", false, false);
    addListPage(this, background, visible);
    return game::ui::addListLayer(this, list, {visible.width, visible.height - getUIResourceMenuHeight()},
                                  kPickListPriority) != nullptr;
}

void MailWriteAttachmentLayer::updateBookmark(const std::vector<int64_t>& tileIds, const std::string& titleKey) {
    // An empty key means the letter editor and the title 131605. Any other key becomes the title
    // and sends the result to the king's letter.
    kingMail = !titleKey.empty();
    // The bar is made here rather than in init, because its title is known only now.
    game::mail::addTopBar(this, topBar, tr(kingMail ? titleKey : "131605"), "Button_12");
    list->updateBookmark(tileIds);
}

std::vector<int64_t> MailWriteAttachmentLayer::getSelectInfoVector() const {
    return list ? list->getSelectInfoVector() : std::vector<int64_t>{};
}

bool MailWriteAttachmentLayer::onClick(engine::Touch* touch) {
    return onClicks(topBar, touch,
                    {{"Button_3", "",
                      [] {
                          if (MainScene* scene = pickScene()) scene->closeMailWriteAttachmentLayer();
                      }},
                     {"Button_12", "", [this] { confirm(); }}});
}

void MailWriteAttachmentLayer::confirm() {
    MainScene* scene = pickScene();
    if (!scene) return;
    // The ids are copied out before the picker is closed below, so they do not depend on its list
    // any longer. An empty selection is handed over as well, and in the letter editor it removes
    // all attachments.
    const std::vector<int64_t> ids = getSelectInfoVector();
    if (kingMail) {
        if (auto* king = scene->getWorldKingsPowerMailLayer<WorldKingsPowerMailLayer>()) king->setBookmarkInfo(ids);
    } else if (auto* editor = scene->getMailWriteLayer<MailWriteLayer>()) {
        editor->setBookmarkInfo(ids);
    }
    // The picker closes even if the screen meant to receive the ids is not there.
    scene->closeMailWriteAttachmentLayer();
}

// The attached list

bool MailWriteBookMarkCell::init() {
    if (!UIWidget::init()) return false;
    row = loadLayout(this, kAttachedRowLayout);
    if (!row) return false;
    setAnchorPoint({0, 0});
    // The cell takes the size of its loaded layout.
    setContentSize(row->getContentSize());
    return true;
}

void MailWriteBookMarkCell::setData(int64_t id) {
    tileId = id;
    refreshView();
}

void MailWriteBookMarkCell::refreshView() {
    const auto bookmark = bookmarkOf(tileId);
    // Without its bookmark the row keeps whatever it showed before.
    if (!bookmark || !row) return;
    fill(row, {Fill::image("Image_9", bookmark->getBookmarkIcon()), Fill::text("Label_22", bookmark->getName())});
    ui_set_coordinates(row, "Label_23", bookmark->getServerId(), bookmark->getX(), bookmark->getY());
}

bool MailWriteBookMarkTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // The letter editor sets the real top border before it calls setData.
    topBorder = 0;
    bottomBorder = kAttachedBottomBorder;
    cellWidth = width;
    cellHeight = kAttachedRowHeight;
    return true;
}

void MailWriteBookMarkTableViewLayer::setData(const std::vector<int64_t>& ids) {
    tileIds = ids;
    // The height is worked out from the top border, so that must be set first. Three ids give
    // topBorder + 160 + 3 * 60 = topBorder + 340.
    actualHeight = topBorder + bottomBorder + kAttachedRowHeight * static_cast<float>(tileIds.size());
    // The table is built with the first set of ids, not in init, and later sets only reset it.
    if (!built) {
        built = true;
        initTableView();
        return;
    }
    resetTableView();
}

int32_t MailWriteBookMarkTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(tileIds.size());
}

// tableCellAtIndex asks prepareRow for this same type, so the two must change together.
engine::Widget* MailWriteBookMarkTableViewLayer::createItem(int32_t) { return MailWriteBookMarkCell::create(); }

engine::TableViewCell* MailWriteBookMarkTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<MailWriteBookMarkCell>(table, index, tileIds, &cell))
        row->setData(tileIds[static_cast<size_t>(index)]);
    return cell;
}
