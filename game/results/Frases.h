#pragma once
#include <string>
#include <vector>

// The verdict under the score: a random phrase of the very-good, fair or bad group in
// the interface language. The phrases are translation entries "muyBien1".."muyBien7",
// "regular1".."regular4" and "mal1".."mal5"; the lists are built on the first request
// and again only after the language has changed.
class Frases {
  public:
    static inline std::vector<std::string> fraseMuyBien;
    static inline std::vector<std::string> fraseRegular;
    static inline std::vector<std::string> fraseMal;
    static inline int nMuyBien = 7;
    static inline int nRegular = 4;
    static inline int nMal = 5;
    // The language the lists were built for.
    static inline std::string idiomaGuardat;

    static void carregarFrasesIdioma();
    static std::string getStringMuyBien();
    static std::string getStringRegular();
    static std::string getStringMal();

    static void resetForTests();

  private:
    static std::vector<std::string> build(const std::string& prefix, int count);
    static std::string pick(const std::vector<std::string>& list);
};
