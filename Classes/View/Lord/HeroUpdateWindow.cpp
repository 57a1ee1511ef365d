/*
 * Assembles the level-up screen out of four stacked layers and fills them from a map of changes.
 * showWindow stores that map, and control then reaches doShowWindow, either directly or through
 * the sprite sheet loader's callback. The stored map is the state the steps share: the level, the
 * body's lines and the portrait's picture are all read from it, so it has to be set before
 * anything is shown. Panels, row template and background are created once and kept for later
 * showings. Download notices go straight on to the portrait, and touches are sorted into those on
 * the two buttons and those that merely land on a part.
 */
#include "Classes/View/Lord/HeroUpdateWindow.h"

#include <algorithm>
#include <vector>

#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ListView.h"

namespace {

constexpr char kLevelUpBanner[] = "lords_new_17_1";
constexpr char kLevelUpBody[] = "lords_new_27_1";
constexpr char kLevelUpRow[] = "new/lords_new_701_1";
constexpr char kLevelUpBackground[] = "ui/new/hero_levelup_bg.png";
constexpr uint16_t kLevelUpMask = 16;
// The four z-orders form one stack: background 100, portrait 200, banner 300, body 400. Moving one
// past another changes what covers the hero or the text.
constexpr int32_t kLevelUpBannerZOrder = 300;
constexpr int32_t kLevelUpBodyZOrder = 400;
constexpr int32_t kLevelUpBackgroundZOrder = 100;
constexpr int32_t kLevelUpPortraitZOrder = 200;
constexpr float kLevelUpNameDrop = 20;
constexpr float kLevelUpLevelDrop = 18;
constexpr float kLevelUpRibbonScale = 1.1F;
constexpr float kLevelUpPictureY = -80;

/// A line of what the level brought: whether it shows, its caption and its amount.
struct LevelUpLine {
    bool shown;
    // A language key rather than finished text; the row is filled with it through Fill::key.
    const char* caption;
    int32_t amount;
};

}  // namespace

// Runs while the window is still being constructed, because the portrait member is initialised
// with its result. It may therefore only set constants and callbacks; panels and changes hold
// nothing useful yet.
HeroPortrait::Style HeroUpdateWindow::portraitStyle() {
    return {.logEvent = hero::kLevelUpEvent,
            .mode = "levelup",
            .spineNotice = note::kUiSpineHeroDownloaded,
            .sprite3dNotice = note::kUiSpine3dHeroDownloaded,
            .loop = &HeroModelConfig::getAnimation6,
            .skeletonZOrder = kLevelUpPortraitZOrder,
            .placeholderZOrder = kLevelUpPortraitZOrder,
            .dropOnWideScreensOnly = false,
            .placeholderWhileDownloading = false,
            .skeletonReplacesPicture = false,
            .makePicture = [this]() -> HeroImageWidget* {
                // Called later by the portrait, so it reads the changes of the current showing and
                // not those at construction. The picture becomes a child of the window, in the
                // same layer as the skeleton. A failed creation returns null before anything has
                // been added.
                HeroImageWidget* picture = HeroImageWidget::create();
                if (!picture) return nullptr;
                addChild(picture, kLevelUpPortraitZOrder);
                picture->showHeroUpdateImage(try_get_int_value(changes, "hero_head"));
                picture->setPositionY(kLevelUpPictureY);
                return picture;
            }};
}

bool HeroUpdateWindow::init() {
    if (!engine::Widget::init()) return false;
    setContentSize(game::ui::visibleSize());
    // The two notices carry the same names that portraitStyle gives the portrait; both places have
    // to change together.
    observe(this, note::kUiSpineHeroDownloaded, &HeroUpdateWindow::onSpineHeroDownloadOk);
    observe(this, note::kUiSpine3dHeroDownloaded, &HeroUpdateWindow::onSpine3dHeroDownloadOk);
    portrait.getModelLayer();
    return true;
}

void HeroUpdateWindow::showWindow(const ValueMap& shown) {
    // A copy is kept because the loader's callback and the portrait's picture read the map after
    // this call has returned.
    changes = shown;
    if (imageLoader) {
        doShowWindow();
        return;
    }
    imageLoader = std::make_shared<AsyncImageLoader>(hero::kHeroSheetTexture, hero::kHeroSheetPlist,
                                                     [this](engine::Texture*) { onResourceLoaded(); });
}

void HeroUpdateWindow::onResourceLoaded() { doShowWindow(); }

void HeroUpdateWindow::doShowWindow() {
    const auto hero = GameUser::getInstance()->getGeneral();
    const auto config = hero ? HeroConfig::getHeroConfig(hero->getHeroId()) : nullptr;
    // Covers a missing hero as well, since config stays null without one. Leaving here touches no
    // panel and sends no log event, and everything below may dereference hero and config.
    if (!config) return;
    const engine::Size visible = game::ui::visibleSize();
    const int32_t level = try_get_int_value(changes, "level");

    // Hung from the top of the screen by its top-left corner.
    if (!bannerPanel) bannerPanel = game::ui::createWidget(this, kLevelUpBanner, 0.0F);
    // A panel that could not be created is skipped on its own; the body, background and portrait
    // are still shown.
    if (VERIFY(bannerPanel)) {
        bannerPanel->setLocalZOrder(kLevelUpBannerZOrder);
        fill(bannerPanel, {Fill::text("Label_top", hero->getName()), Fill::text("Label_level", tr("160606", level))});
        for (const auto& [name, drop] :
             {std::pair{"Label_top", kLevelUpNameDrop}, {"Label_level", kLevelUpLevelDrop}}) {
            if (engine::Widget* label = ui_get_child_widget(bannerPanel, name))
                label->setPositionY(label->getPositionY() - drop);
        }
        if (engine::Widget* ribbon = ui_get_child_widget(bannerPanel, "Image_19")) {
            ribbon->setPositionX(visible.width / 2);
            ribbon->setScale(kLevelUpRibbonScale);
        }
        bannerPanel->setCameraMask(kLevelUpMask, true);
    }

    // Created on the first showing and refilled on later ones, so repeated showings do not stack
    // panels.
    if (!bodyPanel) bodyPanel = game::ui::createWidget(this, kLevelUpBody, engine::Vec2{});
    // The list keeps its model.
    if (!rowTemplate) createWidget(rowTemplate, kLevelUpRow);
    if (VERIFY(bodyPanel)) {
        bodyPanel->setPosition({0, 0});
        bodyPanel->setLocalZOrder(kLevelUpBodyZOrder);
        // The hero's skill type lists its trees separated by bars. "0|1" gives two trees, so both
        // kinds of points may show; "1" allows only the monster points. An empty list gives -1,
        // which matches neither tree and leaves only the power line.
        const std::vector<int32_t> trees = getIntVectorFromString(config->getSkillType(), "|");
        const bool both = trees.size() == 2;
        const int32_t firstTree = trees.empty() ? -1 : trees.front();
        // The order here is the order on the screen. A line also needs a positive amount: with
        // add_power 120, add_skill_point 0 and a hero of both trees, the power line shows and the
        // skill line is left out.
        const LevelUpLine lines[] = {
            {try_get_int_value(changes, "add_power") >= 1, "160602", try_get_int_value(changes, "add_power")},
            {try_get_int_value(changes, "add_skill_point") > 0 && (both || firstTree == 0), "160605",
             try_get_int_value(changes, "add_skill_point")},
            {try_get_int_value(changes, "add_monster_point") > 0 && (both || firstTree == 1), "160607",
             try_get_int_value(changes, "add_monster_point")},
        };
        if (auto* list = dynamic_cast<engine::ListView*>(ui_get_child_widget(bodyPanel, "ListView_s"));
            VERIFY(list) && rowTemplate) {
            list->setItemModel(rowTemplate);
            // Rows of an earlier showing are dropped first, otherwise the new lines would be added
            // beneath them.
            list->removeAllItems();
            for (const LevelUpLine& line : lines) {
                if (!line.shown) continue;
                engine::Widget* row = list->pushBackDefaultItem();
                if (!row) continue;
                fill(row, {Fill::key("Label_left2", line.caption),
                           Fill::text("Label_right2", "+" + toThousandSeparatorString(line.amount))});
            }
            // Set after the rows are pushed, so that the rows made in this showing are covered
            // too.
            list->setCameraMask(kLevelUpMask, true);
        }
        fill(bodyPanel, {Fill::key("Button_1", "B100033"), Fill::key("Button_2", "B100048")});
        bodyPanel->setCameraMask(kLevelUpMask, true);
    }

    if (!background) {
        background = engine::ImageView::create(kLevelUpBackground);
        if (background) addChild(background, kLevelUpBackgroundZOrder);
    }
    if (background) {
        background->setAnchorPoint({0.5F, 0.5F});
        background->setPosition({visible.width / 2, visible.height / 2});
        const engine::Size size = background->getContentSize();
        // The larger ratio makes the picture cover the screen with no empty strip, at the price of
        // overflowing one side. On a 1080 by 1920 screen a 540 by 1200 picture has ratios 2 and
        // 1.6; scale 2 gives 1080 by 2400. The size test keeps an empty picture from causing a
        // division by zero.
        if (size.width > 0 && size.height > 0)
            background->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }

    portrait.show(*hero);
    VAZIZO::getInstance()->gameEventLogByHttp(hero::kLevelUpEvent, std::to_string(level));
}

bool HeroUpdateWindow::onClickAndClose(engine::Touch* touch) {
    // The buttons belong to the body, so until it has been made no touch can match.
    if (!bodyPanel) return false;
    if (ui_child_button_is_clicked(bodyPanel, "Button_1", touch)) {
        logClick("okBtn_click");
        return true;
    }
    if (ui_child_button_is_clicked(bodyPanel, "Button_2", touch)) {
        // The skill layer is opened for the player's own id before true is returned to the caller.
        HeroController::getInstance()->openLordSkillLayer(GameUser::getInstance()->getId(), 0);
        logClick("skillBtn_click");
        return true;
    }
    return false;
}

bool HeroUpdateWindow::onClickAndStay(engine::Touch* touch) {
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Parts not made yet are null and are passed over.
    for (engine::Widget* part : {bannerPanel, bodyPanel, static_cast<engine::Widget*>(background),
                                 static_cast<engine::Widget*>(portrait.heroImage)}) {
        if (part && ui_is_clicked(part, touch)) return true;
    }
    return false;
}
