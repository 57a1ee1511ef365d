/*
 * Finds the build and source folders from the running program's own path, sets up the caches that
 * serve more than one game, and gives tests real files to work on. `zipped` makes its archive
 * inside a TemporaryFolder and reads it back through `readFile`.
 */
#include "Tests/Support/Folders.h"

#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Engine/Files/PropertyList.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/FontFace.h"

namespace test {

namespace fs = std::filesystem;

// The link names the executable whatever the working directory is: /src/build/debug/bin/tests
// gives /src/build/debug/bin here.
fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Programs stand in build/<preset>/bin.
fs::path sourceFolder() { return programFolder().parent_path().parent_path().parent_path(); }

void keepDecodedPictures() {
    engine::Image::keepDecodedFiles(kDecodedPictureBudget);
    engine::PropertyList::keepParsedFiles();
    engine::FontFace::keepRasterizedGlyphs(kRasterizedGlyphBudget);
    engine::Program::keepLinkedPrograms();
    engine::Texture::keepPreparedFilesIn(programFolder().parent_path() / "prepared");
    // A file cut short by the end is never renamed into place, and would be left behind in the shared folder.
    std::atexit([] { engine::Texture::awaitKeptFiles(); });
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "voz-XXXXXX";
    // mkdtemp replaces the six X's in place, so `pattern` holds the real path only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view contents) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

std::string readFile(const fs::path& path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}

std::string zipped(const TemporaryFolder& folder, const std::string& entry, const std::string& bytes) {
    const std::string path = folder.path() / "whole.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The last 0 of zip_source_buffer leaves `bytes` with the caller; libzip reads them only in
    // zip_close, so they must live until then.
    zip_file_add(archive, entry.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    return readFile(path);
}

}  // namespace test
