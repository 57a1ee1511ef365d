#include "Engine/Files/Sqlite.h"

#include <sqlite3.h>

#include <cerrno>

#include "Engine/Files/FileUtils.h"

namespace engine {

Sqlite::Sqlite(const std::string& path) : connection_(nullptr, sqlite3_close_v2) {
    constexpr int kBusyTimeoutMs = 2000;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(path.empty() ? ":memory:" : path.c_str(), &connection);
    connection_.reset(connection);
    check(result);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    // A commit then survives the death of the process without waiting for the disk, which a frame has no time for.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
}

std::vector<Sqlite::Row> Sqlite::run(const char* statement, std::initializer_list<std::string_view> arguments) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection_.get(), statement, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(prepared, sqlite3_finalize);

    int position = 0;
    for (std::string_view text : arguments) {
        const char* bytes = text.empty() ? "" : text.data();  // a null pointer would bind NULL
        check(sqlite3_bind_text64(prepared, ++position, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(prepared, column));
            row.emplace_back(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(prepared, column)));
        }
    }
    if (result != SQLITE_DONE) check(result);
    return rows;
}

void Sqlite::setCheckpointOnClose(bool checkpoint) {
    check(sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr));
}

void Sqlite::check(int result) const {
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw DamagedDatabase(sqlite3_errstr(result));
    if (result == SQLITE_FULL) throw UnwritableDatabase(sqlite3_errstr(result), ENOSPC);
    if (result == SQLITE_READONLY) throw UnwritableDatabase(sqlite3_errstr(result), EROFS);
    if (result == SQLITE_IOERR || result == SQLITE_CANTOPEN) {
        // The system's reason tells a full or read-only device from other failures of its disk.
        const int error = sqlite3_system_errno(connection_.get());
        if (writeTroubleOf(error) != WriteTrouble::Other)
            throw UnwritableDatabase(sqlite3_errmsg(connection_.get()), error);
        // A write that the disk did not take, for a reason that the system no longer tells.
        if (sqlite3_extended_errcode(connection_.get()) == SQLITE_IOERR_WRITE)
            throw UnwritableDatabase(sqlite3_errmsg(connection_.get()), error != 0 ? error : EIO);
    }
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED) throw BusyDatabase(sqlite3_errmsg(connection_.get()));
    if (result != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(connection_.get()));
}

void Sqlite::rollBack() { sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

}  // namespace engine
