/*
 * Decrypts, repairs, trims, splits and counts text, and makes the random picks that go with it.
 * Random choices draw from the shared generator in Random, so a set seed repeats them. Character
 * work is done on UTF-8 bytes: a sequence's length is read from its first byte, and a sequence cut
 * off by the end of the text must not push an index past it.
 */
#include "StringUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/config/AppParams.h"
#include "framework/crypto/Base64.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include "framework/i18n/TextCase.h"
#include "framework/log/Logs.h"
#include <cstring>
#include <unicode/unistr.h>

std::string StringUtil::DecryptUsernamePassword(const std::string& cipherText) {
    if (cipherText.empty()) return cipherText;
    std::array<uint8_t, 8> salt = AppParams::dbSalt();
    PKCSKeyGenerator keys(userNou(), salt, 20, 1);
    std::vector<uint8_t> encrypted = Base64::decode(cipherText);
    std::vector<uint8_t> plain = keys.Decryptor().transformFinalBlock(encrypted);
    // A wrong key can by chance leave padding that checks out, so the result is not sure to be
    // text and is repaired before use.
    return toValidUtf8(std::string(plain.begin(), plain.end()));
}

const std::string& StringUtil::userNou() {
    return AppParams::dbPassPhrase();
}

void StringUtil::shuffleList(std::vector<std::string>& answers) {
    if (answers.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, answers.size() - 1);
    for (size_t i = 0; i < answers.size(); ++i)
        std::swap(answers[i], answers[pick(Random::generator())]);
}

std::string StringUtil::toValidUtf8(const std::string& bytes) {
    if (Utf8::isValid(bytes)) return bytes;
    std::string out;
    // ICU puts U+FFFD in place of bad sequences while converting to UTF-16, so the way back yields
    // valid UTF-8.
    icu::UnicodeString::fromUTF8(bytes).toUTF8String(out);
    return out;
}

std::string StringUtil::firtsCapital(const std::string& text) {
    if (text.empty()) return text;
    // The first character may take several bytes (é, ж, ไ).
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c >= 0xF0)
        len = 4;
    else if (c >= 0xE0)
        len = 3;
    else if (c >= 0xC0)
        len = 2;
    // A first character cut short by the end of the text would otherwise claim more bytes than
    // there are, and the second substr would throw.
    if (len > text.size()) len = text.size();
    return TextCase::upper(text.substr(0, len)) + text.substr(len);
}

namespace {
// Length of the UTF-8 sequence starting at s[i] (1 for a stray byte).
size_t utf8SequenceLength(const std::string& s, size_t i) {
    unsigned char c = s[i];
    size_t n = c < 0x80             ? 1
               : (c & 0xE0) == 0xC0 ? 2
               : (c & 0xF0) == 0xE0 ? 3
               : (c & 0xF8) == 0xF0 ? 4
                                    : 1;
    // A sequence that would run past the end counts as one byte, so a loop adding this length
    // moves on each time and stops exactly at the end.
    return i + n <= s.size() ? n : 1;
}
} // namespace

std::string StringUtil::deleteFinalDOT(const std::string& s) {
    if (s.empty()) return "";
    std::string t = TextCase::trim(s);
    auto endsWith = [&](const char* e) {
        size_t n = std::strlen(e);
        return t.size() >= n && t.compare(t.size() - n, n, e) == 0;
    };
    // The longest ending is tested first, because "..." also ends with ".." and ".". "Wait..."
    // stays whole, "End.." and "End." both give "End".
    if (endsWith("...")) return t;
    if (endsWith("..")) return t.substr(0, t.size() - 2);
    if (endsWith(".")) return t.substr(0, t.size() - 1);
    return t;
}

std::string StringUtil::GetLetterRandom() {
    return std::string(1,
                       char('a' + std::uniform_int_distribution<int>(0, 25)(Random::generator())));
}

std::string StringUtil::getButtonText(const Button& b) {
    SceneObject* o = b.sceneObject();
    if (Text* t = o ? o->getComponentInChildren<Text>() : nullptr) return t->text;
    Log::error("text == null");
    return "";
}

int StringUtil::Count(const std::string& txt, const std::string& txtToCount) {
    int count = 0;
    if (!txtToCount.empty() && utf8SequenceLength(txtToCount, 0) == txtToCount.size()) {
        // Steps by whole characters, so a comparison never starts inside one. Counting "é" in
        // "été" visits bytes 0, 2 and 3 and gives 2.
        for (size_t i = 0; i < txt.size();) {
            size_t n = utf8SequenceLength(txt, i);
            if (txt.compare(i, n, txtToCount) == 0) ++count;
            i += n;
        }
    }
    Logs::info(std::to_string(count));
    return count;
}

std::vector<std::string> StringUtil::split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        // When sep is the last character, start equals the size here; substr allows that and gives
        // the empty last field, so "a;" yields "a" and "".
        out.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}
