#include "AnswerKeys.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"

void AnswerKeys::onUpdate() {
    static const Key keys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    for (int i = 0; i < 4; ++i) {
        if (!Input::getKeyDown(keys[i])) continue;
        SceneObject* o = Runtime::instance().find("buttonAnswer" + std::to_string(i + 1));
        if (!o) continue;
        // Only when the button itself is the one a tap at its centre reaches (no dialog
        // or ad covers it).
        if (UiEvents::handlerAt(o->worldRect().center()) == o) UiEvents::tap(o);
    }
}
