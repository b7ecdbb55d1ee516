#pragma once
#include <string>

// The thin entry to the iOS application's native sharing. Off the iPhone the natives
// are missing and the call throws, as it would on the phone.
class GeneralSharingiOSBridge {
  public:
    static void ShareSimpleText(const std::string& message);
    static void ShareTextWithImage(const std::string& imagePath, const std::string& message);
};
