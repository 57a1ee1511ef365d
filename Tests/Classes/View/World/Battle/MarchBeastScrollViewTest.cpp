/*
 * Checks the list from which a player picks beasts for a march: which beasts can be ticked, which
 * rows are covered with a reason, and what a preset or the largest march selects. The fixture
 * stores a building and four beasts in BuildingDataManager before it creates the view, while the
 * number of beasts allowed arrives separately as a pushed effect message. Tests act through the
 * view's own methods or a made-up touch, then read selectedBeastIds and the covers on the rows.
 */
#include "Classes/View/World/Battle/MarchBeastScrollView.h"

#include <string>

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

// Three free beasts of the first kind and one that is out with a march.
constexpr int32_t kWolf = 800001;
constexpr int32_t kEagle = 800002;
constexpr int32_t kLion = 800003;
constexpr int32_t kBear = 800004;

class MarchBeastScrollViewTest : public test::GameViewTest {
protected:
    MarchBeastScrollViewTest() {
        BuildingDataManager::getInstance()->addBuilding({{"id", 7}, {"itemid", 103100}, {"level", 10}, {"pos", 40}});
        // Status 0 is a beast at home and status 1 one that is out, so only kBear is covered
        // before anything is ticked.
        BuildingDataManager::getInstance()->addBeastiaryDatas(
            {{"beast_list", ValueVector{ValueMap{{"beast_id", kWolf}, {"status", 0}, {"quality", 1}},
                                        ValueMap{{"beast_id", kEagle}, {"status", 0}, {"quality", 1}},
                                        ValueMap{{"beast_id", kLion}, {"status", 0}, {"quality", 1}},
                                        ValueMap{{"beast_id", kBear}, {"status", 1}, {"quality", 1}}}}});
        beasts = add(MarchBeastScrollView::create());
        beasts->initScrollView();
    }
    /// One beast per march, and one march with beasts at a time.
    void allow(int32_t perMarch) {
        // Effect 2210 carries the beasts per march and 2211 the marches with beasts. A test that
        // does not call this runs with neither.
        test::receive("egel", R"({"effect": [{"id": 1, "uid": "u", "effect_id": 2210, "effect_value": )" +
                                  std::to_string(perMarch) +
                                  R"(}, {"id": 2, "uid": "u", "effect_id": 2211, "effect_value": 1}]})");
        frames(1);
    }
    engine::Widget* row(int32_t beast) const { return dynamic_cast<engine::Widget*>(findByTag(beast)); }
    // A row carries its beast's id as its tag. The walk does not stop at a hit, so the last
    // visible match wins, and null means there is none.
    engine::Node* findByTag(int32_t tag) const {
        engine::Node* found = nullptr;
        forEachDescendant(beasts, [&](engine::Node* node) {
            if (node->getTag() == tag && node->isVisible()) found = node;
        });
        return found;
    }
    static void forEachDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        for (engine::Node* child : node->getChildren()) {
            visit(child);
            forEachDescendant(child, visit);
        }
    }
    // An empty result means an uncovered row, but also a row that was not found, so it does not
    // prove by itself that the row is there.
    std::string cover(int32_t beast) const {
        engine::Widget* shown = row(beast);
        if (!shown || !ui_is_visible(shown, "Image_black")) return "";
        return dynamic_cast<engine::Text*>(ui_get_child_widget(shown, "Label_tips"))->getString();
    }
    // Hands onClick a touch at the middle of the box, in world coordinates. The same call ticks a
    // beast and unticks it again.
    void tick(int32_t beast) {
        engine::Widget* box = ui_get_child_widget(row(beast), "Image_kuang");
        ASSERT_NE(box, nullptr);
        const engine::Vec2 at =
            box->convertToWorldSpace({box->getContentSize().width / 2, box->getContentSize().height / 2});
        beasts->onClick(engine::makeRef<engine::Touch>(at).get());
    }

    MarchBeastScrollView* beasts = nullptr;
};

TEST_F(MarchBeastScrollViewTest, ATickCoversTheOthersOnlyWhileTheMarchIsFull) {
    allow(1);
    beasts->showList();
    EXPECT_EQ(cover(kBear), "Out with a march");
    EXPECT_EQ(cover(kWolf), "");
    tick(kWolf);
    EXPECT_EQ(beasts->selectedBeastIds, std::vector<int32_t>{kWolf});
    EXPECT_EQ(cover(kEagle), "This march takes no more beasts.");
    EXPECT_EQ(cover(kLion), "This march takes no more beasts.");
    // Unticked, the covers of a full march lift, the other reason's stays.
    tick(kWolf);
    EXPECT_TRUE(beasts->selectedBeastIds.empty());
    EXPECT_EQ(cover(kEagle), "");
    EXPECT_EQ(cover(kBear), "Out with a march");
}

TEST_F(MarchBeastScrollViewTest, APresetSelectsNoMoreBeastsThanAMarchCarries) {
    allow(2);
    // Traced from the highest id down: 800004 is out, 800003 and 800002 take the two places, and
    // 800001 is left over.
    beasts->setBeast({kWolf, kEagle, kLion, kBear});
    // In beast order, highest march order first; the busy bear is never chosen.
    EXPECT_EQ(beasts->selectedBeastIds, (std::vector<int32_t>{kLion, kEagle}));
    beasts->selectedBeastIds.clear();
    beasts->getBeastFromMaxBtn();
    // The largest march picks a single beast here, although two are allowed.
    EXPECT_EQ(beasts->selectedBeastIds, std::vector<int32_t>{kLion});
}

TEST_F(MarchBeastScrollViewTest, WithoutTheEffectsNoBeastGoes) {
    beasts->setBeast({kWolf, kEagle});
    EXPECT_TRUE(beasts->selectedBeastIds.empty());
    beasts->getBeastFromMaxBtn();
    EXPECT_TRUE(beasts->selectedBeastIds.empty());
}

}  // namespace
