// What every command does around its own work: it makes the host, loads the plug-ins, runs
// the work step by step, ends the modules (with their leak report) and answers the exit code. Memory that runs
// out anywhere on the way, whether the std::bad_alloc reaches the command or was caught and
// answered as a failure below it, gives one line, "minihost: out of memory while <step>", in
// place of the command's own failure line, and exit code 1.
#pragma once

#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/caught_exceptions.h"
#include "host.h"

namespace minihost {

class Command {
 public:
  explicit Command(Host& host) : host_(host), before_(CaughtSoFar()) {}

  Host& host() { return host_; }
  // The step the command takes now, in the words that follow "while": "loading the scene".
  void Step(const char* doing);
  // Reports the failure of the current step and answers false: line, or the out-of-memory
  // line when memory ran out since the command began (or the line of another exception the
  // host caught).
  bool Fail(const std::string& line);
  // True when the host caught nothing since the command began, so that what the work made is
  // whole; else reports that as Fail does and answers false. Asked before output is written.
  bool Intact();
  // After the work, after a std::bad_alloc out of it, and after another exception out of it:
  // each ends the modules and answers the exit code, 0 only when the work succeeded, nothing
  // ran out of memory or failed inside the host, and no module broke the host's contract.
  int Finish(bool succeeded);
  int FinishOutOfMemory();
  int FinishAfterError(const char* what);

 private:
  bool RanOutOfMemory() const { return CaughtSoFar().outOfMemory > before_.outOfMemory; }
  bool CaughtOther() const { return CaughtSoFar().other > before_.other; }
  bool CaughtAny() const { return RanOutOfMemory() || CaughtOther(); }
  void ReportOutOfMemory();
  void ReportCaughtError();
  // The step in which the first exception was caught, else the current one.
  const char* FailedStep() const;

  Host& host_;
  const CaughtExceptions before_;
  const char* doing_ = "loading the plug-ins";
  const char* caughtWhile_ = nullptr;  // the first step in which the host caught an exception
  bool failureReported_ = false;  // the out-of-memory or caught-error line, once
};

// The out-of-memory line when even the host could not be made: on standard error (unless the
// configuration keeps its reports to itself) and in the configuration's report copy.
int HostNotMadeForLackOfMemory(bool echo, std::vector<std::string>* reportCopy);

// Runs a command in a new host of config: loads the plug-ins of pluginsFolder (a module that
// fails is reported and left out), then work(command, pluginsLoaded), work answering whether
// it succeeded; the documents and other locals of work are gone before the modules end. Exit
// code 0 only when every module loaded and the work succeeded.
template <typename Work>
int RunCommand(HostConfig config, const std::filesystem::path& pluginsFolder, Work&& work) {
  const bool echo = config.echoReports;
  std::vector<std::string>* reportCopy = config.reportCopy;
  try {
    Host host(std::move(config));
    Command command(host);
    bool succeeded = false;
    try {
      command.Step("loading the plug-ins");
      const bool pluginsLoaded = host.Modules().LoadPlugins(pluginsFolder) == 0;
      succeeded = work(command, pluginsLoaded) && pluginsLoaded;
    } catch (const std::bad_alloc&) {
      return command.FinishOutOfMemory();
    } catch (const std::exception& e) {
      return command.FinishAfterError(e.what());
    }
    return command.Finish(succeeded);
  } catch (const std::bad_alloc&) {
    return HostNotMadeForLackOfMemory(echo, reportCopy);
  }
}

}  // namespace minihost
