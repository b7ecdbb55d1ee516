#include "DesTransform.h"
#include "CryptoError.h"
#include <nettle/cbc.h>
#include <nettle/des.h>

namespace {
// nettle's CBC takes the block function through a context-agnostic signature.
void encryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void decryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
} // namespace

DesTransform::DesTransform(Direction direction, const std::array<uint8_t, 8>& key,
                           const std::array<uint8_t, 8>& iv)
    : direction_(direction), key_(key), iv_(iv) {}

std::vector<uint8_t> DesTransform::transformFinalBlock(std::span<const uint8_t> input) const {
    des_ctx ctx;
    // A weak key is still a key: the stored texts were encrypted with whatever came out
    // of the derivation, so the check's result is deliberately ignored.
    (void)des_set_key(&ctx, key_.data());
    std::array<uint8_t, 8> iv = iv_; // cbc_* advances the IV in place

    if (direction_ == Direction::Encrypt) {
        size_t pad = BLOCK_SIZE - input.size() % BLOCK_SIZE;
        std::vector<uint8_t> plain(input.begin(), input.end());
        plain.insert(plain.end(), pad, uint8_t(pad));
        std::vector<uint8_t> out(plain.size());
        cbc_encrypt(&ctx, encryptBlocks, BLOCK_SIZE, iv.data(), plain.size(), out.data(),
                    plain.data());
        return out;
    }

    if (input.empty() || input.size() % BLOCK_SIZE != 0)
        throw CryptoError("encrypted text is not a whole number of 8-byte blocks");
    std::vector<uint8_t> out(input.size());
    cbc_decrypt(&ctx, decryptBlocks, BLOCK_SIZE, iv.data(), input.size(), out.data(), input.data());
    uint8_t pad = out.back();
    bool ok = pad >= 1 && pad <= BLOCK_SIZE;
    for (size_t i = 0; ok && i < pad; ++i)
        ok = out[out.size() - 1 - i] == pad;
    if (!ok) throw CryptoError("padding does not check out (wrong pass phrase or salt?)");
    out.resize(out.size() - pad);
    return out;
}
