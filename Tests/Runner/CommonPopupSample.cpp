/*
 * Builds a scene that shows either a page of shared pictures or the item tip, chosen by the page's
 * name. The panel sits inside a main scene, because the tip is opened through that scene's popup
 * layer. Pictures are built at once while the panel is initialised, whereas the tip waits for a
 * delay until the popup layer can be reached. Any other name leaves the panel empty.
 */
#include "Tests/Runner/CommonPopupSample.h"

#include <vector>

#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Runner/Screens.h"

namespace {

// The name matters: the game's picture functions are given a parent and a child's name, so the
// image must be added under that name before they are called. A `side` of 0 leaves the size alone.
engine::ImageView* addImage(engine::Widget* parent, const std::string& name, engine::Vec2 at, float side = 0) {
    auto* image = engine::ImageView::create();
    image->setName(name);
    image->setPosition(at);
    parent->addChild(image);
    if (side > 0) {
        image->setContentSize({side, side});
    }
    return image;
}

engine::Text* addText(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at) {
    auto* label = engine::Text::create();
    label->init(text, engine::fonts::kBody, 20);
    label->setName(name);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

/// Heads and borders, flags in every colour, reward cells and the prison bars.
engine::Widget* createPicturesPanel() {
    // The rows are laid out from the top down by lowering `y`: 80 below the top for the heads,
    // then 150, 130 and 380 further. The last row therefore starts 740 below the top, and a lower
    // screen would cut it off.
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* panel = engine::Widget::create();
    panel->setName("CommonPictures");
    panel->setAnchorPoint({0, 0});
    panel->setContentSize(size);
    float y = size.height - 80;
    for (int32_t i = 0; i < 4; ++i) {
        const float x = 70 + 130 * float(i);
        addImage(panel, "Image_head" + std::to_string(i), {x, y}, 80);
        addImage(panel, "Image_border" + std::to_string(i), {x, y}, 80);
        // One number carries two parts, `i + 1` times the factor and `i` as the rest, and the same
        // number goes to both the head and the border. For the third column it is 3 * kHeadFactor
        // + 2.
        const int32_t head = (i + 1) * game::ui::kHeadFactor + i;
        game::ui::setPlayerHead(panel, "Image_head" + std::to_string(i), head);
        game::ui::setPlayerBorder(panel, "Image_border" + std::to_string(i), head);
    }
    y -= 150;
    // Colours count from 1, so the last one is included. At a scale of 0.62 a flag is about 60
    // wide, which leaves some 12 between flags set 72 apart.
    for (int32_t colour = 1; colour <= ui_flag_colors_size(); ++colour) {
        auto* flag = engine::Widget::create();
        flag->setAnchorPoint({0, 0});
        flag->setContentSize({96, 112});
        flag->setPosition({40 + 72 * float(colour - 1), y});
        flag->setScale(0.62f);
        panel->addChild(flag);
        // All three parts are centred on the flag's middle, (48, 56) of 96 by 112, and must exist
        // before the flag is updated by their names.
        for (const char* part : {"Image_back", "Image_color", "Image_icon"})
            addImage(flag, part, {48, 56})->setScale(std::string(part) == "Image_icon" ? 0.8f : 1.0f);
        // Backs repeat after three colours and icons after six, so both stay in range however many
        // colours there are: colour 5 gets back 2 and icon 5, and colour 7 starts again with back
        // 1 and icon 1.
        updateAllianceFlag(flag, "Image_back", 1 + (colour - 1) % 3, "Image_color", colour, "Image_icon",
                           1 + (colour - 1) % 6);
    }
    y -= 130;
    // One reward of each of three types, so that the cells show how the same layout is filled for
    // a resource, a material and an item. Fields not named keep their defaults.
    const std::vector<RewardContent::RewardInfo> rewards{
        {.id = 0, .type = RewardContent::RewardInfo::kResource, .icon = "wood_icon", .name = "900401", .count = 5000},
        {.id = 300014,
         .type = RewardContent::RewardInfo::kMaterial,
         .icon = "icon_material_0000",
         .name = getMaterialName(300014),
         .count = 3,
         .color = 4},
        {.id = 1010202,
         .type = RewardContent::RewardInfo::kItem,
         .icon = "icon_item_0000",
         .name = "900405",
         .count = 2,
         .extra = ""},
    };
    for (size_t i = 0; i < rewards.size(); ++i) {
        auto* cell = engine::Widget::create();
        cell->setAnchorPoint({0, 0});
        cell->setContentSize({200, 100});
        // The cells start at 20, 225 and 430, so the third ends at 630 across.
        cell->setPosition({20 + 205 * float(i), y});
        panel->addChild(cell);
        addImage(cell, "Image_lv", {44, 50}, 80);
        addImage(cell, "Image_icon", {44, 50}, 72);
        addImage(cell, "Image_item_font", {70, 20}, 32);
        auto* name = addText(cell, "Label_name", "", {140, 50});
        name->setContentSize({110, 60});
        // Called last, once the cell holds the children that are to be filled; the name label is
        // created empty for this.
        setItemInfo(rewards[i], cell, 0);
    }
    // `y` is the bottom edge of a cell here. Going down 380 for a cell 340 high leaves 40 free
    // beneath the reward cells.
    y -= 380;
    auto* cell = engine::Widget::create();
    cell->setAnchorPoint({0, 0});
    cell->setContentSize({size.width, 340});
    cell->setPosition({0, y});
    panel->addChild(cell);
    addImage(cell, "Image_hero", {size.width / 2, 170}, 240);
    game::ui::setHeroHead(cell, "Image_hero", 1);
    // Added after the hero's picture, in the same cell, so that the bars belong in front of it.
    // The node's scale shrinks whatever is put into it to 0.3.
    auto* jail = engine::Node::create();
    jail->setScale(0.3f);
    jail->setPosition({size.width * 0.35f, 0});
    cell->addChild(jail);
    addHeroJail(jail);
    return panel;
}

/// The panel under the windows: the pictures page, and the anchors of the reward pages.
class CommonPopupSample : public TouchChainNodeLayer {
public:
    // Serves as the panel's touch priority and as both numbers with which it is added to the main
    // scene.
    static constexpr int32_t kNumber = 11;

    CREATE_WITH_INIT(CommonPopupSample)
    bool init(std::string page) {
        // The pictures page keeps its own name for the widget inside, so the panel around it takes
        // a different one.
        setName(page == "CommonPictures" ? "CommonPicturesPanel" : "CommonPopupSample");
        setTouchChainPriority(kNumber);
        setContentSize(engine::Director::getInstance()->getVisibleSize());
        if (page == "CommonPictures") addChild(createPicturesPanel());
        // The windows are reached through the registered main scene: the scene that this one replaced unregisters
        // when it goes, and this one registers again from its second stage on, with the popup layer.
        scheduleOnce("page", test::kPopupDelay, [this, page](float) { openPage(page); });
        return true;
    }
    bool onClick(engine::Touch*) override { return false; }

private:
    // The pictures page also arrives here after the delay, but nothing is left to open for it.
    void openPage(const std::string& page) {
        if (page == "CommonItemTip") openItemTip();
    }

    void openItemTip() {
        PopupLayer* popups = UIManager::getInstance()->getPopupLayer();
        // Without a popup layer the panel stays empty, with no anchor either.
        if (!popups) return;
        // The tip needs a node to belong to, so an icon of the same material stands in for the one
        // a player would tap.
        auto* anchor = engine::ImageView::create();
        game::ui::doSetImage(anchor, "icon_material_0000");
        anchor->setPosition({90, getContentSize().height * 0.45f});
        addChild(anchor);
        const RewardContent::RewardInfo reward{.id = 300014,
                                               .type = RewardContent::RewardInfo::kMaterial,
                                               .icon = "icon_material_0000",
                                               .name = getMaterialName(300014),
                                               .count = 3,
                                               .color = 4};
        popups->showItemDetailInfoByReward(reward, anchor, {}, true, 0);
        // The tip is found under the popup layer's own name for it and then renamed after the
        // page; from then on the old name no longer finds it.
        if (engine::Node* tip = popups->getChildByName(PopupLayer::kItemDetailTipName)) tip->setName("CommonItemTip");
    }
};

}  // namespace

namespace test {

// Creating the panel already starts its delay, before it has a parent. Adding it as a child does
// not enter it in the main scene's touch chain, so that is done separately.
engine::Scene* createCommonPopupSample(const std::string& page) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    CommonPopupSample* panel = CommonPopupSample::create(page);
    main->addChild(panel, CommonPopupSample::kNumber, CommonPopupSample::kNumber);
    main->addTouchChainNode(panel);
    return scene;
}

}  // namespace test
