#pragma once

#include "Tools/Packer/Pack.h"

namespace packer {

/// The output folder, and the stamps that say what each of its files was made from.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    /// Whether the last run ended well on sources in this state, and its files are as it left them.
    bool isCurrent(const std::string& sourceState) const;
    /// Produces, in parallel, those of `outputs` that are missing or out of date.
    void update(const std::map<std::string, Output>& outputs);
    /// The MD5 of each file that `update` was given, by path.
    std::map<std::string, std::string> digests() const;
    /// Removes every file that `update` was not given, and saves the stamps.
    void finish(const std::string& sourceState);

    size_t written() const { return written_; }

private:
    struct Stamp {
        std::string inputs;
        std::string digest;
        std::string file;
    };

    bool isIntact(const std::string& path, const Stamp& stamp) const { return fileStamp(root_ / path) == stamp.file; }
    void removeStale(const std::string& folder) const;

    std::filesystem::path root_;
    std::string lastSourceState_;
    std::map<std::string, Stamp> last_;
    std::map<std::string, Stamp> current_;
    size_t written_ = 0;
};

}  // namespace packer
