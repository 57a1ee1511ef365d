#include "Classes/Config/ConfigController.h"

#include <algorithm>
#include <rapidxml/rapidxml.hpp>
#include <stdexcept>

#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Xml.h"

namespace {

constexpr const char* kArchive = "json/database.pd";
constexpr const char* kEntry = "database.xml";

using Element = rapidxml::xml_node<>;

std::string_view valueOf(const rapidxml::xml_attribute<>& attribute) {
    return {attribute.value(), attribute.value_size()};
}

/// A table is named by its element's first attribute, whatever that is called.
void loadConfigData(const Element& element, ConfigController::Database& database) {
    const auto* name = element.first_attribute();
    if (!name || database.contains(valueOf(*name))) return;
    auto table = std::make_shared<ConfigDataMap>();
    std::vector<ConfigDataMap::Cell> row;
    for (const Element* child = element.first_node(); child; child = child->next_sibling()) {
        row.clear();
        for (auto* cell = child->first_attribute(); cell; cell = cell->next_attribute()) {
            row.push_back({{cell->name(), cell->name_size()}, valueOf(*cell)});
        }
        if (!row.empty()) table->add(row);
    }
    table->compact();
    database.emplace(valueOf(*name), std::move(table));
}

/// The database that a game of this process unpacked last, with the archive that it came from. It lives as long as the
/// process, past the singletons that each game's end destroys: its tables are never changed once read, so a game that
/// reads the same archive again, as each test does, takes them as they are instead of unpacking and parsing them anew.
struct UnpackedDatabase {
    std::mutex mutex;
    std::string archive;
    ConfigController::Database database;
};

UnpackedDatabase& unpackedDatabase() {
    static UnpackedDatabase last;
    return last;
}

}  // namespace

ConfigDataMap::ConfigDataMap() : rowsById_(0, IdHash{this}, IdEqual{this}) {}
ConfigDataMap::~ConfigDataMap() = default;

ConfigDataMap::Span ConfigDataMap::store(std::string_view text) {
    const Span span{uint32_t(text_.size()), uint32_t(text.size())};
    text_.append(text);
    return span;
}

uint32_t ConfigDataMap::columnOf(std::string_view name, size_t place) {
    // The rows of a table mostly name their columns in the same order.
    if (place < columns_.size() && columns_[place] == name) return uint32_t(place);
    const auto found = std::find(columns_.begin(), columns_.end(), name);
    if (found != columns_.end()) return uint32_t(found - columns_.begin());
    columns_.emplace_back(name);
    return uint32_t(columns_.size() - 1);
}

void ConfigDataMap::add(std::span<const Cell> row) {
    const auto id = std::find_if(row.begin(), row.end(), [](const Cell& cell) { return cell.column == "id"; });
    const std::string_view idText = id == row.end() ? "" : id->text;
    if (rowsById_.find(idText) != rowsById_.end()) return;
    const size_t first = cells_.size();
    for (size_t index = 0; index < row.size(); ++index) {
        cells_.push_back({store(row[index].text), columnOf(row[index].column, index)});
    }
    rowEnds_.push_back(uint32_t(cells_.size()));
    ids_.push_back(id == row.end() ? Span{} : cells_[first + size_t(id - row.begin())].text);
    rowsById_.insert(uint32_t(rowEnds_.size() - 1));
}

void ConfigDataMap::compact() {
    text_.shrink_to_fit();
    columns_.shrink_to_fit();
    cells_.shrink_to_fit();
    rowEnds_.shrink_to_fit();
    ids_.shrink_to_fit();
}

ValueMap ConfigDataMap::rowAt(size_t index) const {
    ValueMap row;
    for (size_t cell = index == 0 ? 0 : rowEnds_[index - 1]; cell < rowEnds_[index]; ++cell) {
        row.try_emplace(columns_[cells_[cell].column], textOf(cells_[cell].text));
    }
    return row;
}

std::optional<ValueMap> ConfigDataMap::find(std::string_view id) const {
    const auto found = rowsById_.find(id);
    return found == rowsById_.end() ? std::nullopt : std::optional(rowAt(*found));
}

void ConfigController::loadConfig() {
    if (!ZEMFileUtil::isFileExist(kArchive)) return;
    const std::string path = ZEMFileUtil::fullPathForFilename(kArchive);
    std::string archive = engine::readWholeFile(path).value_or("");
    UnpackedDatabase& last = unpackedDatabase();
    {
        std::lock_guard lock(last.mutex);
        if (!archive.empty() && archive == last.archive) {
            Database database = last.database;
            std::lock_guard own(mutex_);
            database_.swap(database);
            return;
        }
    }
    loadDocument(engine::readZipEntry(path, kEntry).value_or(""));
    // An archive that a download replaced meanwhile is not the one that was read.
    if (archive.empty() || engine::readWholeFile(path) != archive) return;
    Database database;
    {
        std::lock_guard own(mutex_);
        database = database_;
    }
    std::lock_guard lock(last.mutex);
    last.archive = std::move(archive);
    last.database = std::move(database);
}

void ConfigController::loadDocument(std::string xml) {
    if (engine::isXmlTooDeep(xml)) throw std::runtime_error("database.xml is nested too deeply");
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    document->parse<rapidxml::parse_default>(xml.data());

    Database database;
    for (const Element* element = document->first_node(); element; element = element->next_sibling()) {
        loadConfigData(*element, database);
    }
    if (database.empty()) throw std::runtime_error("database.xml is missing or holds no table");
    std::lock_guard lock(mutex_);
    database_.swap(database);
}

std::shared_ptr<const ConfigDataMap> ConfigController::getConfigDataMap(std::string_view tableName) const {
    std::lock_guard lock(mutex_);
    const auto found = database_.find(tableName);
    return found == database_.end() ? nullptr : found->second;
}

ConfigController::ConfigController() = default;
ConfigController::~ConfigController() = default;
