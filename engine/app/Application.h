#pragma once
#include <functional>
#include <string>

enum class RuntimePlatform {
    LinuxPlayer,
    AndroidPlayer,
    IPhonePlayer,
    OSXPlayer,
    OSXEditor,
    WindowsEditor
};

// Facts about the running application, set by the front end at start-up and by tests.
class Application {
  public:
    // Private data folder (XDG data dir, or --data-dir); created when set.
    static const std::string& persistentDataPath() { return dataPath_; }
    static void setPersistentDataPath(const std::string& path);
    // Read-only packaged data: translations, art, sounds, question archives in raw/.
    static const std::string& packageDataPath() { return packagePath_; }
    static void setPackageDataPath(const std::string& path) { packagePath_ = path; }
    // The built-in default of packageDataPath(): the build's package folder.
    static std::string defaultPackageDataPath();
    // Where the application itself lives (on Android the installed package file).
    static const std::string& dataPath() { return appDataPath_; }
    static void setDataPath(const std::string& path) { appDataPath_ = path; }

    static RuntimePlatform platform() { return platform_; }
    static void setPlatform(RuntimePlatform p) { platform_ = p; }
    static bool isEditor() {
        return platform_ == RuntimePlatform::OSXEditor ||
               platform_ == RuntimePlatform::WindowsEditor;
    }
    // "LinuxPlayer", "AndroidPlayer", ... as given to --platform.
    static const char* platformName(RuntimePlatform p);
    static bool parsePlatform(const std::string& name, RuntimePlatform& out);

    static const std::string& productName() { return productName_; }
    static const std::string& companyName() { return companyName_; }
    // The project version and the package id, both given by the build (CMakeLists.txt).
    static const std::string& version();
    static const std::string& identifier();

    // The device language as an English name ("Spanish", "Catalan", "English"...),
    // derived from LC_ALL, LC_MESSAGES and LANG in that order.
    static std::string systemLanguage();
    static void setSystemLanguageForTests(const std::string& lang) {
        systemLanguageOverride_ = lang;
    }
    static std::string languageNameFromLocale(const std::string& locale);

    // Opening URLs goes through the OS bridge the front end installs.
    static void openURL(const std::string& url);
    static void setOpenUrlHandler(std::function<void(const std::string&)> h) {
        openUrl_ = std::move(h);
    }
    static void quit();

    static void resetForTests();

  private:
    static inline std::string dataPath_;
    static inline std::string packagePath_ = defaultPackageDataPath();
    static inline std::string appDataPath_;
    static inline RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    static inline std::string productName_ = "Marlune Quiz";
    static inline std::string companyName_ = "Zelvo Games";
    static inline std::string systemLanguageOverride_;
    static inline std::function<void(const std::string&)> openUrl_;
};
