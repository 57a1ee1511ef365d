/*
 * Builds the names of shared pictures and music and picks gear colours from numbers such as a
 * type, rank or quality. The two table lookups check their range and have a fallback; the names
 * joined from a prefix and a number take any value.
 */
#include "Classes/Controller/ResourceController.h"

#include <array>

#include "Classes/Config/Alliance/AllianceNewsDesc.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/View/MainScene.h"

namespace {

// The order is the mapping: type 1 is wood_icon and type 6 is gold_icon, so entries must not be
// moved.
constexpr std::array<const char*, 6> kResourceIcons{"wood_icon",   "iron_icon",  "food_icon",
                                                    "silver_icon", "stone_icon", "gold_icon"};
// Indexed by quality minus 1: quality 1 is white and quality 5 is (255, 200, 0), while 0 or 6 gets
// the grey below.
constexpr std::array<engine::Color, 5> kGearColors{
    {{255, 255, 255, 255}, {105, 255, 135, 255}, {70, 175, 255, 255}, {200, 120, 255, 255}, {255, 200, 0, 255}}};
constexpr engine::Color kOtherGearColor{135, 135, 135, 255};
// The frames of quality 0 are icon_bg1 (square) and icon_bg7 (round).
constexpr int32_t kSquareFrameOffset = 1;
constexpr int32_t kRoundFrameOffset = 7;

}  // namespace

std::string ResourceController::getResourceSmallIcon(int32_t resourceType) {
    if (resourceType < 1 || resourceType > std::ssize(kResourceIcons)) return "";
    return kResourceIcons[resourceType - 1];
}

std::string ResourceController::getVipRankIcon(int32_t rank) { return "vip_rank_" + std::to_string(rank); }

std::string ResourceController::getNewTypeVipRankIcon(int32_t rank) { return "new_vip_rank_" + std::to_string(rank); }

std::string ResourceController::getAlliancePrivilegeIcon(int32_t rank) { return AllianceNewsDesc::getRankIcon(rank); }

// Qualities 0 to 5 give icon_bg1 to icon_bg6. A quality of 6 would give icon_bg7, which is the
// round frame of quality 0.
std::string ResourceController::getQualityBackground(int32_t quality) {
    return "icon_bg" + std::to_string(quality + kSquareFrameOffset);
}

std::string ResourceController::getQualityBackgroundCircle(int32_t quality) {
    return "icon_bg" + std::to_string(quality + kRoundFrameOffset);
}

std::string ResourceController::getEventRankIcon(int32_t rank) { return "rank" + std::to_string(rank) + "_icon"; }

std::string ResourceController::getBackgroundMusic() const {
    const MainScene* scene = controller::mainScene();
    // Without a main scene the city music is chosen.
    return scene && scene->getSceneMode() != MainScene::kCityMode ? "audio/world.mp3" : "audio/city.mp3";
}

engine::Color ResourceController::getGearColor(int32_t quality) {
    if (quality < 1 || quality > std::ssize(kGearColors)) return kOtherGearColor;
    return kGearColors[quality - 1];
}

ResourceController::ResourceController() = default;
ResourceController::~ResourceController() = default;
