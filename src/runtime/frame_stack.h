// A stack of frames for walking nested sequences without recursion, so
// that nesting of any depth cannot exhaust the machine stack. The first
// frames live in the object itself; deeper ones on the C heap.
#pragma once

#include <cstdlib>
#include <cstring>

#include "values/object.h"

template <typename Frame, int INLINE_FRAMES = 16>
class FrameStack {
public:
    FrameStack() = default;
    FrameStack(const FrameStack &) = delete;
    FrameStack &operator=(const FrameStack &) = delete;
    ~FrameStack() {
        if (frames_ != inline_) free(frames_);
    }

    bool empty() const { return depth_ == 0; }
    Frame &top() { return frames_[depth_ - 1]; }
    void pop() { --depth_; }
    Frame &push() {
        if (depth_ == capacity_) grow();
        return frames_[depth_++];
    }

private:
    void grow() {
        int capacity = capacity_ * 2;
        auto *bigger = (Frame *)malloc(sizeof(Frame) * (size_t)capacity);
        if (!bigger) SpaceNeeded();
        memcpy((void *)bigger, (const void *)frames_, sizeof(Frame) * (size_t)depth_);
        if (frames_ != inline_) free(frames_);
        frames_ = bigger;
        capacity_ = capacity;
    }

    Frame inline_[INLINE_FRAMES];
    Frame *frames_ = inline_;
    int depth_ = 0;
    int capacity_ = INLINE_FRAMES;
};
