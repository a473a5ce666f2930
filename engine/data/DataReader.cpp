#include "engine/data/DataReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

namespace engine {

using nlohmann::json;

struct DataReader::File {
  json root = json::object();
  std::string origin;
  // FromText sets opened even when parsing fails, so opened without ok means text was obtained but
  // held no usable object. A failed file read clears both.
  bool opened = false;
  bool ok = false;
  // Paths ("hud.colors.panel", "cars[2].name") a reader asked for, and those of them opened as
  // objects or arrays of objects, whose members Finish() then checks too.
  mutable std::set<std::string> asked;
  mutable std::set<std::string> containers;
  mutable std::vector<std::string> problems;
};

struct DataReader::Node {
  const json* value = nullptr;  // an object, or null for an empty reader
  std::string path;
  bool broken = false;  // empty because the value there was no object (already warned)
};

namespace {

// Checks the array's length and that each element is a finite number, with both bounds inclusive.
// It does not tell whole numbers from fractions.
bool AllNumbers(const json& v, size_t minCount, size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (const auto& e : v)
    if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
  return true;
}

}  // namespace

DataReader::DataReader(std::shared_ptr<File> file, std::shared_ptr<Node> node)
    : file_(std::move(file)), node_(std::move(node)) {}

// Yields a usable reader even for bad text: the root becomes an empty object, so reads find
// nothing and defaults survive. Bad syntax and a non-object top level, such as [1, 2], are treated
// alike.
DataReader DataReader::FromText(const std::string& text, const std::string& origin) {
  auto file = std::make_shared<File>();
  file->origin = origin;
  file->opened = true;
  try {
    file->root = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    file->ok = file->root.is_object();
    if (!file->ok) file->problems.push_back("the top level must be an object");
  } catch (const json::exception& e) {
    // The parser's message says where it broke (line and column).
    file->problems.push_back(fmt::format("not valid JSON ({})", e.what()));
  }
  if (!file->ok) Log::Error("{}: {}; using the built-in values", origin, file->problems.back());
  if (!file->ok) file->root = json::object();
  auto node = std::make_shared<Node>();
  // This points into the File, which the reader holds by shared_ptr; the root must not be replaced
  // after this point.
  node->value = &file->root;
  return DataReader(file, node);
}

DataReader DataReader::FromFile(const std::string& path, const std::string& origin,
                                bool mayBeAbsent) {
  // Only a regular file of a sane size: a FIFO or a device at the path must not hang or flood us.
  return FromRead(ReadRegularFile(path, kMaxTextFileBytes), path, origin, mayBeAbsent);
}

DataReader DataReader::FromRead(const FileRead& file, const std::string& path,
                                const std::string& origin, bool mayBeAbsent) {
  if (!file.ok) {
    if (file.missing && mayBeAbsent)
      Log::Info("{}: no file at \"{}\"; using the built-in values", origin, path);
    else
      Log::Warn("{}: cannot read \"{}\" ({}); using the built-in values", origin, path, file.error);
    DataReader empty = FromText("{}", origin);
    empty.file_->opened = false;
    empty.file_->ok = false;
    return empty;
  }
  return FromText(file.bytes, origin);
}

bool DataReader::ok() const { return file_->ok; }
bool DataReader::opened() const { return file_->opened; }
const std::string& DataReader::origin() const { return file_->origin; }

// Under "hud", key "colors" gives "hud.colors"; at the root it is just "colors". CheckMembers must
// build its paths the same way, or requested members would look unknown.
std::string DataReader::PathOf(const char* key) const {
  return node_->path.empty() ? std::string(key) : node_->path + "." + key;
}

void DataReader::Report(const std::string& problem) const {
  Log::Warn("{}: {}", file_->origin, problem);
  file_->problems.push_back(problem);
}

const std::vector<std::string>& DataReader::Problems() const { return file_->problems; }

void DataReader::WarnBad(const char* key, const char* expected) const {
  Report(fmt::format("'{}' should be {}; keeping the default", PathOf(key), expected));
}

void DataReader::WarnMissing(const char* key) const {
  Report(fmt::format("'{}' is missing; using the default", PathOf(key)));
}

void DataReader::Warn(const char* key, const std::string& problem) const {
  Report(fmt::format("'{}' {}", PathOf(key), problem));
}

// Leaves no note of the key, so a member that is only tested here still counts as unknown in
// Finish().
bool DataReader::Has(const char* key) const { return node_->value && node_->value->contains(key); }

const void* DataReader::Find(const char* key, Need need) const {
  // Noted even when the key is absent or its value later proves to have the wrong type, so
  // Finish() does not report a mistyped member a second time as unknown.
  file_->asked.insert(PathOf(key));
  const bool absent = !node_->value || !node_->value->contains(key);
  // A broken object or file has been reported once already; its values are not named again.
  if (absent && need == Need::Required && ok() && !node_->broken) WarnMissing(key);
  // The pointer leads into the File's JSON tree and is valid as long as that tree is. A JSON null
  // is present, not absent, so it comes back as a value for the caller to judge.
  return absent ? nullptr : &*node_->value->find(key);
}

// Declares v and returns false from the enclosing method when the key is absent or the test fails,
// so each Read assigns its output only after this line. It uses the method's own key and need. The
// test is expanded after the null check and may therefore dereference v.
#define LS_FIND(expected, test)                              \
  const json* v = static_cast<const json*>(Find(key, need)); \
  if (!v) return false;                                      \
  if (!(test)) {                                             \
    WarnBad(key, expected);                                  \
    return false;                                            \
  }

bool DataReader::Read(const char* key, bool& out, Need need) const {
  LS_FIND("true or false", v->is_boolean());
  out = v->get<bool>();
  return true;
}

bool DataReader::Read(const char* key, int& out, Need need) const {
  LS_FIND("a whole number", v->is_number_integer() &&
                                v->get<long long>() >= std::numeric_limits<int>::min() &&
                                v->get<long long>() <= std::numeric_limits<int>::max());
  out = v->get<int>();
  return true;
}

bool DataReader::Read(const char* key, long long& out, Need need) const {
  LS_FIND("a whole number", v->is_number_integer());
  out = v->get<long long>();
  return true;
}

bool DataReader::Read(const char* key, float& out, Need need) const {
  LS_FIND("a number", v->is_number() && std::isfinite(v->get<double>()));
  out = v->get<float>();
  return true;
}

bool DataReader::Read(const char* key, double& out, Need need) const {
  LS_FIND("a number", v->is_number() && std::isfinite(v->get<double>()));
  out = v->get<double>();
  return true;
}

bool DataReader::Read(const char* key, std::string& out, Need need) const {
  LS_FIND("a string", v->is_string());
  out = v->get<std::string>();
  return true;
}

// A JSON null counts as a successful read and clears the output, while an absent key returns false
// and leaves it alone.
bool DataReader::Read(const char* key, std::optional<std::string>& out, Need need) const {
  LS_FIND("a string or null", v->is_string() || v->is_null());
  out = v->is_null() ? std::nullopt : std::optional(v->get<std::string>());
  return true;
}

bool DataReader::Read(const char* key, glm::vec3& out, Need need) const {
  LS_FIND("an array of 3 numbers", AllNumbers(*v, 3, 3));
  out = glm::vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
  return true;
}

bool DataReader::Read(const char* key, glm::vec4& out, Need need) const {
  LS_FIND("an array of 3 or 4 numbers", AllNumbers(*v, 3, 4));
  // Three numbers are enough: [0.2, 0.4, 0.6] gets 1 as its fourth component.
  out = glm::vec4((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                  v->size() == 4 ? (*v)[3].get<float>() : 1.0f);
  return true;
}

bool DataReader::Read(const char* key, std::vector<float>& out, Need need) const {
  LS_FIND("a non-empty array of numbers", AllNumbers(*v, 1, 100000));
  // Cleared only once the array has passed, so a refused one leaves the caller's list whole. An
  // empty array is refused too.
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<float>());
  return true;
}

bool DataReader::Read(const char* key, std::vector<int>& out, Need need) const {
  LS_FIND("a non-empty array of whole numbers", AllNumbers(*v, 1, 100000));
  // AllNumbers lets 2.5 through, so whole numbers need this second pass, before the output is
  // cleared.
  for (const auto& e : *v)
    if (!e.is_number_integer()) {
      WarnBad(key, "a non-empty array of whole numbers");
      return false;
    }
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<int>());
  return true;
}

bool DataReader::Read(const char* key, std::vector<std::string>& out, Need need) const {
  // Unlike the number lists, an empty array is accepted here and empties the output.
  LS_FIND("an array of strings", v->is_array());
  for (const auto& e : *v)
    if (!e.is_string()) {
      WarnBad(key, "an array of strings");
      return false;
    }
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<std::string>());
  return true;
}

#undef LS_FIND

// Refuses a value outside lo to hi rather than clamping it: with 0 to 10, a 12 leaves the output
// as it was, while 0 and 10 are both accepted. The output must already hold its default, because
// the report prints it.
template <class T>
bool DataReader::InRange(const char* key, T& out, T lo, T hi, Need need) const {
  const json* v = static_cast<const json*>(Find(key, need));
  if (!v) return false;
  constexpr bool kWhole = std::is_integral_v<T>;
  if (kWhole ? !v->is_number_integer() : !(v->is_number() && std::isfinite(v->get<double>()))) {
    WarnBad(key, kWhole ? "a whole number" : "a number");
    return false;
  }
  // Comparing as double happens before narrowing to T, so a whole number too large for int is
  // refused by the range test instead of wrapping.
  const double value = v->get<double>();
  if (value < static_cast<double>(lo) || value > static_cast<double>(hi)) {
    Report(fmt::format("'{}' is {}, outside {} to {}; keeping the built-in {}", PathOf(key), value,
                       lo, hi, out));
    return false;
  }
  out = static_cast<T>(value);
  return true;
}

bool DataReader::ReadInRange(const char* key, int& out, int lo, int hi, Need need) const {
  return InRange(key, out, lo, hi, need);
}

bool DataReader::ReadInRange(const char* key, float& out, float lo, float hi, Need need) const {
  return InRange(key, out, lo, hi, need);
}

bool DataReader::ReadInRange(const char* key, std::vector<int>& out, int lo, int hi,
                             Need need) const {
  std::vector<int> values;
  if (!Read(key, values, need)) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] >= lo && values[i] <= hi) continue;
    Report(fmt::format("'{}[{}]' is {}, outside {} to {}; keeping the built-in [{}]", PathOf(key),
                       i, values[i], lo, hi, fmt::join(out, ", ")));
    return false;
  }
  out = std::move(values);
  return true;
}

// Returns the position of the exact, case-sensitive match, or -1 when the key is absent, not a
// string or not among the names. Read reports the first two cases where needed; only an unmatched
// name reaches the message below.
int DataReader::ChoiceIndex(const char* key, const std::vector<const char*>& names,
                            Need need) const {
  std::string name;
  if (!Read(key, name, need)) return -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  std::string allowed;
  // Three names become "a", "b" or "c". The test for the first comes before the one for the last,
  // so a single name gets no " or ".
  for (size_t i = 0; i < names.size(); ++i)
    allowed += std::string(i == 0                  ? ""
                           : i + 1 == names.size() ? " or "
                                                   : ", ") +
               "\"" + names[i] + "\"";
  WarnBad(key, allowed.c_str());
  return -1;
}

bool DataReader::ReadChoice(const char* key, std::string& out,
                            std::initializer_list<const char*> names, Need need) const {
  const int index = ChoiceIndex(key, std::vector<const char*>(names), need);
  if (index < 0) return false;
  // The index was found in a vector copied from this list in the same order, so it is valid here.
  out = *(names.begin() + index);
  return true;
}

// Gives a reader for a nested object, empty if the key is absent or holds something else. The path
// is set in either case, so messages from the nested reader name the full location. Only a wrong
// type marks it broken; required reads through an absent object still report their own keys.
DataReader DataReader::Object(const char* key, Need need) const {
  auto node = std::make_shared<Node>();
  node->path = PathOf(key);
  const json* v = static_cast<const json*>(Find(key, need));
  if (v && !v->is_object()) {
    WarnBad(key, "an object");
    v = nullptr;
    node->broken = true;
  }
  if (v) file_->containers.insert(node->path);
  node->value = v;
  return DataReader(file_, node);
}

// Tells "no usable list" (nullopt) from "a list of none" (0). An empty array gives 0 with
// EmptyList::IsNone, and otherwise a warning and nullopt. Element types are not checked here;
// Element() does that one by one.
std::optional<size_t> DataReader::Length(const char* key, Need need, EmptyList empty) const {
  const json* v = static_cast<const json*>(Find(key, need));
  if (!v) return std::nullopt;
  const bool mayBeEmpty = empty == EmptyList::IsNone;
  if (!v->is_array() || (v->empty() && !mayBeEmpty)) {
    WarnBad(key, mayBeEmpty ? "an array of objects" : "a non-empty array of objects");
    return std::nullopt;
  }
  file_->containers.insert(PathOf(key));
  return v->size();
}

// Folds absent, ill-typed and empty lists into 0, so a loop up to the count simply does not run.
size_t DataReader::Count(const char* key, Need need) const {
  return Length(key, need, EmptyList::KeepsDefault).value_or(0);
}

DataReader DataReader::Element(const char* key, size_t index) const {
  auto node = std::make_shared<Node>();
  node->path = PathOf(key) + "[" + std::to_string(index) + "]";
  // Optional, so looping over the elements does not repeat a missing-key warning. An absent list,
  // a non-array or an index past the end gives an empty reader without a message.
  const json* list = static_cast<const json*>(Find(key, Need::Optional));
  const json* v = list && list->is_array() && index < list->size() ? &(*list)[index] : nullptr;
  if (v && !v->is_object()) {
    Report(fmt::format("'{}' should be an object; keeping the default", node->path));
    v = nullptr;
    node->broken = true;
  }
  if (v) {
    // Both the list and the element must be noted, because CheckMembers looks for the list first
    // and then for each element in it.
    file_->containers.insert(PathOf(key));
    file_->containers.insert(node->path);
  }
  node->value = v;
  return DataReader(file_, node);
}

std::vector<std::string> DataReader::Keys() const {
  std::vector<std::string> out;
  if (!node_->value) return out;
  // nlohmann::json keeps members sorted by name, so the names come in that order. Listing them
  // does not count as requesting them.
  for (const auto& [name, value] : node_->value->items()) out.push_back(name);
  return out;
}

namespace {

// The paths of the members nobody asked for, in file order.
void CheckMembers(const json& object, const std::string& path, const std::set<std::string>& asked,
                  const std::set<std::string>& containers, std::vector<std::string>& unknown) {
  for (const auto& [name, value] : object.items()) {
    const std::string p = path.empty() ? name : path + "." + name;
    if (!asked.count(p)) {
      // An unrequested object is reported once by its own path, and its members are not listed as
      // well.
      unknown.push_back(p);
      continue;
    }
    // A value that was requested but not opened as a container was read as a whole, so nothing
    // inside it is checked.
    if (!containers.count(p)) continue;
    if (value.is_object()) CheckMembers(value, p, asked, containers, unknown);
    if (value.is_array())
      for (size_t i = 0; i < value.size(); ++i) {
        const std::string e = p + "[" + std::to_string(i) + "]";
        // Elements that no reader opened are passed over, so a caller that stops after cars[1]
        // gets no reports about cars[2].
        if (value[i].is_object() && containers.count(e))
          CheckMembers(value[i], e, asked, containers, unknown);
      }
  }
}

}  // namespace

// Checks from this reader's object downwards, so calling it on the root covers the document. Each
// call reports afresh, and a second one would repeat the same problems.
void DataReader::Finish() const {
  if (!node_->value) return;
  std::vector<std::string> unknown;
  CheckMembers(*node_->value, node_->path, file_->asked, file_->containers, unknown);
  for (const std::string& path : unknown) Report(fmt::format("unknown key '{}' ignored", path));
}

}  // namespace engine
