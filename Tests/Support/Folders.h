#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// How many bytes of decoded pictures a program that starts many games (a test program, a runner) keeps for the games
/// after the first: each game would otherwise decode the same sheets again, which is most of what drawing a page costs,
/// and a quarter of a test of a screen.
constexpr size_t kDecodedPictureBudget = size_t(768) << 20;
/// The glyphs that the games of one process draw: a few thousand, of a kilobyte or two each.
constexpr size_t kRasterizedGlyphBudget = size_t(32) << 20;

/// For a runner, which starts many games beside other runs of the same build: keeps what it decodes for its games
/// after the first, and the large pictures that it prepares for the card as files in the build's folder, for the other
/// runs and the next one, which read them as a second start does (`engine::Texture::keepPreparedFilesIn`). Those
/// still being written are finished as the program ends. The shader programs that the driver linked for a game serve
/// the next ones (`engine::Program::keepLinkedPrograms`).
void keepDecodedPictures();

/// The root of the source tree.
std::filesystem::path sourceFolder();
/// The folder of the running program, where the other programs of its build stand too.
std::filesystem::path programFolder();

/// An empty folder that is deleted with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file, with any folders on the way to it, and returns its full path.
    std::string write(const std::string& name, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

/// The bytes of a file; empty if there is none.
std::string readFile(const std::filesystem::path& path);

/// The bytes of a zip archive that holds one entry, made in `folder`.
std::string zipped(const TemporaryFolder& folder, const std::string& entry, const std::string& bytes);

}  // namespace test
