/*
 * Draws a random verdict phrase from one of three lists held in static state. Each getter first
 * lets carregarFrasesIdioma bring the lists up to date, then picks from its own.
 */
#include "Frases.h"
#include "framework/i18n/Idioma.h"
#include "framework/util/Random.h"

void Frases::carregarFrasesIdioma() {
    std::string idioma = Idioma::getIdioma();
    // While the language stays the same the lists are kept, so a changed count takes effect only
    // at the next rebuild.
    if (idioma == idiomaGuardat) return;
    idiomaGuardat = idioma;
    fraseMuyBien = build("muyBien", nMuyBien);
    fraseRegular = build("regular", nRegular);
    fraseMal = build("mal", nMal);
}

std::vector<std::string> Frases::build(const std::string& prefix, int count) {
    std::vector<std::string> list;
    for (int n = 1; n <= count; ++n)
        list.push_back(Idioma::getText(prefix + std::to_string(n)));
    return list;
}

std::string Frases::pick(const std::vector<std::string>& list) {
    // A count set to 0 leaves a group empty: no phrase rather than a bad index.
    if (list.empty()) return "";
    // Both bounds can be drawn: 7 phrases give an index from 0 to 6.
    return list[Random::between<size_t>(0, list.size() - 1)];
}

std::string Frases::getStringMuyBien() {
    carregarFrasesIdioma();
    return pick(fraseMuyBien);
}

std::string Frases::getStringRegular() {
    carregarFrasesIdioma();
    return pick(fraseRegular);
}

std::string Frases::getStringMal() {
    carregarFrasesIdioma();
    return pick(fraseMal);
}

void Frases::resetForTests() {
    fraseMuyBien.clear();
    fraseRegular.clear();
    fraseMal.clear();
    nMuyBien = 7;
    nRegular = 4;
    nMal = 5;
    idiomaGuardat.clear();
}
