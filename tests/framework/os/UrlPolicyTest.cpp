/*
 * Checks that a scheme is read in lower case, that malformed ones come back empty, and that the
 * web set takes http but not mailto.
 */
#include "framework/os/UrlPolicy.h"
#include <gtest/gtest.h>

TEST(UrlPolicyTest, Schemes) {
    EXPECT_EQ(UrlPolicy::schemeOf("HTTPS://a"), "https");
    EXPECT_EQ(UrlPolicy::schemeOf("no scheme"), "");
    EXPECT_EQ(UrlPolicy::schemeOf(":x"), "");
    EXPECT_EQ(UrlPolicy::schemeOf("1http://a"), "");
    EXPECT_TRUE(UrlPolicy::isAllowed("http://a", UrlPolicy::webSchemes()));
    EXPECT_FALSE(UrlPolicy::isAllowed("mailto:", UrlPolicy::webSchemes()));
}
