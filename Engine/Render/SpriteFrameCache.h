#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Singleton.h"
#include "Engine/Render/SpriteFrame.h"

// A sheet is a ".pvr.ccz" picture (PictureFormat.h) and an XML property list whose root dictionary holds:
//   texture   string: the picture's file name, in the list's own folder
//   frames    dictionary from frame name ("UI_27.png") to a dictionary of numbers, all in pixels:
//     x, y, width, height              the picture, from the texture's top-left corner; the size is the upright one
//     rotated                          optional boolean: stored turned clockwise by a quarter
//     sourceWidth, sourceHeight        optional: the size before transparent margins were trimmed
//     trimLeft, trimTop                optional: the margins trimmed from those two sides
//     insetLeft, insetTop, insetRight, insetBottom    optional: nine-slice borders, measured on the untrimmed picture
//     density                          optional: pixels to a point, 1 if absent
//
// "plist/index.plist" is one flat dictionary from frame name to the path of its sheet's list ("plist/ui-0.plist").

namespace engine {

class PropertyList;
struct SheetList;

/// The frames of the loaded sheets, by name. Main thread only.
class SpriteFrameCache : public Singleton<SpriteFrameCache> {
public:
    static constexpr const char* kIndexFile = "plist/index.plist";

    /// Adds a sheet's frames unless they are there already, reading its texture (by default the one that the list
    /// names) if need be. A missing or damaged sheet is a fault and gives false.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = {});
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Removes the sheets none of whose frames is in use.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    /// The sheets some of whose frames are in use, by the list's full path, the files of their textures, and those of
    /// the textures of the other sheets.
    struct SheetsInUse {
        std::unordered_set<std::string> sheets;
        std::unordered_set<std::string> textures;
        std::unordered_set<std::string> texturesOfUnused;
    };
    SheetsInUse findSheetsInUse() const;
    /// Removes the sheets none of whose frames is in use, save those `kept`, that the index leads back to with the
    /// texture that their list names, so that a frame asked for later reads its sheet again as it was.
    void removeUnusedIndexedSheets(const std::unordered_set<std::string>& kept);

    /// The frame, from a loaded sheet or else from the sheet that the index names. Null, and no fault, if there is
    /// none.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// The frame of this name, or else the whole of the picture file. If there is neither: a fault, and null.
    SpriteFrame* getPicture(const std::string& name);
    /// Whether getPicture() would find something; loads no sheet.
    bool hasPicture(const std::string& name);
    /// Loads now what getPicture() will need for these names, the sheets of frames that are not loaded yet and the
    /// picture files, with their textures read side by side: for a screen about to show them all, which would
    /// otherwise wait for one after another. A name that names nothing is left to getPicture().
    void readAhead(const std::vector<std::string>& names);
    /// Starts reading the textures that readAhead() would read now, on the engine's helper threads: for a screen that
    /// shows these pictures once an answer comes, which would otherwise read them in the frame that the answer comes
    /// in. Their sheets are added when they are first asked for, which takes the textures once they are read.
    void readAheadInBackground(const std::vector<std::string>& names);

private:
    /// `ownTexture`: the texture is another than the one that the list names.
    bool addSheet(const std::string& path, const PropertyList& list, const std::string& texture, bool ownTexture);
    const std::string* findSheetInIndex(const std::string& name);
    /// The textures that the names need and that are not read yet; with the lists of the sheets among them.
    std::vector<std::string> texturesToRead(const std::vector<std::string>& names,
                                            std::vector<std::pair<std::string, SheetList>>& sheets);
    void forget(const RefVector<SpriteFrame>& sheet);
    /// Whether the index leads each of the sheet's frames to the sheet, so that it can be read again by name.
    bool isReadAgainByName(const std::string& path, const RefVector<SpriteFrame>& sheet);

    RefMap<std::string, SpriteFrame> frames_;
    std::unordered_map<std::string, RefVector<SpriteFrame>> sheets_;  // by the list's full path
    /// The sheets that took another texture than the one that their list names.
    std::unordered_set<std::string> ownTextures_;
    std::optional<std::unordered_map<std::string, std::string>> index_;
};

}  // namespace engine
