/*
 * Checks that scrolling a table costs the same however many rows it has, by running a list of
 * 10,000 rows against one of 100 in the same scene. Each timed frame shows one list, moves it by a
 * fixed step and ticks the director, so the cells that come into view are filled within the
 * measured time. Both lists take the same number of steps, which lets their counts of created
 * items be compared as well as their times.
 */
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr float kRowHeight = 90;
// A third of the window a frame: every frame brings new rows into view.
constexpr float kListStep = 370;

/// A list of numbered rows, each a coloured panel with its number, that scrolls down a step a frame and starts again
/// at its end.
class BenchList : public TableViewLayer {
public:
    CREATE_WITH_INIT(BenchList)
    bool init(int32_t rows) {
        rows_ = rows;
        cellWidth = width;
        cellHeight = kRowHeight;
        bottomBorder = 1;
        auto* row = Layout::create();
        row->setContentSize({cellWidth, cellHeight - 4});
        row->setBackgroundColor({40, 60, 90});
        auto* label = Text::create("row", fonts::kBody, 24);
        label->setName("Label_row");
        label->setPosition({100, 40});
        row->addChild(label);
        cellTemplate = row;
        initTableView();
        return true;
    }

    int32_t numberOfCellsInTableView(TableView*) override { return rows_; }
    TableViewCell* tableCellAtIndex(TableView* table, int32_t index) override {
        // Stays null unless prepareCell hands back a content widget, so the label is only written
        // when there is one.
        Widget* content = nullptr;
        TableViewCell* cell = prepareCell(table, index, &content);
        if (content) content->findWidget<Text>("Label_row")->setString("Row " + std::to_string(index));
        return cell;
    }
    Widget* createItem(int32_t index) override {
        // Counts the row widgets built, not the rows shown: a cell that is reused without a new
        // item leaves it unchanged.
        ++made;
        return TableViewLayer::createItem(index);
    }
    bool onClick(Touch*) override { return false; }

    void step() {
        Vec2 offset = tableView->getContentOffset() + Vec2(0, kListStep);
        // Past the end it jumps to the minimum offset rather than stopping, so later frames still
        // scroll. The 100 rows are 9,000 points high, which steps of 370 cross in under 25 frames.
        if (offset.y > tableView->maxContainerOffset().y) offset = tableView->minContainerOffset();
        tableView->setContentOffset(offset);
    }

    int32_t made = 0;

private:
    int32_t rows_ = 0;
};

}  // namespace

BENCH(longList) {
    Director* director = Director::getInstance();
    director->setSurface(test::sharedSurface());
    const Ref<Scene> scene = Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    BenchList* small = BenchList::create(100);
    BenchList* large = BenchList::create(10'000);
    scene->addChild(small);
    scene->addChild(large);

    const auto frame = [&](BenchList* shown, BenchList* hidden) {
        // Both lists stay in the scene, so the other one is hidden to keep its drawing out of this
        // frame's time.
        hidden->setVisible(false);
        shown->setVisible(true);
        shown->step();
        director->tick(director->getAnimationInterval());
    };
    // Compares each list's quickest frame of 200, so a single stalled frame does not sway the
    // ratio.
    const double ratio = bench::timeRatio([&] { frame(large, small); }, [&] { frame(small, large); }, 200);
    bench::expectAtMost("a list of 10,000 rows against one of 100: cells made beyond", large->made - small->made, 0);
    bench::expectAtMost("a list of 10,000 rows against one of 100: a frame of scrolling", ratio, 1.2);
}
