/*
 * Keeps the frames of loaded sheets twice: by name, for lookup, and by the path of the sheet's
 * list, so that a sheet can be removed whole. A name not yet loaded leads through the index to a
 * list; the list is parsed, its texture read, its frames checked against that texture, and only
 * then are both maps filled. Whether a sheet is in use is told by its frames' reference counts,
 * beyond what the cache holds itself. Reading ahead walks the same path for many names, but
 * gathers the textures first so that they can be read together.
 */
#include "Engine/Render/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/PropertyList.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

/// A sheet's list, and the path of its texture: by default the one that the list names, in the list's own folder;
/// `ownTexture` tells whether the texture is another than the one that the list names.
struct SheetList {
    // Shared, because readAhead() goes back to the list after the textures have been read.
    std::shared_ptr<const PropertyList> list;
    std::string texture;
    bool ownTexture = false;
};

namespace {

/// The references that the cache itself holds to a sheet's frame: by name, and in the sheet's list.
constexpr int32_t kOwnReferences = 2;

// A frame that only the two maps hold has a count of 2; a third reference, to just one frame,
// keeps the whole sheet in use.
bool isInUse(const RefVector<SpriteFrame>& sheet) {
    return std::ranges::any_of(
        sheet, [](const Ref<SpriteFrame>& frame) { return frame->getReferenceCount() > kOwnReferences; });
}

SpriteFrame::Layout readLayout(const PropertyList& frame) {
    const auto number = [&](std::string_view key, float fallback = 0) { return frame[key].asFloat(fallback); };
    SpriteFrame::Layout layout;
    layout.rect = {number("x"), number("y"), number("width"), number("height")};
    layout.rotated = frame["rotated"].asBool();
    const Size size = layout.rect.size;
    layout.originalSize = {number("sourceWidth", size.width), number("sourceHeight", size.height)};
    // The list gives the margin at the top, the layout wants the one at the bottom: an original
    // 100 high, trimmed by 10 at the top to a height of 70, leaves 100 - 10 - 70 = 20.
    layout.offset = {number("trimLeft"), layout.originalSize.height - number("trimTop") - size.height};
    const Insets insets{number("insetLeft"), number("insetTop"), number("insetRight"), number("insetBottom")};
    // Left unset where the borders equal the default, since a set value marks art made for a
    // nine-slice.
    if (insets != Insets()) layout.insets = insets;
    layout.density = number("density", 1);
    // The width alone decides whether the sheet tells of an opaque part; the other numbers fall
    // back to 0.
    if (frame["opaqueWidth"]) {
        layout.opaque = Rect(number("opaqueLeft"), number("opaqueTop"), number("opaqueWidth"), number("opaqueHeight"));
    }
    return layout;
}

bool fits(const SpriteFrame::Layout& layout, const Texture& texture) {
    const Size size = layout.rect.size;
    const Vec2 stored = layout.rotated ? Vec2(size.height, size.width) : size.toVec2();
    const Rect whole({}, texture.getContentSize());
    // The density must be above 0 because the frame divides by it to get from pixels to points.
    return !layout.rect.isEmpty() && layout.density > 0 && whole.contains(layout.rect.origin) &&
           whole.contains(layout.rect.origin + stored);
}

std::optional<SheetList> readList(const std::string& path, std::string textureFile) {
    std::shared_ptr<const PropertyList> shared = PropertyList::loadShared(path);
    const PropertyList& list = *shared;
    if (!list) return std::nullopt;
    if (list["frames"].getKind() != PropertyList::Kind::Dictionary || (textureFile.empty() && !list["texture"])) {
        fault("damaged sheet %s: it names no frames or no texture", path.c_str());
        return std::nullopt;
    }
    // The texture's name replaces the last part of the list's path: "plist/ui-0.plist" that names
    // "a.pvr.ccz" gives "plist/a.pvr.ccz".
    const std::string named =
        list["texture"] ? std::string(std::filesystem::path(path).replace_filename(list["texture"].asString())) : "";
    // Compared by cache key, so that two spellings with one key count as the same texture. A
    // texture given to a list that names none counts as another.
    const bool ownTexture = !textureFile.empty() && (named.empty() || cacheKeyOf(textureFile) != cacheKeyOf(named));
    if (textureFile.empty()) textureFile = named;
    return SheetList{std::move(shared), std::move(textureFile), ownTexture};
}

/// With `ownTexture`, what the list tells of its texture's opaque parts says nothing of the texture given.
std::optional<RefVector<SpriteFrame>> readSheet(const std::string& path, const PropertyList& list,
                                                const std::string& textureFile, bool ownTexture) {
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return std::nullopt;

    RefVector<SpriteFrame> frames;
    for (const auto& [name, frame] : list["frames"].asDictionary()) {
        SpriteFrame::Layout layout = readLayout(frame);
        if (ownTexture) layout.opaque.reset();
        // One frame that does not fit gives up the whole sheet. Nothing has reached the cache's
        // maps by then, so a sheet is never half loaded.
        if (!fits(layout, *texture)) {
            fault("damaged sheet %s: the frame %s is not within its texture", path.c_str(), name.c_str());
            return std::nullopt;
        }
        frames.push_back(makeRef<SpriteFrame>(texture, layout, name));
        frames.back()->findVisibleShare();
    }
    return frames;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    const std::string path = cacheKeyOf(plist);
    // A sheet that is loaded keeps the texture it has, whatever `textureFile` says now.
    if (sheets_.contains(path)) return true;
    const std::optional<SheetList> sheet = readList(path, textureFile);
    return sheet && addSheet(path, *sheet->list, sheet->texture, sheet->ownTexture);
}

bool SpriteFrameCache::addSheet(const std::string& path, const PropertyList& list, const std::string& texture,
                                bool ownTexture) {
    std::optional<RefVector<SpriteFrame>> frames = readSheet(path, list, texture, ownTexture);
    if (!frames) return false;
    // A name that is taken keeps its present frame, so of two sheets with the same name in them
    // the one loaded first supplies it. The later sheet still holds its own frame in its list.
    for (const Ref<SpriteFrame>& frame : *frames) frames_.try_emplace(frame->getName(), frame);
    sheets_[path] = std::move(*frames);
    if (ownTexture) ownTextures_.insert(path);
    return true;
}

void SpriteFrameCache::readAhead(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, SheetList>> sheets;
    const std::vector<std::string> textures = texturesToRead(names, sheets);
    TextureCache::getInstance()->addImages(textures);
    // Added only after all the textures, so that no sheet has to wait for its own in turn.
    for (const auto& [path, sheet] : sheets) addSheet(path, *sheet.list, sheet.texture, sheet.ownTexture);
}

void SpriteFrameCache::readAheadInBackground(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, SheetList>> sheets;
    // The lists gathered on the way are dropped: no sheet is added here, and
    // getSpriteFrameByName() goes through the index again once a frame is asked for.
    TextureCache::getInstance()->addImagesAsync(texturesToRead(names, sheets));
}

std::vector<std::string> SpriteFrameCache::texturesToRead(const std::vector<std::string>& names,
                                                          std::vector<std::pair<std::string, SheetList>>& sheets) {
    std::vector<std::string> textures;
    for (const std::string& name : names) {
        if (name.empty() || frames_.contains(name)) continue;
        const std::string* list = findSheetInIndex(name);
        if (!list) {
            // A name that the index does not know can still be a picture file of its own;
            // otherwise it is passed over without a fault.
            if (FileUtils::getInstance()->isFileExist(name)) textures.push_back(name);
            continue;
        }
        std::string path = cacheKeyOf(*list);
        // Many names tend to share a sheet: its list is skipped if it is loaded or was already
        // gathered for an earlier name in this call.
        if (sheets_.contains(path) ||
            std::ranges::any_of(sheets, [&](const auto& read) { return read.first == path; })) {
            continue;
        }
        std::optional<SheetList> sheet = readList(path, {});
        if (!sheet) continue;
        textures.push_back(sheet->texture);
        sheets.emplace_back(std::move(path), std::move(*sheet));
    }
    return textures;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.contains(cacheKeyOf(plist));
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // Extracting takes the sheet out of the map but keeps its frames alive while forget() walks
    // them. An unknown path gives an empty handle, and nothing is forgotten.
    if (const auto sheet = sheets_.extract(cacheKeyOf(plist))) forget(sheet.mapped());
    ownTextures_.erase(cacheKeyOf(plist));
}

void SpriteFrameCache::forget(const RefVector<SpriteFrame>& sheet) {
    for (const Ref<SpriteFrame>& frame : sheet) {
        const auto found = frames_.find(frame->getName());
        // The name may meanwhile belong to another sheet's frame or to one from addSpriteFrame(),
        // which must stay; so the frame itself is compared, not just its name.
        if (found != frames_.end() && found->second.get() == frame.get()) frames_.erase(found);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Unlike addSheet(), this takes over a name that is in use already. A sheet's frame that loses
    // its name stays in the sheet's list.
    if (frame) frames_[name] = frame;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // The test itself clears the sheet's names, which is allowed because it touches only the other
    // two containers, never the map being walked. A sheet without frames counts as unused.
    std::erase_if(sheets_, [this](const auto& entry) {
        if (isInUse(entry.second)) return false;
        forget(entry.second);
        ownTextures_.erase(entry.first);
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    ownTextures_.clear();
    index_.reset();
}

SpriteFrameCache::SheetsInUse SpriteFrameCache::findSheetsInUse() const {
    SheetsInUse inUse;
    for (const auto& [path, sheet] : sheets_) {
        if (sheet.empty()) continue;
        // readSheet() gives all the frames of a sheet one texture, so the first speaks for them
        // all.
        const std::string& texture = sheet.front()->getTexture()->getFile();
        if (!isInUse(sheet)) {
            // A file lands in both sets when a used and an unused sheet share it, so being in this
            // one does not mean that nobody needs it.
            inUse.texturesOfUnused.insert(texture);
            continue;
        }
        inUse.sheets.insert(path);
        inUse.textures.insert(texture);
    }
    return inUse;
}

void SpriteFrameCache::removeUnusedIndexedSheets(const std::unordered_set<std::string>& kept) {
    std::erase_if(sheets_, [&](const auto& entry) {
        const auto& [path, sheet] = entry;
        // A sheet with a texture of its own stays, as reading it again by name would bring the
        // list's texture instead; hence ownTextures_ needs no clearing here. The index is asked
        // last, because that looks up every frame.
        if (sheet.empty() || kept.contains(path) || ownTextures_.contains(path) || isInUse(sheet) ||
            !isReadAgainByName(path, sheet)) {
            return false;
        }
        forget(sheet);
        return true;
    });
}

bool SpriteFrameCache::isReadAgainByName(const std::string& path, const RefVector<SpriteFrame>& sheet) {
    const std::string* first = sheet.empty() ? nullptr : findSheetInIndex(sheet.front()->getName());
    // Only the first entry is resolved to a full path; the others are compared with it as plain
    // text. An index that spells one list in two ways thus gives false, and the sheet merely stays
    // loaded.
    if (!first || cacheKeyOf(*first) != path) return false;
    return std::ranges::all_of(sheet, [&](const Ref<SpriteFrame>& frame) {
        const std::string* indexed = findSheetInIndex(frame->getName());
        return indexed && *indexed == *first;
    });
}

const std::string* SpriteFrameCache::findSheetInIndex(const std::string& name) {
    if (!index_) {
        // Not remembered as absent: the search path that holds it may be added later.
        if (!FileUtils::getInstance()->isFileExist(kIndexFile)) return nullptr;
        const std::shared_ptr<const PropertyList> list = PropertyList::loadShared(kIndexFile);
        // From here the index counts as read, even if it turns out to have no entries, until
        // removeSpriteFrames() drops it.
        index_.emplace();
        for (const auto& [frame, sheet] : list->asDictionary()) index_->emplace(frame, sheet.asString());
    }
    const auto found = index_->find(name);
    // The pointer leads into index_, so it holds only until that is reset.
    return found == index_->end() ? nullptr : &found->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (!frames_.contains(name)) {
        if (const std::string* sheet = findSheetInIndex(name)) addSpriteFramesWithFile(*sheet);
    }
    // Looked up again, since the sheet may have failed to load or may lack the frame that the
    // index promised.
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

SpriteFrame* SpriteFrameCache::getPicture(const std::string& name) {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) return frame;
    if (!FileUtils::getInstance()->isFileExist(name)) {
        fault("missing picture \"%s\"", name.c_str());
        return nullptr;
    }
    Texture* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    // Not entered in frames_: each call for a picture file makes a new frame, and hasPicture()
    // finds it by its file.
    return make<SpriteFrame>(texture, SpriteFrame::Layout{.rect = {{}, size}, .originalSize = size}, name);
}

bool SpriteFrameCache::hasPicture(const std::string& name) {
    // The index's word is enough: the sheet is not opened to see whether it holds the frame.
    return frames_.contains(name) || findSheetInIndex(name) || FileUtils::getInstance()->isFileExist(name);
}

}  // namespace engine
