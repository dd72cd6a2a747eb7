// The shared data module of the users windows: the program's small pictures
// by image index, and a table manager made on first request.
#pragma once

#include <QIcon>

#include <memory>

class TTopMan;

class TBorvikaDM {
public:
    // The delivery states of an order or its row: open, a part delivered,
    // nothing ordered or void, all delivered.
    static constexpr int OpenOrderImage = 0;
    static constexpr int PartlyDeliveredImage = 16;
    static constexpr int EmptyOrderImage = 17;
    static constexpr int GroupImage = 37;
    static constexpr int UserImage = 38;
    static constexpr int DeliveredImage = 44;
    // A task's priority in the task lists: low and high; normal has none.
    static constexpr int LowPriorityImage = 63;
    static constexpr int HighPriorityImage = 64;

    TBorvikaDM();
    ~TBorvikaDM();

    // A null icon for an index without a picture.
    QIcon Image(int index) const;
    TTopMan& TopMan();

private:
    std::unique_ptr<TTopMan> topMan_;
};

TBorvikaDM& BorvikaDM();
