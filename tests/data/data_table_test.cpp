/*
 * Exercises the generic tab-separated table with small row types made for the purpose. A row type
 * describes its cells in Columns(), the table turns each line into a record, and OnDataLoaded then
 * builds the indices that lookups use. A malformed line throws and leaves the table empty, whereas
 * a value out of range or a refused row costs only that row and is kept as a message for
 * TakeLeftOut. A lookup needs an index on its field and a key of the type that the index was built
 * with.
 */
#include "data/data_table.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace sb {
namespace {

// The order of Columns() is the order of the cells in a line. The names given there appear in
// error messages and are what RebuildIndexField looks for.
struct Row {
    int id = 0;
    std::string name;
    float rate = 0;

    static constexpr auto Columns() {
        return std::to_array<Column<Row>>({{"id", &Row::id}, {"name", &Row::name}, {"rate", &Row::rate}});
    }
    bool operator==(const Row&) const = default;
};

// Counts the calls of the hook, so that a test can tell one load from several. The rate has no
// index, and the tests of misuse depend on that.
struct Rows : GConfigDataTable<Row> {
    void OnDataLoaded() override {
        ++loads;
        RebuildIndexField<int>("id");
        RebuildIndexField<std::string>("name");
    }
    int loads = 0;
};

// Gives the message of what the call throws. A call that throws nothing gives "no error", so a
// comparison with the expected message still fails readably.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

class DataTableTest : public test::EngineTest {
protected:
    Rows table;
};

TEST_F(DataTableTest, ReadsRecordsInFileOrder) {
    // The header is dropped unread, though it would pass for a row. Notes are skipped even after a
    // blank, and the carriage return is removed. Numbers may have blanks around them, while a text
    // keeps its blanks and quotes and may be empty. The last line needs no line break.
    table.LoadFromString("9\theader\t9\n// note\r\n 2 \t \"a\" \t 0.5 \r\n \t// note\n-1\t\t+1e2\n3\tcá\t7");
    EXPECT_EQ(table.Records(), (std::vector<Row>{{2, " \"a\" ", 0.5f}, {-1, "", 100}, {3, "cá", 7}}));
    EXPECT_EQ(table.GetName(), "Rows");
}

TEST_F(DataTableTest, OneMalformedLineFailsTheWholeText) {
    // A number must fill its cell: 2.5 is no integer, 2147483648 is one more than an int holds,
    // and a comma or "nan" makes no rate. The last case has a tab too many, which becomes part of
    // the last cell instead of starting a fourth.
    const std::pair<std::string, std::string> cases[] = {
        {"", "the line is empty"},
        {"2\tb", "found 2 of 3 cells"},
        {"\tb\t1", "id is \"\""},
        {"2.5\tb\t1", "id is \"2.5\""},
        {"2147483648\tb\t1", "id is \"2147483648\""},
        {"2\tb\t ", "rate is \" \""},
        {"2\tb\t0,5", "rate is \"0,5\""},
        {"2\tb\tnan", "rate is \"nan\""},
        {"2\tb\t1\t", "rate is \"1\t\""},
    };
    for (const auto& [line, reason] : cases) {
        const std::string text = "header\n1\ta\t1\n" + line + "\n";
        EXPECT_THAT(ErrorOf([&] { table.LoadFromString(text); }), testing::StartsWith("line 3: " + reason));
        EXPECT_TRUE(table.IsEmpty());
        EXPECT_FALSE(table.IsLoaded());
    }
}

// The game's tables give their numbers ranges, and may refuse a row beside the others or lack one they need.
struct Ranged {
    int id = 0;
    float rate = 0;

    // The id has both bounds, the rate only a lower one. EmptyCell::IsZero comes before the range
    // check, so an empty rate becomes 0 and is then found to be below 0.5.
    static constexpr auto Columns() {
        return std::to_array<Column<Ranged>>(
            {{"id", &Ranged::id, EmptyCell::Fails, {1, 9}}, {"rate", &Ranged::rate, EmptyCell::IsZero, {0.5}}});
    }
};

struct RangedRows : GConfigDataTable<Ranged> {
    // Called before the row joins Records(), so it is compared with the rows already taken and not
    // with itself. An empty text accepts the row, and any other is the reason given for leaving it
    // out.
    std::string Refusal(const Ranged& row) const override {
        return std::ranges::count(Records(), row.id, &Ranged::id) ? "it comes twice" : "";
    }
    // Runs once the rows are read, and throwing here makes the whole load fail.
    void CheckComplete() const override {
        if (std::ranges::count(Records(), 1, &Ranged::id) == 0) throw std::runtime_error("there is no 1");
    }
};

TEST_F(DataTableTest, ARowOutOfRangeIsLeftOutAloneAndATableWithoutWhatItNeedsDoesNotLoad) {
    RangedRows ranged;
    // Bounds are inclusive: the first row sits on both lower ones, and the last has id 9 with a
    // rate that no upper bound stops. The other six rows would be five too many if counted by the
    // messages alone, so the count of 2 is checked as well.
    ranged.LoadFromString("header\n1\t0.5\n0\t1\n10\t1\n2\t0.25\n3\t\n1\t7\n9\t1e30\n");
    EXPECT_EQ(ranged.Count(), 2);
    EXPECT_TRUE(ranged.IsLoaded());
    EXPECT_THAT(ranged.TakeLeftOut(), testing::ElementsAre("line 3 is left out: id is 0, which is below 1",
                                                           "line 4 is left out: id is 10, which is above 9",
                                                           "line 5 is left out: rate is 0.25, which is below 0.5",
                                                           "line 6 is left out: rate is 0, which is below 0.5",
                                                           "line 7 is left out: it comes twice"));
    // Taking the messages empties the list, so they are not reported twice.
    EXPECT_TRUE(ranged.TakeLeftOut().empty());

    RangedRows lacking;
    // The rows left out can still be taken after a failed load, which helps to explain why a
    // needed row is lacking.
    EXPECT_EQ(ErrorOf([&] { lacking.LoadFromString("header\n0\t1\n2\t1\n"); }), "there is no 1");
    EXPECT_FALSE(lacking.IsLoaded());
    EXPECT_THAT(lacking.TakeLeftOut(), testing::ElementsAre("line 2 is left out: id is 0, which is below 1"));
}

TEST_F(DataTableTest, RefusesMissingInput) {
    expectsMissingAssets = true;
    EXPECT_EQ(ErrorOf([&] { table.LoadFromString(""); }), "Content is null or empty");
    EXPECT_EQ(ErrorOf([&] { table.LoadFromAssetPath(""); }), "Asset path is null or empty");
    EXPECT_EQ(ErrorOf([&] { table.LoadFromAssetPath("Config/Nothing"); }), "Asset data is invalid");
}

TEST_F(DataTableTest, AppendingGathersTextsAndAPlainLoadReplacesThem) {
    // Ending a batch that was never begun does nothing, as the single load counted below shows.
    table.EndLoadAppend();
    table.BeginLoadAppend();
    // Each text of a batch brings its own header. The records gather, but the table does not count
    // as loaded and the hook waits until EndLoadAppend.
    table.LoadFromString("header\n1\ta\t1\n");
    table.LoadFromString("header\n2\tb\t1\n");
    EXPECT_FALSE(table.IsLoaded());
    table.EndLoadAppend();
    EXPECT_EQ(table.loads, 1);
    EXPECT_EQ(table.Count(), 2);

    // A header alone is a valid, empty table. The index from the batch is gone, and without
    // records no new one stands in its place.
    table.LoadFromString("header only\n");
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(table.IsFieldIndexed("id"));
}

TEST_F(DataTableTest, AnIndexKeepsRepeatedKeysInFileOrder) {
    table.LoadFromString("header\n1\ta\t1\n2\tb\t2\n1\tc\t3\n");
    const std::vector<Row>& rows = table.Records();
    // Lookups return the addresses of the records themselves rather than copies, in file order
    // where a key repeats.
    EXPECT_EQ(table.FindRecordByIndex("id", 1), &rows[0]);
    EXPECT_THAT(table.FindRecordsByIndex("id", 1), testing::ElementsAre(&rows[0], &rows[2]));
    EXPECT_EQ(table.FindRecordByIndex<std::string>("name", "b"), &rows[1]);
    // Text keys are compared with their case, and a key that is not there gives null here and an
    // empty list below.
    EXPECT_EQ(table.FindRecordByIndex<std::string>("name", "B"), nullptr);
    EXPECT_TRUE(table.FindRecordsByIndex("id", 3).empty());
}

TEST_F(DataTableTest, MisusedIndicesSayWhy) {
    table.LoadFromString("header\n1\ta\t1\n");
    EXPECT_EQ(ErrorOf([&] { table.FindRecordByIndex("rate", 1); }), "Index not found 1: rate");
    EXPECT_EQ(ErrorOf([&] { table.FindRecordsByIndex("rate", 1); }), "Index not found 2rate");
    EXPECT_EQ(ErrorOf([&] { table.FindRecordByIndex("", 1); }), "Index not found 1.");
    // The name is indexed by std::string, so an int key is an error and not merely a key without a
    // match.
    EXPECT_EQ(ErrorOf([&] { table.FindRecordByIndex("name", 1); }), "Index type and search key mismatch");
    EXPECT_EQ(ErrorOf([&] { table.FindRecordsByIndex("name", 1); }), "Index type mismatch");
    EXPECT_EQ(ErrorOf([&] { table.RebuildIndexField<int>("size"); }), "Field [size] not found");
}

}  // namespace
}  // namespace sb
