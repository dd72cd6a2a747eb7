// The loader of the article information list. Every step reads record files
// and adds rows to the window's list, so every step runs on the window
// thread: a zero-interval timer takes a batch of articles at a time and
// lets the window's events in between, so that the window stays usable
// while a large article file loads.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class TCikkInfo;

class TCikkInfoThread : public QObject {
public:
    // Called once, when the last article was loaded or Terminate stopped it.
    using TDoneEvent = std::function<void(bool terminated)>;

    TCikkInfoThread(TCikkInfo& window, TDoneEvent onDone);

    void Start();
    bool Running() const { return timer_.isActive(); }
    // Stops before the next article; the done handler learns it.
    void Terminate();
    // Stops without telling anyone: for a window going away.
    void Abandon() { timer_.stop(); }

private:
    void Tick();
    void Finish(bool terminated);

    static constexpr int ArticlesPerTick = 64;

    TCikkInfo& window_;
    TDoneEvent onDone_;
    QTimer timer_;
    bool started_ = false;
};
