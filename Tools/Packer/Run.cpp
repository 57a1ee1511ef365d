/*
 * Decides whether packing is needed, runs the steps and brings the output folder up to date. One
 * digest of the packer's and the sources' stamps is used both to skip a run and, passed on at the
 * end, to mark it as finished. Mistakes from the catalogue's check and exceptions alike end as
 * text on stderr and a false result.
 */
#include "Tools/Packer/Run.h"

#include "Tools/Packer/Art/Preview.h"
#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Md5Lists.h"
#include "Tools/Packer/OutputFolder.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

/// A digest that changes when a source or the packer does, found without reading any of them.
std::string sourceState(const Pack& pack) {
    std::string state = packerStamp() + fileStamp(pack.options().icons);
    // The path goes in as well, so a renamed file changes the digest.
    for (const Source& source : pack.sources("")) state += source.path.string() + fileStamp(source.path);
    return md5(state);
}

bool report(const std::vector<Error>& errors) {
    // The rows of a series all make the same mistake.
    std::set<std::string_view> shown;
    for (const Error& error : errors) {
        if (shown.insert(error.what()).second) fmt::print(stderr, "{}\n", error.what());
    }
    return errors.empty();
}

}  // namespace

bool run(const Options& options) try {
    Pack pack(options);
    OutputFolder folder(options.output);
    // Taken before the steps read anything, so a source edited during the run no longer matches
    // the state given to `finish`.
    const std::string state = sourceState(pack);
    if (options.preview.empty() && folder.isCurrent(state)) return true;

    for (const auto step : kSteps) step(pack);
    if (!report(pack.catalogue().check())) return false;

    folder.update(pack.outputs());
    folder.update(md5Lists(folder.digests()));
    folder.finish(state);
    pruneCache(options.cache);
    if (!options.preview.empty()) writeFile(options.output / "preview.png", preview(pack.catalogue(), options.preview));
    if (folder.written() > 0) fmt::print("Packed {} files\n", folder.written());
    return true;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return false;
}

}  // namespace packer
