#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

class UserSearchResult;

/// A row of the contact invitation list: a player found by name, with head, frame, tagged name and an invite button.
class InviteTableCellWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/mail_chat_05_1";
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 135;

    CREATE_WITH_INIT(InviteTableCellWidget)
    bool init();
    void initItem();
    void updateSettingSearchItem(const UserSearchResult& result);
    void updateItem(engine::Widget* row, const UserSearchResult& result);
    bool onClick(engine::Touch* touch);
    void onExit() override;
    void recycleItem();
    void recycleButton();
    engine::Widget* getItem() const { return item; }

private:
    engine::Widget* item = nullptr;
    /// A second slot that nothing of this list fills.
    engine::Widget* button = nullptr;
    std::string searchText;
};

/// The chat window's panel for inviting players as contacts: the players whose name matches the search, each with
/// an invite button.
class InviteContactTableViewLayer : public TableViewLayer {
public:
    static constexpr int32_t kTopBorder = 230;
    static constexpr float kRowHeight = 88;

    static InviteContactTableViewLayer* create() { return createScreen<InviteContactTableViewLayer>(); }
    ~InviteContactTableViewLayer() override;
    bool init();

    /// An empty list, and no search.
    void showUserList();
    /// Searches players by name; the rows come with the answer.
    void showUserList(const std::string& nickname);
    void resetUserList();
    void resetTableViewLayer(int32_t count, int32_t border);
    void initTableViewLayer();
    void onUserListUpdate(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView*) override { return rowCount; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    int32_t getRowCount() const { return rowCount; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    int32_t rowCount = 0;
    std::string searchText;
    engine::Widget* emptyTip = nullptr;
};
