/*
 * Asks the platform predicates and the store id lookup for their answers under one simulated
 * platform after another, set with Application::setPlatform. The lookup swaps the app's own
 * package for its store id on the iOS paths and returns it unchanged on Android and Linux.
 */
#include "framework/platform/Platform.h"
#include "framework/platform/IphoneId.h"
#include "support/SpineFixture.h"

namespace {
class PlatformTest : public SpineFixture {};

TEST_F(PlatformTest, PredicatesPerPlatform) {
    // The predicates overlap: isIPhone() is also true for the macOS player and editor, and
    // LinuxPlayer matches none of the four.
    struct Case {
        RuntimePlatform platform;
        bool android, iphone, osEditor, winEditor;
    };
    const Case cases[] = {
        {RuntimePlatform::AndroidPlayer, true, false, false, false},
        {RuntimePlatform::IPhonePlayer, false, true, false, false},
        {RuntimePlatform::OSXPlayer, false, true, false, false},
        {RuntimePlatform::OSXEditor, false, true, true, false},
        {RuntimePlatform::WindowsEditor, false, false, false, true},
        {RuntimePlatform::LinuxPlayer, false, false, false, false},
    };
    for (const auto& c : cases) {
        Application::setPlatform(c.platform);
        SCOPED_TRACE(Application::platformName(c.platform));
        EXPECT_EQ(Platform::isAndroid(), c.android);
        EXPECT_EQ(Platform::isIPhone(), c.iphone);
        EXPECT_EQ(Platform::isOSEditor(), c.osEditor);
        EXPECT_EQ(Platform::isWINEditor(), c.winEditor);
    }
}

TEST_F(PlatformTest, StoreIdOnlyForOwnPackageOnTheIosPaths) {
    const std::string own = AppParams::appPackage();
    EXPECT_EQ(own, "com.zelvo.marlune");
    EXPECT_EQ(IphoneId::gameIdStatic().size(), 10u);

    // The macOS editor counts as iPhone, so it takes the iOS path too; a foreign package still
    // comes back as it went in.
    Application::setPlatform(RuntimePlatform::OSXEditor);
    EXPECT_EQ(IphoneId::getIphoneId(own), IphoneId::gameIdStatic());
    EXPECT_EQ(IphoneId::getIphoneId("com.zelvo.other"), "com.zelvo.other");
    Application::setPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(IphoneId::getIphoneId(own), IphoneId::gameIdStatic());
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    EXPECT_EQ(IphoneId::getIphoneId(own), own);
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(IphoneId::getIphoneId(own), own);
}
} // namespace
