#pragma once
#include <cstdint>
#include <string>

// One question row as it comes from the database: question text and solution still
// encrypted (Base64 of DES-CBC), the three wrong answers in plain text.
class preguntes {
  public:
    std::string tema; // not filled by the selection
    int32_t dificultat = 0;
    std::string pregunta; // encrypted
    std::string solucio;  // encrypted
    std::string resposta1;
    std::string resposta2;
    std::string resposta3;
    int32_t temamarlune = 0; // not filled by the selection
    int32_t mida = 0;        // unused
    // The current-question string, set by shufleQuestion(): difficulty; question; the
    // four answers trimmed, in shuffled order; index 0 to 3 of the solution among them.
    std::string shufledQuestion;

    preguntes() = default;
    preguntes(int32_t d, std::string p, std::string s, std::string r1, std::string r2,
              std::string r3);

    // "difficulty;question;solution;wrong1;wrong2;wrong3", decoding both texts on every
    // call. Throws CryptoError when a text cannot be decoded.
    std::string ToString() const;
    // Decodes, shuffles the answers and sets shufledQuestion. Throws CryptoError.
    void shufleQuestion();
    static std::string getDecode(const std::string& txt);
};
