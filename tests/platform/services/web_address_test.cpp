/*
 * Checks which addresses WebAddress::Refusal accepts as web pages: it gives an empty text for an
 * accepted address and a non-empty one for a refused address. The refusals are tested only for
 * being there, so their wording can change freely.
 */
#include "platform/services/web_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meteors::testing {
namespace {

// The scheme may be in capitals, and the host may carry a user, a port or an IPv6 address in
// brackets. A space in the path has to be written as "%20".
TEST(WebAddressTest, OpensPlainWebPages) {
  for (const char* address :
       {"http://example.com", "https://example.com/", "HTTPS://Example.com/privacy?lang=ar#top",
        "https://play.google.com/store/apps/details?id=com.example.meteors",
        "http://127.0.0.1:8080/x", "https://[::1]:443/", "https://user@example.com/a%20b"}) {
    EXPECT_EQ(WebAddress::Refusal(address), "") << address;
  }
}

TEST(WebAddressTest, RefusesOtherSchemesAndUnsafeCharacters) {
  const std::vector<std::string> refused = {"",
                                            "javascript:alert(1)",
                                            "file:///etc/passwd",
                                            "ftp://example.com/",
                                            "mailto:a@b.c",
                                            "example.com",
                                            "//example.com",
                                            "http:example.com",
                                            "httpx://example.com",
                                            " https://example.com",
                                            "https://example.com/a b",
                                            "https://example.com/\t",
                                            "https://example.com/\n",
                                            std::string("https://example.com/\0x", 22),
                                            "https://example.com/\x7f",
                                            "https://example.com/\xc3\xa9",
                                            "https://",
                                            "https:///path",
                                            "https://user@/",
                                            "https://example.com:80a/",
                                            "https://[::1/",
                                            "https://[]/"};
  for (const std::string& address : refused) {
    EXPECT_NE(WebAddress::Refusal(address), "") << address;
  }
}

}  // namespace
}  // namespace meteors::testing
