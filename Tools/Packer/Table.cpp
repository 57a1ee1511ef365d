/*
 * Reads the source file of one table into a Table, and records in the catalogue the texts, icons
 * and references met on the way. A single 'columns' block comes first and fixes the columns, and
 * the 'rows' blocks after it fill them. Each line of a 'rows' block becomes a set of words, one
 * per column or null, which is multiplied out over its ranges. Each resulting set goes through a
 * RowBuilder, which works out formulas and handles texts and pictures. Words are passed around as
 * pointers, so whatever owns them has to live until the row is built.
 */
#include "Tools/Packer/Table.h"

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Formula.h"

namespace packer {

namespace {

using Kind = Column::Kind;
/// A row as it is written: for each column its word, or null.
using Words = std::vector<const Word*>;

constexpr const char* kDefaultIconHome = "icons";

// The name is the first plain word and the kind the second. Each branch lists the options its kind
// accepts; plain and hidden columns take none.
Kind kindOf(const Arguments& declaration) {
    if (declaration.options.contains("row")) {
        declaration.allow({"row", "list", "field"});
        return Kind::Row;
    }
    const std::string kind = declaration.plain.size() > 1 ? declaration.plain[1] : "";
    if (kind == "text") {
        declaration.allow({"key", "list", "field"});
        return Kind::Text;
    }
    if (kind == "picture") {
        declaration.allow({"name", "in", "tint", "frame", "list", "field"});
        return Kind::Picture;
    }
    declaration.allow({});
    if (kind == "hidden") return Kind::Hidden;
    if (!kind.empty())
        fail(declaration.at, "unknown kind of column '{}' (known: text, picture, hidden, row=TABLE)", kind);
    return Kind::Plain;
}

Column readColumn(const Line& line) {
    Column column{.declaration = {line.at}};
    std::vector<Word> words = line.words();
    // The words 'level', '=', '1' give the fallback '1' and leave only 'level' as the declaration.
    // The fallback is copied out before the resize drops it.
    if (words.size() > 2 && words[words.size() - 2].value == "=") {
        column.fallback = words.back();
        words.resize(words.size() - 2);
    }
    for (const Word& word : words) {
        if (word.key.empty()) {
            column.declaration.plain.push_back(word.value);
        } else {
            column.declaration.options[word.key] = word.value;
        }
    }
    const auto& plain = column.declaration.plain;
    if (plain.empty() || plain.size() > 2 || !line.children.empty())
        fail(line.at, "expected 'name [kind] [options] [= default]'");
    column.name = plain.front();
    if (column.name.find_first_of("<>/?!'&") != std::string::npos)
        fail(line.at, "'{}' cannot name a column", column.name);
    column.kind = kindOf(column.declaration);
    return column;
}

/// Works out the cells of one row, each when it is first needed, since formulas name other columns.
class RowBuilder {
public:
    // Holds references to the table and the words, so both must outlive the builder. build() moves
    // the row out, so a builder serves for one row.
    RowBuilder(const Table& table, const Words& words, const Position& at, Catalogue& catalogue)
        : table_(table), words_(words), catalogue_(catalogue), started_(words.size()), row_{at} {
        row_.cells.resize(words.size());
    }

    Row build() {
        for (size_t index = 0; index < words_.size(); ++index) {
            // A column without a word stays absent here, whereas a formula that names it fails in
            // cell().
            if (words_[index]) cell(index);
        }
        return std::move(row_);
    }

private:
    // The result is kept, so a column used by several formulas is worked out once and its text or
    // icon is registered once. The returned reference stays valid because the constructor sizes
    // the cells and nothing resizes them later.
    const std::string& cell(size_t index) {
        auto& cell = row_.cells[index];
        if (cell) return *cell;
        const Column& column = table_.columns[index];
        if (!words_[index]) fail(row_.at, "a formula needs column '{}', which has no value", column.name);
        // With a = '{b}' and b = '{a}', working out a starts b, which asks for a again: a is
        // started but has no value yet, so the recursion ends here.
        if (started_[index]) fail(row_.at, "column '{}' depends on itself", column.name);
        started_[index] = true;
        // Formulas are expanded before the kind is applied, so a formula naming a text column
        // receives its key, not the English words.
        std::string value = expanded(words_[index]->value);
        if (column.kind == Kind::Text && !value.empty()) value = text(column, value, words_[index]->quoted);
        if (column.kind == Kind::Picture) value = picture(column, value);
        return cell.emplace(std::move(value));
    }

    std::string expanded(const std::string& text) {
        if (text.find('{') == std::string::npos) return text;
        const auto lookup = [this](const std::string& name) -> std::optional<std::string> {
            const auto index = table_.findColumn(name);
            return index ? std::optional(cell(*index)) : std::nullopt;
        };
        return expand(text, lookup, row_.at);
    }

    // Without the option, column 'title' of table 'items' gets the name 'items_title_7' in the row
    // with id 7. The id keeps names of different rows apart; an option that replaces this pattern
    // has to do so itself.
    std::string inlineName(const Column& column, const std::string& option) {
        return expanded(column.declaration.text(option, table_.name + '_' + column.name + "_{id}"));
    }

    // A quoted word is the English text itself and is replaced by a new key. An unquoted one names
    // existing keys, which are only required.
    std::string text(const Column& column, const std::string& value, bool isEnglish) {
        if (!isEnglish) {
            for (const std::string& key : column.references(value)) catalogue_.requireText(key, row_.at);
            return value;
        }
        std::string key = inlineName(column, "key");
        // No file is given, and packTexts writes texts without one to the main language file.
        catalogue_.defineText(key, {row_.at, value});
        return key;
    }

    std::string picture(const Column& column, const std::string& value) {
        if (!value.starts_with('@')) {
            for (const std::string& name : column.references(value)) catalogue_.requireServed(name, row_.at);
            return value;
        }
        const auto parts = split(std::string_view(value).substr(1), ':');
        if (parts.size() > 3) fail(row_.at, "expected '@glyph:tint:frame', not '{}'", value);
        // A part left out or empty falls back to the column's option: '@sword::gold' takes its
        // tint from the column and its frame from the cell.
        const auto part = [&](size_t index, const std::string& option) {
            return index < parts.size() && !parts[index].empty() ? parts[index]
                                                                 : expanded(column.declaration.text(option));
        };
        std::string name = inlineName(column, "name");
        catalogue_.requestIcon({row_.at, name, expanded(column.declaration.text("in", kDefaultIconHome)), parts[0],
                                part(1, "tint"), part(2, "frame")});
        catalogue_.requireServed(name, row_.at);
        return name;
    }

    const Table& table_;
    const Words& words_;
    Catalogue& catalogue_;
    std::vector<bool> started_;
    Row row_;
};

/// Reads the blocks of a table's file.
class TableReader {
public:
    TableReader(const Source& source, Catalogue& catalogue)
        : table_{source.stem(), source.position()}, catalogue_(catalogue) {}

    Table read(const std::vector<Line>& blocks) {
        for (const Line& block : blocks) {
            const std::vector<Word> heading = block.words();
            if (heading[0].value == "columns" && heading.size() == 1 && table_.columns.empty()) {
                readColumns(block);
            } else if (heading[0].value == "rows" && !table_.columns.empty()) {
                // The default words point into 'heading', which stays alive until readRows
                // returns.
                readRows(block, std::span(heading).subspan(1));
            } else {
                fail(block.at, "expected one 'columns' block, and then 'rows' blocks");
            }
        }
        return std::move(table_);
    }

private:
    void readColumns(const Line& block) {
        for (const Line& line : block.children) {
            Column column = readColumn(line);
            if (table_.findColumn(column.name)) fail(line.at, "duplicate column '{}'", column.name);
            table_.columns.push_back(std::move(column));
        }
        // Set before any row is read, since addRow dereferences it unchecked.
        idColumn_ = table_.findColumn("id");
        if (!idColumn_ || table_.columns[*idColumn_].kind == Kind::Hidden)
            fail(block.at, "a table needs the column 'id'");
    }

    // A column's value comes from the row's own word, else from 'column=value' in the heading,
    // else from the column's fallback. After 'rows id name level=5', the line '1 Sword' has level
    // 5 and '2 Axe level=7' has level 7.
    void readRows(const Line& block, std::span<const Word> heading) {
        Words defaults;
        for (const Column& column : table_.columns) defaults.push_back(column.fallback ? &*column.fallback : nullptr);
        std::vector<size_t> order;
        for (const Word& word : heading) {
            if (word.key.empty()) {
                order.push_back(table_.columnIndex(word.value, block.at));
            } else {
                defaults[table_.columnIndex(word.key, block.at)] = &word;
            }
        }
        for (const Line& line : block.children) readRow(line, order, defaults);
    }

    static void collectWords(const Line& line, std::vector<Word>& words) {
        for (Word& word : line.words()) words.push_back(std::move(word));
        for (const Line& more : line.children) collectWords(more, words);
    }

    // The cells are a copy of the defaults, so a value given in one row doesn't leak into the
    // next.
    void readRow(const Line& line, const std::vector<size_t>& order, Words cells) {
        std::vector<Word> words;
        collectWords(line, words);
        std::set<size_t> given;
        size_t position = 0;
        for (const Word& word : words) {
            if (word.key.empty() && position == order.size()) fail(line.at, "no column is left for '{}'", word.value);
            const size_t index = word.key.empty() ? order[position++] : table_.columnIndex(word.key, line.at);
            // An unquoted '-' uses up its position but keeps the default, and the column may still
            // be given by name later in the row. A quoted "-" is an ordinary value.
            if (word.value == "-" && !word.quoted) continue;
            if (!given.insert(index).second)
                fail(line.at, "duplicate value for column '{}'", table_.columns[index].name);
            cells[index] = &word;
        }
        addSeries(std::move(cells), 0, line.at);
    }

    /// Adds one row for each combination of the ranges in the columns from `first` on.
    void addSeries(Words cells, size_t first, const Position& at) {
        // Ranges 1, 2 and 5, 6 in two columns give the rows 1 5, 1 6, 2 5 and 2 6: the rightmost
        // range varies fastest.
        for (size_t index = first; index < cells.size(); ++index) {
            if (!cells[index] || cells[index]->quoted) continue;
            const std::vector<int> range = parseRange(cells[index]->value);
            for (const int number : range) {
                const Word word{.value = std::to_string(number)};
                // The word lives for one pass of the loop, which is enough because the recursive
                // call finishes its rows before returning.
                cells[index] = &word;
                addSeries(cells, index + 1, at);
            }
            // The recursion has already added the rows. Going on would add another and read a
            // pointer to a word that no longer exists.
            if (!range.empty()) return;
        }
        addRow(RowBuilder(table_, cells, at, catalogue_).build());
    }

    void addRow(Row row) {
        const auto& id = row.cells[*idColumn_];
        if (!id) fail(row.at, "the row has no id");
        // Ids are compared as finished text, so a series needs an id that changes with its ranges.
        const auto [first, added] = lineOfId_.emplace(*id, row.at.line);
        if (!added) fail(row.at, "duplicate id '{}' (first on line {})", *id, first->second);
        table_.rows.push_back(std::move(row));
    }

    Table table_;
    Catalogue& catalogue_;
    std::optional<size_t> idColumn_;
    std::unordered_map<std::string, int> lineOfId_;
};

}  // namespace

// With list=, and field=2, the cell 'a;3,b,c;0' gives '3' and 'b': an item with too few fields
// counts whole, and '0' refers to nothing. Fields are split at ';', or at '|' when ';' already
// separates the items.
std::vector<std::string> Column::references(const std::string& cell) const {
    const std::string separator = declaration.text("list");
    const auto field = static_cast<size_t>(declaration.number("field", 1));
    std::vector<std::string> names;
    for (const std::string& item : separator.empty() ? std::vector{cell} : split(cell, separator.front())) {
        if (item.empty()) continue;
        const auto fields = split(item, separator == ";" ? '|' : ';');
        const std::string& name = field >= 1 && field <= fields.size() ? fields[field - 1] : item;
        if (name != "0") names.push_back(name);
    }
    return names;
}

std::optional<size_t> Table::findColumn(std::string_view column) const {
    for (size_t index = 0; index < columns.size(); ++index) {
        if (columns[index].name == column) return index;
    }
    return std::nullopt;
}

// For names that must exist; findColumn leaves a missing one to its caller.
size_t Table::columnIndex(std::string_view column, const Position& where) const {
    if (const auto index = findColumn(column)) return *index;
    fail(where, "unknown column '{}' of table '{}'", column, name);
}

Table readTable(const Source& source, Catalogue& catalogue) {
    return TableReader(source, catalogue).read(source.lines());
}

}  // namespace packer
