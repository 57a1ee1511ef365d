/*
 * Turns the tables packed in an archive's database.xml into rows that can be looked up by id or by
 * column. A Tables first derives a version from the archive's path, size and time of change, and
 * takes the conversions that the process keeps for that version, or starts an empty set. A request
 * is answered from that set; the XML is read and parsed only when something in it is not converted
 * yet. Sandboxes on one version share the set and its mutex, while the parsed document belongs to
 * one Tables.
 */
#include "Sandbox/Tables.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <rapidxml/rapidxml.hpp>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Xml.h"
#include "Sandbox/Refusal.h"

namespace sandbox {
namespace {

using Element = rapidxml::xml_node<>;

const Json kNoRow;
/// Sandboxes come and go many times in a test's process, on the same few archives.
constexpr size_t kKeptVersions = 4;

/// The path, with the size and time of the last change of the file there.
std::string versionOf(const std::string& path) {
    // The calls that take an error code do not throw, so a file that cannot be measured gets a
    // version of its own, and one that appears later counts as another version.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return path + "\nmissing";
    const auto changed = std::filesystem::last_write_time(path, error).time_since_epoch().count();
    return fmt::format("{}\n{}\n{}", path, size, changed);
}

}  // namespace

const Json& Table::operator[](const Json::Key& id) const {
    const auto found = indexById_.find(id.text);
    return found == indexById_.end() ? kNoRow : rows_[found->second];
}

const Json& Table::require(const Json::Key& id) const {
    sandbox::require(has(id));
    return (*this)[id];
}

// Scans the rows in order and compares values as texts. With no columns every row matches, so the
// first is returned.
const Json& Table::find(const Json& columns) const {
    const auto wanted = columns.members();
    const auto found = std::find_if(begin(), end(), [&](const Json& row) {
        return std::all_of(wanted.begin(), wanted.end(), [&](const auto& column) {
            return row[column.first].asString() == column.second.asString();
        });
    });
    return found == end() ? kNoRow : *found;
}

// The index takes the row's position before the row is appended. Ids 7, 8, 7 give positions 0 and
// 1, and the third row is dropped. Appending may move the rows, so references to them hold only
// once the table is filled.
void Table::add(Json row) {
    // A fresh copy, which the replies that copy the row share rather than copy.
    if (indexById_.emplace(row["id"].asString(), rows_.size()).second) rows_.push_back(Json(row));
}

/// The parsed text of the archive.
class Tables::Document {
public:
    explicit Document(const std::string& path) : text_(engine::readZipEntry(path, "database.xml").value_or("")) {
        try {
            // Checked before parsing, since the parser recurses for each level and deep nesting
            // could exhaust the stack.
            if (engine::isXmlTooDeep(text_)) throw std::runtime_error("nested too deeply");
            // Parses in place: the nodes point into text_, which must stay unchanged and live as
            // long as they do.
            xml_.parse<0>(text_.data());
        } catch (const std::exception& error) {
            engine::fault("Damaged tables %s: %s", path.c_str(), error.what());
            xml_.clear();
            damaged_ = true;
        }
    }

    bool isDamaged() const { return damaged_; }

    std::vector<const Element*> getRows(const std::string& name) const {
        const Element* table = xml_.first_node();
        // A table is known by the value of its first attribute, whatever that attribute is called.
        while (table && !(table->first_attribute() && table->first_attribute()->value() == name)) {
            table = table->next_sibling();
        }
        std::vector<const Element*> rows;
        for (const Element* row = table ? table->first_node() : nullptr; row; row = row->next_sibling()) {
            if (row->first_attribute()) rows.push_back(row);
        }
        return rows;
    }

private:
    std::string text_;
    rapidxml::xml_document<> xml_;
    bool damaged_ = false;
};

Tables::Tables(std::string archivePath) : archivePath_(std::move(archivePath)), version_(versionOf(archivePath_)) {
    static std::mutex mutex;
    static std::deque<std::pair<std::string, std::shared_ptr<Converted>>> versions;
    std::lock_guard lock(mutex);
    const auto known =
        std::find_if(versions.begin(), versions.end(), [&](const auto& kept) { return kept.first == version_; });
    if (known != versions.end()) {
        converted_ = known->second;
        return;
    }
    converted_ = std::make_shared<Converted>();
    versions.emplace_back(version_, converted_);
    // Drops the version added first, even if it was used lately. Sandboxes that hold it keep it
    // alive through their shared pointer.
    if (versions.size() > kKeptVersions) versions.pop_front();
}

// Defined here, where Document is complete, as its unique_ptr needs.
Tables::~Tables() = default;

const Table& Tables::get(const std::string& name) {
    // Held through the conversion, so another sandbox that wants the same table waits and then
    // finds it made.
    std::lock_guard lock(converted_->mutex);
    if (const auto found = converted_->tables.find(name); found != converted_->tables.end()) return *found->second;
    auto table = std::make_shared<Table>();
    for (const Element* element : document().getRows(name)) {
        Json row = Json::object();
        for (const auto* column = element->last_attribute(); column; column = column->previous_attribute()) {
            row[column->name()] = column->value();  // backwards, so that the first of a name wins
        }
        table->add(std::move(row));
    }
    // A damaged archive holds no rows, and is read again, and so reported again, by every sandbox.
    static const Table kNoTable;
    if (document().isDamaged()) return kNoTable;
    return *(converted_->tables[name] = std::move(table));
}

std::vector<std::string> Tables::getIds(const std::string& name) {
    std::lock_guard lock(converted_->mutex);
    if (const auto found = converted_->ids.find(name); found != converted_->ids.end()) return found->second;
    std::vector<std::string> ids;
    for (const Element* row : document().getRows(name)) {
        // Unlike a converted table, this lists a repeated id each time.
        if (const auto* id = row->first_attribute("id")) ids.emplace_back(id->value());
    }
    if (!document().isDamaged()) converted_->ids[name] = ids;
    return ids;
}

const Tables::Document& Tables::document() {
    // Call with the mutex of converted_ held, which also guards document_.
    if (!document_) document_ = std::make_unique<Document>(archivePath_);
    return *document_;
}

}  // namespace sandbox
