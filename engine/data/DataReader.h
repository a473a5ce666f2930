#pragma once
// The one reader of the game's JSON files: designer data (content/data/*.json) and the settings
// that ship with the build. Every value has a default in code, so a file only lists what it
// changes, and a bad file never stops the game: each problem is logged by name and the default
// kept.
//
//   engine::DataReader r = engine::DataReader::FromText(text, "ride data (ride.json)");
//   r.Read("lanes", lanes);                   // absent: kept; wrong type: warned, kept
//   engine::DataReader cam = r.Object("camera");
//   cam.Read("fieldOfView", fov, engine::Need::Required);  // absent: warned as missing
//   r.ReadInRange("acceleration", accel, 1.0f, 1000.0f);  // outside: warned with the range, kept
//   r.ReadChoice("mode", mode, {{"Linear", Fog::Linear}, {"Exponential", Fog::Exponential}});
//   r.ReadEach("cars", cars, [](const engine::DataReader& c, Car& car) {
//     c.Read("name", car.name);
//   });
//   r.Finish();                               // warns every key nobody asked for (a typo)
//
// Readers of nested objects share the file and report paths like "hud.colors.panel". Finish()
// covers the whole file: call it once on the top reader, after everything was read.
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

struct FileRead;

enum class Need { Optional, Required };
// Whether an empty array is a slip (designer lists the game cannot do without keep their built-in
// entries) or a list of none (a delivery with no adverts of a kind).
enum class EmptyList { KeepsDefault, IsNone };

class DataReader {
 public:
  // JSON text (comments allowed). Text that is not a JSON object is logged as an error and
  // gives a reader with nothing in it, so every value keeps its default.
  static DataReader FromText(const std::string& text, const std::string& origin);
  // A file that cannot be opened is logged (a warning, or info when it may be absent) and gives
  // an empty reader; opened() tells whether it was there.
  static DataReader FromFile(const std::string& path, const std::string& origin,
                             bool mayBeAbsent = false);
  // The same for a file already read (from wherever it lives); `path` names it in the log.
  static DataReader FromRead(const FileRead& file, const std::string& path,
                             const std::string& origin, bool mayBeAbsent = false);

  // The text was read and is a JSON object.
  bool ok() const;
  bool opened() const;
  const std::string& origin() const;

  bool Has(const char* key) const;
  // Each returns true when it stored a value; otherwise `out` keeps what it held.
  bool Read(const char* key, bool& out, Need need = Need::Optional) const;
  bool Read(const char* key, int& out, Need need = Need::Optional) const;
  bool Read(const char* key, long long& out, Need need = Need::Optional) const;
  bool Read(const char* key, float& out, Need need = Need::Optional) const;
  bool Read(const char* key, double& out, Need need = Need::Optional) const;
  bool Read(const char* key, std::string& out, Need need = Need::Optional) const;
  // A string, or null for none.
  bool Read(const char* key, std::optional<std::string>& out, Need need = Need::Optional) const;
  bool Read(const char* key, glm::vec3& out, Need need = Need::Optional) const;
  // A colour: [r, g, b] or [r, g, b, a] (alpha 1 when left out).
  bool Read(const char* key, glm::vec4& out, Need need = Need::Optional) const;
  // Non-empty arrays; one bad entry rejects the whole list.
  bool Read(const char* key, std::vector<float>& out, Need need = Need::Optional) const;
  bool Read(const char* key, std::vector<int>& out, Need need = Need::Optional) const;
  bool Read(const char* key, std::vector<std::string>& out, Need need = Need::Optional) const;
  // A number that must lie within lo..hi: a slip such as an acceleration of 1e30 would overflow
  // what is computed from it, so a value outside is named with the range and `out` kept.
  bool ReadInRange(const char* key, int& out, int lo, int hi, Need need = Need::Optional) const;
  bool ReadInRange(const char* key, float& out, float lo, float hi,
                   Need need = Need::Optional) const;
  // A non-empty array of whole numbers each within lo..hi; one outside is named with its index
  // and the range, and `out` kept whole.
  bool ReadInRange(const char* key, std::vector<int>& out, int lo, int hi,
                   Need need = Need::Optional) const;
  // A string naming one of `choices`; another name is warned about with the names allowed.
  template <class E>
  bool ReadChoice(const char* key, E& out,
                  std::initializer_list<std::pair<const char*, std::type_identity_t<E>>> choices,
                  Need need = Need::Optional) const {
    std::vector<const char*> names;
    for (const auto& choice : choices) names.push_back(choice.first);
    const int index = ChoiceIndex(key, names, need);
    if (index < 0) return false;
    out = (choices.begin() + index)->second;
    return true;
  }
  // A string that must be one of `names`, kept as it stands.
  bool ReadChoice(const char* key, std::string& out, std::initializer_list<const char*> names,
                  Need need = Need::Optional) const;
  // An array of objects read over `list`, element by element: each entry starts from the default
  // at its index (past the defaults, from the last one) and `readOne(element, entry)` lays the
  // file's values over it. The list then has as many entries as the file's array (an empty array
  // warned and the list kept, unless `empty` says it is a list of none).
  template <class T, class Fn>
  void ReadEach(const char* key, std::vector<T>& list, Fn&& readOne,
                EmptyList empty = EmptyList::KeepsDefault) const {
    const std::optional<size_t> count = Length(key, Need::Optional, empty);
    if (!count) return;
    std::vector<T> out;
    for (size_t i = 0; i < *count; ++i) {
      T entry = i < list.size() ? list[i] : (list.empty() ? T{} : list.back());
      readOne(Element(key, i), entry);
      out.push_back(std::move(entry));
    }
    list = std::move(out);
  }

  // A nested object; an empty reader when absent (or, warned, not an object).
  DataReader Object(const char* key, Need need = Need::Optional) const;
  // An array of objects: its length (0 when absent or, warned, not a non-empty array) and a
  // reader per element (an empty one, warned, for an element that is not an object).
  size_t Count(const char* key, Need need = Need::Optional) const;
  DataReader Element(const char* key, size_t index) const;
  // The member names of this object, for maps keyed by the file (identifiers by name).
  std::vector<std::string> Keys() const;

  // Logs a problem with a key's value that the caller found (a rule the types cannot say).
  void Warn(const char* key, const std::string& problem) const;
  // Warns once for every key in the file that no reader asked for.
  void Finish() const;
  // Every problem with the file logged so far, by any of its readers, each as its log line says
  // it after the origin: for a caller that takes a file whole or not at all.
  const std::vector<std::string>& Problems() const;

  struct File;
  struct Node;

 private:
  DataReader(std::shared_ptr<File> file, std::shared_ptr<Node> node);
  std::string PathOf(const char* key) const;
  void WarnBad(const char* key, const char* expected) const;
  void WarnMissing(const char* key) const;
  // Logs a problem with the file and keeps it for Problems().
  void Report(const std::string& problem) const;
  // The length of the array of objects at `key`; none when absent or (warned) not such an array.
  std::optional<size_t> Length(const char* key, Need need, EmptyList empty) const;
  // The index of the name read at `key` among `names`; -1 when absent or not one of them (warned).
  int ChoiceIndex(const char* key, const std::vector<const char*>& names, Need need) const;
  template <class T>
  bool InRange(const char* key, T& out, T lo, T hi, Need need) const;
  // The member `key`, marked as asked for; null when absent (warned when required).
  const void* Find(const char* key, Need need) const;

  std::shared_ptr<File> file_;
  std::shared_ptr<Node> node_;
};

}  // namespace engine
