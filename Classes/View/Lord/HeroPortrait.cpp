/*
 * Picks one of three figures for a hero and steps down when the better one is not to be had:
 * model, then skeleton, then still picture. show() reads the avatar row into modelId, spine_ and
 * spineXY_, which the later steps rely on, so it has to come first. A missing file starts a
 * download and the method returns; the finished download enters again through onSpineDownloaded or
 * onSprite3dDownloaded. The node pointers double as state: null means that the figure is not up,
 * and the remove methods reset them so it can be built again.
 */
#include "Classes/View/Lord/HeroPortrait.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/SkeletonAnimation.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Model.h"
#include "Engine/Scene/Sprite.h"

namespace {

/// The camera that draws the heroes' models.
constexpr uint16_t kPortraitModelMask = 8;
constexpr double kPortraitFramesPerSecond = 30;
constexpr float kPortraitEntranceDelay = 0.2F;
constexpr float kPortraitIdlePause = 0.1F;
constexpr float kPortraitSkeletonDrop = 100;
constexpr float kPortraitWideScreen = 1.4F;
/// Where a skeleton without two offsets goes: off the screen.
constexpr float kPortraitLostX = -20;
constexpr float kPortraitLostY = -1000;
constexpr char kPortraitPlaceholder[] = "hero_show.png";
constexpr char kPortraitModelChild[] = "heroSprite3D";
constexpr char kPortraitIdle[] = "idle";

/// A frame range "first;last"; fewer than two parts give 0 and 0.
std::pair<int32_t, int32_t> frameRange(const std::string& text) {
    const std::vector<std::string> parts = getStringVectorFromString(text, ";");
    // The parts are read as decimals and cut to whole frames: "12.9;40" gives 12 and 40. Callers
    // take a last frame of 0 to mean that there is no such animation.
    if (parts.size() < 2) return {0, 0};
    return {static_cast<int32_t>(std::atof(parts[0].c_str())), static_cast<int32_t>(std::atof(parts[1].c_str()))};
}

engine::Action* animateFrames(engine::ModelAnimation* animation, std::pair<int32_t, int32_t> range) {
    return engine::AnimateModel::createWithFrames(animation, range.first, range.second, kPortraitFramesPerSecond);
}

}  // namespace

HeroPortrait::HeroPortrait(engine::Node* screen, Style style) : screen_(screen), style_(std::move(style)) {}

HeroPortrait::~HeroPortrait() = default;

engine::Layer* HeroPortrait::getModelLayer() {
    if (!modelLayer) {
        modelLayer = engine::Layer::create();
        modelLayer->setPosition3D({0, 0, 0});
        screen_->addChild(modelLayer);
    }
    return modelLayer;
}

void HeroPortrait::removeSkeleton() {
    if (heroSkeleton) heroSkeleton->removeFromParent();
    heroSkeleton = nullptr;
}

void HeroPortrait::removePlaceholder() {
    if (heroPlaceholder) heroPlaceholder->removeFromParent();
    heroPlaceholder = nullptr;
}

void HeroPortrait::removePicture() {
    if (heroImage) heroImage->removeFromParent();
    heroImage = nullptr;
}

void HeroPortrait::removeAll() {
    removeSkeleton();
    removePlaceholder();
    removePicture();
}

// An existing picture is kept as it is, so show() removes the old one first when the avatar may
// have changed.
void HeroPortrait::showPicture() {
    if (!heroImage && style_.makePicture) heroImage = style_.makePicture();
}

void HeroPortrait::show(const General& hero) {
    // Compared before head_ is overwritten. A new head gets its own download and retry, while
    // showing the same head again does not restart a fetch that has already failed to help.
    if (hero.getHead() != head_) modelRetried_ = modelFetched_ = false;
    head_ = hero.getHead();
    const auto avatar = AvatarHallConfig::getAvatarHallConfig(head_);
    spine_ = avatar ? avatar->getSpine() : "";
    spineXY_ = avatar ? avatar->getSpineXY() : "";
    // Without an avatar row the model keeps the id that it had.
    if (avatar) modelId = avatar->getModelId();
    if (heroModel && !heroModel->getChildren().empty()) {
        // Its entrance, still to come, would show the model that goes now.
        heroModel->stopAllActions();
        heroModel->removeAllChildren();
        heroModel = nullptr;
    }
    if (FunctionDesc::isOpen(hero::kHeroImageFeature) && LocalDataManager::getInstance()->isHeroUse3d() &&
        HeroModelConfig::getHeroModelConfig(modelId)) {
        removeAll();
        showHeroSprite();
    } else if (spine_.empty()) {
        removeSkeleton();
        removePlaceholder();
        // The picture follows the hero's avatar.
        removePicture();
        showPicture();
    } else {
        showHeroSpine();
    }
}

void HeroPortrait::showHeroSprite() {
    HeroController* heroes = HeroController::getInstance();
    const auto row = HeroModelConfig::getHeroModelConfig(modelId);
    if (!row) return;
    heroes->logHeroSprite(style_.logEvent, "load_Sprite_start");
    engine::ModelAnimation* animation = nullptr;
    heroModel = heroes->createSpriteModel(getModelLayer(), modelId, animation, style_.mode);
    modelAnimation = animation;
    if (heroModel) {
        modelRetried_ = modelFetched_ = false;
        modelLayer->setCameraMask(kPortraitModelMask, true);
        engine::Node* child = heroModel->getChildByName(kPortraitModelChild);
        heroes->logHeroSprite(style_.logEvent, "load_Sprite_finish");
        heroes->logHeroSprite(style_.logEvent, "load_Animation_start");
        if (style_.loop) {
            // The style holds a pointer to one of the row's getters; calling it on the row yields
            // the frame text. Without a usable range the model stays up, unanimated.
            const auto range = frameRange(((*row).*style_.loop)());
            if (range.second != 0 && modelAnimation && child) {
                child->runAction(engine::repeatForever(animateFrames(modelAnimation, range)));
            } else {
                heroes->logHeroSprite(style_.logEvent, "load_Animation_fail");
            }
        } else if (!modelAnimation || !child) {
            heroes->logHeroSprite(style_.logEvent, "load_Animation_fail");
        } else if (const auto entrance = frameRange(row->getAnimation4()); entrance.second == 0) {
            playHeroSpriteAni();
        } else {
            // Hidden through the 0.2 second delay and shown as the entrance starts. The delay runs
            // on heroModel, not on the child, so stopping heroModel's actions in show() cancels
            // it.
            child->setVisible(false);
            heroModel->runAction(
                engine::sequence(engine::delay(kPortraitEntranceDelay),
                                 engine::call([child = engine::Ref<engine::Node>(child), entrance, this] {
                                     child->setVisible(true);
                                     child->runAction(engine::sequence(animateFrames(modelAnimation, entrance),
                                                                       engine::call([this] { playHeroSpriteAni(); })));
                                 })));
        }
        heroes->logHeroSprite(style_.logEvent, "load_Sprite_end");
        return;
    }
    // The files are fetched once for the hero: a model that the download did not mend is not fetched for again.
    if (!modelFetched_) {
        const auto download = ImageDownloadController::downloadSprite3DResource(
            row->getName(), splitAtAny(row->getResImg(), ";"), style_.sprite3dNotice);
        if (download) {
            modelFetched_ = true;
            // The skeleton fills the wait; when the files are there, onSprite3dDownloaded clears
            // it and comes back here for another build.
            showHeroSpine();
            return;
        }
    }
    // Nothing is missing and the model still cannot be made: one more try, then the skeleton or the picture.
    if (!modelRetried_) {
        // Set before the notice goes out: the notice leads back here through onSprite3dDownloaded,
        // and an unset flag would let the two go round without end.
        modelRetried_ = true;
        notify(style_.sprite3dNotice);
        return;
    }
    if (spine_.empty()) {
        showPicture();
    } else {
        showHeroSpine();
    }
}

void HeroPortrait::playHeroSpriteAni() {
    const auto row = HeroModelConfig::getHeroModelConfig(modelId);
    engine::Node* child = heroModel ? heroModel->getChildByName(kPortraitModelChild) : nullptr;
    if (!row || !child || !modelAnimation) return;
    const auto a = frameRange(row->getAnimation1()), b = frameRange(row->getAnimation2());
    if (a.second == 0 && b.second == 0) return;
    // One missing range is filled by the other: with only {0, 30} in a, both halves of the loop
    // play 0 to 30; with {31, 60} in b as well, the two alternate.
    const auto first = a.second != 0 ? a : b;
    const auto second = b.second != 0 || a.second == 0 ? b : a;
    child->stopAllActions();
    child->runAction(engine::repeatForever(
        engine::sequence(engine::delay(kPortraitIdlePause), animateFrames(modelAnimation, first),
                         engine::delay(kPortraitIdlePause), animateFrames(modelAnimation, second))));
    HeroController::getInstance()->logHeroSprite(style_.logEvent, "load_Animation_finish");
}

void HeroPortrait::showHeroSpine() {
    // Comes before the early returns, so the picture goes even if the skeleton is still to be
    // fetched; showPicture below makes it again where the style wants it meanwhile.
    if (style_.skeletonReplacesPicture) removePicture();
    if (spine_.empty() || heroSkeleton) return;
    const auto task = ImageDownloadController::downloadSpineResource(spine_, style_.spineNotice);
    if (!task) {
        // With no task there is no download whose end could send this notice, so it is sent here
        // and the skeleton is added by onSpineDownloaded.
        notify(style_.spineNotice);
        return;
    }
    const std::string json = "ui/new/" + spine_ + ".json";
    if (engine::FileUtils::getInstance()->fullPathForFilename(json).empty()) {
        if (!style_.placeholderWhileDownloading) {
            showPicture();
        } else if (!heroPlaceholder) {
            heroPlaceholder = engine::Sprite::createWithSpriteFrameName(kPortraitPlaceholder);
            if (!heroPlaceholder) return;
            const engine::Size size = screen_->getContentSize();
            heroPlaceholder->setPosition({size.width / 2, size.height / 2});
            screen_->addChild(heroPlaceholder, style_.placeholderZOrder);
        }
        return;
    }
    addSkeleton(json, "ui/new/" + spine_ + ".atlas");
}

void HeroPortrait::onSpineDownloaded() {
    // A notice can arrive after a model or another skeleton has taken the place; adding one more
    // would show two figures.
    if (heroModel || heroSkeleton || spine_.empty()) return;
    addSkeleton("csb/" + spine_ + ".json", "csb/" + spine_ + ".atlas");
    if (heroSkeleton && style_.placeholderWhileDownloading) removePlaceholder();
}

void HeroPortrait::onSprite3dDownloaded() {
    // Clears heroSkeleton too, or the fallback to showHeroSpine would return early on it.
    removeAll();
    showHeroSprite();
}

void HeroPortrait::addSkeleton(const std::string& json, const std::string& atlas) {
    heroSkeleton = engine::SkeletonAnimation::createWithJsonFile(json, atlas, 1.0F);
    if (!heroSkeleton) return;
    screen_->addChild(heroSkeleton, style_.skeletonZOrder);
    const engine::Size size = screen_->getContentSize();
    const std::vector<std::string> offsets = getStringVectorFromString(spineXY_, ";");
    if (offsets.size() == 2) {
        // Wide means height over width below 1.4: 768 by 1024 gives 1.33 and counts, 640 by 1136
        // gives 1.78 and does not. The width test keeps out a division by zero.
        const bool wide = size.width > 0 && size.height / size.width < kPortraitWideScreen;
        const float drop = !style_.dropOnWideScreensOnly || wide ? kPortraitSkeletonDrop : 0;
        // On a 768 by 1024 screen, offsets "10;-50" with the drop give x = 384 + 10 = 394 and y =
        // 512 - 50 - 100 = 362.
        heroSkeleton->setPosition({size.width / 2 + static_cast<float>(std::atoi(offsets[0].c_str())),
                                   size.height / 2 + static_cast<float>(std::atoi(offsets[1].c_str())) - drop});
    } else {
        heroSkeleton->setPosition({size.width / 2 + kPortraitLostX, size.height / 2 + kPortraitLostY});
    }
    heroSkeleton->setAnimation(0, kPortraitIdle, true);
}

// Adds to the present angle, so calls of 10 and 15 degrees turn it by 25.
void HeroPortrait::turn(float degrees) {
    if (!heroModel) return;
    const engine::Vec3 rotation = heroModel->getRotation3D();
    heroModel->setRotation3D({rotation.x, rotation.y + degrees, rotation.z});
}
