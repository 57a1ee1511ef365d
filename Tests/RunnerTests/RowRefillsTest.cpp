#include "Tests/Game/RowRefills.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/Constants/Notify.h"
#include "Classes/View/Widget/RefilledHolder.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/SceneTest.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace test {
namespace {

/// A list of names, some with a badge: a row's badge is a widget of its own, shown for a record that has one. A sticky
/// list forgets to hide it for a record without, as a row does that keeps what its last record showed.
class BadgeRows : public TableViewDataSource {
public:
    struct Record {
        std::string name;
        bool badge = false;
    };

    BadgeRows(std::vector<Record> records, bool sticky) : records_(std::move(records)), sticky_(sticky) {}

    int32_t numberOfCellsInTableView(TableView*) override { return static_cast<int32_t>(records_.size()); }
    Size cellSizeForTable(TableView*) override { return {300, 50}; }
    TableViewCell* tableCellAtIndex(TableView* table, int32_t index) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(newBadgeRow(), 0, "Row");
        }
        fillBadgeRow(*cell->getChildByName("Row"), records_.at(static_cast<size_t>(index)), sticky_);
        return cell;
    }

    /// A row as the list makes it, its badge hidden, and the fill of a row with a record.
    static Layout* newBadgeRow() {
        auto* row = Layout::create();
        row->setContentSize({300, 50});
        row->addChild(Text::create("", fonts::kBody, 20), 0, "Label_name");
        auto* badge = Layout::create();
        badge->setContentSize({20, 20});
        badge->setVisible(false);
        row->addChild(badge, 0, "Image_badge");
        return row;
    }
    static void fillBadgeRow(Node& row, const Record& record, bool sticky) {
        row.getChildByName<Text>("Label_name")->setString(record.name);
        if (record.badge || !sticky) row.getChildByName("Image_badge")->setVisible(record.badge);
    }

private:
    std::vector<Record> records_;
    bool sticky_ = false;
};

/// The same rows kept in a panel of their own, outside a table, and filled again.
class KeptBadgeRows : public Layout, public game::ui::RefilledRows {
public:
    static KeptBadgeRows* create(std::vector<BadgeRows::Record> records, bool sticky) {
        auto* list = new KeptBadgeRows(std::move(records), sticky);
        list->autorelease();
        for (size_t i = 0; i < list->records_.size(); ++i) {
            Widget* row = list->newRow();
            row->setPosition({0, 350 - 50 * static_cast<float>(i)});
            list->addChild(row);
            list->fillRow(row, static_cast<int32_t>(i));
            list->rows_.push_back(row);
        }
        return list;
    }

    std::vector<Widget*> refilledRows() override { return rows_; }
    void fillRow(Widget* row, int32_t record) override {
        BadgeRows::fillBadgeRow(*row, records_.at(static_cast<size_t>(record)), sticky_);
    }
    Widget* newRow() override { return BadgeRows::newBadgeRow(); }

private:
    KeptBadgeRows(std::vector<BadgeRows::Record> records, bool sticky)
        : records_(std::move(records)), sticky_(sticky) {}

    std::vector<BadgeRows::Record> records_;
    bool sticky_ = false;
    std::vector<Widget*> rows_;
};

/// One of the records in a window of its own, which a push fills again in place with another.
class BadgeWindow : public Layout, public game::ui::RefilledWindow {
public:
    static BadgeWindow* create(bool sticky) {
        auto* window = new BadgeWindow(sticky);
        window->autorelease();
        window->setContentSize({300, 50});
        window->row_ = BadgeRows::newBadgeRow();
        window->addChild(window->row_);
        return window;
    }

    void show(const BadgeRows::Record& record) {
        record_ = record;
        BadgeRows::fillBadgeRow(*row_, record, sticky_);
    }

    Node* filledPart() override { return row_; }
    Node* newFilled() override {
        BadgeWindow* made = create(sticky_);
        made->show(record_);
        return made;
    }

private:
    explicit BadgeWindow(bool sticky) : sticky_(sticky) {}

    bool sticky_ = false;
    Widget* row_ = nullptr;
    BadgeRows::Record record_;
};

/// A card of one record that fills itself again on a push, which brings the record.
class BadgeCard : public Layout {
public:
    static constexpr const char* kChanged = "badge_card_changed";

    static BadgeCard* create(bool sticky) {
        auto* card = new BadgeCard(sticky);
        card->autorelease();
        card->setContentSize({300, 50});
        card->row_ = BadgeRows::newBadgeRow();
        card->addChild(card->row_);
        observe(card, kChanged, [card](Payload payload) {
            const ValueMap& params = paramsOf(payload);
            BadgeRows::fillBadgeRow(*card->row_, {params.at("name").asString(), params.count("badge") > 0},
                                    card->sticky_);
        });
        return card;
    }

private:
    explicit BadgeCard(bool sticky) : sticky_(sticky) {}

    bool sticky_ = false;
    Widget* row_ = nullptr;
};

/// A map that keeps a flag over the spot that it shows, made once: a sticky map places the flag only when it makes it,
/// as a holder does that moves its picture to another spot and leaves the flag behind.
class FlagMap : public Layout, public game::ui::RefilledHolder {
public:
    static FlagMap* create(bool sticky) {
        auto* map = new FlagMap(sticky);
        map->autorelease();
        map->setContentSize({400, 400});
        map->marks_ = Node::create();
        map->addChild(map->marks_);
        return map;
    }

    void show(Vec2 spot) {
        spot_ = spot;
        place(spot);
    }

    std::vector<Node*> keptParts() override { return {marks_}; }
    bool fillKept(bool elsewhere) override {
        place(elsewhere ? spot_ + Vec2(100, 50) : spot_);
        return true;
    }
    Node* newFilledElsewhere() override {
        FlagMap* made = create(sticky_);
        made->place(spot_ + Vec2(100, 50));
        return made;
    }

private:
    explicit FlagMap(bool sticky) : sticky_(sticky) {}

    void place(Vec2 spot) {
        if (!flag_) {
            flag_ = Layout::create();
            flag_->setContentSize({20, 30});
            flag_->setPosition(spot);
            marks_->addChild(flag_);
        } else if (!sticky_) {
            flag_->setPosition(spot);
        }
    }

    bool sticky_ = false;
    Node* marks_ = nullptr;
    Layout* flag_ = nullptr;
    Vec2 spot_;
};

class RowRefillsTest : public SceneTest {
protected:
    TableView* addList(BadgeRows& rows) {
        auto* table = add(TableView::create(&rows, Size{300, 400}), {0, 100});
        table->reloadData();
        return table;
    }

    /// The names that the table's cells show, in the order in which they are drawn.
    static std::vector<std::string> drawnNames(TableView* table) {
        std::vector<std::string> names;
        for (Node* child : table->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<TableViewCell*>(child); cell && cell->getIndex() != TableViewCell::kNoIndex)
                names.push_back(cell->getChildByName("Row")->getChildByName<Text>("Label_name")->getString());
        }
        return names;
    }
};

const std::vector<BadgeRows::Record> kRecords{{"Ann", true}, {"Bert"}, {"Cleo"}, {"Dora", true}};

TEST_F(RowRefillsTest, ARowThatKeepsItsLastRecordsBadgeIsFoundAndASoundOneIsNot) {
    BadgeRows sticky(kRecords, true);
    addList(sticky);
    const std::vector<std::string> findings = rowsFilledAgain(*scene);
    // A badge stays for the next record without one: in a row of a record with a badge, and in a row filled with
    // such a record before its own.
    ASSERT_THAT(findings, SizeIs(4));
    EXPECT_THAT(findings[0], AllOf(HasSubstr("row 1 filled with the record of row 1 and then with that of row 2"),
                                   HasSubstr("filled again: /engine::TableViewCell/Row/Image_badge")));
    EXPECT_THAT(findings[1], HasSubstr("row 2 filled with the record of row 1 and then with that of row 2"));
    EXPECT_THAT(findings[3], HasSubstr("row 4 filled with the record of row 4 and then with that of row 2"));

    scene->removeAllChildren();
    BadgeRows sound(kRecords, false);
    addList(sound);
    EXPECT_THAT(rowsFilledAgain(*scene), IsEmpty());
}

TEST_F(RowRefillsTest, TheListShowsItsOwnRowsAfterwardsInTheOrderInWhichTheyWereDrawn) {
    BadgeRows rows(kRecords, false);
    TableView* table = addList(rows);
    // A row filled again comes to the front.
    table->updateCellAtIndex(1);
    ASSERT_THAT(drawnNames(table), ElementsAre("Ann", "Cleo", "Dora", "Bert"));
    EXPECT_THAT(rowsFilledAgain(*scene), IsEmpty());
    EXPECT_THAT(drawnNames(table), ElementsAre("Ann", "Cleo", "Dora", "Bert"));
    EXPECT_EQ(table->getDataSource(), &rows);
}

TEST_F(RowRefillsTest, RowsKeptOutsideATableAreFilledAgainAndLeftWithTheirOwnRecords) {
    add(KeptBadgeRows::create(kRecords, true), {0, 0});
    const std::vector<std::string> findings = rowsFilledAgain(*scene);
    ASSERT_THAT(findings, SizeIs(4));
    EXPECT_THAT(findings[0], AllOf(HasSubstr("KeptBadgeRows: row 1 filled with the record of row 1 and then with that "
                                             "of row 2"),
                                   HasSubstr("filled again: /engine::Layout/Image_badge")));
    // Each row shows its own record again, and the new rows are gone.
    ASSERT_THAT(scene->getChildren(), SizeIs(1));
    Node* list = scene->getChildren().front();
    ASSERT_THAT(list->getChildren(), SizeIs(kRecords.size()));
    for (size_t i = 0; i < kRecords.size(); ++i) {
        EXPECT_EQ(list->getChildren()[i]->getChildByName<Text>("Label_name")->getString(), kRecords[i].name);
    }

    scene->removeAllChildren();
    add(KeptBadgeRows::create(kRecords, false), {0, 0});
    EXPECT_THAT(rowsFilledAgain(*scene), IsEmpty());
}

TEST_F(RowRefillsTest, AWindowFilledWithOneRecordAndThenAnotherIsComparedWithANewOneOfTheSecond) {
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky);
        scene->removeAllChildren();
        BadgeWindow* window = add(BadgeWindow::create(sticky), {0, 0});
        window->show(kRecords[0]);
        EXPECT_THAT(rowsFilledAgain(*scene), IsEmpty());
        window->show(kRecords[1]);
        const std::vector<std::string> findings = rowsFilledAgain(*scene);
        if (!sticky) {
            EXPECT_THAT(findings, IsEmpty());
            continue;
        }
        ASSERT_THAT(findings, SizeIs(1));
        EXPECT_THAT(findings[0], AllOf(HasSubstr("filled again, it shows otherwise than a new one"),
                                       HasSubstr("filled again: /engine::Layout/Image_badge")));
        // The new one is gone again.
        EXPECT_THAT(scene->getChildren(), SizeIs(1));
    }
}

TEST_F(RowRefillsTest, AKeptWidgetFilledAtAnotherPlaceIsComparedWithANewHoldersAndPutBack) {
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky);
        scene->removeAllChildren();
        FlagMap* map = add(FlagMap::create(sticky), {0, 0});
        map->show({50, 50});
        const std::vector<std::string> before = rowLook(*map);
        const std::vector<std::string> findings = rowsFilledAgain(*scene);
        if (!sticky) {
            EXPECT_THAT(findings, IsEmpty());
        } else {
            ASSERT_THAT(findings, SizeIs(1));
            EXPECT_THAT(findings[0], AllOf(HasSubstr("filled again at another place show otherwise than a new one's"),
                                           HasSubstr("filled again: part 1: /engine::Node/engine::Layout "
                                                     "engine::Layout at 50,50"),
                                           HasSubstr("new: part 1: /engine::Node/engine::Layout engine::Layout at "
                                                     "150,100")));
        }
        // The new one is gone again, and the map shows its own spot.
        EXPECT_THAT(scene->getChildren(), SizeIs(1));
        EXPECT_EQ(rowLook(*map), before);
    }
}

TEST_F(RowRefillsTest, ACardThatAPushFillsAgainIsComparedWithWhatItShowedOnTheLastState) {
    const ValueMap withBadge{{"name", "Ann"}, {"badge", true}}, without{{"name", "Bert"}};
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky);
        scene->removeAllChildren();
        auto* card = add(BadgeCard::create(sticky), {0, 0});
        add(BadgeCard::create(sticky), {0, 100})->setVisible(false);
        notify(BadgeCard::kChanged, without);
        std::vector<std::string> asked;
        const std::vector<std::string> findings = notifiedAgain(
            *scene,
            [&](const Node& observer, const std::string& name, bool withEarlier) {
                asked.push_back(withEarlier ? name + " after its earlier state" : name);
                if (&observer != card || name != BadgeCard::kChanged) return false;
                if (withEarlier) NotificationCenter::getInstance()->postTo(card, name, &withBadge);
                NotificationCenter::getInstance()->postTo(card, name, &without);
                return true;
            },
            [] {});
        // Only the card on show is asked about, for what it observes: twice with its last state, then after its
        // earlier.
        EXPECT_THAT(asked, ElementsAre(BadgeCard::kChanged, BadgeCard::kChanged,
                                       std::string(BadgeCard::kChanged) + " after its earlier state"));
        if (!sticky) {
            EXPECT_THAT(findings, IsEmpty());
            continue;
        }
        ASSERT_THAT(findings, SizeIs(1));
        EXPECT_THAT(findings[0], AllOf(HasSubstr("filled again on \"badge_card_changed\""),
                                       HasSubstr("BadgeCard/engine::Layout/Image_badge")));
        EXPECT_EQ(card->getParent(), scene);
    }
}

// The game moved on after the card opened: brought the last state, it shows that state, as a new card would.
TEST_F(RowRefillsTest, ACardIsNotHeldToAStateThatTheGameHasLeft) {
    const ValueMap withBadge{{"name", "Ann"}, {"badge", true}}, without{{"name", "Bert"}};
    auto* card = add(BadgeCard::create(false), {0, 0});
    notify(BadgeCard::kChanged, withBadge);
    const std::vector<std::string> findings = notifiedAgain(
        *scene,
        [&](const Node&, const std::string& name, bool withEarlier) {
            if (withEarlier) NotificationCenter::getInstance()->postTo(card, name, &withBadge);
            NotificationCenter::getInstance()->postTo(card, name, &without);
            return true;
        },
        [] {});
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace test
