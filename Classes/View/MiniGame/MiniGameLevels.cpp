/*
 * Holds the puzzle's shared rules as free functions without state of their own: they read configs,
 * the activity's level records and the player's buildings at each call. Config texts are split on
 * "|" into entries and on ";" into fields, and too few fields give zeros rather than an error.
 * Progress, chest marks and the current level all rest on isLevelPassed, which first resolves a
 * level's replacement. The rest are small screen helpers for notices, guide steps, pictures and
 * the main scene's menus.
 */
#include "Classes/View/MiniGame/MiniGameLevels.h"

#include <algorithm>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LayoutReader.h"

namespace game::minigame {
namespace {

// Compared with a level's whole icon text, so the same icons in another order do not make a chest.
constexpr char kChestIcons[] = "outpost_new_1|outpost_new_2|outpost_new_3";
/// The style of a notice that stands alone.
constexpr int32_t kNoticeStyle = 2;

// A type of 0 stands for no requirement read.
struct Requirement {
    int32_t type = 0;
    int32_t level = 0;
};

// "403;12" gives type 403 and level 12, and further fields are ignored. With fewer than two fields
// both stay 0, which isRequirementMet answers with false.
Requirement requirementOf(const std::string& text) {
    const std::vector<std::string> parts = string_split(text, ";");
    if (parts.size() < 2) return {};
    return {string_to_long(parts[0]), string_to_long(parts[1])};
}

// Null when the layer is null or is not a touch chain node, so the callers need a single check.
TouchChainNode* sceneNode(auto* layer) { return dynamic_cast<TouchChainNode*>(layer); }

}  // namespace

// "120;-40|300;10" gives (120, -40). The empty check comes first because front() on an empty
// vector is undefined.
engine::Vec2 pointOf(const std::string& text) {
    const std::vector<std::string> points = string_split(text, "|");
    const std::vector<std::string> parts = string_split(points.empty() ? "" : points.front(), ";");
    if (parts.size() < 2) return {};
    return {static_cast<float>(string_to_long(parts[0])), static_cast<float>(string_to_long(parts[1]))};
}

// Follows one replacement only: if the replacing level names another in turn, that one is not
// looked up. An id without a config stands for itself.
int32_t effectiveLevelId(int32_t levelId) {
    const auto level = PizzleSelectConfig::getPizzleSelectConfig(levelId);
    return level && level->getReplaceLv() > 0 ? level->getReplaceLv() : levelId;
}

// The record's existence is what counts; its score is not looked at.
bool isLevelPassed(int32_t levelId) {
    return ActivityDataManager::getInstance()->getMiniGameDataById(effectiveLevelId(levelId)) != nullptr;
}

bool isRequirementMet(const std::string& requirement) {
    const Requirement need = requirementOf(requirement);
    if (need.type == 0) return false;
    const auto& buildings = BuildingDataManager::getInstance()->getBuildings();
    // One building must match both parts. For "403;12", a building of item 403 at level 12 or 13
    // is enough, while level 11 is not, whatever other buildings have.
    return std::ranges::any_of(buildings, [&need](const auto& entry) {
        return entry.second->getItemId() == need.type && entry.second->getLevel() >= need.level;
    });
}

int32_t requiredLevel(const std::string& requirement) { return requirementOf(requirement).level; }

ChapterProgress chapterProgress(const PuzzleOverviewConfig& chapter) {
    const std::vector<std::string> entries = string_split(chapter.getContent(), "|");
    // The floor of 1 keeps an empty chapter from counting as complete, as 0 >= 1 is false, and
    // lets callers divide by the total.
    ChapterProgress progress{0, std::max<int32_t>(1, static_cast<int32_t>(entries.size()))};
    for (const std::string& entry : entries) {
        const int32_t id = string_to_long(entry);
        // An entry without a level row adds to the total but never to the passed ones. Three
        // entries, one of them without a row and the others passed, give 2 of 3, so the chapter
        // stays incomplete.
        if (PizzleSelectConfig::getPizzleSelectConfig(id) && isLevelPassed(id)) ++progress.passed;
    }
    return progress;
}

bool isChestLevel(const PizzleSelectConfig& level) { return level.getIcon() == kChestIcons; }

void sortByLevelOrder(std::vector<std::string>& levelIds) {
    // Stable, so levels of equal order keep the sequence of the input.
    std::ranges::stable_sort(levelIds, [](const std::string& a, const std::string& b) {
        const auto first = PizzleSelectConfig::getPizzleSelectConfig(string_to_long(a));
        const auto second = PizzleSelectConfig::getPizzleSelectConfig(string_to_long(b));
        // A level with a row comes before one without. Two without compare as equal, which keeps
        // the comparison consistent, as the sort demands.
        if (!first || !second) return first != nullptr && second == nullptr;
        return first->getOrder() < second->getOrder();
    });
}

int32_t currentLevelId(int32_t previous) {
    std::vector<std::string> all;
    for (const auto& [id, chapter] : PuzzleOverviewConfig::getPuzzleOverviewConfigs()) {
        for (std::string& entry : string_split(chapter->getContent(), "|")) all.push_back(std::move(entry));
    }
    // Sorted by the listed levels' own order; replacements are resolved only afterwards, in the
    // loop.
    sortByLevelOrder(all);
    for (const std::string& entry : all) {
        // The returned id is the replacement's. isLevelPassed resolves it once more, which changes
        // nothing as long as a replacement has none of its own.
        const int32_t id = effectiveLevelId(string_to_long(entry));
        if (!isLevelPassed(id)) return id;
    }
    return previous;
}

void showStoreConfirm() {
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "D5120011",
        engine::call([] { VAZIZO::getInstance()->openUrl(GameUser::getInstance()->getStoreUrl()); }),
        {.okText = "B100033", .cancelText = "B100034"});
}

void showClosedNotice() { UIManager::getInstance()->showInfo("", game::ui::getText("W10006"), "", kNoticeStyle); }

// A build of 0 is below any positive version, so enterMap then shows the store prompt for such
// chapters.
int32_t appBuild() { return try_get_int_value(DeviceUtil::getInstance()->getDeviceInfo(), "app_build"); }

bool isGuideStepOn(const TouchChainNode& screen, const char* word, std::vector<std::string>* area) {
    std::vector<std::string> pieces;
    if (!uiLimitedGuideButton(screen, &pieces) || pieces.size() < 2) return false;
    // The word may stand anywhere within the second piece. Once there are two pieces, the area is
    // filled even if the word does not match; on the earlier return it is left untouched.
    const bool on = pieces[1].find(word) != std::string::npos;
    if (area) *area = std::move(pieces);
    return on;
}

void showPicture(engine::Sprite* sprite, const std::string& picture, const std::string& interim) {
    if (!sprite) return;
    if (game::ui::isServedImage(picture)) {
        ImageDownloaderNode::downloadImage(sprite, picture, interim);
    } else {
        ImageDownloaderNode::doSetImage(sprite, picture);
    }
}

void readPicturesAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& layouts) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> names;
    for (const std::string& picture : pictures) {
        // Served pictures are skipped, as showPicture downloads them instead of reading them from
        // the app.
        if (picture.empty() || game::ui::isServedImage(picture)) continue;
        // The frame of the name, or else the app's file, as the image node takes them.
        const std::string frame = picture + ".png";
        names.push_back(frames->hasPicture(frame) ? frame : "ui/new/" + frame);
    }
    for (const std::string& layout : layouts) {
        const std::vector<std::string> shown = engine::LayoutReader::getInstance()->getPictures(layoutPath(layout));
        names.insert(names.end(), shown.begin(), shown.end());
    }
    // One call with all names, so that they can be read side by side.
    frames->readAhead(names);
}

void setBottomMenuShown(bool shown) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (TouchChainNode* menu = scene ? sceneNode(scene->getMenuBottomLayer()) : nullptr) {
        menu->setVisible(shown);
        // Showing the menu also turns its touches on; hiding it leaves the touch state alone.
        if (shown) menu->setTouchChainEnabled(true);
    }
}

void setTopMenuShown(bool shown) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Changes visibility only, with no effect on the bar's touches.
    if (TouchChainNode* bar = scene ? sceneNode(scene->getUIMenuTopLayer()) : nullptr) bar->setVisible(shown);
}

}  // namespace game::minigame
