/*
 * Shows a window that lists the effects of a super beast, quality by quality from the highest down
 * to 0. The static entry gets the dialog and hands it the beast's id; only then is the window
 * loaded and the scroll list put in it. The list must have its content size before it is given the
 * beast, because it takes its width from there and lays out its rows at once.
 */
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kAttrRowLayout[] = "new/super_monster_13_1";
constexpr double kAttrWindowShare = 0.55;
/// Room of the window that the list leaves to its title and buttons, and the list's height over the window's foot.
constexpr float kAttrWindowRoom = 160;
// Of the 160 that the list leaves free, 100 lie under it and the other 60 above it.
constexpr float kAttrListY = 100;
constexpr float kAttrHeadingScale = 0.9f;

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

SuperBeastEvolutionAttrScrollLayer* SuperBeastEvolutionAttrScrollLayer::create() {
    return createNoThrow<SuperBeastEvolutionAttrScrollLayer>();
}

bool SuperBeastEvolutionAttrScrollLayer::init() { return TouchChainNode::init(); }

// Lays the sections out from the top down: cursor is the lower edge of what has been placed, and
// actualHeight sums the same heights for scrolling. With an area of 500, a heading of 36 and a row
// of 50, cursor goes to 464 and then 414, while actualHeight grows from 2 to 88. Cursor may fall
// below zero when the content is taller than the area.
void SuperBeastEvolutionAttrScrollLayer::setMonsterId(int32_t monsterId, int32_t areaHeight) {
    topBorder = 1;
    bottomBorder = 1;
    width = getContentSize().width;
    setScrollArea({width, static_cast<float>(areaHeight)}, {0, 1});
    height = static_cast<float>(areaHeight) + 1;
    int32_t cursor = areaHeight;
    // Starts at 2 for the top and bottom borders of 1 each.
    actualHeight = 2;
    qualities.clear();

    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    // Without an owned beast of this id the list stays empty, but is still resized to its borders.
    if (!owned) return resize();
    // With no temporary evolve property, the list starts one quality above the beast's own;
    // otherwise it starts at its own. A beast of quality 3 thus begins at 4 in the first case and
    // at 3 in the second.
    const int32_t first = owned.beast->getQuality() + (owned.beast->getTmpEvolveProperty().empty() ? 1 : 0);
    for (int32_t quality = first; quality >= 0; --quality) {
        const auto section = SuperBeastConfig::getSuperBeastConfig(
            SuperBeastConfig::getSuperBeastIdByTypeAndQuality(owned.beast->getBeastId(), quality));
        // A quality without a config or without effects gets no heading and no rows, and is left
        // out of qualities; this also covers a first quality that has no config.
        if (!section || section->getNumEffect() < 1) continue;
        qualities.push_back(quality);
        engine::Widget* heading = nullptr;
        addEmptyTipWidget(container, &poolWidgets_, heading, "");
        if (heading) {
            game::beast::setTipText(heading, tr("144543", tr(section->getName()), section->getNumEffect()));
            heading->setScale(kAttrHeadingScale);
            // The scaled height is cut to a whole number once and used for both cursor and
            // actualHeight, so the two stay in step: 45 * 0.9 = 40.5 counts as 40 in each.
            const auto tipHeight = static_cast<int32_t>(game::beast::tipHeight(heading) * kAttrHeadingScale);
            cursor -= tipHeight;
            actualHeight += static_cast<float>(tipHeight);
            // The text is placed by its middle, half its height above the new cursor.
            game::beast::placeTipText(
                heading, {width * 0.5f, static_cast<float>(cursor) + static_cast<float>(tipHeight) * 0.5f});
        }
        // Counting starts anew in each section, so its title row has Image_bg02, the first effect
        // Image_bg01, and so on in turn.
        int32_t number = 1;
        // Adds one row under the last and moves the cursor past it; a row that cannot be made
        // takes no space and no number. The raw flag is false for the title row, whose name is a
        // text key, and true for effects, whose names are already translated.
        const auto addRow = [&](const std::string& name, const std::string& low, const std::string& high, bool raw) {
            engine::Widget* row = game::beast::addLayout(container, kAttrRowLayout, engine::Vec2{});
            if (!row) return;
            const auto rowHeight = static_cast<int32_t>(row->getContentSize().height);
            cursor -= rowHeight;
            actualHeight += static_cast<float>(rowHeight);
            row->setPosition({0, static_cast<float>(cursor)});
            game::ui::setMultiLineText(row, "Label_10", name, {.raw = raw});
            game::ui::fill(row,
                           {Fill::text("Label_11", low), Fill::text("Label_12", high),
                            Fill::shown("Image_bg01", number % 2 == 0), Fill::shown("Image_bg02", number % 2 != 0)});
            ++number;
        };
        addRow("144539", tr("144544"), tr("144540"), false);
        for (const game::beast::EffectEntry& entry : game::beast::effectEntries(section->getListEffect(), 3)) {
            const auto effect = EffectDesc::getEffectDesc(entry.id);
            addRow(tr(effect->getName()), effect->getEffectText(entry.values[0]),
                   effect->getEffectText(entry.values[1]), true);
        }
    }
    // Has to follow the loop, since actualHeight is complete only now.
    resize();
    scrollView->setSwallowTouches(true);
}

// ---- The dialog ----------------------------------------------------------------------------------------------------

void SuperBeastEvolutionAttrDialog::showWindow(int32_t monsterId) {
    if (SuperBeastEvolutionAttrDialog* dialog = getPopupLayer()) dialog->showBuffWindow(monsterId);
}

SuperBeastEvolutionAttrDialog* SuperBeastEvolutionAttrDialog::getPopupLayer() {
    return popupOf<SuperBeastEvolutionAttrDialog>(ScreenId::SuperBeastEvolutionAttrDialog);
}

void SuperBeastEvolutionAttrDialog::closeLayer() { closeInScene(ScreenId::SuperBeastEvolutionAttrDialog); }

// Only the frame is set up here; the window waits for showBuffWindow, because its content depends
// on the beast's id.
bool SuperBeastEvolutionAttrDialog::init() { return initFrame(); }

void SuperBeastEvolutionAttrDialog::showBuffWindow(int32_t id) {
    monsterId = id;
    initWindow();
}

void SuperBeastEvolutionAttrDialog::initWindow() {
    if (!loadWindow(kLayout, kAttrWindowShare)) return;
    fill({Fill::key("Label_top", "144542"), Fill::key("Button_blue", "B100033")});
    list = SuperBeastEvolutionAttrScrollLayer::create();
    if (!list) return;
    const engine::Size window = ui_->getContentSize();
    // A window 800 high gives a list 640 high; the same height goes to setMonsterId below as the
    // area in which the rows are laid out.
    list->setContentSize({window.width, window.height - kAttrWindowRoom});
    ui_->addChild(list, kWindowListZOrder);
    list->setMonsterId(monsterId, static_cast<int32_t>(window.height - kAttrWindowRoom));
    list->setPositionY(kAttrListY);
    list->setTouchChainEnabled(true);
    list->onShow();
}

bool SuperBeastEvolutionAttrDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A touch outside the window is taken but does not close the dialog; only the two buttons do
    // that here.
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}, {"Button_blue", "", [] { closeLayer(); }}});
}
