#include "Sandbox/Store.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"

namespace sandbox {
namespace {

std::string prepareFile(const std::string& folder) {
    if (folder.empty()) return "";
    std::filesystem::create_directories(folder);
    return folder + "/sandbox.db";
}

/// What a damaged file is reported as: which file, what is wrong, and how to start afresh while keeping it.
std::runtime_error damaged(const std::string& file, const std::string& fault) {
    const std::string folder = std::filesystem::path(file).parent_path();
    return std::runtime_error(
        fmt::format("the saved state {} is damaged: {}. To start afresh and keep the old one "
                    "beside it, move its folder aside: mv '{}' '{}.damaged'",
                    file, fault, folder, folder));
}

/// A save that is there in part only: SQLite would take an empty or a missing file for a new world, and start one.
void checkWhole(const std::string& file) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (exists && std::filesystem::file_size(file, error) == 0 && !error) throw damaged(file, "it is empty");
    if (exists) return;
    for (const char* companion : {"-wal", "-journal"}) {
        if (std::filesystem::exists(file + companion, error))
            throw damaged(file, fmt::format("it is missing, but its {} file is there", companion + 1));
    }
}

engine::Sqlite openDatabase(const std::string& file) {
    if (!file.empty()) checkWhole(file);
    try {
        engine::Sqlite database(file);
        // Documents are cached, so a second sandbox on the same state would overwrite this one's changes.
        database.run("PRAGMA locking_mode = EXCLUSIVE");
        database.transact(
            [&] { database.run("CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY, json TEXT NOT NULL)"); });
        // Damage in the rows would otherwise show only when a player's turn comes to read them.
        const auto check = database.run("PRAGMA quick_check");
        if (check.empty() || check[0][0] != "ok") throw engine::DamagedDatabase(check.empty() ? "" : check[0][0]);
        return database;
    } catch (const engine::DamagedDatabase& error) {
        throw damaged(file, error.what());
    } catch (const engine::BusyDatabase&) {
        throw std::runtime_error(fmt::format("the saved state {} is in use by another sandbox", file));
    }
}

}  // namespace

Store::Store(const std::string& folder, bool writeOnClose)
    : file_(prepareFile(folder)), database_(openDatabase(file_)), writeOnClose_(writeOnClose) {}

Store::~Store() {
    try {
        write(std::exchange(unwritten_, {}), &Document::committed);
    } catch (const std::exception& error) {
        engine::fault("sandbox: the saved state %s could not be written: %s", file_.c_str(), error.what());
    }
}

void Store::write(const std::set<std::string>& names, Json Document::*state) {
    if (file_.empty() || names.empty()) return;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& name : names) texts.emplace_back(name, (documents_.at(name).*state).dump());
    database_.transact([&] {
        for (const auto& [name, text] : texts) database_.run("REPLACE INTO documents VALUES (?, ?)", {name, text});
    });
}

Json& Store::open(const std::string& name) {
    auto document = documents_.find(name);
    if (document == documents_.end()) {
        std::vector<engine::Sqlite::Row> rows;
        try {
            if (!file_.empty()) rows = database_.run("SELECT json FROM documents WHERE name = ?", {name});
        } catch (const engine::DamagedDatabase& error) {
            throw damaged(file_, error.what());
        }
        std::optional<Json> value = rows.empty() ? std::optional<Json>(Json()) : Json::parse(rows[0][0]);
        if (!value) throw damaged(file_, "its document " + name + " is no JSON");
        document = documents_.emplace(name, Document{*value, *value}).first;
    }
    opened_.insert(name);
    return document->second.value;
}

bool Store::commit(bool inner) {
    std::set<std::string> written;
    std::vector<Document*> changed;
    for (const std::string& name : opened_) {
        Document& document = documents_.at(name);
        if (document.value.sameText(document.committed)) continue;
        changed.push_back(&document);
        if (!file_.empty() && !name.starts_with(kMemoryPrefix)) written.insert(name);
    }
    if (scratch_) written.clear();
    // Written before it counts as committed, so that a failed write leaves the documents as the file has them.
    if (!writeOnClose_) write(written, &Document::value);
    for (Document* document : changed) {
        // Once the transaction is over nothing changes through the references that it was given, so the committed
        // state shares the new one rather than copying every part that was edited.
        if (!inner) document->value.settle();
        document->committed = document->value;
    }
    if (writeOnClose_) unwritten_.merge(written);
    // Both then share all that they hold, so the next command copies and compares only what it touches.
    for (const std::string& name : std::exchange(opened_, {})) {
        if (!inner) documents_.at(name).value = documents_.at(name).committed;
    }
    return !changed.empty();
}

bool Store::isEmpty() {
    for (const auto& [name, document] : documents_) {
        if (!document.value.isNull() || !document.committed.isNull()) return false;
    }
    return file_.empty() || database_.run("SELECT 1 FROM documents LIMIT 1").empty();
}

std::vector<std::pair<std::string, Json>> Store::getOpened() const {
    std::vector<std::pair<std::string, Json>> opened;
    for (const std::string& name : opened_) opened.emplace_back(name, documents_.at(name).value);
    return opened;
}

void Store::forEachOpened(const std::function<void(const std::string& name, const Json& document)>& show) const {
    for (const std::string& name : opened_) show(name, documents_.at(name).value);
}

std::vector<std::pair<std::string, Json>> Store::getDocuments() const {
    std::vector<std::pair<std::string, Json>> documents;
    for (const auto& [name, document] : documents_) {
        if (!document.value.isNull()) documents.emplace_back(name, document.value);
    }
    return documents;
}

Store::Copy Store::copy() {
    commit();
    scratch_ = true;
    Copy copy{.unwritten = unwritten_};
    for (const auto& [name, document] : documents_) copy.values.emplace(name, document.committed);
    return copy;
}

void Store::restore(Copy copy) {
    rollBack();
    documents_.clear();
    for (auto& [name, value] : copy.values) documents_.emplace(name, Document{value, value});
    unwritten_ = std::move(copy.unwritten);
    scratch_ = false;
}

void Store::rollBack() {
    for (const std::string& name : std::exchange(opened_, {})) {
        Document& document = documents_.at(name);
        document.value = document.committed;
    }
}

}  // namespace sandbox
