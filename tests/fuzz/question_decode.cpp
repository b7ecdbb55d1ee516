// Question texts as the database holds them: Base64 of DES-CBC under a derived key,
// then the UTF-8 repair. Any text either decodes or throws CryptoError, and what comes
// out is valid UTF-8.
#include "FuzzInput.h"
#include "engine/text/Utf8.h"
#include "framework/config/AppParams.h"
#include "framework/crypto/Base64.h"
#include "framework/crypto/CryptoError.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include "framework/util/StringUtil.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    try {
        std::string plain = StringUtil::DecryptUsernamePassword(input);
        if (!Utf8::isValid(plain)) std::abort();
    } catch (const CryptoError&) {
    }
    if (!Utf8::isValid(StringUtil::toValidUtf8(input))) std::abort();
    // A key of the input's own: its first byte says how much of it is the pass phrase.
    if (size > 1) {
        size_t n = std::min<size_t>(data[0] % 32, size - 1);
        PKCSKeyGenerator keys(fuzz::text(data + 1, n), AppParams::dbSalt(), 1 + data[0] % 3, 1);
        std::vector<uint8_t> rest(data + 1 + n, data + size);
        try {
            (void)keys.Decryptor().transformFinalBlock(rest);
        } catch (const CryptoError&) {
        }
    }
    return 0;
}
