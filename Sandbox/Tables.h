#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Sandbox/Json.h"

namespace sandbox {

/// The rows of one of the game's tables, in their order. A row is an object of texts.
class Table {
public:
    /// Null if there is no such row.
    const Json& operator[](const Json::Key& id) const;
    bool has(const Json::Key& id) const { return indexById_.contains(id.text); }
    /// Refuses the command if there is no such row.
    const Json& require(const Json::Key& id) const;
    /// The first row in which all these columns have these values, or null: `find({{"type", 3}, {"level", 2}})`.
    const Json& find(const Json& columns) const;

    size_t size() const { return rows_.size(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    /// The first row with an id wins.
    void add(Json row);

    /// What `make` reads out of the rows, made on first use and kept with the table, whose rows no longer change by
    /// then: an index that a feature would otherwise build again for every tile or request. `Derived` is a type of the
    /// feature's own, which names what it holds.
    template <class Derived>
    const Derived& derived(Derived (*make)(const Table&)) const {
        std::lock_guard lock(derivations_->mutex);
        std::shared_ptr<const void>& made = derivations_->made[std::type_index(typeid(Derived))];
        if (!made) made = std::make_shared<const Derived>(make(*this));
        return *static_cast<const Derived*>(made.get());
    }

private:
    struct Derivations {
        std::mutex mutex;
        std::map<std::type_index, std::shared_ptr<const void>> made;
    };

    std::vector<Json> rows_;
    std::unordered_map<std::string, size_t> indexById_;
    std::unique_ptr<Derivations> derivations_ = std::make_unique<Derivations>();
};

/// The packed tables that the client reads too. Each is converted when it is first asked for, once in a process for
/// every sandbox that reads the same version of the archive.
class Tables {
public:
    explicit Tables(std::string archivePath);
    ~Tables();

    /// A table that is not there is empty.
    const Table& get(const std::string& name);
    /// The ids of a table's rows, without converting it.
    std::vector<std::string> getIds(const std::string& name);
    /// Tells the archive, as it was on disk when this was made, from every other archive and version.
    const std::string& getVersion() const { return version_; }

private:
    class Document;
    /// What has been read from one version of an archive.
    struct Converted {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<const Table>> tables;
        std::map<std::string, std::vector<std::string>> ids;
    };
    const Document& document();

    std::string archivePath_;
    std::string version_;
    std::shared_ptr<Converted> converted_;
    std::unique_ptr<Document> document_;
};

}  // namespace sandbox
