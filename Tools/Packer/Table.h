#pragma once

#include "Tools/Packer/Catalogue.h"
#include "Tools/Packer/Source.h"

namespace packer {

/// A column of a table, as its line under `columns` declares it.
struct Column {
    enum class Kind { Plain, Hidden, Text, Picture, Row };

    std::string name;
    Kind kind = Kind::Plain;
    Arguments declaration;
    std::optional<Word> fallback;

    /// The names that a cell of this column refers to: the cell itself, or one field of each item of a list.
    std::vector<std::string> references(const std::string& cell) const;
};

/// A row with its formulas worked out; a column without a value is absent.
struct Row {
    Position at;
    std::vector<std::optional<std::string>> cells;
};

/// One table of the configuration database.
struct Table {
    std::string name;
    Position at;
    std::vector<Column> columns;
    std::vector<Row> rows;

    std::optional<size_t> findColumn(std::string_view column) const;
    size_t columnIndex(std::string_view column, const Position& where) const;
};

/// Reads a table. The texts and icons that its rows define or refer to go into `catalogue`.
Table readTable(const Source& source, Catalogue& catalogue);

}  // namespace packer
