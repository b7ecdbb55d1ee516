/*
 * Converts between bytes and Base64 text with nettle, in one pass each way.
 */
#include "Base64.h"
#include "CryptoError.h"
#include <nettle/base64.h>

std::string Base64::encode(std::span<const uint8_t> bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::vector<uint8_t> Base64::decode(const std::string& text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<uint8_t> out(BASE64_DECODE_LENGTH(text.size()) + 1);
    // The update call sets this to the number of bytes written, and the buffer is then cut to it:
    // "TQ==" gets 4 bytes of room and keeps 1.
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        throw CryptoError("not valid Base64 text");
    out.resize(length);
    return out;
}
