// The memory a DOS program could allocate from: a fixed budget with the query
// of the largest free block, for programs whose behaviour depends on running
// short of it (a screen save that does not fit is skipped).
#pragma once

#include <cstddef>

namespace platform {

class Heap {
 public:
  // What is left to a program of zetstat's size on a 640 KB PC with its
  // graphics driver and fonts loaded.
  static constexpr size_t kDefaultCapacity = 420 * 1024;

  explicit Heap(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // Takes `bytes`; false when they are not free.
  bool allocate(size_t bytes) {
    if (bytes > largestFreeBlock()) return false;
    used_ += bytes;
    return true;
  }
  void release(size_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }
  size_t largestFreeBlock() const { return capacity_ - used_; }
  size_t used() const { return used_; }

 private:
  size_t capacity_;
  size_t used_ = 0;
};

}  // namespace platform
