/*
 * Turns parsed CSV into read-only tables with typed cells. Load, LoadFile and Parse all go through
 * Build, which checks the header and the declared columns and gives back either complete data or,
 * through Failed, data with only a path and an error. Copies of a Table share one TableData, and a
 * Row points into it without keeping it alive. Typed reads meet in Row::CellFor, which decides
 * between the cell and the caller's fallback. TableStore keeps tables by name on top of this.
 */
#include "engine/data/TableStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Assets.h"
#include "engine/data/Csv.h"

namespace engine {

// Every cell is parsed once at load for every type, so typed reads are lookups.
struct TableCell {
    // The cell as written, spaces included; only the typed values are read from a trimmed view.
    std::string text;
    int intValue = 0;
    float floatValue = 0.f;
    bool boolValue = false;
    bool isInt = false, isFloat = false, isBool = false;
};

struct TableData {
    std::string path;
    std::string error;
    std::vector<std::string> columns;
    std::vector<std::vector<TableCell>> rows;
    std::vector<int> lines;
    // Mutable because const reads add to it. It is shared by all copies of a table, and the key is
    // the column alone, so a warning about one type also silences later ones about another type in
    // that column.
    mutable std::set<std::string> warned;  // "column" keys already warned about

    // Exact, case-sensitive match; the first one wins, which Build uses to find duplicates.
    int ColumnIndex(std::string_view column) const {
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c] == column) return static_cast<int>(c);
        return -1;
    }
};

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Changes ASCII letters only, whatever the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TableCell ParseCell(std::string text) {
    TableCell cell;
    std::string_view v = Trim(text);
    std::string_view number = v;
    // from_chars doesn't accept a leading plus, so "+5" is read as "5".
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    const char* end = number.data() + number.size();
    if (!number.empty()) {
        int i = 0;
        auto [p, ec] = std::from_chars(number.data(), end, i);
        // The whole text must be used up: "3.5" stops at the dot, so it is a float but no int, and
        // "12px" is neither. A value out of range for int fails through ec.
        cell.isInt = ec == std::errc() && p == end;
        cell.intValue = cell.isInt ? i : 0;
        float f = 0.f;
        auto [pf, ecf] = std::from_chars(number.data(), end, f);
        // from_chars also reads "inf" and "nan"; isfinite keeps them out of the tables.
        cell.isFloat = ecf == std::errc() && pf == end && std::isfinite(f);
        cell.floatValue = cell.isFloat ? f : 0.f;
    }
    const std::string lower = Lower(v);
    // A cell can have several types at once: "1" is an int, a float and true. For the false words
    // boolValue already holds its default.
    if (lower == "true" || lower == "1" || lower == "yes") cell.isBool = cell.boolValue = true;
    if (lower == "false" || lower == "0" || lower == "no") cell.isBool = true;
    // Must come last, because v and number are views into text.
    cell.text = std::move(text);
    return cell;
}

const char* TypeName(ColumnType type) {
    switch (type) {
        case ColumnType::String: return "text";
        case ColumnType::Int: return "an integer";
        case ColumnType::Float: return "a number";
        case ColumnType::Bool: return "true/false";
    }
    return "text";
}

// Any cell passes as text, while an empty one passes as nothing else, so a blank in a declared Int
// column makes the whole table fail.
bool CellIs(const TableCell& cell, ColumnType type) {
    switch (type) {
        case ColumnType::String: return true;
        case ColumnType::Int: return cell.isInt;
        case ColumnType::Float: return cell.isFloat;
        case ColumnType::Bool: return cell.isBool;
    }
    return false;
}

// Starts from fresh data, so a failed table has no columns or rows left over, and logs the error
// once here. The error text must not be empty, since Table::ok() tests just that.
std::shared_ptr<TableData> Failed(std::string path, std::string error) {
    auto data = std::make_shared<TableData>();
    data->path = std::move(path);
    data->error = std::move(error);
    LogError("[Table] " + data->error);
    return data;
}

std::shared_ptr<TableData> Build(CsvResult csv, std::string path, const std::vector<ColumnSpec>& columns) {
    if (!csv) return Failed(path, csv.error->ToString());
    auto data = std::make_shared<TableData>();
    data->path = path;
    data->columns = std::move(csv.table.header);
    for (size_t c = 0; c < data->columns.size(); ++c) {
        const std::string& name = data->columns[c];
        if (name.empty()) return Failed(path, path + ":1: column " + std::to_string(c + 1) + " has no name");
        // ColumnIndex returns the first match, so a repeated name finds an earlier index: in
        // id,name,id the third column (c = 2) gets 0.
        if (data->ColumnIndex(name) != static_cast<int>(c))
            return Failed(path, path + ":1: column \"" + name + "\" appears twice");
    }
    data->lines = std::move(csv.table.rowLines);
    data->rows.reserve(csv.table.rows.size());
    for (auto& fields : csv.table.rows) {
        std::vector<TableCell> cells;
        cells.reserve(fields.size());
        // ParseCsv has made every row as wide as the header, so a valid column index fits any row
        // without a further check.
        for (auto& f : fields) cells.push_back(ParseCell(std::move(f)));
        data->rows.push_back(std::move(cells));
    }
    // Only declared columns are checked, and the first problem ends the load. Undeclared ones are
    // checked when they are read, in CellFor.
    for (const ColumnSpec& spec : columns) {
        const int c = data->ColumnIndex(spec.name);
        if (c < 0) return Failed(path, path + ":1: missing column \"" + spec.name + "\"");
        for (size_t r = 0; r < data->rows.size(); ++r) {
            const TableCell& cell = data->rows[r][c];
            if (!CellIs(cell, spec.type))
                return Failed(path, path + ":" + std::to_string(data->lines[r]) + ": column \"" + spec.name +
                                        "\" holds \"" + cell.text + "\", expected " + TypeName(spec.type));
        }
    }
    return data;
}

// GetString returns a reference, so its fallback needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

// --- Row ---

const TableCell* Row::CellFor(std::string_view column, ColumnType type) const {
    // Both a missing column and a value of the wrong type end in nullptr, which the getters turn
    // into the fallback.
    const int c = data_->ColumnIndex(column);
    const TableCell* cell = c < 0 ? nullptr : &data_->rows[index_][c];
    if (cell && CellIs(*cell, type)) return cell;
    // Warn once per column so a per-frame read can't flood the log.
    if (data_->warned.insert(std::string(column)).second) {
        if (!cell)
            LogWarning("[Table] " + data_->path + ": no column \"" + std::string(column) + "\"");
        else
            LogWarning("[Table] " + data_->path + ":" + std::to_string(Line()) + ": column \"" +
                       std::string(column) + "\" holds \"" + cell->text + "\", expected " + TypeName(type));
    }
    return nullptr;
}

int Row::GetInt(std::string_view column, int fallback) const {
    // No conversion between types: a cell holding "3.0" is a float, so GetInt gives the fallback.
    const TableCell* cell = CellFor(column, ColumnType::Int);
    return cell ? cell->intValue : fallback;
}

float Row::GetFloat(std::string_view column, float fallback) const {
    const TableCell* cell = CellFor(column, ColumnType::Float);
    return cell ? cell->floatValue : fallback;
}

bool Row::GetBool(std::string_view column, bool fallback) const {
    const TableCell* cell = CellFor(column, ColumnType::Bool);
    return cell ? cell->boolValue : fallback;
}

const std::string& Row::GetString(std::string_view column) const {
    // Any present cell counts as text, so only a missing column leads to the fallback and a
    // warning; an empty cell gives "" quietly.
    const TableCell* cell = CellFor(column, ColumnType::String);
    return cell ? cell->text : kEmpty;
}

int Row::Line() const { return data_->lines[index_]; }

// --- Table ---

Table::Table() : data_(std::make_shared<TableData>()) {}

Table Table::Load(std::string_view name, const std::vector<ColumnSpec>& columns) {
    return LoadFile(AssetPath("data/" + std::string(name) + ".csv"), columns);
}

Table Table::LoadFile(const std::string& path, const std::vector<ColumnSpec>& columns) {
    return Table(Build(ReadCsvFile(path), path, columns));
}

Table Table::Parse(std::string_view text, std::string_view fileName, const std::vector<ColumnSpec>& columns) {
    // Takes the same path as a file, so text from memory gets the same checks and messages.
    return Table(Build(ParseCsv(text, fileName), std::string(fileName), columns));
}

bool Table::ok() const { return data_->error.empty(); }
const std::string& Table::Error() const { return data_->error; }
const std::string& Table::Path() const { return data_->path; }
size_t Table::RowCount() const { return data_->rows.size(); }
const std::vector<std::string>& Table::ColumnNames() const { return data_->columns; }
bool Table::HasColumn(std::string_view column) const { return data_->ColumnIndex(column) >= 0; }

std::optional<Row> Table::RowAt(size_t index) const {
    if (index >= data_->rows.size()) return std::nullopt;
    return Row(data_.get(), index);
}

std::optional<Row> Table::RowByName(std::string_view name, std::string_view keyColumn) const {
    // With no keyColumn the first column is the key; a table without columns, such as a failed
    // one, gives -1. An unknown keyColumn finds nothing and, unlike the getters, logs no warning.
    const int c = keyColumn.empty() ? (data_->columns.empty() ? -1 : 0) : data_->ColumnIndex(keyColumn);
    if (c < 0) return std::nullopt;
    for (size_t r = 0; r < data_->rows.size(); ++r)
        if (data_->rows[r][c].text == name) return Row(data_.get(), r);
    return std::nullopt;
}

std::optional<Row> Table::FindFirst(const Predicate& match) const {
    for (size_t r = 0; r < data_->rows.size(); ++r) {
        const Row row(data_.get(), r);
        if (match(row)) return row;
    }
    return std::nullopt;
}

std::vector<Row> Table::FindAll(const Predicate& match, const Less& less) const {
    std::vector<Row> found;
    for (size_t r = 0; r < data_->rows.size(); ++r) {
        const Row row(data_.get(), r);
        if (match(row)) found.push_back(row);
    }
    // An empty std::function is false, which leaves table order. The stable sort keeps rows that
    // compare equal in that order too.
    if (less) std::stable_sort(found.begin(), found.end(), less);
    return found;
}

void Table::ForEach(const std::function<void(const Row&)>& visit) const {
    for (size_t r = 0; r < data_->rows.size(); ++r) visit(Row(data_.get(), r));
}

// --- TableStore ---

namespace {
// Created on first use. std::less<> lets find take a string_view without building a string.
std::map<std::string, Table, std::less<>>& Cache() {
    static std::map<std::string, Table, std::less<>> cache;
    return cache;
}
}  // namespace

const Table& TableStore::Get(std::string_view name, const std::vector<ColumnSpec>& columns) {
    auto& cache = Cache();
    auto it = cache.find(name);
    // A table that failed to load is kept as well, so later calls neither read the file again nor
    // repeat the error. Adding to a std::map doesn't move its entries, so references handed out
    // earlier stay valid.
    if (it == cache.end()) it = cache.emplace(std::string(name), Table::Load(name, columns)).first;
    return it->second;
}

// Ends every reference Get has returned, and rows taken from them unless a copy of their Table
// still lives.
void TableStore::Clear() { Cache().clear(); }

}  // namespace engine
