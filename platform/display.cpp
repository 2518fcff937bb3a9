/*
 * Keeps one framebuffer, and bumps the version on a mode switch, a new source, or a source render
 * that reports a change.
 */
#include "platform/display.h"

#include <utility>

namespace platform {

void Display::setMode(int width, int height) {
  frame_.resize(width, height);
  source_ = nullptr;
  changed();
}

void Display::setSource(Source source) {
  source_ = std::move(source);
  changed();
}

const Framebuffer& Display::picture() {
  if (source_ && source_(frame_)) changed();
  return frame_;
}

}  // namespace platform
