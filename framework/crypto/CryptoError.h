#pragma once
#include <stdexcept>

// A text that cannot be decoded: bad Base64, a broken block length or padding that does
// not check out (usually the wrong pass phrase or salt).
class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
