#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Standard Base64 (with '=' padding) on nettle.
class Base64 {
  public:
    static std::string encode(std::span<const uint8_t> bytes);
    // Throws CryptoError on a character outside the alphabet or broken padding.
    // White space between the characters is ignored.
    static std::vector<uint8_t> decode(const std::string& text);
};
