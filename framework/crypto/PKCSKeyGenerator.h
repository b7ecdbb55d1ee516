#pragma once
#include "DesCipher.h"
#include <array>
#include <cstdint>
#include <span>
#include <string>

// DES key and IV from a pass phrase and salt by repeated MD5: with one segment this is
// PBKDF1 with MD5 (the derivation of pbeWithMD5AndDES-CBC), the same as OpenSSL's
// EVP_BytesToKey with MD5.
class PKCSKeyGenerator {
  public:
    PKCSKeyGenerator() = default;
    PKCSKeyGenerator(const std::string& keystring, std::span<const uint8_t> salt, int iterationsMd5,
                     int segments);

    // Derives key and IV; returns an encrypting transform for them. Throws CryptoError
    // for fewer than one iteration or segment.
    DesTransform Generate(const std::string& keystring, std::span<const uint8_t> salt,
                          int iterationsMd5, int segments);

    const std::array<uint8_t, 8>& Key() const { return key; }
    const std::array<uint8_t, 8>& IV() const { return iv; }
    DesTransform Encryptor() const { return des.createEncryptor(key, iv); }
    DesTransform Decryptor() const { return des.createDecryptor(key, iv); }

  private:
    std::array<uint8_t, 8> key{};
    std::array<uint8_t, 8> iv{};
    DesCipher des;
};
