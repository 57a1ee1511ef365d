#include "Sandbox/Tables.h"

#include <algorithm>
#include <rapidxml/rapidxml.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Xml.h"
#include "Sandbox/Refusal.h"

namespace sandbox {
namespace {

using Element = rapidxml::xml_node<>;

const Json kNoRow;

}  // namespace

const Json& Table::operator[](const Json::Key& id) const {
    const auto found = indexById_.find(id.text);
    return found == indexById_.end() ? kNoRow : rows_[found->second];
}

const Json& Table::require(const Json::Key& id) const {
    sandbox::require(has(id));
    return (*this)[id];
}

const Json& Table::find(const Json& columns) const {
    const auto wanted = columns.members();
    const auto found = std::find_if(begin(), end(), [&](const Json& row) {
        return std::all_of(wanted.begin(), wanted.end(), [&](const auto& column) {
            return row[column.first].asString() == column.second.asString();
        });
    });
    return found == end() ? kNoRow : *found;
}

void Table::add(Json row) {
    if (indexById_.emplace(row["id"].asString(), rows_.size()).second) rows_.push_back(std::move(row));
}

/// The parsed text of the archive.
class Tables::Document {
public:
    explicit Document(const std::string& path) : text_(engine::readZipEntry(path, "database.xml").value_or("")) {
        try {
            if (engine::isXmlTooDeep(text_)) throw std::runtime_error("nested too deeply");
            xml_.parse<0>(text_.data());
        } catch (const std::exception& error) {
            engine::fault("Damaged tables %s: %s", path.c_str(), error.what());
            xml_.clear();
        }
    }

    std::vector<const Element*> getRows(const std::string& name) const {
        const Element* table = xml_.first_node();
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
};

Tables::Tables(std::string archivePath) : archivePath_(std::move(archivePath)) {}

Tables::~Tables() = default;

const Table& Tables::get(const std::string& name) {
    const auto [entry, isNew] = tables_.try_emplace(name);
    if (!isNew) return entry->second;
    for (const Element* element : document().getRows(name)) {
        Json row = Json::object();
        for (const auto* column = element->last_attribute(); column; column = column->previous_attribute()) {
            row[column->name()] = column->value();  // backwards, so that the first of a name wins
        }
        entry->second.add(std::move(row));
    }
    return entry->second;
}

std::vector<std::string> Tables::getIds(const std::string& name) {
    std::vector<std::string> ids;
    for (const Element* row : document().getRows(name)) {
        if (const auto* id = row->first_attribute("id")) ids.emplace_back(id->value());
    }
    return ids;
}

const Tables::Document& Tables::document() {
    if (!document_) document_ = std::make_unique<Document>(archivePath_);
    return *document_;
}

}  // namespace sandbox
