/*
 * Reads a whole file into memory, parses it and gives out DataNode views into the parsed tree. A
 * file that cannot be opened and malformed text both end in a DataError that starts with the shown
 * name. The tree sits on the heap, so nodes stay valid when the document is moved, but not after
 * the document owning the tree is destroyed.
 */
#include "platform/data/json_document.h"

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
  }
  return JsonDocument(std::move(content));
}

// Must not be called on a moved-from document, whose content_ is null.
DataNode JsonDocument::Root() const { return DataNode(&content_->json); }

}  // namespace meteors
