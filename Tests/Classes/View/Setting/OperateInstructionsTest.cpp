// How the account works: a paragraph, seven numbered points and a closing paragraph, each as high as its text.

#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Account/OperateInstructionsWindow.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

class OperateInstructionsTest : public test::GameViewTest {
protected:
    /// The tops of the blocks in the list, top to bottom.
    static std::vector<float> topsOf(OperateInstructionsScrollLayer* list) {
        std::vector<float> tops;
        // The blocks are siblings of the list's header, so they are reached through its parent.
        // Hidden siblings are left out, as they would spoil the count of nine.
        for (engine::Node* node : list->getHeader()->getParent()->getChildren()) {
            if (node->isVisible()) tops.push_back(node->getPositionY());
        }
        // Y grows upwards, so descending order reads from top to bottom.
        std::ranges::sort(tops, std::greater<>());
        return tops;
    }
};

TEST_F(OperateInstructionsTest, ShortTextsStackAtTheirFixedDistances) {
    std::string texts;
    // One short word for each of the nine blocks keeps them all on one line, so the distances do
    // not depend on the real wording or its length.
    for (int32_t key = 202681; key <= 202689; ++key) texts += std::to_string(key) + "=Short.\n";
    LanguageConfig::getInstance()->loadText(texts, true);
    auto* window = add(OperateInstructionsWindow::create());
    OperateInstructionsScrollLayer* list = window->getList();
    const std::vector<float> tops = topsOf(list);
    // Index 0 is the opening paragraph, 1 to 7 are the numbered points, and 8 is the closing
    // paragraph.
    ASSERT_EQ(tops.size(), 9U);
    EXPECT_FLOAT_EQ(tops[0], list->rowsTop() - 20);
    EXPECT_FLOAT_EQ(tops[0] - tops[1], 30);
    // Seven points have six distances between them, hence i from 2 to 7.
    for (size_t i = 2; i < 8; ++i) EXPECT_FLOAT_EQ(tops[i - 1] - tops[i], 70) << i;
    EXPECT_FLOAT_EQ(tops[7] - tops[8], 90);
    EXPECT_EQ(ui_get_child_text(window, "Label_table")->getString(), tr("202680"));
}

TEST_F(OperateInstructionsTest, AWrappedPointPushesWhatFollowsDownByItsGrowthOnce) {
    std::string texts;
    for (int32_t key = 202681; key <= 202689; ++key) texts += std::to_string(key) + "=Short.\n";
    LanguageConfig::getInstance()->loadText(texts, true);
    // Only numbers are kept from the first window, so loading other texts afterwards cannot change
    // them.
    const std::vector<float> plain = topsOf(add(OperateInstructionsWindow::create())->getList());
    // Key 202683 is the third block, index 2. Forty words make 200 characters, enough to wrap.
    std::string longPoint = "202683=";
    for (int32_t word = 0; word < 40; ++word) longPoint += "word ";
    LanguageConfig::getInstance()->loadText(longPoint + "\n", true);
    auto* window = add(OperateInstructionsWindow::create());
    const std::vector<float> wrapped = topsOf(window->getList());
    // The plain distance less the wrapped one, so growth comes out negative: a distance going from
    // 70 to 130 would give -60.
    const float growth = (plain[2] - plain[3]) - (wrapped[2] - wrapped[3]);
    EXPECT_LT(growth, 0);
    // Everything under the long point moved by one growth, no more.
    EXPECT_FLOAT_EQ(wrapped[3] - wrapped[8], plain[3] - plain[8]);
    // The block above the long point keeps its distance to it, so the text grows downwards only.
    EXPECT_FLOAT_EQ(wrapped[1] - wrapped[2], plain[1] - plain[2]);
}

}  // namespace
