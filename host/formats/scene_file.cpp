#include "formats/scene_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/file_text.h"
#include "base/message_text.h"
#include "formats/json_reads.h"
#include "formats/located_json.h"

namespace minihost {

namespace {

// Upper bound for both width and height; each must be at least 1.
constexpr int32_t kMaxImageSide = 16384;  // pixels
// Upper bound for threads, where 0 is also accepted.
constexpr int32_t kMaxThreads = 1024;

// An entry of the object type table; unused slots of fields are null, and two slots are the most
// extra fields any entry here needs.
struct ObjectType {
  const char* name;
  ObjectKind kind;
  const char* fields[2];  // the fields of this type beyond the common ones
};

constexpr ObjectType kObjectTypes[] = {
    {"sphere", ObjectKind::kSphere, {"radius", nullptr}},
    {"null", ObjectKind::kNull, {nullptr, nullptr}},
    {"camera", ObjectKind::kCamera, {"fov", nullptr}},
    {"distant_light", ObjectKind::kDistantLight, {"color", "brightness"}},
    {"point_light", ObjectKind::kPointLight, {"color", "brightness"}},
};

constexpr const char* kCommonObjectFields[] = {"name", "type", "position", "rotation", "tags",
                                               "children"};

// A key is allowed when it is a common field or one of the type's own; for example "radius" on a
// camera is refused, but on a sphere accepted.
bool IsObjectField(const ObjectType& type, const std::string& key) {
  for (const char* field : kCommonObjectFields) {
    if (key == field) return true;
  }
  for (const char* field : type.fields) {
    if (field != nullptr && key == field) return true;
  }
  return false;
}

// A name in an include list, checked once all objects are known.
struct PendingInclude {
  // An include name that must match an object once all objects are read.
  std::string name;
  // The line of the name, where the fault is reported if no object has it.
  int line;
};

// A plug-in material made once the whole file has been checked, with the settings of the file.
struct PendingPlugin {
  // The material as added to the document, which the factory completes.
  HostMaterial* node = nullptr;
  int line = 0;
  HostContainer settings;
  // When a factory failure names a setting id, this map lets the fault point at that value's line
  // instead of the "plugin" line.
  std::map<int32_t, int> settingLines;  // the line of each setting's value
};

// Reads the document's JSON tree into document_, keeping the first fault in reads_ and the include
// names and plug-in materials that can only be checked or made at the end.
class SceneReader {
 public:
  SceneReader(const std::string& fileName, HostDocument& document)
      : reads_(fileName), document_(document) {}

  // Checking the top-level keys first makes an unknown key fail before anything is read.
  bool Read(const JsonValue& root, const MaterialFactory& factory) {
    if (!reads_.IsObject(root) ||
        !reads_.HasOnlyKeys(root, {"render", "camera", "materials", "objects"})) {
      return false;
    }
    const JsonValue* render = root.Find("render");
    if (render != nullptr && !ReadRenderSettings(*render)) return false;
    const JsonValue* materials = root.Find("materials");
    if (materials != nullptr && !ReadEach(*materials, &SceneReader::ReadMaterial)) return false;
    const JsonValue* objects = root.Find("objects");
    if (objects != nullptr && !ReadEach(*objects, &SceneReader::ReadTopObject)) return false;
    const JsonValue* camera = root.Find("camera");
    if (camera != nullptr && !ReadCamera(*camera)) return false;
    // The && order means factories run only after every include name has resolved.
    return CheckIncludes() && MakePlugins(factory);
  }

  const LocatedError& Error() const { return reads_.Error(); }

 private:
  using ItemRead = bool (SceneReader::*)(const JsonValue&);

  // Calls read on each item through a member pointer and stops at the first item that fails.
  bool ReadEach(const JsonValue& list, ItemRead read) {
    if (!reads_.IsArray(list)) return false;
    for (const JsonValue& item : list.items) {
      if (!(this->*read)(item)) return false;
    }
    return true;
  }

  bool ReadRenderSettings(const JsonValue& v) {
    RenderSettings& s = document_.renderSettings;
    return reads_.IsObject(v) && reads_.HasOnlyKeys(v, {"width", "height", "threads"}) &&
           ReadOptionalInt(v, "width", 1, kMaxImageSide, s.width) &&
           ReadOptionalInt(v, "height", 1, kMaxImageSide, s.height) &&
           ReadOptionalInt(v, "threads", 0, kMaxThreads, s.threads);
  }

  // An absent key leaves out untouched, so the document keeps its default.
  bool ReadOptionalInt(const JsonValue& object, const char* key, int32_t low, int32_t high,
                       int32_t& out) {
    const JsonValue* v = object.Find(key);
    return v == nullptr || reads_.ReadInt32InRange(*v, low, high, key, out);
  }

  // The name under "name", which must not be taken yet by another object or material.
  bool ReadUniqueName(const JsonValue& v, bool object, std::string& name) {
    const JsonValue* nameValue = reads_.Required(v, "name");
    if (nameValue == nullptr || !reads_.ReadString(*nameValue, name)) return false;
    // Objects and materials are looked up separately, so an object may share a material's name;
    // since only what has been read is searched, a duplicate is reported at its second use.
    const bool taken = object ? document_.FindObject(name) != nullptr
                              : document_.FindMaterial(name) != nullptr;
    if (taken) {
      return reads_.Fail(nameValue->line,
                         std::string("duplicate ") + (object ? "object" : "material") + " name " +
                             QuotedForMessage(name));
    }
    return true;
  }

  bool ReadMaterial(const JsonValue& v) {
    if (!reads_.IsObject(v)) return false;
    auto material = std::make_unique<HostMaterial>();
    if (!ReadUniqueName(v, false, material->name)) return false;
    const JsonValue* type = v.Find("type");
    const JsonValue* plugin = v.Find("plugin");
    // A material must have exactly one of "type" and "plugin"; both and neither are each refused.
    if (type != nullptr && plugin != nullptr) {
      return reads_.Fail(plugin->line, "a material has either \"type\" or \"plugin\"");
    }
    if (type == nullptr && plugin == nullptr) {
      return reads_.Fail(v.line, "missing field \"type\" or \"plugin\"");
    }
    // Filled only by ReadPlugin and kept only for a plug-in material.
    PendingPlugin pending;
    const bool read = type != nullptr ? ReadDiffuse(v, *type, *material)
                                      : ReadPlugin(v, *plugin, *material, pending);
    if (!read) return false;
    // The material is added before its plug-in is made, so tags on later objects can find it by
    // name.
    HostMaterial& added = document_.AddMaterial(std::move(material));
    if (plugin != nullptr) {
      pending.node = &added;
      pending.line = plugin->line;
      plugins_.push_back(std::move(pending));
    }
    return true;
  }

  bool ReadDiffuse(const JsonValue& v, const JsonValue& type, HostMaterial& material) {
    std::string name;
    if (!reads_.ReadString(type, name)) return false;
    if (name != "diffuse") return reads_.Fail(type.line, "unknown material type " + QuotedForMessage(name));
    material.isPlugin = false;
    // The key check runs after the type name is checked, so an unknown type is reported before a
    // stray key.
    return reads_.HasOnlyKeys(v, {"name", "type", "color"}) &&
           reads_.ReadOptional(v, "color", &JsonReads::ReadVector, material.diffuseColor);
  }

  bool ReadPlugin(const JsonValue& v, const JsonValue& plugin, HostMaterial& material,
                  PendingPlugin& pending) {
    material.isPlugin = true;
    if (!reads_.HasOnlyKeys(v, {"name", "plugin", "settings"}) ||
        !reads_.ReadInt32(plugin, material.pluginId)) {
      return false;
    }
    const JsonValue* values = v.Find("settings");
    if (values == nullptr) return true;
    if (!reads_.IsObject(*values)) return false;
    for (const JsonMember& member : values->members) {
      int32_t id = 0;
      // With || short-circuiting, entries[id] creates an entry only after ReadSettingId has
      // accepted the id and refused a duplicate.
      if (!ReadSettingId(member, pending.settings, id) ||
          !ReadSettingValue(member.value, pending.settings.entries[id])) {
        return false;
      }
      // The line recorded is the value's, not the key's.
      pending.settingLines[id] = member.value.line;
    }
    return true;
  }

  // from_chars must consume the whole key: "12a" stops at 'a', a value past 32 bits gives an
  // out-of-range error, and a leading '+' or space is refused while '-' is accepted.
  bool ReadSettingId(const JsonMember& member, const HostContainer& settings, int32_t& id) {
    const char* first = member.key.data();
    const char* last = first + member.key.size();
    const auto parsed = std::from_chars(first, last, id);
    if (member.key.empty() || parsed.ec != std::errc() || parsed.ptr != last) {
      return reads_.Fail(member.keyLine, "setting id " + QuotedForMessage(member.key) + " is not a 32-bit integer");
    }
    // Ids are compared as numbers, so keys "1" and "01" are duplicates.
    if (settings.entries.count(id) != 0) {
      return reads_.Fail(member.keyLine, "duplicate setting id " + std::to_string(id));
    }
    return true;
  }

  // A bare number, bool, [x, y, z] or string, or a typed form such as {"int": 8}.
  bool ReadSettingValue(const JsonValue& v, Value& out) {
    // A bare number always becomes a double; an int needs the typed form, and null falls through
    // to the fault.
    switch (v.kind) {
      case JsonValue::Kind::kNumber:
        return reads_.ReadNumber(v, out.emplace<double>());
      case JsonValue::Kind::kBool:
        return reads_.ReadBool(v, out.emplace<bool>());
      case JsonValue::Kind::kArray:
        return reads_.ReadVector(v, out.emplace<HostVector>());
      case JsonValue::Kind::kString:
        return reads_.ReadString(v, out.emplace<std::string>());
      case JsonValue::Kind::kObject:
        return ReadTypedSettingValue(v, out);
      case JsonValue::Kind::kNull:
        break;
    }
    return reads_.Fail(v.line, "expected a setting value");
  }

  // The object must have exactly one member, whose key picks the type; an include list can be
  // written only in this form.
  bool ReadTypedSettingValue(const JsonValue& v, Value& out) {
    if (v.members.size() != 1) {
      return reads_.Fail(v.line, "expected one typed value such as {\"int\": 8}");
    }
    const JsonMember& typed = v.members.front();
    const JsonValue& value = typed.value;
    if (typed.key == "float") return reads_.ReadNumber(value, out.emplace<double>());
    if (typed.key == "int") return reads_.ReadInt32(value, out.emplace<int32_t>());
    if (typed.key == "bool") return reads_.ReadBool(value, out.emplace<bool>());
    if (typed.key == "vector") return reads_.ReadVector(value, out.emplace<HostVector>());
    if (typed.key == "string") return reads_.ReadString(value, out.emplace<std::string>());
    if (typed.key == "include") return ReadIncludeList(value, out.emplace<HostIncludeList>());
    return reads_.Fail(typed.keyLine, "unknown setting type " + QuotedForMessage(typed.key));
  }

  bool ReadIncludeList(const JsonValue& v, HostIncludeList& list) {
    if (!reads_.IsArray(v)) return false;
    for (const JsonValue& item : v.items) {
      std::string name;
      if (!reads_.ReadString(item, name)) return false;
      // Materials are read before objects, so each name is kept with its line and checked later by
      // CheckIncludes.
      includes_.push_back({name, item.line});
      list.objectNames.push_back(std::move(name));
    }
    return true;
  }

  bool ReadTopObject(const JsonValue& v) { return ReadObject(v, nullptr); }

  // The name and type are read first so the allowed keys depend on the type. The object is added
  // before its fields and children, so a child's name is checked against it and children get it as
  // parent.
  bool ReadObject(const JsonValue& v, HostObject* parent) {
    if (!reads_.IsObject(v)) return false;
    std::string name;
    const ObjectType* type = nullptr;
    if (!ReadUniqueName(v, true, name) || !ReadObjectType(v, type)) return false;
    for (const JsonMember& member : v.members) {
      if (!IsObjectField(*type, member.key)) {
        return reads_.Fail(member.keyLine, "unknown field " + QuotedForMessage(member.key) + " for a " + type->name);
      }
    }
    HostObject& object = document_.AddObject(name, type->kind, parent);
    HostVector position{0, 0, 0}, rotation{0, 0, 0};
    if (!reads_.ReadOptional(v, "position", &JsonReads::ReadVector, position) ||
        !reads_.ReadOptional(v, "rotation", &JsonReads::ReadVector, rotation) ||
        !ReadTypeFields(v, object)) {
      return false;
    }
    // Position and rotation default to zero when absent.
    object.local = MatrixFromPositionRotation(position, rotation);
    const JsonValue* tags = v.Find("tags");
    if (tags != nullptr && !ReadTags(*tags, object)) return false;
    const JsonValue* children = v.Find("children");
    if (children == nullptr) return true;
    if (!reads_.IsArray(*children)) return false;
    for (const JsonValue& child : children->items) {
      if (!ReadObject(child, &object)) return false;
    }
    return true;
  }

  bool ReadObjectType(const JsonValue& v, const ObjectType*& type) {
    const JsonValue* typeValue = reads_.Required(v, "type");
    std::string name;
    if (typeValue == nullptr || !reads_.ReadString(*typeValue, name)) return false;
    for (const ObjectType& candidate : kObjectTypes) {
      if (name == candidate.name) {
        type = &candidate;
        return true;
      }
    }
    return reads_.Fail(typeValue->line, "unknown object type " + QuotedForMessage(name));
  }

  bool ReadTypeFields(const JsonValue& v, HostObject& object) {
    if (!reads_.ReadOptional(v, "radius", &JsonReads::ReadNumber, object.radius) ||
        !reads_.ReadOptional(v, "fov", &JsonReads::ReadNumber, object.horizontalFovDegrees) ||
        !reads_.ReadOptional(v, "color", &JsonReads::ReadVector, object.color) ||
        !reads_.ReadOptional(v, "brightness", &JsonReads::ReadNumber, object.brightness)) {
      return false;
    }
    // The negated comparisons also refuse NaN.
    if (!(object.radius > 0.0)) return reads_.Fail(v.Find("radius")->line, "radius must be positive");
    if (!(object.horizontalFovDegrees > 0.0 && object.horizontalFovDegrees < 180.0)) {
      return reads_.Fail(v.Find("fov")->line, "fov must be above 0 and below 180 degrees");
    }
    const HostVector& c = object.color;
    const double b = object.brightness;
    // Only lights are checked, and the products are tested, not each factor: a color of 1e200 with
    // brightness 1e200 overflows to infinity and fails. The fault goes to brightness's line when
    // given, else color's.
    if (object.IsLight() && !(std::isfinite(c.x * b) && std::isfinite(c.y * b) && std::isfinite(c.z * b))) {
      const JsonValue* at = v.Find("brightness") != nullptr ? v.Find("brightness") : v.Find("color");
      return reads_.Fail(at->line, "color times brightness must be finite");
    }
    return true;
  }

  bool ReadTags(const JsonValue& tags, HostObject& object) {
    if (!reads_.IsArray(tags)) return false;
    for (const JsonValue& tag : tags.items) {
      if (!reads_.IsObject(tag) || !reads_.HasOnlyKeys(tag, {"texture"})) return false;
      const JsonValue* texture = reads_.Required(tag, "texture");
      std::string name;
      if (texture == nullptr || !reads_.ReadString(*texture, name)) return false;
      HostMaterial* material = document_.FindMaterial(name);
      if (material == nullptr) return reads_.Fail(texture->line, "unknown material " + QuotedForMessage(name));
      // Tags are added in file order.
      HostDocument::AddTextureTag(object, material);
    }
    return true;
  }

  // Runs after all objects are read, so the name may refer to any object; it must be a camera.
  bool ReadCamera(const JsonValue& v) {
    std::string name;
    if (!reads_.ReadString(v, name)) return false;
    HostObject* camera = document_.FindObject(name);
    if (camera == nullptr) return reads_.Fail(v.line, "unknown object " + QuotedForMessage(name));
    if (camera->kind != ObjectKind::kCamera) {
      return reads_.Fail(v.line, "object " + QuotedForMessage(name) + " is not a camera");
    }
    document_.camera = camera;
    return true;
  }

  // The first unknown name in file order is the one reported.
  bool CheckIncludes() {
    for (const PendingInclude& include : includes_) {
      if (document_.FindObject(include.name) == nullptr) {
        return reads_.Fail(include.line, "unknown object " + QuotedForMessage(include.name));
      }
    }
    return true;
  }

  bool MakePlugins(const MaterialFactory& factory) {
    for (const PendingPlugin& plugin : plugins_) {
      MaterialFailure failure;
      if (!factory || !factory(*plugin.node, plugin.settings, failure) || plugin.node->hooks == nullptr) {
        std::string& reason = failure.reason;
        // The default reason is used when the factory gave none.
        if (reason.empty()) reason = "no material plug-in with id " + std::to_string(plugin.node->pluginId);
        const auto setting = failure.setting ? plugin.settingLines.find(*failure.setting)
                                             : plugin.settingLines.end();
        const int line = setting != plugin.settingLines.end() ? setting->second : plugin.line;
        return reads_.Fail(line, "material " + QuotedForMessage(plugin.node->name) + ": " + reason);
      }
    }
    return true;
  }

  // Holds the file name and the first fault, which Error answers.
  JsonReads reads_;
  HostDocument& document_;
  std::vector<PendingInclude> includes_;
  std::vector<PendingPlugin> plugins_;
};

}  // namespace

std::unique_ptr<HostDocument> LoadSceneText(const std::string& text, const std::string& fileName,
                                            const MaterialFactory& factory, LocatedError& error) {
  try {
    JsonValue root;
    // A JSON syntax fault is set in error by the parser itself.
    if (!ParseLocatedJson(text, fileName, root, error)) return nullptr;
    auto document = std::make_unique<HostDocument>();
    SceneReader reader(fileName, *document);
    if (!reader.Read(root, factory)) {
      error = reader.Error();
      return nullptr;
    }
    return document;
  } catch (const std::bad_alloc&) {
    throw;  // no reason of the file's: the command reports the lack of memory
  } catch (const std::exception& e) {
    error = {fileName, 0, std::string("cannot load the scene (") + e.what() + ")"};
    return nullptr;
  }
}

std::unique_ptr<HostDocument> LoadSceneFile(const std::string& path, const MaterialFactory& factory,
                                            LocatedError& error) {
  std::string text;
  std::string reason;
  if (!ReadFileText(path, kMaxSceneFileBytes, text, reason)) {
    error = {path, 0, reason};
    return nullptr;
  }
  return LoadSceneText(text, path, factory, error);
}

}  // namespace minihost
