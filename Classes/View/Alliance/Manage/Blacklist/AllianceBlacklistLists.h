#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistItemWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Widget/TableViewLayer.h"

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// What the blacklists and the search for new entries share: a row per player or alliance, each with its one button,
/// the list's mode (which of the two kinds it shows), and one request of its rows at a time.
class AllianceBlacklistListLayer : public TableViewLayer {
public:
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    int32_t getMode() const { return mode; }
    int32_t getRowCount() const { return rowCount; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

protected:
    /// As large as the screen, its rows starting `topRoom` below the resource bar, with the tip shown when it is empty.
    void initBlacklistTable(float topRoom, float bottomRoom);
    /// Whether a request of a row waits for its answer: the list's own, whatever the rows that scroll or reload.
    bool isRowBusy() const;
    /// Waits for the request of the row that the tap sends next: on the list, which stays, and, as the player sees
    /// it, on the row's button, at half its scale. `wait.errorRelay` and `wait.timeoutRelay` are the list's.
    void waitOnRow(AllianceBlacklistItemWidget* row, const BusyNotifications& wait);
    /// The cell of `index`, its row filled from the record of that index while the list shows `list`, its tap given to
    /// `action`; a row past the records stays empty.
    template <class Record>
    engine::TableViewCell* fillRow(engine::TableView* table, int32_t index, int32_t list,
                                   const std::vector<std::shared_ptr<Record>>& records,
                                   std::function<void(AllianceBlacklistItemWidget*)> action) {
        engine::Widget* content = nullptr;
        engine::TableViewCell* cell = prepareCell(table, index, &content);
        auto* row = dynamic_cast<AllianceBlacklistItemWidget*>(content);
        if (!row) return cell;
        row->clickAction = nullptr;
        if (mode != list) return cell;
        const auto i = static_cast<size_t>(index);
        if (!VERIFY(index >= 0 && i < records.size() && records[i])) return cell;
        row->updateBlacklist(*records[i]);
        row->clickAction = std::move(action);
        return cell;
    }

    int32_t mode = 0;
    int32_t rowCount = 0;
    engine::Widget* emptyTip = nullptr;
    /// Wears the mark of the rows' one request.
    engine::Node* rowWait = nullptr;
};

/// Shows the list of the chosen tab, made at `size` on first use, and hides the other; the users' list hangs at chain
/// priority `userPriority`, the alliances' at `alliancePriority`.
template <class List>
void showBlacklistTab(TouchChainMiddleLayer* screen, engine::Widget* tabBar, bool users, List*& userList,
                      List*& allianceList, engine::Size size, int32_t userPriority, int32_t alliancePriority) {
    markBlacklistTab(tabBar, users);
    List*& shown = users ? userList : allianceList;
    game::ui::addListLayer(screen, shown, size, users ? userPriority : alliancePriority);
    game::ui::setChainLayerShown(users ? allianceList : userList, false);
    game::ui::setChainLayerShown(shown, true);
}

/// A tap on the users' tab or the alliances' tab, handed to the one it hit; true when it hit one.
bool clickBlacklistTab(engine::Widget* tabBar, engine::Touch* touch, const std::function<void()>& users,
                       const std::function<void()>& alliances);
