/*
 * Runs SqliteDatabase against real files to pin down when it opens, what its rows return and how
 * it fails. A missing file gives no value, while bad SQL, unreadable contents and reads of the
 * wrong type raise SqliteError. The connection opens with the first query and is shared by copies;
 * after a close or a failed read, the next query opens it again.
 */
#include "game/questions/sqlite/SqliteDatabase.h"
#include "game/questions/QuestionBankFixture.h"
#include "game/questions/sqlite/SqliteError.h"
#include "support/HeldDatabase.h"

namespace fs = std::filesystem;

namespace {
class SqliteDatabaseTest : public QuestionBankFixture {};

TEST_F(SqliteDatabaseTest, MissingFileIsNeverCreatedAndGivesNoTable) {
    // With the folder present, only the file is missing. A plain sqlite3_open would create it, and
    // "select 1;" needs no table, so the query would then succeed.
    fs::create_directories(privateDir);
    auto path = privateDir / "XX.rar";
    LogCapture log;
    SqliteDatabase db(path.string());
    EXPECT_FALSE(db.executeQuery("select 1;").has_value());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.contains(Log::Level::Error, "No database file at")) << log.all();
}

TEST_F(SqliteDatabaseTest, ValuesByColumnName) {
    auto path = privateDir / "types.rar";
    writeDatabase(path, {});
    SqliteDatabase db(path.string());
    // The select makes its own values, one of each SQLite storage class, so the bank needs no
    // rows. The quote in the bound text would end an SQL literal if it were pasted into the
    // statement; coming back whole, it shows that parameters are really bound.
    auto table = db.executeQuery("select 7 as i, 2.5 as r, 'txt' as t, x'0102' as b, NULL as n, "
                                 "? as p;",
                                 {"bound ' text"});
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->rows.size(), 1u);
    const DataRow& row = table->first();
    EXPECT_EQ(row.getInt("i"), 7);
    EXPECT_EQ(std::get<double>(*row.get("r")), 2.5);
    EXPECT_EQ(row.getString("t"), "txt");
    EXPECT_EQ(std::get<std::vector<uint8_t>>(*row.get("b")), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*row.get("n")));
    // getString gives an empty string for both NULL and an absent column. Only get tells them
    // apart: a monostate value for NULL, a null pointer for no such column.
    EXPECT_EQ(row.getString("n"), "");
    EXPECT_EQ(row.get("absent"), nullptr);
    EXPECT_EQ(row.getString("absent"), "");
    EXPECT_EQ(row.getString("p"), "bound ' text");
    // Values are not converted between types: the integer 7 is not handed out as "7", and getInt
    // refuses NULL instead of returning 0.
    EXPECT_THROW(row.getString("i"), SqliteError);
    EXPECT_THROW(row.getInt("t"), SqliteError);
    EXPECT_THROW(row.getInt("n"), SqliteError);
}

TEST_F(SqliteDatabaseTest, FailuresRaiseWithAMessage) {
    auto path = privateDir / "bank.rar";
    writeDatabase(path, {});
    SqliteDatabase db(path.string());
    EXPECT_THROW(db.executeQuery("select * from nothing_here;"), SqliteError);
    // A query that matches nothing still succeeds and returns a table with no rows; it is first()
    // that raises, so callers must check for rows before using it.
    auto empty = db.executeQuery("select * from preguntes;");
    ASSERT_TRUE(empty.has_value());
    EXPECT_THROW(empty->first(), SqliteError);

    // The file exists but has no SQLite header. Constructing the object raises nothing; the error
    // comes with the first query.
    writeFile(privateDir / "garbage.rar", std::string(4096, 'x'));
    SqliteDatabase garbage((privateDir / "garbage.rar").string());
    EXPECT_THROW(garbage.executeQuery("select * from preguntes;"), SqliteError);
}

TEST_F(SqliteDatabaseTest, OpensReadOnly) {
    auto path = privateDir / "bank.rar";
    writeDatabase(path, {{1, 1, "Q", "S"}});
    SqliteDatabase db(path.string());
    EXPECT_THROW(db.executeQuery("delete from preguntes;"), SqliteError);
    // The refused delete leaves the row in place and the same object still answers queries.
    EXPECT_EQ(db.executeQuery("select * from preguntes;")->rows.size(), 1u);
}
} // namespace

namespace {
TEST_F(SqliteDatabaseTest, AQueryWaitsForAFileAnotherConnectionHoldsForAMoment) {
    auto path = privateDir / "bank.rar";
    writeDatabase(path, {{1, 1, "Q", "S"}});
    SqliteDatabase db(path.string());
    HeldDatabase other(path.string(), std::chrono::milliseconds(200));
    // Without a confirmed lock the query would succeed at once and prove nothing about waiting.
    ASSERT_TRUE(other.locked());
    auto table = db.executeQuery("select * from preguntes;");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->rows.size(), 1u);
}
} // namespace

namespace {
TEST_F(SqliteDatabaseTest, PreparedStatementsAreReusedWithFreshBindingsAndCopiesShareTheFile) {
    auto path = privateDir / "bank.rar";
    writeDatabase(path, {{1, 1, "Q1", "S1"}, {1, 2, "Q2", "S2"}, {1, 3, "Q3", "S3"}});
    SqliteDatabase db(path.string());
    EXPECT_FALSE(db.isOpen()) << "nothing is opened before the first query";
    // In SQL, NOT IN with a NULL in the list is never true. That exposes stale bindings below:
    // with S1 alone the count is 0, whereas an S2 left over from the previous query would give 1.
    const std::string sql = "select count(*) as n from preguntes where solucio NOT IN (?,?);";
    // Of three rows, excluding S1 and S2 leaves 1, excluding S3 leaves 2, and "none" matches no
    // stored solution. The last case repeats the first, to show that the bindings in between leave
    // no trace.
    struct Case {
        std::vector<std::string> excluded;
        int32_t left;
    } cases[] = {
        {{encrypt("S1"), encrypt("S2")}, 1},
        {{encrypt("S3"), "none"}, 2},
        {{"none", "none"}, 3},
        {{encrypt("S1"), encrypt("S2")}, 1},
    };
    // Copied while still closed, so the connection that the copy's first query opens must be
    // visible through db as well.
    SqliteDatabase copy = db;
    for (const auto& c : cases) {
        EXPECT_EQ(copy.executeQuery(sql, c.excluded)->first().getInt("n"), c.left);
        EXPECT_TRUE(db.isOpen());
    }
    // Too few parameters leave the rest NULL, never those of the query before.
    EXPECT_EQ(db.executeQuery(sql, {encrypt("S1")})->first().getInt("n"), 0);
    // Many distinct texts: the oldest statements go, the answers stay right.
    for (int i = 0; i < 100; ++i) {
        // The number is written into the text itself, not bound, so each pass needs a statement of
        // its own.
        std::string each = "select " + std::to_string(i) + " as i, count(*) as n from preguntes;";
        auto row = db.executeQuery(each)->first();
        EXPECT_EQ(row.getInt("i"), i);
        EXPECT_EQ(row.getInt("n"), 3);
    }
    // The first statement may have been dropped by now; it must give the right count whether
    // reused or prepared again.
    EXPECT_EQ(db.executeQuery(sql, cases[1].excluded)->first().getInt("n"), 2);

    copy.close();
    EXPECT_FALSE(db.isOpen()) << "a copy closes the shared connection";
    EXPECT_EQ(db.executeQuery(sql, cases[0].excluded)->first().getInt("n"), 1);
    EXPECT_TRUE(copy.isOpen());
}

TEST_F(SqliteDatabaseTest, AFileThatFailsToReadIsOpenedAfreshOnTheNextQuery) {
    auto path = privateDir / "bank.rar";
    std::vector<Row> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({1, 1, "Question", "Solution " + std::to_string(i)});
    writeDatabase(path, rows);
    SqliteDatabase db(path.string());
    EXPECT_EQ(db.executeQuery("select * from preguntes;")->rows.size(), 300u);
    std::string bytes = readFile(path);
    // Same path and same length, so the damage reaches a connection that is already open and has
    // read the file successfully.
    writeFile(path, std::string(bytes.size(), 'x')); // damaged in place
    EXPECT_THROW(db.executeQuery("select * from preguntes;"), SqliteError);
    // Dropping the connection after the failure is what lets the same object read the mended file
    // below.
    EXPECT_FALSE(db.isOpen());
    writeFile(path, bytes); // mended
    EXPECT_EQ(db.executeQuery("select * from preguntes;")->rows.size(), 300u);
}
} // namespace
