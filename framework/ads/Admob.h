#pragma once
#include <string>

// Whether ads are shown at all ("isAdmob", 1 = yes; any other value turns off the
// banner and the interstitials).
class Admob {
  public:
    static inline const std::string IS_ADMOB = "isAdmob";
    static bool isAdmob();
    static void setIsAdmob(int isAdmob);
};
