#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Tools/Packer/Catalogue.h"
#include "Tools/Packer/Source.h"

namespace packer {

/// Where the packer reads and writes.
struct Options {
    std::filesystem::path content;
    std::filesystem::path output;
    std::filesystem::path icons;
    std::filesystem::path cache;  ///< Empty for none.
    std::string preview;          ///< If not empty, the pictures that match it are drawn on a contact sheet.
};

/// A file that the output folder is to hold.
struct Output {
    Position at;
    std::string inputs;  ///< A digest of all that the bytes depend on.
    std::function<std::string()> produce;
};

/// What a step works with: it reads its sources, fills the catalogue and says which files follow from them.
///
/// Steps run in turn whenever any source has changed, so they only read and check. Costly work goes into `make`.
/// Output paths start with "app/" (files that ship with the game) or "server/" (files that it downloads).
class Pack {
public:
    explicit Pack(Options options) : options_(std::move(options)) {}

    const Options& options() const { return options_; }
    Catalogue& catalogue() { return catalogue_; }

    /// The files under `folder` of the content that end in `extension` (all, if it is empty), in a fixed order.
    std::vector<Source> sources(std::string_view folder, std::string_view extension = {}) const;

    /// Declares a file whose bytes are cheap to compute. It is only written if they have changed.
    void write(const std::string& path, std::string bytes, const Position& at = {});
    /// Declares a costly file. `produce` runs later and on any thread, and only if `inputs` (any bytes that settle
    /// the result) or the packer itself have changed.
    void make(const std::string& path, std::string_view inputs, std::function<std::string()> produce,
              const Position& at = {});

    const std::map<std::string, Output>& outputs() const { return outputs_; }

private:
    void add(const std::string& path, Output output);

    Options options_;
    Catalogue catalogue_;
    std::map<std::string, Output> outputs_;
};

/// Size and time of a file as text, which changes whenever the file does; empty if there is no such file.
std::string fileStamp(const std::filesystem::path& path);
/// The `fileStamp` of the running packer.
const std::string& packerStamp();

/// Calls `work` for each index below `count` on all cores, then rethrows the failure of the lowest index, if any.
void inParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace packer
