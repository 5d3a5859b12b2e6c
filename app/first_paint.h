// The window on the screen before the start-up goes on: what the first paint does not need
// (the engine and its thread) starts once the person sees the window.
#pragma once

#include <chrono>

class QWidget;

// After it is given up on: a window system that never shows the window must not keep the
// engine from starting.
inline constexpr std::chrono::milliseconds FIRST_PAINT_LIMIT{2000};

// Waits until the window system has shown the window and the window has been painted in it,
// handling no input of the person meanwhile; at most FIRST_PAINT_LIMIT.
void WaitForFirstPaint(QWidget& window);
