/*
 * Feeds the loaders missing names, broken image bytes and badly encoded text, and expects an empty
 * result plus a log line instead of a crash. Each test sets the package data path under dataDir
 * before its first lookup.
 */
#include "engine/audio/Audio.h"
#include "support/EngineFixture.h"

using BadInputTest = EngineFixture;

TEST_F(BadInputTest, MissingResourcesAndBrokenImagesAreReportedNotFatal) {
    LogCapture log;
    Application::setPackageDataPath((dataDir / "package").string());
    EXPECT_EQ(Resources::loadText("string"), std::nullopt);
    EXPECT_EQ(Resources::sprite("no_such_picture"), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "Sprite 'no_such_picture' not found"));
    EXPECT_EQ(Resources::instantiate("NoTemplate"), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "Template 'NoTemplate' is not registered"));

    EXPECT_EQ(Png::decode({}), std::nullopt);
    // Only the first four bytes follow the PNG signature, so the buffer is neither empty nor a
    // real picture.
    std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(Png::decode(garbage), std::nullopt);
    EXPECT_TRUE(log.contains(Log::Level::Error, "not a readable image"));
}

TEST_F(BadInputTest, TextResourcesMustBeUtf8) {
    Application::setPackageDataPath(dataDir.string());
    std::filesystem::create_directories(dataDir / "resources");
    {
        std::ofstream f(dataDir / "resources" / "bad.txt", std::ios::binary);
        // The bytes 0xFF and 0xFE cannot occur in UTF-8.
        f << "key\t\xff\xfe\n";
    }
    LogCapture log;
    EXPECT_EQ(Resources::loadText("bad"), std::nullopt);
    EXPECT_TRUE(log.contains("not UTF-8"));
}

// A busy picture (noise does not compress) still encodes.
