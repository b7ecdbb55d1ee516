/*
 * Hashes pass phrase and salt with MD5 into 16-byte segments and cuts the DES key and IV from the
 * first one. Each call to Generate() overwrites the stored key and IV, which Encryptor() and
 * Decryptor() then copy into new transforms.
 */
#include "PKCSKeyGenerator.h"
#include "CryptoError.h"
#include <nettle/md5.h>
#include <vector>

PKCSKeyGenerator::PKCSKeyGenerator(const std::string& keystring, std::span<const uint8_t> salt,
                                   int iterationsMd5, int segments) {
    Generate(keystring, salt, iterationsMd5, segments);
}

DesTransform PKCSKeyGenerator::Generate(const std::string& keystring, std::span<const uint8_t> salt,
                                        int iterationsMd5, int segments) {
    if (iterationsMd5 < 1 || segments < 1)
        throw CryptoError("key derivation needs at least one MD5 round and one segment");
    std::vector<uint8_t> data(keystring.begin(), keystring.end());
    data.insert(data.end(), salt.begin(), salt.end());

    std::vector<uint8_t> result(size_t(16) * size_t(segments));
    std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
    for (int i = 0; i < segments; ++i) {
        md5_ctx ctx;
        md5_init(&ctx);
        // Later segments start from the previous segment's digest, so the segments must be made in
        // order.
        if (i > 0) md5_update(&ctx, digest.size(), digest.data());
        md5_update(&ctx, data.size(), data.data());
        md5_digest(&ctx, digest.size(), digest.data());
        // Starts at 1 because the hash above is the first iteration: with iterationsMd5 = 3 this
        // loop runs twice.
        for (int round = 1; round < iterationsMd5; ++round) {
            md5_update(&ctx, digest.size(), digest.data());
            md5_digest(&ctx, digest.size(), digest.data()); // md5_digest also re-initialises
        }
        std::copy(digest.begin(), digest.end(), result.begin() + 16 * i);
    }
    // Bytes 0-7 become the key and 8-15 the IV, so segments after the first change neither.
    std::copy(result.begin(), result.begin() + 8, key.begin());
    std::copy(result.begin() + 8, result.begin() + 16, iv.begin());
    return Encryptor();
}
