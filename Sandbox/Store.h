#pragma once

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Files/Sqlite.h"
#include "Sandbox/Json.h"

namespace sandbox {

/// What the store throws when its file takes no more writes, as on a full disk: a sentence with the file, what is
/// wrong and the way on. What was to be written stays unwritten, and a later commit tries again.
struct UnwritableState : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Named Json documents in SQLite, whose changes are kept or undone together.
class Store {
public:
    /// A document whose name starts like this never reaches the disk.
    static constexpr const char* kMemoryPrefix = "memory/";
    /// A document that is an object is kept as a row for each member, named "document#member", so that a command
    /// writes only the members that it changed, and not a whole player with every letter of his mail; any other
    /// document, and one that an older store kept whole, is a row of its own name until it is written.
    static constexpr char kPartMark = '#';

    /// With an empty folder every document stays in memory, and none is written out. A damaged file throws, with the
    /// file's name and how to start afresh. With `writeOnClose`, what is committed is kept in memory and written out
    /// only as the store closes, each document once: for a sandbox that ends only by being destroyed, never killed.
    explicit Store(const std::string& folder, bool writeOnClose = false);
    /// Writes what is still unwritten.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Null until something is put there. The references into it are valid until the next commit() or rollBack(), but
    /// for those of a transaction that goes on around an inner one.
    Json& open(const std::string& name);
    /// Writes what the documents opened since the last commit or roll-back have changed; returns whether anything had.
    /// An inner commit, inside a transaction that goes on, keeps the references into the documents valid.
    bool commit(bool inner = false);
    /// The documents opened since the last commit or roll-back that have changed since, each with the first member
    /// that changed ("player/10000012 at city.resources.amounts").
    std::vector<std::string> getChanged() const;
    void rollBack();

    /// All that it holds in memory, to go back to with `restore`: what its documents hold, cheap to copy.
    struct Copy {
        std::map<std::string, Json> values;
        std::set<std::string> unwritten;
    };
    /// Between `copy` and `restore`, what is committed stays in memory and reaches no file: a scratch copy of the
    /// state, on which a command may be tried and forgotten again.
    Copy copy();
    void restore(Copy copy);

    /// For tests, a disk that is full or read-only: from now on each commit that has something to write fails with
    /// the system's `error` (ENOSPC, EROFS) as the file's would, even where it writes only on close; 0 lets them go.
    void failWritesWith(int error) { failingWrites_ = error; }
    /// With `writeOnClose`, drops what is committed but still unwritten, for a state that goes with its folder.
    void throwAwayUnwritten() { unwritten_.clear(); }
    /// Whether nothing has been stored, on disk or in memory, nor put into a document.
    bool isEmpty();
    /// The documents opened since the last commit or roll-back, by name, as they are now.
    std::vector<std::pair<std::string, Json>> getOpened() const;
    /// Shows each document opened since the last commit or roll-back, as it is now, without a copy.
    void forEachOpened(const std::function<void(const std::string& name, const Json& document)>& show) const;
    /// Every document in memory that holds something, by name, as it is now.
    std::vector<std::pair<std::string, Json>> getDocuments() const;

private:
    struct Document {
        Json value;
        /// As it was at the last commit, to find what changed and to roll back to.
        Json committed;
        /// The members that the file holds in parts, as it holds them.
        Json written;
        /// Whether the file holds it whole.
        bool whole = false;
    };

    /// As the file holds it.
    Document read(const std::string& name);
    /// Writes what changed of that state of the named documents since the file had them, in one transaction.
    void write(const std::set<std::string>& names, Json Document::*state);
    /// The file now holds the named documents as committed.
    void noteWritten(const std::set<std::string>& names);

    std::string file_;
    engine::Sqlite database_;
    std::map<std::string, Document> documents_;
    std::set<std::string> opened_;
    bool writeOnClose_ = false;
    /// Between `copy` and `restore`.
    bool scratch_ = false;
    int failingWrites_ = 0;
    /// With `writeOnClose`, the documents committed since they were last written.
    std::set<std::string> unwritten_;
};

}  // namespace sandbox
