/*
 * Checks that the text of a DataError keeps to one line: control characters in quoted names come
 * out as backslash escapes, while plain text and Arabic letters pass unchanged.
 */
#include "platform/data/data_error.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_name.h"

namespace meteors {
namespace {

struct MessageCase {
  const char* name;
  std::string message;
  std::string shown;
};

class DataErrorTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DataErrorTest, QuotedNamesCannotBreakTheLine) {
  EXPECT_EQ(DataError(GetParam().message).what(), GetParam().shown);
}

// The NUL is added as a separate char because a string built from a literal ends at its first NUL.
// Expected texts double the backslash, so byte 0x1b must come out as the four characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Messages, DataErrorTest,
    ::testing::Values(MessageCase{"PlainTextAsItIs", "a.json: x: unknown field 'anchorMax'",
                                  "a.json: x: unknown field 'anchorMax'"},
                      MessageCase{"LineBreaksEscaped", "a.json: unknown field '\nchor\r'",
                                  "a.json: unknown field '\\nchor\\r'"},
                      MessageCase{"TabsEscaped", "a.json: '\tx'", "a.json: '\\tx'"},
                      MessageCase{"OtherControlCharactersInHex",
                                  std::string("a.json: '\x1b[2J\x7f") + '\0' + "'",
                                  "a.json: '\\x1b[2J\\x7f\\x00'"},
                      MessageCase{"ArabicLettersKept", "a.json: '\u0646\u064a\u0632\u0643'",
                                  "a.json: '\u0646\u064a\u0632\u0643'"}),
    CaseName());

}  // namespace
}  // namespace meteors
