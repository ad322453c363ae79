// The text form of scenes and prefabs, read into a plain tree.
//
// Scenes (assets/scenes/NAME.scene) and prefabs (assets/prefabs/NAME.prefab) are kept as indented
// text so that they read and diff well. This layer only knows the shape of the text: objects,
// their properties, component blocks with fields, prefab instances and edits of them. What a
// component class or a field means is decided later, when the tree is bound to live objects, so
// every name here is just a string.
//
//   object Ambulance1 from Ambulance
//     position = (10, 0, 5)
//     component Vehicle
//       topSpeed = 80
//       door = @"Hospital Block/Front Door"
//     edit Body/WheelFL
//       active = false
//
// parse() never throws and never crashes, whatever it is given: broken files are normal while
// someone is editing a level, so it answers with every fault it can find (up to kMaxErrors),
// each as "file:line: message", and no document.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gh::scenetext {

// After this many faults the rest of a file is not worth reading: they are usually echoes of one.
inline constexpr std::size_t kMaxErrors = 20;
// Deeper object nesting than this is taken as a broken or hostile file rather than a level.
inline constexpr std::size_t kMaxNesting = 1000;
// A scene or prefab file larger than this (twenty times the city) is refused unread.
inline constexpr std::size_t kMaxFileBytes = 8 << 20;
// Lists inside lists deeper than this are refused, so a line of '[' cannot exhaust the stack.
inline constexpr int kMaxListNesting = 64;

struct Value {
  enum class Kind { Number, Bool, None, String, Word, Ref, Vector, Color, List };

  Kind kind = Kind::None;
  double number = 0;
  bool boolean = false;
  std::string text;               // String contents, Word, or the object path of a Ref
  std::vector<double> components; // Vector (2 to 4), Color (r, g, b, a, each in 0..1)
  std::vector<Value> items;       // List
  int line = 0;

  // A Number with an integral value (so 2 and 2.0 both are).
  bool isInteger() const;
  // Short human form for messages: "number 1.5", "reference @A/B", "colour #ff8800", ...
  std::string describe() const;
};

struct Field {
  std::string name;
  Value value;
  int line = 0;
};

struct ComponentBlock {
  std::string className;
  std::vector<Field> fields;
  int line = 0;

  const Field* field(std::string_view name) const;
};

struct ObjectBlock {
  enum class Kind { Object, Edit };

  Kind kind = Kind::Object;
  std::string name;   // the object's name, or for an Edit the path below the prefab instance
  std::string prefab; // "" unless the object is an instance ("object X from Prefab")
  std::vector<Field> properties;
  std::vector<ComponentBlock> components;
  std::vector<ObjectBlock> children; // child objects and edits, in file order
  int line = 0;

  const Field* property(std::string_view name) const;
};

struct Document {
  std::string file;
  std::vector<ObjectBlock> roots;
};

struct ParseResult {
  std::optional<Document> document; // set exactly when there are no errors
  std::vector<std::string> errors;  // "file:line: message", in line order

  bool ok() const { return errors.empty() && document.has_value(); }
};

// file is the name used in messages, e.g. "assets/scenes/Demo.scene".
ParseResult parse(std::string_view text, std::string file);
// Reads and parses a file; a file that cannot be read, is not a regular file or is larger than
// kMaxFileBytes gives one error naming it.
ParseResult parseFile(const std::filesystem::path& path, std::string displayName);

// Prints a document in the canonical layout (two-space indents; properties, then components, then
// children), such that parse(format(doc)) gives back the same tree apart from line numbers.
std::string format(const Document& doc);

}  // namespace gh::scenetext
