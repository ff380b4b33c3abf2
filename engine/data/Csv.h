#pragma once
// CSV text as our spreadsheets export it: UTF-8, first row is the header, fields may be
// quoted (commas, "" for a quote, and line breaks inside quotes), CRLF or LF, an optional
// leading BOM. Blank lines between rows are skipped. Nothing here throws or logs; the
// caller decides what to say about a bad file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvError {
    std::string file;
    int line = 0;  // 1-based line where the bad row starts; 0 when the file could not be read
    std::string message;
    std::string ToString() const;  // "file:line: message"
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // each has header.size() fields
    std::vector<int> rowLines;                   // 1-based line on which each row starts
};

struct CsvResult {
    CsvTable table;
    std::optional<CsvError> error;
    bool ok() const { return !error.has_value(); }
    explicit operator bool() const { return ok(); }
};

// fileName is only used in error messages. Line breaks inside quoted fields come back as "\n".
CsvResult ParseCsv(std::string_view text, std::string_view fileName);
CsvResult ReadCsvFile(const std::string& path);

}  // namespace engine
