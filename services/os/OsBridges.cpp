/*
 * Picks the concrete OS bridge for a platform and passes its ownership to the caller; the Apple
 * platforms share one bridge, and unlisted platforms get the Linux one.
 */
#include "OsBridges.h"
#include "AndroidOsBridge.h"
#include "IosOsBridge.h"
#include "LinuxOsBridge.h"

std::unique_ptr<OsBridge> makeOsBridge(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::AndroidPlayer:
        return std::make_unique<AndroidOsBridge>();
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::OSXEditor:
        return std::make_unique<IosOsBridge>();
    default:
        return std::make_unique<LinuxOsBridge>();
    }
}
