// HostValueTable: values the host initialises by type. A string or include-list value owns a
// host object through its pointer until Free.
#include <string>

#include "model/include_list.h"
#include "tables/table_guard.h"
#include "tables/tables.h"

namespace minihost {
namespace {

void Clear(HostValue* value) {
  value->type = HOST_TYPE_NONE;
  value->reserved = 0;
  value->content.v = HostVector{0.0, 0.0, 0.0};
}

void Free(HostValue* value) {
  if (value->type == HOST_TYPE_STRING) delete static_cast<std::string*>(value->content.p);
  if (value->type == HOST_TYPE_INCLUDE_LIST) delete static_cast<HostIncludeList*>(value->content.p);
  Clear(value);
}

// Overwrites the value whatever it held: a value that owned a host object is freed first by
// its holder, not here, since a fresh value may hold anything.
bool InitType(HostValue* value, int32_t type) {
  Clear(value);
  switch (type) {
    case HOST_TYPE_NONE:
      return true;
    case HOST_TYPE_INT32:
    case HOST_TYPE_BOOL:
    case HOST_TYPE_FLOAT:
    case HOST_TYPE_VECTOR:
    case HOST_TYPE_CUSTOM_DEFAULT:  // stands for "the default of the parameter it is set on"
      break;
    case HOST_TYPE_STRING:
      value->content.p = new std::string();
      break;
    case HOST_TYPE_INCLUDE_LIST:
      value->content.p = new HostIncludeList();
      break;
    default:
      return false;
  }
  value->type = type;
  return true;
}

}  // namespace

const HostValueTable kValueTable = {NoThrow<InitType>, NoThrow<Free>};

}  // namespace minihost
