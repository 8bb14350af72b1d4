#include "platform/data/json_document.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/data_error.h"

namespace meteors {

struct JsonDocument::Content {
  // The ordered variant keeps members in file order, as DataNode::KeyAt promises; plain
  // nlohmann::json sorts them by key.
  nlohmann::ordered_json json;
};

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] parse error at ";
// the rest ("line 3, column 14: syntax error ...") is what a reader of the file needs.
std::string ParseProblem(const nlohmann::json::parse_error& error) {
  std::string text = error.what();
  constexpr std::string_view kLead = "parse error at ";
  if (const auto at = text.find(kLead); at != std::string::npos) {
    text.erase(0, at + kLead.size());
  }
  // Line breaks become spaces so that the problem fits on one line of output.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Finds where parsing stopped, which the reader's out-of-range errors (a number past a
// double's range, "1e400") do not tell: every value is taken and dropped on the way.
struct StopFinder : nlohmann::json_sax<nlohmann::ordered_json> {
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception&) override {
    end = position;
    lastToken = token;
    return false;
  }

  std::size_t end = 0;
  std::string lastToken;
};

// "line 3, column 14: the number 1e400 is past the range of a double".
std::string NumberOverflow(const std::string& text) {
  StopFinder finder;
  nlohmann::ordered_json::sax_parse(text, &finder);
  const std::size_t start =
      std::min(finder.end - std::min(finder.end, finder.lastToken.size()), text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < start; ++i) {
    column = text[i] == '\n' ? 1 : column + 1;
    line += text[i] == '\n' ? 1 : 0;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": the number " +
         finder.lastToken + " is past the range of a double";
}

}  // namespace

JsonDocument::JsonDocument(std::unique_ptr<Content> content) : content_(std::move(content)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Content to delete
// it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Read(const std::filesystem::path& file, const std::string& shownName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(shownName + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  auto content = std::make_unique<Content>();
  try {
    content->json = nlohmann::ordered_json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(shownName + ": " + ParseProblem(error));
  } catch (const nlohmann::json::out_of_range&) {
    throw DataError(shownName + ": " + NumberOverflow(text.str()));
  }
  return JsonDocument(std::move(content));
}

// Must not be called on a moved-from document, whose content_ is null.
DataNode JsonDocument::Root() const { return DataNode(&content_->json); }

}  // namespace meteors
