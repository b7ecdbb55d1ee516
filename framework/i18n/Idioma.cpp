/*
 * Keeps one table from tag to text for the stored language and answers look-ups from it. The table
 * comes from a tab-separated resource whose first line names the languages: getPosicioIdioma()
 * picks the column and updateTranslations() copies it. A change of language stores the code,
 * reloads the table and only then refreshes the labels on screen.
 */
#include "Idioma.h"
#include "TextCase.h"
#include "TextScript.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/util/StringUtil.h"
#include <algorithm>
#include <vector>

namespace {
std::vector<std::string> splitTabs(const std::string& line) {
    return StringUtil::split(line, '\t');
}

// Lines end at LF, CR or CR LF; the ending is not part of the line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            out.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Only a last line without an ending is left here: "a\r\n\r\nb" gives "a", "" and "b", while a
    // closing line end adds no empty line.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string asciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string replaceBreaks(std::string s) {
    for (size_t p = s.find("<br>"); p != std::string::npos; p = s.find("<br>", p + 1))
        s.replace(p, 4, "\n");
    return s;
}
} // namespace

bool Idioma::isSavedIdioma() {
    return Prefs::hasKey(IDIOMA);
}

std::string Idioma::getIdioma() {
    return Prefs::getString(IDIOMA, DEFAULT_IDIOMA);
}

std::map<std::string, std::string>& Idioma::translations() {
    static std::map<std::string, std::string> table;
    return table;
}

int Idioma::getPosicioIdioma(const std::string& txt, const std::string& idioma) {
    auto fields = splitTabs(txt);
    std::string want = asciiLower(idioma);
    // Column 0 holds the tags, so 1 is the first language and also the fallback: with the header
    // fields tag, en, es the code "ES" gives 2 and an unknown code gives 1.
    for (size_t j = 1; j < fields.size(); ++j)
        if (asciiLower(fields[j]) == want) return int(j);
    return 1;
}

void Idioma::updateTranslations() {
    auto text = Resources::loadText(stringName);
    if (!text) return;
    auto lines = splitLines(*text);
    if (lines.empty()) return;
    int a = getPosicioIdioma(lines[0], getIdioma());
    auto& table = translations();
    for (size_t i = 1; i < lines.size(); ++i) {
        auto fields = splitTabs(lines[i]);
        // The table is not emptied first, so a tag whose row lacks this column keeps the text it
        // already had.
        if (size_t(a) >= fields.size()) continue;
        table[TextCase::trim(fields[0])] = fields[size_t(a)];
    }
}

std::string Idioma::getText(const std::string& tag) {
    // Loads on first use, so a look-up made before the component starts still has a table to
    // search.
    if (translations().empty()) updateTranslations();
    auto& table = translations();
    auto it = table.find(tag);
    // A translation of nothing but white space counts as missing and yields the tag.
    std::string result =
        (it != table.end() && !TextCase::trim(it->second).empty()) ? it->second : tag;
    return replaceBreaks(result);
}

std::string Idioma::getTextUp(const std::string& tag) {
    // getText() has already turned "<br>" into a line feed, so upper case cannot spoil the marker.
    return TextCase::upper(getText(tag));
}

void Idioma::saveIdioma(const std::string& idioma) {
    // Stored first, because the reload picks its column from the stored code.
    Prefs::setString(IDIOMA, idioma);
    updateTranslations();
}

std::string Idioma::codeForDeviceLanguage(const std::string& deviceLanguage) {
    if (deviceLanguage == "French") return FRENCH;
    if (deviceLanguage == "German") return GERMAN;
    if (deviceLanguage == "Italian") return ITALIAN;
    if (deviceLanguage == "Portuguese") return PORTUGUESE;
    if (deviceLanguage == "Spanish") return SPANISH;
    return ENGLISH;
}

void Idioma::saveIdioma() {
    saveIdioma(codeForDeviceLanguage(Application::systemLanguage()));
}

void Idioma::changeLanguageStatic(const std::string& lang) {
    saveIdioma(lang);
    // Lines built by TextScriptNew are not refreshed here; they take the new language on their
    // next enable.
    Runtime& rt = Runtime::instance();
    // Texts first, then buttons: an object with both is refreshed twice, the same way.
    for (Text* t : rt.findObjectsOfType<Text>())
        if (auto* s = t->sceneObject()->getComponent<TextScript>()) s->setLenguage();
    for (Button* b : rt.findObjectsOfType<Button>())
        if (auto* s = b->sceneObject()->getComponent<TextScript>()) s->setLenguage();
}
