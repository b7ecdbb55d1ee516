#pragma once
#include "DesTransform.h"

// DES with its defaults, which nothing changes: 64-bit blocks, CBC, PKCS #7 padding.
class DesCipher {
  public:
    DesTransform createEncryptor(const std::array<uint8_t, 8>& key,
                                 const std::array<uint8_t, 8>& iv) const {
        return DesTransform(DesTransform::Direction::Encrypt, key, iv);
    }
    DesTransform createDecryptor(const std::array<uint8_t, 8>& key,
                                 const std::array<uint8_t, 8>& iv) const {
        return DesTransform(DesTransform::Direction::Decrypt, key, iv);
    }
};
