/*
 * Brings a folder up to date by rewriting only the files whose inputs or stamp differ from the
 * last saved run. The constructor loads the old stamps into last_, update() fills current_, and
 * digests() and finish() read it. finish() must come after every update(), since it deletes what
 * current_ doesn't name.
 */
#include "Tools/Packer/OutputFolder.h"

#include "Tools/Packer/Bytes.h"

namespace packer {

namespace fs = std::filesystem;

namespace {

// The state of the sources on the first line; then, for each file, its path and its stamp, separated by tabs.
constexpr std::string_view kStampsFile = "stamps";

}  // namespace

OutputFolder::OutputFolder(fs::path root) : root_(std::move(root)) {
    const auto lines = split(readFile(root_ / kStampsFile).value_or(""), '\n');
    lastSourceState_ = lines.front();
    for (const std::string& line : lines) {
        // Other lines are skipped. A file whose entry is lost is simply made again.
        if (const auto fields = split(line, '\t'); fields.size() == 4)
            last_[fields[0]] = {fields[1], fields[2], fields[3]};
    }
}

bool OutputFolder::isCurrent(const std::string& sourceState) const {
    return sourceState == lastSourceState_ && std::all_of(last_.begin(), last_.end(), [this](const auto& entry) {
               return isIntact(entry.first, entry.second);
           });
}

void OutputFolder::update(const std::map<std::string, Output>& outputs) {
    std::vector<std::string> due;
    for (const auto& [path, output] : outputs) {
        const auto last = last_.find(path);
        const bool kept = last != last_.end() && last->second.inputs == output.inputs && isIntact(path, last->second);
        // Adds every entry before the threads start. They then assign only to entries of their
        // own, without changing the map, and need no lock.
        current_[path] = kept ? last->second : Stamp{};
        if (!kept) due.push_back(path);
    }
    inParallel(due.size(), [&](size_t index) {
        const std::string& path = due[index];
        const Output& output = outputs.at(path);
        const std::string bytes = output.produce();
        writeFile(root_ / path, bytes);
        // The stamp is read after the write, as it has to describe the new file.
        current_.at(path) = {output.inputs, md5(bytes), fileStamp(root_ / path)};
    });
    written_ += due.size();
}

std::map<std::string, std::string> OutputFolder::digests() const {
    std::map<std::string, std::string> digests;
    for (const auto& [path, stamp] : current_) digests[path] = stamp.digest;
    return digests;
}

void OutputFolder::finish(const std::string& sourceState) {
    removeStale("app");
    removeStale("server");
    std::string text = sourceState + '\n';
    for (const auto& [path, stamp] : current_)
        text += fmt::format("{}\t{}\t{}\t{}\n", path, stamp.inputs, stamp.digest, stamp.file);
    // Saved last, so a run that fails earlier keeps the old source state and stamps.
    writeFile(root_ / kStampsFile, text);
}

void OutputFolder::removeStale(const std::string& folder) const {
    if (!fs::is_directory(root_ / folder)) return;
    // Lists the folder first, as entries are removed during the loop.
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(root_ / folder), {});
    for (const auto& entry : entries) {
        const std::string path = folder + '/' + entry.path().filename().string();
        // A link to a folder is treated as a file, so nothing behind it is removed.
        if (entry.is_directory() && !entry.is_symlink()) {
            removeStale(path);
        } else if (!current_.contains(path)) {
            fs::remove(entry);
        }
    }
    // Subfolders were handled above, so a folder that held only stale files disappears with them.
    if (fs::is_empty(root_ / folder)) fs::remove(root_ / folder);
}

}  // namespace packer
