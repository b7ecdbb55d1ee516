// The question texts' decoding checked against OpenSSL, an implementation of its own:
// EVP_BytesToKey with MD5 and 20 rounds for the key and IV, its DES-CBC for the cipher.
#include "framework/crypto/Base64.h"
#include "framework/crypto/CryptoError.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include "framework/util/StringUtil.h"
#include "support/SpineFixture.h"
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {
// Keeps the providers loaded while an instance lives. The helpers are static but need one alive,
// since DES-CBC comes from the legacy provider.
struct OpenSsl {
    // Single DES lives in OpenSSL 3's legacy provider; loading it drops the implicit
    // default one, so both are loaded.
    OpenSsl() {
        // The null context means the process-wide default one, which is also what the EVP calls
        // below use.
        legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        base = OSSL_PROVIDER_load(nullptr, "default");
    }
    ~OpenSsl() {
        // A provider that failed to load is null and is skipped here; the failure itself surfaces
        // in encrypt(), with a message that points to it.
        if (legacy) OSSL_PROVIDER_unload(legacy);
        if (base) OSSL_PROVIDER_unload(base);
    }
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* base = nullptr;

    static void deriveKey(const std::string& pass, const std::array<uint8_t, 8>& salt,
                          std::array<uint8_t, 8>& key, std::array<uint8_t, 8>& iv) {
        // The return value is the key length, 8 bytes for DES. One MD5 digest has 16 bytes, so its
        // first half becomes the key and its second half the IV. ASSERT_EQ requires a function
        // returning void, hence the results in reference parameters; a failure leaves this helper
        // only, and its caller goes on.
        ASSERT_EQ(EVP_BytesToKey(EVP_des_cbc(), EVP_md5(), salt.data(),
                                 reinterpret_cast<const unsigned char*>(pass.data()),
                                 int(pass.size()), 20, key.data(), iv.data()),
                  8);
    }
    static std::vector<uint8_t> encrypt(const std::string& plain, const std::string& pass,
                                        const std::array<uint8_t, 8>& salt) {
        std::array<uint8_t, 8> key{}, iv{};
        deriveKey(pass, salt, key, iv);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // Padding adds 1 to 8 bytes, so 16 spare bytes are enough: "exactly8" grows from 8 bytes
        // to 16.
        std::vector<uint8_t> out(plain.size() + 16);
        int n = 0, tail = 0;
        // The chain stops at the first call that fails. Final writes the padded last block behind
        // the n bytes that Update produced.
        bool ok = EVP_EncryptInit_ex(ctx, EVP_des_cbc(), nullptr, key.data(), iv.data()) == 1 &&
                  EVP_EncryptUpdate(ctx, out.data(), &n,
                                    reinterpret_cast<const unsigned char*>(plain.data()),
                                    int(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, out.data() + n, &tail) == 1;
        EVP_CIPHER_CTX_free(ctx);
        EXPECT_TRUE(ok) << "OpenSSL could not encrypt (is its legacy provider installed?)";
        // Cuts the buffer to what was written. For "x" Update gives 0 bytes and Final gives 8.
        out.resize(size_t(n + tail));
        return out;
    }
    static std::string decrypt(const std::vector<uint8_t>& data, const std::string& pass,
                               const std::array<uint8_t, 8>& salt) {
        std::array<uint8_t, 8> key{}, iv{};
        deriveKey(pass, salt, key, iv);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::vector<uint8_t> out(data.size() + 16);
        int n = 0, tail = 0;
        // Final checks and strips the padding, so n + tail is the length of the plain text and not
        // of the buffer.
        bool ok = EVP_DecryptInit_ex(ctx, EVP_des_cbc(), nullptr, key.data(), iv.data()) == 1 &&
                  EVP_DecryptUpdate(ctx, out.data(), &n, data.data(), int(data.size())) == 1 &&
                  EVP_DecryptFinal_ex(ctx, out.data() + n, &tail) == 1;
        EVP_CIPHER_CTX_free(ctx);
        EXPECT_TRUE(ok);
        return std::string(out.begin(), out.begin() + n + tail);
    }
};

class CryptoTest : public SpineFixture {
  protected:
    // Not used by name in the tests: being a member, it has the providers loaded before a test
    // body runs and unloaded after it.
    OpenSsl openssl;
    // Read from the settings on each call, so the OpenSSL side uses the same salt as the code
    // under test.
    std::array<uint8_t, 8> salt() { return AppParams::dbSalt(); }
};

TEST_F(CryptoTest, KeyAndIvMatchOpenSsl) {
    // The third pass phrase has non-ASCII letters, which both sides must hash as the same bytes,
    // and its salt mixes values above 0x7f with a zero byte.
    const std::pair<std::string, std::array<uint8_t, 8>> cases[] = {
        {"Rarurezizu_p", {0x4d, 0x3a, 0x91, 0xc5, 0x07, 0x2b, 0xe8, 0x6f}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"pässphrase with ünïcode", {0xff, 0xfe, 0xfd, 0x00, 0x01, 0x02, 0x03, 0x04}},
    };
    for (const auto& [pass, s] : cases) {
        std::array<uint8_t, 8> key{}, iv{};
        OpenSsl::deriveKey(pass, s, key, iv);
        // 20 rounds and one segment: a single 16-byte digest already covers the key and the IV.
        PKCSKeyGenerator gen(pass, s, 20, 1);
        EXPECT_EQ(gen.Key(), key) << pass;
        EXPECT_EQ(gen.IV(), iv) << pass;
    }
}

TEST_F(CryptoTest, DecodesWhatOpenSslEncrypted) {
    // The lengths matter as much as the letters: "exactly8" fills a block and gets a whole block
    // of padding, "x" gets 7 bytes of it, and the accented, Thai and Greek texts take several
    // bytes a letter.
    const std::string texts[] = {"Which river flows through Budapest?",
                                 "Danube",
                                 "¿Qué río atraviesa Budapest?",
                                 "exactly8",
                                 "x",
                                 "ไทย ภาษา และ Ελληνικά"};
    for (const auto& plain : texts) {
        // Builds the stored form of a text, Base64 around the cipher bytes.
        // DecryptUsernamePassword has to undo both layers.
        std::string stored = Base64::encode(OpenSsl::encrypt(plain, StringUtil::userNou(), salt()));
        EXPECT_EQ(StringUtil::DecryptUsernamePassword(stored), plain);
    }
}

TEST_F(CryptoTest, OpenSslDecodesWhatTheGameEncrypts) {
    PKCSKeyGenerator gen(StringUtil::userNou(), salt(), 20, 1);
    const std::string plain = "The Treaty of Versailles";
    auto bytes = reinterpret_cast<const uint8_t*>(plain.data());
    // The argument is a view of plain's bytes, not a copy, so plain has to outlive the call.
    auto encrypted = gen.Encryptor().transformFinalBlock({bytes, plain.size()});
    EXPECT_EQ(OpenSsl::decrypt(encrypted, StringUtil::userNou(), salt()), plain);
}

TEST_F(CryptoTest, EmptyTextPassesThrough) {
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(""), "");
}

TEST_F(CryptoTest, WrongPassPhraseFailsCleanly) {
    // The padding check catches a wrong key, barring the odd text whose garbage happens to
    // end in valid padding: these ones are checked not to.
    for (const std::string plain : {"Canberra", "Mount Everest", "Leonardo da Vinci"}) {
        // Only the pass phrase differs from what the decoder uses. The garbage is the same on each
        // run, but a changed text, pass phrase or default salt gives different garbage, which must
        // be checked again for padding that happens to be valid.
        std::string stored = Base64::encode(OpenSsl::encrypt(plain, "Another_pass", salt()));
        EXPECT_THROW(StringUtil::DecryptUsernamePassword(stored), CryptoError) << plain;
    }
}

TEST_F(CryptoTest, BrokenTextsFailCleanly) {
    // "Sahara" pads to one block of 8 bytes, which is 12 Base64 characters ending in a single '='.
    // Dropping the last character therefore leaves 11, not a multiple of 4.
    std::string good = Base64::encode(OpenSsl::encrypt("Sahara", StringUtil::userNou(), salt()));
    const std::string cases[] = {
        "not base64 at all!",            // outside the alphabet
        good.substr(0, good.size() - 1), // broken padding
        "QUJD",                          // 3 bytes: not a whole block
        good + "QUJDREVGR0g=",           // an extra block that breaks the padding
    };
    for (const auto& text : cases)
        EXPECT_THROW(StringUtil::DecryptUsernamePassword(text), CryptoError) << text;
}

TEST_F(CryptoTest, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is split because a \x escape takes in every hexadecimal digit that follows:
    // unsplit, the c and d would become part of \xfe. Each bad byte turns into one replacement
    // character, including the lead byte \xc3 with nothing after it.
    std::string plain = "ab\xff\xfe"
                        "cd\xc3";
    std::string stored = Base64::encode(OpenSsl::encrypt(plain, StringUtil::userNou(), salt()));
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(stored), "ab\xEF\xBF\xBD\xEF\xBF\xBD"
                                                           "cd\xEF\xBF\xBD");
}

TEST_F(CryptoTest, ConfiguredPassPhraseAndSaltAreUsed) {
    setEnv("MARLUNE_DB_PASSPHRASE", "Other_phrase");
    setEnv("MARLUNE_DB_SALT", "a1b2c3d4e5f60718");
    AppParams::resetForTests();
    // The same bytes as the hexadecimal text above, read from left to right.
    std::array<uint8_t, 8> s{0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18};
    std::string stored = Base64::encode(OpenSsl::encrypt("Ottawa", "Other_phrase", s));
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(stored), "Ottawa");
}

TEST_F(CryptoTest, DerivationNeedsARoundAndASegment) {
    std::array<uint8_t, 8> s{};
    // The constructor itself throws, before a key or an IV could be asked for.
    EXPECT_THROW(PKCSKeyGenerator("pw", s, 0, 1), CryptoError);
    EXPECT_THROW(PKCSKeyGenerator("pw", s, 20, 0), CryptoError);
}
} // namespace
