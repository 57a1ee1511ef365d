/*
 * Finds leaderboards in the configuration, turns a place of the rank data into display text and a
 * holder, and opens the board or profile behind a tap. The two portrait helpers work together:
 * showPortrait draws what it can at once and returns the name of an uploaded picture, and the
 * caller hands that name to applyStoredPortrait until it returns true. No state is kept here, so
 * the waiting name belongs to the caller.
 */
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Rank/RankData.h"
#include "Classes/Plugin/Value.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Rank/RankLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace game::rank {
namespace {

constexpr int32_t kPlayerKind = static_cast<int32_t>(RankTab::Player);
constexpr int32_t kAllianceKind = static_cast<int32_t>(RankTab::Alliance);

std::optional<int32_t> wholeNumber(const std::string& text) {
    int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so the whole text counts only if it
    // stopped at the end: "12" gives 12, while "12a", " 12", "+12" and a number too large for 32
    // bits give nothing.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

std::shared_ptr<RankDesc> findBoard(int32_t type, bool yearly) {
    for (const auto& board : ConfigManager::getInstance()->getRankDescs()) {
        // The type alone does not settle the board; the yearly flag must match too. The first
        // match in configuration order wins.
        if (board && board->getType() == type && board->isYear() == yearly) return board;
    }
    return nullptr;
}

std::vector<std::shared_ptr<RankDesc>> boardsOf(RankTab tab, bool yearly, bool featured) {
    // This vector is a copy, so erasing and sorting below leave the configuration's own list
    // alone. The board descriptions themselves are still shared.
    std::vector<std::shared_ptr<RankDesc>> boards = ConfigManager::getInstance()->getRankDescs();
    std::erase_if(boards, [&](const auto& board) {
        return !board || board->getTab() != tab || board->isYear() != yearly || (featured && board->getTop6() < 1);
    });
    // A stable sort keeps boards with the same card number in configuration order. The null boards
    // are already gone, which the sort needs because it reads through each pointer.
    if (featured) std::ranges::stable_sort(boards, {}, &RankDesc::getTop6);
    return boards;
}

std::string scoreText(RankDesc::ValueType type, const Value& point) {
    switch (type) {
        case RankDesc::ValueType::Integer: return toThousandSeparatorString(static_cast<long long>(point.asLongLong()));
        // Two decimals at all times: 3.14159 reads "3.14" and 2 reads "2.00".
        case RankDesc::ValueType::Decimal: return fmt::format("{:.2f}", point.asDouble());
        case RankDesc::ValueType::Seconds: return getTimeDiffDeviationString(point.asLongLong());
    }
    return "";
}

Holder holderOf(RankTab tab, const RankData& place) {
    return {.kind = static_cast<int32_t>(tab),
            .uid = place.getUID(),
            .allianceId = place.getAllianceId(),
            .customHead = place.getCustomHead(),
            .flagBanner1 = place.getFlagBanner1(),
            .flagBanner2 = place.getFlagBanner2(),
            .flagBanner3 = place.getFlagBanner3(),
            .head = place.getHead()};
}

std::string placeName(RankTab tab, const RankData& place) {
    switch (tab) {
        case RankTab::Alliance: return taggedName(place.getAllianceShortName(), place.getAllianceName());
        case RankTab::Player: return taggedName(place.getAllianceShortName(), place.getNickname());
    }
    return "";
}

std::optional<std::array<int32_t, 3>> flagParts(const std::string& shape, const std::string& colour,
                                                const std::string& icon) {
    const auto first = wholeNumber(shape);
    const auto second = wholeNumber(colour);
    const auto third = wholeNumber(icon);
    // All three parts or none, so that a flag is not drawn from a mix of new and old pieces: "4",
    // "2" and "" give nothing, and showFlag then leaves the pictures as they were.
    if (!first || !second || !third) return std::nullopt;
    return std::array<int32_t, 3>{*first, *second, *third};
}

bool showFlag(engine::Widget* group, const std::string& shape, const std::string& colour, const std::string& icon) {
    const auto parts = flagParts(shape, colour, icon);
    if (!group || !parts) return false;
    updateAllianceFlag(group, "Image_3", (*parts)[0], "Image_4", (*parts)[1], "Image_5", (*parts)[2]);
    return true;
}

std::string showPortrait(engine::Widget* group, const std::string& customHead, int32_t headId,
                         const std::string& owner) {
    std::string waitsFor;
    // Only an uploaded portrait that setCustomHead accepts is worth waiting for. In the other case
    // the built-in head is drawn and the empty name tells the caller that there is nothing to poll
    // for.
    if (!customHead.empty() && game::ui::setCustomHead(group, "Image_1", customHead, owner)) {
        waitsFor = customHead;
    } else {
        game::ui::setPlayerHead(group, "Image_1", headId, "");
    }
    // The border follows the head id even when the portrait is an uploaded one.
    game::ui::setPlayerBorder(group, "Image_2", headId, "");
    return waitsFor;
}

bool applyStoredPortrait(engine::Widget* group, const std::string& customHead) {
    const std::string file = customHeadFileName(customHead);
    // The empty name has to be ruled out before the file check, which would otherwise test the
    // bare "image/" path.
    if (!group || file.empty() || !ZEMFileUtil::isFileExist("image/" + file)) return false;
    ImageDownloadController::setImage(group, "Image_1", customHead);
    return true;
}

void openBoard(RankTab tab, int32_t type, const std::string& nameKey, bool yearly) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The board is asked for before the screen is shown. Without a board layer the request is
    // skipped, but the scene is still told to show it.
    if (RankLayer* board = scene->getRankLayer()) board->updateRank(tab, type, nameKey, yearly);
    scene->showRankLayer();
}

void openProfile(int32_t kind, const std::string& uid, const std::string& allianceId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (kind == kAllianceKind) {
        // The alliance screen gets its id in a separate call before it is shown, whereas the
        // lord's screen takes the uid in the call that shows it.
        if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
            profile->updateAllianceProfile(allianceId);
        scene->showAllianceManageProfileLayer();
    } else if (kind == kPlayerKind) {
        scene->showNewLordInfoLayer(uid);
    }
}

}  // namespace game::rank
