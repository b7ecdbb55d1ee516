/*
 * Draws a question for a level and leaves it, shuffled, in the DataBaseAccess store. GetQuestion
 * tries the day's challenge first, then a random selection, and selects again when a damaged bank
 * was removed, the row was seen in an earlier game or its solution was already given. Each
 * selection builds one query and reports an Outcome that decides the next step. respostes and
 * lastId_ are static and carry over between calls: the first lists the solutions given until a
 * call at level 1 or below empties it, the second tells SeenQuestions which row was drawn.
 */
#include "QuerysBDD.h"
#include "DataBaseAccess.h"
#include "framework/log/Logs.h"
#include "framework/util/Random.h"
#include "game/daily/DailyChallenge.h"
#include "game/questions/SeenQuestions.h"
#include "game/questions/preguntes.h"
#include "game/questions/sqlite/SqliteError.h"
#include "game/state/GamePref.h"
#include <algorithm>

void QuerysBDD::clearRespostes(int32_t nivell) {
    if (nivell <= 1) respostes.clear();
}

// BETWEEN includes both ends, so level 5 takes difficulties 2 and 3. The default case gives 8, 9
// and anything below 1 the band 3 to 4, and 11 upwards the band 1 to 5.
std::string QuerysBDD::getDificultatWhere(int32_t id) {
    switch (id) {
    case 1:
        return "dificultat BETWEEN 1 AND 1";
    case 2:
    case 3:
        return "dificultat BETWEEN 1 AND 2";
    case 4:
        return "dificultat BETWEEN 2 AND 2";
    case 5:
    case 6:
        return "dificultat BETWEEN 2 AND 3";
    case 7:
        return "dificultat BETWEEN 3 AND 3";
    case 10:
        return "dificultat BETWEEN 3 AND 5";
    default:
        return id >= 11 ? "dificultat BETWEEN 1 AND 5" : "dificultat BETWEEN 3 AND 4";
    }
}

// The table numbers history, entertainment, geography and sports the other way round.
int32_t QuerysBDD::getTemaBDD(int32_t tema) {
    // Two swaps, so applying the mapping twice gives the number back (3 to 4 to 3); other numbers
    // pass unchanged.
    switch (tema) {
    case 3:
        return 4;
    case 4:
        return 3;
    case 5:
        return 6;
    case 6:
        return 5;
    default:
        return tema;
    }
}

bool QuerysBDD::GetQuestion(int32_t nivell) {
    clearRespostes(nivell);
    // A stored challenge question returns at once, without the repeat and seen checks below; NoRow
    // and Failed both go on to the ordinary selection.
    if (auto daily = DailyChallenge::claim(nivell)) {
        if (selectDaily(*daily) == Outcome::Stored) return true;
        Logs::error("Daily challenge: its question " + std::to_string(*daily) +
                    " is not in the bank; a question of the level instead");
    }
    Outcome first = select(nivell, {});
    // A damaged installed bank is only a copy of the packaged one: install it again and
    // draw once more.
    if (first == Outcome::Failed && DataBaseAccess::removeDamagedInstall())
        first = select(nivell, {});
    if (first == Outcome::NoRow)
        Logs::error("No question for the level " + std::to_string(nivell) +
                    " in this theme: the query returned no row");
    if (first == Outcome::Stored) preferUnseen(nivell);
    if (first != Outcome::Repeat) return first == Outcome::Stored;
    // The drawn row's solution was already given. Draw again with the used solutions kept
    // out by the query (and, when some remain, the questions seen in earlier games); when
    // nothing else is left the repeat stays, so the selection always ends.
    std::vector<std::string> used = respostes;
    Outcome again = Outcome::NoRow;
    if (SeenQuestions::enabled()) again = select(nivell, used, SeenQuestions::ids());
    // NoRow with the seen ids kept out may only mean that the fitting questions were all seen, so
    // this try drops that condition and still excludes the used solutions. A Failed outcome is not
    // tried again.
    if (again == Outcome::NoRow) again = select(nivell, used);
    if (again == Outcome::NoRow)
        Logs::warn("Every question of this theme and level was already given; one repeats");
    if (again == Outcome::Stored && SeenQuestions::enabled() && lastId_ >= 0)
        SeenQuestions::add(lastId_);
    // True even when the second draw gave nothing: the repeat drawn first is already in the store
    // and stands as the question.
    return true;
}

// Relies on a Stored draw just before it: respostes ends with that draw's solution and lastId_
// holds its row. If row 12 came up and 12 is among the seen ids, one more draw leaves out the seen
// ids; whichever question stands is then recorded.
void QuerysBDD::preferUnseen(int32_t nivell) {
    if (!SeenQuestions::enabled() || lastId_ < 0) return;
    int64_t firstId = lastId_;
    if (SeenQuestions::contains(firstId) && !respostes.empty()) {
        // The first draw stays the question unless an unseen one comes up.
        std::string firstSolution = respostes.back();
        // The first draw already moved the question before it to the second key, and another draw
        // would overwrite it there, so it is read now.
        std::string beforeDraw = DataBaseAccess::getPreguntaActual2();
        // Withdrawn while the second draw runs, so that an unseen row with the same solution can
        // still be chosen and respostes gains one entry, not two.
        respostes.pop_back();
        std::vector<std::string> used = respostes;
        if (select(nivell, used, SeenQuestions::ids()) == Outcome::Stored) {
            // The question report's previous question is the one shown before, not the
            // draw that gave way.
            DataBaseAccess::savePreguntaActual2(beforeDraw);
        } else {
            respostes.push_back(firstSolution);
            lastId_ = firstId;
        }
    }
    SeenQuestions::add(lastId_);
}

// Looks the row up by id alone, whatever its level or theme. Its solution still joins respostes,
// so later draws of the game treat it as given.
QuerysBDD::Outcome QuerysBDD::selectDaily(int64_t id) {
    SqliteDatabase db = DataBaseAccess::getConnection();
    try {
        auto table = db.executeQuery("select * from " + TAULA + " where id = ? LIMIT 1;",
                                     {std::to_string(id)});
        if (!table || table->rows.empty()) return Outcome::NoRow;
        const DataRow& row = table->first();
        std::string solucio = row.getString("solucio");
        preguntes question(row.getInt("dificultat"), row.getString("pregunta"), solucio,
                           row.getString("resposta1"), row.getString("resposta2"),
                           row.getString("resposta3"));
        question.shufleQuestion();
        DataBaseAccess::savePreguntaActual(question.shufledQuestion);
        respostes.push_back(solucio);
        return Outcome::Stored;
    } catch (const std::exception& e) {
        Logs::error(e.what());
        return Outcome::Failed;
    }
}

QuerysBDD::Outcome QuerysBDD::select(int32_t nivell, const std::vector<std::string>& excluded,
                                     const std::vector<std::string>& excludedIds) {
    SqliteDatabase db = DataBaseAccess::getConnection();

    int32_t theme = GamePref::getGameMode();
    // Drawn anew on every call, so a second selection may search another theme than the first.
    if (theme == GamePref::TEMA_ALL) theme = Random::between<int32_t>(1, 6);

    // Only integers go into the text; the used solutions are bound parameters.
    std::string where = " where " + getDificultatWhere(nivell) + " AND tema != ''";
    // A theme outside 1 to 10 adds no condition, which leaves the draw open to all themes.
    if (theme >= 1 && theme <= 10)
        where += " AND temamarlune = " + std::to_string(getTemaBDD(theme));
    if (!excluded.empty()) {
        where += " AND solucio NOT IN (?";
        for (size_t i = 1; i < excluded.size(); ++i)
            where += ",?";
        where += ")";
    }
    // An empty list has to skip its clause: the first placeholder would stay unbound, that is
    // NULL, and NOT IN with a NULL accepts no row.
    if (!excludedIds.empty()) {
        where += " AND id NOT IN (?";
        for (size_t i = 1; i < excludedIds.size(); ++i)
            where += ",?";
        where += ")";
    }
    // Parameters are bound by position, so solutions come before ids, as their placeholders do.
    // Two solutions and one id give (?,?) and (?), three parameters in all.
    std::vector<std::string> params = excluded;
    params.insert(params.end(), excludedIds.begin(), excludedIds.end());
    std::string sql = "select * from " + TAULA + where + " ORDER BY RANDOM() LIMIT 1;";
    Logs::info(sql);

    try {
        auto table = db.executeQuery(sql, params);
        // Thrown to reach the handler below: a missing file counts as Failed, while NoRow means
        // that the query ran and matched nothing.
        if (!table) throw SqliteError("no table: the question database is not installed");
        if (table->rows.empty()) return Outcome::NoRow;
        const DataRow& row = table->first();
        std::string solucio = row.getString("solucio");
        int32_t dificultat = row.getInt("dificultat");
        std::string pregunta = row.getString("pregunta");
        std::string resposta1 = row.getString("resposta1");
        std::string resposta2 = row.getString("resposta2");
        std::string resposta3 = row.getString("resposta3");

        const DataRow::Value* id = row.get("id");
        int64_t rowId = id && std::holds_alternative<int32_t>(*id) ? std::get<int32_t>(*id) : -1;

        preguntes question(dificultat, pregunta, solucio, resposta1, resposta2, resposta3);
        // Decoding can throw here, before the store is touched, so an unreadable row leaves the
        // previous question in place.
        question.shufleQuestion();
        // Stored before the repeat test: a rejected repeat passes through the store.
        DataBaseAccess::savePreguntaActual(question.shufledQuestion);

        if (std::find(respostes.begin(), respostes.end(), solucio) != respostes.end())
            return Outcome::Repeat;
        respostes.push_back(solucio);
        // Set for an accepted row only; after a Repeat it still names an earlier one.
        lastId_ = rowId;
        return Outcome::Stored;
    } catch (const std::exception& e) {
        Logs::error(e.what());
        return Outcome::Failed;
    }
}
