// The host of a session in a web page: the picture on the page's canvas, keys
// from the page, the speaker through Web Audio, and virtual time kept in step
// with the page's clock by the window's own pacing rules. The program's waits
// give control back to the page (Asyncify), so a program waiting for a key
// does no work at all.
//
// Fast (the page's fast=1, as --headless): virtual time runs as fast as the
// program does; the page gets control back now and then to show the picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gamepad_map.h"
#include "platform/host_entry.h"
#include "platform/machine.h"
#include "platform/pacer.h"
#include "platform/web/page_bridge.h"

namespace platform {

class WebHost : public AppHost, private SpeakerSink {
 public:
  // `persistentFolder`: the folder the page keeps across page loads, written
  // back to the browser's storage whenever it changed.
  WebHost(bool fast, std::filesystem::path persistentFolder);

  void attach(Machine& machine) override;
  void detach() override;
  // The last picture stays, the files are kept and the page is told.
  void ended(Machine& m, int code) override;

  bool realTime() const override { return !fast_; }
  void waitForClock(Machine& m, Counts until) override;
  void sync(Machine& m) override;
  Counts waitForInput(Machine& m, Counts deadline) override;
  uint32_t realTimeOfDay() const override;
  void showStatus(const std::string& status) override;

 private:
  // Keeps the page's clock in step with virtual time `until`: gives the page
  // control while the program is ahead, fetching input and drawing when due.
  void paceTo(Machine& m, Counts until);
  void pump(Machine& m);
  // Gives control back to the page until `wake` or input, whichever comes first.
  void sleepUntil(Pacer::WallTime wake);
  void post(Machine& m, const struct PageKey& key);
  void postPadKeys(Machine& m, const std::vector<PadKey>& keys);
  void present(Machine& m, bool force);
  // The areas of `frame` that differ from the picture shown.
  void changedAreas(const Framebuffer& frame, std::vector<page::Area>& areas) const;
  void speakerChanged(Counts at, const SpeakerState& state) override;
  // Writes the persistent folder back to the browser's storage if it changed.
  void keepFiles();
  std::string folderSignature() const;

  bool fast_;
  std::filesystem::path persistentFolder_;
  std::string keptSignature_;
  Pacer pacer_;
  Pacer::WallTime lastYield_{};
  Machine* machine_ = nullptr;
  std::unique_ptr<PadTranslator> pads_;  // gamepads, with the program's bindings
  std::vector<uint8_t> shown_;   // the picture on the canvas, to draw only what changed
  int shownWidth_ = 0;
  uint64_t shownVersion_ = 0;    // the display's version shown; 0: the canvas is to be drawn whole
  std::vector<uint32_t> rgba_;   // the RGBA pixels of the areas drawn
  uint64_t notedTicks_ = 0;      // the tick count last told to the page
  uint8_t textScan_ = 0;         // the key whose character comes with it from the layout
  bool posted_ = false;          // input was posted since the program last synced
  Counts behindUntil_ = 0;       // the clock's time when last read, if the program was behind it
};

}  // namespace platform
