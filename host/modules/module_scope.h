// The module the calling thread is running code of, so that what it asks of the host (blocks,
// registrations, resources) is kept under its number. 0 is the host itself.
#pragma once

namespace minihost {

class ModuleScope {
 public:
  explicit ModuleScope(int module) : previous_(current_) { current_ = module; }
  ~ModuleScope() { current_ = previous_; }
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;

  static int Current() { return current_; }

 private:
  int previous_;
  static thread_local int current_;
};

}  // namespace minihost
