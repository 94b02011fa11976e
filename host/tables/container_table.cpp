// HostContainerTable over HostContainer.
#include "model/container.h"
#include "tables/table_guard.h"
#include "tables/tables.h"

namespace minihost {
namespace {

HostContainer* Create() { return new HostContainer(); }
// Copy-constructed, so later writes to either container leave the other unchanged.
HostContainer* Clone(const HostContainer* c) { return new HostContainer(*c); }
void Destroy(HostContainer* c) { delete c; }
int32_t TypeOf(const HostContainer* c, int32_t id) { return c->TypeOf(id); }

// Find<T> answers null both for a missing id and for an entry stored under another type. Either
// case gives the fallback, with no conversion between types.
template <typename T>
T Get(const HostContainer* c, int32_t id, T fallback) {
  const T* value = c->Find<T>(id);
  return value ? *value : fallback;
}

double GetFloat(const HostContainer* c, int32_t id, double fallback) { return Get(c, id, fallback); }
int32_t GetInt32(const HostContainer* c, int32_t id, int32_t fallback) { return Get(c, id, fallback); }
bool GetBool(const HostContainer* c, int32_t id, bool fallback) { return Get(c, id, fallback); }
HostVector GetVector(const HostContainer* c, int32_t id, HostVector fallback) {
  return Get(c, id, fallback);
}
const char* GetString(const HostContainer* c, int32_t id) {
  const std::string* value = c->Find<std::string>(id);
  // A missing or non-string entry answers an empty literal, never null. The pointer to a stored
  // string stays valid only until that entry is replaced or the container destroyed.
  return value ? value->c_str() : "";
}
const HostIncludeList* GetIncludeList(const HostContainer* c, int32_t id) {
  return c->Find<HostIncludeList>(id);
}

// Assigning to the entry replaces both the value and the type held under the id.
void SetFloat(HostContainer* c, int32_t id, double value) { c->entries[id] = value; }
void SetInt32(HostContainer* c, int32_t id, int32_t value) { c->entries[id] = value; }
void SetBool(HostContainer* c, int32_t id, bool value) { c->entries[id] = value; }
void SetVector(HostContainer* c, int32_t id, HostVector value) { c->entries[id] = value; }
void SetString(HostContainer* c, int32_t id, const char* value) {
  // A null string is stored as an empty string, so the entry still exists with the string type.
  c->entries[id] = std::string(value ? value : "");
}

}  // namespace

const HostContainerTable kContainerTable = {
    NoThrow<Create>,         NoThrow<Clone>,     NoThrow<Destroy>,  NoThrow<TypeOf>,
    NoThrow<GetFloat>,       NoThrow<GetInt32>,  NoThrow<GetBool>,  NoThrow<GetVector>,
    NoThrow<GetString>,      NoThrow<GetIncludeList>, NoThrow<SetFloat>, NoThrow<SetInt32>,
    NoThrow<SetBool>,        NoThrow<SetVector>, NoThrow<SetString>};

}  // namespace minihost
