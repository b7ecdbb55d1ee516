#pragma once

// Which of the phone paths (ad ids, store links, sharing) the running platform takes.
class Platform {
  public:
    static bool isAndroid();
    // The iPhone player, and the OSX player and editor, which take the iOS paths too.
    static bool isIPhone();
    static bool isOSEditor();
    static bool isWINEditor();
};
