#pragma once

#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// The player's bookmarks, any number of which may be ticked to go with a letter.
class MailWriteAttachmentTableViewLayer : public TableViewLayer {
public:
    struct Entry {
        bool ticked = false;
        int64_t tileId = 0;
        int64_t createdAt = 0;
    };

    static MailWriteAttachmentTableViewLayer* create() { return createScreen<MailWriteAttachmentTableViewLayer>(); }

    bool init();
    /// Ticks the entries of the ids given.
    void updateBookmark(const std::vector<int64_t>& tileIds);
    /// The ticked ids, oldest bookmark first.
    std::vector<int64_t> getSelectInfoVector() const;
    bool onClick(engine::Touch* touch) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    const std::vector<Entry>& getEntries() const { return entries; }

private:
    void updateShowCellInfo(engine::Widget* row, int32_t index);

    std::vector<Entry> entries;
    engine::Widget* emptyTip = nullptr;
    PoolList pool;
};

/// The full-screen picker of the bookmarks to attach, for the letter editor or, with a title of its own, the king's
/// letter; it hands the ticked ids back to the screen that opened it.
class MailWriteAttachmentLayer : public TouchChainMiddleLayer {
public:
    static MailWriteAttachmentLayer* create() { return createScreen<MailWriteAttachmentLayer>(); }

    bool init();
    /// The ids already attached, and the title key of the king's letter ("" for the editor).
    void updateBookmark(const std::vector<int64_t>& tileIds, const std::string& titleKey);
    std::vector<int64_t> getSelectInfoVector() const;
    bool onClick(engine::Touch* touch) override;

    MailWriteAttachmentTableViewLayer* getList() const { return list; }
    bool isKingMail() const { return kingMail; }

private:
    void confirm();

    engine::Widget* topBar = nullptr;
    engine::Widget* background = nullptr;
    MailWriteAttachmentTableViewLayer* list = nullptr;
    bool kingMail = false;
};

/// One attached bookmark in the editor.
class MailWriteBookMarkCell : public UIWidget {
public:
    static MailWriteBookMarkCell* create() { return createScreen<MailWriteBookMarkCell>(); }

    bool init();
    void setData(int64_t tileId);

private:
    void refreshView();

    engine::Widget* row = nullptr;
    int64_t tileId = 0;
};

/// The bookmarks attached to a letter, read-only, under the editor's fields.
class MailWriteBookMarkTableViewLayer : public TableViewLayer {
public:
    static MailWriteBookMarkTableViewLayer* create() { return createScreen<MailWriteBookMarkTableViewLayer>(); }

    bool init();
    void setData(const std::vector<int64_t>& tileIds);
    bool onClick(engine::Touch*) override { return false; }
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<int64_t>& getTileIds() const { return tileIds; }

private:
    std::vector<int64_t> tileIds;
    bool built = false;
};
