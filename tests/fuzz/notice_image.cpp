// A notice's picture: the bytes the image host sends, turned into the Base64 PNG that is
// stored, and a stored Base64 text turned into a sprite; underneath, Base64 to bytes and
// bytes to an image. Anything either fails cleanly or gives an image whose pixels fit.
#include "FuzzInput.h"
#include "engine/image/Texture.h"
#include "framework/crypto/Base64.h"
#include "framework/crypto/CryptoError.h"
#include "framework/dialogs/DialogNotification.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    (void)DialogNotification::Base64ToSprite(text);
    if (auto stored = DialogNotification::imageToBase64({data, data + size}))
        if (!DialogNotification::Base64ToSprite(*stored)) std::abort(); // it stored a picture
    std::vector<uint8_t> bytes;
    // The first byte chooses: the input as Base64 text, or as the decoded bytes already.
    if (size > 0 && data[0] % 2 == 0) {
        try {
            bytes = Base64::decode(fuzz::text(data + 1, size - 1));
        } catch (const CryptoError&) {
            return 0;
        }
    } else if (size > 0) {
        bytes.assign(data + 1, data + size);
    }
    auto image = Png::decode(bytes);
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->pixels.size() != size_t(image->width) * size_t(image->height) * 4))
        std::abort();
    return 0;
}
