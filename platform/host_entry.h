// The host a build runs its sessions in: the window's (platform/sdl/) or the
// web page's (platform/web/). The platform's entry (run.cpp) is the same for
// both; each build links the one openHost of its host.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/options.h"

namespace platform {

class AppHost : public Host {
 public:
  // The machine is built: the host connects its speaker and keyboard state.
  virtual void attach(Machine&) {}
  // The program has ended with `code` (the trace's exit line is written); the
  // machine is still there.
  virtual void ended(Machine&, int /*code*/) {}
  // Before the machine goes.
  virtual void detach() {}
  // Where PrintScreen saves its pictures; empty: the current folder.
  virtual std::filesystem::path picturesFolder() const { return {}; }
};

// The host for these options; nullptr when it cannot be opened, with the line
// to print after the program's name in `error` and the exit code in `exitCode`.
std::unique_ptr<AppHost> openHost(const ProgramInfo& info, const Options& options, std::string& error,
                                  int& exitCode);

// The session is over with `code`, whether the program ran or not.
void sessionOver(int code);

}  // namespace platform
