#include "Sandbox/Store.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

std::string prepareFile(const std::string& folder) {
    if (folder.empty()) return "";
    std::filesystem::create_directories(folder);
    return folder + "/sandbox.db";
}

Json parseDocument(const std::string& name, const std::string& text) {
    std::optional<Json> value = Json::parse(text);
    if (!value) throw std::runtime_error("the stored document " + name + " is damaged");
    return std::move(*value);
}

}  // namespace

Store::Store(const std::string& folder) : database_(prepareFile(folder)) {
    // Documents are cached, so a second sandbox on the same state would overwrite this one's changes.
    database_.run("PRAGMA locking_mode = EXCLUSIVE");
    database_.transact(
        [this] { database_.run("CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY, json TEXT NOT NULL)"); });
}

Json& Store::open(const std::string& name) {
    auto document = documents_.find(name);
    if (document == documents_.end()) {
        const auto rows = database_.run("SELECT json FROM documents WHERE name = ?", {name});
        Json value = rows.empty() ? Json() : parseDocument(name, rows[0][0]);
        document = documents_.emplace(name, Document{value, value}).first;
    }
    opened_.insert(name);
    return document->second.value;
}

bool Store::commit() {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<Document*> changed;
    for (const std::string& name : opened_) {
        Document& document = documents_.at(name);
        if (document.value.sameText(document.committed)) continue;
        changed.push_back(&document);
        if (!name.starts_with(kMemoryPrefix)) texts.emplace_back(name, document.value.dump());
    }
    if (!texts.empty()) {
        database_.transact([&] {
            for (const auto& [name, text] : texts) database_.run("REPLACE INTO documents VALUES (?, ?)", {name, text});
        });
    }
    for (Document* document : changed) document->committed = document->value;
    opened_.clear();
    return !changed.empty();
}

bool Store::isEmpty() {
    for (const auto& [name, document] : documents_) {
        if (!document.value.isNull() || !document.committed.isNull()) return false;
    }
    return database_.run("SELECT 1 FROM documents LIMIT 1").empty();
}

std::vector<std::pair<std::string, Json>> Store::getOpened() const {
    std::vector<std::pair<std::string, Json>> opened;
    for (const std::string& name : opened_) opened.emplace_back(name, documents_.at(name).value);
    return opened;
}

void Store::rollBack() {
    for (const std::string& name : std::exchange(opened_, {})) {
        Document& document = documents_.at(name);
        document.value = document.committed;
    }
}

}  // namespace sandbox
