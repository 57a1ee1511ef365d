/*
 * Builds the .layouts sources into .csb files. All sources are read first, styles and fragments
 * into the theme and layouts into jobs, so a layout may use what a later file defines. The jobs
 * are then built, arranged and encoded in parallel, and written one after another.
 */
#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Layout/Encoder.h"
#include "Tools/Packer/Layout/Geometry.h"
#include "Tools/Packer/Layout/Theme.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

/// One layout to pack.
struct Job {
    std::string name;
    Line line;
    std::string path;
    std::string bytes;
};

// Fills the theme as it goes and returns the layouts. A line that names several, as in "a,b",
// becomes one job for each name, and names must be unique across all files.
std::vector<Job> readSources(const Pack& pack, Theme& theme) {
    std::vector<Job> jobs;
    std::map<std::string, Position> defined;
    for (const Source& source : pack.sources("Layouts", ".layouts")) {
        for (const Line& line : source.lines()) {
            const Arguments arguments = line.arguments();
            if (arguments.word(0, "'layout', 'fragment' or 'style'") != "layout") {
                theme.define(line);
                continue;
            }
            for (const std::string& name : split(arguments.word(1, "a name"), ',')) {
                const auto [first, added] = defined.emplace(name, line.at);
                if (!added) fail(line.at, "duplicate layout '{}' (first at {})", name, first->second.text());
                jobs.push_back({name, line});
            }
        }
    }
    return jobs;
}

}  // namespace

void packLayouts(Pack& pack) {
    const Catalogue& catalogue = pack.catalogue();
    Palette palette;
    for (const auto& [name, hex] : catalogue.colors()) palette.define(name, hex, {});
    Theme theme;
    std::vector<Job> jobs = readSources(pack, theme);
    // Each call changes only its own job, and the list keeps its size meanwhile.
    inParallel(jobs.size(), [&](size_t index) {
        Job& job = jobs[index];
        Element root = theme.build(job.line, job.name);
        job.path = (root.settings.flag("served") ? "server/csb/" : "app/ui/") + job.name + ".csb";
        arrange(root, catalogue);
        job.bytes = encodeLayout(root, catalogue, palette);
    });
    // Written in the order of the sources, whichever job finished first.
    for (Job& job : jobs) pack.write(job.path, std::move(job.bytes), job.line.at);
}

}  // namespace packer
