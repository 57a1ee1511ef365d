/*
 * Finds the files of an armature, registers them with the engine's caches and shows the armature
 * as a child node. init decides between shipped and downloaded files, and resetArmature builds
 * from whichever is available. A finished download comes in through onArmatureDownload, which
 * releases the old files, rebuilds and replays the last movement. Single-sheet and downloaded
 * armatures are counted per name and plist in a table that the widgets share, and
 * removeCacheResource unloads files by that count.
 */
#include "Classes/View/Widget/ArmatureWidget.h"

#include <unordered_map>

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace {

/// Armature name -> frame list -> the number of widgets that loaded it. A count that falls to 0 stays.
struct ArmatureResourceCounts {
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t>> counts;
};

// The lookup inserts an empty map for a new name, so callers can count up without checking first.
// It returns a reference because they change the stored counts through it.
std::unordered_map<std::string, int32_t>& countsOf(const std::string& name) {
    return engine::processState<ArmatureResourceCounts>().counts[name];
}

// The files of an armature: "%s" is its name and "%d" a sheet's number, from 0.
constexpr const char* kShippedLayout = "ui/new/%s.csb";
constexpr const char* kShippedPicture = "ui/new/%s0.png";
constexpr const char* kShippedPlist = "ui/new/%s0.plist";
constexpr const char* kShippedSheetPicture = "ui/new/%s%d.png";
constexpr const char* kShippedSheetPlist = "ui/new/%s%d.plist";
constexpr const char* kDownloadedLayout = "csb/%s.csb";
constexpr const char* kDownloadedPicture = "csb/%s0.png";
constexpr const char* kDownloadedPlist = "csb/%s0.plist";

// The name goes in first, then the sheet number if the pattern has one: "ui/new/%s%d.png" with
// "casino_hero_3" and 2 gives "ui/new/casino_hero_32.png". Every pattern must contain "%s", since
// replacing at a position that was not found throws.
std::string fileOf(std::string_view pattern, const std::string& name, int32_t sheet = 0) {
    std::string path(pattern);
    path.replace(path.find("%s"), 2, name);
    if (const size_t number = path.find("%d"); number != std::string::npos)
        path.replace(number, 2, std::to_string(sheet));
    return path;
}

/// The sheet count that a name such as "casino_hero_3" ends with.
int32_t sheetsNamedIn(const std::string& name) { return string_to_long(name.substr(name.rfind('_') + 1)); }

bool armatureExists(const std::string& path) { return ThreadSafeFileUtils::getInstance()->isFileExist(path); }
std::string fullPath(const std::string& path) { return ThreadSafeFileUtils::getInstance()->fullPathForFilename(path); }

bool hasArmatureData(const std::string& name) {
    return engine::ArmatureDataManager::getInstance()->getArmatureData(name) != nullptr;
}

bool registerFiles(const std::string& picture, const std::string& plist, const std::string& layout) {
    return engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(picture, plist, layout);
}

// Frames and texture sit in two separate caches, so each has to be dropped on its own.
void unloadSheet(const std::string& plist, const std::string& picture) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    engine::TextureCache::getInstance()->removeTextureForKey(picture);
}

/// The MD5 that the content server lists for a downloadable file; empty when it lists none.
std::string expectedMd5(const std::string& key) { return LoadingController::getInstance()->findMD5(key).value_or(""); }

bool isArmatureDownloaded(const std::string& name, int32_t sheets) {
    return ArmatureDownloadController::isArmatureDownloaded(name, sheets);
}

}  // namespace

ArmatureWidget* ArmatureWidget::create(const std::string& name) { return create(name, name); }

ArmatureWidget* ArmatureWidget::create(const std::string& name, const std::string& downloadName) {
    // The sheet count of 0 leaves the choice to resetArmature: sheets numbered by the name for the
    // casino armatures, one sheet for the others.
    return create(fileOf(kShippedPicture, name), fileOf(kShippedPlist, name), name, downloadName, 0);
}

ArmatureWidget* ArmatureWidget::create(const std::string& picture, const std::string& plist, const std::string& name,
                                       const std::string& downloadName, int32_t sheetCount) {
    auto* widget = engine::make<ArmatureWidget>();
    widget->init(picture, plist, name, downloadName, sheetCount);
    return widget;
}

bool ArmatureWidget::isShipped(const std::string& name) {
    // The layout counts as well as the sheet: a picture and plist without their ".csb" do not make
    // a shipped armature.
    return !name.empty() && armatureExists(fileOf(kShippedLayout, name)) &&
           armatureExists(fileOf(kShippedPicture, name)) && armatureExists(fileOf(kShippedPlist, name));
}

void ArmatureWidget::whenSheetRead(const std::string& name, const engine::Tracked* owner, std::function<void()> then) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::string picture = fileOf(kShippedPicture, name);
    // The texture is looked up under the same relative path that the asynchronous read is given
    // below.
    if (!isShipped(name) || textures->getTextureForKey(picture)) return then();
    textures->addImageAsync(
        picture, [then = std::move(then)](engine::Texture*) { then(); }, owner);
}

void ArmatureWidget::readSheetAhead(const std::string& name) {
    if (isShipped(name)) engine::TextureCache::getInstance()->addImagesAsync({fileOf(kShippedPicture, name)});
}

// The paths are empty unless a single sheet or a download was built, so widgets made through
// addSheets release nothing here.
ArmatureWidget::~ArmatureWidget() { removeCacheResource(armatureName_, cachedPlistPath_, cachedPngPath_); }

bool ArmatureWidget::init(const std::string& picture, const std::string& plist, const std::string& name,
                          const std::string& downloadName, int32_t sheetCount) {
    pngFile_ = picture;
    plistFile_ = plist;
    armatureName_ = name;
    cachedPlistPath_.clear();
    cachedPngPath_.clear();
    tint_.clear();
    sheetCount_ = sheetCount;
    playTag_ = 0;
    downloadName_ = downloadName;
    downloadEvent_ = kDownloadEventPrefix + downloadName;

    const std::string md5 = expectedMd5(fileOf(kDownloadedLayout, downloadName));
    // A download is needed only when the server lists a hash for the layout and it differs from
    // that of the shipped layout. No listed hash, or an equal one, keeps the shipped files.
    needsDownload_ = !downloadName.empty() && !md5.empty() &&
                     md5 != ThreadSafeFileUtils::getInstance()->md5(fullPath(fileOf(kShippedLayout, name)));
    // With nothing to download, a layout shipped under the download name takes precedence, and its
    // files replace the picture and plist passed in. When both names are equal, this yields the
    // standard paths of that name.
    if (!needsDownload_ && armatureExists(fileOf(kShippedLayout, downloadName))) {
        pngFile_ = fileOf(kShippedPicture, downloadName);
        plistFile_ = fileOf(kShippedPlist, downloadName);
        armatureName_ = downloadName;
    }

    ready_ = false;
    usingDownload_ = false;
    // Has to come before resetArmature, which may start the download that this notification ends,
    // or find it finished and stop observing again.
    if (needsDownload_) observe(this, downloadEvent_, &ArmatureWidget::onArmatureDownload);
    resetArmature();
    return true;
}

// Rebuilds the armature from the state that init left. A finished download is used alone;
// otherwise the download is started and the shipped files are shown meanwhile. It does not start a
// movement, so a caller that wants the old one back has to call play afterwards, as
// dowhenAllResourceDownload does.
void ArmatureWidget::resetArmature() {
    if (armature_) removeChild(armature_, true);
    armature_ = nullptr;
    ready_ = false;
    usingDownload_ = false;

    if (needsDownload_) {
        if (isArmatureDownloaded(downloadName_, sheetCount_)) {
            if (buildFromDownload()) createArmature(downloadName_);
            // Returns even if the build failed, so a finished download is not replaced by the
            // shipped armature.
            return;
        }
        ArmatureDownloadController::downloadArmature(downloadName_, downloadEvent_, sheetCount_);
    }
    const std::string& name = armatureName_;
    if (pngFile_.empty() || plistFile_.empty() || name.empty()) return;

    // An explicit count comes first, before the name is looked at.
    if (sheetCount_ >= 2) {
        addSheets(name, sheetCount_, false);
        createArmature(name);
    } else if (name.find("casino_monster_") != std::string::npos || name.find("casino_hero") != std::string::npos) {
        if (!armatureExists(fileOf(kShippedLayout, armatureName_))) return;
        // "casino_hero_3" registers the sheets 0, 1 and 2, because the number at the end of the
        // name is the sheet count.
        addSheets(name, sheetsNamedIn(name), true);
        createArmature(name);
    } else if (buildSingleSheet(name)) {
        createArmature(name);
    }
}

bool ArmatureWidget::buildFromDownload() {
    ArmatureDownloadController::addArmature(downloadName_, sheetCount_);
    usingDownload_ = true;
    // Without data the subscription stays, so a later notification can try again. Once the data is
    // there, no further one is needed.
    if (!hasArmatureData(downloadName_)) return false;
    stopObserving(this, downloadEvent_);
    cachedPlistPath_ = ZEMFileUtil::fullPathForFilename(fileOf(kDownloadedPlist, downloadName_));
    cachedPngPath_ = ZEMFileUtil::fullPathForFilename(fileOf(kDownloadedPicture, downloadName_));
    // Counted like a shipped sheet, so that the last widget to go unloads it.
    ++countsOf(armatureName_)[cachedPlistPath_];
    return true;
}

void ArmatureWidget::addSheets(const std::string& name, int32_t sheets, bool needAll) const {
    if (sheets < 1) return;
    // With three sheets this asks for "NAME2.plist": sheets are registered in ascending order, so
    // the last one stands for the whole set. Armatures whose count comes from their name skip this
    // test.
    if (sheetCount_ >= 2 && engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
                                fullPath(fileOf(kShippedSheetPlist, name, sheets - 1)))) {
        return;
    }
    const std::string layout = fullPath(fileOf(kShippedLayout, name));
    for (int32_t i = 0; i < sheets; ++i) {
        const std::string picture = fullPath(fileOf(kShippedSheetPicture, name, i));
        const std::string plist = fullPath(fileOf(kShippedSheetPlist, name, i));
        // A sheet without a picture path is passed over and the loop goes on. With needAll the
        // plist and layout paths must be there too.
        if (picture.empty() || (needAll && (plist.empty() || layout.empty()))) continue;
        registerFiles(picture, plist, layout);
    }
}

bool ArmatureWidget::buildSingleSheet(const std::string& name) {
    // Gives back the count from an earlier build first, so that a repeated reset does not count
    // this widget twice.
    removeCacheResource(armatureName_, cachedPlistPath_, cachedPngPath_);
    cachedPlistPath_ = plistFile_;
    cachedPngPath_ = pngFile_;
    const std::string layout = fileOf(kShippedLayout, armatureName_);
    if (!armatureExists(pngFile_) || !armatureExists(plistFile_) || !armatureExists(layout)) return false;
    registerFiles(pngFile_, plistFile_, layout);
    // Counted only after the file checks, and under the same name and plist that
    // removeCacheResource looks up.
    ++countsOf(armatureName_)[cachedPlistPath_];
    // The result of registerFiles is not used; whether the data is really there decides.
    return armatureExists(fileOf(kShippedLayout, name)) && hasArmatureData(name);
}

void ArmatureWidget::createArmature(const std::string& name) {
    armature_ = engine::Armature::create(name);
    if (!armature_) return;
    // A rebuilt armature is a new object, so the remembered anchor has to be applied again.
    if (anchorSet_) armature_->setAnchorPoint(anchor_);
    addChild(armature_);
    // Set only here, after the null check, so ready_ implies an armature. stop and getAnimation
    // rely on that.
    ready_ = true;
}

// One movement name serves both versions. The empty tint also replaces a tint remembered from an
// earlier call.
void ArmatureWidget::play(const std::string& movement, int32_t durationTo, int32_t loop) {
    play(movement, movement, durationTo, loop, "", 0);
}

void ArmatureWidget::play(const std::string& movement, const std::string& downloadMovement, int32_t durationTo,
                          int32_t loop, const std::string& tint, int32_t playTag) {
    // Stored before the ready check, because dowhenAllResourceDownload replays from these fields
    // even if nothing could play yet.
    movementName_ = movement;
    downloadMovementName_ = downloadMovement;
    durationTo_ = durationTo;
    loop_ = loop;
    tint_ = tint;
    playTag_ = playTag;
    if (!ready_ || !armature_) return;
    if (!usingDownload_) {
        armature_->getAnimation()->play(movementName_, durationTo, loop);
        return;
    }
    armature_->getAnimation()->play(downloadMovementName_, durationTo, loop);
    if (tint.empty()) return;
    // "255|128|0" gives the three parts 255, 128 and 0. With fewer than three, colour and opacity
    // of the bone stay as they are.
    const std::vector<int32_t> rgb = getIntVectorFromString(tint, "|");
    armature_->setCascadeColorEnabled(true);
    armature_->setCascadeOpacityEnabled(false);
    engine::Bone* bone = armature_->getBone("Layer3");
    if (!bone || rgb.size() < 3) return;
    // The casts keep the low eight bits, so parts should lie within 0 to 255: 256 would become 0.
    bone->setColor({static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])});
    bone->setOpacity(202);
}

void ArmatureWidget::stop() {
    if (ready_) armature_->getAnimation()->gotoAndPause(0);
}

engine::ArmatureAnimation* ArmatureWidget::getAnimation() const { return ready_ ? armature_->getAnimation() : nullptr; }

bool ArmatureWidget::isClick(const engine::Touch* touch) const {
    return armature_ && touch && isVisible() && armature_->isVisible() &&
           ui_get_rect(armature_).contains(armature_->convertTouchToNodeSpaceAR(touch));
}

void ArmatureWidget::setAnchorPoint(engine::Vec2 anchor) {
    anchor_ = anchor;
    // Tells a chosen anchor of (0, 0) from none at all; without a call, the armature keeps the
    // anchor it was created with.
    anchorSet_ = true;
    if (armature_) armature_->setAnchorPoint(anchor);
}

void ArmatureWidget::dowhenAllResourceDownload() {
    // Comes before the rebuild, which overwrites the cached paths; afterwards the old files could
    // no longer be found for release.
    removeCacheResource(armatureName_, cachedPlistPath_, cachedPngPath_);
    resetArmature();
    play(movementName_, downloadMovementName_, durationTo_, loop_, tint_, playTag_);
}

void ArmatureWidget::onArmatureDownload(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const auto id = params.find("id");
    // A payload without an "id", or with that of another armature, changes nothing.
    if (id != params.end() && id->second.asString() == downloadName_) dowhenAllResourceDownload();
}

void ArmatureWidget::removeCacheResource(std::string name, std::string plist, std::string picture) {
    if (name.empty() || plist.empty() || picture.empty()) return;
    // A widget holds one count at most: once released, it has nothing more to release.
    cachedPlistPath_.clear();
    cachedPngPath_.clear();
    auto& counts = countsOf(name);
    const auto count = counts.find(plist);
    // With two widgets, the first release takes the count from 2 to 1 and is not the last; the
    // second takes it to 0 and is. An entry already at 0 is not lowered further, so it cannot
    // count as last again.
    const bool lastCount = count != counts.end() && count->second >= 1 && --count->second == 0;
    // A widget that waits for or uses downloaded files lets them go whatever the count: a newer download takes over.
    if (!lastCount && !needsDownload_) return;
    unloadSheet(plist, picture);
    // Also reached when the released sheet was a shipped one, so whatever was registered under the
    // download name goes too.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(
        ZEMFileUtil::fullPathForFilename(fileOf(kDownloadedLayout, downloadName_)));
    unloadSheet(ZEMFileUtil::fullPathForFilename(fileOf(kDownloadedPlist, downloadName_)),
                ZEMFileUtil::fullPathForFilename(fileOf(kDownloadedPicture, downloadName_)));
}
