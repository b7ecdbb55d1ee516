/*
 * Shows the stored answers in a fixed set of rows. open loads them afresh, fills and shows one row
 * per entry, hides the remaining rows and then activates the panel; close only deactivates it,
 * leaving the texts for the next open to overwrite.
 */
#include "ReviewPanel.h"
#include "AnswerReview.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "framework/i18n/Idioma.h"

// The search resumes behind the inserted value, so an answer that itself contains "{a}" is not
// expanded again and the loop ends. The key must not be empty, as an empty one matches at every
// position.
std::string ReviewPanel::fill(std::string pattern, const std::string& key,
                              const std::string& value) {
    for (size_t at = pattern.find(key); at != std::string::npos;
         at = pattern.find(key, at + value.size()))
        pattern.replace(at, key.size(), value);
    return pattern;
}

void ReviewPanel::open() {
    std::vector<AnswerReview::Entry> entries = AnswerReview::load();
    auto set = [](const Ref<Text>& t, const std::string& s) {
        if (Text* x = t.get()) x->text = s;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        SceneObject* o = r.root.get();
        if (!o) continue;
        // With 4 entries, rows 0 to 3 show and the others hide; entries beyond the last row are
        // not shown.
        o->setActive(i < entries.size());
        if (i >= entries.size()) continue;
        const AnswerReview::Entry& e = entries[i];
        set(r.question, std::to_string(e.level) + ". " + e.question);
        set(r.pick,
            e.timeOut ? std::string() : fill(Idioma::getText("review_pick"), "{a}", e.pick));
        set(r.right, fill(Idioma::getText("review_right"), "{a}", e.right));
        set(r.score, std::to_string(e.points) + " \xC2\xB7 " +
                         fill(Idioma::getText("review_seconds"), "{n}", std::to_string(e.seconds)));
        set(r.timeOut, e.timeOut ? Idioma::getText("review_time_out") : std::string());
        set(r.help, e.helpUsed ? Idioma::getText("review_help") : std::string());
    }
    if (SceneObject* o = empty.get() ? empty.get()->sceneObject() : nullptr)
        o->setActive(entries.empty());
    sceneObject()->setActive(true);
}

void ReviewPanel::close() {
    sceneObject()->setActive(false);
}

void ReviewPanel::onUpdate() {
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::Enter)) close();
}
