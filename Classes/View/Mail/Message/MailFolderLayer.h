#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class MailCommandWidget;
class MailTipsWidget;
class MainScene;
class NewMailReportPictureWidget;

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

// The folders of the mail home that have a screen of their own (the messages and the gathering reports): a list of
// rows made from the folder's mails by the folder's item builder, under the folder's picture and tip, with the folder's
// command bar. One template serves both; each folder gives its texts, its row widget and its builder.

/// What a folder's screen shows and does that is the folder's own.
struct MailFolderTexts {
    MailType folder = MailType::kNone;
    const char* titleKey = "";
    const char* emptyKey = "";
    const char* captionKey = "";
    const char* picture = "";
    const char* tipKey = "";
    /// Sets the command bar up for the folder.
    void (MailCommandWidget::*showCommands)() = nullptr;
    /// Closes the folder's screen.
    void (MainScene::*close)() = nullptr;
};

/// Asks for the folder's page after the last mail held, from its load-more row.
void requestNextFolderPage(MailType folder);

/// The list of such a folder, newest first, with a load-more row while the server holds more. `Row` is the row
/// widget: its `Item` (with `type`), its load-more type `kMore`, `getItemHeight`, `updateItem` and `onClick`.
template <class Row>
class MailFolderTableLayer : public TableViewLayer {
public:
    using Item = typename Row::Item;
    /// One mail's row; false for a mail that is missing or of another kind.
    using ItemBuilder = std::pair<bool, Item> (*)(int32_t mailId);

    static constexpr float kListTopRoom = 80 + 275;
    static constexpr float kListBottomBorder = 230;

    /// Rebuilds the rows from the folder's list, keeping the scroll position.
    void updateReport();
    void updateItem(Row* row, int32_t index);

    bool onClick(engine::Touch* touch) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    const std::vector<Item>& getItems() const { return items; }
    const std::vector<float>& getHeights() const { return heights; }

    /// Asks for the folder's next page, one at a time whatever the load-more row does meanwhile; `button`, the row's,
    /// shows the wait.
    void askNextPage(engine::Widget* button);

protected:
    bool initFolderTable(MailType folder, ItemBuilder builder);

    std::vector<Item> items;
    std::vector<float> heights;

private:
    MailType folderType = MailType::kNone;
    ItemBuilder buildItem = nullptr;
    /// Wears the mark of the next page asked for.
    engine::Node* pageWait = nullptr;
};

/// The full-screen list of such a folder: the head with the title, back and write, the folder's picture and tip, the
/// list, the text of an empty folder and the command bar. The first page is asked for behind the busy mark and a
/// dimming mask; every list update refills the rows.
template <class List>
class MailFolderLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kHeadZOrder = 2000;
    static constexpr int32_t kBlockZOrder = 500;
    static constexpr int32_t kListZOrder = 400;
    static constexpr float kCommandBarY = 150;
    static constexpr float kListGap = 5;

    ~MailFolderLayer() override;

    /// Starts a refresh: the first page of the folder.
    void updateMail();
    /// The request step; the texture is not read.
    void loadingResourceFinished(engine::Texture* texture);
    void onMailListUpdated(engine::Payload payload);
    /// Builds what is missing and refills the list.
    void doUpdateMail();
    bool needRequestListData() const { return true; }
    bool onClick(engine::Touch* touch) override;

    List* getList() const { return list; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getEmptyPanel() const { return emptyPanel; }
    MailCommandWidget* getCommandBar() const { return commandBar; }
    NewMailReportPictureWidget* getPicture() const { return picture; }
    MailTipsWidget* getTips() const { return tips; }

protected:
    bool initFolder(const MailFolderTexts& texts);

private:
    void close();
    void writeMail();

    MailFolderTexts folderTexts;
    List* list = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* background = nullptr;
    NewMailReportPictureWidget* picture = nullptr;
    engine::Widget* emptyPanel = nullptr;
    MailTipsWidget* tips = nullptr;
    engine::ColorLayer* dimmer = nullptr;
    MailCommandWidget* commandBar = nullptr;
};
