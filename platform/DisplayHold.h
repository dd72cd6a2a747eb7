// A connection to the X display held while the program's toolkit opens its
// own. An X server resets when its last client leaves, and a client that
// connects during the reset is refused: a program started just after another
// client of the same display (a screenshot, a window search) left would fail
// to start. The held connection waits for the display to accept a client and
// keeps the server from resetting until the toolkit is connected.
#pragma once

struct xcb_connection_t;

class TDisplayHold {
public:
    TDisplayHold() = default;
    TDisplayHold(const TDisplayHold&) = delete;
    TDisplayHold& operator=(const TDisplayHold&) = delete;
    ~TDisplayHold();

    // Connects to the display of DISPLAY, trying again for up to timeoutMs;
    // false when it still refuses. Without an X display in use (no DISPLAY,
    // or another Qt platform chosen) there is nothing to hold: true.
    bool Acquire(int timeoutMs);
    void Release();

private:
    xcb_connection_t* connection_ = nullptr;
};
