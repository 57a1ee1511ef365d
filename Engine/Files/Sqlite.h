#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

/// A connection to an SQLite file whose columns are all texts. What fails throws std::runtime_error.
class Sqlite {
public:
    using Row = std::vector<std::string>;

    /// Opens or creates the file; with an empty path the database lives in memory.
    explicit Sqlite(const std::string& path);

    /// Whether closing the connection folds the write-ahead log into the file and removes it, as it does at first: a
    /// file that is still being checked keeps its log as it found it, should the check refuse it.
    void setCheckpointOnClose(bool checkpoint);

    /// Runs one statement, with an argument for each "?", and returns the rows that it selects.
    std::vector<Row> run(const char* statement, std::initializer_list<std::string_view> arguments = {});

    /// Stores all that `work` runs, or nothing of it.
    template <class Work>
    void transact(Work work) {
        run("BEGIN IMMEDIATE");
        try {
            work();
            run("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    void check(int result) const;
    void rollBack();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

/// What Sqlite throws when the file is not a sound database.
struct DamagedDatabase : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What Sqlite throws when its file cannot be written: `error` is the system's reason, such as ENOSPC or EROFS.
struct UnwritableDatabase : std::runtime_error {
    UnwritableDatabase(const char* what, int error) : std::runtime_error(what), error(error) {}
    int error;
};

/// What Sqlite throws when another connection holds the file.
struct BusyDatabase : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
