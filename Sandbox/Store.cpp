#include "Sandbox/Store.h"

#include <filesystem>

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
    if (!documents_.contains(name)) {
        const auto rows = database_.run("SELECT json FROM documents WHERE name = ?", {name});
        const std::string text = rows.empty() ? "null" : rows[0][0];
        documents_.emplace(name, Document{parseDocument(name, text), text});
    }
    opened_.insert(name);
    return documents_.at(name).value;
}

void Store::commit() {
    std::map<std::string, std::string> changed;
    for (const std::string& name : opened_) {
        const Document& document = documents_.at(name);
        if (std::string text = document.value.dump(); text != document.committedText) changed[name] = std::move(text);
    }
    if (!changed.empty()) {
        database_.transact([&] {
            for (const auto& [name, text] : changed) {
                if (!name.starts_with(kMemoryPrefix))
                    database_.run("REPLACE INTO documents VALUES (?, ?)", {name, text});
            }
        });
    }
    for (auto& [name, text] : changed) documents_.at(name).committedText = std::move(text);
    opened_.clear();
}

void Store::rollBack() {
    for (const std::string& name : std::exchange(opened_, {})) {
        Document& document = documents_.at(name);
        document.value = Json::parse(document.committedText).value_or(Json());
    }
}

}  // namespace sandbox
