#include "Tests/Game/RowRefills.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RefilledHolder.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Support/Nodes.h"

using namespace engine;

namespace test {
namespace {

/// The rows in view that are filled again, and the records that they are filled with (theirs among them), at most: a
/// table shows some ten rows, and a kind of row that keeps what it showed shows it with the first few records that
/// differ.
constexpr size_t kSlots = 6;
constexpr size_t kRecords = 10;
/// The differences told of one row.
constexpr size_t kToldLines = 4;

/// A table's rows as its own source gives them, but for one row in view, which is filled with another row's record:
/// in the cell that it had, or in a new cell, the cells to reuse put away.
class RedirectedRows final : public TableViewDataSource {
public:
    explicit RedirectedRows(TableViewDataSource& rows) : rows_(rows) {}

    void aim(int32_t slot, int32_t record, bool newCell) {
        slot_ = slot;
        record_ = record;
        newCell_ = newCell;
    }

    int32_t numberOfCellsInTableView(TableView* table) override { return rows_.numberOfCellsInTableView(table); }
    TableViewCell* tableCellAtIndex(TableView* table, int32_t index) override {
        if (index != slot_) return rows_.tableCellAtIndex(table, index);
        if (newCell_) {
            while (TableViewCell* spare = table->dequeueCell()) putAway_.emplace_back(spare);
        }
        return rows_.tableCellAtIndex(table, record_);
    }
    Size tableCellSizeForIndex(TableView* table, int32_t index) override {
        return rows_.tableCellSizeForIndex(table, index);
    }
    Size cellSizeForTable(TableView* table) override { return rows_.cellSizeForTable(table); }

private:
    TableViewDataSource& rows_;
    int32_t slot_ = TableViewCell::kNoIndex;
    int32_t record_ = TableViewCell::kNoIndex;
    bool newCell_ = false;
    /// Kept until the table shows its own rows again: a screen may still point at what they hold.
    std::vector<Ref<TableViewCell>> putAway_;
};

/// Up to `most` of the values, spread from the first to the last.
std::vector<int32_t> spread(const std::vector<int32_t>& values, size_t most) {
    if (values.size() <= most) return values;
    std::vector<int32_t> chosen;
    for (size_t step = 0; step < most; ++step) chosen.push_back(values[step * (values.size() - 1) / (most - 1)]);
    return chosen;
}

std::string tableName(TableView& table, TableViewDataSource& rows) {
    if (auto* node = dynamic_cast<Node*>(&rows)) return describe(*node);
    return table.getParent() ? describe(*table.getParent()) : describe(table);
}

/// What the two looks do not share, at most `kToldLines` of it, each line told as the filled one's or the new one's.
std::vector<std::string> toldDifference(const std::vector<std::string>& again, const std::vector<std::string>& fresh) {
    std::vector<std::string> differ;
    std::ranges::set_symmetric_difference(again, fresh, std::back_inserter(differ));
    differ.resize(std::min(differ.size(), kToldLines));
    std::vector<std::string> told;
    for (const std::string& line : differ) {
        told.push_back((std::ranges::binary_search(again, line) ? "filled again: " : "new: ") + line);
    }
    return told;
}

/// A list's rows as the check fills them: `fill` fills the row of a slot, or a new row in its place, with a record and
/// gives what it shows.
struct FilledRows {
    std::string name;
    int32_t count = 0;
    /// The slots of the rows in view.
    std::vector<int32_t> shown;
    std::function<std::vector<std::string>(int32_t slot, int32_t record, bool newRow)> fill;
};

/// Each row in view filled with every chosen record in turn, its own between them, and compared each time with a new
/// row of that record. The rows are left filled with their own records.
void checkRows(const FilledRows& rows, std::vector<std::string>& findings) {
    if (rows.count < 2 || rows.shown.empty()) return;
    const std::vector<int32_t> slots = spread(rows.shown, kSlots);
    std::vector<int32_t> all(static_cast<size_t>(rows.count));
    std::iota(all.begin(), all.end(), 0);
    std::set<int32_t> chosen(slots.begin(), slots.end());
    for (int32_t record : spread(all, kRecords - slots.size())) chosen.insert(record);

    // A new row's pooled parts are new too: a widget that waits in its pool has served another row.
    std::map<int32_t, std::vector<std::string>> fresh;
    for (int32_t record : chosen) {
        UIPoolManager::getInstance()->clearPoolWidgets();
        fresh[record] = rows.fill(slots.front(), record, true);
    }
    const auto compare = [&](int32_t slot, int32_t before, int32_t record) {
        const std::vector<std::string> again = rows.fill(slot, record, false);
        if (again == fresh[record]) return true;
        const std::vector<std::string> told = toldDifference(again, fresh[record]);
        findings.push_back(
            fmt::format("{}: row {} filled with the record of row {} and then with that of row {} "
                        "shows otherwise than a new row of it:\n    {}",
                        rows.name, slot + 1, before + 1, record + 1, fmt::join(told, "\n    ")));
        return false;
    };
    for (int32_t slot : slots) {
        rows.fill(slot, slot, false);
        for (int32_t record : chosen) {
            if (record != slot && !(compare(slot, slot, record) && compare(slot, record, slot))) break;
        }
        rows.fill(slot, slot, false);
    }
}

void checkTable(TableView& table, TableViewDataSource& rows, std::vector<std::string>& findings) {
    const int32_t count = rows.numberOfCellsInTableView(&table);
    if (count < 2) return;
    std::vector<int32_t> shown;
    for (TableViewCell* cell : table.getUsedCells()) shown.push_back(cell->getIndex());
    if (shown.empty()) return;
    // The rows as they are drawn, back to front: a filled row goes to the front, so they are filled in this order at
    // the end, and what lies in front stays there.
    std::vector<int32_t> drawn;
    for (Node* child : table.getContainer()->getChildren()) {
        if (auto* cell = dynamic_cast<TableViewCell*>(child); cell && cell->getIndex() != TableViewCell::kNoIndex)
            drawn.push_back(cell->getIndex());
    }
    RedirectedRows redirected(rows);
    table.setDataSource(&redirected);
    checkRows({.name = tableName(table, rows),
               .count = count,
               .shown = shown,
               .fill =
                   [&](int32_t slot, int32_t record, bool newCell) {
                       redirected.aim(slot, record, newCell);
                       table.updateCellAtIndex(slot);
                       TableViewCell* cell = table.cellAtIndex(slot);
                       return cell ? rowLook(*cell) : std::vector<std::string>{};
                   }},
              findings);
    table.setDataSource(&rows);
    for (int32_t slot : drawn) table.updateCellAtIndex(slot);
}

/// A new row stands where the row of its slot does, under the same parent, while it is looked at. A row's name is the
/// list's for its place, which no player sees, so the rows are looked at without it.
void checkRefilled(Node& node, game::ui::RefilledRows& list, std::vector<std::string>& findings) {
    // Held while they are filled: a fill may give up what a row held.
    std::vector<Ref<Widget>> rows;
    for (Widget* row : list.refilledRows()) {
        if (!row) return;
        rows.emplace_back(row);
    }
    std::vector<int32_t> shown;
    for (size_t slot = 0; slot < rows.size(); ++slot) {
        if (rows[slot]->isVisible() && rows[slot]->getParent()) shown.push_back(static_cast<int32_t>(slot));
    }
    checkRows({.name = describe(node),
               .count = static_cast<int32_t>(rows.size()),
               .shown = shown,
               .fill =
                   [&](int32_t slot, int32_t record, bool newRow) {
                       Widget& row = *rows[static_cast<size_t>(slot)];
                       if (!newRow) {
                           list.fillRow(&row, record);
                           const std::string name = row.getName();
                           row.setName("");
                           std::vector<std::string> look = rowLook(row);
                           row.setName(name);
                           return look;
                       }
                       const Ref<Widget> made = list.newRow();
                       if (!made) return std::vector<std::string>{};
                       made->setPosition(row.getPosition());
                       row.getParent()->addChild(made.get(), row.getLocalZOrder());
                       list.fillRow(made.get(), record);
                       std::vector<std::string> look = rowLook(*made);
                       made->removeFromParent();
                       return look;
                   }},
              findings);
}

/// Lines up the children of every panel under the node now, as the next frame does for a panel that asked for it.
void layOut(Node& node) {
    if (auto* panel = dynamic_cast<Layout*>(&node)) panel->doLayout();
    for (Node* child : node.getChildren()) layOut(*child);
}

bool holdsBusyMark(Node& node) {
    if (dynamic_cast<RequestingSprite*>(&node)) return true;
    return std::ranges::any_of(node.getChildren(), [](Node* child) { return holdsBusyMark(*child); });
}

/// A window as it shows, after whatever filled it before, against a new one filled with what it shows, standing where
/// it does under the same parent while it is looked at.
void checkWindow(Node& node, game::ui::RefilledWindow& window, std::vector<std::string>& findings) {
    Node* parent = node.getParent();
    Node* part = window.filledPart();
    // A window that waits for an answer under its busy mark shows the wait, which no new one has.
    if (!parent || !part || holdsBusyMark(*part)) return;
    layOut(*part);
    const std::vector<std::string> shown = rowLook(*part);
    // A new window's pooled parts are new too.
    UIPoolManager::getInstance()->clearPoolWidgets();
    const Ref<Node> made = window.newFilled();
    auto* fresh = dynamic_cast<game::ui::RefilledWindow*>(made.get());
    Node* freshPart = fresh ? fresh->filledPart() : nullptr;
    if (!freshPart) return;
    made->setPosition(node.getPosition());
    parent->addChild(made.get(), node.getLocalZOrder());
    layOut(*freshPart);
    const std::vector<std::string> look = rowLook(*freshPart);
    made->removeFromParent();
    if (shown == look) return;
    findings.push_back(
        fmt::format("{}: filled again, it shows otherwise than a new one filled with what it shows:\n    {}",
                    describe(node), fmt::join(toldDifference(shown, look), "\n    ")));
}

/// The looks of a holder's kept parts, each line told with its part's number.
std::vector<std::string> keptLook(game::ui::RefilledHolder& holder) {
    std::vector<std::string> look;
    const std::vector<Node*> parts = holder.keptParts();
    for (size_t at = 0; at < parts.size(); ++at) {
        if (!parts[at]) continue;
        layOut(*parts[at]);
        for (std::string& line : rowLook(*parts[at])) look.push_back(fmt::format("part {}: {}", at + 1, line));
    }
    std::ranges::sort(look);
    return look;
}

/// A holder's kept widgets filled at another place, against a new holder filled there alone, standing where the holder
/// does under the same parent while it is looked at; then filled at its own place again, where it must show what it
/// showed.
void checkHolder(Node& node, game::ui::RefilledHolder& holder, std::vector<std::string>& findings) {
    Node* parent = node.getParent();
    if (!parent) return;
    const std::vector<std::string> before = keptLook(holder);
    if (before.empty() || !holder.fillKept(true)) return;
    const std::vector<std::string> elsewhere = keptLook(holder);
    UIPoolManager::getInstance()->clearPoolWidgets();
    const Ref<Node> made = holder.newFilledElsewhere();
    if (auto* fresh = dynamic_cast<game::ui::RefilledHolder*>(made.get())) {
        made->setPosition(node.getPosition());
        parent->addChild(made.get(), node.getLocalZOrder());
        const std::vector<std::string> look = keptLook(*fresh);
        made->removeFromParent();
        if (elsewhere != look) {
            findings.push_back(
                fmt::format("{}: its kept widgets filled again at another place show otherwise than a new one's filled "
                            "there:\n    {}",
                            describe(node), fmt::join(toldDifference(elsewhere, look), "\n    ")));
        }
    }
    holder.fillKept(false);
    if (const std::vector<std::string> again = keptLook(holder); again != before) {
        findings.push_back(
            fmt::format("{}: its kept widgets filled at its own place again show otherwise than before:\n    {}",
                        describe(node), fmt::join(toldDifference(again, before), "\n    ")));
    }
}

void checkLists(Node& node, std::vector<std::string>& findings) {
    if (!node.isVisible()) return;
    if (auto* table = dynamic_cast<TableView*>(&node)) {
        if (TableViewDataSource* rows = table->getDataSource()) checkTable(*table, *rows, findings);
        return;
    }
    if (auto* list = dynamic_cast<game::ui::RefilledRows*>(&node)) checkRefilled(node, *list, findings);
    if (auto* window = dynamic_cast<game::ui::RefilledWindow*>(&node)) checkWindow(node, *window, findings);
    if (auto* holder = dynamic_cast<game::ui::RefilledHolder*>(&node)) checkHolder(node, *holder, findings);
    // A window looked at stands a new one beside it meanwhile.
    const std::vector<Ref<Node>> children(node.getChildren().begin(), node.getChildren().end());
    for (const Ref<Node>& child : children) checkLists(*child, findings);
}

/// The nodes on show at or under the node that observe notifications, with their names, parents before children.
void collectObservers(Node& node, std::vector<std::pair<Ref<Node>, std::vector<std::string>>>& observers) {
    if (!node.isVisible()) return;
    if (auto names = NotificationCenter::getInstance()->getObservedNames(&node); !names.empty())
        observers.emplace_back(&node, std::move(names));
    for (Node* child : node.getChildren()) collectObservers(*child, observers);
}

/// The paths, as a look names them, of the nodes at or under the node that are in the middle of an action: a blink or a
/// fade that a refill starts shows a moment of itself, which a look taken at another moment does not share.
void collectMoving(Node& node, const std::string& parentPath, std::set<std::string>& moving) {
    if (!node.isVisible()) return;
    const std::string path = parentPath + '/' + describe(node);
    if (node.getNumberOfRunningActions() > 0) moving.insert(path);
    // A playing animation, and the widget that holds it, is shown or hidden by the moment too, as a hint after a while
    // without a touch.
    if (auto* holder = dynamic_cast<ArmatureWidget*>(&node);
        holder && holder->getArmature() && holder->getArmature()->getAnimation()->isPlaying())
        moving.insert(path);
    for (Node* child : node.getChildren()) collectMoving(*child, path, moving);
}

/// The path that a line of a look begins with.
std::string lookPath(const std::string& line) { return line.substr(0, line.find(' ')); }

/// How many lines of a look each path has.
std::map<std::string, size_t> countByPath(const std::vector<std::string>& look) {
    std::map<std::string, size_t> counts;
    for (const std::string& line : look) ++counts[lookPath(line)];
    return counts;
}

bool isShown(Node& node) {
    for (Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
        if (dynamic_cast<Scene*>(at)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> notifiedAgain(Node& screen, const PostAgain& post, const std::function<void()>& wait) {
    std::vector<std::string> findings;
    const Ref<Node> keep = &screen;
    std::vector<std::pair<Ref<Node>, std::vector<std::string>>> observers;
    collectObservers(screen, observers);
    const auto looks = [&] {
        std::vector<std::vector<std::string>> all;
        for (const auto& [node, names] : observers) {
            if (isShown(*node)) layOut(*node);
            all.push_back(isShown(*node) ? rowLook(*node) : std::vector<std::string>{});
        }
        return all;
    };
    // Brought its last state alone, each part shows what a new one on that state shows: the game may have moved on
    // since it opened. Then its earlier state and the last again must leave nothing of the earlier one.
    std::vector<std::vector<std::string>> postedBy(observers.size());
    for (size_t at = 0; at < observers.size(); ++at) {
        for (const std::string& name : observers[at].second) {
            if (isShown(*observers[at].first) && post(*observers[at].first, name, false)) postedBy[at].push_back(name);
        }
    }
    const auto postAgain = [&](bool withEarlier) {
        for (size_t at = 0; at < observers.size(); ++at) {
            for (const std::string& name : postedBy[at]) {
                if (isShown(*observers[at].first)) post(*observers[at].first, name, withEarlier);
            }
        }
        wait();
    };
    wait();
    // What changes while nothing is posted, such as a countdown, is no refill's doing; nor what the same state shows
    // otherwise a moment later, such as a figure that a fill reads from the clock or from a store that runs on.
    const std::vector<std::vector<std::string>> first = looks();
    wait();
    const std::vector<std::vector<std::string>> still = looks();
    postAgain(false);
    const std::vector<std::vector<std::string>> before = looks();
    postAgain(true);
    const std::vector<std::vector<std::string>> after = looks();
    for (size_t at = 0; at < observers.size(); ++at) {
        Node& node = *observers[at].first;
        // A part that closed itself, or waits for an answer, is not judged; nor one that its screen's refill took away.
        if (postedBy[at].empty() || before[at].empty() || !isShown(node) || holdsBusyMark(node)) continue;
        std::set<std::string> moving;
        std::vector<std::string> changed;
        std::ranges::set_symmetric_difference(first[at], still[at], std::back_inserter(changed));
        for (const std::string& line : changed) moving.insert(lookPath(line));
        // Brought the same state again, a figure may read otherwise in place; parts that come or go are the fill's own.
        changed.clear();
        std::ranges::set_symmetric_difference(still[at], before[at], std::back_inserter(changed));
        const std::map<std::string, size_t> stillCounts = countByPath(still[at]),
                                            beforeCounts = countByPath(before[at]);
        for (const std::string& line : changed) {
            const std::string path = lookPath(line);
            if (stillCounts.contains(path) && beforeCounts.contains(path) &&
                stillCounts.at(path) == beforeCounts.at(path))
                moving.insert(path);
        }
        collectMoving(node, "", moving);
        std::vector<std::string> differ;
        std::ranges::set_symmetric_difference(after[at], before[at], std::back_inserter(differ));
        std::erase_if(differ, [&](const std::string& line) {
            const std::string path = lookPath(line);
            return std::ranges::any_of(moving, [&](const std::string& mover) {
                return path == mover || (path.starts_with(mover) && path[mover.size()] == '/');
            });
        });
        if (differ.empty()) continue;
        std::vector<std::string> told;
        for (const std::string& line : differ) {
            if (told.size() == kToldLines) break;
            told.push_back((std::ranges::binary_search(after[at], line) ? "filled again: " : "on that state alone: ") +
                           line);
        }
        std::vector<std::string> names;
        for (const std::string& name : postedBy[at]) names.push_back(fmt::format("\"{}\"", name));
        findings.push_back(
            fmt::format("{}: filled again on {}, it shows otherwise than when brought the last state alone:\n    {}",
                        describe(node), fmt::join(names, ", "), fmt::join(told, "\n    ")));
    }
    return findings;
}

std::vector<std::string> rowsFilledAgain(Node& root) {
    std::vector<std::string> findings;
    const Ref<Node> keep = &root;
    checkLists(root, findings);
    return findings;
}

}  // namespace test
