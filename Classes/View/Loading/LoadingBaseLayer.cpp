/*
 * Puts together the picture shown while the game starts and reads ahead pictures and animations
 * for what follows. loadResources() has to come before initBackground(), because the sprites take
 * their frames by name from the sheets it registers. initBackground() makes empty sprites and
 * passes on to doUpdateLoadingPicture(), which can run again when the picture changes but builds
 * the bar and particles a single time. showPercent() then slides the bar's stencil. The animations
 * load one after another on the side, linked through armatureIndex, and the destructor queues the
 * release of the sheets.
 */
#include "Classes/View/Loading/LoadingBaseLayer.h"

#include <fmt/format.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"

using engine::Vec2;

namespace {

// An upper bound: the scan tries indices 0 to 9 and ends at the first sheet that does not exist.
constexpr int32_t kLoadingSheets = 10;
constexpr const char* kCityPictures[] = {"ui/new/city_1_up.png", "ui/new/city_1.png", "ui/new/city_2_up.png",
                                         "ui/new/city_2.png", "ui/new/city_3.png"};
// Each name stands for three files: "main_chest" gives ui/new/main_chest0.png,
// ui/new/main_chest0.plist and ui/new/main_chest.csb.
constexpr const char* kArmatures[] = {"shenmiliwu",
                                      "main_chest",
                                      "ani_task_01",
                                      "right_mission_01",
                                      "build_free_ani",
                                      "coffers_animation",
                                      "ani_102500_1",
                                      "ani_100200_1",
                                      "BuildingComplete_animation",
                                      "ani01_vez_yingdao",
                                      picture::kJsonExchange1,
                                      "guide_arrows_b",
                                      "interface_new_01",
                                      "casino_ui_animation",
                                      "ani_101800_1"};

// Higher values draw in front. The background at 98 lies under the rear particles at 99, the
// character at 100 covers both, and the front particles at 103 cover the character. The bar's
// parts, the logo and the version label follow above.
enum ZOrder : int32_t {
    kParticleBehind = 99,
    kBackground = 98,
    kRole = 100,
    kEmpty = 101,
    kParticleFront = 103,
    kBarBase = 201,
    kBarClip = 202,
    kBarLight = 203,
    kLogo = 204,
    kVersion = 400,
};

/// At least this much of the bar always shows, in points.
constexpr float kBarMinimum = 100;
// The light's x is the stencil's x plus kLightShare times the bar's width, less this. The light is
// anchored at its right edge, so that x is where it ends.
constexpr float kLightOffset = 50;
constexpr float kLightShare = 1.5f;
constexpr float kVersionBelowTop = 40;
constexpr float kLogoShare = 0.75f;
constexpr float kNarrowScreen = 1.4f;
constexpr float kNarrowLogoDrop = 60;

// Looks the path up through getResourcePath() first, so callers pass paths relative to the
// resources.
bool exists(const std::string& path) {
    return ThreadSafeFileUtils::getInstance()->isFileExist(ThreadSafeFileUtils::getInstance()->getResourcePath(path));
}

std::string loadingSheet(int32_t index) { return fmt::format("plist/loading-{}.plist", index); }

// Gives null when no sprite comes of the frame name, so callers test the result before using it.
engine::Sprite* frameSprite(const char* frame, Vec2 anchor) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setAnchorPoint(anchor);
    return sprite;
}

}  // namespace

// Gathers what exists, decodes the pictures in one batch, then registers the sheets' frames and
// starts the animation chain.
void LoadingBaseLayer::loadResources() {
    std::vector<std::pair<std::string, std::string>> sheets;
    std::vector<std::string> pictures;
    // A gap ends the scan: with sheets 0, 1 and 3 present, 0 and 1 are loaded. releaseResources()
    // scans the same way, so the two must change together.
    for (int32_t i = 0; i < kLoadingSheets && exists(loadingSheet(i)); ++i) {
        sheets.emplace_back(loadingSheet(i), fmt::format("plist/loading-{}.pvr.ccz", i));
        pictures.push_back(sheets.back().second);
    }
    for (const char* picture : kCityPictures) {
        if (exists(picture)) pictures.emplace_back(picture);
    }
    // The scene's first frame needs them all: they are decoded side by side.
    engine::TextureCache::getInstance()->addImages(pictures);
    // Comes after addImages(), so the frames are registered once their textures have been decoded.
    for (const auto& [plist, texture] : sheets) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
    }
    armatureIndex = 0;
    loadNextArmature();
}

// releaseResources() is static, so the queued call does not need the layer that is being destroyed
// here. Without a scheduler nothing is queued.
LoadingBaseLayer::~LoadingBaseLayer() {
    // The caches would keep what the loading scene read for as long as the game runs. Its sprites go after this body
    // and any layer of the next frame has taken what it draws, so the sheets are let go then.
    if (auto* scheduler = engine::Scheduler::findInstance()) scheduler->runOnMainThread(&releaseResources);
}

// Frames go before textures: a texture that just the cached frames refer to can count as unused
// only after they are dropped.
void LoadingBaseLayer::releaseResources() {
    for (int32_t i = 0; i < kLoadingSheets && exists(loadingSheet(i)); ++i) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(loadingSheet(i));
    }
    engine::TextureCache::getInstance()->removeUnusedTextures();
#ifdef __GLIBC__
    // The start-up freed its largest blocks just now; the allocator would keep their pages for the rest of the game.
    malloc_trim(0);
#endif
}

// Starts at most one load per call and returns with armatureIndex still on that animation. The
// callback moves the index on and calls back in here, so the files load one at a time until the
// list ends.
void LoadingBaseLayer::loadNextArmature() {
    // Missing animations are skipped; the chain runs beside the start-up and nothing waits for it.
    for (; armatureIndex < int32_t(std::size(kArmatures)); ++armatureIndex) {
        const std::string name = kArmatures[armatureIndex];
        const std::string picture = "ui/new/" + name + "0.png";
        if (!exists(picture)) continue;
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
            picture, "ui/new/" + name + "0.plist", "ui/new/" + name + ".csb", [this] { onUILoadingFinished(0); }, this);
        return;
    }
}

// Steps past the animation that has just loaded; without the step the chain would load the same
// one again.
void LoadingBaseLayer::onUILoadingFinished(float) {
    ++armatureIndex;
    loadNextArmature();
}

// The sprites start without a picture, and doUpdateLoadingPicture() fills and attaches them. If
// one cannot be made, the bar, particles and logo are not built either.
void LoadingBaseLayer::initBackground() {
    roleSprite_ = engine::Sprite::create();
    backgroundSprite_ = engine::Sprite::create();
    emptySprite_ = engine::Sprite::create();
    if (!roleSprite_ || !backgroundSprite_ || !emptySprite_) return;
    doUpdateLoadingPicture();
}

void LoadingBaseLayer::onLoadingPictureUpdated(engine::Payload) { doUpdateLoadingPicture(); }

// Can run repeatedly. A sprite that already has a parent just gets its new picture, and the rest
// is built once.
void LoadingBaseLayer::doUpdateLoadingPicture() {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("loading_renwu01.png")) {
        roleSprite_->setSpriteFrame(frame);
    }
    ImageDownloaderNode::downloadImage(backgroundSprite_, "loading_bg01", "");
    // The character has its frame by now, so initSprite() can scale it by a real height.
    for (auto [sprite, z] : {std::pair{backgroundSprite_, kBackground}, {roleSprite_, kRole}, {emptySprite_, kEmpty}}) {
        if (!sprite->getParent()) initSprite(sprite, z);
    }
    // The stencil doubles as the mark that the bar has been built.
    if (progressStencil_) return;
    initProgressSpr();
    addParticleUnderRole();
    addParticleBeforeRole();
}

// Scales the sprite to the screen's height and centres it, letting the width overflow or fall
// short. A picture 568 high on a screen 1136 high gets scale 2. A sprite without a picture has
// height 0 and keeps its scale, which avoids a division by zero.
void LoadingBaseLayer::initSprite(engine::Sprite* sprite, int32_t zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float height = sprite->getContentSize().height;
    if (height > 0) sprite->setScale(visible.height / height);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({visible.width / 2, visible.height / 2});
    addChild(sprite, zOrder);
}

// The filled bar stays still inside a clipping node, and a stencil of the same picture slides over
// it from the left. What the two share is the part that shows.
void LoadingBaseLayer::initProgressSpr() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* base = frameSprite("loading_dise01.png", {0, 0})) addChild(base, kBarBase);
    progressStencil_ = frameSprite("loading_baitiao02.png", {0, 0});
    engine::Sprite* bar = frameSprite("loading_baitiao02.png", {0, 0});
    progressLight_ = frameSprite("loading_liangdian03.png", {1, 0});
    // A missing frame ends the method here, so the logo is left out as well.
    if (!VERIFY(progressStencil_ && bar && progressLight_)) return;
    const float width = progressStencil_->getContentSize().width;
    // The position that showPercent() gives for 0 percent.
    progressStencil_->setPositionX(kBarMinimum - width);
    engine::ClippingNode* clip = engine::ClippingNode::create(progressStencil_);
    clip->addChild(bar);
    addChild(clip, kBarClip);
    progressLight_->setPositionX(progressStencil_->getPositionX() + kLightShare * width - kLightOffset);
    addChild(progressLight_, kBarLight);

    engine::Sprite* logo = frameSprite("loading_logo04.png", {0, 0});
    if (!VERIFY(logo)) return;
    // The logo is anchored at its bottom, so this puts its top edge at the top of the screen.
    float y = visible.height - logo->getContentSize().height;
    if (GlobalData::getInstance()->isVivuzUi()) {
        y = visible.height * kLogoShare;
        // Squat screens get a lower logo: 1024 by 768 has a ratio of about 1.33, so y is 768 - 60
        // = 708, while 960 by 640 has 1.5 and keeps 720.
        if (visible.height / visible.width < kNarrowScreen) y -= kNarrowLogoDrop;
    }
    logo->setPositionY(y);
    addChild(logo, kLogo);
}

// With a bar 640 wide, 50 percent puts the stencil at -320 and shows half. At 0 percent the plain
// result of -640 is raised to -540, which leaves 100 points showing. At 100 percent x is 0 and the
// light's right edge is at 910. Before the bar exists the call does nothing.
void LoadingBaseLayer::showPercent(float percent) {
    if (!progressStencil_ || !progressLight_) return;
    const float width = progressStencil_->getContentSize().width;
    const float x = std::max(kBarMinimum - width, (percent - 100) * 0.01f * width);
    progressStencil_->setPositionX(x);
    progressLight_->setPositionX(x + kLightShare * width - kLightOffset);
}

// An effect that cannot be created is left out without a message.
void LoadingBaseLayer::addParticle(Vec2 position, int32_t zOrder, float scale, const std::string& name) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create("ui/new/" + name + ".plist");
    if (!particles) return;
    particles->setPosition(position);
    particles->setScale(scale);
    addChild(particles, zOrder);
    particles->setVisible(true);
    particles->resetSystem();
}

// The first two effects stand in front of the character; the other three lie between it and the
// background.
void LoadingBaseLayer::addParticleUnderRole() {
    const float w = engine::Director::getInstance()->getVisibleSize().width;
    addParticle({450, 0}, kParticleFront, 1, "yan1");
    addParticle({640, 80}, kParticleFront, 1, "yan1");
    addParticle({550, 300}, kParticleBehind, 1, "yan1");
    addParticle({150, 400}, kParticleBehind, 1, "yan1");
    addParticle({w + 240, 200}, kParticleBehind, 1, "huoxing2");
}

// Both effects are placed beyond the right edge of the visible area.
void LoadingBaseLayer::addParticleBeforeRole() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addParticle({visible.width + 150, 0}, kParticleFront, 3, "huoxing1");
    addParticle({visible.width + 240, visible.height * 0.5f}, kParticleFront, 1.5f, "huoxing2");
}

void LoadingBaseLayer::initLoadingWidget() {
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    addWidget(this, versionWidget_, "new/ver_new_1", {0, h - kVersionBelowTop});
    // addWidget() hands the widget back through the member, which stays null when the layout could
    // not be built.
    if (!versionWidget_) return;
    versionWidget_->setLocalZOrder(kVersion);
    const std::string version = try_get_string_value(DeviceUtil::getInstance()->getDeviceInfo(), "app_version");
    fill(versionWidget_, {Fill::text("Label_1", "V " + version)});
}
