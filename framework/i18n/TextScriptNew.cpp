/*
 * Joins the translations of several tags into one line and writes it to the text widget that
 * TextScript::findText() finds.
 */
#include "TextScriptNew.h"
#include "Idioma.h"
#include "TextCase.h"
#include "TextScript.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

std::string TextScriptNew::getText(const std::string& tag) const {
    if (tag.empty()) return "";
    return mayusculas ? Idioma::getTextUp(tag) : Idioma::getText(tag);
}

void TextScriptNew::setLenguage() {
    if (tagsName.empty()) {
        // Goes to the runtime's log whatever the logging switch says.
        Log::warning("idioma tagName == \"\" " + sceneObject()->name());
        return;
    }
    Text* t = TextScript::findText(this);
    if (!t) return;
    std::string line;
    for (size_t i = 0; i < tagsName.size(); ++i) {
        std::string part = getText(tagsName[i]);
        // Later parts lose their capitals, so "Save" and "Game" give "Save game"; with mayusculas
        // the whole line stays in capitals.
        if (i > 0 && !mayusculas) part = TextCase::lower(part);
        line += part;
        if (espacios) line += " ";
    }
    // Drops the space left after the last part.
    t->text = TextCase::trim(line);
}
