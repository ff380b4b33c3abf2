/*
 * Checks typed reading of CSV tables. Table::Load finds a file by name under the asset root and
 * Table::Parse takes the text directly; both accept column specs. A declared column is checked up
 * front and one bad cell fails the whole table, while an undeclared one is checked when a cell is
 * read and falls back with a warning. TableStore keeps loaded tables by name, and rows and table
 * copies stay usable after it is cleared.
 */
#include "engine/data/TableStore.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// The types the Levels fixture is held to on loading; a missing column or a cell of the wrong type
// would make the load fail.
const std::vector<ColumnSpec> kLevelColumns = {
    {"name", ColumnType::String}, {"Id", ColumnType::Int},     {"Chapter", ColumnType::Int},
    {"MusicId", ColumnType::String}, {"Speed", ColumnType::Float}, {"Locked", ColumnType::Bool},
};

// Reduces rows to their ids in the order given, so one comparison checks both selection and
// sorting.
std::vector<int> Ids(const std::vector<Row>& rows) {
    std::vector<int> ids;
    for (const Row& r : rows) ids.push_back(r.GetInt("Id"));
    return ids;
}

TEST(Table, TypedColumnsAndQueriesOnTheFixture) {
    // The guard needs a name: an unnamed temporary would put the old asset root back at the end of
    // this statement, before the load.
    const ScopedAssetRoot root(FixturesDir());
    const Table table = Table::Load("Levels", kLevelColumns);
    ASSERT_TRUE(table.ok()) << table.Error();
    EXPECT_EQ(table.RowCount(), 5u);
    EXPECT_EQ(table.Path(), FixturesDir() + "/data/Levels.csv");

    const auto first = table.RowAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetString("name"), "0_1");
    EXPECT_EQ(first->GetInt("Id"), 0);
    EXPECT_FLOAT_EQ(first->GetFloat("Speed"), 1.5f);
    // The fallback is true, so the false has to come from the cell itself.
    EXPECT_FALSE(first->GetBool("Locked", true));
    EXPECT_EQ(first->Line(), 2);
    // Five rows end at index 4; the index after that gives an empty result instead of a row.
    EXPECT_FALSE(table.RowAt(5));

    // Bool accepts true/false, 1/0, yes/no; floats accept exponents.
    std::vector<bool> locked;
    std::vector<float> speeds;
    table.ForEach([&](const Row& r) {
        locked.push_back(r.GetBool("Locked"));
        speeds.push_back(r.GetFloat("Speed"));
    });
    EXPECT_EQ(locked, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_FLOAT_EQ(speeds[3], -0.3f);
    EXPECT_FLOAT_EQ(speeds[1], 0.25f);

    const auto byName = table.RowByName("2_1");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetInt("Id"), 16);
    EXPECT_EQ(byName->Index(), 3u);
    const auto byMusic = table.RowByName("Music, with comma", "MusicId");
    ASSERT_TRUE(byMusic);
    EXPECT_EQ(byMusic->GetString("name"), "1_2");
    EXPECT_FALSE(table.RowByName("9_9"));
    // "0_1" does exist under "name", but a search in an unknown column finds nothing and doesn't
    // fall back to another.
    EXPECT_FALSE(table.RowByName("0_1", "NoSuchColumn"));

    // First match in table order, not the last.
    const auto track2 = table.FindFirst([](const Row& r) { return r.GetString("MusicId") == "Music_track_2"; });
    ASSERT_TRUE(track2);
    EXPECT_EQ(track2->GetInt("Id"), 1);
    EXPECT_FALSE(table.FindFirst([](const Row& r) { return r.GetInt("Chapter") == 7; }));

    const auto chapterOne = [](const Row& r) { return r.GetInt("Chapter") >= 1; };
    EXPECT_EQ(Ids(table.FindAll(chapterOne)), (std::vector<int>{1, 2, 16, 17}));
    // The same rows as above, now sorted by a comparison that puts larger ids first; without one
    // they come in table order.
    EXPECT_EQ(Ids(table.FindAll(chapterOne, [](const Row& a, const Row& b) { return a.GetInt("Id") > b.GetInt("Id"); })),
              (std::vector<int>{17, 16, 2, 1}));
    // Stable: equal keys keep table order.
    EXPECT_EQ(Ids(table.FindAll(chapterOne,
                                [](const Row& a, const Row& b) { return a.GetInt("Chapter") > b.GetInt("Chapter"); })),
              (std::vector<int>{16, 17, 1, 2}));
}

struct BadTable {
    const char* what;
    std::string text;
    std::vector<ColumnSpec> columns;
    std::string error;  // whole Error() text
};

TEST(Table, BadContentIsOneErrorLineNamingFileAndLine) {
    // The last two cases declare no columns: a repeated header and a short row are refused
    // whatever the specs say. 99999999999 consists of digits but is past the 32-bit limit of
    // 2147483647, so it is reported like text.
    const BadTable cases[] = {
        {"missing column", "name,Id\na,1\n", {{"Chapter", ColumnType::Int}}, "t.csv:1: missing column \"Chapter\""},
        {"not an int", "name,Id\na,1\nb,x7\n", {{"Id", ColumnType::Int}},
         "t.csv:3: column \"Id\" holds \"x7\", expected an integer"},
        {"int out of 32-bit range", "Id\n1\n99999999999\n", {{"Id", ColumnType::Int}},
         "t.csv:3: column \"Id\" holds \"99999999999\", expected an integer"},
        {"float with trailing text", "Speed\n1.5x\n", {{"Speed", ColumnType::Float}},
         "t.csv:2: column \"Speed\" holds \"1.5x\", expected a number"},
        {"empty int", "Id\n\"\"\n", {{"Id", ColumnType::Int}}, "t.csv:2: column \"Id\" holds \"\", expected an integer"},
        {"not a bool", "On\n1\nmaybe\n", {{"On", ColumnType::Bool}},
         "t.csv:3: column \"On\" holds \"maybe\", expected true/false"},
        {"duplicate header", "Id,Id\n1,2\n", {}, "t.csv:1: column \"Id\" appears twice"},
        {"malformed csv", "Id,name\n1\n", {}, "t.csv:2: row has 1 fields, header has 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the name "t.csv", so without this the count of one below would include
        // lines from earlier cases.
        EngineLog::ClearHistory();
        const Table table = Table::Parse(c.text, "t.csv", c.columns);
        EXPECT_FALSE(table.ok());
        EXPECT_EQ(table.Error(), c.error);
        EXPECT_EQ(table.RowCount(), 0u);  // a failed table finds nothing
        EXPECT_EQ(EngineLog::CountContaining("t.csv"), 1);
        EXPECT_TRUE(EngineLog::Contains("[Table] " + c.error));
    }
}

TEST(Table, UndeclaredBadReadsGiveTheFallbackAndWarnOncePerColumn) {
    EngineLog::ClearHistory();
    // No columns are declared, so "oops" gets through parsing and is noticed when it is read as an
    // int.
    const Table table = Table::Parse("name,Id\na,1\nb,oops\n", "u.csv");
    ASSERT_TRUE(table.ok());
    const Row b = *table.RowAt(1);
    EXPECT_EQ(b.GetInt("Id", -1), -1);
    // The same read again: it gives the fallback once more but must not log a second line.
    EXPECT_EQ(b.GetInt("Id", -1), -1);
    // A bad cell doesn't spoil its column; the good cell in the row above still gives 1 and not
    // the fallback.
    EXPECT_EQ(table.RowAt(0)->GetInt("Id", -1), 1);
    EXPECT_EQ(b.GetString("Nope"), "");
    EXPECT_EQ(b.GetFloat("Nope", 2.f), 2.f);
    EXPECT_EQ(EngineLog::CountContaining("u.csv:3: column \"Id\" holds \"oops\""), 1);
    // The string and the float read of "Nope" share one warning, since it is counted per column
    // and not per call.
    EXPECT_EQ(EngineLog::CountContaining("u.csv: no column \"Nope\""), 1);
}

TEST(Table, MissingFileIsAnErrorAndRowsOutliveTheirLoader) {
    const ScopedAssetRoot root(FixturesDir());
    EXPECT_EQ(Table::Load("NoSuchTable").Error(), FixturesDir() + "/data/NoSuchTable.csv: cannot open file");

    // Empties the store first, so the next Get has to load from the fixtures and can't return a
    // table from an earlier test.
    TableStore::Clear();
    const Table& stored = TableStore::Get("Levels", kLevelColumns);
    // The same address shows that the second call returns the stored table, even though it passes
    // no column specs.
    EXPECT_EQ(&stored, &TableStore::Get("Levels"));
    // A copy shares the data, so rows taken from it stay good after the store lets go.
    const Table copy = stored;
    const Row row = *copy.RowByName("1_2");
    // The reference into the store isn't used after this point; the row must keep working by
    // itself.
    TableStore::Clear();
    EXPECT_EQ(row.GetString("MusicId"), "Music, with comma");
}

}  // namespace
