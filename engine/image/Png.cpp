#include "Texture.h"
#include "../log/Log.h"
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <cstring>
#include <iterator>

std::vector<uint8_t> Png::encode(const Texture& t) {
    std::vector<uint8_t> out;
    if (t.width <= 0 || t.height <= 0) {
        Log::error("PNG encode: the texture is empty");
        return out;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(t.pixels.data()), t.width, t.height, 32, t.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::error(std::string("PNG encode: ") + SDL_GetError());
        return out;
    }
    // SDL_image writes into a growing memory stream we read back afterwards.
    size_t cap = size_t(t.width) * t.height * 4 + 4096;
    std::vector<uint8_t> buf(cap);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    if (IMG_SavePNG_RW(s, rw, 0) == 0) {
        Sint64 n = SDL_RWtell(rw);
        out.assign(buf.begin(), buf.begin() + n);
    } else {
        Log::error(std::string("PNG encode: ") + IMG_GetError());
    }
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

std::optional<Texture> Png::decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Log::error("Image decode: no data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
        Log::error(std::string("Image decode: not a readable image (") + IMG_GetError() + ")");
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
        std::memcpy(t.at(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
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
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decode(bytes);
}
