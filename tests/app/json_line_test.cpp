/*
 * Builds short JSON values through the writer's chained calls, then either compares the text
 * exactly or parses it back with nlohmann::json where only the value matters.
 */
#include "app/json_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace meteors {
namespace {

TEST(JsonLineTest, NestedValuesGetTheirCommas) {
  JsonLine line;
  line.BeginObject().Key("a").Integer(-3).Key("b").BeginArray().Bool(true).String("x");
  line.BeginObject().EndObject().EndArray().Key("c").Unsigned(7).EndObject();
  EXPECT_EQ(line.Text(), R"({"a":-3,"b":[true,"x",{}],"c":7})");
  // Clear lets the same object start a new value, with no comma or text left from the last one.
  line.Clear();
  line.BeginArray().EndArray();
  EXPECT_EQ(line.Text(), "[]");
}

TEST(JsonLineTest, StringsAreEscapedAndReadBackUnchanged) {
  // The NUL is appended as a char, because a std::string built from a literal stops at its first
  // NUL.
  const std::string text =
      std::string("quote \" slash \\ tab \t line \n bell \x07 nul ") + '\0' + " arabic نجمة";
  JsonLine line;
  line.String(text);
  EXPECT_EQ(line.Text().find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(line.Text()).get<std::string>(), text);
}

TEST(JsonLineTest, NumbersReadBackExactlyAndNonFiniteOnesAreNull) {
  const double values[] = {0.1, 1.0 / 3, -2.5e-7, 1e300, 0.0};
  for (const double value : values) {
    JsonLine line;
    line.Number(value);
    EXPECT_EQ(nlohmann::json::parse(line.Text()).get<double>(), value) << line.Text();
  }
  JsonLine single;
  // A float is written at float precision; widened to double it would read 0.10000000149011612.
  single.Number(0.1f);
  EXPECT_EQ(single.Text(), "0.1");
  JsonLine odd;
  odd.BeginArray().Number(std::numeric_limits<double>::infinity());
  odd.Number(std::numeric_limits<float>::quiet_NaN()).EndArray();
  EXPECT_EQ(odd.Text(), "[null,null]");
}

}  // namespace
}  // namespace meteors
