#pragma once
#include <memory>
#include <string>

struct Texture;

// A picture for an Image: an SVG or PNG file of the packaged art, or a texture made
// at run time (a downloaded notice image). `border` is the nine-slice inset in
// canvas units: the corners keep that size whatever the image's size.
struct Sprite {
    std::string name;
    std::string path;                 // file to load, empty for run-time textures
    std::shared_ptr<Texture> texture; // decoded lazily by the renderer, or given
    float border = 0;
};
