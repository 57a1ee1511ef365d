#include "Classes/Config/ConfigController.h"

#include <rapidxml/rapidxml.hpp>
#include <stdexcept>

#include "Classes/Constants/ValueReaders.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Xml.h"

namespace {

constexpr const char* kArchive = "json/database.pd";
constexpr const char* kEntry = "database.xml";

using Element = rapidxml::xml_node<>;

std::string_view valueOf(const rapidxml::xml_attribute<>& attribute) {
    return {attribute.value(), attribute.value_size()};
}

ValueMap readRow(const Element& element) {
    ValueMap row;
    for (auto* column = element.first_attribute(); column; column = column->next_attribute()) {
        row.try_emplace(std::string(column->name(), column->name_size()), valueOf(*column));
    }
    return row;
}

/// A table is named by its element's first attribute, whatever that is called.
void loadConfigData(const Element& element, ConfigController::Database& database) {
    const auto* name = element.first_attribute();
    if (!name || database.contains(valueOf(*name))) return;
    auto table = std::make_shared<ConfigDataMap>();
    for (const Element* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->first_attribute()) table->add(readRow(*child));
    }
    database.emplace(valueOf(*name), std::move(table));
}

}  // namespace

void ConfigDataMap::add(ValueMap row) {
    if (indexById_.try_emplace(try_get_string_value(row, "id"), rows_.size()).second) rows_.push_back(std::move(row));
}

const ValueMap* ConfigDataMap::find(std::string_view id) const {
    const auto found = indexById_.find(id);
    return found == indexById_.end() ? nullptr : &rows_[found->second];
}

void ConfigController::loadConfig() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kArchive;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    loadDocument(engine::readZipEntry(path, kEntry).value_or(""));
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
