#include "Tests/Runner/TreeLayoutSample.h"

#include <map>
#include <string>
#include <vector>

#include "Classes/View/Building/Tree/BaseTreeLayer.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"

namespace test {
namespace {

/// The economy tree as the research screen will lay it out. No screen of the game draws a tree yet (the research and
/// talent screens that derive from the base are still to be written), so the page is the base class's own sample: the
/// items and their links are what such a screen hands it.
class SampleTree : public BaseTreeLayer {
public:
    CREATE_WITH_INIT(SampleTree)

    bool init() {
        topBorder = 20;
        bottomBorder = 20;
        scrollView->setContentSize({width, height - topBorder - bottomBorder});
        originX = 35;
        topY = height - 60;
        const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> items{
            // id, row, column, level, needed level
            {400100, 1, 3, 10, 0}, {400200, 2, 2, 4, 0}, {400300, 2, 4, 0, 0},
            {400400, 3, 2, 0, 5},  {400500, 3, 4, 0, 0}, {400600, 4, 3, 0, 10},
        };
        for (const auto& [id, row, column, level, need] : items) {
            const std::string icon = "science_icon_" + std::to_string(id);
            itemInfos[id] = {id, "science_name_" + std::to_string(id), icon, icon, level, 10, row, column, need};
        }
        statuses = {{400100, kTreeItemFinished}, {400200, kTreeItemAvailable}, {400300, kTreeItemAvailable}};
        link("a", 400100, 400200);
        link("b", 400100, 400300);
        link("c", 400200, 400400);
        link("d", 400300, 400500);
        link("e", 400400, 400600);
        link("f", 400500, 400600);
        initTreeLayer();
        return true;
    }
    bool onClick(engine::Touch*) override { return false; }
    void initComplexLineNodeFromOneToMany(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    void initComplexLineNodeFromManyToOne(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    void initComplexLineNodeFromManyToMany(TreeLineInfo, TreeLineNode*, TreeItemStatus) override {}
    TreeItemStatus getTreeItemStatus(int32_t id) override {
        const auto found = statuses.find(id);
        return found == statuses.end() ? kTreeItemLocked : found->second;
    }
    int32_t getTreeItemStatusOnTechWnd(int32_t id, int32_t) override { return id == 400200 ? 1 : 0; }
    engine::Vec2 getTreeItemPosition(int32_t row, int32_t column) override {
        return {originX + static_cast<float>(column - 2) * 210, topY - static_cast<float>(row) * 230};
    }

private:
    void link(const std::string& key, int32_t from, int32_t to) {
        TreeLineInfo line;
        line.key = key;
        line.startIds = {from};
        line.endIds = {to};
        line.startPoints = {engine::Vec2(itemInfos[from].row, itemInfos[from].column)};
        line.endPoints = {engine::Vec2(itemInfos[to].row, itemInfos[to].column)};
        lineInfos[key] = line;
    }

    std::map<int32_t, TreeItemStatus> statuses;
};

}  // namespace

engine::Scene* createTreeLayoutSample() {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(engine::Color{38, 52, 40, 255}));
    SampleTree* tree = SampleTree::create();
    tree->setName("BaseTreeLayer");
    scene->addChild(tree);
    return scene;
}

}  // namespace test
