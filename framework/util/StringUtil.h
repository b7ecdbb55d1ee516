#pragma once
#include "framework/util/Random.h"
#include <random>
#include <string>
#include <vector>

class Button;

// Text helpers shared by every scene. All members are static.
class StringUtil {
  public:
    // ---- Question texts -------------------------------------------------------------

    // Base64 of DES-CBC text under the key and IV derived from userNou() and the
    // configured salt, each call afresh. Empty text comes back unchanged. Throws
    // CryptoError for bad Base64, a broken block length or padding that does not check
    // out (wrong pass phrase or salt). Bytes that are not UTF-8 become U+FFFD.
    static std::string DecryptUsernamePassword(const std::string& cipherText);
    // The pass phrase the question texts are encrypted with (AppParams::dbPassPhrase()).
    static const std::string& userNou();

    // ---- Random ---------------------------------------------------------------------

    // Swaps each position with one drawn over the whole list. The orders are therefore
    // not all equally likely; the game has always shuffled its answers this way.
    static void shuffleList(std::vector<std::string>& answers);

    // ---- Fields ---------------------------------------------------------------------

    // Splits at every sep: "a;;b" gives "a", "", "b"; "" gives one empty field.
    static std::vector<std::string> split(const std::string& text, char sep);

    // ---- Display --------------------------------------------------------------------

    // The first character in upper case, the rest unchanged ("" stays "").
    static std::string firtsCapital(const std::string& text);

    // ---- Text and lists -------------------------------------------------------------

    // Trimmed, then one or two final dots dropped; an ellipsis "..." stays.
    static std::string deleteFinalDOT(const std::string& s);
    // Fisher-Yates from the end, with the game's one generator.
    template <typename T> static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(Random::generator());
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // A lower-case letter from a to z, uniformly.
    static std::string GetLetterRandom();
    // The text of the first text widget on the button or below it; "" (logged whatever
    // the switch says) when there is none.
    static std::string getButtonText(const Button& b);
    // How many characters of txt equal txtToCount; a txtToCount that is not exactly one
    // character counts 0. The count is logged.
    static int Count(const std::string& txt, const std::string& txtToCount);

    // ---- UTF-8 ----------------------------------------------------------------------

    // Invalid sequences (Utf8::isValid) replaced by U+FFFD, one for each maximal
    // invalid part; valid text is returned as it is. The one repair of the game.
    static std::string toValidUtf8(const std::string& bytes);
};
