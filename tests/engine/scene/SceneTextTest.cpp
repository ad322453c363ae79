/*
 * Exercises the scene text parser and printer through gtest: small documents go in, and the
 * resulting tree, error list or printed text is compared with what is expected. Most tree checks
 * flatten the parsed Document into one string with dump, which recurses through dumpObject and
 * dumpValue, so a single comparison covers names, kinds, values and, unless switched off, line
 * numbers. Error checks compare whole messages of the form file:line: text, so wording and line
 * counting are both part of the contract. The longer sample kRepresentative is shared by several
 * tests, for parsing, line endings, round trips, truncation and file reading. Tests keep no other
 * state in common and can run in any order.
 */
#include "engine/scene/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace gh::scenetext {
namespace {

// A complete picture of a tree, kinds included, so that two trees compare by one string and a
// mismatch shows where. Line numbers are left out on request, for round trips.
std::string num(double d) {
  // Without a precision, to_chars writes the shortest text that reads back to the same double,
  // which takes at most 24 characters, so 32 always fit and ec needs no check. Distinct values
  // therefore get distinct text: 0.1 stays "0.1", and negative zero gives "-0" rather than "0".
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, end);
}

// The leading letter keeps kinds apart where the text alone would not: the word true would give
// W<true> but the boolean gives B1. Strings, words and references are written raw between angle
// brackets, without escaping, because the result is only compared and never parsed again.
std::string dumpValue(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number: return "N" + num(v.number);
    case Value::Kind::Bool: return v.boolean ? "B1" : "B0";
    case Value::Kind::None: return "none";
    case Value::Kind::String: return "S<" + v.text + ">";
    case Value::Kind::Word: return "W<" + v.text + ">";
    case Value::Kind::Ref: return "R<" + v.text + ">";
    case Value::Kind::Vector: {
      std::string s = "V(";
      for (double c : v.components) s += num(c) + ";";
      return s + ")";
    }
    case Value::Kind::Color: {
      std::string s = "C(";
      // Components are fractions of 1, so scaling by 255 and rounding gives the byte back even if
      // the product falls a hair short: 136/255 prints as 136. Differences smaller than half a
      // byte step do not show here.
      for (double c : v.components) s += std::to_string(std::lround(c * 255)) + ";";
      return s + ")";
    }
    case Value::Kind::List: {
      // Items recurse, so nested lists and vectors show in full. Their own line numbers are not
      // written, even when the caller asks for lines; tests that care about them look at the items
      // directly.
      std::string s = "L[";
      for (const Value& i : v.items) s += dumpValue(i) + ";";
      return s + "]";
    }
  }
  // Reached only by a kind the switch does not list. With no default label, compilers that warn
  // about unhandled enumerators can point out a newly added kind here.
  return "?";
}

// Appends one object and everything below it to out, indenting two spaces per depth. Properties
// come first, then components, then children, whatever their order in the source, so a property
// written after a child still appears above it in the expected text. Within each group the stored
// order is kept.
void dumpObject(std::string& out, const ObjectBlock& o, int depth, bool lines) {
  auto at = [&](int line) { return lines ? " :" + std::to_string(line) : std::string(); };
  std::string pad(depth * 2, ' ');
  out += pad + (o.kind == ObjectBlock::Kind::Edit ? "edit <" : "object <") + o.name + ">";
  if (!o.prefab.empty()) out += " from <" + o.prefab + ">";
  out += at(o.line) + "\n";
  for (const Field& p : o.properties) out += pad + "  " + p.name + "=" + dumpValue(p.value) + at(p.line) + "\n";
  for (const ComponentBlock& c : o.components) {
    out += pad + "  component " + c.className + at(c.line) + "\n";
    for (const Field& f : c.fields) out += pad + "    " + f.name + "=" + dumpValue(f.value) + at(f.line) + "\n";
  }
  for (const ObjectBlock& child : o.children) dumpObject(out, child, depth + 1, lines);
}

// Leave lines on when both texts should have the same layout; turn it off to compare a source with
// its reformatted version, where the statements move. The document's file name is not part of the
// result.
std::string dump(const Document& doc, bool lines = true) {
  std::string out;
  for (const ObjectBlock& o : doc.roots) dumpObject(out, o, 0, lines);
  return out;
}

std::string joined(const std::vector<std::string>& errors) {
  std::string s;
  for (const auto& e : errors) s += e + "\n";
  return s;
}

const char* const kRepresentative = R"(# A comment runs to the end of the line (outside quotes).
object GameManager                 # an object
  tag = GameController
  active = false
  position = (0, 1.5, -3)
  rotation = (0, 90, 0)
  component GameManager
    lvl = 1
    title = "Level 1: the dog"
    checkPoint = @Route/CheckPoint
    door = @"Hospital Block/Front Door"
    target = none
    tint = #ff8800
    destinations = [@Level1/Dest, @Level2/Dest]
    spawns = [
      @Level1/Spawn
      @Level2/Spawn
    ]
    speeds = [1, 2.5, -3]
    points = [(0,0,0), (1,0,0)]
    mode = Legacy
  object Child
    position = (1, 0, 0)

object Ambulance1 from Ambulance
  position = (10, 0, 5)
  component Vehicle
    topSpeed = 80
  edit Body/WheelFL
    active = false
    component WheelRotator
      speed = 4
  object Extra
)";

// Pins the whole tree for the shared sample, including the line of each object, component and
// field.
TEST(SceneTextParse, RepresentativeSceneGivesItsTree) {
  ParseResult r = parse(kRepresentative, "assets/scenes/Demo.scene");
  // A fatal assertion, because the lines after it dereference the optional document, which holds
  // nothing after a failed parse. The joined messages show why it failed.
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  EXPECT_EQ(r.document->file, "assets/scenes/Demo.scene");
  EXPECT_EQ(dump(*r.document),
            "object <GameManager> :2\n"
            "  tag=W<GameController> :3\n"
            "  active=B0 :4\n"
            "  position=V(0;1.5;-3;) :5\n"
            "  rotation=V(0;90;0;) :6\n"
            "  component GameManager :7\n"
            "    lvl=N1 :8\n"
            "    title=S<Level 1: the dog> :9\n"
            "    checkPoint=R<Route/CheckPoint> :10\n"
            "    door=R<Hospital Block/Front Door> :11\n"
            "    target=none :12\n"
            "    tint=C(255;136;0;255;) :13\n"
            "    destinations=L[R<Level1/Dest>;R<Level2/Dest>;] :14\n"
            "    spawns=L[R<Level1/Spawn>;R<Level2/Spawn>;] :15\n"
            "    speeds=L[N1;N2.5;N-3;] :19\n"
            "    points=L[V(0;0;0;);V(1;0;0;);] :20\n"
            "    mode=W<Legacy> :21\n"
            "  object <Child> :22\n"
            "    position=V(1;0;0;) :23\n"
            "object <Ambulance1> from <Ambulance> :25\n"
            "  position=V(10;0;5;) :26\n"
            "  component Vehicle :27\n"
            "    topSpeed=N80 :28\n"
            "  edit <Body/WheelFL> :29\n"
            "    active=B0 :30\n"
            "    component WheelRotator :31\n"
            "      speed=N4 :32\n"
            "  object <Extra> :33\n");

  // Covers what the dump cannot show: lookup by name, a null result for a name that is absent, the
  // lines of list items, and colour components before rounding.
  const ObjectBlock& manager = r.document->roots[0];
  const ComponentBlock& game = manager.components[0];
  EXPECT_EQ(manager.property("active")->line, 4);
  EXPECT_EQ(manager.property("missing"), nullptr);
  const Value& spawns = game.field("spawns")->value;
  EXPECT_EQ(spawns.line, 15);
  EXPECT_EQ(spawns.items[1].line, 17);  // items keep their own lines across a multi-line list
  const Value& tint = game.field("tint")->value;
  EXPECT_DOUBLE_EQ(tint.components[1], 136 / 255.0);
  EXPECT_EQ(tint.components[3], 1.0);
  EXPECT_TRUE(game.field("lvl")->value.isInteger());
  // Edits and new objects share one children list in source order, told apart only by kind.
  EXPECT_EQ(r.document->roots[1].children[0].kind, ObjectBlock::Kind::Edit);
  EXPECT_EQ(r.document->roots[1].children[1].kind, ObjectBlock::Kind::Object);
}

// Runs one value at a time through the parser and checks its kind, its description as used in
// messages, and whether it counts as an integer.
TEST(SceneTextParse, ValuesOfEveryKind) {
  // The integer flag concerns the value and not the spelling: -2.5e3 is -2500 and 2.0 is 2, so
  // both are integers, while 1E-2 is not. Kinds other than numbers are never integers in this
  // table.
  struct Case {
    const char* text;
    Value::Kind kind;
    const char* described;
    bool integer;
  };
  // Descriptions are normalised: hex digits turn lower case, spaces in vectors become ", " and
  // strings are escaped again. Keywords are case-sensitive, so True is a plain word. In the last
  // list the trailing comma adds no item and the inner list counts as one, which makes 3.
  const Case cases[] = {
      {"42", Value::Kind::Number, "number 42", true},
      {"-2.5e3", Value::Kind::Number, "number -2500", true},
      {"+4", Value::Kind::Number, "number 4", true},
      {".5", Value::Kind::Number, "number 0.5", false},
      {"2.0", Value::Kind::Number, "number 2", true},
      {"1E-2", Value::Kind::Number, "number 0.01", false},
      {"-0.75", Value::Kind::Number, "number -0.75", false},
      {"true", Value::Kind::Bool, "true", false},
      {"false", Value::Kind::Bool, "false", false},
      {"none", Value::Kind::None, "none", false},
      {R"("tab\there \"q\" \\")", Value::Kind::String, R"(string "tab\there \"q\" \\")", false},
      {R"("")", Value::Kind::String, R"(string "")", false},
      {"Fast-Forward.2:x_", Value::Kind::Word, "word Fast-Forward.2:x_", false},
      {"True", Value::Kind::Word, "word True", false},
      {"@Route/CheckPoint", Value::Kind::Ref, "reference @Route/CheckPoint", false},
      {"@Solo", Value::Kind::Ref, "reference @Solo", false},
      {R"(@"Hospital Block/Front Door")", Value::Kind::Ref, R"(reference @"Hospital Block/Front Door")", false},
      {"(1, -2)", Value::Kind::Vector, "vector (1, -2)", false},
      {"( 1 ,2,3 , 4 )", Value::Kind::Vector, "vector (1, 2, 3, 4)", false},
      {"#FF8800", Value::Kind::Color, "colour #ff8800", false},
      {"#ff880080", Value::Kind::Color, "colour #ff880080", false},
      {"[]", Value::Kind::List, "empty list", false},
      {"[1]", Value::Kind::List, "list of 1 item", false},
      {"[1, Word, [2, 3],]", Value::Kind::List, "list of 3 items", false},
  };
  for (const Case& c : cases) {
    // Adds the case's text to failures inside this iteration, since the line number alone would
    // not tell the cases apart.
    SCOPED_TRACE(c.text);
    ParseResult r = parse(std::string("object A\n  v = ") + c.text + "\n", "v.scene");
    ASSERT_TRUE(r.ok()) << joined(r.errors);
    const Value& v = r.document->roots[0].property("v")->value;
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.describe(), c.described);
    EXPECT_EQ(v.isInteger(), c.integer);
    EXPECT_EQ(v.line, 2);
  }
}

// '#' opens a comment, except where a value is expected and a hex digit follows.
TEST(SceneTextParse, CommentsAndColoursShareTheHashSign) {
  // The list line shows both readings side by side: in "[#ff0000, # the first" the second hash
  // also stands where a value could start, but a space follows it, so it opens a comment. Comments
  // and blank lines inside a list do not end it, a comment line's indentation is ignored, and
  // none#tight shows that no space is needed before the hash.
  ParseResult r = parse(
      "# header\n"
      "object A # trailing\n"
      "      # a comment line at any depth\n"
      "  tint = #ff8800 # orange\n"
      "  name = \"a # b\"\n"
      "  colours = [#ff0000, # the first\n"
      "\n"
      "    #00ff00] # done\n"
      "  component C # here too\n"
      "    x = none#tight\n",
      "c.scene");
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  EXPECT_EQ(dump(*r.document, false),
            "object <A>\n"
            "  tint=C(255;136;0;255;)\n"
            "  name=S<a # b>\n"
            "  colours=L[C(255;0;0;255;);C(0;255;0;255;);]\n"
            "  component C\n"
            "    x=none\n");
}

TEST(SceneTextParse, IndentationIsFreeButConsistentPerBlock) {
  // The first line inside a block sets that block's indentation: 4 for A, 5 for B, 13 for C and 1
  // for D. Returning to 4 for w closes both C and B. In the dump w moves above B, because
  // properties are written before children.
  ParseResult r = parse(
      "object A\n"
      "    x = 1\n"
      "    object B\n"
      "     y = 2\n"
      "     component C\n"
      "             z = 3\n"
      "    w = 4\n"
      "object D\n"
      " v = 5\n",
      "i.scene");
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  EXPECT_EQ(dump(*r.document, false),
            "object <A>\n"
            "  x=N1\n"
            "  w=N4\n"
            "  object <B>\n"
            "    y=N2\n"
            "    component C\n"
            "      z=N3\n"
            "object <D>\n"
            "  v=N5\n");
}

TEST(SceneTextParse, WindowsLineEndingsAndByteOrderMarkReadTheSame) {
  std::string text = kRepresentative;
  // Starts with the three bytes of the UTF-8 byte order mark, which must not become part of the
  // first line.
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ParseResult unix = parse(text, "a.scene");
  ParseResult windows = parse(crlf, "a.scene");
  ASSERT_TRUE(windows.ok()) << joined(windows.errors);
  // Lines are included on purpose: a carriage return and line feed pair has to count as one line
  // break, or the numbers would drift apart.
  EXPECT_EQ(dump(*windows.document), dump(*unix.document));
}

// Words such as object, component, from and true are only special by position. A following '='
// makes object and component property names, and the word straight after object is a name even if
// it is from or true. Only a from after that name introduces the prefab.
TEST(SceneTextParse, NamesAreNotKeywordsOrValues) {
  ParseResult r = parse(
      "object object\n"
      "  object = 1\n"
      "  component = from\n"
      "  object from\n"
      "  object true from \"Vehicles/Fire Truck\"\n"
      "  object \"Front Door\"\n",
      "n.scene");
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  EXPECT_EQ(dump(*r.document, false),
            "object <object>\n"
            "  object=N1\n"
            "  component=W<from>\n"
            "  object <from>\n"
            "  object <true> from <Vehicles/Fire Truck>\n"
            "  object <Front Door>\n");
}

// Each text holds exactly one fault, and the comparison is with the full error list, so a second,
// echoed message fails the test as much as a missing one.
TEST(SceneTextErrors, EachFaultIsNamedOnItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"object A\n  title = \"abc\n", "t.scene:2: unterminated string"},
      {"object A\n  title = \"abc\\\n", "t.scene:2: unterminated string"},
      {"object A\n  s = \"a\\qb\"\n", "t.scene:2: unknown escape '\\q' in string"},
      {"object A\n  component C\n    lvl 1\n", "t.scene:3: expected '=' after field name 'lvl'"},
      {"object A\n  tag Player\n", "t.scene:2: expected '=' after property name 'tag'"},
      {"object A\n\tx = 1\n", "t.scene:2: tab in indentation"},
      {"object A\n  \tx = 1\n", "t.scene:2: tab in indentation"},
      {"object A\n  x = 1\n    y = 2\n", "t.scene:3: unexpected indentation"},
      {"  object A\n", "t.scene:1: unexpected indentation"},
      {"object A\n    x = 1\n  y = 2\n", "t.scene:3: indentation does not match any enclosing block"},
      {"object A\n  x = 1.2.3\n", "t.scene:2: bad number '1.2.3'"},
      {"object A\n  x = 12ab\n", "t.scene:2: bad number '12ab'"},
      {"object A\n  x = -\n", "t.scene:2: bad number '-'"},
      {"object A\n  x = +-1\n", "t.scene:2: bad number '+-1'"},
      {"object A\n  x = 0x10\n", "t.scene:2: bad number '0x10'"},
      {"object A\n  x = 1e999\n", "t.scene:2: number out of range '1e999'"},
      {"object A\n  x = ?\n", "t.scene:2: expected a value, found '?'"},
      {"object A\n  x =\n", "t.scene:2: missing value for property 'x'"},
      {"object A\n  component C\n    x = # later\n", "t.scene:3: missing value for field 'x'"},
      {"object A\n  x = 1 2\n", "t.scene:2: unexpected '2' after the value of 'x'"},
      {"object A\n  x = \"a\"b\n", "t.scene:2: unexpected 'b' after the value of 'x'"},
      {"object A\n  component C\n    lvl = 1\n    lvl = 2\n", "t.scene:4: duplicate field 'lvl' (first set on line 3)"},
      {"object A\n  x = 1\n  y = 2\n  x = 1\n", "t.scene:4: duplicate property 'x' (first set on line 2)"},
      {"object A\n  tint = #ff88\n", "t.scene:2: bad colour '#ff88' (use #rrggbb or #rrggbbaa)"},
      {"object A\n  tint = #ff88zz\n", "t.scene:2: bad colour '#ff88zz' (use #rrggbb or #rrggbbaa)"},
      {"object A\n  p = (1)\n", "t.scene:2: vector needs 2 to 4 numbers, found 1"},
      {"object A\n  p = (1, 2, 3, 4, 5)\n", "t.scene:2: vector needs 2 to 4 numbers, found 5"},
      {"object A\n  p = ()\n", "t.scene:2: vector needs 2 to 4 numbers, found 0"},
      {"object A\n  p = (1, a)\n", "t.scene:2: expected a number in vector, found 'a'"},
      {"object A\n  p = (1 2)\n", "t.scene:2: expected ',' or ')' in vector, found '2'"},
      {"object A\n  p = (1, 2\n", "t.scene:2: unterminated vector (missing ')')"},
      {"object A\n  xs = [1,\n    2\n", "t.scene:2: unterminated list (missing ']')"},
      {"object A\n  xs = [1 2]\n", "t.scene:2: expected ',' or ']' in list, found '2'"},
      {"object A\n  xs = [, 1]\n", "t.scene:2: expected a value before ','"},
      {"object A\n  xs = [1,, 2]\n", "t.scene:2: expected a value before ','"},
      {"object A\n  r = @A//B\n", "t.scene:2: bad reference path '@A//B' (empty object name)"},
      {"object A\n  r = @\"A/\"\n", "t.scene:2: bad reference path '@\"A/\"' (empty object name)"},
      {"object A\n  r = @\n", "t.scene:2: expected an object path after '@'"},
      {"tag = x\n", "t.scene:1: expected 'object' at the top level, found 'tag'"},
      {"@A\n", "t.scene:1: expected 'object' at the top level, found '@A'"},
      {"component C\n", "t.scene:1: 'component' must be inside an object"},
      {"edit A/B\n", "t.scene:1: 'edit' must be inside an object"},
      {"object A\n  component C\n    object B\n", "t.scene:3: only fields can go inside a component, found 'object'"},
      {"object A\n  component C\n    component D\n",
       "t.scene:3: only fields can go inside a component, found 'component'"},
      {"object A\n  component C\n    = 3\n", "t.scene:3: expected a field name, found '='"},
      {"object A\n  \"x\" = 3\n", "t.scene:2: expected a property, 'component', 'object' or 'edit', found '\"'"},
      {"object A\n  component\n", "t.scene:2: expected a class name after 'component', found end of line"},
      {"object A\n  component C D\n", "t.scene:2: unexpected 'D' after the class name"},
      {"object\n", "t.scene:1: expected a name after 'object', found end of line"},
      {"object Front Door\n", "t.scene:1: unexpected 'Door' after the object name (quote names with spaces)"},
      {"object A from\n", "t.scene:1: expected a prefab name after 'from'"},
      {"object A from B C\n", "t.scene:1: unexpected 'C' after the prefab name"},
      {"object \"A/B\"\n", "t.scene:1: object name 'A/B' cannot contain '/'"},
      {"object \"\"\n", "t.scene:1: empty object name"},
      {"object A\n  edit\n", "t.scene:2: expected a path after 'edit', found end of line"},
      {"object A\n  edit Body//Wheel\n", "t.scene:2: bad path 'Body//Wheel' (empty object name)"},
      {"object A\n  edit Body Wheel\n", "t.scene:2: unexpected 'Wheel' after the edit path"},
      {"object A\n  x = caf\xC3\xA9\n", "t.scene:2: unexpected '\\xc3' after the value of 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParseResult r = parse(c.text, "t.scene");
    // One fault anywhere means no document at all; callers never get a partial tree.
    EXPECT_FALSE(r.document.has_value());
    EXPECT_EQ(joined(r.errors), std::string(c.error) + "\n");
  }
}

// After a fault the parser carries on with the next line, without echoing the fault on the lines
// that follow it.
TEST(SceneTextErrors, RecoversAndReportsEveryFault) {
  // The text is a std::string here because one case is built at run time.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  };
  std::string bigBlock = "object A\n  component C\n";
  for (int i = 0; i < 40; ++i) bigBlock += "    f" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  bigBlock += "    f3 = 0\n    f40 = 1\n    f40 = 2\n";

  // The cases fix how much is skipped after a fault. A bad or misplaced object header silences its
  // whole block, so the duplicate y under the misplaced B goes unreported. A misplaced property
  // still has its list read to the end, so the closing bracket is not taken for a new statement.
  // Inside a list, reading resumes at the next line, and the comma and bracket inside "s,]" belong
  // to the string and end nothing.
  const Case cases[] = {
      {"faults in many blocks",
       "object A\n"                   // 1
       "  x = 1.2.3\n"                // 2 bad number
       "  component C\n"              // 3
       "    lvl 1\n"                  // 4 no '='
       "    ok = 1\n"                 // 5
       "    ok = 2\n"                 // 6 duplicate
       "  object \"Broken\n"          // 7 bad header: its block is skipped
       "    y = ???\n"                // 8 not reported
       "      deeper = ???\n"         // 9 not reported
       "  xs = [1, 2\n"               // 10 ']' forgotten, seen at the next statement
       "  z = @A//B\n"                // 11 still read
       "object B\n"                   // 12
       "  tint = #12\n",              // 13
       {"t.scene:2: bad number '1.2.3'", "t.scene:4: expected '=' after field name 'lvl'",
        "t.scene:6: duplicate field 'ok' (first set on line 5)", "t.scene:7: unterminated string",
        "t.scene:10: unterminated list (missing ']')", "t.scene:11: bad reference path '@A//B' (empty object name)",
        "t.scene:13: bad colour '#12' (use #rrggbb or #rrggbbaa)"}},
      {"faulty list items resume at the next item",
       "object A\n"
       "  xs = [\n"
       "    1.2.3, 4, (1 2), 5\n"  // two faults on one line: the first one is told
       "    @ok\n"
       "    (1)\n"
       "    \"s,]\" ? \"t\"\n"
       "  ]\n"
       "  y = ?\n",
       {"t.scene:3: bad number '1.2.3'", "t.scene:5: vector needs 2 to 4 numbers, found 1",
        "t.scene:6: expected ',' or ']' in list, found '?'", "t.scene:8: expected a value, found '?'"}},
      {"a misplaced header takes its block with it",
       "object A\n"
       "  x = 1\n"
       "      object B\n"
       "        y = 1\n"
       "        y = 1\n"
       "  z = ?\n",
       {"t.scene:3: unexpected indentation", "t.scene:6: expected a value, found '?'"}},
      {"a misplaced line still consumes its list",
       "object A\n"
       "  x = 1\n"
       "    xs = [\n"
       "      1.2.3\n"
       "    ]\n"
       "  z = ?\n",
       {"t.scene:3: unexpected indentation", "t.scene:4: bad number '1.2.3'",
        "t.scene:6: expected a value, found '?'"}},
      {"a forgotten ']' before a header",
       "object A\n"
       "  xs = [1,\n"
       "    2\n"
       "  object B\n"
       "    y = ?\n",
       {"t.scene:2: unterminated list (missing ']')", "t.scene:5: expected a value, found '?'"}},
      {"duplicates in a large block", bigBlock,
       {"t.scene:43: duplicate field 'f3' (first set on line 6)",
        "t.scene:45: duplicate field 'f40' (first set on line 44)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParseResult r = parse(c.text, "t.scene");
    EXPECT_FALSE(r.document.has_value());
    // Compares the whole vector, so the order and number of messages count too; they are expected
    // in source order.
    EXPECT_EQ(r.errors, c.errors);
  }
}

TEST(SceneTextErrors, StopsAfterTheCap) {
  // One header and then a hundred lines with one fault each, so fault number k is on line k + 1.
  std::string text = "object A\n";
  for (int i = 0; i < 100; ++i) text += "  x" + std::to_string(i) + " = ?\n";
  ParseResult r = parse(text, "t.scene");
  ASSERT_EQ(r.errors.size(), kMaxErrors + 1);
  EXPECT_EQ(r.errors[kMaxErrors - 1], "t.scene:21: expected a value, found '?'");
  EXPECT_EQ(r.errors.back(), "t.scene:21: too many errors, stopping");
}

// Feeds in untidy but valid text to show what printing settles: two spaces per level, properties
// before components and children, lists on one line, lower-case hex, quotes only where a name
// needs them, and one blank line between root objects. The property xs moves up from below the
// edit block, and the comment is lost because the tree does not keep it.
TEST(SceneTextFormat, PrintsTheCanonicalLayout) {
  ParseResult r = parse(
      "object   \"Front Door\"   from Doors/Wooden # c\n"
      "      component   Hinge\n"
      "           angle=90\n"
      "      open =   true\n"
      "      edit \"Frame/Left Post\"\n"
      "          tint = #FF000080\n"
      "      xs = [\n"
      "        1, @A\n"
      "        \"q\"\n"
      "      ]\n"
      "object B\n",
      "f.scene");
  ASSERT_TRUE(r.ok()) << joined(r.errors);
  EXPECT_EQ(format(*r.document),
            "object \"Front Door\" from Doors/Wooden\n"
            "  open = true\n"
            "  xs = [1, @A, \"q\"]\n"
            "  component Hinge\n"
            "    angle = 90\n"
            "  edit \"Frame/Left Post\"\n"
            "    tint = #ff000080\n"
            "\n"
            "object B\n");
}

// Checks two things: printing loses nothing from the tree, and printing the printed text changes
// nothing more.
TEST(SceneTextFormat, RoundTripsToTheSameTree) {
  // Gathers values that a careless printer would damage: escapes and a hash inside a string, very
  // large and small numbers, negative zero, fifteen digits, an explicit opaque alpha, empty and
  // nested lists, a component with no fields, and objects whose names need quoting or match a
  // keyword.
  const std::string tricky =
      "object \"Hospital Block\" from \"My Prefabs/Big One\"\n"
      "  label = \"say \\\"hi\\\" \\\\ \\n\\tend # not a comment\"\n"
      "  big = 1e300\n"
      "  small = -2.5e-7\n"
      "  third = 0.1\n"
      "  negzero = -0\n"
      "  long = 123456789012345\n"
      "  tint = #10203040\n"
      "  opaque = #102030ff\n"
      "  empty = []\n"
      "  nested = [[1, 2], [], [@\"A B/C\", none, false]]\n"
      "  mode = Fast-Forward:2\n"
      "  component Empty\n"
      "  edit \"Wing A/Door 1\"\n"
      "    edit Hinge\n"
      "      component Spin\n"
      "        at = (1e-9, -1e9)\n"
      "  object from\n"
      "  object \"tab\\there\"\n";
  for (const std::string& text : {std::string(kRepresentative), tricky}) {
    ParseResult first = parse(text, "r.scene");
    ASSERT_TRUE(first.ok()) << joined(first.errors);
    std::string printed = format(*first.document);
    ParseResult second = parse(printed, "r.scene");
    ASSERT_TRUE(second.ok()) << joined(second.errors) << printed;
    // Lines are left out because the printer reorders statements and joins lists, so positions
    // legitimately differ.
    EXPECT_EQ(dump(*second.document, false), dump(*first.document, false)) << printed;
    EXPECT_EQ(format(*second.document), printed);
  }
}

// What must hold for a result of parse whatever the input: a document or errors but not both, no
// more errors than the cap plus its closing notice, and the file name in front of each message. It
// suits parse only, since parseFile has a message without the colon after the name.
void expectWellFormed(const ParseResult& r, const std::string& file) {
  EXPECT_NE(r.ok(), !r.errors.empty());
  EXPECT_EQ(r.document.has_value(), r.errors.empty());
  EXPECT_LE(r.errors.size(), kMaxErrors + 1);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the rest of the message.
  for (const std::string& e : r.errors) EXPECT_EQ(e.rfind(file + ":", 0), 0u) << e;
}

TEST(SceneTextRobustness, HostileInputsNeverCrash) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string garbage(64 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xff);
  // Each level is indented two spaces more than the one above and named by its index, so nested(3)
  // gives L0, L1 and L2, each inside the previous one.
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += std::string(i * 2, ' ') + "object L" + std::to_string(i) + "\n";
    return s;
  };
  const std::string megabyte(1 << 20, 'a');

  // The ok flag states whether the input is valid, since large or odd input is not an error in
  // itself.
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  // Size alone is accepted, but nesting beyond kMaxNesting must end in an error and not exhaust
  // the stack, as must a long run of opening brackets. Tabs are accepted on blank and comment
  // lines, though not before a statement. The NUL case passes its length, because a string built
  // from the bare literal would stop at the first NUL.
  const Case cases[] = {
      {"empty", "", true},
      {"only comments and blanks", "# one\n\n   # two\n\t\n\t# three\n", true},
      {"200 levels deep", nested(200), true},
      {"deeper than allowed", nested(static_cast<int>(kMaxNesting) + 10), false},
      {"1 MB object name", "object " + megabyte + "\n", true},
      {"1 MB string", "object A\n  s = \"" + megabyte + "\"\n", true},
      {"1 MB of '['", "object A\n  s = " + std::string(1 << 20, '[') + "\n", false},
      {"1 MB of '('", "object A\n  s = " + std::string(1 << 20, '(') + "\n", false},
      {"1 MB list", "object A\n  s = [" + [] {
         std::string s;
         // Produces 262144 items and leaves a comma before the closing bracket, which the list
         // syntax allows.
         for (int i = 0; i < (1 << 18); ++i) s += "1, ";
         return s;
       }() + "]\n", true},
      {"1 MB of garbage on one line", "object A\n  x = " + [&] {
         // Newlines become spaces so that all the bytes stay on the line of the value and are read
         // as part of that one statement.
         std::string s = garbage;
         std::replace(s.begin(), s.end(), '\n', ' ');
         return s;
       }(), false},
      {"binary garbage", garbage, false},
      {"NUL bytes", std::string("object A\0\n  x = \0\n", 17), false},
      {"unterminated list at end of file", "object A\n  xs = [1, 2,\n    3", false},
      {"unterminated list nested", "object A\n  xs = [[[1, [2", false},
      {"lone quote", "\"", false},
      {"lone carriage return", "\r", true},
      {"no final newline", "object A\n  x = 1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the macro because EXPECT_NO_THROW runs its statement in a scope of its own,
    // and the result is needed afterwards.
    ParseResult r;
    EXPECT_NO_THROW(r = parse(c.text, "h.scene"));
    expectWellFormed(r, "h.scene");
    EXPECT_EQ(r.ok(), c.ok) << joined(r.errors);
  }

  // A successful parse does not prove the levels were really nested, so this walks down the first
  // child each time. Counting starts at 1 for L0, so 200 levels end at L199.
  ParseResult deep = parse(nested(200), "h.scene");
  ASSERT_TRUE(deep.ok());
  const ObjectBlock* o = &deep.document->roots[0];
  int depth = 1;
  for (; !o->children.empty(); o = &o->children[0]) ++depth;
  EXPECT_EQ(depth, 200);
  EXPECT_EQ(o->name, "L199");
}

// Every prefix of a real file is a file that someone is halfway through typing.
TEST(SceneTextRobustness, EveryTruncationOfARealFileIsHandled) {
  const std::string text = kRepresentative;
  // Runs from the empty text up to and including the complete one. Whether a given prefix parses
  // is left open, as a cut may fall between statements or inside a string or list; only the
  // general guarantees are checked.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    ParseResult r = parse(std::string_view(text).substr(0, n), "p.scene");
    expectWellFormed(r, "p.scene");
  }
}

TEST(SceneTextFile, ReadsAFileAndNamesOneItCannotRead) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "scenetext-test";
  // Succeeds if the directory already exists, so one left behind by a run that stopped at a fatal
  // assertion does not get in the way.
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "Demo.scene";
  {
    // The inner scope closes the stream, which flushes it before parseFile opens the same file.
    // Binary mode keeps the line endings as written on every platform.
    std::ofstream out(file, std::ios::binary);
    out << "object A\n  x = ?\n";
  }
  // The second argument is the name used in messages and in the document, so errors show the
  // project path and not the temporary one.
  ParseResult bad = parseFile(file, "assets/scenes/Demo.scene");
  EXPECT_EQ(bad.errors, std::vector<std::string>{"assets/scenes/Demo.scene:2: expected a value, found '?'"});

  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << kRepresentative;
  }
  ParseResult good = parseFile(file, "assets/scenes/Demo.scene");
  ASSERT_TRUE(good.ok()) << joined(good.errors);
  // The dump leaves out the file name, so the name given to the in-memory parse does not matter.
  EXPECT_EQ(dump(*good.document), dump(*parse(kRepresentative, "x").document));
  EXPECT_EQ(good.document->file, "assets/scenes/Demo.scene");

  // Failures to read come back through the same error list as syntax faults, but carry no line
  // number. A directory is told apart from a file that is missing.
  EXPECT_EQ(parseFile(dir / "Missing.scene", "assets/scenes/Missing.scene").errors,
            std::vector<std::string>{"assets/scenes/Missing.scene: cannot read file"});
  EXPECT_EQ(parseFile(dir, "assets/scenes").errors, std::vector<std::string>{"assets/scenes is not a regular file"});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gh::scenetext
