#pragma once

#include <filesystem>
#include <functional>

#include "Engine/Render/PictureFormat.h"
#include "Tools/Packer/Catalogue.h"

namespace packer {

/// Renders a drawing at `density` pixels to a point, or takes it from the `cache` folder. Any thread may call it.
engine::Pixels render(const Drawing& drawing, int density, const std::filesystem::path& cache);

/// Copies `picture` into `page` with its top-left corner at (x, y), and repeats its edge one pixel further out so that
/// filtering picks up nothing foreign.
void paste(const engine::Pixels& picture, engine::Pixels& page, int x, int y);

/// The bytes of a picture file of the kind that `path` ends in: ".png", ".jpg", ".epng" or ".pvr.ccz".
std::string encodePicture(const engine::Pixels& pixels, std::string_view path);

/// The result of `produce`, which `key` settles, kept in a folder that all build folders share.
std::string cached(const std::filesystem::path& cache, std::string_view key,
                   const std::function<std::string()>& produce);
/// Removes what has not been used for some weeks.
void pruneCache(const std::filesystem::path& cache);

}  // namespace packer
