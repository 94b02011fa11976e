/*
 * Keeps the single live TableServices in a file-level pointer: ActiveHostScope sets it, its
 * destructor clears it, and ActiveHost() hands it out, asserting one is set.
 */
#include "tables/host_access.h"

#include <cassert>

namespace minihost {
namespace {
TableServices* active = nullptr;
}

void TableServices::ReportContractFault(const std::string& fault) {
  ++contractFaults_;
  reporter.Report("minihost: contract fault: " + fault);
}

ActiveHostScope::ActiveHostScope(TableServices& services) {
  assert(active == nullptr && "one host at a time");
  active = &services;
}

ActiveHostScope::~ActiveHostScope() { active = nullptr; }

TableServices& ActiveHost() {
  assert(active != nullptr);
  return *active;
}

}  // namespace minihost
