#pragma once

#include <string_view>

#include "Tools/Packer/Pack.h"

namespace packer {

/// The value of `held=` that names a sheet's pages outside its groups.
inline constexpr std::string_view kPagesOutsideGroups = "-";

/// Pictures that are packed together into pages, each a texture and its list of frames.
struct Sheet {
    std::string stem;  ///< "app/plist/bg-" gives "app/plist/bg-0.plist" and so on.
    std::string textureExtension = ".pvr.ccz";
    int leastPages = 1;   ///< These exist even while they are empty, because the game loads them by name.
    int pageSide = 1024;  ///< In pixels; a larger picture gets a larger page.
    std::map<std::string, std::shared_ptr<const Drawing>> frames;  ///< By frame name, with its ".png".
    /// The drawings that lie on pages of their own with the others of their group, by the group's name: the pictures
    /// that one screen shows together, so that the pages of the rest are never drawn there and need no texture.
    std::map<const Drawing*, std::string> groups;
    /// The group whose pages the game holds wherever its HUD shows, if any; `kPagesOutsideGroups` for the pages of the
    /// pictures that are in no group, which the game holds wherever it shows the city.
    std::string heldGroup;
};

/// Declares the files of a sheet. Returns, for each frame, the output path of its page's list.
std::map<std::string, std::string> writeSheet(Pack& pack, const Sheet& sheet);

/// An XML property list whose root dictionary holds `entries`.
std::string propertyList(std::string_view entries);

}  // namespace packer
