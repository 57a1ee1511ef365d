/*
 * Reads all tables, checks the references between them and joins them into one XML text, which is
 * written as the same zip archive for the app and for the server. The checks run in a second pass,
 * so a table may refer to one that is read later, or to itself.
 */
#include <zip.h>

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Steps.h"
#include "Tools/Packer/Table.h"

namespace packer {

namespace {

using Tables = std::map<std::string, Table>;

/// Checks a column that was declared `row=TABLE` or `row=TABLE.COLUMN`.
void checkRowReferences(const Table& table, size_t index, const Tables& tables) {
    const Column& column = table.columns[index];
    // "items.code" looks in column `code` of table `items`; "items" alone looks in its column
    // `id`.
    const auto target = split(column.declaration.text("row"), '.');
    const auto other = tables.find(target[0]);
    if (other == tables.end()) fail(column.declaration.at, "unknown table '{}'", target[0]);
    const std::string keyName = target.size() > 1 ? target[1] : "id";
    const size_t keyIndex = other->second.columnIndex(keyName, column.declaration.at);
    // Views into the other table's cells, valid because the tables do not change during the
    // checks.
    std::unordered_set<std::string_view> keys;
    for (const Row& row : other->second.rows) {
        if (row.cells[keyIndex]) keys.insert(*row.cells[keyIndex]);
    }
    for (const Row& row : table.rows) {
        for (const std::string& key : column.references(row.cells[index].value_or(""))) {
            if (!keys.contains(key))
                fail(row.at, "column '{}': table '{}' has no row with {} '{}'", column.name, target[0], keyName, key);
        }
    }
}

void appendXml(const Table& table, std::string& xml) {
    xml += fmt::format("<table name=\"{}\">\n", escapeXml(table.name));
    for (const Row& row : table.rows) {
        xml += "<row";
        for (size_t index = 0; index < row.cells.size(); ++index) {
            const Column& column = table.columns[index];
            // A cell without a value leaves its attribute out, which differs from an empty one.
            // Hidden columns are still checked but do not reach the file.
            if (!row.cells[index] || column.kind == Column::Kind::Hidden) continue;
            xml.append(" ").append(column.name).append("=\"").append(escapeXml(*row.cells[index])).append("\"");
        }
        xml += "/>\n";
    }
    xml += "</table>\n";
}

/// A zip archive of one entry, with a fixed date so that the bytes depend on nothing else.
std::string zipped(const char* name, std::string_view bytes) {
    // The lowest valid day and month, with the year field at zero.
    constexpr zip_uint16_t kFirstDosDate = (1 << 5) | 1;
    constexpr zip_uint32_t kQuickLevel = 3;
    const auto check = [name](bool done) {
        if (!done) fail({name}, "cannot be archived");
    };
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    check(archive != nullptr);
    // Closing the archive gives up its reference to the buffer. This second one keeps the buffer
    // alive to be read afterwards, and the unique_ptr releases it.
    zip_source_keep(buffer.get());
    // The bytes are not copied here: libzip reads them in zip_close(), so they must stay alive
    // until then.
    check(zip_file_add(archive, name, zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0) == 0);
    check(zip_file_set_dostime(archive, 0, 0, kFirstDosDate, 0) == 0);
    check(zip_set_file_compression(archive, 0, ZIP_CM_DEFLATE, kQuickLevel) == 0 && zip_close(archive) == 0);

    zip_stat_t status{};
    check(zip_source_stat(buffer.get(), &status) == 0 && zip_source_open(buffer.get()) == 0);
    std::string result(status.size, '\0');
    // The buffer now holds the finished archive, and a short or failed read does not match the
    // size.
    check(zip_source_read(buffer.get(), result.data(), result.size()) == std::ssize(result));
    return result;
}

}  // namespace

void packTables(Pack& pack) {
    // Sorted by name, so the XML does not depend on the order of the sources.
    Tables tables;
    for (const Source& source : pack.sources("Tables", ".table")) {
        if (const auto first = tables.find(source.stem()); first != tables.end()) {
            fail(source.position(), "duplicate table '{}' (first in {})", source.stem(), first->second.at.text());
        }
        tables.emplace(source.stem(), readTable(source, pack.catalogue()));
    }
    const auto xml = std::make_shared<std::string>("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    for (const auto& [name, table] : tables) {
        for (size_t index = 0; index < table.columns.size(); ++index) {
            if (table.columns[index].kind == Column::Kind::Row) checkRowReferences(table, index, tables);
        }
        appendXml(table, *xml);
    }
    for (const char* path : {"app/json/database.pd", "server/config/current/database.pd"}) {
        // Both closures share the one text, which must not change from here on.
        pack.make(path, *xml, [xml] { return zipped("database.xml", *xml); });
    }
}

}  // namespace packer
