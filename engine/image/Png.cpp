#include "../log/Log.h"
#include "Texture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {
struct VectorStream {
    std::vector<uint8_t>& bytes;
    size_t pos;
};

VectorStream& streamOf(SDL_RWops* rw) {
    return *static_cast<VectorStream*>(rw->hidden.unknown.data1);
}

SDL_RWops* openVectorStream(VectorStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->size = [](SDL_RWops* r) -> Sint64 { return Sint64(streamOf(r).bytes.size()); };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        VectorStream& v = streamOf(r);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(v.pos)
                                              : Sint64(v.bytes.size());
        if (base + offset < 0) return SDL_SetError("PNG encode: seek before the start");
        v.pos = size_t(base + offset);
        return Sint64(v.pos);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        VectorStream& v = streamOf(r);
        size_t len = size * n;
        try {
            if (v.bytes.size() < v.pos + len) v.bytes.resize(v.pos + len);
        } catch (const std::bad_alloc&) {
            return 0; // no exception may cross the C library: a short write fails the save
        }
        if (len) std::memcpy(v.bytes.data() + v.pos, p, len);
        v.pos += len;
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}
} // namespace

std::vector<uint8_t> Png::encode(const Texture& t) {
    std::vector<uint8_t> out;
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < size_t(t.width) * size_t(t.height) * 4) {
        Log::error("PNG encode: the texture is empty or smaller than its size says");
        return out;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.pixels.data()), t.width, t.height,
                                           32, t.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::error(std::string("PNG encode: ") + SDL_GetError());
        return out;
    }
    // SDL's memory streams have a fixed size, and a picture that does not compress
    // comes out larger than its pixels: write into a stream that grows.
    VectorStream stream{out, 0};
    SDL_RWops* rw = openVectorStream(stream);
    if (!rw) {
        Log::error(std::string("PNG encode: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return out;
    }
    if (IMG_SavePNG_RW(s, rw, 0) != 0) {
        Log::error(std::string("PNG encode: ") + IMG_GetError());
        out.clear();
    }
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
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
