#include "Classes/View/World/WorldTileWindows.h"

#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kRowHeight = 44;
constexpr float kBorder = 10;
constexpr float kTitleBand = 70;

/// "Swordsmen: 1,200" for each troop of a content map (troop id as text to a count).
std::vector<std::string> troopLines(const ValueMap& troops) {
    std::vector<std::string> lines;
    for (const auto& [id, count] : troops) {
        const auto arm = ArmDesc::table().find(string_to_long(id));
        lines.push_back((arm ? game::ui::getText(arm->getName()) : id) + ": " +
                        toThousandSeparatorString(count.asInt()));
    }
    return lines;
}

}  // namespace

void WorldPopupTileWindow::showWindow(const std::shared_ptr<TileData>& tile) { tile_ = tile; }

void WorldReinforceWindow::showWindow(const std::shared_ptr<AllianceWarData>& war) {
    if (!war) return;
    fill("300409",
         ui_get_string_with_arg_2("300410", toThousandSeparatorString(war->getMemberCount()),
                                  toThousandSeparatorString(war->getMemberLimit())),
         "B100177");
}

void WorldTroopWindowScrollLayer::showTroop(const std::shared_ptr<MarchQueue>& march) {
    showLines(march ? troopLines(march->getMarchContent()) : std::vector<std::string>());
}

void WorldTroopWindowScrollLayer::showTroop(const std::shared_ptr<TileData>& tile) {
    std::vector<std::string> lines;
    if (tile) lines.push_back(tile->getOccupiedName());
    showLines(lines);
}

void WorldTroopWindowScrollLayer::showLines(const std::vector<std::string>& lines) {
    width = getContentSize().width;
    height = getContentSize().height;
    // The rows begin below the title of the window that holds the list.
    topBorder = kTitleBand;
    bottomBorder = kBorder;
    container->removeAllChildren();
    actualHeight = std::max(kRowHeight * float(lines.size()) + topBorder + bottomBorder, height);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* row = engine::Text::create();
        row->init(lines[i], engine::fonts::kBody, 24);
        row->setAnchorPoint({0, 0.5f});
        row->setPosition({20, actualHeight - topBorder - kRowHeight * (float(i) + 0.5f)});
        container->addChild(row, 500);
    }
    resize();
}
