#pragma once
#include <random>
#include <string>
#include <vector>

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
    // The one generator every draw of the game comes from, seeded from the clock.
    static std::mt19937& rnd();

    // ---- Display --------------------------------------------------------------------

    // The first character in upper case, the rest unchanged ("" stays "").
    static std::string firtsCapital(const std::string& text);

    // ---- UTF-8 ----------------------------------------------------------------------

    // Invalid sequences replaced by U+FFFD; valid text is returned as it is.
    static std::string toValidUtf8(const std::string& bytes);
    static bool isValidUtf8(const std::string& bytes);
};
