#include "FrameRenderer.h"

std::optional<Texture> renderCurrentFrame(float scale) {
    (void)scale;
    return std::nullopt;
}
