/*
 * Looks up the wording of tagName through Idioma and writes it into the nearest text widget, in
 * upper case when mayusculas is set.
 */
#include "TextScript.h"
#include "Idioma.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

Text* TextScript::findText(Component* c) {
    SceneObject* o = c->sceneObject();
    if (!o) return nullptr;
    if (auto* t = o->getComponent<Text>()) return t;
    return o->getComponentInChildren<Text>(false);
}

std::string TextScript::getText(const std::string& tag) const {
    if (tag.empty()) return "";
    return mayusculas ? Idioma::getTextUp(tag) : Idioma::getText(tag);
}

void TextScript::setLenguage() {
    // Without a tag the widget keeps the text it has.
    if (tagName.empty()) return;
    if (Text* t = findText(this)) t->text = getText(tagName);
}

void TextScript::setTagName(const std::string& tagN) {
    tagName = tagN;
    setLenguage();
}
