/*
 * Passes the two share calls straight to the installed OS bridge. Nothing is caught here, so a
 * bridge that throws reaches the caller, which must handle it.
 */
#include "GeneralSharingiOSBridge.h"
#include "Util.h"
#include "framework/os/OsBridge.h"

// _TAG_ShareSimpleText(message)
void GeneralSharingiOSBridge::ShareSimpleText(const std::string& message) {
    Util::os().shareSimpleText(message);
}

// _TAG_ShareTextWithImage(iosPath, message)
void GeneralSharingiOSBridge::ShareTextWithImage(const std::string& imagePath,
                                                 const std::string& message) {
    Util::os().shareTextWithImage(imagePath, message);
}
