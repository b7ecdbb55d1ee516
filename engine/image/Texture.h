#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An RGBA image in memory, 8 bits a channel, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4, R G B A

    Texture() = default;
    Texture(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

class Png {
  public:
    // Returns the PNG file bytes, or an empty vector (and a logged error) on failure.
    static std::vector<uint8_t> encode(const Texture& t);
    // The most pixels a side of a decoded image may have.
    static constexpr uint32_t MAX_SIDE = 16384;
    // Decodes PNG bytes (from anywhere: the size is checked before decoding); bad data
    // and other formats log an error and return none.
    static std::optional<Texture> decode(const std::vector<uint8_t>& bytes);
    static bool save(const Texture& t, const std::string& path);
    // A file of the game's own: PNG or SVG.
    static std::optional<Texture> load(const std::string& path);

  private:
    static std::optional<Texture> decodeImage(const std::vector<uint8_t>& bytes, bool svgToo);
};

// The last frame the front end rendered, for screenshots and saved-game covers.
class FrameCapture {
  public:
    static const Texture* last() { return has_ ? &frame_ : nullptr; }
    static void store(Texture t) {
        frame_ = std::move(t);
        has_ = true;
    }
    static void resetForTests() { has_ = false; }

  private:
    static inline Texture frame_;
    static inline bool has_ = false;
};
