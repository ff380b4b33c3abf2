/*
 * Parses CSV in one pass over the text and stops at the first error, so a result holds either a
 * full table or an error with an empty table. ParseCsv checks the encoding first, then moves a
 * single index through records and fields. Breaks between records and inside quotes both go
 * through consumeLineEnd, which keeps the line numbers right for messages. ReadCsvFile only
 * fetches the bytes and passes them on.
 */
#include "engine/data/Csv.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Returns the 1-based line of the first byte that is not well-formed UTF-8, or 0.
int FirstBadUtf8Line(std::string_view text) {
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') ++line;
        if (c < 0x80) { ++i; continue; }
        int extra = 0;
        unsigned cp = 0;
        // The ranges leave out bytes that can't start a character: stray continuation bytes (80 to
        // BF), C0, C1 and anything above F4.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return line;
        // The character is cut off by the end of the text; without this test the loop below would
        // read past it.
        if (i + extra >= n) return line;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return line;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return line;
        i += extra + 1;
    }
    return 0;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::string CsvError::ToString() const {
    std::string s = file;
    if (line > 0) {
        s += ':';
        s += std::to_string(line);
    }
    s += ": ";
    s += message;
    return s;
}

CsvResult ParseCsv(std::string_view text, std::string_view fileName) {
    CsvResult result;
    auto fail = [&](int line, std::string message) {
        // Drops the rows read so far, so callers never see half a table.
        result.table = {};
        result.error = CsvError{std::string(fileName), line, std::move(message)};
        return result;
    };

    // Left in place, the BOM would become part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (const int bad = FirstBadUtf8Line(text)) return fail(bad, "text is not valid UTF-8");

    const size_t n = text.size();
    size_t i = 0;
    int line = 1;
    bool haveHeader = false;
    auto& table = result.table;

    // Consumes one line break at i: CRLF, LF, or a lone CR from old tools.
    auto consumeLineEnd = [&] {
        if (i < n && text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
            ++line;
        } else if (i < n && text[i] == '\n') {
            ++i;
            ++line;
        }
    };

    std::vector<std::string> record;
    std::string field;
    while (i < n) {
        // Only a truly empty line is skipped. A line of spaces is a record with one field, and an
        // empty value in a one-column table must be written as "".
        if (IsLineEnd(text[i])) {  // blank line
            consumeLineEnd();
            continue;
        }
        // Quoted fields can span lines, so the starting line is kept for errors and rowLines.
        const int recordLine = line;
        record.clear();
        for (;;) {
            field.clear();
            // A quote is special only as the very first character of a field: a"b is kept as it
            // stands, and so is a quote after a space.
            if (i < n && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        // A doubled quote stands for one: "say ""hi""" gives say "hi".
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                        } else {
                            ++i;
                            closed = true;
                            break;
                        }
                    } else if (IsLineEnd(c)) {
                        field += '\n';
                        consumeLineEnd();
                    } else {
                        field += c;
                        ++i;
                    }
                }
                if (!closed) return fail(recordLine, "quoted field is never closed");
                if (i < n && text[i] != ',' && !IsLineEnd(text[i]))
                    return fail(recordLine, "unexpected text after a closing quote");
            } else {
                while (i < n && text[i] != ',' && !IsLineEnd(text[i])) field += text[i++];
            }
            record.push_back(field);
            // A comma promises another field, so "a," gives two fields, the second empty, even at
            // the end of the text.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        consumeLineEnd();

        if (!haveHeader) {
            // The first record that isn't blank sets the width that every later row must match.
            table.header = record;
            haveHeader = true;
        } else if (record.size() != table.header.size()) {
            return fail(recordLine, "row has " + std::to_string(record.size()) + " fields, header has " +
                                        std::to_string(table.header.size()));
        } else {
            table.rows.push_back(record);
            table.rowLines.push_back(recordLine);
        }
    }
    if (!haveHeader) return fail(1, "no header row");
    return result;
}

CsvResult ReadCsvFile(const std::string& path) {
    // Binary mode hands the line breaks over unchanged; ParseCsv deals with them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CsvResult result;
        result.error = CsvError{path, 0, "cannot open file"};
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file isn't a read error; it goes on to ParseCsv, which reports the missing header.
    if (in.bad()) {
        CsvResult result;
        result.error = CsvError{path, 0, "cannot read file"};
        return result;
    }
    return ParseCsv(buffer.str(), path);
}

}  // namespace engine
