#pragma once
// Read-only data tables from assets/data/NAME.csv. A caller that declares the columns it
// reads gets every problem (missing column, a value of the wrong type) as one error line
// naming file and line when the table loads, not later in play. A table that failed to
// load is empty, so queries on it simply find nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ColumnType { String, Int, Float, Bool };  // Bool reads true/false, 1/0, yes/no

struct ColumnSpec {
    std::string name;
    ColumnType type = ColumnType::String;
};

struct TableData;
struct TableCell;

// A view of one row: a pointer and an index, cheap to copy. Valid while any copy of its
// Table lives. A column the table lacks, or a value that doesn't parse, gives the fallback
// and one warning per column.
class Row {
public:
    int GetInt(std::string_view column, int fallback = 0) const;
    float GetFloat(std::string_view column, float fallback = 0.f) const;
    bool GetBool(std::string_view column, bool fallback = false) const;
    const std::string& GetString(std::string_view column) const;  // "" when missing

    size_t Index() const { return index_; }
    int Line() const;  // 1-based line in the file, for messages

private:
    friend class Table;
    Row(const TableData* data, size_t index) : data_(data), index_(index) {}
    const TableCell* CellFor(std::string_view column, ColumnType type) const;
    const TableData* data_;
    size_t index_;
};

class Table {
public:
    using Predicate = std::function<bool(const Row&)>;
    using Less = std::function<bool(const Row&, const Row&)>;

    Table();  // empty, ok
    // Loads assets/data/NAME.csv. Errors are logged once and kept in Error().
    static Table Load(std::string_view name, const std::vector<ColumnSpec>& columns = {});
    static Table LoadFile(const std::string& path, const std::vector<ColumnSpec>& columns = {});
    static Table Parse(std::string_view text, std::string_view fileName,
                       const std::vector<ColumnSpec>& columns = {});

    bool ok() const;
    const std::string& Error() const;  // "file:line: what", empty when ok
    const std::string& Path() const;

    size_t RowCount() const;
    const std::vector<std::string>& ColumnNames() const;
    bool HasColumn(std::string_view column) const;

    std::optional<Row> RowAt(size_t index) const;
    // The first row whose keyColumn (the first column when empty) equals name.
    std::optional<Row> RowByName(std::string_view name, std::string_view keyColumn = {}) const;
    std::optional<Row> FindFirst(const Predicate& match) const;
    // Matches in table order, or stably sorted by less when given.
    std::vector<Row> FindAll(const Predicate& match, const Less& less = {}) const;
    void ForEach(const std::function<void(const Row&)>& visit) const;

private:
    explicit Table(std::shared_ptr<const TableData> data) : data_(std::move(data)) {}
    std::shared_ptr<const TableData> data_;
};

// Tables by name, loaded on first ask and kept for the run (the data never changes).
class TableStore {
public:
    // The columns are checked on the first load only.
    static const Table& Get(std::string_view name, const std::vector<ColumnSpec>& columns = {});
    static void Clear();  // tests
};

}  // namespace engine
