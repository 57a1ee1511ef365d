#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tools/Packer/Error.h"

namespace packer {

/// The margins of a nine-slice picture that keep their size, in points.
struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Insets&) const = default;
};

/// What one or more pictures show.
struct Drawing {
    Position at;
    std::string svg;     ///< A whole document.
    std::string digest;  ///< Of `svg`: equal drawings are rendered and stored once.
    int width = 0;       ///< In points.
    int height = 0;
    Insets insets;
    int density = 1;  ///< Pixels to a point in a sheet.
};

/// A drawing under a name that the game asks for.
struct Picture {
    Position at;
    std::shared_ptr<const Drawing> drawing;
    std::string sheet;  ///< Such as "ui-8888"; empty for a picture that is a file of its own.
    std::string file;   ///< The path in the output folder of a picture that is in no sheet.
    /// For such a file of an opaque picture: "etc1" writes it in the card's own blocks, in place of the pixels of its
    /// name's kind; a card that reads them keeps them so, a quarter of the memory of 16-bit pixels.
    std::string card;
    /// Whether it lies on pages that the game holds anyway: those of a sheet's group that it holds wherever its HUD
    /// shows (`held=GROUP`), or a sheet's pages outside its groups that it holds wherever the city shows (`held=-`), so
    /// that an armature draws it from there rather than from a copy on its own sheet.
    bool held = false;
};

/// A picture that a table's row asks for by naming a glyph.
struct InlineIcon {
    Position at;
    std::string name;
    std::string home;  ///< A sheet, or a folder if it ends in a slash.
    std::string glyph;
    std::string tint;
    std::string frame;

    bool operator==(const InlineIcon&) const = default;
};

/// A picture that the game may also ask the content server for, as the file `path` of the output folder.
struct ServedPicture {
    Position at;
    std::string name;
    std::string path;
};

/// An English text.
struct Text {
    Position at;
    std::string english;
    std::string file;  ///< The path of its language file in the output folder; empty for the main one.
};

/// Everything that has a name which other sources may refer to.
class Catalogue {
public:
    /// Defining a key twice is an error, except for the rows of one series that agree on the text.
    void defineText(const std::string& key, Text text);
    /// Picture names have no ".png"; every operation here ignores one.
    void definePicture(std::string_view name, Picture picture);
    void defineColor(const std::string& name, const std::string& hex, const Position& at);
    void requestIcon(InlineIcon icon);

    /// References are checked after the last step, so it does not matter which step defines the name.
    void requireText(const std::string& key, const Position& at);
    void requirePicture(std::string_view name, const Position& at);
    /// A picture that a table names: it must exist, and is also served as "image/NAME.png", since the game downloads
    /// the pictures that its tables name.
    void requireServed(std::string_view name, const Position& at);

    /// For steps that come after the pictures; an unknown name is an error at `at`.
    const Picture& picture(std::string_view name, const Position& at) const;
    const Picture* findPicture(std::string_view name) const;

    const std::map<std::string, Text>& texts() const { return texts_; }
    const std::map<std::string, Picture, std::less<>>& pictures() const { return pictures_; }
    /// The palette: "#RRGGBB" by name.
    const std::map<std::string, std::string>& colors() const { return colors_; }
    const std::map<std::string, InlineIcon>& icons() const { return icons_; }
    const std::vector<ServedPicture>& served() const { return served_; }

    /// Every duplicate and every dangling reference, so that one run shows them all.
    std::vector<Error> check() const;

private:
    using References = std::vector<std::pair<std::string, Position>>;

    void duplicate(std::string_view kind, std::string_view name, const Position& at, const Position& first);

    std::map<std::string, Text> texts_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::map<std::string, std::string> colors_;
    std::map<std::string, InlineIcon> icons_;
    References requiredTexts_;
    References requiredPictures_;
    std::vector<ServedPicture> served_;
    std::vector<Error> duplicates_;
};

}  // namespace packer
