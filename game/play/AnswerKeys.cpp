#include "AnswerKeys.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"
#include <utility>

void AnswerKeys::onUpdate() {
    // 1 to 4 answer, 5 is the 50:50 and 6 the new question.
    static const std::pair<Key, const char*> keys[] = {
        {Key::Digit1, "buttonAnswer1"}, {Key::Digit2, "buttonAnswer2"},
        {Key::Digit3, "buttonAnswer3"}, {Key::Digit4, "buttonAnswer4"},
        {Key::Digit5, "ButtonHelp50"},  {Key::Digit6, "ButtonNewQuestion"}};
    for (const auto& [key, name] : keys) {
        if (!Input::getKeyDown(key)) continue;
        SceneObject* o = Runtime::instance().find(name);
        if (!o) continue;
        // Only when the button itself is the one a tap at its centre reaches (no dialog
        // or ad covers it).
        if (UiEvents::handlerAt(o->worldRect().center()) == o) UiEvents::tap(o);
    }
}
