#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One DES-CBC pass over a whole message with PKCS #7 padding, under a fixed key and IV.
class DesTransform {
  public:
    enum class Direction { Encrypt, Decrypt };
    static constexpr size_t BLOCK_SIZE = 8;

    DesTransform(Direction direction, const std::array<uint8_t, 8>& key,
                 const std::array<uint8_t, 8>& iv);
    // Encrypting pads to whole blocks; decrypting checks and removes the padding and
    // throws CryptoError when the length or the padding is wrong.
    std::vector<uint8_t> transformFinalBlock(std::span<const uint8_t> input) const;

  private:
    Direction direction_;
    std::array<uint8_t, 8> key_;
    std::array<uint8_t, 8> iv_;
};
