#pragma once
#include <cstdio>
#include <string>

// Runs a shell command line of the test's own making (paths it chose, never outside
// text) to its end: its standard output, and its wait status in `status`.
inline std::string shellRun(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    status = p ? pclose(p) : -1;
    return out;
}
