#include "engine/app/Application.h"
#include "support/EngineFixture.h"

using ApplicationTest = EngineFixture;

// Both are set once, in the build; every reader gets them from here.
TEST_F(ApplicationTest, VersionAndPackageIdAreTheBuildsOwn) {
    EXPECT_EQ(Application::version(), MARLUNE_PROJECT_VERSION);
    EXPECT_EQ(Application::identifier(), MARLUNE_PROJECT_PACKAGE_ID);
}
