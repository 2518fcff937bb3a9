// The screen of the emulated PC. A program either draws into the framebuffer
// (and calls changed()), or owns video memory of its own and installs a source
// that renders it into the framebuffer whenever the picture is looked at; the
// source returns false when the picture is as it rendered it last time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/framebuffer.h"

namespace platform {

class Display {
 public:
  using Source = std::function<bool(Framebuffer&)>;

  Display() : frame_(640, 480) {}

  // Switches to a mode of this size: a black picture, no source.
  void setMode(int width, int height);
  int width() const { return frame_.width(); }
  int height() const { return frame_.height(); }

  Framebuffer& framebuffer() { return frame_; }
  void changed() { ++version_; }

  void setSource(Source source);
  bool hasSource() const { return bool(source_); }

  // The picture as it is now; a source is asked to render it first.
  const Framebuffer& picture();
  // Counts changes; a presenter compares it to skip unchanged pictures. With a
  // source it changes on every call of picture() at which the source rendered
  // a picture that may differ.
  uint64_t version() const { return version_; }

 private:
  Framebuffer frame_;
  Source source_;
  uint64_t version_ = 1;
};

}  // namespace platform
