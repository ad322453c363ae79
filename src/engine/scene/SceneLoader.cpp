#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace fs = std::filesystem;
using scenetext::ObjectBlock;
using scenetext::Value;

// After this many faults a scene report stops: the rest are usually echoes of the first ones.
constexpr size_t kMaxBuildErrors = 50;
// Objects nested deeper than one file may nest them, counted across prefab instances: a chain of
// prefabs, each deep in itself, must not take the loader's stack (or the game's) past its end.
constexpr size_t kMaxExpandedDepth = scenetext::kMaxNesting;

SceneAssets::SceneAssets(fs::path root) : root_(std::move(root)) {
  sources_.push_back({"prefabs", ".prefab", scenetext::parseFile});
}

SceneAssets& SceneAssets::addPrefabSource(PrefabSource source) {
  sources_.push_back(std::move(source));
  return *this;
}

SceneAssets& SceneAssets::setLeftOutParts(LeftOutParts parts) {
  leftOut_ = std::move(parts);
  return *this;
}

std::vector<std::string> SceneAssets::leftOutOf(World& world, std::string_view scene) const {
  return leftOut_ ? leftOut_(world, scene) : std::vector<std::string>{};
}

bool SceneAssets::isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

std::string SceneAssets::displayName(const fs::path& file) {
  // The last three parts ("assets/scenes/Demo.scene") say enough and stay the same on every machine.
  std::vector<std::string> parts;
  for (const auto& p : file) parts.push_back(p.string());
  const size_t from = parts.size() > 3 ? parts.size() - 3 : 0;
  std::string out;
  for (size_t i = from; i < parts.size(); ++i) out += (out.empty() ? "" : "/") + parts[i];
  return out;
}

std::vector<std::string> SceneAssets::sceneNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_ / "scenes", ec))
    if (entry.path().extension() == ".scene") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// --------------------------------------------------------------------------------------------
// Preparing: files to trees

namespace {

void collectPrefabs(const ObjectBlock& block, std::vector<std::pair<std::string, std::string>>& wanted,
                    const std::string& file) {
  if (!block.prefab.empty()) wanted.push_back({block.prefab, file + ":" + std::to_string(block.line)});
  for (const auto& child : block.children) collectPrefabs(child, wanted, file);
}

// Reads every prefab in wanted and, in turn, the prefabs they use. A missing or broken prefab is
// reported once and left empty so that its instances are skipped.
void loadPrefabFiles(const SceneAssets& assets, std::vector<std::pair<std::string, std::string>> wanted,
                     PreparedScene& out) {
  while (!wanted.empty()) {
    auto [prefab, usedAt] = wanted.back();
    wanted.pop_back();
    if (out.prefabs.count(prefab)) continue;
    out.prefabs[prefab] = {};
    // The first source with a file of that name provides it. Names become file names, so only
    // plain ones reach the file system at all.
    const PrefabSource* source = nullptr;
    fs::path file;
    if (SceneAssets::isPlainName(prefab))
      for (const PrefabSource& s : assets.prefabSources()) {
        file = assets.sourcePath(s, prefab);
        if (fs::exists(file)) {
          source = &s;
          break;
        }
      }
    if (!source) {
      out.errors.push_back(usedAt + ": no prefab '" + prefab + "' (" +
                           SceneAssets::displayName(assets.prefabPath(prefab)) + ")");
      continue;
    }
    auto parsed = source->read(file, SceneAssets::displayName(file));
    if (!parsed.ok()) {
      out.errors.insert(out.errors.end(), parsed.errors.begin(), parsed.errors.end());
      continue;
    }
    if (parsed.document->roots.size() != 1) {
      out.errors.push_back(parsed.document->file + ": a prefab holds exactly one top-level object, this one has " +
                           std::to_string(parsed.document->roots.size()));
      continue;
    }
    for (const auto& root : parsed.document->roots) collectPrefabs(root, wanted, parsed.document->file);
    out.prefabs[prefab] = std::move(*parsed.document);
  }
}

// Takes the object at path out of the tree; a path that names nothing leaves it as it is.
void leaveOut(std::vector<ObjectBlock>& blocks, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    if (it->kind != ObjectBlock::Kind::Object || it->name != part) continue;
    if (slash == std::string_view::npos)
      blocks.erase(it);
    else
      leaveOut(it->children, path.substr(slash + 1));
    return;
  }
}

}  // namespace

PreparedScene prepareScene(const SceneAssets& assets, std::string_view name, std::vector<std::string> leftOut) {
  PreparedScene out;
  out.name = name;
  if (!SceneAssets::isPlainName(name)) {
    out.errors.push_back("scene name '" + std::string(name) + "' is not a plain name");
    return out;
  }
  const fs::path file = assets.scenePath(name);
  if (!fs::exists(file)) {
    out.errors.push_back("no scene '" + std::string(name) + "' (" + SceneAssets::displayName(file) + ")");
    return out;
  }
  auto parsed = scenetext::parseFile(file, SceneAssets::displayName(file));
  if (!parsed.ok()) {
    out.errors = std::move(parsed.errors);
    return out;
  }
  out.scene = std::move(parsed.document);
  for (const std::string& path : leftOut) leaveOut(out.scene->roots, path);
  out.leftOut = std::move(leftOut);

  std::vector<std::pair<std::string, std::string>> wanted;  // prefab name, where it is used
  for (const auto& root : out.scene->roots) collectPrefabs(root, wanted, out.scene->file);
  loadPrefabFiles(assets, std::move(wanted), out);
  return out;
}

// --------------------------------------------------------------------------------------------
// Expanding: prefab instances, overrides and edits folded into one plain tree

namespace {

struct XObject;

// A value from the files together with where it came from: the file for messages and the
// prefab instance whose root its references start from (nullptr: the scene's roots).
struct XField {
  const scenetext::Field* field;
  const std::string* file;
  const XObject* base;
};

struct XComponent {
  std::string className;
  const std::string* file;
  int line;
  std::vector<XField> fields;
};

struct XObject {
  std::string name;
  const std::string* file;
  int line;
  std::vector<XField> properties;
  std::vector<XComponent> components;
  std::vector<std::unique_ptr<XObject>> children;
};

// Sets a block's fields over those already there: a later value replaces an earlier one of the
// same name. A block never sets a field twice, so only what was there before is looked through.
void setFields(std::vector<XField>& fields, const std::vector<scenetext::Field>& from, const std::string& file,
               const XObject* base) {
  std::map<std::string_view, size_t, std::less<>> had;
  for (size_t i = 0; i < fields.size(); ++i) had.emplace(fields[i].field->name, i);
  for (const auto& f : from) {
    const XField x{&f, &file, base};
    if (auto it = had.find(f.name); it != had.end())
      fields[it->second] = x;
    else
      fields.push_back(x);
  }
}

// `passed` counts the objects looked at on the way; the search gives up once it is past `most`
// (many children of one name, each with many of the same name, would take forever).
XObject* findBelow(XObject& at, std::string_view path, size_t& passed, size_t most) {
  const size_t slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  passed += at.children.size();
  if (passed > most) return nullptr;
  for (auto& child : at.children)
    if (child->name == part) {
      if (slash == std::string_view::npos) return child.get();
      if (XObject* deeper = findBelow(*child, path.substr(slash + 1), passed, most)) return deeper;
      if (passed > most) return nullptr;
    }
  return nullptr;
}

class Expander {
 public:
  Expander(const PreparedScene& prepared, std::vector<std::string>& errors) : prepared_(prepared), errors_(errors) {}

  std::unique_ptr<XObject> expand(const ObjectBlock& block, const std::string& file, const XObject* base,
                                  XObject* instanceRoot) {
    auto x = std::make_unique<XObject>();
    x->name = block.name;
    x->file = &file;
    x->line = block.line;
    if (tooDeep(block, file) || !charge(objects_, kObjectBudget, 1, file, block.line)) return x;
    ++depth_;
    if (block.prefab.empty()) {
      merge(*x, block, file, base, instanceRoot);
    } else {
      instantiate(*x, block, file, base);
    }
    --depth_;
    return x;
  }

 private:
  void instantiate(XObject& x, const ObjectBlock& block, const std::string& file, const XObject* base) {
    auto it = prepared_.prefabs.find(block.prefab);
    if (it == prepared_.prefabs.end() || it->second.roots.empty()) return;  // reported while preparing
    if (std::find(stack_.begin(), stack_.end(), block.prefab) != stack_.end()) {
      error(file, block.line, "prefab '" + block.prefab + "' contains itself");
      return;
    }
    if (!charge(instances_, kInstanceBudget, 1, file, block.line)) return;
    stack_.push_back(block.prefab);
    const scenetext::Document& prefab = it->second;
    // The prefab's own content resolves its references from the new instance's root.
    merge(x, prefab.roots.front(), prefab.file, &x, &x);
    stack_.pop_back();
    // Then the instance's overrides, edits and additions, in the file that places it.
    merge(x, block, file, base, &x);
    x.name = block.name;
  }

  // Past the nesting limit the scene is refused, with the prefab that took it there; the rest of
  // the tree is left out, once said.
  bool tooDeep(const ObjectBlock& block, const std::string& file) {
    if (overLimit_) return true;
    if (depth_ < kMaxExpandedDepth) return false;
    error(file, block.line, "objects nest more than " + std::to_string(kMaxExpandedDepth) + " deep" + through());
    overLimit_ = true;
    return true;
  }

  // Counts `amount` more against a budget; past it the scene is refused with the budget's name
  // and the prefab that took it there, and the rest of the tree is left out, once said.
  bool charge(size_t& used, const ExpansionBudget& budget, size_t amount, const std::string& file, int line) {
    if (overLimit_) return false;
    used += amount;
    if (used <= budget.most) return true;
    error(file, line, "over the scene's budget of " + std::to_string(budget.most) + " " + budget.what + ": the scene expands to more" +
                          through());
    overLimit_ = true;
    return false;
  }

  std::string through() const { return stack_.empty() ? "" : " (inside prefab '" + stack_.back() + "')"; }

 private:
  void merge(XObject& x, const ObjectBlock& block, const std::string& file, const XObject* base, XObject* instanceRoot) {
    if (!charge(fields_, kFieldBudget, block.properties.size(), file, block.line)) return;
    if (block.properties.size() > kMaxFieldsPerBlock) {
      error(file, block.line, "over the budget of " + std::to_string(kMaxFieldsPerBlock) + " properties on one object" + through());
      overLimit_ = true;
      return;
    }
    setFields(x.properties, block.properties, file, base);
    // The n-th block of a class edits the n-th component of that class, or adds one: a prefab's
    // button can take a second call by a second Button block.
    std::map<std::string, std::vector<size_t>, std::less<>> ofClass;
    for (size_t i = 0; i < x.components.size(); ++i) ofClass[x.components[i].className].push_back(i);
    std::map<std::string_view, size_t, std::less<>> blocksOfClass;
    for (const auto& cb : block.components) {
      if (!charge(fields_, kFieldBudget, cb.fields.size(), file, cb.line)) return;
      if (cb.fields.size() > kMaxFieldsPerBlock) {
        error(file, cb.line, "over the budget of " + std::to_string(kMaxFieldsPerBlock) + " fields in one component" + through());
        overLimit_ = true;
        return;
      }
      const size_t nth = blocksOfClass[cb.className]++;
      std::vector<size_t>& existing = ofClass[cb.className];
      if (nth >= existing.size()) {
        if (!charge(components_, kComponentBudget, 1, file, cb.line)) return;
        if (x.components.size() >= kMaxComponentsPerObject) {
          error(file, cb.line, "over the budget of " + std::to_string(kMaxComponentsPerObject) + " components on one object" + through());
          overLimit_ = true;
          return;
        }
        x.components.push_back({cb.className, &file, cb.line, {}});
        existing.push_back(x.components.size() - 1);
      }
      XComponent& target = x.components[existing[nth]];
      setFields(target.fields, cb.fields, file, base);
    }
    for (const auto& child : block.children) {
      if (child.kind == ObjectBlock::Kind::Object) {
        x.children.push_back(expand(child, file, base, instanceRoot));
        continue;
      }
      size_t passed = 0;
      XObject* target = instanceRoot ? findBelow(x, child.name, passed, kLookupBudget.most - lookups_) : nullptr;
      if (!charge(lookups_, kLookupBudget, passed, file, child.line)) return;
      if (!instanceRoot)
        error(file, child.line, "edit '" + child.name + "' outside a prefab instance");
      else if (!target)
        error(file, child.line, "edit '" + child.name + "': no such object below '" + x.name + "'");
      else
        merge(*target, child, file, base, instanceRoot);
    }
  }

  void error(const std::string& file, int line, const std::string& what) {
    if (errors_.size() < kMaxBuildErrors) errors_.push_back(file + ":" + std::to_string(line) + ": " + what);
  }

  const PreparedScene& prepared_;
  std::vector<std::string>& errors_;
  std::vector<std::string> stack_;
  size_t depth_ = 0;
  size_t objects_ = 0;
  size_t components_ = 0;
  size_t instances_ = 0;
  size_t fields_ = 0;
  size_t lookups_ = 0;
  bool overLimit_ = false;
};

// --------------------------------------------------------------------------------------------
// Building: plain tree to objects

class Builder {
 public:
  Builder(World& world, std::vector<std::string>& errors) : world_(world), errors_(errors), binder_(world.registry()) {}

  std::shared_ptr<GameObject> build(const XObject& x, GameObject* parent) {
    auto object = std::make_shared<GameObject>(world_, x.name);
    built_[&x] = object.get();
    if (parent) object->setParent(parent, false);
    for (const XField& p : x.properties) applyProperty(*object, p);
    for (const XComponent& c : x.components) addComponent(*object, c);
    for (const auto& child : x.children) build(*child, object.get());
    return object;
  }

  // Runs the checks of the classes that have one, after resolve: a fault names the line that
  // set the field, or the component's line when the class's default is at fault.
  void check() {
    struct Report : FieldFaults {
      Builder& builder;
      const Built& built;
      Report(Builder& b, const Built& c) : builder(b), built(c) {}
      void fault(std::string_view field, std::string what) override {
        const std::string* file = built.source->file;
        int line = built.source->line;
        for (const XField& f : built.source->fields)
          if (f.field->name == field) {
            file = f.file;
            line = f.field->line;
          }
        builder.fail(builder.where(file, line, built.component->gameObject()) + ", component " + built.cls->name +
                     ", field " + std::string(field) + ": " + what);
      }
    };
    for (const Built& b : checked_) {
      Report report(*this, b);
      b.cls->check(*b.component, report);
    }
  }

  // Resolves every reference; scene is the scene being built (for paths from its roots). One into
  // a part left out of this load stays empty.
  void resolve(const Scene& scene, const std::vector<std::string>& leftOut) {
    auto intoLeftOut = [&](const std::string& path) {
      return std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& part) {
        return path.starts_with(part) && (path.size() == part.size() || path[part.size()] == '/');
      });
    };
    for (auto& p : binder_.pending()) {
      GameObject* target = nullptr;
      if (!p.base)
        target = scene.findPath(p.path);
      else
        target = p.path == "." ? p.base : p.base->findChild(p.path);
      if (!target && !p.base && intoLeftOut(p.path)) continue;
      if (!target) {
        fail(p.context + ": no object at path '" + p.path + "'" +
             (p.base ? " below prefab instance '" + p.base->path() + "'" : ""));
        continue;
      }
      std::string fault = p.assign(target);
      if (!fault.empty()) fail(p.context + ": " + fault);
    }
  }

 private:
  std::string where(const std::string* file, int line, const GameObject& o) const {
    return *file + ":" + std::to_string(line) + ": object " + o.path();
  }

  void applyProperty(GameObject& o, const XField& p) {
    const Value& v = p.field->value;
    const std::string& name = p.field->name;
    auto at = [&] { return where(p.file, p.field->line, o) + ", " + name; };
    auto vec3 = [&](Vec3& out) {
      const std::string fault = binding::convert(v, out, binder_);
      if (!fault.empty()) fail(at() + ": " + fault);
      return fault.empty();
    };
    Vec3 xyz;
    if (name == "tag") {
      if (v.kind == Value::Kind::Word || v.kind == Value::Kind::String)
        o.setTag(v.text);
      else
        fail(at() + ": expected a tag name, found " + v.describe());
    } else if (name == "active") {
      if (v.kind == Value::Kind::Bool)
        o.setActive(v.boolean);
      else
        fail(at() + ": expected true or false, found " + v.describe());
    } else if (name == "position") {
      if (vec3(xyz)) o.transform().setLocalPosition(xyz);
    } else if (name == "rotation") {
      if (vec3(xyz)) o.transform().setLocalEulerAngles(xyz);
    } else if (name == "scale") {
      if (vec3(xyz)) o.transform().setLocalScale(xyz);
    } else {
      fail(at() + ": unknown property (an object has tag, active, position, rotation, scale)");
    }
  }

  void addComponent(GameObject& o, const XComponent& xc) {
    const ComponentClass* cls = world_.registry().find(xc.className);
    if (!cls) {
      fail(where(xc.file, xc.line, o) + ": unknown component class '" + xc.className + "'");
      return;
    }
    std::shared_ptr<Component> c = cls->create();
    o.addComponent(c);
    if (cls->check) checked_.push_back({c.get(), cls, &xc});
    for (const XField& f : xc.fields) {
      auto context = [&] { return where(f.file, f.field->line, o) + ", component " + cls->name + ", field " + f.field->name; };
      if (f.field->name == "enabled") {  // every component has it: a scene may start one switched off
        if (f.field->value.kind == Value::Kind::Bool)
          c->setEnabled(f.field->value.boolean);
        else
          fail(context() + ": expected true or false, found " + f.field->value.describe());
        continue;
      }
      const FieldSpec* spec = cls->field(f.field->name);
      if (!spec) {
        fail(context() + ": " + cls->name + " has no such field");
        continue;
      }
      binder_.setBase(f.base ? built_.at(f.base) : nullptr);
      binder_.setContext(context);
      std::string fault = spec->bind(*c, f.field->value, binder_);
      binder_.setContext(nullptr);
      if (!fault.empty()) fail(context() + ": " + fault);
    }
  }

  void fail(std::string message) {
    if (errors_.size() < kMaxBuildErrors) errors_.push_back(std::move(message));
  }

  // A component whose class checks its data, with the scene text it was built from.
  struct Built {
    const Component* component;
    const ComponentClass* cls;
    const XComponent* source;
  };

  World& world_;
  std::vector<std::string>& errors_;
  FieldBinder binder_;
  std::map<const XObject*, GameObject*> built_;
  std::vector<Built> checked_;
};

}  // namespace

SceneBuild buildScene(World& world, const PreparedScene& prepared, SceneChecks checks) {
  SceneBuild out;
  out.errors = prepared.errors;
  if (!prepared.scene || !out.errors.empty()) return out;

  Expander expander(prepared, out.errors);
  std::vector<std::unique_ptr<XObject>> roots;
  for (const auto& block : prepared.scene->roots) roots.push_back(expander.expand(block, prepared.scene->file, nullptr, nullptr));
  if (!out.errors.empty()) return out;

  auto scene = std::make_unique<Scene>(prepared.name);
  Builder builder(world, out.errors);
  for (const auto& x : roots) scene->addRoot(builder.build(*x, nullptr));
  builder.resolve(*scene, prepared.leftOut);
  if (out.errors.empty() && checks == SceneChecks::All) builder.check();
  if (out.errors.empty()) out.scene = std::move(scene);
  return out;
}

PrefabBuild buildPrefab(World& world, const SceneAssets& assets, std::string_view prefab, SceneChecks checks) {
  // A scene of one object that instantiates the prefab, prepared and built the way a scene is.
  PreparedScene prepared;
  prepared.name = std::string(prefab);
  scenetext::Document doc;
  doc.file = "(instance of " + prepared.name + ")";
  ObjectBlock instance;
  instance.name = prepared.name;
  instance.prefab = prepared.name;
  instance.line = 1;
  doc.roots.push_back(instance);
  prepared.scene = std::move(doc);
  loadPrefabFiles(assets, {{prepared.name, prepared.scene->file}}, prepared);

  PrefabBuild out;
  SceneBuild built = buildScene(world, prepared, checks);
  out.errors = std::move(built.errors);
  if (built.scene) out.root = built.scene->takeRoots().front();
  return out;
}

}  // namespace gh
