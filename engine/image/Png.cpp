#include "../log/Log.h"
#include "Texture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <png.h>

std::vector<uint8_t> Png::encode(const Texture& t) {
    std::vector<uint8_t> out;
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < size_t(t.width) * size_t(t.height) * 4) {
        Log::error("PNG encode: the texture is empty or smaller than its size says");
        return out;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(t.width);
    image.height = png_uint_32(t.height);
    image.format = PNG_FORMAT_RGBA;
    // Frames and shots are written far more often than they are kept: no row filters and
    // a light compression write a frame several times faster than the library's default
    // for a file about a fifth larger. The pixels are the same either way.
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer) {
        Log::error("PNG encode: no memory for a " + std::to_string(t.width) + "x" +
                   std::to_string(t.height) + " picture");
        return out;
    }
    if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, t.pixels.data(), 0, nullptr)) {
        Log::error(std::string("PNG encode: ") + image.message);
        png_image_free(&image);
        return out;
    }
    out.assign(buffer.get(), buffer.get() + size);
    return out;
}

std::optional<Texture> Png::decode(const std::vector<uint8_t>& bytes) {
    return decodeImage(bytes, false);
}

// Bytes may come from outside (a notice picture): only PNG is read from them, with its
// declared size checked first, so a few bytes of another format's header cannot make
// the image library allocate gigabytes. Art files of the package may also be SVG.
std::optional<Texture> Png::decodeImage(const std::vector<uint8_t>& bytes, bool svgToo) {
    if (bytes.empty()) {
        Log::error("Image decode: no data");
        return std::nullopt;
    }
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool png = bytes.size() >= 24 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
    if (png) {
        auto be32 = [&](size_t at) {
            return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                   uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
        };
        uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
            Log::error("Image decode: refused a PNG of " + std::to_string(w) + "x" +
                       std::to_string(h) + " pixels (at most " + std::to_string(MAX_SIDE) +
                       " a side)");
            return std::nullopt;
        }
    } else if (!svgToo) {
        Log::error("Image decode: not a readable image (not PNG)");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "SVG");
    if (!s) {
        Log::error(std::string("Image decode: not a readable image (") + IMG_GetError() + ")");
        return std::nullopt;
    }
    // A cut-off header of some formats gives a surface of no pixels: no image either.
    if (s->w <= 0 || s->h <= 0) {
        Log::error("Image decode: not a readable image (" + std::to_string(s->w) + "x" +
                   std::to_string(s->h) + " pixels)");
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log::error(std::string("Image decode: ") + SDL_GetError());
        return std::nullopt;
    }
    Texture t(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

bool Png::save(const Texture& t, const std::string& path) {
    auto bytes = encode(t);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) Log::error("Cannot write " + path);
    return bool(f);
}

std::optional<Texture> Png::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Log::error("Image: cannot open " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    return decodeImage(bytes, true);
}
