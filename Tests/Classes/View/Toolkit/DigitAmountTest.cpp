/*
 * Draws amounts as rows of digit pictures in a cell and checks which pictures are used, how they
 * are scaled and where they stand. The fixture supplies one named picture as the pattern; the
 * drawing call builds the row from it, and the tests collect the cell's pictures from left to
 * right to compare them with the expected frames.
 */
#include "Classes/View/Toolkit/DigitAmount.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/View/Toolkit/Images.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Game/GameTest.h"

namespace {

engine::SpriteFrame* amountFrame(const std::string& picture) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture + ".png");
}

struct DigitAmountTest : test::GameTest {
    DigitAmountTest() {
        cell = engine::Widget::create();
        first = engine::ImageView::create();
        first->setName("Image_16");
        // With the anchor at the left edge a picture's x is where it begins, which the overlap
        // check relies on.
        first->setAnchorPoint({0, 0.5f});
        first->setPosition({50, 25});
        // Starts with a digit that neither tested amount contains, so a picture left unchanged
        // would be noticed.
        game::ui::doSetImage(first, "multiplier_icon_1");
        cell->addChild(first);
    }

    /// The pictures of the cell's amount, from left to right.
    std::vector<engine::ImageView*> drawn() const {
        std::vector<engine::ImageView*> images;
        for (engine::Node* child : cell->getChildren()) {
            if (auto* image = dynamic_cast<engine::ImageView*>(child)) images.push_back(image);
        }
        // Children need not be stored in reading order, so they are sorted by their x.
        std::ranges::sort(images, {}, [](engine::ImageView* image) { return image->getPositionX(); });
        return images;
    }

    engine::Ref<engine::Widget> cell;
    engine::ImageView* first = nullptr;
};

TEST_F(DigitAmountTest, AnAmountIsDrawnWithItsThousandsApartAndNoPictureOverAnother) {
    ASSERT_NE(amountFrame("multiplier_icon_comma"), nullptr);
    float rowWidth = 0;
    const float extra = game::ui::drawDigitAmount(cell, "Image_16", 25000, &rowWidth);

    const std::vector<engine::ImageView*> images = drawn();
    const std::vector<std::string> expected = {"multiplier_icon_2", "multiplier_icon_5", "multiplier_icon_comma",
                                               "multiplier_icon_0", "multiplier_icon_0", "multiplier_icon_0"};
    ASSERT_EQ(images.size(), expected.size());
    for (size_t index = 0; index < images.size(); ++index) {
        EXPECT_EQ(images[index]->getSpriteFrame(), amountFrame(expected[index])) << index;
        // Five digits are drawn at the scale of five, whatever the separator adds.
        EXPECT_FLOAT_EQ(images[index]->getScaleX(), game::ui::digitAmountScale(5)) << index;
        if (index == 0) continue;
        const engine::ImageView* before = images[index - 1];
        // A picture may begin no earlier than the scaled right edge of the one before it; 0.01
        // allows for float rounding.
        EXPECT_GE(images[index]->getPositionX() + 0.01f,
                  before->getPositionX() + before->getContentSize().width * before->getScaleX())
            << index;
    }
    // The separator is narrower than a digit, so that the amount reads as one number.
    EXPECT_LT(images[2]->getContentSize().width, images[1]->getContentSize().width);
    const engine::ImageView* last = images.back();
    // The returned extra runs from the left edge of the first picture to the left edge of the
    // last, while the row width also includes the last picture. With edges at 50 and 130 and a
    // last picture 20 wide, they would be 80 and 100.
    EXPECT_FLOAT_EQ(extra, last->getPositionX() - first->getPositionX());
    EXPECT_NEAR(rowWidth, extra + last->getContentSize().width * last->getScaleX(), 1.0f);
}

TEST_F(DigitAmountTest, AnAmountBelowAThousandHasNoSeparator) {
    game::ui::drawDigitAmount(cell, "Image_16", 500);
    const std::vector<engine::ImageView*> images = drawn();
    ASSERT_EQ(images.size(), 3u);
    for (engine::ImageView* image : images) EXPECT_NE(image->getSpriteFrame(), amountFrame("multiplier_icon_comma"));
    EXPECT_EQ(images[0]->getSpriteFrame(), amountFrame("multiplier_icon_5"));
}

}  // namespace
