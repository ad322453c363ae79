/*
 * Turns a mesh spec into vertices: the text is split into a name and numbers, the name is looked
 * up in a catalogue, and the generator found there runs on its defaults overlaid with those
 * numbers. checkMeshSpec and MeshLibrary::get share that path through argumentsOf. The first only
 * counts vertices at full detail and keeps the verdict for the run; the second builds the mesh,
 * caches it per detail and charges it to its own library's budget. A bad spec gives fault text
 * from the one and an empty mesh from the other.
 */
#include "engine/render/MeshLibrary.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/World.h"

namespace gh {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// More arguments than this is a typo, not a mesh.
constexpr size_t kMaxArgs = 8;

// As a person wrote it: 0.5, 2000, 1e+30.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// Built by appending: GCC 12 warns falsely on a chain of string operator+ at -O2.
std::string quoted(std::string_view what, std::string_view rest) {
  std::string text = "'";
  text.append(what).append("'").append(rest);
  return text;
}

}  // namespace

MeshSpec parseMeshSpec(std::string_view text, std::string* fault) {
  MeshSpec spec;
  text = trim(text);
  const size_t open = text.find('(');
  spec.name = std::string(trim(text.substr(0, open)));
  // Returns a fresh spec, so the name and numbers read so far are dropped: callers tell failure by
  // the empty name alone.
  auto fail = [&](std::string why) {
    if (fault) *fault = std::move(why);
    return MeshSpec{};
  };
  if (spec.name.empty()) return fail("no mesh name");
  if (open == std::string_view::npos) return spec;
  if (text.back() != ')') return fail(quoted(text, " lacks its closing ')'"));
  // The last character is ')' and comes after open, so the length cannot wrap: "box(1, 2)" has
  // size 9 and open 3, which leaves the 4 characters "1, 2".
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  // Blank text ends the list, so "box()" has no numbers and "box(1,)" has one, while the gap in
  // "box(1,,2)" is refused as an empty item.
  while (!trim(inner).empty()) {
    const size_t comma = inner.find(',');
    const std::string_view item = trim(inner.substr(0, comma));
    float v = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // The number must use up the whole item: "12m" parses as 12 but stops at the m and is refused.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !std::isfinite(v))
      return fail(quoted(item, " is not a number"));
    spec.args.push_back(v);
    if (spec.args.size() > kMaxArgs) return fail("too many numbers");
    if (comma == std::string_view::npos) break;
    inner.remove_prefix(comma + 1);
  }
  return spec;
}

const MeshCatalogue& primitiveMeshes() {
  static const MeshCatalogue catalogue = [] {
    MeshCatalogue c;
    addPrimitiveMeshes(c);
    return c;
  }();
  return catalogue;
}

const MeshCatalogue& meshCatalogueOf(const World& world) {
  const MeshCatalogue* set = world.service<const MeshCatalogue>();
  return set ? *set : primitiveMeshes();
}

namespace {

// The arguments of a spec, or what is wrong with them.
std::string argumentsOf(const MeshCatalogue& catalogue, std::string_view text, const MeshGenerator*& generator,
                        std::vector<float>& values) {
  std::string fault;
  const MeshSpec spec = parseMeshSpec(text, &fault);
  if (spec.name.empty()) return fault;
  auto it = catalogue.find(spec.name);
  if (it == catalogue.end()) return "unknown mesh '" + spec.name + "'";
  const std::vector<MeshArg>& args = it->second.args;
  if (spec.args.size() > args.size())
    return "mesh '" + spec.name + "' takes at most " + std::to_string(args.size()) + " numbers";
  for (size_t i = 0; i < spec.args.size(); ++i) {
    const MeshArg& a = args[i];
    // Written as a negated "inside" test so that a NaN would fail it too.
    if (!(spec.args[i] >= a.lowest && spec.args[i] <= a.highest))
      return "mesh '" + spec.name + "': " + a.name + " must be from " + number(a.lowest) + " to " + number(a.highest) +
             ", not " + number(spec.args[i]);
  }
  // Set only once every check has passed; it points into the catalogue, which must outlive its
  // use.
  generator = &it->second;
  values.clear();
  // Generators receive a value for every argument they declare: with two declared, "wheel(0.4)"
  // gets 0.4 and the second one's default.
  for (const MeshArg& a : args) values.push_back(a.byDefault);
  for (size_t i = 0; i < spec.args.size(); ++i) values[i] = spec.args[i];
  return {};
}

// Whether each spec checked so far keeps to the budget of one mesh, for the whole run: scenes
// name the same few hundred specs again and again, and each is counted only once.
class SpecsWithinBudget {
 public:
  static constexpr size_t kMostKnown = 10000;

  bool within(const MeshCatalogue& catalogue, const std::string& text, const MeshGenerator& generator,
              const std::vector<float>& args) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (auto it = known_.find({&catalogue, text}); it != known_.end()) return it->second;
    }
    // The count runs without the lock, so a slow generator holds up no other thread. Two threads
    // may then count the same spec, and emplace keeps the entry that came first.
    const bool fits = generator.make(args, MeshDetail::Full, kMostMeshVertices, MeshBuilder::Mode::Count).has_value();
    std::lock_guard<std::mutex> hold(mutex_);
    // A run names a few hundred specs; a tool that loads scene after scene must not grow for ever.
    if (known_.size() >= kMostKnown) known_.clear();
    known_.emplace(std::pair{&catalogue, text}, fits);
    return fits;
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<const MeshCatalogue*, std::string>, bool> known_;
};

SpecsWithinBudget& specsWithinBudget() {
  static SpecsWithinBudget specs;
  return specs;
}

}  // namespace

std::string checkMeshSpec(const MeshCatalogue& catalogue, std::string_view text) {
  const MeshGenerator* generator = nullptr;
  std::vector<float> args;
  if (std::string fault = argumentsOf(catalogue, text, generator, args); !fault.empty()) return fault;
  if (!specsWithinBudget().within(catalogue, std::string(text), *generator, args))
    return "mesh '" + std::string(text) + "' has more than " + std::to_string(kMostMeshVertices) +
           " vertices, over the budget of one generated mesh";
  return {};
}

std::shared_ptr<const MeshData> MeshLibrary::get(std::string_view text, MeshDetail detail) {
  auto& cache = cache_[detail == MeshDetail::Far];
  auto hit = cache.find(text);
  if (hit != cache.end()) return hit->second;
  auto mesh = std::make_shared<MeshData>();
  const MeshGenerator* generator = nullptr;
  std::vector<float> args;
  if (argumentsOf(catalogue_, text, generator, args).empty()) {
    // Cannot wrap below zero: a generator keeps to the limit it is given, which is never more than
    // the room left. With 980,000 vertices made, the next mesh may have at most 20,000.
    const size_t room = kMostLibraryVertices - vertices_;
    if (auto made = generator->make(args, detail, std::min(room, kMostMeshVertices), MeshBuilder::Mode::Build)) {
      *mesh = std::move(*made);
      vertices_ += mesh->vertices.size();

    } else if (room < kMostMeshVertices && !budgetReported_) {
      budgetReported_ = true;
      if (report_)
        report_("mesh '" + std::string(text) + "' and any more are drawn as nothing: the meshes made come to more than " +
                std::to_string(kMostLibraryVertices) + " vertices, over the budget of all generated meshes");
    }
  }
  // Failures are cached as empty meshes too, so a bad spec is not parsed or built again on each
  // call.
  cache.emplace(std::string(text), mesh);
  return mesh;
}

}  // namespace gh
