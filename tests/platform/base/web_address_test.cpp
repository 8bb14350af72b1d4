/*
 * Pins down which addresses WebAddress accepts as web pages and how it turns file paths into file
 * addresses and back. Refusal gives an empty text for an accepted address and some reason
 * otherwise, so the first two tests compare it with the empty string. FileOf gives a path or
 * nothing, and OfFile goes the other way, which the last test checks by a round trip.
 */
#include "platform/base/web_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace meteors::testing {
namespace {

TEST(WebAddressTest, OpensPlainWebPages) {
  // Covers forms that are easy to refuse by mistake: capitals in scheme and host, a port, a
  // bracketed IPv6 host, a user before the host, and percent escapes with hex digits in either
  // case.
  for (const char* address :
       {"http://example.com", "https://example.com/", "HTTPS://Example.com/privacy?lang=ar#top",
        "https://play.google.com/store/apps/details?id=com.example.meteors",
        "http://127.0.0.1:8080/x", "https://[::1]:443/", "https://user@example.com/a%20b",
        "https://x.org/?a=1&b=2+3,4!*=~", "https://x.org/a%2Fb%e9"}) {
    EXPECT_EQ(WebAddress::Refusal(address), "") << address;
  }
}

TEST(WebAddressTest, RefusesOtherSchemesAndUnsafeCharacters) {
  // The explicit length of 22 keeps the text behind the zero byte: 20 characters up to the last
  // slash, then the zero and the x. Without it the string would end at the zero and be an address
  // that the test above accepts.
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
                                            "https://[]/",
                                            "https://x.org/$(id)",
                                            "https://x.org/`id`",
                                            "https://x.org/a;b",
                                            "https://x.org/a|b",
                                            "https://x.org/'a'",
                                            "https://x.org/\"a\"",
                                            "https://x.org/<a>",
                                            "https://x.org/a\\b",
                                            "https://x.org/{a}",
                                            "https://x.org/a^b",
                                            "https://x.org/(a)",
                                            "https://x.org/%zz",
                                            "https://x.org/%4",
                                            "file:///tmp/page.html"};
  for (const std::string& address : refused) {
    EXPECT_NE(WebAddress::Refusal(address), "") << address;
  }
}

TEST(WebAddressTest, ReadsTheFileAFileAddressNames) {
  // Escapes are decoded but dots are not resolved: /a/%2e%2e/b gives /a/../b, which does not
  // compare equal to /b. An escape for a control character, such as %0a or %7f, gives no file, and
  // neither does a host other than localhost.
  const struct {
    const char* address;
    std::optional<std::filesystem::path> file;
  } cases[] = {
      {"file:///a/b.html", "/a/b.html"}, {"FILE://localhost/a/b%20c.html", "/a/b c.html"},
      {"file://LOCALHOST/a", "/a"},      {"file:///a/%2e%2e/b", "/a/../b"},
      {"file://x.org/a", std::nullopt},  {"file:/a", std::nullopt},
      {"file://", std::nullopt},         {"file:///a?b", std::nullopt},
      {"file:///a#b", std::nullopt},     {"file:///a%0a", std::nullopt},
      {"file:///a%00", std::nullopt},    {"file:///a%7f", std::nullopt},
      {"file:///a%zz", std::nullopt},    {"file:///a b", std::nullopt},
      {"file:///$(id)", std::nullopt},   {"https:///a", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebAddress::FileOf(c.address), c.file) << c.address;
    // Bites on the rows with a file, whose addresses must also pass IsFile; rows without one hold
    // whatever IsFile says.
    EXPECT_TRUE(WebAddress::IsFile(c.address) || !c.file) << c.address;
  }
}

TEST(WebAddressTest, AFileAddressEscapesAllButPlainCharactersAndReadsBack) {
  // The accented letter is two UTF-8 bytes and comes out as %C3%A9. The percent sign becomes %25,
  // so that reading back yields the same name.
  const std::filesystem::path file = "/home/a b/caf\xc3\xa9/$x;y%/privacy_policy.html";

  const std::string address = WebAddress::OfFile(file);

  EXPECT_EQ(address, "file:///home/a%20b/caf%C3%A9/%24x%3By%25/privacy_policy.html");
  EXPECT_EQ(WebAddress::FileOf(address), file);
}

}  // namespace
}  // namespace meteors::testing
