/*
 * Tracks the step a command is in so that a failure is reported once, naming the step where memory
 * ran out or an exception was caught rather than a later one. Step keeps the current step as the
 * culprit the first time a caught failure is seen. Fail reports and answers false. The Finish
 * methods end the modules and give the exit code.
 */
#include "cli/command.h"

#include <cstdio>

namespace minihost {
namespace {

constexpr char kOutOfMemory[] = "minihost: out of memory while ";

// A report that cannot fail: a line that finds no memory goes to standard error alone.
void ReportSafely(Host& host, const char* start, const char* rest) {
  try {
    host.Reporter().Report(std::string(start) + rest);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s%s\n", start, rest);
  }
}

}  // namespace

void Command::Step(const char* doing) {
  // A failure seen now happened during the step still in doing_, so that step is kept before the
  // next one replaces it.
  if (caughtWhile_ == nullptr && (RanOutOfMemory() || CaughtOther())) caughtWhile_ = doing_;
  doing_ = doing;
}

const char* Command::FailedStep() const { return caughtWhile_ != nullptr ? caughtWhile_ : doing_; }

void Command::ReportOutOfMemory() {
  // Only the first failure report of a command is written; later calls return at once.
  if (failureReported_) return;
  failureReported_ = true;
  ReportSafely(host_, kOutOfMemory, FailedStep());
}

void Command::ReportCaughtError() {
  if (failureReported_) return;
  failureReported_ = true;
  ReportSafely(host_, "minihost: an error inside the host while ", FailedStep());
}

bool Command::Fail(const std::string& line) {
  if (RanOutOfMemory()) {
    ReportOutOfMemory();
  } else if (CaughtOther()) {
    ReportCaughtError();
  } else {
    host_.Reporter().Report(line);
  }
  return false;
}

// Answers true when nothing was caught; otherwise it answers Fail's result, which is always false.
bool Command::Intact() { return !CaughtAny() || Fail(std::string()); }

int Command::Finish(bool succeeded) {
  // Naming the step first means a failure that arises inside EndAll is reported against ending the
  // modules.
  Step("ending the modules");
  host_.Modules().EndAll();
  if (RanOutOfMemory()) {
    ReportOutOfMemory();
    return 1;
  }
  if (CaughtOther()) {
    ReportCaughtError();
    return 1;
  }
  // Even a step that succeeded fails the command if the host counted any contract faults.
  return succeeded && host_.ContractFaults() == 0 ? 0 : 1;
}

int Command::FinishOutOfMemory() {
  ReportOutOfMemory();
  host_.Modules().EndAll();
  return 1;
}

int Command::FinishAfterError(const char* what) {
  ReportSafely(host_, "minihost: an error inside the host while ",
               (std::string(FailedStep()) + ": " + what).c_str());
  host_.Modules().EndAll();
  return 1;
}

int HostNotMadeForLackOfMemory(bool echo, std::vector<std::string>* reportCopy) {
  constexpr char kLine[] = "minihost: out of memory while starting the host";
  if (echo) std::fprintf(stderr, "%s\n", kLine);
  try {
    // No host exists to report through, so the line goes straight to stderr and the copy, and a
    // copy that cannot grow is dropped silently.
    if (reportCopy != nullptr) reportCopy->push_back(kLine);
  } catch (const std::bad_alloc&) {
  }
  return 1;
}

}  // namespace minihost
