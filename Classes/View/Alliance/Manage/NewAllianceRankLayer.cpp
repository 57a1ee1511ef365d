/*
 * Builds the read-only privilege table in two layers: the page adds the panel frame and a
 * scrolling list under the resource bar, and the list fills itself with a header and one row for
 * each configured privilege. Data goes one way, from AllianceRankConfig into the widgets, and both
 * layers answer false to every tap. The rows are measured while they are stacked, because a
 * wrapped name makes its row taller, and the sum of their heights becomes the scroll range.
 */
#include "Classes/View/Alliance/Manage/NewAllianceRankLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Config/Alliance/AllianceRankConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRankHeaderTitle[] = "135093";
constexpr int32_t kAllianceRankListPriority = 400;
// Ranks run from 1 to this count and index the two arrays below with rank - 1, so rank 1 is
// Image_13 in a row and Image_6 in the header.
constexpr int32_t kRankCount = 5;

/// The marks of ranks 1 to 5 in a row, and their icons in the header.
constexpr const char* kRankMarks[kRankCount] = {"Image_13", "Image_14", "Image_15", "Image_16", "Image_17"};
constexpr const char* kRankIcons[kRankCount] = {"Image_6", "Image_7", "Image_8", "Image_9", "Image_10"};

// A non-zero column means that the rank holds the privilege; any rank outside 1 to 4 reads the
// fifth column.
bool holds(const AllianceRankConfig& privilege, int32_t rank) {
    switch (rank) {
        case 1: return privilege.getRank1() != 0;
        case 2: return privilege.getRank2() != 0;
        case 3: return privilege.getRank3() != 0;
        case 4: return privilege.getRank4() != 0;
        default: return privilege.getRank5() != 0;
    }
}

void registerAllianceRankScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceRankLayer>(ScreenId::NewAllianceRankLayer);
}
// Exists for its initializer, which hands the registration function to ScreenRegistry during
// static initialization.
[[maybe_unused]] const bool kAllianceRankScreensRegistered = ScreenRegistry::family(&registerAllianceRankScreens);

}  // namespace

// The table

bool NewAllianceRankListLayer::init() {
    fitBetween(getUIResourceMenuHeight() + kHeaderRoom, kBottomRoom);
    addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, height - topBorder});
    if (header) {
        fill(header, {Fill::key("Label_4", kRankHeaderTitle)});
        for (int32_t rank = 1; rank <= kRankCount; ++rank) {
            fill(header, {Fill::image(kRankIcons[rank - 1], ResourceController::getAlliancePrivilegeIcon(rank))});
        }
    }
    // The rows come before resize() because addRows sets the actualHeight that the scroll range
    // depends on.
    addRows();
    resize();
    return true;
}

// Rows stack down from the top, each as tall as its wrapped name needs; every other one is striped.
void NewAllianceRankListLayer::addRows() {
    AllianceRankConfig::List privileges;
    AllianceRankConfig::getAllianceRankConfigs(privileges);
    float cursor = rowsTop();
    float total = 0;
    for (size_t k = 0; k < privileges.size(); ++k) {
        const auto& privilege = privileges[k];
        engine::Widget* row = nullptr;
        addWidget(container, row, kRowLayout);
        // A row that fails to load takes no height, yet k still advances, so the stripes follow
        // the place in the config.
        if (!VERIFY(row)) continue;
        rows.push_back(row);
        engine::Widget* stripe = ui_get_child_widget(row, "Image_12");
        auto* name = ui_get_child_text(row, "Label_19");
        float growth = 0;
        if (name) {
            // Measured before the text is set, so growth is only what the wrapping adds.
            const float before = name->getContentSize().height;
            name->setAutoSize(false);
            game::ui::setMultiLineText(name, privilege->getName());
            growth = std::max(0.0f, name->getContentSize().height - before);
        }
        float rowHeight = row->getContentSize().height + growth;
        if (VERIFY(stripe)) {
            stripe->setContentSize({stripe->getContentSize().width, stripe->getContentSize().height + growth});
            rowHeight = std::max(rowHeight, stripe->getContentSize().height);
            stripe->setVisible(k % 2 == 1);
        }
        cursor -= rowHeight;
        total += rowHeight;
        // Half the growth lifts the row inside its taller slot: with the cursor at 500, a height
        // of 40 and a growth of 30, the cursor drops to 430 and the row sits at 445.
        row->setPosition({0, cursor + growth / 2});
        for (int32_t rank = 1; rank <= kRankCount; ++rank) {
            fill(row, {Fill::shown(kRankMarks[rank - 1], holds(*privilege, rank))});
        }
    }
    // The content is as tall as the rows really are, so a wrapped name never pushes the last row out of reach.
    actualHeight = topBorder + bottomBorder + total;
}

bool NewAllianceRankListLayer::onClick(engine::Touch*) { return false; }

// The screen

bool NewAllianceRankLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, root, visibleSize_);
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()},
                           kAllianceRankListPriority);
    if (list) list->onShow();
    return true;
}

bool NewAllianceRankLayer::onClick(engine::Touch*) { return false; }
