/*
 * Runs a mail folder's screen and its list of rows. The screen asks for the first page, and both
 * the reply and the end of a failed wait reach onMailListUpdated, which builds the missing widgets
 * and refills the list through updateReport. The list turns mail ids into items and heights, two
 * vectors matched by index that the table callbacks read. Further pages go from a load-more row
 * through askNextPage to requestNextFolderPage and come back by the same notification.
 */
#pragma once

// The definitions of the folder screen's template, for the sources that instantiate it for their folder:
// `template class MailFolderTableLayer<Row>;` and `template class MailFolderLayer<List>;`.

#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/Mail/Message/MailFolderLayer.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace mail_folder {

inline constexpr char kHeadLayout[] = "new/mail_main_view_03";
inline constexpr char kEmptyLayout[] = "new/forge_new_17_1";
/// Posted by the wait for the first page when it ends without its page: the list shows what there is.
inline constexpr char kFirstPageEnded[] = "ui_mail_folder_first_page_ended";
/// The head's buttons that such a folder leaves hidden: it goes back and writes.
inline constexpr std::string_view kHeadHidden[] = {"Button_4",  "Button_12", "Button_13",
                                                   "Button_15", "Button_16", "Panel_7"};

inline MainScene* scene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace mail_folder

// The list

template <class Row>
bool MailFolderTableLayer<Row>::initFolderTable(MailType folder, ItemBuilder builder) {
    folderType = folder;
    buildItem = builder;
    topBorder = getUIResourceMenuHeight() + kListTopRoom;
    bottomBorder = kListBottomBorder;
    cellWidth = width;
    // Each row has its own height; this one only keeps the geometry checks content.
    cellHeight = 1;
    initTableView();
    pageWait = engine::Node::create();
    addChild(pageWait);
    return true;
}

template <class Row>
void MailFolderTableLayer<Row>::askNextPage(engine::Widget* button) {
    // The wait is kept on a node of the list and not on a row, so a tap on a load-more row that
    // was rebuilt meanwhile still finds it and sends nothing.
    if (isBusy(pageWait)) return;
    showBusy(pageWait, note::kUiMailListUpdated);
    // The node serves as a flag only, so its sprite is hidden; the wait that the player sees goes
    // on the button, when the caller passes one.
    RequestingSprite::hideRequestingSprite(pageWait);
    if (button && !isBusy(button)) showBusy(button, note::kUiMailListUpdated);
    requestNextFolderPage(folderType);
}

template <class Row>
void MailFolderTableLayer<Row>::updateReport() {
    const auto list = MailDataManager::getInstance()->getMailListData(folderType);
    // Without a list or a builder the rows already shown stay as they are.
    if (!list || !buildItem) return;
    items.clear();
    const std::vector<int32_t> ids = list->getMailIds();
    for (const int32_t id : ids) {
        auto [ok, item] = buildItem(id);
        if (ok) items.push_back(std::move(item));
    }
    // The total is compared with the number of ids and not of rows, so a mail that the builder
    // turned down does not bring up a load-more row. With 20 ids, 18 rows and a total of 20 there
    // is none; with a total of 45 there is one.
    if (static_cast<int32_t>(ids.size()) < list->totalCount) {
        Item more;
        more.type = Row::kMore;
        items.push_back(more);
    }
    // The heights are rebuilt in the order of the items, the load-more row included, and before
    // the table is reset, because its callbacks read both vectors by the same index.
    heights.clear();
    for (const Item& item : items) heights.push_back(Row::getItemHeight(item));
    resetTableViewAndHoldPosition();
}

template <class Row>
int32_t MailFolderTableLayer<Row>::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

template <class Row>
engine::Size MailFolderTableLayer<Row>::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the heights gives a row of height 0 instead of a read past the end.
    const bool inside = index >= 0 && static_cast<size_t>(index) < heights.size();
    return {width, inside ? heights[static_cast<size_t>(index)] : 0};
}

template <class Row>
engine::TableViewCell* MailFolderTableLayer<Row>::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // The cell starts as null and prepareRow may set it, so the failure path below returns
    // whatever it left there, which can be null.
    Row* row = prepareRow<Row>(table, index, items, &cell);
    if (!row) {
        engine::log("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return cell;
    }
    updateItem(row, index);
    return cell;
}

template <class Row>
void MailFolderTableLayer<Row>::updateItem(Row* row, int32_t index) {
    if (row && index >= 0 && static_cast<size_t>(index) < items.size())
        row->updateItem(items[static_cast<size_t>(index)]);
}

template <class Row>
bool MailFolderTableLayer<Row>::onClick(engine::Touch* touch) {
    // Offers the touch to one row after another until one takes it; the cast passes over widgets
    // that are not of this folder's row type.
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<Row*>(widget);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

// The screen

template <class List>
MailFolderLayer<List>::~MailFolderLayer() = default;

// Fails only when the head's layout is missing; the empty panel is optional, which is why later
// uses test it. The picture, tip, command bar and list are left to doUpdateMail.
template <class List>
bool MailFolderLayer<List>::initFolder(const MailFolderTexts& texts) {
    folderTexts = texts;
    const engine::Size size = visibleSize_;
    setContentSize(size);
    observe(this, note::kUiMailListUpdated, &MailFolderLayer::onMailListUpdated);
    observe(this, mail_folder::kFirstPageEnded, &MailFolderLayer::onMailListUpdated);

    addWidget(this, header, mail_folder::kHeadLayout, {0, size.height - getUIResourceMenuHeight()});
    if (!header) return false;
    // The fill and hide calls below name no root widget, so ui_ has to point at the head before
    // them.
    ui_ = header;
    header->setLocalZOrder(kHeadZOrder);
    header->setEnabled(false);
    header->setTouchEnabled(false);
    fill({Fill::key("Label_5", texts.titleKey), Fill::shown("Button_14")});
    for (const std::string_view name : mail_folder::kHeadHidden) hide(name);

    game::ui::addPanelFrame(this, background, size);
    // The panel of an empty folder stands in the middle of the screen.
    addWidget(this, emptyPanel, mail_folder::kEmptyLayout);
    if (emptyPanel) {
        fill(emptyPanel, {Fill::key("Label_up", texts.emptyKey)});
        emptyPanel->setAnchorPoint(engine::anchors::kMiddleBottom);
        emptyPanel->setPosition({size.width / 2, size.height / 2});
        emptyPanel->setLocalZOrder(kBlockZOrder);
        emptyPanel->setVisible(false);
    }
    dimmer = game::ui::addMask(this, size);
    return true;
}

template <class List>
void MailFolderLayer<List>::updateMail() {
    loadingResourceFinished(nullptr);
}

// One first page at a time; a refused, lost or late page ends the wait and shows what the folder holds.
template <class List>
void MailFolderLayer<List>::loadingResourceFinished(engine::Texture*) {
    if (isBusy(this)) return;
    showBusy(this,
             {.reply = note::kUiMailListUpdated,
              .errorRelay = mail_folder::kFirstPageEnded,
              .timeoutRelay = mail_folder::kFirstPageEnded},
             dimmer);
    // Mail id 0 asks for the first page, where requestNextFolderPage passes the last mail held.
    // The wait is set up before the request, so it is already on when an answer comes.
    MailManager::getInstance()->doGetMailByType(folderTexts.folder, 0);
}

template <class List>
void MailFolderLayer<List>::onMailListUpdated(engine::Payload) {
    doUpdateMail();
}

// Runs on every list update, so the picture, the command bar and the list are each built only
// while their pointer is null, and one that could not be made is tried again at the next update.
template <class List>
void MailFolderLayer<List>::doUpdateMail() {
    const engine::Size size = visibleSize_;
    const float menuHeight = getUIResourceMenuHeight();
    const auto folder = MailDataManager::getInstance()->getMailListData(folderTexts.folder);
    // A folder without a list counts as empty, so a first page that failed shows the panel too.
    if (emptyPanel) emptyPanel->setVisible(!folder || folder->size() == 0);

    float gap = kListGap;
    if (!picture) {
        picture = NewMailReportPictureWidget::create();
        // Nothing further is built without the picture, because the tip's position and the list's
        // top border are both taken from it.
        if (!picture) return;
        picture->updatePicture(folderTexts.captionKey, folderTexts.picture);
        picture->setPosition({0, size.height - menuHeight - picture->getContentSize().height});
        addChild(picture, kBlockZOrder);
        tips = MailTipsWidget::create(folderTexts.tipKey);
        if (tips) {
            // The picture was placed by its lower edge and the tip hangs by its top-left corner,
            // so the same y puts the tip directly under the picture.
            tips->setPosition({0, picture->getPositionY()});
            addChild(tips, kBlockZOrder);
            gap += tips->getContentSize().height;
        }
    }
    if (!commandBar) {
        commandBar = MailCommandWidget::create();
        if (commandBar) {
            if (folderTexts.showCommands) (commandBar->*folderTexts.showCommands)();
            commandBar->setPosition({0, kCommandBarY});
            addChild(commandBar, kBlockZOrder);
        }
    }
    if (!list) {
        if (!game::ui::addListLayer(this, list, kListZOrder)) return;
        // Replaces the fixed top border from initFolderTable with the measured one. With a tip 90
        // high, a menu of 100 and a picture of 200 the border is 5 + 90 + 100 + 200 = 395.
        list->setTopBorder(static_cast<int32_t>(gap + menuHeight + picture->getContentSize().height));
    }
    list->updateReport();
}

template <class List>
bool MailFolderLayer<List>::onClick(engine::Touch* touch) {
    // The command bar gets the touch first; the head's back and write buttons see only what it did
    // not take.
    if (commandBar && commandBar->onClick(touch)) return true;
    return onClicks(touch, {{"Button_3", "", [this] { close(); }}, {"Button_14", "", [this] { writeMail(); }}});
}

template <class List>
void MailFolderLayer<List>::close() {
    // Does nothing without a main scene or when the folder's texts name no close step.
    if (MainScene* scene = mail_folder::scene(); scene && folderTexts.close) (scene->*folderTexts.close)();
}

template <class List>
void MailFolderLayer<List>::writeMail() {
    MainScene* scene = mail_folder::scene();
    if (!scene) return;
    // The editor is set to a new mail, with 0 in place of an original's id, before it is shown.
    // The screen is asked for even when there is no editor yet to set.
    if (auto* editor = scene->getMailWriteLayer()) editor->setOriginalMail(kWriteNewMail, 0);
    scene->showMailWriteLayer();
}
